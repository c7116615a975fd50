// The installed port and the drivers' defaults.
#include "core.h"

#include <fw/sys.h>

namespace fw {

namespace {

struct Installed {
    Port port;
    bool installed = false;
    std::unique_ptr<Painter> painter;   // used while no port is installed
};

Installed& State()
{
    static Installed state;
    return state;
}

template <class Driver>
Driver& Or(std::unique_ptr<Driver>& slot)
{
    if (!slot)
        slot = std::make_unique<Driver>();
    return *slot;
}

}  // namespace

void InstallPort(Port port)
{
    Installed& s = State();
    s.port = std::move(port);
    s.installed = true;
    ResetClock();
}

void RemovePort()
{
    Installed& s = State();
    s.installed = false;
    ResetClock();
    s.port = Port();
}

bool HasPort()
{
    return State().installed;
}

bool HasPortWindow(const FwWindow* w)
{
    if (!HasPort() || !w)
        return false;
    const FwWindow* top = w;
    while (top->kind != FwWindow::Kind::Dialog && top->parent)
        top = top->parent;
    return !top->offscreen && IsOpenDialog(top);
}

void SetPainter(std::unique_ptr<Painter> painter)
{
    State().painter = std::move(painter);
}

WindowDriver& Windows()
{
    return Or(State().port.window);
}

LoopDriver& Loop()
{
    return Or(State().port.loop);
}

DialogsDriver& Dialogs()
{
    return Or(State().port.dialogs);
}

SystemDriver& System()
{
    return Or(State().port.system);
}

Painter& CurrentPainter()
{
    Installed& s = State();
    if (s.installed && s.port.painter)
        return *s.port.painter;
    return Or(s.painter);
}

// ---------------------------------------------------------------------------

int MessageBoxDismissed(UINT type)
{
    switch (type & 0x0F) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

int DialogsDriver::MessageBox(FwWindow* owner, const MessageBoxRequest& req)
{
    (void)owner;
    return MessageBoxDismissed(req.type);
}

FileDialogAnswer DialogsDriver::FileDialog(FwWindow* owner, const FileDialogRequest& req)
{
    (void)owner;
    (void)req;
    return {};
}

void DialogsDriver::ShowHelp(FwWindow* owner, const HelpRequest& req)
{
    (void)owner;
    (void)req;
}

std::string SystemDriver::ProgramPath(int argc, char** argv)
{
    std::string path = sys::ProgramPath();
    if (path.empty() && argc > 0 && argv && argv[0])
        path = argv[0];
    return path;
}

std::vector<std::string> SystemDriver::PreferredLanguages()
{
    return sys::PreferredLanguages();
}

void SystemDriver::SpeakLanguage(const std::string& code)
{
    sys::SpeakSystemTextsIn(code, PreferredLanguages());
}

SystemDriver::FileKind SystemDriver::FileStatus(const std::string& path)
{
    switch (sys::StatusOf(path).kind) {
    case sys::PathKind::Missing:
        return FileKind::Missing;
    case sys::PathKind::Regular:
        return FileKind::Regular;
    default:
        return FileKind::Other;
    }
}

int SystemDriver::CompareNoCase(const std::string& a, const std::string& b)
{
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; i++) {
        int d = fold(static_cast<unsigned char>(a[i])) - fold(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int Painter::DrawText(Picture& pic, const CRect& clip, CPoint origin, const TextRequest& text)
{
    (void)pic;
    (void)clip;
    (void)origin;
    (void)text;
    return 0;
}

bool Painter::EncodePng(const Picture& pic, const CRect& rc, std::string& png, std::string* error)
{
    (void)pic;
    (void)rc;
    (void)png;
    if (error)
        *error = "no painter to make pictures with";
    return false;
}

bool Painter::EncodeSvg(const std::vector<VectorOp>& ops, const CRect& rc, std::string& svg, std::string* error)
{
    (void)ops;
    (void)rc;
    (void)svg;
    if (error)
        *error = "no painter to make pictures with";
    return false;
}

}  // namespace fw
