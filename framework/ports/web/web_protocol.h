// The numbers the module and its page half (fw_web*.js) share, in one table.
// The page receives the table at start-up as JSON (ProtocolJson), so the
// script spells none of them: it reads P.Event.Timer, P.Control.Edit ...
#pragma once

#include <fw/port/input.h>
#include <fw/wnd.h>

#include <string>

// Each list is X(name, value), one group of the table.

// Events the page queues for the program, read as a PageEvent.
#define FW_WEB_EVENTS(X)                                                     \
    X(Press, 1)      /* mouse down on a push button (window) */              \
    X(Focus, 2)      /* a control (window) took the focus */                 \
    X(Click, 3)      /* a push button (window) clicked */                    \
    X(Key, 4)        /* value: a Key */                                      \
    X(Close, 5)      /* the caption's close box */                           \
    X(SysCommand, 6) /* value: the system-menu item's id */                  \
    X(Timer, 7)      /* a timer of window ticked; value: its id */           \
    X(Answer, 8)     /* an in-page modal ended; window: its token */         \
    X(Menu, 9)       /* the system menu asked for; value: a packed Point */  \
    X(Drop, 10)      /* a file dropped on the dialog; window: the token of \
                        its path (fw_web_chosen_path); value: a packed Point */

// The controls the page builds (None: the core paints it, nothing to build).
#define FW_WEB_CONTROLS(X) \
    X(None, 0)             \
    X(PushButton, 1)       \
    X(DefaultButton, 2)    \
    X(Edit, 3)             \
    X(GroupBox, 4)         \
    X(StaticText, 5)       \
    X(Frame, 6) /* painted by the core; the page keeps its place */ \
    X(Icon, 7)  /* an icon's image, given by fw_web_icon */

#define FW_WEB_ALIGNS(X) \
    X(Left, 0)           \
    X(Center, 1)         \
    X(Right, 2)

// The dialog keys the page reports: the core's own.
#define FW_WEB_KEYS(X)             \
    X(Enter, fw::Key::Enter)       \
    X(Escape, fw::Key::Escape)     \
    X(Tab, fw::Key::Tab)           \
    X(ShiftTab, fw::Key::ShiftTab) \
    X(F1, fw::Key::F1)

// A message box's type, as the program gives it, and the answers.
#define FW_WEB_BOXES(X)                 \
    X(ButtonsMask, 0x0F)                \
    X(IconMask, 0xF0)                   \
    X(OkCancel, MB_OKCANCEL)            \
    X(YesNo, MB_YESNO)                  \
    X(IconHand, MB_ICONHAND)            \
    X(IconQuestion, MB_ICONQUESTION)    \
    X(IconExclamation, MB_ICONEXCLAMATION)

#define FW_WEB_ANSWERS(X) \
    X(Ok, IDOK)           \
    X(Cancel, IDCANCEL)   \
    X(Yes, IDYES)         \
    X(No, IDNO)

// A point of a dialog's client area packed in one value: x << Shift | y,
// each a 16-bit two's complement number (a drop may land left of or above
// the window).
#define FW_WEB_POINTS(X) \
    X(Shift, 16)         \
    X(Mask, 0xFFFF)

// The groups, by the name the page knows each by.
#define FW_WEB_PROTOCOL(G)      \
    G(Event, FW_WEB_EVENTS)     \
    G(Control, FW_WEB_CONTROLS) \
    G(Align, FW_WEB_ALIGNS)     \
    G(Key, FW_WEB_KEYS)         \
    G(Box, FW_WEB_BOXES)        \
    G(Answer, FW_WEB_ANSWERS)   \
    G(Point, FW_WEB_POINTS)

namespace fw::web {

#define FW_WEB_ENUMERATOR(name, value) name = value,
enum class Event { FW_WEB_EVENTS(FW_WEB_ENUMERATOR) };
enum class Control { FW_WEB_CONTROLS(FW_WEB_ENUMERATOR) };
enum class Align { FW_WEB_ALIGNS(FW_WEB_ENUMERATOR) };
enum class Point { FW_WEB_POINTS(FW_WEB_ENUMERATOR) };
#undef FW_WEB_ENUMERATOR

// One event as the page writes it into the module's memory (fwWeb.next):
// four 32-bit values in this order. Windows are known by their address.
struct PageEvent {
    int kind;     // an Event
    int dialog;   // the dialog it is for (0 for Answer)
    int window;   // the control, the dialog itself, or a token
    int value;
};
static_assert(sizeof(PageEvent) == 4 * sizeof(int), "the page writes four values, unpadded");

// The whole table: {"Event": {"Press": 1, ...}, "Control": {...}, ...}.
std::string ProtocolJson();

}  // namespace fw::web
