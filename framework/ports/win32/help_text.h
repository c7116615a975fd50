// The help page (HTML) reduced to plain text for a text window: headings,
// paragraphs, list items and table rows as lines, entities decoded.
#pragma once

#include <string>

namespace fw::win32 {

struct HelpText {
    std::string title;   // the page's <title>, empty when it has none
    std::string body;    // lines end with '\n'
};

HelpText ReduceHelpPage(const std::string& html);

}  // namespace fw::win32
