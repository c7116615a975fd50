// The program's main on the Win32 port: installs the port and hands over to
// the framework's start-up with the arguments of the system's UTF-16
// command line, in UTF-8 (the narrow argv holds only what the code page can).
#include <fw/app.h>
#include <fw/sys.h>
#include <fw/win32_port.h>

#include "native.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args;
    for (const std::wstring& arg : fw::win32::CommandLineArguments())
        args.push_back(fw::sys::Utf8(arg));
    std::vector<char*> utf8Argv;
    for (std::string& arg : args)
        utf8Argv.push_back(arg.data());
    utf8Argv.push_back(nullptr);
    if (args.empty()) {
        utf8Argv.assign(argv, argv + argc);
        utf8Argv.push_back(nullptr);
    }

    fw::InstallPort(fw::MakeWin32Port());
    int rc = AfxWinMain(static_cast<int>(utf8Argv.size()) - 1, utf8Argv.data());
    fw::RemovePort();
    return rc;
}
