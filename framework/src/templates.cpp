// Window trees from dialog templates: what each control is, in pixels.
#include "core.h"
#include "resources.h"

namespace fw {

namespace {

FwWindow::Kind KindOfClass(const std::string& name)
{
    SystemDriver& sys = System();
    if (sys.CompareNoCase(name, "Button") == 0)
        return FwWindow::Kind::Button;
    if (sys.CompareNoCase(name, "Edit") == 0)
        return FwWindow::Kind::Edit;
    return FwWindow::Kind::Static;
}

// The control kind a port creates, from the class and the style's type bits.
void Classify(FwWindow* c)
{
    switch (c->kind) {
    case FwWindow::Kind::Button:
        switch (c->style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
            c->control = FwWindow::Control::PushButton;
            break;
        case BS_DEFPUSHBUTTON:
            c->control = FwWindow::Control::DefaultButton;
            break;
        case BS_GROUPBOX:
            c->control = FwWindow::Control::GroupBox;
            break;
        default:
            c->control = FwWindow::Control::None;   // no other kind of button is offered
            break;
        }
        break;
    case FwWindow::Kind::Edit:
        c->control = FwWindow::Control::Edit;
        break;
    case FwWindow::Kind::Static: {
        DWORD type = c->style & SS_TYPEMASK;
        if (type <= SS_RIGHT) {
            c->control = FwWindow::Control::StaticText;
            c->align = type == SS_CENTER ? FwWindow::Align::Center
                     : type == SS_RIGHT  ? FwWindow::Align::Right
                                         : FwWindow::Align::Left;
            c->noPrefix = (c->style & SS_NOPREFIX) != 0;
        } else if (type == SS_ICON) {
            c->control = FwWindow::Control::Icon;
        } else {
            c->control = FwWindow::Control::Frame;   // rectangles and frames: painted by the core
        }
        break;
    }
    case FwWindow::Kind::Dialog:
        c->control = FwWindow::Control::None;
        break;
    }
}

// The tip of a control: the string of its id, the part after '\n' when the
// string gives a prompt first, as the class library takes tooltips.
std::string TipOf(int id)
{
    std::string text;
    if (id <= 0 || id > 0xFFFF || !res::ProgramResources().FindString(id, text))
        return "";
    std::size_t nl = text.find('\n');
    return nl == std::string::npos ? text : text.substr(nl + 1);
}

}  // namespace

std::unique_ptr<CMenu> NewSystemMenu()
{
    auto menu = std::make_unique<CMenu>();
    menu->AppendMenu(MF_STRING, SC_CLOSE, "&Close");
    return menu;
}

std::unique_ptr<FwWindow> BuildDialogTree(const res::DialogTemplate& t)
{
    auto dlg = std::make_unique<FwWindow>();
    dlg->kind = FwWindow::Kind::Dialog;
    dlg->id = t.id;
    dlg->style = t.style;
    dlg->exStyle = t.exStyle;
    dlg->text = t.caption;
    dlg->fontFace = t.typeface;
    dlg->fontPointSize = t.pointSize;
    dlg->language = t.language;
    dlg->rect = DialogUnitsToPixels(t.x, t.y, t.cx, t.cy);
    dlg->enabled = !(t.style & WS_DISABLED);
    dlg->visible = false;   // until shown
    if (t.style & WS_SYSMENU)
        dlg->sysMenu = NewSystemMenu();
    for (const auto& ct : t.controls) {
        auto c = std::make_unique<FwWindow>();
        c->kind = KindOfClass(ct.className);
        c->id = ct.id;
        c->style = ct.style;
        c->exStyle = ct.exStyle;
        c->text = ct.text;
        c->tip = TipOf(ct.id);
        Classify(c.get());
        if (c->control == FwWindow::Control::Icon)
            c->iconId = ct.textOrdinal;
        c->rect = DialogUnitsToPixels(ct.x, ct.y, ct.cx, ct.cy);
        c->enabled = !(ct.style & WS_DISABLED);
        c->visible = (ct.style & WS_VISIBLE) != 0;
        c->parent = dlg.get();
        dlg->children.push_back(std::move(c));
    }
    return dlg;
}

}  // namespace fw
