#include "output.h"
#include "texts.h"

namespace sarvcli {

namespace {

std::string CauseText(const fw::sys::WriteFailure& f)
{
    using fw::sys::WriteCause;
    switch (f.cause) {
    case WriteCause::NoSpace:
        return Tx(Text::NoSpace);
    case WriteCause::NoPermission:
        return Say(Text::NoWritePermission, f.folder.c_str());
    case WriteCause::ReadOnlyFile:
        return Tx(Text::ReadOnlyFile);
    case WriteCause::InUse:
        return Tx(Text::InUse);
    case WriteCause::ReadOnlyFileSystem:
        return Tx(Text::ReadOnlyFileSystem);
    case WriteCause::DirectoryInTheWay:
        return Tx(Text::DirectoryInTheWay);
    case WriteCause::Device:
        return Tx(Text::Device);
    case WriteCause::NotAFile:
        return Tx(Text::NotAFileInTheWay);
    case WriteCause::NoFolder:
        return Say(Text::NoFolder, f.folder.c_str());
    case WriteCause::ForbiddenName:
        return Tx(Text::ForbiddenName);
    case WriteCause::TooBig:
        return Tx(Text::TooBig);
    case WriteCause::None:
    case WriteCause::Other:
        break;
    }
    return f.detail.empty() ? std::string(Tx(Text::WriteError)) : f.detail;
}

}  // namespace

std::string FailureText(const std::string& path, const fw::sys::WriteFailure& failure)
{
    if (failure.cause == fw::sys::WriteCause::None)
        return {};
    return Say(Text::CannotWrite, path.c_str(), CauseText(failure).c_str());
}

std::string SaveWhole(const std::string& path, std::string_view bytes)
{
    return FailureText(path, fw::sys::WriteWhole(path, bytes));
}

}  // namespace sarvcli
