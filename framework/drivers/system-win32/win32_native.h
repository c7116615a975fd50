// The Win32 calls of the system driver, in a file of their own: <windows.h>
// and the framework's headers cannot meet in one translation unit.
#pragma once

#include <string>

namespace fw::win32 {

// <0, 0, >0; letters of every script folded.
int CompareFolded(const std::string& a, const std::string& b);

}  // namespace fw::win32
