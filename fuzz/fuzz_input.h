// The fuzzers hand their input to Load by a path, the way the program does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzzinput {

// An in-memory file (a disk file costs more than the code under test), reached
// by a path the way the program reaches its files.
inline const std::string& WriteFile(const std::uint8_t* data, std::size_t size)
{
    static int fd = -1;
    static std::string path;
    if (fd < 0) {
        fd = memfd_create("sarv-fuzz", 0);
        if (fd < 0)
            std::abort();
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    if (ftruncate(fd, 0) != 0 ||
        (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)))
        std::abort();
    return path;
}

// Stops the run with a message; libFuzzer saves the input that caused it.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzzinput
