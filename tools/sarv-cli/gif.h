// An animated GIF of pictures of one size, written with giflib.
#pragma once

#include <fw/sys.h>

#include <cstdint>
#include <vector>

namespace sarvcli {

// Frames are 0xRRGGBB pixels, row by row. Each frame is shown delayMs
// (rounded to the format's hundredths of a second), the last three times as
// long, looping for ever. A frame of up to 256 colours is exact; above that
// the 256 most used colours are kept exact (the background, the pens and the
// brushes: only the antialiased edges of text have rare shades) and every
// other colour is mapped to its nearest kept colour, without dithering.
// False, with the output marked failed, when writing fails.
bool WriteGif(fw::sys::OutputFile& out, int width, int height, const std::vector<std::vector<std::uint32_t>>& frames,
              int delayMs);

}  // namespace sarvcli
