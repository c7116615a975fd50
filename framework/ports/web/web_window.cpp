// Dialogs and their controls as elements of the page, the pictures shown on
// their canvases, and the system menu.
#include "web_js.h"
#include "web_port.h"
#include "web_protocol.h"

#include <fw/app.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fw::web {

namespace {

Control ControlKind(const FwWindow* c)
{
    switch (c->control) {
    case FwWindow::Control::PushButton: return Control::PushButton;
    case FwWindow::Control::DefaultButton: return Control::DefaultButton;
    case FwWindow::Control::Edit: return Control::Edit;
    case FwWindow::Control::GroupBox: return Control::GroupBox;
    case FwWindow::Control::StaticText: return Control::StaticText;
    case FwWindow::Control::Frame: return Control::Frame;
    case FwWindow::Control::Icon: return Control::Icon;
    case FwWindow::Control::None:
        break;
    }
    return Control::None;
}

Align AlignOf(const FwWindow* c)
{
    switch (c->align) {
    case FwWindow::Align::Left: return Align::Left;
    case FwWindow::Align::Center: return Align::Center;
    case FwWindow::Align::Right: return Align::Right;
    }
    return Align::Left;
}

class WebWindows : public WindowDriver {
public:
    void Create(FwWindow* dlg) override
    {
        Shared& s = State();
        s.dialogs.insert(dlg);
        FwWindow* owner = dlg->parent && s.Live(dlg->parent) ? dlg->parent : nullptr;
        fw_web_create(Addr(dlg), Addr(owner), dlg->text.c_str(), dlg->rect.Width(), dlg->rect.Height());
        // Group boxes first: they frame the controls made after them.
        for (int pass = 0; pass < 2; ++pass) {
            for (auto& c : dlg->children) {
                if (c->IsGroupBox() != (pass == 0))
                    continue;
                Control kind = ControlKind(c.get());
                if (kind == Control::None)
                    continue;
                fw_web_control(Addr(dlg), Addr(c.get()), c->id, static_cast<int>(kind), c->rect.left, c->rect.top,
                               c->rect.Width(), c->rect.Height(), static_cast<int>(AlignOf(c.get())),
                               c->tip.c_str());
                if (kind == Control::Icon)
                    ShowIcon(c.get());
                else
                    ApplyText(c.get());
                if (!c->enabled)
                    fw_web_enable(Addr(c.get()), 0);
                if (!c->visible)
                    fw_web_visible(Addr(c.get()), 0);
            }
        }
        if (dlg->acceptFiles)
            fw_web_accept_files(Addr(dlg), 1, LoadingNote().c_str());
    }

    void Show(FwWindow* dlg) override
    {
        if (!State().Live(dlg))
            return;
        fw_web_show(Addr(dlg));
        State().shown.push_back(dlg);
        Repaint(dlg, CRect(0, 0, dlg->picture.width, dlg->picture.height));
        if (dlg->focus) {
            State().reported = dlg->focus;
            fw_web_focus(Addr(dlg->focus));
        }
    }

    void Destroy(FwWindow* dlg) override
    {
        Shared& s = State();
        for (auto it = s.timers.begin(); it != s.timers.end();) {
            if (it->first == dlg || it->first->parent == dlg) {
                fw_web_kill_timer(Addr(it->first), static_cast<int>(it->second));
                it = s.timers.erase(it);
            } else {
                ++it;
            }
        }
        if (s.reported && (s.reported == dlg || s.reported->parent == dlg))
            s.reported = nullptr;
        s.dialogs.erase(dlg);
        s.dirty.erase(dlg);
        s.onCanvas.erase(dlg);
        bool wasTop = !s.shown.empty() && s.shown.back() == dlg;
        s.shown.erase(std::remove(s.shown.begin(), s.shown.end(), dlg), s.shown.end());
        fw_web_destroy(Addr(dlg));
        if (wasTop)
            RestoreFocus();
    }

    void UpdateEnabled(FwWindow* w) override
    {
        // A dialog under a modal window of its own is covered by the page's backdrop.
        if (w->kind != FwWindow::Kind::Dialog && State().Live(w->parent))
            fw_web_enable(Addr(w), w->enabled ? 1 : 0);
    }

