// The system layer: what a path is, reading a file once, writing a file
// whole or not at all, UTF-8 and UTF-16, the program's path. One interface,
// one implementation per operating system (system-posix/, system-win32/).
// Standard C++ only, so that it may meet any platform header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw::sys {

// ---------------------------------------------------------------------------
// What a path is

enum class PathKind { Missing, Regular, Directory, Fifo, Socket, Device, Other };

struct PathStatus {
    PathKind kind = PathKind::Missing;
    int error = 0;   // errno-like, when the path could not be looked at (then Missing)
};

// Looks without opening anything that could block or have effects of its
// own. Symbolic links are followed. On Windows the reserved device names
// (CON, NUL, COM1, also with an extension: nul.in) are devices.
PathStatus StatusOf(const std::string& path);

// ---------------------------------------------------------------------------
// Reading a file once

// A regular file opened for reading, or standard input. Reads never block
// on a path: whatever is not a regular file is refused at Open.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens a regular file without blocking. On false, Kind says what the
    // path is and Error holds the system's reason, if it gave one
    // (ReadCauseOf tells which).
    bool Open(const std::string& path);
    // Standard input, as bytes (binary on every system).
    void OpenStandardInput();
    // Up to size bytes; 0 at the end, and after an error (Error is then set).
    std::size_t Read(void* buffer, std::size_t size);
    void Close();

    PathKind Kind() const { return m_kind; }
    int Error() const { return m_error; }   // errno-like, 0 when none

private:
    std::intptr_t m_handle = -1;   // a descriptor, or a Windows file handle
    bool m_owned = false;          // false for standard input
    PathKind m_kind = PathKind::Missing;
    int m_error = 0;
};

// Why a file could not be opened or read.
enum class ReadCause {
    None,
    Missing,        // no such file, or no such folder on its path
    NoPermission,   // the user may not read it
    InUse,          // another program holds it and lets no one else read it
    Other,          // see the code
};

// The cause an errno-like code stands for when reading; Other for codes
// without a cause of their own, None for 0. A file held by another program
// is EBUSY, whatever the system calls it.
ReadCause ReadCauseOf(int code);

// ---------------------------------------------------------------------------
// Writing a file whole or not at all

// Why a file could not be written.
enum class WriteCause {
    None,
    NoSpace,            // the disk (or the user's quota) is full
    NoPermission,       // the folder may not be written to
    ReadOnlyFile,       // the target is marked read-only, or may not be written by this user
    InUse,              // another program holds the target open
    ReadOnlyFileSystem, // the file system is read-only
    DirectoryInTheWay,  // the target is a directory
    Device,             // the target is a device (on Windows also a reserved name: COM1.png)
    NotAFile,           // the target is a FIFO, a socket or another non-file
    NoFolder,           // the folder does not exist
    ForbiddenName,      // the system allows no such name (Windows: < > : " | ? * or a control character)
    TooBig,             // larger than the system allows
    Other,              // see detail
};

struct WriteFailure {
    WriteCause cause = WriteCause::None;
    int code = 0;          // errno-like, 0 when the system gave none
    std::string detail;    // the system's words for code; with code 0 the producer's, if any
    std::string folder;    // the target's folder as the path names it ("." for none)
};

// The cause an errno-like code stands for when writing; Other for 0 and
// for codes without a cause of their own (EBUSY: the target is in use).
WriteCause WriteCauseOf(int code);

// The bytes go to a temporary file in the target's folder, under a short
// hidden name of its own, which replaces the target only when complete; so
// a failure (a full disk, no permission, Ctrl+C) never leaves a truncated
// file where a good one was. The new file keeps the permissions of a
// regular file it replaces (POSIX: never a set-uid, set-gid or sticky bit);
// a symbolic link in its place is replaced itself, and the file it points
// to stays as it was; anything else gets the usual permissions.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();   // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Checks the target (nothing but a regular file in the way, and one the
    // user may write: a read-only file is refused, as the shell and cp do)
    // and creates the temporary file. False, with Failure set, when it cannot.
    bool Begin(const std::string& path);
    // Appends bytes; false (Failure set) when the system refuses them.
    bool Write(const void* data, std::size_t size);
    // Records that the producer of the bytes failed: code its errno-like
    // number (0 when it has none), detail what it said.
    void Fail(int code, const std::string& detail = {});
    // Flushes to disk and moves the file into place (a file of an
    // OutputSet: when the set is committed). False with Failure set when
    // any of it fails.
    bool Commit();

    bool Failed() const { return m_failure.cause != WriteCause::None; }
    const WriteFailure& Failure() const { return m_failure; }   // the first failure
    const std::string& Path() const { return m_path; }

