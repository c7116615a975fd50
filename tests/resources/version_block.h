// The version block of a .res image, decoded for the tests alone: the
// framework keeps it as bytes, for the system to read from the program file.
#pragma once

#include "resources.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct VersionInfo {
    std::uint16_t fileVersion[4] = {0, 0, 0, 0};
    std::uint16_t productVersion[4] = {0, 0, 0, 0};
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::string blockName;              // e.g. "040904B0"
    std::vector<std::pair<std::string, std::string>> strings;   // key, value, in file order
    std::vector<std::pair<std::uint16_t, std::uint16_t>> translations;
};

// The version resource (VS_VERSION_INFO, number 1) of f, through the
// reader's bounds-checked cursor; false, leaving out untouched, when it is
// missing or malformed.
bool FindVersion(const fw::res::ResourceFile& f, VersionInfo& out);
