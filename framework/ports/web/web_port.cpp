// The web port's factory: the page's start, its drivers and what they
// share, and the system driver.
#include <fw/web_port.h>

#include "web_js.h"
#include "web_port.h"

#include <fw/posix_system.h>

namespace fw {

namespace web {

Shared& State()
{
    static Shared shared;
    return shared;
}

}  // namespace web

namespace {

// The program and its help file live in the module's file system, where
// the program's build puts them: its path is the module's argv[0], which
// the build gives too (emscripten's thisProgram). Files and names follow
// the POSIX rules, which emscripten's file system keeps.
class WebSystem : public SystemDriver {
public:
    FileKind FileStatus(const std::string& path) override { return m_posix->FileStatus(path); }

    int CompareNoCase(const std::string& a, const std::string& b) override
    {
        return m_posix->CompareNoCase(a, b);
    }

    // The page's list: the user's choice on the page, if any, then the
    // browser's languages in the user's order (the module's environment
    // names only the first).
    std::vector<std::string> PreferredLanguages() override { return web::TakeLines(fw_web_languages()); }
    // The page's own texts were chosen from the same list; nothing else of
    // the system speaks.
    void SpeakLanguage(const std::string&) override {}

private:
    std::unique_ptr<SystemDriver> m_posix = MakePosixSystem();
};

}  // namespace

std::unique_ptr<Painter> MakeWebPainter();

Port MakeWebPort()
{
    web::StartPage();
    Port port;
    port.window = web::MakeWindows();
    port.loop = web::MakeLoop();
    port.dialogs = web::MakeDialogs();
    port.system = std::make_unique<WebSystem>();
    port.painter = MakeWebPainter();
    return port;
}

}  // namespace fw
