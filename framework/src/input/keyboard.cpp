// The dialog keyboard, the same on every port: the dialog's own keys (one
// table), mnemonics, the keys the focused control keeps, and the rest for
// the program's OnKeyDown and OnChar.
#include "core.h"

#include <fw/sys.h>

namespace fw {

namespace {

// Enter: the focused push button, else the default one, else IDOK.
void PressEnter(FwWindow* dlg)
{
    FwWindow* button = dlg->focus;
    if (!button || !button->IsPushButton() || !button->enabled) {
        button = nullptr;
        for (auto& c : dlg->children)
            if (c->IsDefaultButton()) {
                button = c.get();
                break;
            }
    }
    if (button && (!button->enabled || !button->visible))
        return;
    SendCommand(dlg, BN_CLICKED, button ? button->id : IDOK, button);
}

void PressEscape(FwWindow* dlg)
{
    FwWindow* cancel = dlg->Child(IDCANCEL);
    if (cancel && !cancel->enabled)
        return;
    SendCommand(dlg, BN_CLICKED, IDCANCEL, cancel);
}

// The enabled, visible tab stops of a dialog, in template order.
std::vector<FwWindow*> TabStops(FwWindow* dlg)
{
    std::vector<FwWindow*> stops;
    for (auto& c : dlg->children)
        if ((c->style & WS_TABSTOP) && c->enabled && c->visible)
            stops.push_back(c.get());
    return stops;
}

// Tab and Shift+Tab: the next or previous enabled, visible tab stop, around.
void MoveTab(FwWindow* dlg, bool forward)
{
    std::vector<FwWindow*> stops = TabStops(dlg);
    if (stops.empty())
        return;
    int n = static_cast<int>(stops.size());
    int at = -1;
    for (int i = 0; i < n; i++)
        if (stops[i] == dlg->focus)
            at = i;
    int next;
    if (forward)
        next = at < 0 ? 0 : (at + 1) % n;
    else
        next = at < 0 ? n - 1 : (at + n - 1) % n;
    SetFocusTo(stops[next]);
}

void NextTabStop(FwWindow* dlg)
{
    MoveTab(dlg, true);
}

void PreviousTabStop(FwWindow* dlg)
{
    MoveTab(dlg, false);
}

// F1: ID_HELP, which the application's map answers unless the dialog does.
void AskHelp(FwWindow* dlg)
{
    SendCommand(dlg, 0, ID_HELP, nullptr);
}

// Alt+Space: the window menu, as the keyboard opens it.
void OpenWindowMenu(FwWindow* dlg)
{
    ShowWindowMenu(dlg, CPoint(0, 0));
}

// The dialog's own keys: the key, the modifiers it needs, those it ignores,
// whether it acts from the focused control, and what the dialog does. A key
// that is not here is the focused control's or the program's. Alt with
// Enter or Escape is the system's.
struct KeyRow {
    DialogKey key;
    void (*action)(FwWindow* dlg);
};
const KeyRow kDialogKeys[] = {
    {{VK_RETURN, 0, kModShift | kModControl, true}, PressEnter},
    {{VK_ESCAPE, 0, kModShift | kModControl, false}, PressEscape},
    {{VK_TAB, 0, kModControl, true}, NextTabStop},
    {{VK_TAB, kModShift, kModControl, true}, PreviousTabStop},
    {{VK_F1, 0, 0, false}, AskHelp},
    {{VK_SPACE, kModAlt, kModShift, false}, OpenWindowMenu},
};

bool InEdit(const FwWindow* focus)
{
    return focus && focus->kind == FwWindow::Kind::Edit;
}

// Space presses the push button that has the focus: the button's own key.
bool ButtonKeeps(const FwWindow* focus, bool space)
{
    return space && focus && focus->IsPushButton();
}

// Letters of either case as one, for mnemonics: Latin and Cyrillic.
char32_t Fold(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0x0410 && c <= 0x042F)
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    return c;
}

// The character after a label's single '&' ("&&" shows one '&'), 0 if none.
char32_t MnemonicOf(const FwWindow* c)
{
    const bool labelled =
        c->IsPushButton() || c->IsGroupBox() || (c->control == FwWindow::Control::StaticText && !c->noPrefix);
    if (!labelled || !c->visible)
        return 0;
    const std::wstring text = sys::Utf16(c->text);
    for (std::size_t i = 0; i + 1 < text.size(); i++) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] != L'&')
            return Fold(static_cast<char32_t>(text[i + 1]));
        i++;
    }
    return 0;
}

