// The window backend on wxWidgets / GTK 3: shows the core's FwWindow trees
// as native dialogs and reports the user's input back to the core.
#pragma once

#include "backend.h"

#include <memory>

namespace fw {

// Needs wx to be initialised (wxEntryStart) and a display.
std::unique_ptr<Backend> CreateWxBackend();

}  // namespace fw
