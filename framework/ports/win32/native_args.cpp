// The program's arguments as the system keeps them: the command line in
// UTF-16, split by the system's own rules (quotes, backslashes).
#include "native.h"

#include <windows.h>
#include <shellapi.h>

namespace fw::win32 {

std::vector<std::wstring> CommandLineArguments()
{
    std::vector<std::wstring> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv)
        return args;
    for (int i = 0; i < count; ++i)
        args.emplace_back(argv[i]);
    LocalFree(argv);
    return args;
}

}  // namespace fw::win32
