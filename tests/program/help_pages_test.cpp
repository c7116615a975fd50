// The help page in English says what the Russian one says, line for line as
// the Windows help window shows them: the names that are not translated (a
// key, a system, a file format, a command, a button of the other language)
// stand on the same line of both.
#include "help_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Page(const std::string& name)
{
    std::ifstream in(std::string(SARV_HELP_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Runs of Latin letters and digits.
std::set<std::string> LatinWords(const std::string& line)
{
    std::set<std::string> words;
    std::string word;
    for (char c : line + ' ') {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            word += c;
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

bool Acronym(const std::string& word)
{
    if (word.size() < 2)
        return false;
    for (char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

TEST(HelpPages, EnglishNamesWhatTheRussianNames)
{
    const std::vector<std::string> ru = Lines(fw::win32::ReduceHelpPage(Page("sarv.html")).body);
    const std::vector<std::string> en = Lines(fw::win32::ReduceHelpPage(Page("sarv.en.html")).body);
    ASSERT_GT(ru.size(), 40u) << "the Russian help page was not read";
    ASSERT_EQ(en.size(), ru.size()) << "the pages have a different number of paragraphs, items or rows";
    // The acronyms that the Russian page does translate.
    const std::pair<const char*, const char*> translated[] = {{"FILE", "ФАЙЛ"}, {"OK", "Ок"}};
    for (std::size_t i = 0; i < ru.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i + 1 << "\n  ru: " << ru[i] << "\n  en: " << en[i]);
        const std::set<std::string> ruWords = LatinWords(ru[i]), enWords = LatinWords(en[i]);
        for (const std::string& w : ruWords)
            EXPECT_EQ(enWords.count(w), 1u) << "the English line lacks " << w;
        for (const std::string& w : enWords) {
            if (!Acronym(w) || ruWords.count(w))
                continue;
            bool said = false;
            for (const auto& t : translated)
                said = said || (w == t.first && ru[i].find(t.second) != std::string::npos);
            EXPECT_TRUE(said) << "the Russian line lacks " << w;
        }
    }
}

}  // namespace
