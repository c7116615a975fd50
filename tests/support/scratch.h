// A private temporary folder for the files a test writes, removed with its
// contents. The one such helper of every suite.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

class ScratchDir {
public:
    ScratchDir()
    {
        // Random names until one is new: create_directory is false for a
        // directory that already exists, so no two tests share one.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_path.empty(); attempt++) {
            std::filesystem::path p =
                std::filesystem::temp_directory_path() / ("sarv-test-" + std::to_string(random()));
            std::error_code ec;
            if (std::filesystem::create_directory(p, ec))
                m_path = p;
        }
        if (m_path.empty())
            std::abort();
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Writes the bytes exactly as given (binary) and returns the file's path.
    // Names and paths are UTF-8, as the program's own strings are (on
    // Windows a plain std::string path would be the ANSI code page's).
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::path p = m_path / std::filesystem::u8path(name);
        std::ofstream out(p, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.u8string();
    }

private:
    std::filesystem::path m_path;
};
