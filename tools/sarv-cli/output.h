// Outputs are written whole or not at all by the system layer (fw/sys.h);
// here the reason one could not be written is put in words.
#pragma once

#include <fw/sys.h>

#include <string>
#include <string_view>

namespace sarvcli {

// "не удалось записать «PATH»: cause" (or its English), naming the cause in words; empty
// when nothing failed.
std::string FailureText(const std::string& path, const fw::sys::WriteFailure& failure);
inline std::string FailureText(const fw::sys::OutputFile& out)
{
    return FailureText(out.Path(), out.Failure());
}

// Writes bytes into path whole or not at all: empty on success, the
// FailureText otherwise.
std::string SaveWhole(const std::string& path, std::string_view bytes);

}  // namespace sarvcli
