#include "window.h"

#include <cstdlib>

FwIcon::~FwIcon()
{
    for (auto& image : images)
        if (image.surface)
            cairo_surface_destroy(image.surface);
}

const FwIcon::Image* FwIcon::Best(int size) const
{
    const Image* best = nullptr;
    for (const auto& image : images) {
        if (!image.surface)
            continue;
        if (!best || std::abs(image.width - size) < std::abs(best->width - size))
            best = &image;
    }
    return best;
}

FwWindow::~FwWindow()
{
    if (picture)
        cairo_surface_destroy(picture);
}

bool FwWindow::IsPushButton() const
{
    if (kind != Kind::Button)
        return false;
    DWORD type = style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool FwWindow::IsDefaultButton() const
{
    return kind == Kind::Button && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

bool FwWindow::IsGroupBox() const
{
    return kind == Kind::Button && (style & BS_TYPEMASK) == BS_GROUPBOX;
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
