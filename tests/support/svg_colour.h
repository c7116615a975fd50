// What an SVG document strokes, in either notation our writers use: cairo's
// style properties (percentages, commas) or attributes (a hex triple, spaces).
#pragma once

#include <fw/types.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline bool HasStroke(const std::string& svg, COLORREF c)
{
    auto percent = [](int v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6f", v * 100.0 / 255.0);
        std::string s = buf;
        s.erase(s.find_last_not_of('0') + 1);   // cairo writes 98.039216% and 0%
        if (s.back() == '.')
            s.pop_back();
        return s + "%";
    };
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    std::string cairo = "stroke:rgb(" + percent(GetRValue(c)) + "," + percent(GetGValue(c)) + "," +
                        percent(GetBValue(c)) + ")";
    return svg.find(cairo) != std::string::npos || svg.find("stroke=\"" + std::string(hex) + "\"") != std::string::npos;
}

// One stroked shape: its width, its dashes, where it starts in them.
struct SvgStroke {
    double width = 0;
    std::vector<double> dashes;
    double offset = 0;
};

// Every shape with a stroke, in document order.
inline std::vector<SvgStroke> Strokes(const std::string& svg)
{
    // The value of a property, written as style="name:value;" or name="value".
    auto value = [](const std::string& element, const std::string& name, std::string& out) {
        for (const char* sep : {":", "=\""}) {
            std::size_t at = element.find(" " + name + sep);
            if (at == std::string::npos)
                at = element.find(";" + name + sep);
            if (at == std::string::npos)
                at = element.find("\"" + name + sep);
            if (at == std::string::npos)
                continue;
            at += 1 + name.size() + std::string(sep).size();
            out = element.substr(at, element.find_first_of(";\"", at) - at);
            return true;
        }
        return false;
    };
    std::vector<SvgStroke> strokes;
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const std::string element = svg.substr(at, svg.find('>', at) - at);
        std::string width, text;
        if (!value(element, "stroke-width", width))
            continue;
        SvgStroke s;
        s.width = std::atof(width.c_str());
        if (value(element, "stroke-dasharray", text))
            for (const char* p = text.c_str(); *p;) {
                char* next = nullptr;
                s.dashes.push_back(std::strtod(p, &next));
                if (next == p)
                    break;
                p = next;
                while (*p == ',' || *p == ' ')
                    p++;
            }
        if (value(element, "stroke-dashoffset", text))
            s.offset = std::atof(text.c_str());
        strokes.push_back(s);
    }
    return strokes;
}
