// A dialog open under the test harness: its input and its state, by
// control id (fw::sim::Dialog).
#include "sim_port.h"

#include "core.h"

#include <stdexcept>

namespace fw::sim {

bool Dialog::IsOpen() const
{
    return m_w && IsOpenDialog(m_w);
}

FwWindow* Dialog::Live() const
{
    if (!IsOpen())
        throw std::logic_error("the dialog's window is gone");
    return m_w;
}

FwWindow* Dialog::Control(int id) const
{
    FwWindow* c = Live()->Child(id);
    if (!c)
        throw std::out_of_range("dialog " + std::to_string(m_w->id) + " has no control " + std::to_string(id));
    return c;
}

void Dialog::Click(int id)
{
    FwWindow* c = Control(id);
    if (!AcceptsInput(m_w) || !c->enabled || !c->visible)
        return;
    if (c->kind == FwWindow::Kind::Edit) {
        Focus(id);
        return;
    }
    if (!c->IsPushButton())
        return;
    // The press moves the focus first; a modal window run meanwhile takes the click.
    DispatchPress(c);
    DispatchFocusChange(c);
    DispatchClick(c);
}

void Dialog::Focus(int id)
{
    FwWindow* c = Control(id);
    if (!AcceptsInput(m_w) || !c->enabled || !c->visible)
        return;
    DispatchFocusChange(c);
}

void Dialog::Type(int id, const std::string& text)
{
    FwWindow* c = Control(id);
    Focus(id);
    if (!IsOpen() || m_w->focus != c || !AcceptsInput(m_w))
        return;
    c->text = text;
    int n = CharCount(text);
    State().selections[c] = {n, n};
}

void Dialog::Press(Key key)
{
    DispatchKey(Live(), key);
}

void Dialog::CloseBox()
{
    DispatchClose(Live());
}

void Dialog::SysCommand(UINT id)
{
    DispatchSysCommand(Live(), id);
}

void Dialog::Paint()
{
    DispatchPaint(Live());
}

void Dialog::DropFiles(const std::vector<std::string>& paths)
{
    const CRect& rc = Live()->rect;
    DropFiles(paths, CPoint(rc.Width() / 2, rc.Height() / 2));
}

void Dialog::DropFiles(const std::vector<std::string>& paths, CPoint at)
{
    DispatchDropFiles(Live(), paths, at);
}

void Dialog::SetIconic(bool iconic)
{
    auto& set = State().iconic;
    if (iconic)
        set.insert(Live());
    else
        set.erase(Live());
}

int Dialog::Id() const
{
    return Live()->id;
}

std::string Dialog::Caption() const
{
    return Live()->text;
}

bool Dialog::Enabled() const
{
    return Live()->enabled;
}

bool Dialog::AcceptsFiles() const
{
    return Live()->acceptFiles;
}

bool Dialog::Enabled(int id) const
{
    return Control(id)->enabled;
}

bool Dialog::Visible(int id) const
{
    return Control(id)->visible;
}

std::string Dialog::Text(int id) const
{
    return Control(id)->text;
}

int Dialog::FocusId() const
{
    FwWindow* f = Live()->focus;
    return f ? f->id : 0;
}

std::pair<int, int> Dialog::Selection(int id) const
{
    FwWindow* c = Control(id);
    auto& sel = State().selections;
    auto it = sel.find(c);
    return it == sel.end() ? std::make_pair(0, 0) : it->second;
}

bool Dialog::Ended() const
{
    return Live()->modalEnded;
}

int Dialog::Result() const
{
    return Live()->modalEnded ? Live()->modalResult : -1;
}

CRect Dialog::Rect(int id) const
{
    return Control(id)->rect;
}

CRect Dialog::ClientRect() const
{
    return CRect(0, 0, Live()->rect.Width(), Live()->rect.Height());
}

CRect Dialog::ScreenRect() const
{
    return Live()->rect;
}

std::vector<CMenu::Item> Dialog::SystemMenu() const
{
    FwWindow* w = Live();
    return w->sysMenu ? w->sysMenu->Items() : std::vector<CMenu::Item>();
}

std::uint32_t Dialog::Pixel(int x, int y) const
{
    const Picture& pic = Live()->picture;
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the picture");
    return pic.At(x, y);
}

HICON Dialog::Icon(bool big) const
{
    return big ? Live()->bigIcon : Live()->smallIcon;
}

CWnd* Dialog::Object() const
{
    return Live()->pWnd;
}

}  // namespace fw::sim
