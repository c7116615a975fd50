// What the application's sources share (app.cpp, cmdline.cpp, help.cpp,
// language.cpp, msgbox.cpp, startup.cpp): the names taken from the program
// file and the arguments kept for ParseCommandLine. Not part of the
// program's interface.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fw {

struct AppNames {
    std::string given;      // the name passed to the constructor, if any
    std::string appName;
    std::string exeName;
    std::string helpPath;
    std::string exePath;    // as SetAppPaths was given it
    std::vector<std::string> arguments;   // after the program's name
};

AppNames& Names();

// The help page of the program file exeName in folder dir, in the language
// of the resources: beside it, else in ../share/<exeName>/ (help.cpp).
std::string HelpPagePath(const std::string& dir, const std::string& exeName);

// Whether args[i] is the language option, "--lang CODE" or "--lang=CODE";
// skips i past its value, which it gives in value (cmdline.cpp).
bool LanguageOption(const std::vector<std::string>& args, std::size_t& i, std::string* value);

}  // namespace fw
