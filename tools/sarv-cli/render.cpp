// sarv-cli render FILE [--step K | --all] --out OUT: the window's graph area
// after K presses of ">>", or every state of the construction (numbered
// PNG/SVG files, an animated GIF or a printable PDF), drawn by the window's
// own drawing code.
#include "SarvLayout.h"
#include "resource.h"
#include "commands.h"
#include "graphfile.h"
#include "output.h"
#ifdef SARV_CLI_HANDOUTS
#include "gif.h"
#include "handout.h"
#endif

#include <SarvSteps.h>
#include <fw/canvas.h>
#include <fw/gdi.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <strings.h>

namespace sarvcli {

namespace {

enum class Format { Png, Svg, Gif, Pdf };

struct Request {
    std::string file, out;
    int step = 0;
    bool all = false;
    int delay = 500;   // the window's own default
    Format format = Format::Png;
};

bool EndsWith(const std::string& s, const char* suffix)
{
    std::size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

// Returns a usage error, empty when the request is sound.
std::string Parse(const std::vector<std::string>& args, Request& r)
{
    bool haveStep = false, haveOut = false, haveDelay = false;
    const std::vector<Option> table = {
        Flag("--all", r.all),
        // Any whole number: beyond what an int holds it stands for "as far
        // as it goes", like any number past the last step.
        Valued("--step", [&](const std::string& value) -> std::string {
            haveStep = true;
            std::uint64_t n = 0;
            bool above = false;
            if (!ParseWhole(value, INT_MAX, n, above))
                return Say(Text::BadStep, value.c_str());
            r.step = static_cast<int>(n);
            return {};
        }),
        Valued("--out", [&](const std::string& value) {
            haveOut = true;
            r.out = value;
            return std::string();
        }),
        Valued("--delay", [&](const std::string& value) -> std::string {
            haveDelay = true;
            std::uint64_t n = 0;
            bool above = false;
            if (!ParseWhole(value, 10000, n, above) || above)
                return Say(Text::BadDelay, value.c_str());
            r.delay = static_cast<int>(n);
            return {};
        }),
    };
    // An empty name is a file too, one that cannot be opened.
    std::vector<std::string> files;
    const std::string error = ParseArguments(args, table, TakeFiles(files));
    if (!error.empty())
        return error;
    if (files.size() != 1)
        return Tx(files.empty() ? Text::NoGraphFile : Text::OneGraphFile);
    r.file = files[0];
#ifdef SARV_CLI_HANDOUTS
    const char* formats = Tx(Text::AllFormats);
    if (!haveOut)
        return Tx(Text::NoOutputAll);
#else
    const char* formats = Tx(Text::PictureFormats);
    if (!haveOut)
        return Tx(Text::NoOutputPictures);
#endif
    if (EndsWith(r.out, ".png"))
        r.format = Format::Png;
    else if (EndsWith(r.out, ".svg"))
        r.format = Format::Svg;
    else if (EndsWith(r.out, ".gif"))
        r.format = Format::Gif;
    else if (EndsWith(r.out, ".pdf"))
        r.format = Format::Pdf;
    else
        return Say(Text::BadOutputName, formats, r.out.c_str());
    if (r.all && haveStep)
        return Tx(Text::AllAndStep);
#ifndef SARV_CLI_HANDOUTS
    // Their writers (giflib, cairo's PDF) are not part of this build.
    if (r.format == Format::Gif || r.format == Format::Pdf)
        return Tx(Text::NoHandouts);
#endif
    if ((r.format == Format::Gif || r.format == Format::Pdf) && !r.all)
        return Tx(Text::NeedsAll);
    if (haveDelay && r.format != Format::Gif)
        return Tx(Text::DelayOnlyGif);
    return {};
}

// The graph area as the window draws it for the tree as it stands, or the
// error text when the file was rejected.
std::unique_ptr<fw::Canvas> DrawState(CSarvTree& tree, bool loaded)
{
    auto canvas = std::make_unique<fw::Canvas>(kClientSize.cx, kClientSize.cy);
    {
        CBrush brush(kGraphBackColor);
        CClientDC dc(canvas.get());
        dc.FillRect(&kGraphArea, &brush);
    }
    if (loaded)
        tree.Draw(canvas.get(), kGraphCenter.x, kGraphCenter.y, kGraphRadius);
    else {
        CString error;
        error.LoadString(IDS_INPUT_ERROR);
        tree.DrawMessage(error, canvas.get(), kMessageRect);
    }
    return canvas;
}

#ifdef SARV_CLI_HANDOUTS
// The graph area's pixels, row by row, as 0xRRGGBB.
std::vector<std::uint32_t> Pixels(const fw::Canvas& canvas)
{
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(kGraphArea.Width()) * static_cast<std::size_t>(kGraphArea.Height()));
    for (int y = kGraphArea.top; y < kGraphArea.bottom; y++)
        for (int x = kGraphArea.left; x < kGraphArea.right; x++)
            pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
#endif

// One picture, PNG or SVG, written whole or not at all (a picture of a set:
// with the set). Empty on success.
std::string SavePicture(fw::sys::OutputFile& out, const fw::Canvas& canvas, const std::string& path, Format format)
{
    if (!out.Begin(path))
        return FailureText(out);
    std::string bytes, detail;
    const bool encoded = format == Format::Svg ? canvas.EncodeSvg(kGraphArea, bytes, &detail)
                                               : canvas.EncodePng(kGraphArea, bytes, &detail);
    if (!encoded)
        out.Fail(0, detail);
    else if (out.Write(bytes.data(), bytes.size()))
        out.Commit();
    return FailureText(out);
}

std::string NumberedName(const std::string& out, std::size_t index)
{
    const std::size_t dot = out.size() - 4;
    char number[32];
    std::snprintf(number, sizeof number, "-%02zu", index);
    return out.substr(0, dot) + number + out.substr(dot);
}

// The pictures of a longer earlier run under the same name stay (they are
// the user's files), named so that no one takes them for this graph's.
void SayWhatStays(const std::string& out, std::size_t count)
{
    std::size_t end = count;
    while (fw::sys::StatusOf(NumberedName(out, end)).kind != fw::sys::PathKind::Missing)
        end++;
    if (end == count + 1)
        std::fprintf(stderr, "sarv-cli: %s\n", Say(Text::EarlierRunStaysOne, NumberedName(out, count).c_str()).c_str());
    else if (end > count)
        std::fprintf(stderr, "sarv-cli: %s\n",
                     Say(Text::EarlierRunStays, NumberedName(out, count).c_str(), NumberedName(out, end - 1).c_str())
                         .c_str());
}

// Every state of the construction, in the chosen form. Empty on success.
std::string RenderAll(const Request& r, CSarvTree& tree, const Diagnosis& d)
{
    const bool loaded = d.loaded;
    std::vector<std::unique_ptr<fw::Canvas>> pictures;
    std::vector<TreeStep> states;
    if (loaded)
        states = StepToEnd(tree, [&](const TreeStep&) { pictures.push_back(DrawState(tree, true)); });
    else
        pictures.push_back(DrawState(tree, false));

    switch (r.format) {
    case Format::Png:
    case Format::Svg: {
        // Every picture or none: a run is not left half old, half new.
        fw::sys::OutputSet set;
        for (std::size_t i = 0; i < pictures.size(); i++) {
            std::string error = SavePicture(set.Add(), *pictures[i], NumberedName(r.out, i), r.format);
            if (!error.empty())
                return error;
        }
        if (!set.Commit())
            return FailureText(*set.FailedFile());
        SayWhatStays(r.out, pictures.size());
        return {};
    }
#ifdef SARV_CLI_HANDOUTS
    case Format::Gif: {
        std::vector<std::vector<std::uint32_t>> frames;
        for (const auto& p : pictures)
            frames.push_back(Pixels(*p));
        fw::sys::OutputFile out;
        if (out.Begin(r.out) && WriteGif(out, kGraphArea.Width(), kGraphArea.Height(), frames, r.delay))
            out.Commit();
        return FailureText(out);
    }
    case Format::Pdf: {
        std::vector<HandoutPage> pages;
        if (loaded) {
            for (std::size_t i = 0; i < states.size(); i++) {
                pages.push_back({pictures[i].get(), StateLine(tree, states[i]), {}});
            }
            pages.back().note = ClosingLine(tree, states.back());
        } else {
            pages.push_back({pictures[0].get(), Say(Text::HandoutRejected, d.reason.c_str()), {}});
        }
        fw::sys::OutputFile out;
        if (out.Begin(r.out))
            WriteHandout(out, kGraphArea, pages, FileName(r.file));
        out.Commit();
        return FailureText(out);
    }
#else
    case Format::Gif:
    case Format::Pdf:
        break;
#endif
    }
    return {};
}

}  // namespace

Exit RunRender(const std::vector<std::string>& args)
{
    Request r;
    const std::string usage = Parse(args, r);
    if (!usage.empty())
        return UsageError(usage);

    CSarvTree tree;
    const Diagnosis d = LoadGraph(r.file, tree);
    const bool loaded = d.loaded;
    if (!loaded)
        std::fprintf(stderr, "%s\n", FormatDiagnosis(r.file, d).c_str());

    std::string error;
    if (r.all) {
        error = RenderAll(r, tree, d);
    } else {
        if (loaded) {
            int pressed = 0;
            while (pressed < r.step) {
                pressed++;
                if (!tree.StepForward())
                    break;   // ">>" is disabled from here on
            }
            if (pressed < r.step)
                std::fprintf(stderr, "sarv-cli: %s\n", Say(Text::StepPastEnd, pressed).c_str());
        }
        fw::sys::OutputFile out;
        error = SavePicture(out, *DrawState(tree, loaded), r.out, r.format);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "sarv-cli: %s\n", error.c_str());
        return Exit::NotWritten;
    }
    return loaded ? Exit::Ok : Exit::Rejected;
}

}  // namespace sarvcli
