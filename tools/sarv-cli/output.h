// Output files written whole or not at all: the bytes go to a temporary file
// in the same folder, which is renamed over the target only when complete,
// so a failure (a full disk, no permission, Ctrl+C) never leaves a truncated
// file where a good one was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sarvcli {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Checks the target (no directory or device in the way) and creates the
    // temporary file. False with Error() set when it cannot.
    bool Begin(const std::string& path);
    // Where to write, for writers that take a path.
    const std::string& TempPath() const { return m_temp; }
    // Appends bytes; false (and Error set) when the system refuses them.
    bool Write(const void* data, std::size_t size);
    // Records that a writer failed: errnum is its errno (0 when unknown),
    // detail what the writer said.
    void Fail(int errnum, const std::string& detail = {});
    // Flushes to disk, gives the file the target's permissions and renames it
    // into place. False with Error() set when any of it fails.
    bool Commit();

    bool Failed() const { return !m_error.empty(); }
    // "не удалось записать «PATH»: cause", naming the cause in words.
    const std::string& Error() const { return m_error; }

private:
    void SetError(int errnum, const std::string& detail = {});

    std::string m_path;
    std::string m_temp;
    std::intptr_t m_fd = -1;   // a descriptor, or a Windows file handle
    bool m_bCommitted = false;
    std::string m_error;
};

}  // namespace sarvcli
