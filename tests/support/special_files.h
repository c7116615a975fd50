// Paths that name something other than a regular file on this system (a
// FIFO with no writer, a device that never ends or waits for the keyboard),
// made in a scratch folder where the system needs them made. The program
// must refuse each at once. special_files_posix.cpp, special_files_win32.cpp.
#pragma once

#include <fw/sys.h>

#include <filesystem>
#include <string>
#include <vector>

struct SpecialFile {
    std::string path;
    fw::sys::PathKind kind;
};

std::vector<SpecialFile> SpecialFiles(const std::filesystem::path& dir);
