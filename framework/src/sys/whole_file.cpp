// Writing a file whole or not at all: the rules every system shares (what
// may stand in the target's place, which failure is told, and why). The
// system's own calls are in system-posix/ and system-win32/.
#include <fw/sys.h>

#include <cerrno>
#include <cstring>

namespace fw::sys {

ReadCause ReadCauseOf(int code)
{
    switch (code) {
    case 0:
        return ReadCause::None;
    case ENOENT:
    case ENOTDIR:
        return ReadCause::Missing;
    case EACCES:
    case EPERM:
        return ReadCause::NoPermission;
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return ReadCause::InUse;
    default:
        return ReadCause::Other;
    }
}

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
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return WriteCause::InUse;
    case EROFS:
        return WriteCause::ReadOnlyFileSystem;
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
    if (kind == PathKind::Device) {
        SetFailure(WriteCause::Device, 0);
        return false;
    }
    if (kind != PathKind::Missing && kind != PathKind::Regular) {
        SetFailure(WriteCause::NotAFile, 0);
        return false;
    }
    if (!CreateTemporary())
        return false;
    // The rename would replace a file marked not to be written (looked at
    // once the folder has taken the temporary file: a folder that refuses
    // is told first).
    return kind != PathKind::Regular || TargetWritable();
}

bool OutputFile::Commit()
{
    if (Failed() || !Complete())
        return false;
    return m_inSet || Place(false);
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

OutputFile& OutputSet::Add()
{
    m_files.push_back(std::make_unique<OutputFile>());
    m_files.back()->m_inSet = true;
    return *m_files.back();
}

bool OutputSet::Commit()
{
    m_failed = nullptr;
    for (const auto& file : m_files) {
        if (!file->m_complete) {
            if (!file->Failed())
                file->SetFailure(WriteCause::Other, 0, "not committed");
            m_failed = file.get();
            return false;
        }
    }
    const OutputFile::Moving moving;
    for (std::size_t i = 0; i < m_files.size(); i++) {
        if (!m_files[i]->Place(true)) {
            m_failed = m_files[i].get();
            // Back as far as the system lets: a file that cannot be put
            // back keeps the new one, and the earlier one stays beside it.
            while (i-- > 0)
                m_files[i]->PutBack();
            return false;
        }
    }
    for (const auto& file : m_files)
        file->DropEarlier();
    return true;
}

const OutputFile* OutputSet::FailedFile() const
{
    if (m_failed)
        return m_failed;
    for (const auto& file : m_files)
        if (file->Failed())
            return file.get();
    return nullptr;
}

WriteFailure WriteWhole(const std::string& path, std::string_view bytes)
{
    OutputFile out;
    if (out.Begin(path) && out.Write(bytes.data(), bytes.size()))
        out.Commit();
    return out.Failure();
}

}  // namespace fw::sys
