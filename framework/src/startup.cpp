// The framework's start-up: AfxWinMain, once a port is installed.
#include "app_state.h"
#include "core.h"

#include <fw/app.h>

#include <cstdio>

int AfxWinMain(int argc, char** argv)
{
    AfxChooseLanguage(argc, argv);
    fw::SetAppPaths(fw::System().ProgramPath(argc, argv));
    fw::Names().arguments.clear();
    for (int i = 1; i < argc && argv[i]; i++)
        fw::Names().arguments.push_back(argv[i]);
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fputs("The program has no application object.\n", stderr);
        return 1;
    }
    app->InitInstance();   // dialog programs return FALSE; nothing follows either way
    return app->ExitInstance();
}
