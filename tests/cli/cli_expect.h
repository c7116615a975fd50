// What sarv-cli says when it refuses a file or an output, shared by the
// suites of every system (cli_test.cpp) and of one (cli_posix_test.cpp,
// cli_win32_test.cpp).
#pragma once

#include "run_process.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

inline const char* const kVertex = " (нужна цифра от 0 до 9)";
inline const char* const kWeight = " (нужна цифра от 1 до 9)";
inline const std::string kDevice = "это устройство, а не обычный файл";
inline const std::string kFifo =
    "это канал (FIFO), а не обычный файл; поток можно подать на стандартный ввод и указать вместо файла «-»";
inline const std::string kReadOnly = "файл защищён от записи (только для чтения)";
inline const std::string kInUse = "файл занят другой программой";

inline nlohmann::json TraceJson(const std::string& path, int expectedExit)
{
    CliRun r = RunCli({"trace", "--json", path});
    EXPECT_EQ(r.exitCode, expectedExit);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out;
    return nlohmann::json::parse(r.out, nullptr, false);
}

// Refused at once by check, trace and trace --json alike, saying why.
inline void ExpectRefusedSaying(const std::string& path, const std::string& reason)
{
    CliRun r = RunCli({"check", path});
    EXPECT_EQ(r.exitCode, 1) << path;
    EXPECT_EQ(r.out, path + ": " + reason + "\n");
    r = RunCli({"trace", path});
    EXPECT_EQ(r.exitCode, 1) << path;
    EXPECT_EQ(r.err, path + ": " + reason + "\n");
    r = RunCli({"trace", "--json", path});
    EXPECT_EQ(r.exitCode, 1) << path;
    EXPECT_EQ(nlohmann::json::parse(r.out, nullptr, false)["error"]["reason"], reason) << r.out;
}

// A file that cannot be opened: the cause, in Russian, and no position.
inline void ExpectCannotOpen(const std::string& path, const std::string& cause, const RunOptions& options = {})
{
    CliRun r = RunCli({"check", path}, options);
    EXPECT_EQ(r.exitCode, 1) << path;
    EXPECT_EQ(r.out, path + ": не удаётся открыть файл: " + cause + "\n");
}

// An output refused with exit code 3 and its cause; a file already there
// stays as it was.
inline void ExpectOutputRefused(const std::vector<std::string>& args, const std::string& out,
                                const std::string& cause, const std::string& earlier)
{
    CliRun r = RunCli(args);
    EXPECT_EQ(r.exitCode, 3) << out << r.err;
    EXPECT_EQ(r.err, "sarv-cli: не удалось записать «" + out + "»: " + cause + "\n");
    if (std::filesystem::is_regular_file(out)) {
        EXPECT_EQ(ReadAll(out), earlier) << out;
    }
}