    void UpdateText(FwWindow* w) override
    {
        if (State().Live(w->TopLevel()))
            ApplyText(w);
    }

    std::string ReadText(FwWindow* w) override
    {
        if (w->kind != FwWindow::Kind::Edit || !State().Live(w->parent))
            return w->text;
        return TakeString(fw_web_read_text(Addr(w)));
    }

    // The page takes a file dropped anywhere on it for the innermost dialog
    // that accepts files.
    void UpdateAcceptFiles(FwWindow* dlg) override
    {
        if (State().Live(dlg))
            fw_web_accept_files(Addr(dlg), dlg->acceptFiles ? 1 : 0, LoadingNote().c_str());
    }

    void SetFocus(FwWindow* w) override
    {
        State().reported = w;
        if (State().Live(w->TopLevel()))
            fw_web_focus(Addr(w));
    }

    void SelectAllText(FwWindow* edit) override
    {
        if (State().Live(edit->parent))
            fw_web_select_all(Addr(edit));
    }

    void Invalidate(FwWindow* dlg, const CRect& rc) override
    {
        if (!rc.IsRectEmpty() && State().Live(dlg))
            MarkDirty(dlg, rc);
    }

private:
    // The icon's image nearest the control's size, its colours taken back
    // from premultiplied.
    static void ShowIcon(FwWindow* c)
    {
        HICON icon = c->iconId && AfxGetApp() ? AfxGetApp()->LoadIcon(static_cast<UINT>(c->iconId)) : nullptr;
        const IconImage* image = icon ? icon->Best(std::max(c->rect.Width(), c->rect.Height())) : nullptr;
        if (!image)
            return;
        std::vector<std::uint8_t> rgba;
        rgba.reserve(image->argb.size() * 4);
        for (std::uint32_t p : image->argb) {
            const unsigned a = p >> 24;
            auto un = [a](unsigned v) { return static_cast<std::uint8_t>(a ? (v * 255 + a / 2) / a : 0); };
            rgba.push_back(un((p >> 16) & 0xFF));
            rgba.push_back(un((p >> 8) & 0xFF));
            rgba.push_back(un(p & 0xFF));
            rgba.push_back(static_cast<std::uint8_t>(a));
        }
        fw_web_icon(Addr(c), image->width, image->height, rgba.data());
    }

    static void ApplyText(FwWindow* w)
    {
        std::string text = w->text;
        // '&' marks the mnemonic ("&&" is one '&'); the page shows none.
        if (w->kind != FwWindow::Kind::Edit && !(w->kind == FwWindow::Kind::Static && w->noPrefix)) {
            std::string out;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '&' && i + 1 < text.size())
                    ++i;
                out += text[i];
            }
            text = out;
        }
        fw_web_set_text(Addr(w), text.c_str());
        if (w->wholeNumber)
            fw_web_numeric(Addr(w));
    }
};

}  // namespace

void RestoreFocus()
{
    Shared& s = State();
    if (s.shown.empty())
        return;
    FwWindow* top = s.shown.back();
    if (top->focus) {
        s.reported = top->focus;
        fw_web_focus(Addr(top->focus));
    }
}

void MarkDirty(const FwWindow* dlg, const CRect& rc)
{
    auto [it, added] = State().dirty.emplace(dlg, rc);
    if (added)
        return;
    CRect& u = it->second;
    u = CRect(std::min(u.left, rc.left), std::min(u.top, rc.top), std::max(u.right, rc.right),
              std::max(u.bottom, rc.bottom));
}

