// The numbers the module and its page half (fw_web*.js) share, in one table.
// The page receives the table at start-up as JSON (ProtocolJson), so the
// script spells none of them: it reads P.Event.Timer, P.Control.Edit ...
#pragma once

#include <fw/port/input.h>
#include <fw/wnd.h>

#include <string>

// Each list is X(name, value), one group of the table.

// Events the page queues for the program, read as a PageEvent.
#define FW_WEB_EVENTS(X)                                                        \
    X(Focus, 2)      /* a control (window) took the focus */                    \
    X(Click, 3)      /* a push button (window) clicked */                       \
    X(Close, 5)      /* the caption's close box */                              \
    X(SysCommand, 6) /* value: the system-menu item's id */                     \
    X(Timer, 7)      /* a timer of window ticked; value: its id */              \
    X(Answer, 8)     /* an in-page modal ended; window: its token */            \
    X(Drop, 10)      /* a file dropped on the dialog; window: the token of      \
                        its path (fw_web_chosen_path); value: a packed Point */ \
    X(KeyDown, 11)   /* value: a virtual-key code; window: the Modifiers */     \
    X(Char, 12)      /* value: the character typed; window: the Modifiers */    \
    X(MouseDown, 13) /* value: a packed Point; window: the Modifiers, with      \
                        Right for the right button */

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

// The virtual-key codes of keys by the page's names for them (a key
// event's "key"). Letters and digits are their capitals' codes by their
// place on the keyboard ("code": KeyA, Digit7), as on the window system
// whatever the layout, and the keypad's digits follow Numpad0.
#define FW_WEB_KEYS(X)           \
    X(Backspace, VK_BACK)        \
    X(Tab, VK_TAB)               \
    X(Enter, VK_RETURN)          \
    X(Shift, VK_SHIFT)           \
    X(Control, VK_CONTROL)       \
    X(Alt, VK_MENU)              \
    X(Escape, VK_ESCAPE)         \
    X(Space, VK_SPACE) /* " " */ \
    X(PageUp, VK_PRIOR)          \
    X(PageDown, VK_NEXT)         \
    X(End, VK_END)               \
    X(Home, VK_HOME)             \
    X(ArrowLeft, VK_LEFT)        \
    X(ArrowUp, VK_UP)            \
    X(ArrowRight, VK_RIGHT)      \
    X(ArrowDown, VK_DOWN)        \
    X(Insert, VK_INSERT)         \
    X(Delete, VK_DELETE)         \
    X(Numpad0, VK_NUMPAD0)       \
    X(F1, VK_F1)                 \
    X(F2, VK_F2)                 \
    X(F3, VK_F3)                 \
    X(F4, VK_F4)                 \
    X(F5, VK_F5)                 \
    X(F6, VK_F6)                 \
    X(F7, VK_F7)                 \
    X(F8, VK_F8)                 \
    X(F9, VK_F9)                 \
    X(F10, VK_F10)               \
    X(F11, VK_F11)               \
    X(F12, VK_F12)

// The modifier keys held with an input event, and the right mouse button.
#define FW_WEB_MODIFIERS(X)     \
    X(Shift, fw::kModShift)     \
    X(Control, fw::kModControl) \
    X(Alt, fw::kModAlt)         \
    X(Right, 0x100)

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
    G(Modifier, FW_WEB_MODIFIERS) \
    G(Box, FW_WEB_BOXES)        \
    G(Answer, FW_WEB_ANSWERS)   \
    G(Point, FW_WEB_POINTS)

namespace fw::web {

#define FW_WEB_ENUMERATOR(name, value) name = value,
enum class Event { FW_WEB_EVENTS(FW_WEB_ENUMERATOR) };
enum class Control { FW_WEB_CONTROLS(FW_WEB_ENUMERATOR) };
enum class Align { FW_WEB_ALIGNS(FW_WEB_ENUMERATOR) };
enum class Point { FW_WEB_POINTS(FW_WEB_ENUMERATOR) };
enum class Modifier : unsigned { FW_WEB_MODIFIERS(FW_WEB_ENUMERATOR) };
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

// The whole table: {"Event": {"Focus": 2, ...}, "Control": {...}, ...},
// and the dialog keyboard's own keys as DialogKeys: [{"key": 13, "mods": 0,
// "ignored": 3, "focused": 1}, ...] (fw::DialogKeys), which the page keeps
// from the browser at once.
std::string ProtocolJson();

}  // namespace fw::web
