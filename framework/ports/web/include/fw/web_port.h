// The port to a web page (WebAssembly): dialogs as DOM elements over a
// canvas with the core's pixels, in-page message boxes and help, timers on
// the page's clock. Its script half (fw_web*.js) and its style sheet go into
// the module with --pre-js; the page gives it the element to show the
// windows in.
#pragma once

#include <fw/port/drivers.h>

namespace fw {

Port MakeWebPort();

}  // namespace fw
