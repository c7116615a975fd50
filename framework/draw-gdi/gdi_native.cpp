#include "gdi_native.h"

#include <fw/win32_dib.h>
#include <windows.h>

#include <algorithm>
#include <cstring>

namespace fw::gdi {

namespace {

// The dialogs' own face, in its Cyrillic cut: its digits fit the 10 x 14
// weight boxes, and the window's texts read like its controls.
HFONT TextFont()
{
    static HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    return font;
}

}  // namespace

int DrawTextInto(const TextJob& job)
{
    Box c = job.clip;
    c.left = std::max(c.left, 0);
    c.top = std::max(c.top, 0);
    c.right = std::min(c.right, job.width);
    c.bottom = std::min(c.bottom, job.height);
    int w = c.right - c.left, h = c.bottom - c.top;

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, TextFont());
    int height = 0;
    if (w <= 0 || h <= 0) {
        // Nothing shows; the height is still the caller's to know.
        RECT r{job.rect.left, job.rect.top, job.rect.right, job.rect.bottom};
        height = DrawTextW(dc, job.text.c_str(), static_cast<int>(job.text.size()), &r, job.format | DT_CALCRECT);
    } else {
        // A top-down 32-bit section over the clip: the picture's own pixel layout.
        BITMAPINFO bi = fw::win32::TopDownBitmap(w, h);
        void* bits = nullptr;
        HBITMAP section = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (section && bits) {
            auto* dst = static_cast<std::uint32_t*>(bits);
            for (int y = 0; y < h; ++y)
                std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * w,
                            job.pixels + static_cast<std::ptrdiff_t>(c.top + y) * job.width + c.left,
                            static_cast<std::size_t>(w) * 4);
            HGDIOBJ oldBitmap = SelectObject(dc, section);
            SetTextColor(dc, job.color);
            SetBkColor(dc, job.bkColor);
            SetBkMode(dc, job.opaque ? OPAQUE : TRANSPARENT);
            RECT r{job.rect.left - c.left, job.rect.top - c.top, job.rect.right - c.left, job.rect.bottom - c.top};
            height = DrawTextW(dc, job.text.c_str(), static_cast<int>(job.text.size()), &r, job.format);
            GdiFlush();
            for (int y = 0; y < h; ++y) {
                std::uint32_t* row = job.pixels + static_cast<std::ptrdiff_t>(c.top + y) * job.width + c.left;
                const std::uint32_t* src = dst + static_cast<std::ptrdiff_t>(y) * w;
                for (int x = 0; x < w; ++x)
                    row[x] = src[x] & 0xFFFFFFu;
            }
            SelectObject(dc, oldBitmap);
        }
        if (section)
            DeleteObject(section);
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return height;
}

bool WriteWhole(const std::string& utf8Path, const std::string& bytes, std::string* error)
{
    auto wide = [](const std::string& s) {
        int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
        std::wstring w(static_cast<std::size_t>(n), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
        return w;
    };
    // The message names the file, as every painter's does.
    auto fail = [error, &utf8Path](const char* what) {
        if (error) {
            wchar_t buf[512] = L"";
            FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, buf,
                           512, nullptr);
            char text[1024] = "";
            WideCharToMultiByte(CP_UTF8, 0, buf, -1, text, sizeof text, nullptr, nullptr);
            std::string s = text;
            while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
                s.pop_back();
            *error = utf8Path + ": " + (s.empty() ? std::string(what) : s);
        }
        return false;
    };
    std::wstring target = wide(utf8Path);
    std::wstring temp = target + L".tmp" + std::to_wstring(GetCurrentProcessId());
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return fail("cannot create the file");
    DWORD written = 0;
    BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    ok = CloseHandle(h) && ok;
    if (!ok || !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        bool result = fail("cannot write the file");
        DeleteFileW(temp.c_str());
        return result;
    }
    return true;
}

}  // namespace fw::gdi
