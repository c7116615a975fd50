// The system layer: what a path is, reading a file once, writing one whole
// or not at all, UTF-16.
#include "scratch.h"
#include "sys_test_files.h"

#include <fw/sys.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "odd_files.h"

namespace {

using fw::sys::PathKind;
using fw::sys::WriteCause;

TEST(Sys, WhatAPathIs)
{
    ScratchDir dir;
    const std::string file = dir.Write("g.in", "0 1 5");
    struct Case {
        std::string path;
        PathKind kind;
        int error;
    };
    std::vector<Case> cases{
        {file, PathKind::Regular, 0},
        {dir.path().string(), PathKind::Directory, 0},
        {(dir.path() / "missing.in").string(), PathKind::Missing, ENOENT},
        {(dir.path() / "missing" / "g.in").string(), PathKind::Missing, ENOENT},
        {"", PathKind::Missing, ENOENT},
    };
    for (const OddFile& f : OddFiles(dir.path()))
        cases.push_back({f.path, f.kind, 0});
    for (const Case& c : cases) {
        const fw::sys::PathStatus s = fw::sys::StatusOf(c.path);
        EXPECT_EQ(s.kind, c.kind) << c.path;
        EXPECT_EQ(s.error, c.error) << c.path;
    }
}

TEST(Sys, InputFileReadsARegularFileAndRefusesTheRest)
{
    ScratchDir dir;
    std::string bytes(10000, '\0');
    for (std::size_t i = 0; i < bytes.size(); i++)
        bytes[i] = static_cast<char>(i * 7);   // CR, LF and 0x1A among them: read as they are
    const std::string file = dir.Write("g.in", bytes);

    fw::sys::InputFile in;
    ASSERT_TRUE(in.Open(file));
    EXPECT_EQ(in.Kind(), PathKind::Regular);
    std::string back;
    char buffer[333];
    for (std::size_t n; (n = in.Read(buffer, sizeof buffer)) > 0;)
        back.append(buffer, n);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(in.Error(), 0);

    struct Refused {
        std::string path;
        PathKind kind;
        int error;
    };
    std::vector<Refused> refused{
        {dir.path().string(), PathKind::Directory, 0},
        {(dir.path() / "missing.in").string(), PathKind::Missing, ENOENT},
    };
    for (const OddFile& f : OddFiles(dir.path()))   // would wait or never end
        refused.push_back({f.path, f.kind, 0});
    for (const auto& c : refused) {
        EXPECT_FALSE(in.Open(c.path)) << c.path;
        EXPECT_EQ(in.Kind(), c.kind) << c.path;
        EXPECT_EQ(in.Error(), c.error) << c.path;
        EXPECT_EQ(in.Read(buffer, sizeof buffer), 0u) << c.path;
    }
}

// Why a file cannot be read, as a value the caller words.
TEST(Sys, InputFileTellsWhyItCannotOpen)
{
    ScratchDir dir;
    const std::string file = dir.Write("g.in", "0 1 5");
    fw::sys::InputFile in;
    EXPECT_FALSE(in.Open((dir.path() / "missing.in").string()));
    EXPECT_EQ(fw::sys::ReadCauseOf(in.Error()), fw::sys::ReadCause::Missing);
    EXPECT_FALSE(in.Open((dir.path() / "none" / "g.in").string()));
    EXPECT_EQ(fw::sys::ReadCauseOf(in.Error()), fw::sys::ReadCause::Missing);
    ASSERT_TRUE(in.Open(file));
    EXPECT_EQ(fw::sys::ReadCauseOf(in.Error()), fw::sys::ReadCause::None);
    in.Close();
    // A file held by another program or not to be read: sys_*_test.cpp.
}

TEST(Sys, OutputFileReplacesTheTargetOnlyWhenCommitted)
{
    ScratchDir dir;
    const std::string target = dir.Write("o.txt", "old");

    {
        fw::sys::OutputFile out;
        ASSERT_TRUE(out.Begin(target));
        ASSERT_TRUE(out.Write("new, half", 9));
        EXPECT_EQ(fw::sys::StatusOf(target).kind, PathKind::Regular);
    }   // never committed: the old file stays, the temporary file goes
    EXPECT_EQ(ReadAllOf(target), "old");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);

