// The program's own resources: the image its build embeds, registered before
// main runs, and the language they are looked up in.
#include "resources.h"

#include <cstdio>

namespace fw::res {

namespace {
ResourceFile& ProgramResourceStorage()
{
    // Constructed on first use, so registration from another file's static
    // initializer cannot come before it.
    static ResourceFile file;
    return file;
}
}  // namespace

void SetProgramLanguage(std::uint16_t language)
{
    ProgramResourceStorage().SetLanguage(language);
}

void RegisterProgramResources(const unsigned char* data, std::size_t size)
{
    std::string error;
    if (!ProgramResourceStorage().Parse(data, size, &error))
        std::fprintf(stderr, "program resources are unusable: %s\n", error.c_str());
}

const ResourceFile& ProgramResources()
{
    return ProgramResourceStorage();
}

}  // namespace fw::res