private:
    friend class OutputSet;

    bool TargetWritable();    // the system's look at an existing target
    bool CreateTemporary();   // the system's part of Begin
    bool Complete();          // flushed, closed, its permissions set: ready to move
    // Moves the complete file into place. keepEarlier: a file it replaces
    // stays under a hidden name, for PutBack or DropEarlier.
    bool Place(bool keepEarlier);
    bool PutBack();           // undoes Place: the earlier file back, or none
    void DropEarlier();       // removes what Place kept
    void SetFailure(WriteCause cause, int code, const std::string& detail = {});
    void SetFailure(int code) { SetFailure(WriteCauseOf(code), code); }

    // While one lives, Ctrl+C and the like wait: files are moved into place
    // (or back) whole, and no temporary file is removed under a move. The
    // system's part; they nest.
    class Moving {
    public:
        Moving();
        ~Moving();
        Moving(const Moving&) = delete;
        Moving& operator=(const Moving&) = delete;
    };

    std::string m_path;
    std::string m_temp;            // the temporary file while it is one
    std::string m_earlier;         // the file replaced, kept by Place(true)
    bool m_earlierLinked = false;  // kept as a second name of the file, still in place
    std::intptr_t m_handle = -1;   // a descriptor, or a Windows file handle
    bool m_complete = false;
    bool m_committed = false;
    bool m_inSet = false;
    WriteFailure m_failure;
};

// Files written as one (the pictures of a run), each as an OutputFile from
// Add: none replaces its target until every one is complete, and when one
// cannot be moved into place, those moved before it are put back, an
// earlier file as it was and a new one removed. Each move is the system's
// atomic rename; only what no program can catch while the files are moved
// (a power cut, kill -9) can leave some replaced and the rest not, each
// then whole, old or new.
class OutputSet {
public:
    OutputSet() = default;
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;

    // The next file of the set: Begin, Write and Commit it as any other;
    // its Commit makes it ready, and the set's moves it.
    OutputFile& Add();
    // Moves every file into place, or none. False when a file failed, was
    // never committed, or could not be moved.
    bool Commit();
    // The file that failed first; null when none did.
    const OutputFile* FailedFile() const;

private:
    std::vector<std::unique_ptr<OutputFile>> m_files;
    const OutputFile* m_failed = nullptr;
};

// Writes bytes into path whole or not at all; cause None when written.
WriteFailure WriteWhole(const std::string& path, std::string_view bytes);

// The folder a path's file is in, as the path names it: "." when it names none.
std::string FolderOf(const std::string& path);

// ---------------------------------------------------------------------------
// Text

// UTF-8 to UTF-16 (wchar_t is 16 bits on Windows, whose calls take it) and
// back. What is not valid becomes U+FFFD.
std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);
// The same from UTF-16 read out of a file (compiled resources).
std::string Utf8(std::u16string_view utf16);
// Appends one code point as UTF-8; U+FFFD for a surrogate or what lies
// beyond U+10FFFF.
void AppendUtf8(std::string& out, char32_t codePoint);

// ---------------------------------------------------------------------------
// Languages

// The user's preferred languages for a program's texts, most wanted first, as
// the system names them: POSIX locale names ("en_GB.UTF-8", "C") from the
// environment, Windows language names ("en-US") from the user's settings.
std::vector<std::string> PreferredLanguages();

// POSIX's order, from the variables as getenv gives them (null when unset):
// LANGUAGE's colon list, then the first set of LC_ALL, LC_MESSAGES, LANG.
// As with message catalogues, LANGUAGE is passed over when that locale is
// C or POSIX: the user asked for the program's own texts.
std::vector<std::string> LanguagesFromEnvironment(const char* language, const char* lcAll,
                                                  const char* lcMessages, const char* lang);

// The language a name stands for, as a lower-case ISO 639 code: "en" for
// "en_GB.UTF-8", "en-US" or "EN"; empty for "C", "POSIX" and what names no
// language.
std::string LanguageCode(std::string_view name);

// The language to speak: option (a code given on the command line) when it
// is available, else the first of preferred that is; empty when none is.
std::string ChooseLanguage(std::string_view option, const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available);

// The system's own texts for this process (the C library's reasons, a
// toolkit's dialogs) in the language code the program speaks, when that is
// not the first of preferred. POSIX: the process's LANGUAGE, which message
// catalogues follow unless the locale is C, left alone when it already
// names that language: set before a second thread runs, asking again later
// changes nothing. Windows keeps the user's display language for them.
void SpeakSystemTextsIn(const std::string& code, const std::vector<std::string>& preferred);

// ---------------------------------------------------------------------------
// The program

// The running program's file, absolute; empty when the system cannot say.
std::string ProgramPath();

}  // namespace fw::sys
