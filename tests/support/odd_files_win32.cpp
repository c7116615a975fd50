#include "odd_files.h"

// No FIFO lives in Windows' file system; its reserved device names, valid in
// every folder, stand for the rest.
std::vector<OddFile> OddFiles(const std::filesystem::path&)
{
    return {{"NUL", fw::sys::PathKind::Device}, {"CON", fw::sys::PathKind::Device}};
}
