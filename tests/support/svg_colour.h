// Whether an SVG document strokes something in the given colour, in either
// notation our writers use: cairo's percentages or a hex triple.
#pragma once

#include <fw/types.h>

#include <cstdio>
#include <string>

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
