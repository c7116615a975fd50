// The shell's side of the program: the files of a drop, held until the
// program finishes it, and the names within paths.
#include "core.h"

#include <fw/shell.h>

#include <algorithm>
#include <cstring>

struct FwDrop {
    std::vector<std::string> files;
    CPoint point;
    bool inClient = false;
};

namespace {

// Drops not finished yet: a handle is checked against them before use, so
// a finished or made-up one reads as no files.
std::vector<std::unique_ptr<FwDrop>>& Drops()
{
    static std::vector<std::unique_ptr<FwDrop>> drops;
    return drops;
}

FwDrop* Live(HDROP hDrop)
{
    for (const auto& d : Drops())
        if (d.get() == hDrop)
            return hDrop;
    return nullptr;
}

}  // namespace

namespace fw {

HDROP NewDrop(const std::vector<std::string>& files, CPoint point, bool inClient)
{
    auto drop = std::make_unique<FwDrop>();
    drop->files = files;
    drop->point = point;
    drop->inClient = inClient;
    Drops().push_back(std::move(drop));
    return Drops().back().get();
}

std::string FileNameOf(const std::string& path)
{
    SystemDriver& sys = System();
    for (std::size_t i = path.size(); i > 0; i--)
        if (sys.IsSeparator(path[i - 1]))
            return path.substr(i);
    return path;
}

}  // namespace fw

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPTSTR lpszFile, UINT cch)
{
    const FwDrop* drop = Live(hDrop);
    if (!drop)
        return 0;
    if (iFile == 0xFFFFFFFF)
        return static_cast<UINT>(drop->files.size());
    if (iFile >= drop->files.size())
        return 0;
    const std::string& file = drop->files[iFile];
    if (!lpszFile)
        return static_cast<UINT>(file.size());
    if (cch == 0)
        return 0;
    std::size_t n = std::min<std::size_t>(file.size(), cch - 1);
    while (n > 0 && n < file.size() && (static_cast<unsigned char>(file[n]) & 0xC0) == 0x80)
        n--;
    std::memcpy(lpszFile, file.data(), n);
    lpszFile[n] = '\0';
    return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP hDrop, CPoint* lppt)
{
    const FwDrop* drop = Live(hDrop);
    if (!drop)
        return FALSE;
    if (lppt)
        *lppt = drop->point;
    return drop->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP hDrop)
{
    auto& drops = Drops();
    drops.erase(std::remove_if(drops.begin(), drops.end(), [hDrop](const auto& d) { return d.get() == hDrop; }),
                drops.end());
}

LPCTSTR PathFindFileName(LPCTSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    std::size_t length = std::strlen(pszPath);
    return pszPath + (length - fw::FileNameOf(std::string(pszPath, length)).size());
}
