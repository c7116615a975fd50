// The port's Win32 side, declared without <windows.h> (its types clash with
// the framework's): the native_*.cpp files include <windows.h> and this; the
// drivers (win32_*.cpp) include the framework and this. Windows travel as void*.
#pragma once

#include <fw/port/input_event.h>   // names no type of the framework's

#include <cstdint>
#include <string>
#include <vector>

struct FwWindow;

namespace fw::win32 {

using Handle = void*;   // an HWND

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Frame: the core paints it into the picture; its window shows that picture
// again and carries its text for screen readers, never drawing it.
enum class Kind { PushButton, DefaultButton, GroupBox, StaticText, Icon, Edit, Frame };
enum class Align { Left, Center, Right };

struct ControlDesc {
    FwWindow* fw = nullptr;
    Kind kind = Kind::StaticText;
    int id = 0;
    std::wstring text;
    Box rect;              // in the dialog's client pixels
    bool tabStop = false;
    bool group = false;
    bool enabled = true;
    bool visible = true;
    Align align = Align::Left;
    bool noPrefix = false;
    int iconId = 0;
};

struct DialogDesc {
    FwWindow* fw = nullptr;
    Handle owner = nullptr;
    std::wstring caption;
    int clientWidth = 0, clientHeight = 0;
    std::vector<ControlDesc> controls;
};

// --- windows (native_window.cpp)
// Creates the dialog, hidden, centred on its owner or the screen; fills each
// control's handle into handles (null where nothing native shows it).
Handle CreateDialogWindow(const DialogDesc& desc, std::vector<Handle>& handles);
void ShowDialogWindow(Handle dlg);
void DestroyDialogWindow(Handle dlg);
void EnableNative(Handle w, bool enabled);
void SetNativeText(Handle w, const std::wstring& text);
std::wstring NativeText(Handle w);
void SetIcons(Handle dlg, int iconId);
void AcceptFiles(Handle dlg, bool accept);   // dropped files come as WM_DROPFILES
void FocusNative(Handle w);
void SelectAll(Handle edit);
bool Iconic(Handle dlg);
void InvalidateBox(Handle dlg, const Box& box);
std::uint32_t ButtonFace();   // 0x00BBGGRR
// The client area's origin in screen pixels.
void ClientOrigin(Handle dlg, int* x, int* y);
// Appends the program's items (everything after the core's "Close") to the
// native system menu, once.
struct MenuItem {
    unsigned id = 0;
    bool separator = false;
    std::wstring text;
};
void AppendSystemMenu(Handle dlg, const std::vector<MenuItem>& items);
// Opens the system's own menu of the dialog, as from the keyboard.
void OpenSystemMenu(Handle dlg);

// --- loop and timers (native_loop.cpp)
// Runs messages until *ended; keys, characters and left presses on our
// windows are reported to Input first, and only what the core passes on
// goes through IsDialogMessageW.
void RunLoop(const bool* ended);
void WakeLoop();
void StartTimer(Handle w, std::uintptr_t id, unsigned ms);
void StopTimer(Handle w, std::uintptr_t id);

// --- common dialogs (native_dialogs.cpp)
int ShowMessageBox(Handle owner, const std::wstring& text, const std::wstring& caption, unsigned type);
struct OpenFileRequest {
    bool open = true;
    std::wstring title;
    std::wstring filter;    // "description\0pattern\0...\0"
    int filterIndex = 1;
    std::wstring initialName;
    std::wstring initialDir;
    std::wstring defExt;
    unsigned flags = 0;
};
bool ShowFileDialog(Handle owner, const OpenFileRequest& req, std::wstring* path);
void ShowTextWindow(Handle owner, const std::wstring& caption, const std::wstring& text, const std::wstring& closeText,
                    int iconId);

// --- the program's start (native_args.cpp)
// The program's arguments as the system keeps them, in UTF-16 and split
// by the system's rules; the first is the program.
std::vector<std::wstring> CommandLineArguments();

// --- what the Win32 side reports (win32_reports.cpp)
FwWindow* DialogOf(Handle w);              // our dialog for a top-level window, if any
FwWindow* WindowOf(Handle w);              // our dialog or control for a window, if any
void Clicked(FwWindow* button);
void FocusGained(FwWindow* control);
fw::InputResult Input(FwWindow* dlg, const fw::InputEvent& ev);
void CloseAsked(FwWindow* dlg);
void SysCommand(FwWindow* dlg, unsigned id);
void FilesDropped(FwWindow* dlg, const std::vector<std::wstring>& paths, int x, int y);   // client pixels
void Moved(FwWindow* dlg);
// Runs the program's painting; the picture to show (null if none).
const std::uint32_t* Paint(FwWindow* dlg, int* width, int* height);
// The picture as it stands, without painting (null if none).
const std::uint32_t* Shown(FwWindow* dlg, int* width, int* height);
void TimerTick(FwWindow* w, std::uintptr_t id);

}  // namespace fw::win32
