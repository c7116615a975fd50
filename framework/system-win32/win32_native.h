// The Win32 calls of the system driver, in a file of their own: <windows.h>
// and the framework's headers cannot meet in one translation unit.
#pragma once

#include <string>

namespace fw::win32 {

std::string ModulePath();
// 0 missing, 1 a regular file, 2 anything else (folder, device, pipe).
int FileKindOf(const std::string& utf8Path);
// <0, 0, >0; letters of every script folded.
int CompareFolded(const std::string& a, const std::string& b);

}  // namespace fw::win32
