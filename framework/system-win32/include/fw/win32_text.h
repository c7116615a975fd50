// UTF-8 inside, UTF-16 at every Win32 call. Declared without <windows.h>,
// whose types clash with the framework's.
#pragma once

#include <string>

namespace fw::win32 {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
std::string Utf8(const wchar_t* wide);

}  // namespace fw::win32
