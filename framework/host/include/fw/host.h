// The drivers of the machine a program runs on, for what runs without a
// port of its own: the sim port and programs that draw without a window.
#pragma once

#include <fw/port/drivers.h>

#include <memory>

namespace fw {

// Files and the program's path through this system's own calls.
std::unique_ptr<SystemDriver> MakeHostSystem();
// Text and picture files the way this system's windows draw them.
std::unique_ptr<Painter> MakeHostPainter();

}  // namespace fw