    {
        fw::sys::OutputFile out;
        ASSERT_TRUE(out.Begin(target));
        out.Write("new", 3);
        out.Fail(0, "the producer gave up");
        EXPECT_FALSE(out.Commit());
        EXPECT_EQ(out.Failure().cause, WriteCause::Other);
        EXPECT_EQ(out.Failure().detail, "the producer gave up");
    }
    EXPECT_EQ(ReadAllOf(target), "old");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);

    EXPECT_EQ(fw::sys::WriteWhole(target, std::string("new\0bytes", 9)).cause, WriteCause::None);
    EXPECT_EQ(ReadAllOf(target), std::string("new\0bytes", 9));
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(Sys, OutputFileNamesWhyItCannotWrite)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "dir.png");
    const std::string missingFolder = (dir.path() / "none").string();
    // Marked read-only: no write bit for anyone (root included) or, on
    // Windows, the read-only attribute.
    const std::string readOnly = dir.Write("ro.png", "earlier");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const struct {
        std::string path;
        WriteCause cause;
        std::string folder;
    } cases[] = {
        {(dir.path() / "dir.png").string(), WriteCause::DirectoryInTheWay, dir.path().string()},
        {missingFolder + "/o.png", WriteCause::NoFolder, missingFolder},
        {readOnly, WriteCause::ReadOnlyFile, dir.path().string()},
    };   // devices and a file another program holds: sys_*_test.cpp
    for (const auto& c : cases) {
        const fw::sys::WriteFailure f = fw::sys::WriteWhole(c.path, "bytes");
        EXPECT_EQ(f.cause, c.cause) << c.path;
        EXPECT_EQ(f.folder, c.folder) << c.path;
    }
    EXPECT_EQ(ReadAllOf(readOnly), "earlier");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "dir.png"));
    EXPECT_EQ(EntriesIn(dir.path()), 2u);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// The temporary file's name does not grow with the target's: a name of up
// to the file system's 255 is written, in a folder as deep as the system
// lets a program go (on Windows past its old 260 characters too).
TEST(Sys, OutputFileWritesAnyNameTheFileSystemTakes)
{
    ScratchDir dir;
    std::vector<std::string> paths;
    for (std::size_t length : {247u, 248u, 251u, 255u})
        paths.push_back((dir.path() / (std::string(length - 4, 'n') + ".png")).string());
    std::filesystem::path deep = dir.path();
    for (int level = 0; level < 6; level++)
        deep /= std::string(200, 'd');
    std::filesystem::create_directories(deep);
    paths.push_back((deep / (std::string(250, 'n') + ".png")).string());   // about 1,500 characters
    for (const std::string& path : paths) {
        const std::string bytes = "bytes of " + std::to_string(path.size());
        EXPECT_EQ(fw::sys::WriteWhole(path, bytes).cause, WriteCause::None) << path.size();
        EXPECT_EQ(fw::sys::StatusOf(path).kind, PathKind::Regular) << path.size();
        {
            fw::sys::InputFile in;
            ASSERT_TRUE(in.Open(path)) << path.size();
            char buffer[64];
            EXPECT_EQ(std::string(buffer, in.Read(buffer, sizeof buffer)), bytes) << path.size();
        }
        // Written again over itself, with nothing left beside it.
        EXPECT_EQ(fw::sys::WriteWhole(path, bytes).cause, WriteCause::None) << path.size();
    }
    EXPECT_EQ(EntriesIn(dir.path()), 5u);
}

