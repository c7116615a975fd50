// The system driver on Windows.
#pragma once

#include <fw/port/drivers.h>

#include <memory>

namespace fw {

std::unique_ptr<SystemDriver> MakeWin32System();

}  // namespace fw
