// The wx port's factory: its drivers, the style sheet of our dialogs, and
// what the drivers share.
#include "wx_port.h"
#include "wx_timer.h"

#include <fw/cairo_painter.h>
#include <fw/posix_system.h>
#include <fw/wx_port.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace fw {

namespace wx {

namespace {

// Our dialogs are laid out in dialog units meant for a small UI font: stock
// GTK 3 buttons and entries (34 px) do not fit 20-23 px controls. Scoped to
// our own windows; message boxes and the file chooser keep the theme.
const char kDialogCss[] =
    "window.fw-dialog, window.fw-dialog * { font-family: \"DejaVu Sans\"; font-size: 8pt; }\n"
    "window.fw-dialog button { min-height: 0; min-width: 0; padding: 0 4px; }\n"
    "window.fw-dialog button.fw-default { border-color: #3c3c3c; }\n"
    "window.fw-dialog entry { min-height: 0; padding: 0 3px; }\n";

void ApplyStyleSheet()
{
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kDialogCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
}

}  // namespace

Shared& State()
{
    static Shared shared;
    return shared;
}

wxString Utf8(const std::string& s)
{
    return wxString::FromUTF8(s.data(), s.size());
}

std::string Utf8(const wxString& s)
{
    wxScopedCharBuffer buf = s.utf8_str();
    return std::string(buf.data(), buf.length());
}

wxBitmap BitmapFromImage(const IconImage& image)
{
    int w = image.width, h = image.height;
    wxImage img(w, h);
    img.InitAlpha();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = image.argb.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24;
            auto un = [a](unsigned c) { return a ? static_cast<unsigned char>(std::min(255u, c * 255 / a)) : 0; };
            img.SetRGB(x, y, un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF));
            img.SetAlpha(x, y, static_cast<unsigned char>(a));
        }
    }
    return wxBitmap(img);
}

wxWindow* Shared::Native(const FwWindow* w) const
{
    if (!w)
        return nullptr;
    if (w->kind == FwWindow::Kind::Dialog) {
        DialogData* d = Data(w);
        return d ? d->win : nullptr;
    }
    return static_cast<wxWindow*>(w->native);
}

FwWindow* Shared::FwOf(wxWindow* w) const
{
    auto it = fwOf.find(w);
    return it == fwOf.end() ? nullptr : it->second;
}

wxWindow* Shared::ParentFor(FwWindow* owner) const
{
    if (wxWindow* w = Native(owner ? owner->TopLevel() : nullptr))
        return w;
    for (auto it = loops.rbegin(); it != loops.rend(); ++it)
        if ((*it)->win && !(*it)->destroyed)
            return (*it)->win;
    return nullptr;
}

}  // namespace wx

Port MakeWxPort()
{
    wx::ApplyStyleSheet();
    Port port;
    port.window = wx::MakeWindows();
    port.loop = wx::MakeLoop();
    port.dialogs = wx::MakeDialogs();
    port.system = MakePosixSystem();
    port.painter = MakeCairoPainter();
    return port;
}

}  // namespace fw
