// The web port's drivers. The page's events are queued by fw_web.js; every
// modal loop (dialogs, message boxes, the file dialog, help) pumps that one
// queue, waiting on the one asynchronous wait when it is empty, so only one
// wait is ever pending however deep the loops nest.
#include <fw/web_port.h>

#include <fw/port/input.h>
#include <fw/posix_system.h>

#include <emscripten/emscripten.h>


#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// --- the script half (fw_web.js), by window address

EM_ASYNC_JS(void, fw_web_wait, (), { await fwWeb.wait(); });
EM_JS(int, fw_web_next, (int* out), { return fwWeb.next(out); });
EM_JS(void, fw_web_create, (int dlg, int owner, const char* caption, int w, int h),
      { fwWeb.createDialog(dlg, owner, UTF8ToString(caption), w, h); });
EM_JS(void, fw_web_control, (int dlg, int c, int id, int kind, int x, int y, int w, int h, int align),
      { fwWeb.createControl(dlg, c, id, kind, x, y, w, h, align); });
EM_JS(void, fw_web_show, (int dlg), { fwWeb.showDialog(dlg); });
EM_JS(void, fw_web_destroy, (int dlg), { fwWeb.destroyDialog(dlg); });
EM_JS(void, fw_web_set_text, (int w, const char* text), { fwWeb.setText(w, UTF8ToString(text)); });
EM_JS(char*, fw_web_read_text, (int w), {
    var s = fwWeb.readText(w);
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
EM_JS(void, fw_web_enable, (int w, int on), { fwWeb.setEnabled(w, !!on); });
EM_JS(void, fw_web_visible, (int w, int on), { fwWeb.setVisible(w, !!on); });
EM_JS(void, fw_web_focus, (int w), { fwWeb.focus(w); });
EM_JS(void, fw_web_select_all, (int w), { fwWeb.selectAll(w); });
EM_JS(void, fw_web_blit, (int dlg, int x, int y, int w, int h, const void* rgba),
      { fwWeb.blit(dlg, x, y, w, h, rgba); });
EM_JS(void, fw_web_set_timer, (int w, int dlg, int id, int ms), { fwWeb.setTimer(w, dlg, id, ms); });
EM_JS(void, fw_web_kill_timer, (int w, int id), { fwWeb.killTimer(w, id); });
EM_JS(void, fw_web_message_box, (int token, const char* caption, const char* text, int type),
      { fwWeb.messageBox(token, UTF8ToString(caption), UTF8ToString(text), type); });
EM_JS(void, fw_web_file_dialog, (int token, const char* title, const char* accept),
      { fwWeb.fileDialog(token, UTF8ToString(title), UTF8ToString(accept)); });
EM_JS(char*, fw_web_chosen_path, (int token), {
    var s = fwWeb.takeChosen(token);
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
EM_JS(void, fw_web_help, (int token, const char* caption, const char* page, const char* close),
      { fwWeb.help(token, UTF8ToString(caption), UTF8ToString(page), UTF8ToString(close)); });
EM_JS(void, fw_web_menu, (int dlg, const char* items, int x, int y),
      { fwWeb.systemMenu(dlg, UTF8ToString(items), x, y); });

namespace fw {

namespace {

int Addr(const void* p)
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(p));
}

// Event kinds, as fw_web.js posts them: {kind, dialog, window, value}.
enum EventKind {
    kPress = 1,
    kFocus = 2,
    kClick = 3,
    kKey = 4,
    kClose = 5,
    kSysCommand = 6,
    kTimer = 7,
    kAnswer = 8,
    kMenu = 9,
};

// Control kinds for fw_web.js.
int ControlKind(const FwWindow* c)
{
    switch (c->control) {
    case FwWindow::Control::PushButton: return 1;
    case FwWindow::Control::DefaultButton: return 2;
    case FwWindow::Control::Edit: return 3;
    case FwWindow::Control::GroupBox: return 4;
    case FwWindow::Control::StaticText: return 5;
    case FwWindow::Control::Frame: return 6;   // painted by the core; its place is kept in the page
    case FwWindow::Control::Icon:
    case FwWindow::Control::None:
        break;
    }
    return 0;
}

std::string TakeString(char* p)
{
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

struct Web {
    std::set<const FwWindow*> dialogs;           // created and not destroyed
    std::vector<FwWindow*> shown;                // innermost last
    std::set<const FwWindow*> dirty;             // pictures to show again
    std::set<std::pair<const FwWindow*, UINT_PTR>> timers;
    std::map<int, int> answers;                  // token -> answer of an in-page modal
    int nextToken = 0;
    FwWindow* reported = nullptr;                // the control the core was last told has the focus
    bool painting = false;
    std::vector<std::uint8_t> rgba;

    bool Live(const FwWindow* dlg) const { return dlg && dialogs.count(dlg) != 0; }
    FwWindow* ControlOf(FwWindow* dlg, int addr) const
    {
        for (auto& c : dlg->children)
            if (Addr(c.get()) == addr)
                return c.get();
        return nullptr;
    }
};

Web& W()
{
    static Web web;
    return web;
}

// The page lost the focus with a window that went: give it back to the
// control the innermost dialog has on record, as the window system does.
void RestoreFocus()
{
    Web& s = W();
    if (s.shown.empty())
        return;
    FwWindow* top = s.shown.back();
    if (top->focus) {
        s.reported = top->focus;
        fw_web_focus(Addr(top->focus));
    }
}

// Shows the whole retained picture of a dialog, after its WM_PAINT.
void Repaint(FwWindow* dlg)
{
    Web& s = W();
    s.dirty.erase(dlg);
    s.painting = true;
    DispatchPaint(dlg);
    s.painting = false;
    if (!s.Live(dlg))
        return;
    Picture& pic = dlg->picture;
    if (pic.Empty())
        return;
    pic.Realise();
    s.rgba.resize(static_cast<std::size_t>(pic.width) * pic.height * 4);
    std::uint8_t* out = s.rgba.data();
    for (std::uint32_t p : pic.pixels) {
        *out++ = static_cast<std::uint8_t>(p >> 16);
        *out++ = static_cast<std::uint8_t>(p >> 8);
        *out++ = static_cast<std::uint8_t>(p);
        *out++ = 255;
    }
    fw_web_blit(Addr(dlg), 0, 0, pic.width, pic.height, s.rgba.data());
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

// One event from the page, to the core.
void Handle(const int ev[4])
{
    Web& s = W();
    auto* dlg = reinterpret_cast<FwWindow*>(static_cast<std::uintptr_t>(ev[1]));
    if (ev[0] == kAnswer) {
        s.answers[ev[2]] = ev[3];
        return;
    }
    if (!s.Live(dlg))   // gone while the event was queued
        return;
    FwWindow* target = ev[2] == ev[1] ? dlg : s.ControlOf(dlg, ev[2]);
    switch (ev[0]) {
    case kPress:
        if (target)
            DispatchPress(target);
        break;
    case kFocus:
        if (target && target != s.reported) {
            s.reported = target;
            DispatchFocusChange(target);
        }
        break;
    case kClick:
        if (target)
            DispatchClick(target);
        break;
    case kKey:
        DispatchKey(dlg, static_cast<Key>(ev[3]));
        break;
    case kClose:
        DispatchClose(dlg);
        break;
    case kSysCommand:
        DispatchSysCommand(dlg, static_cast<UINT>(ev[3]));
        break;
    case kTimer:
        if (target && s.timers.count({target, static_cast<UINT_PTR>(ev[3])}))
            DispatchTimer(target, static_cast<UINT_PTR>(ev[3]));
        break;
    case kMenu:
        PopupSystemMenu(dlg, ev[3] >> 16, ev[3] & 0xFFFF);
        break;
    default:
        break;
    }
}

// Runs the page's events until done() holds: pictures changed are shown
// before each wait.
void Pump(const std::function<bool()>& done)
{
    Web& s = W();
    int ev[4];
    while (!done()) {
        if (fw_web_next(ev)) {
            Handle(ev);
            continue;
        }
        while (!s.dirty.empty()) {
            auto* dlg = const_cast<FwWindow*>(*s.dirty.begin());
            if (s.Live(dlg))
                Repaint(dlg);
            else
                s.dirty.erase(s.dirty.begin());
        }
        if (done())
            break;
        fw_web_wait();
    }
}

int RunPageModal(const std::function<void(int)>& show)
{
    Web& s = W();
    int token = ++s.nextToken;
    show(token);
    Pump([&] { return s.answers.count(token) != 0; });
    int answer = s.answers[token];
    s.answers.erase(token);
    RestoreFocus();
    return answer;
}

class WebWindows : public WindowDriver {
public:
    void Create(FwWindow* dlg) override
    {
        Web& s = W();
        s.dialogs.insert(dlg);
        FwWindow* owner = dlg->parent && s.Live(dlg->parent) ? dlg->parent : nullptr;
        fw_web_create(Addr(dlg), Addr(owner), dlg->text.c_str(), dlg->rect.Width(), dlg->rect.Height());
        // Group boxes first: they frame the controls made after them.
        for (int pass = 0; pass < 2; ++pass) {
            for (auto& c : dlg->children) {
                if (c->IsGroupBox() != (pass == 0))
                    continue;
                int kind = ControlKind(c.get());
                if (!kind)
                    continue;
                int align = c->align == FwWindow::Align::Center ? 1 : c->align == FwWindow::Align::Right ? 2 : 0;
                fw_web_control(Addr(dlg), Addr(c.get()), c->id, kind, c->rect.left, c->rect.top, c->rect.Width(),
                               c->rect.Height(), align);
                ApplyText(c.get());
                if (!c->enabled)
                    fw_web_enable(Addr(c.get()), 0);
                if (!c->visible)
                    fw_web_visible(Addr(c.get()), 0);
            }
        }
    }

    void Show(FwWindow* dlg) override
    {
        if (!W().Live(dlg))
            return;
        fw_web_show(Addr(dlg));
        W().shown.push_back(dlg);
        Repaint(dlg);
        if (dlg->focus) {
            W().reported = dlg->focus;
            fw_web_focus(Addr(dlg->focus));
        }
    }

    void Destroy(FwWindow* dlg) override
    {
        Web& s = W();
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
        bool wasTop = !s.shown.empty() && s.shown.back() == dlg;
        s.shown.erase(std::remove(s.shown.begin(), s.shown.end(), dlg), s.shown.end());
        fw_web_destroy(Addr(dlg));
        if (wasTop)
            RestoreFocus();
    }

    void UpdateEnabled(FwWindow* w) override
    {
        // A dialog under a modal window of its own is covered by the page's backdrop.
        if (w->kind != FwWindow::Kind::Dialog && W().Live(w->parent))
            fw_web_enable(Addr(w), w->enabled ? 1 : 0);
    }

    void UpdateText(FwWindow* w) override
    {
        if (W().Live(w->TopLevel()))
            ApplyText(w);
    }

    std::string ReadText(FwWindow* w) override
    {
        if (w->kind != FwWindow::Kind::Edit || !W().Live(w->parent))
            return w->text;
        return TakeString(fw_web_read_text(Addr(w)));
    }

    void SetFocus(FwWindow* w) override
    {
        W().reported = w;
        if (W().Live(w->TopLevel()))
            fw_web_focus(Addr(w));
    }

    void SelectAllText(FwWindow* edit) override
    {
        if (W().Live(edit->parent))
            fw_web_select_all(Addr(edit));
    }

    void Invalidate(FwWindow* dlg, const CRect& rc) override
    {
        Web& s = W();
        if (!s.painting && !rc.IsRectEmpty() && s.Live(dlg))
            s.dirty.insert(dlg);
    }

private:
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
    }
};

class WebLoop : public LoopDriver {
public:
    void RunModalLoop(FwWindow* dlg) override
    {
        Pump([dlg] { return !W().Live(dlg) || dlg->modalEnded; });
    }

    void EndModalLoop(FwWindow*) override {}   // the pump sees modalEnded

    void SetTimer(FwWindow* w, UINT_PTR id, UINT ms) override
    {
        W().timers.insert({w, id});
        FwWindow* dlg = w->TopLevel();
        fw_web_set_timer(Addr(w), Addr(dlg), static_cast<int>(id),
                         static_cast<int>(std::clamp<UINT>(ms, 1, 0x7FFFFFFF)));
    }

    void KillTimer(FwWindow* w, UINT_PTR id) override
    {
        W().timers.erase({w, id});
        fw_web_kill_timer(Addr(w), static_cast<int>(id));
    }
};

// "*.in;*.txt" -> ".in,.txt"; empty (any file) when a pattern takes every name.
std::string AcceptList(const std::string& patterns)
{
    std::string out;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        std::string p = patterns.substr(start, end - start);
        if (p == "*" || p == "*.*")
            return "";
        if (p.size() > 1 && p[0] == '*' && p[1] == '.')
            out += (out.empty() ? "" : ",") + p.substr(1);
        start = end + 1;
    }
    return out;
}

class WebDialogs : public DialogsDriver {
public:
    int MessageBox(FwWindow*, const MessageBoxRequest& req) override
    {
        return RunPageModal([&](int token) {
            fw_web_message_box(token, req.caption.c_str(), req.text.c_str(), static_cast<int>(req.type));
        });
    }

    FileDialogAnswer FileDialog(FwWindow*, const FileDialogRequest& req) override
    {
        std::string accept;
        if (!req.filters.empty()) {
            int i = std::clamp(req.filterIndex, 1, static_cast<int>(req.filters.size())) - 1;
            accept = AcceptList(req.filters[static_cast<std::size_t>(i)].second);
        }
        int token = 0;
        int ok = RunPageModal([&](int t) {
            token = t;
            fw_web_file_dialog(t, req.title.c_str(), accept.c_str());
        });
        FileDialogAnswer answer;
        std::string path = TakeString(fw_web_chosen_path(token));
        answer.ok = ok == IDOK && !path.empty();
        if (answer.ok)
            answer.path = path;
        return answer;
    }

    void ShowHelp(FwWindow*, const HelpRequest& req) override
    {
        std::string page;
        if (FILE* f = std::fopen(req.path.c_str(), "rb")) {
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
                page.append(buf, n);
            std::fclose(f);
        } else {
            page = "<p>Cannot open the help file " + req.path + ".</p>";
        }
        RunPageModal([&](int token) {
            fw_web_help(token, req.caption.c_str(), page.c_str(), req.closeText.c_str());
        });
    }
};

// The program and its help file live in the module's file system; files and
// names follow the POSIX rules, which emscripten's file system keeps.
class WebSystem : public SystemDriver {
public:
    std::string ProgramPath(int argc, char** argv) override
    {
        (void)argc;
        (void)argv;
        return "/sarv/sarv";
    }

    FileKind FileStatus(const std::string& path) override { return m_posix->FileStatus(path); }

    int CompareNoCase(const std::string& a, const std::string& b) override
    {
        return m_posix->CompareNoCase(a, b);
    }

private:
    std::unique_ptr<SystemDriver> m_posix = MakePosixSystem();
};

}  // namespace

std::unique_ptr<Painter> MakeWebPainter();

Port MakeWebPort()
{
    Port port;
    port.window = std::make_unique<WebWindows>();
    port.loop = std::make_unique<WebLoop>();
    port.dialogs = std::make_unique<WebDialogs>();
    port.system = std::make_unique<WebSystem>();
    port.painter = MakeWebPainter();
    return port;
}

}  // namespace fw
