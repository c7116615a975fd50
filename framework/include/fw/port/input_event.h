// One event of the user's keyboard or mouse, as a port reports it to the
// core (fw::DispatchInput, input.h): what the platform saw, in the class
// library's terms, with nothing decided yet. It names no other type of the
// framework, so that the side of a port that sees the platform's own headers
// can fill it in.
#pragma once

struct FwWindow;

namespace fw {

// Modifier keys held, as InputEvent::mods.
enum : unsigned {
    kModShift = 1,
    kModControl = 2,
    kModAlt = 4,
};

struct InputEvent {
    enum class Kind {
        KeyDown,     // a key went down (or repeats)
        Char,        // the character a key typed, after it went down
        MouseDown,   // a mouse button went down
    };
    enum class Button { Left, Right };

    Kind kind = Kind::KeyDown;
    unsigned key = 0;               // KeyDown: the virtual-key code (fw/winconst.h: VK_F1, 'A', '0' ...)
    char32_t ch = 0;                // Char: the character, after Shift and the keyboard layout
    unsigned mods = 0;              // kModShift | kModControl | kModAlt, as held
    Button button = Button::Left;   // MouseDown
    int x = 0, y = 0;               // MouseDown: in the dialog's client pixels

    static InputEvent KeyDown(unsigned key, unsigned mods = 0)
    {
        InputEvent ev;
        ev.key = key;
        ev.mods = mods;
        return ev;
    }
    static InputEvent Char(char32_t ch, unsigned mods = 0)
    {
        InputEvent ev;
        ev.kind = Kind::Char;
        ev.ch = ch;
        ev.mods = mods;
        return ev;
    }
    static InputEvent MouseDown(Button button, int x, int y, unsigned mods = 0)
    {
        InputEvent ev;
        ev.kind = Kind::MouseDown;
        ev.button = button;
        ev.x = x;
        ev.y = y;
        ev.mods = mods;
        return ev;
    }
};

// What became of an event: what the port does with it next.
enum class InputResult {
    // Not the core's: the platform goes on with it as it would (typing in an
    // edit field, Space on a push button, a press on a control, a key no one
    // took).
    Passed,
    // The core's: the platform does nothing more with it, and a key-down
    // makes no character.
    Taken,
    // A key-down the program heard (WM_KEYDOWN): the platform does nothing
    // more with it, but the character it types still follows as a Char.
    Heard,
};

}  // namespace fw
