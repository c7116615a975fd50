// Writing a file whole or not at all: the rules every system shares (what
// may stand in the target's place, which failure is told, and why). The
// system's own calls are in system-posix/ and system-win32/.
#include <fw/sys.h>

#include <cerrno>
#include <cstring>

namespace fw::sys {

WriteCause WriteCauseOf(int code)
{
    switch (code) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return WriteCause::NoSpace;
    case EACCES:
    case EPERM:
        return WriteCause::NoPermission;
    case EROFS:
        return WriteCause::ReadOnly;
    case EISDIR:
        return WriteCause::DirectoryInTheWay;
    case ENOENT:
    case ENOTDIR:
        return WriteCause::NoFolder;
    case EFBIG:
        return WriteCause::TooBig;
    default:
        return WriteCause::Other;
    }
}

bool OutputFile::Begin(const std::string& path)
{
    m_path = path;
    // Renaming over a device or a FIFO would replace it, not write to it.
    const PathKind kind = StatusOf(path).kind;
    if (kind == PathKind::Directory) {
        SetFailure(EISDIR);
        return false;
    }
    if (kind != PathKind::Missing && kind != PathKind::Regular) {
        SetFailure(WriteCause::NotAFile, 0);
        return false;
    }
    return CreateTemporary();
}

void OutputFile::Fail(int code, const std::string& detail)
{
    SetFailure(WriteCauseOf(code), code, detail);
}

void OutputFile::SetFailure(WriteCause cause, int code, const std::string& detail)
{
    if (Failed())
        return;
    m_failure.cause = cause;
    m_failure.code = code;
    m_failure.detail = code != 0 ? std::strerror(code) : detail;
    m_failure.folder = FolderOf(m_path);
}

WriteFailure WriteWhole(const std::string& path, std::string_view bytes)
{
    OutputFile out;
    if (out.Begin(path) && out.Write(bytes.data(), bytes.size()))
        out.Commit();
    return out.Failure();
}

}  // namespace fw::sys
