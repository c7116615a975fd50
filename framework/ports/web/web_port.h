// What the web drivers share: the dialogs the page has, the pictures to show
// again, the timers, the answers of the in-page modal windows, and the one
// pump of the page's events that every modal loop runs.
#pragma once

#include <fw/port/drivers.h>
#include <fw/port/input.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fw::web {

// A window's address in the module: how the page knows it.
inline int Addr(const void* p)
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(p));
}

struct Shared {
    std::set<const FwWindow*> dialogs;           // created and not destroyed
    std::vector<FwWindow*> shown;                // innermost last
    std::map<const FwWindow*, CRect> dirty;      // the part of each picture to show again
    std::set<std::pair<const FwWindow*, UINT_PTR>> timers;
    std::map<int, int> answers;                  // token -> answer of an in-page modal
    int nextToken = 0;
    FwWindow* reported = nullptr;                // the control the core was last told has the focus
    // The part shown, as the page's bytes R, G, B, A; not cleared when it
    // grows, since every pixel of it is written before it is shown.
    std::unique_ptr<std::uint32_t[]> rgba;
    std::size_t rgbaSize = 0;
    // What each dialog's canvas shows, in its picture's own pixels, once the
    // whole picture has been shown: a repaint then sends the page only the
    // part that differs (a step of the graph changes a tenth of it).
    std::map<const FwWindow*, std::vector<std::uint32_t>> onCanvas;

    bool Live(const FwWindow* dlg) const { return dlg && dialogs.count(dlg) != 0; }
    FwWindow* ControlOf(FwWindow* dlg, int addr) const
    {
        for (auto& c : dlg->children)
            if (Addr(c.get()) == addr)
                return c.get();
        return nullptr;
    }
};

Shared& State();

// --- web_window.cpp
// The page lost the focus with a window that went: give it back to the
// control the innermost dialog has on record, as the window system does.
void RestoreFocus();
// Shows the rectangle rc of a dialog's retained picture, after its
// WM_PAINT, with whatever that painting changed.
void Repaint(FwWindow* dlg, CRect rc);
// Adds rc to the part of the dialog's picture to show again.
void MarkDirty(const FwWindow* dlg, const CRect& rc);
// The dialog's system menu at (x, y) of its client area.
void PopupSystemMenu(FwWindow* dlg, int x, int y);

// --- web_dialogs.cpp
// The program's note while a large file the user gave it loads
// (FW_IDS_LOADING_FILE), in its language; empty when it has none.
std::string LoadingNote();

// --- web_loop.cpp
// Runs the page's events until done() holds: pictures changed are shown
// before each wait.
void Pump(const std::function<bool()>& done);
// Shows an in-page modal window by show(token) and runs the page's events
// until it answers; the answer.
int RunPageModal(const std::function<void(int)>& show);

std::unique_ptr<WindowDriver> MakeWindows();
std::unique_ptr<LoopDriver> MakeLoop();
std::unique_ptr<DialogsDriver> MakeDialogs();

}  // namespace fw::web