// Files written as one set: none replaces its target before every one is
// complete; when one cannot be moved into place, those moved before it are
// put back, an earlier file as it was and a new one gone.
TEST(Sys, OutputSetReplacesEveryTargetOrNone)
{
    ScratchDir dir;
    std::vector<std::string> paths;
    for (const char* name : {"s-0.png", "s-1.png", "s-2.png", "s-3.png"})
        paths.push_back((dir.path() / name).string());
    // The earlier files: every one but s-1, which is new.
    const auto writeEarlier = [&] {
        for (std::size_t i : {0u, 2u, 3u})
            EXPECT_EQ(fw::sys::WriteWhole(paths[i], "earlier " + std::to_string(i)).cause, WriteCause::None);
    };
    const auto expectEarlier = [&](const char* what) {
        for (std::size_t i : {0u, 3u})
            EXPECT_EQ(ReadAllOf(paths[i]), "earlier " + std::to_string(i)) << what;
        EXPECT_EQ(fw::sys::StatusOf(paths[1]).kind, PathKind::Missing) << what;
    };
    writeEarlier();
    const auto writeAll = [&](fw::sys::OutputSet& set, std::size_t failing) {
        for (std::size_t i = 0; i < paths.size(); i++) {
            fw::sys::OutputFile& out = set.Add();
            ASSERT_TRUE(out.Begin(paths[i])) << i;
            const std::string bytes = "new " + std::to_string(i);
            out.Write(bytes.data(), bytes.size());
            if (i == failing)
                out.Fail(0, "the producer gave up");
            EXPECT_EQ(out.Commit(), i != failing) << i;
            // Nothing is in place before the set is.
            EXPECT_EQ(ReadAllOf(paths[0]), "earlier 0") << i;
        }
    };

    {
        fw::sys::OutputSet set;
        writeAll(set, 2);
        EXPECT_FALSE(set.Commit());
        ASSERT_NE(set.FailedFile(), nullptr);
        EXPECT_EQ(set.FailedFile()->Path(), paths[2]);
        EXPECT_EQ(set.FailedFile()->Failure().detail, "the producer gave up");
    }
    expectEarlier("a file not written");
    EXPECT_EQ(ReadAllOf(paths[2]), "earlier 2");
    EXPECT_EQ(EntriesIn(dir.path()), 3u);

    {
        fw::sys::OutputSet set;
        writeAll(set, paths.size());
        // s-2 turns into a folder after it was written: its move fails.
        std::filesystem::remove(paths[2]);
        std::filesystem::create_directory(paths[2]);
        EXPECT_FALSE(set.Commit());
        ASSERT_NE(set.FailedFile(), nullptr);
        EXPECT_EQ(set.FailedFile()->Path(), paths[2]);
        EXPECT_EQ(set.FailedFile()->Failure().cause, WriteCause::DirectoryInTheWay);
    }
    expectEarlier("a move refused");
    EXPECT_EQ(fw::sys::StatusOf(paths[2]).kind, PathKind::Directory);
    EXPECT_EQ(EntriesIn(dir.path()), 3u);
    std::filesystem::remove(paths[2]);

    writeEarlier();
    {
        fw::sys::OutputSet set;
        writeAll(set, paths.size());
        EXPECT_TRUE(set.Commit());
        EXPECT_EQ(set.FailedFile(), nullptr);
    }
    for (std::size_t i = 0; i < paths.size(); i++)
        EXPECT_EQ(ReadAllOf(paths[i]), "new " + std::to_string(i));
    EXPECT_EQ(EntriesIn(dir.path()), 4u);
}

