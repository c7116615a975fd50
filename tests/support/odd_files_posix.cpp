/*
 * Makes a FIFO in the given folder, aborting on failure, and returns it with /dev/zero.
 */
#include "odd_files.h"

#include <sys/stat.h>

#include <cstdlib>

std::vector<OddFile> OddFiles(const std::filesystem::path& dir)
{
    const std::string fifo = (dir / "fifo.in").string();
    if (mkfifo(fifo.c_str(), 0600) != 0)
        std::abort();
    return {{fifo, fw::sys::PathKind::Fifo}, {"/dev/zero", fw::sys::PathKind::Device}};
}
