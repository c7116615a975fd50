// The program's main on the Win32 port: installs the port and hands over to
// the framework's start-up. The manifest makes the narrow argv UTF-8.
#include <fw/app.h>
#include <fw/win32_port.h>

int main(int argc, char** argv)
{
    fw::InstallPort(fw::MakeWin32Port());
    int rc = AfxWinMain(argc, argv);
    fw::RemovePort();
    return rc;
}
