// The language the program speaks: one choice, the same for the window and
// the tools (fw::ChooseProgramLanguage), read from the command line at
// start-up (AfxChooseLanguage).
#include "app_state.h"
#include "core.h"
#include "resources.h"

#include <fw/app.h>
#include <fw/sys.h>

namespace fw {

std::string ChooseProgramLanguage(const std::string& option)
{
    const res::ResourceFile& resources = res::ProgramResources();
    std::vector<std::string> available;
    for (std::uint16_t language : resources.Languages())
        available.push_back(res::LanguageCode(language));
    const std::string code = sys::ChooseLanguage(option, System().PreferredLanguages(), available);
    // The system's own texts in the language the window speaks: the chosen
    // one, else the resources' first.
    const std::string spoken = !code.empty() || available.empty() ? code : available.front();
    System().SpeakLanguage(spoken);
    std::uint16_t chosen = 0;   // the resources' first language
    for (std::uint16_t language : resources.Languages())
        if (!code.empty() && res::LanguageCode(language) == code) {
            chosen = language;
            break;
        }
    res::SetProgramLanguage(chosen);
    return spoken;
}

}  // namespace fw

void AfxChooseLanguage(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc && argv[i]; i++)
        args.push_back(argv[i]);
    std::string option;
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; i++)
        fw::LanguageOption(args, i, &option);
    fw::ChooseProgramLanguage(option);
    // The help page follows the language.
    if (!fw::Names().exePath.empty())
        fw::SetAppPaths(fw::Names().exePath);
}