namespace {

bool Same2(const std::uint32_t* a, const std::uint32_t* b)
{
    std::uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// Narrows rc to the pixels of pic that differ from what the canvas shows
// (seen, a copy of the whole picture) and records them as shown; an empty
// rectangle when none differ.
CRect TakeChanges(const Picture& pic, std::vector<std::uint32_t>& seen, const CRect& rc)
{
    CRect out(rc.right, rc.bottom, rc.left, rc.top);
    for (int y = rc.top; y < rc.bottom; ++y) {
        const std::uint32_t* now = pic.Row(y);
        std::uint32_t* was = seen.data() + static_cast<std::ptrdiff_t>(y) * pic.width;
        int l = rc.left, r = rc.right;
        // Two pixels at a time while they are the same: most rows are.
        while (l + 2 <= r && Same2(now + l, was + l))
            l += 2;
        while (l < r && now[l] == was[l])
            ++l;
        if (l == r)
            continue;
        while (r - 2 > l && Same2(now + r - 2, was + r - 2))
            r -= 2;
        while (now[r - 1] == was[r - 1])
            --r;
        std::copy(now + l, now + r, was + l);
        out.left = std::min<int>(out.left, l);
        out.right = std::max<int>(out.right, r);
        out.top = std::min<int>(out.top, y);
        out.bottom = y + 1;
    }
    return out.left < out.right ? out : CRect();
}

}  // namespace

void Repaint(FwWindow* dlg, CRect rc)
{
    Shared& s = State();
    s.dirty.erase(dlg);
    DispatchPaint(dlg);
    if (!s.Live(dlg))
        return;
    auto painted = s.dirty.find(dlg);
    if (painted != s.dirty.end()) {
        MarkDirty(dlg, rc);
        rc = painted->second;
        s.dirty.erase(painted);
    }
    Picture& pic = dlg->picture;
    if (pic.Empty())
        return;
    rc = CRect(std::max(rc.left, 0), std::max(rc.top, 0), std::min(rc.right, pic.width),
               std::min(rc.bottom, pic.height));
    if (rc.IsRectEmpty())
        return;
    pic.Realise();
    // Only the part that changed: a step redraws the graph area, not the
    // window, and of that area only its new edge and vertex differ.
    std::vector<std::uint32_t>& seen = s.onCanvas[dlg];
    const bool known = seen.size() == pic.pixels.size();
    if (known) {
        rc = TakeChanges(pic, seen, rc);
        if (rc.IsRectEmpty())
            return;
    }
    const int w = rc.Width();
    const std::size_t n = static_cast<std::size_t>(w) * rc.Height();
    if (s.rgbaSize < n) {
        s.rgba.reset(new std::uint32_t[n]);
        s.rgbaSize = n;
    }
    std::uint32_t* out = s.rgba.get();
    for (int y = rc.top; y < rc.bottom; ++y) {
        const std::uint32_t* row = pic.Row(y) + rc.left;
        // 0x00RRGGBB to the bytes R, G, B, 255 in memory (little-endian),
        // two pixels at a time: half the time of one at a time.
        int x = 0;
        for (; x + 1 < w; x += 2, out += 2) {
            std::uint64_t p;
            std::memcpy(&p, row + x, sizeof p);
            const std::uint64_t q = 0xFF000000FF000000ull | ((p & 0x000000FF000000FFull) << 16) |
                                    (p & 0x0000FF000000FF00ull) | ((p >> 16) & 0x000000FF000000FFull);
            std::memcpy(out, &q, sizeof q);
        }
        if (x < w) {
            const std::uint32_t p = row[x];
            *out++ = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        }
    }
    if (fw_web_blit(Addr(dlg), rc.left, rc.top, w, rc.Height(), s.rgba.get())) {
        // The canvas lost the rest of the picture: all of it is shown again.
        seen.clear();
        MarkDirty(dlg, CRect(0, 0, pic.width, pic.height));
    } else if (!known && rc == CRect(0, 0, pic.width, pic.height)) {
        // Kept once the picture is on its way: the first one waits for nothing.
        seen = pic.pixels;
    }
}

void PopupSystemMenu(FwWindow* dlg, int x, int y)
{
    if (!dlg->sysMenu || !dlg->enabled)
        return;
    std::string items;
    for (const auto& item : dlg->sysMenu->Items()) {
        if (item.nFlags & MF_SEPARATOR)
            items += "-\n";
        else
            items += std::to_string(item.nID) + "\t" + item.text + "\n";
    }
    fw_web_menu(Addr(dlg), items.c_str(), x, y);
}

std::unique_ptr<WindowDriver> MakeWindows()
{
    return std::make_unique<WebWindows>();
}

}  // namespace fw::web