// The control a label's mnemonic leads to: the button itself, else the
// first control after the label that can take the focus.
FwWindow* MnemonicTarget(FwWindow* dlg, std::size_t label)
{
    FwWindow* c = dlg->children[label].get();
    if (c->IsPushButton())
        return c->enabled ? c : nullptr;
    for (std::size_t i = label + 1; i < dlg->children.size(); i++) {
        FwWindow* next = dlg->children[i].get();
        if (next->TakesFocus() && !next->IsGroupBox() && next->enabled && next->visible)
            return next;
    }
    return nullptr;
}

// A mnemonic: the first control after the focus (around the template
// order) whose label marks ch. A button is pressed as by a click, the
// control after a label takes the focus. False when none is marked so.
bool Mnemonic(FwWindow* dlg, char32_t ch)
{
    const char32_t want = Fold(ch);
    const std::size_t n = dlg->children.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; i++)
        if (dlg->children[i].get() == dlg->focus)
            start = i + 1;
    for (std::size_t k = 0; k < n; k++) {
        const std::size_t i = (start + k) % n;
        if (MnemonicOf(dlg->children[i].get()) != want)
            continue;
        FwWindow* target = MnemonicTarget(dlg, i);
        if (!target)
            continue;
        if (target->IsPushButton()) {
            PressButton(target);
            SetFocusTo(target);
            DispatchClick(target);
        } else {
            SetFocusTo(target);
        }
        return true;
    }
    return false;
}

}  // namespace

std::vector<DialogKey> DialogKeys()
{
    std::vector<DialogKey> keys;
    for (const KeyRow& row : kDialogKeys)
        keys.push_back(row.key);
    return keys;
}

InputResult DialogKeyDown(FwWindow* dlg, const InputEvent& ev)
{
    for (const KeyRow& row : kDialogKeys)
        if (row.key.key == ev.key && (ev.mods & ~row.key.ignored) == row.key.mods) {
            row.action(dlg);
            return InputResult::Taken;
        }
    // Alt with a key is the system's, or the mnemonic its character makes.
    if (InEdit(dlg->focus) || ButtonKeeps(dlg->focus, ev.key == VK_SPACE) || (ev.mods & kModAlt))
        return InputResult::Passed;
    if (!HasHandler(dlg, WM_KEYDOWN))
        return InputResult::Passed;
    Send(dlg, WM_KEYDOWN, ev.key, MAKELPARAM(1, 0));
    return InputResult::Heard;
}

InputResult DialogChar(FwWindow* dlg, const InputEvent& ev)
{
    const bool alt = (ev.mods & kModAlt) != 0, control = (ev.mods & kModControl) != 0;
    // Control with Alt is how some systems report AltGr, which types.
    const bool typed = alt == control;
    const bool inEdit = InEdit(dlg->focus);
    // Alt and the letter anywhere; the letter alone where no field types it.
    if (((alt && !control) || (typed && !inEdit)) && Mnemonic(dlg, ev.ch))
        return InputResult::Taken;
    if (!typed || inEdit || ButtonKeeps(dlg->focus, ev.ch == U' ') || !HasHandler(dlg, WM_CHAR))
        return InputResult::Passed;
    Send(dlg, WM_CHAR, ev.ch, MAKELPARAM(1, 0));
    return InputResult::Taken;
}

}  // namespace fw
