// The command line as the program reads it: CCommandLineInfo, handed the
// arguments by CWinApp::ParseCommandLine, the framework's own option left out.
#include "app_state.h"

#include <fw/app.h>

namespace fw {

// The option's value may follow in the next argument or after '='.
bool LanguageOption(const std::vector<std::string>& args, std::size_t& i, std::string* value)
{
    const std::string& arg = args[i];
    if (arg.rfind("--lang=", 0) == 0) {
        if (value)
            *value = arg.substr(7);
        return true;
    }
    if (arg != "--lang")
        return false;
    if (i + 1 < args.size()) {
        i++;
        if (value)
            *value = args[i];
    }
    return true;
}

}  // namespace fw

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const std::vector<std::string>& args = fw::Names().arguments;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); i++) {
        const std::string& arg = args[i];
        const bool last = i + 1 == args.size();
        if (options && arg == "--") {
            options = false;
            continue;
        }
        if (options && fw::LanguageOption(args, i, nullptr))
            continue;
        const bool flag = options && arg[0] == '-';
        rCmdInfo.ParseParam(arg.c_str() + (flag ? 1 : 0), flag ? TRUE : FALSE, last ? TRUE : FALSE);
    }
}

CCommandLineInfo::CCommandLineInfo() = default;
CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    (void)bLast;
    if (bFlag || m_nShellCommand == FileOpen || !pszParam || !*pszParam)
        return;
    m_strFileName = pszParam;
    m_nShellCommand = FileOpen;
}
