// The window record's lookups.
#include <fw/port/window.h>

#include <cstdlib>

const fw::IconImage* FwIcon::Best(int size) const
{
    const fw::IconImage* best = nullptr;
    for (const auto& image : images) {
        if (!image)
            continue;
        if (!best || std::abs(image->width - size) < std::abs(best->width - size))
            best = image.get();
    }
    return best;
}

FwWindow* FwWindow::Child(int nID) const
{
    for (const auto& c : children)
        if (c->id == nID)
            return c.get();
    return nullptr;
}

FwWindow* FwWindow::TopLevel()
{
    FwWindow* w = this;
    while (w->kind != Kind::Dialog && w->parent)
        w = w->parent;
    return w;
}
