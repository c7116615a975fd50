// The subcommands of sarv-cli. Each lives in its own source file and is
// listed once in the table of main.cpp, which also builds the usage text.
#pragma once

#include "arguments.h"
#include "texts.h"

#include <string>
#include <vector>

namespace sarvcli {

// What sarv-cli exits with, as the usage text and docs/SARV-CLI.md list them.
enum class Exit {
    Ok = 0,            // the file loaded, or the graph was made
    Rejected = 1,      // the file was rejected
    NotAllRight = 1,   // grade: a pair was wrong, or the tree is not complete
    BadArguments = 2,  // bad arguments, or a graph that cannot be made
    NotWritten = 3,    // an output could not be written
    InternalError = 4,
};

struct Command {
    const char* name;
    Text synopsis;     // arguments, as shown in the usage
    Text description;  // one line
    // Arguments after the subcommand's name. Null for another form of the
    // command above, shown only in the usage.
    Exit (*run)(const std::vector<std::string>& args);
};

// Prints "sarv-cli: message" and the usage on stderr; returns BadArguments.
Exit UsageError(const std::string& message);

Exit RunCheck(const std::vector<std::string>& args);
Exit RunTrace(const std::vector<std::string>& args);
Exit RunRender(const std::vector<std::string>& args);
Exit RunGen(const std::vector<std::string>& args);
Exit RunGrade(const std::vector<std::string>& args);

}  // namespace sarvcli
