// The help page reduced to plain text for the Win32 help window.
#include "help_text.h"

#include <gtest/gtest.h>

#include <string>

using fw::win32::ReduceHelpPage;

namespace {

struct Case {
    const char* name;
    const char* html;
    const char* body;
};

class HelpTextReduces : public ::testing::TestWithParam<Case> {};

TEST_P(HelpTextReduces, ToTheseLines)
{
    EXPECT_EQ(ReduceHelpPage(GetParam().html).body, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpTextReduces,
    ::testing::Values(
        Case{"SourceLineBreaksAreSpaces", "<p>one\ntwo   three</p>", "one two three\n"},
        Case{"ParagraphsAndHeadingsAreSeparatedByABlankLine", "<h2>Title</h2><p>a</p><p>b</p>",
             "Title\n\na\n\nb\n"},
        Case{"ListItemsAreBulletedLines", "<ul><li>one</li><li>two</li></ul>",
             "\xE2\x80\xA2 one\n\xE2\x80\xA2 two\n"},
        Case{"TableRowsAreLinesWithADashBetweenCells",
             "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a \xE2\x80\x94 b\nc\n"},
        Case{"PreKeepsItsLines", "<pre>0 1 5\n1 2 3\n</pre><p>x</p>", "0 1 5\n1 2 3\n\nx\n"},
        Case{"EntitiesAreDecoded", "<p>&lt;&lt; &amp; &gt;&gt; &#1046;&#x416; &laquo;x&raquo;</p>",
             "<< & >> \xD0\x96\xD0\x96 \xC2\xABx\xC2\xBB\n"},
        Case{"UnknownEntitiesStayAsWritten", "<p>&bogus; & x</p>", "&bogus; & x\n"},
        Case{"HeadScriptAndStyleShowNothing",
             "<html><head><title>T</title><style>p{}</style></head><body><script>x()</script><p>a</p></body>",
             "a\n"},
        Case{"InlineTagsKeepTheTextFlowing", "<p><font color=\"#fa0000\"><b>Red</b></font> edges</p>",
             "Red edges\n"},
        Case{"CyrillicPassesThrough", "<p>Ошибка ввода!</p>", "Ошибка ввода!\n"},
        Case{"AnUnclosedTagEndsTheText", "<p>a</p><p", "a\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpText, TitleComesFromTheTitleTagWithSpacesCollapsed)
{
    EXPECT_EQ(ReduceHelpPage("<title>\n Справка   Sarv </title><p>x</p>").title, "Справка Sarv");
    EXPECT_EQ(ReduceHelpPage("<p>x</p>").title, "");
}

}  // namespace
