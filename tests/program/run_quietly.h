// Runs a command line (program first, quoted if need be) with its output
// discarded and returns its exit code, or -1 when it could not run.
#pragma once

#include <string>

int RunQuietly(const std::string& commandLine);
