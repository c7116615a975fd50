// The dialogs driver: message boxes, the file dialog and help, asked of the
// native side's common dialogs (native_dialogs.cpp) over the right window.
#include "help_text.h"
#include "win32_port.h"

#include <fw/sys.h>

#include <fstream>
#include <iterator>

namespace fw::win32 {

namespace {

std::wstring Lines(const std::string& utf8)
{
    // Edit controls break lines at CR LF only.
    std::wstring text = sys::Utf16(utf8), out;
    for (wchar_t c : text) {
        if (c == L'\n')
            out += L'\r';
        out += c;
    }
    return out;
}

// The window a common dialog is shown over: the owner, else the last open dialog.
Handle OwnerHandle(FwWindow* owner)
{
    if (owner)
        if (Handle h = Shared::Native(owner->TopLevel()))
            return h;
    const auto& open = State().dialogs;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (Handle h = Shared::Native(*it))
            return h;
    return nullptr;
}

class Win32Dialogs : public DialogsDriver {
public:
    int MessageBox(FwWindow* owner, const MessageBoxRequest& req) override
    {
        return ShowMessageBox(OwnerHandle(owner), sys::Utf16(req.text), sys::Utf16(req.caption), req.type);
    }

    FileDialogAnswer FileDialog(FwWindow* owner, const FileDialogRequest& req) override
    {
        OpenFileRequest r;
        r.open = req.open;
        r.title = sys::Utf16(req.title);
        for (const auto& f : req.filters) {
            r.filter += sys::Utf16(f.first);
            r.filter += L'\0';
            r.filter += sys::Utf16(f.second);
            r.filter += L'\0';
        }
        r.filterIndex = req.filterIndex;
        r.initialName = sys::Utf16(req.initialName);
        r.initialDir = sys::Utf16(req.initialDir);
        r.defExt = sys::Utf16(req.defExt);
        r.flags = req.flags;
        FileDialogAnswer answer;
        std::wstring path;
        if (ShowFileDialog(OwnerHandle(owner), r, &path)) {
            answer.path = sys::Utf8(path);
            answer.ok = !answer.path.empty();
        }
        return answer;
    }

    void ShowHelp(FwWindow* owner, const HelpRequest& req) override
    {
        std::ifstream in(sys::Utf16(req.path).c_str(), std::ios::binary);
        std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        HelpText help;
        if (page.empty())
            help.body = req.path + "\n";
        else
            help = ReduceHelpPage(page);
        int iconId = 0;
        if (FwWindow* top = owner ? owner->TopLevel() : nullptr)
            if (top->smallIcon)
                iconId = top->smallIcon->nID;
        ShowTextWindow(OwnerHandle(owner), sys::Utf16(help.title.empty() ? req.caption : help.title),
                       Lines(help.body), sys::Utf16(req.closeText), iconId);
    }
};

}  // namespace

std::unique_ptr<DialogsDriver> MakeDialogs()
{
    return std::make_unique<Win32Dialogs>();
}

}  // namespace fw::win32
