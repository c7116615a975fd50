// The program's main in the page: installs the web port and runs the
// program; when it ends, the page says so.
#include <fw/app.h>
#include <fw/web_port.h>

#include "web_js.h"

int main(int argc, char** argv)
{
    fw::InstallPort(fw::MakeWebPort());
    int rc = AfxWinMain(argc, argv);
    fw::RemovePort();
    fw_web_ended(rc);
    return rc;
}
