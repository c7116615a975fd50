// The layout's colours as a picture or a screenshot holds them, 0xRRGGBB.
#pragma once

#include <fw/types.h>

#include <cstdint>

constexpr std::uint32_t PixelOf(COLORREF c)
{
    return static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}
