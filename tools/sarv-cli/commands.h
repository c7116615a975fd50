// The subcommands of sarv-cli. Each lives in its own source file and is
// listed once in the table of main.cpp, which also builds the usage text.
#pragma once

#include <string>
#include <vector>

namespace sarvcli {

struct Command {
    const char* name;
    const char* synopsis;     // arguments, as shown in the usage
    const char* description;  // one line, Russian
    // Arguments after the subcommand's name; returns the exit code. Null
    // for another form of the command above, shown only in the usage.
    int (*run)(const std::vector<std::string>& args);
};

struct Arguments {
    std::vector<std::string> options;  // as given, each at most once
    std::vector<std::string> files;
};

// Splits arguments into the allowed options ("--json") and the rest; "--"
// ends the options. Returns an error message, empty when all is well.
std::string ParseArguments(const std::vector<std::string>& args,
                           const std::vector<std::string>& allowed, Arguments& out);

// Prints "sarv-cli: message" and the usage on stderr; returns exit code 2.
int UsageError(const std::string& message);

int RunCheck(const std::vector<std::string>& args);
int RunTrace(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);
int RunGen(const std::vector<std::string>& args);

}  // namespace sarvcli
