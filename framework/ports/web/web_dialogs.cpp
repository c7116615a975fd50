// Message boxes, the file dialog and help as in-page modal windows.
#include "web_js.h"
#include "web_port.h"

#include <fw/app.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace fw::web {

namespace {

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

// The folder a file dialog opens in: the one asked for, else the current
// one, where the program was started.
std::string FolderOf(const FileDialogRequest& req)
{
    if (!req.initialDir.empty())
        return req.initialDir;
    char here[4096];
    return ::getcwd(here, sizeof here) ? here : "";
}

class WebDialogs : public DialogsDriver {
public:
    int MessageBox(FwWindow*, const MessageBoxRequest& req) override
    {
        return RunPageModal([&](int token) {
            fw_web_message_box(token, req.caption.c_str(), req.text.c_str(), static_cast<int>(req.type),
                               MessageBoxDismissed(req.type));
        });
    }

    FileDialogAnswer FileDialog(FwWindow*, const FileDialogRequest& req) override
    {
        std::string accept;
        if (!req.filters.empty()) {
            int i = std::clamp(req.filterIndex, 1, static_cast<int>(req.filters.size())) - 1;
            accept = AcceptList(req.filters[static_cast<std::size_t>(i)].second);
        }
        const std::string folder = FolderOf(req), loading = LoadingNote();
        int token = 0;
        int ok = RunPageModal([&](int t) {
            token = t;
            fw_web_file_dialog(t, req.title.c_str(), accept.c_str(), folder.c_str(), loading.c_str());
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

}  // namespace

std::string LoadingNote()
{
    CString text;
    return AfxLoadString(FW_IDS_LOADING_FILE, text) ? text.str() : std::string();
}

std::unique_ptr<DialogsDriver> MakeDialogs()
{
    return std::make_unique<WebDialogs>();
}

}  // namespace fw::web
