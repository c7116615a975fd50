// Paths that name something other than a regular file on this system (a
// FIFO with no writer, a device that never ends or waits for the keyboard),
// made in a scratch folder where the system needs them made. The program
// must refuse each at once. odd_files_posix.cpp, odd_files_win32.cpp.
#pragma once

#include <fw/sys.h>

#include <filesystem>
#include <string>
#include <vector>

struct OddFile {
    std::string path;
    fw::sys::PathKind kind;
};

std::vector<OddFile> OddFiles(const std::filesystem::path& dir);
