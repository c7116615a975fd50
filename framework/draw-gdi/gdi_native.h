// The GDI calls of the painter, apart from the framework's headers (their
// types clash with <windows.h>).
#pragma once

#include <cstdint>
#include <string>

namespace fw::gdi {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct TextJob {
    std::uint32_t* pixels = nullptr;   // 0x00RRGGBB rows from the top
    int width = 0, height = 0;
    Box clip;                          // picture pixels
    Box rect;                          // the text's box, picture pixels
    std::wstring text;
    unsigned format = 0;               // DT_ flags as the system has them
    std::uint32_t color = 0;           // 0x00BBGGRR
    std::uint32_t bkColor = 0;
    bool opaque = true;
};

// Draws the text into the pixels; returns the text's height.
int DrawTextInto(const TextJob& job);

}  // namespace fw::gdi
