/*
 * Encodes frames of one size as a looping GIF, giflib's bytes going to the caller's output through
 * WriteToOutput. WriteGif writes the header once; then each frame gets a palette of its own, its
 * delay, its colour table and its rows as palette indices. The first failure clears ok, which ends
 * the loops, and its reason stays on the output.
 */
#include "gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <unordered_map>

namespace sarvcli {

namespace {

// In a frame of more than 256 colours several keys of index share one slot of colours.
struct Palette {
    std::vector<std::uint32_t> colours;              // at most 256
    std::unordered_map<std::uint32_t, GifByteType> index;  // every colour of the frame
};

// Left squared, since distances are only compared; the largest, 3 * 255 * 255 = 195075, fits an
// int.
int Distance(std::uint32_t a, std::uint32_t b)
{
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

Palette MakePalette(const std::vector<std::uint32_t>& pixels)
{
    std::map<std::uint32_t, std::size_t> counts;
    for (std::uint32_t p : pixels)
        counts[p]++;
    std::vector<std::pair<std::size_t, std::uint32_t>> byUse;
    for (const auto& [colour, n] : counts)
        byUse.push_back({n, colour});
    // Most used first; equal counts by colour, so the palette does not depend
    // on the order of a hash table.
    std::sort(byUse.begin(), byUse.end(),
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    Palette p;
    for (const auto& entry : byUse) {
        if (p.colours.size() < 256) {
            // The slot is the size before the push, so it is stored first: the 256th colour gets
            // 255, the largest GifByteType.
            p.index[entry.second] = static_cast<GifByteType>(p.colours.size());
            p.colours.push_back(entry.second);
            continue;
        }
        // The table is full here. The strict comparison leaves a tie with the lower slot, the
        // colour that sorted first.
        std::size_t best = 0;
        for (std::size_t i = 1; i < p.colours.size(); i++)
            if (Distance(entry.second, p.colours[i]) < Distance(entry.second, p.colours[best]))
                best = i;
        p.index[entry.second] = static_cast<GifByteType>(best);
    }
    return p;
}

// giflib takes a count other than size as a failed write, hence the 0. UserData is the output
// given to EGifOpen.
int WriteToOutput(GifFileType* gif, const GifByteType* data, int size)
{
    auto* out = static_cast<fw::sys::OutputFile*>(gif->UserData);
    return out->Write(data, static_cast<std::size_t>(size)) ? size : 0;
}

// The smallest colour table size giflib accepts that holds n colours.
int TableSize(std::size_t n)
{
    // For 5 colours size goes 2, 4, 8; a single colour still gets a table of 2.
    int size = 2;
    while (static_cast<std::size_t>(size) < n)
        size *= 2;
    return size;
}

}  // namespace

bool WriteGif(fw::sys::OutputFile& out, int width, int height, const std::vector<std::vector<std::uint32_t>>& frames,
              int delayMs)
{
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToOutput, &error);
    if (!gif) {
        out.Fail(ENOMEM, GifErrorString(error));
        return false;
    }
    bool ok = true;
    auto check = [&](int result) {
        if (ok && result == GIF_ERROR) {
            ok = false;
            if (!out.Failed())
                out.Fail(0, GifErrorString(gif->Error));
        }
    };
    // Must precede the screen descriptor, which writes the version: the loop and delay extensions
    // need GIF89a.
    EGifSetGifVersion(gif, true);
    check(EGifPutScreenDesc(gif, width, height, 8, 0, nullptr));

    // Loop for ever.
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif, sizeof kApplication, kApplication));
    check(EGifPutExtensionBlock(gif, sizeof kLoop, kLoop));
    check(EGifPutExtensionTrailer(gif));

    // Rounds to the nearest: 124 ms gives 12, 125 ms gives 13.
    const int centiseconds = (delayMs + 5) / 10;
    std::vector<GifByteType> line(static_cast<std::size_t>(width));
    for (std::size_t f = 0; f < frames.size() && ok; f++) {
        const std::vector<std::uint32_t>& pixels = frames[f];
        const Palette palette = MakePalette(pixels);

        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        gcb.DelayTime = f + 1 == frames.size() ? 3 * centiseconds : centiseconds;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        // Delay and disposal apply to the image that follows, so this block goes before its
        // descriptor.
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));

        const int tableSize = TableSize(palette.colours.size());
        ColorMapObject* map = GifMakeMapObject(tableSize, nullptr);
        // Leaves the loop instead of returning, so that EGifCloseFile below still releases the
        // encoder.
        if (!map) {
            ok = false;
            out.Fail(ENOMEM);
            break;
        }
        for (std::size_t i = 0; i < palette.colours.size(); i++) {
            map->Colors[i].Red = static_cast<GifByteType>(palette.colours[i] >> 16);
            map->Colors[i].Green = static_cast<GifByteType>(palette.colours[i] >> 8);
            map->Colors[i].Blue = static_cast<GifByteType>(palette.colours[i]);
        }
        // giflib copies the map into its own state, so ours is freed at once, whether or not the
        // call succeeded.
        check(EGifPutImageDesc(gif, 0, 0, width, height, false, map));
        GifFreeMapObject(map);
        for (int y = 0; y < height && ok; y++) {
            for (int x = 0; x < width; x++)
                line[static_cast<std::size_t>(x)] =
                    palette.index.at(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(x)]);
            check(EGifPutLine(gif, line.data(), width));
        }
    }
    int closeError = 0;
    // The close stands first in the condition so that it runs after a failure too. It frees gif,
    // which is why its error comes back in closeError.
    if (EGifCloseFile(gif, &closeError) == GIF_ERROR && ok) {
        ok = false;
        if (!out.Failed())
            out.Fail(0, GifErrorString(closeError));
    }
    return ok;
}

}  // namespace sarvcli
