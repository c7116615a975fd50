#include "output.h"

namespace sarvcli {

namespace {

std::string CauseText(const fw::sys::WriteFailure& f)
{
    using fw::sys::WriteCause;
    switch (f.cause) {
    case WriteCause::NoSpace:
        return "на диске нет места";
    case WriteCause::NoPermission:
        return "нет прав на запись в папку «" + f.folder + "»";
    case WriteCause::ReadOnlyFile:
        return "файл защищён от записи (только для чтения)";
    case WriteCause::InUse:
        return "файл занят другой программой";
    case WriteCause::ReadOnlyFileSystem:
        return "файловая система доступна только для чтения";
    case WriteCause::DirectoryInTheWay:
        return "на месте файла — каталог";
    case WriteCause::Device:
        return "это устройство, а не обычный файл";
    case WriteCause::NotAFile:
        return "на месте файла — не обычный файл";
    case WriteCause::NoFolder:
        return "папки «" + f.folder + "» нет";
    case WriteCause::TooBig:
        return "файл больше допустимого размера";
    case WriteCause::None:
    case WriteCause::Other:
        break;
    }
    return f.detail.empty() ? "ошибка записи" : f.detail;
}

}  // namespace

std::string FailureText(const std::string& path, const fw::sys::WriteFailure& failure)
{
    if (failure.cause == fw::sys::WriteCause::None)
        return {};
    return "не удалось записать «" + path + "»: " + CauseText(failure);
}

std::string SaveWhole(const std::string& path, std::string_view bytes)
{
    return FailureText(path, fw::sys::WriteWhole(path, bytes));
}

}  // namespace sarvcli
