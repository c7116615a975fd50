// The program's main in the page: installs the web port and runs the
// program with the arguments the page gives it (a file a link names); when
// it ends, the page says so.
#include <fw/app.h>
#include <fw/web_port.h>

#include "web_js.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    fw::InstallPort(fw::MakeWebPort());
    // Asked only now: the module's file system holds its embedded files.
    std::vector<std::string> given = fw::web::TakeLines(fw_web_arguments());
    std::vector<char*> args(argv, argv + argc);
    for (std::string& a : given)
        args.push_back(a.data());
    args.push_back(nullptr);
    int rc = AfxWinMain(static_cast<int>(args.size()) - 1, args.data());
    fw::RemovePort();
    fw_web_ended(rc);
    return rc;
}
