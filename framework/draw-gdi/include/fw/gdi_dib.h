// The description of a top-down 32-bit bitmap: the framework's picture rows
// as GDI takes them. Includes <windows.h>, so only for the native files
// (its types clash with the framework's).
#pragma once

#include <windows.h>

namespace fw::gdi {

inline BITMAPINFO TopDownBitmap(int width, int height)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

}  // namespace fw::gdi
