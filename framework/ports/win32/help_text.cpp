#include "help_text.h"

#include <fw/sys.h>

#include <cctype>
#include <cstdlib>

namespace fw::win32 {

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The entity at html[i] ('&'); returns its length, 0 if it is none we know.
std::size_t Entity(const std::string& html, std::size_t i, std::string& out)
{
    std::size_t semi = html.find(';', i);
    if (semi == std::string::npos || semi - i > 10)
        return 0;
    std::string name = html.substr(i + 1, semi - i - 1);
    static const struct {
        const char* name;
        unsigned long cp;
    } named[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0},
                 {"mdash", 0x2014}, {"ndash", 0x2013}, {"laquo", 0xAB}, {"raquo", 0xBB}, {"hellip", 0x2026},
                 {"copy", 0xA9}};
    if (name.size() > 1 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        const char* digits = name.c_str() + (hex ? 2 : 1);
        char* end = nullptr;
        unsigned long cp = std::strtoul(digits, &end, hex ? 16 : 10);
        if (!*digits || *end)
            return 0;
        // &#0; is no character either.
        sys::AppendUtf8(out, cp == 0 || cp > 0x10FFFF ? 0xFFFD : static_cast<char32_t>(cp));
        return semi - i + 1;
    }
    for (const auto& e : named)
        if (name == e.name) {
            sys::AppendUtf8(out, static_cast<char32_t>(e.cp));
            return semi - i + 1;
        }
    return 0;
}

class Reducer {
public:
    void Text(char c, bool pre)
    {
        if (!pre && std::isspace(static_cast<unsigned char>(c))) {
            m_space = true;
            return;
        }
        if (pre && c == '\r')
            return;
        if (pre && c == '\n') {
            Break(1);
            return;
        }
        if (m_space && !AtLineStart())
            m_out += ' ';
        m_space = false;
        m_out += c;
    }
    void Raw(const std::string& s, bool pre)
    {
        for (char c : s)
            Text(c, pre);
    }
    // Ends the line; blank lines up to lines - 1 in a row.
    void Break(int lines)
    {
        m_space = false;
        if (m_out.empty())
            return;
        int have = 0;
        for (auto it = m_out.rbegin(); it != m_out.rend() && *it == '\n'; ++it)
            ++have;
        for (; have < lines; ++have)
            m_out += '\n';
    }
    // A dash between cells: the help's tables are a name and what it does.
    void Cell()
    {
        if (!AtLineStart())
            m_out += " \xE2\x80\x94 ";
        m_space = false;
    }
    std::string Done()
    {
        Break(1);
        while (m_out.size() > 1 && m_out[m_out.size() - 1] == '\n' && m_out[m_out.size() - 2] == '\n')
            m_out.pop_back();
        return m_out;
    }

private:
    bool AtLineStart() const { return m_out.empty() || m_out.back() == '\n'; }
    std::string m_out;
    bool m_space = false;
};

}  // namespace

HelpText ReduceHelpPage(const std::string& html)
{
    HelpText result;
    Reducer out;
    bool pre = false;
    std::string skipUntil;   // inside <head>, <script> or <style>: the closing tag
    bool inTitle = false;
    for (std::size_t i = 0; i < html.size();) {
        char c = html[i];
        if (c == '<') {
            std::size_t end = html.find('>', i);
            if (end == std::string::npos)
                break;
            std::string tag = html.substr(i + 1, end - i - 1);
            i = end + 1;
            bool closing = !tag.empty() && tag[0] == '/';
            std::size_t nameStart = closing ? 1 : 0;
            std::size_t nameEnd = nameStart;
            while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd])))
                ++nameEnd;
            std::string name = Lower(tag.substr(nameStart, nameEnd - nameStart));
            if (name == "title") {
                inTitle = !closing;
                continue;
            }
            if (!skipUntil.empty()) {
                if (closing && name == skipUntil)
                    skipUntil.clear();
                continue;
            }
            if (!closing && (name == "script" || name == "style")) {
                skipUntil = name;
                continue;
            }
            if (name == "pre")
                pre = !closing;
            if (name == "p" || name == "pre" || name == "ul" || name == "ol" || name == "table" ||
                (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6'))
                out.Break(2);
            else if (name == "br" || name == "tr" || name == "div")
                out.Break(1);
            else if (name == "li") {
                out.Break(1);
                if (!closing)
                    out.Raw("\xE2\x80\xA2 ", true);   // a bullet
            } else if ((name == "td" || name == "th") && !closing)
                out.Cell();
            continue;
        }
        std::string decoded;
        std::size_t n = c == '&' ? Entity(html, i, decoded) : 0;
        if (n == 0) {
            decoded.assign(1, c);
            n = 1;
        }
        i += n;
        if (inTitle)
            result.title += decoded;
        else if (skipUntil.empty())
            out.Raw(decoded, pre);
    }
    // The title's own spaces and line breaks collapsed.
    std::string title;
    bool space = false;
    for (char c : result.title) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !title.empty();
            continue;
        }
        if (space)
            title += ' ';
        space = false;
        title += c;
    }
    result.title = title;
    result.body = out.Done();
    return result;
}

}  // namespace fw::win32
