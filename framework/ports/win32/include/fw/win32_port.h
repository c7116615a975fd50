// The native Win32 port.
#pragma once

#include <fw/port/drivers.h>

namespace fw {

// The Win32 drivers with the GDI painter and the Windows system.
Port MakeWin32Port();

}  // namespace fw
