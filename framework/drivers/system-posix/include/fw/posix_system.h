// The system driver on POSIX.
#pragma once

#include <fw/port/drivers.h>

#include <memory>

namespace fw {

std::unique_ptr<SystemDriver> MakePosixSystem();

}  // namespace fw