TEST(Sys, Utf16BothWays)
{
    const struct {
        const char* name;
        std::string utf8;
        std::wstring utf16;
    } cases[] = {
        {"Empty", "", L""},
        {"Ascii", "0 1 5", L"0 1 5"},
        {"Cyrillic", "\xD1\x82\xD1\x80\xD0\xB5", {0x0442, 0x0440, 0x0435}},
        {"ThreeBytes", "\xE2\x80\x94", {0x2014}},
        {"SurrogatePair", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"Nul", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fw::sys::Utf16(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(fw::sys::Utf8(c.utf16), c.utf8) << c.name;
    }

    // What is not valid becomes U+FFFD, one for each broken part.
    const struct {
        const char* name;
        std::string utf8;
        std::wstring utf16;
    } invalid[] = {
        {"StrayContinuation", "a\x80z", {L'a', 0xFFFD, L'z'}},
        {"CutShort", "\xD1z", {0xFFFD, L'z'}},
        {"CutShortAtTheEnd", "\xE2\x80", {0xFFFD}},
        {"Overlong", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"Surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"BeyondUnicode", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    };
    for (const auto& c : invalid)
        EXPECT_EQ(fw::sys::Utf16(c.utf8), c.utf16) << c.name;
    EXPECT_EQ(fw::sys::Utf8(std::wstring{L'a', 0xD800, L'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(fw::sys::Utf8(std::wstring{0xDE00}), "\xEF\xBF\xBD");

    // UTF-16 read from a file (char16_t) and single code points alike.
    EXPECT_EQ(fw::sys::Utf8(std::u16string{0x0442, 0xD83D, 0xDE00, 0xDC00}),
              "\xD1\x82\xF0\x9F\x98\x80\xEF\xBF\xBD");
    std::string text;
    for (char32_t cp : {U'A', char32_t(0x2014), char32_t(0xD800), char32_t(0x110000)})
        fw::sys::AppendUtf8(text, cp);
    EXPECT_EQ(text, "A\xE2\x80\x94\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Sys, LanguageFromTheEnvironmentAndTheCommandLine)
{
    const struct {
        const char* what;
        const char* language;   // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null when unset
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* option;     // --lang
        const char* chosen;     // "" for none: the program's first language
    } cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, nullptr, "", ""},
        {"LANGUAGE=de:en", "de:en", nullptr, nullptr, nullptr, "", "en"},
        {"LANGUAGE=de:en with LANG=de_DE.UTF-8", "de:en", nullptr, nullptr, "de_DE.UTF-8", "", "en"},
        {"LANGUAGE before LANG", "ru", nullptr, nullptr, "en_US.UTF-8", "", "ru"},
        {"LANGUAGE with empty items", "::en_AU:", nullptr, nullptr, nullptr, "", "en"},
        {"LANGUAGE passed over in the C locale", "en", "C", nullptr, nullptr, "", ""},
        {"LANG=en_GB.UTF-8", nullptr, nullptr, nullptr, "en_GB.UTF-8", "", "en"},
        {"LANG=uk_UA.UTF-8", nullptr, nullptr, nullptr, "uk_UA.UTF-8", "", ""},
        {"LANG=ru_RU.UTF-8", nullptr, nullptr, nullptr, "ru_RU.UTF-8", "", "ru"},
        {"LANG=C.UTF-8", nullptr, nullptr, nullptr, "C.UTF-8", "", ""},
        {"LC_ALL=C over LANG", nullptr, "C", nullptr, "en_US.UTF-8", "", ""},
        {"LC_ALL=POSIX", nullptr, "POSIX", nullptr, nullptr, "", ""},
        {"LC_MESSAGES over LANG", nullptr, nullptr, "en_US.UTF-8", "ru_RU.UTF-8", "", "en"},
        {"LC_ALL over LC_MESSAGES", nullptr, "ru_RU.UTF-8", "en_US.UTF-8", nullptr, "", "ru"},
        {"an empty LC_ALL is unset", nullptr, "", nullptr, "en_US", "", "en"},
        {"a modifier", nullptr, nullptr, nullptr, "en@quot", "", "en"},
        {"--lang en", nullptr, nullptr, nullptr, "C.UTF-8", "en", "en"},
        {"--lang ru over LANG", nullptr, nullptr, nullptr, "en_GB.UTF-8", "ru", "ru"},
        {"--lang in capitals", nullptr, nullptr, nullptr, nullptr, "EN", "en"},
        {"--lang of a language not had", nullptr, nullptr, nullptr, "en_GB.UTF-8", "de", "en"},
        {"--lang C", nullptr, nullptr, nullptr, "en_GB.UTF-8", "C", "en"},
    };
    const std::vector<std::string> available{"ru", "en"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto preferred = fw::sys::LanguagesFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(fw::sys::ChooseLanguage(c.option, preferred, available), c.chosen);
    }
    // Windows names its languages with a hyphen.
    EXPECT_EQ(fw::sys::ChooseLanguage("", {"de-DE", "en-US"}, available), "en");
    for (const char* none : {"", "C", "POSIX", "e", "english", "1n", "-en"})
        EXPECT_EQ(fw::sys::LanguageCode(none), "") << none;
}

TEST(Sys, ProgramPathIsThisProgram)
{
    const std::string self = fw::sys::ProgramPath();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(fw::sys::StatusOf(self).kind, PathKind::Regular) << self;
    EXPECT_EQ(std::filesystem::path(self).stem().string(), "fw_tests") << self;
}

}  // namespace
