// The port on wxWidgets / GTK 3.
#pragma once

#include <fw/port/drivers.h>

namespace fw {

// The wx drivers with the cairo painter and the POSIX system. Needs wx to be
// initialised (wxEntryStart) and a display.
Port MakeWxPort();

}  // namespace fw
