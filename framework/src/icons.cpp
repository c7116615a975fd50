// Icons: the program's icon groups, decoded once and kept premultiplied
// at the system's icon size (GetSystemMetrics).
#include "core.h"
#include "resources.h"

#include <fw/app.h>

#include <map>

namespace {

// Icon images are kept premultiplied, as they are composed.
std::shared_ptr<const fw::IconImage> Premultiplied(const fw::res::IconImage& image)
{
    // The pixel count must match the dimensions, multiplied as size_t so that large sides do not
    // overflow an int. A null result makes LoadIcon skip this image and keep the others.
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return nullptr;
    auto out = std::make_shared<fw::IconImage>();
    out->width = image.width;
    out->height = image.height;
    out->argb.reserve(image.argb.size());
    for (std::uint32_t p : image.argb) {
        std::uint32_t a = p >> 24;
        // Adding 127 rounds to the nearest value: c = 200 at a = 128 gives 25727 / 255 = 100.
        // Alpha 255 leaves c unchanged, alpha 0 gives 0, and no channel ends up above its alpha.
        auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        out->argb.push_back((a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF));
    }
    return out;
}

}  // namespace

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    // The map owns the icons and drops none while the program runs, so a returned handle stays
    // valid. Failed loads are not entered and are looked up again next time.
    static std::map<UINT, std::unique_ptr<FwIcon>> cache;
    auto it = cache.find(nIDResource);
    if (it != cache.end())
        return it->second.get();
    std::vector<fw::res::IconImage> images;
    if (!fw::res::ProgramResources().FindIcon(static_cast<int>(nIDResource), images) || images.empty())
        return nullptr;
    auto icon = std::make_unique<FwIcon>();
    icon->nID = static_cast<int>(nIDResource);
    for (const auto& image : images)
        if (auto converted = Premultiplied(image))
            icon->images.push_back(std::move(converted));
    if (icon->images.empty())
        return nullptr;
    // Taken before the move, which leaves icon empty.
    HICON h = icon.get();
    cache[nIDResource] = std::move(icon);
    return h;
}

int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}
