// sarv-cli: checks and traces graph files without a window.
#include "commands.h"

#include <fw/app.h>
#include <fw/host.h>
#include <fw/sys.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace sarvcli {

namespace {

const Command kCommands[] = {
    {"check", Text::CheckSynopsis, Text::CheckDescription, RunCheck},
    {"trace", Text::TraceSynopsis, Text::TraceDescription, RunTrace},
    {"grade", Text::GradeSynopsis, Text::GradeDescription, RunGrade},
    {"render", Text::RenderSynopsis, Text::RenderDescription, RunRender},
#ifdef SARV_CLI_HANDOUTS
    {"render", Text::RenderAllSynopsis, Text::RenderAllDescription, nullptr},
#else
    // This build has no GIF or PDF writer: it offers none.
    {"render", Text::RenderAllPicturesSynopsis, Text::RenderAllPicturesDescription, nullptr},
#endif
    {"gen", Text::GenSynopsis, Text::GenDescription, RunGen},
};

void PrintUsage(std::FILE* out)
{
    std::fputs(Tx(Text::UsageTitle), out);
    for (const Command& c : kCommands)
        std::fprintf(out, "  sarv-cli %s %s\n      %s\n", c.name, Tx(c.synopsis), Tx(c.description));
    std::fputs(Tx(Text::UsageNotes), out);
}

// No exception leaves a command: what is left of its work is reported.
Exit Run(const Command& c, const std::vector<std::string>& args)
{
    try {
        return c.run(args);
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fprintf(stderr, "sarv-cli: %s\n", Tx(Text::NoMemory));
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "sarv-cli: %s\n", Say(Text::InternalError, e.what()).c_str());
    }
    return Exit::InternalError;
}

// Output that could not be written (a full disk, a closed pipe) is a failure,
// not a success.
Exit Finish(Exit code)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "sarv-cli: %s\n", Say(Text::OutputFailed, std::strerror(errno)).c_str());
        return code == Exit::Ok || code == Exit::Rejected ? Exit::NotWritten : code;
    }
    return code;
}

// Speaks the language --lang names, else the user's, by the window's own
// rule (the resources' first, Russian, when the user's is neither); the
// window's texts, the step lines and the error picture, follow. False when
// the option names neither.
bool ChooseLanguage(const std::string& option, bool given)
{
    const std::string code = fw::ChooseProgramLanguage(option);
    SetLanguage(code == "en" ? Language::English : Language::Russian);
    return !given || (!code.empty() && fw::sys::LanguageCode(option) == code);
}

}  // namespace

Exit UsageError(const std::string& message)
{
    std::fprintf(stderr, "sarv-cli: %s\n", message.c_str());
    PrintUsage(stderr);
    return Exit::BadArguments;
}

}  // namespace sarvcli

int main(int argc, char** argv)
{
    using namespace sarvcli;
    // Only for the system's own texts (the reason a file cannot be opened).
    std::setlocale(LC_ALL, "");
    // Pictures are written without a window: text and files through the
    // painter the window uses on this system, so the pixels are the window's.
    fw::SetPainter(fw::MakeHostPainter());

    std::vector<std::string> args(argv + 1, argv + argc);
    std::string language;
    bool bLanguage = false;
    const std::string error = TakeOptions(args, {Valued("--lang", [&](const std::string& value) {
                                                     language = value;
                                                     bLanguage = true;
                                                     return std::string();
                                                 })});
    // A refused option says so in the user's language, not half in its own.
    const bool bKnown = error.empty() ? ChooseLanguage(language, bLanguage) : ChooseLanguage({}, false);
    if (!error.empty())
        return static_cast<int>(UsageError(error));
    if (!bKnown)
        return static_cast<int>(UsageError(Say(Text::BadLanguage, language.c_str())));
    if (args.empty())
        return static_cast<int>(UsageError(Tx(Text::NoCommand)));
    const std::string name = args[0];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return static_cast<int>(Exit::Ok);
    }
    for (const Command& c : kCommands)
        if (name == c.name && c.run)
            return static_cast<int>(Finish(Run(c, std::vector<std::string>(args.begin() + 1, args.end()))));
    return static_cast<int>(UsageError(Say(Text::UnknownCommand, name.c_str())));
}
