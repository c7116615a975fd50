// The help viewer module's one entry point, found by name once loaded.
#pragma once

#include <cstddef>

class wxWindow;

// Shows page (UTF-8 HTML, size bytes) modally over parent.
extern "C" void fw_wx_show_help(wxWindow* parent, const char* caption, const char* closeText, const char* page,
                                std::size_t size);
using FwWxShowHelp = decltype(&fw_wx_show_help);

// The module's file name (CMake gives where it is installed, FW_WX_HELP_FROM_BIN).
#define FW_WX_HELP_MODULE "fw_wx_help.so"
