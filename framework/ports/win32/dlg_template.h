// In-memory extended dialog templates, for the windows this port builds
// itself (the frame of a program's dialog, the help window). Win32 side.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace fw::win32 {

class TemplateBuilder {
public:
    // A dialog in dialog units, its font of the Russian character set so
    // that Cyrillic captions never fall to a Western bitmap face.
    TemplateBuilder(DWORD style, DWORD exStyle, short cx, short cy, const std::wstring& caption)
    {
        Word(1);
        Word(0xFFFF);
        Dword(0);
        Dword(exStyle);
        Dword(style | DS_SETFONT);
        m_countAt = m_data.size();
        Word(0);
        Word(0);
        Word(0);
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(0);   // no menu
        Word(0);   // the dialog class
        String(caption);
        Word(8);   // point size
        Word(FW_NORMAL);
        Word(static_cast<WORD>(RUSSIAN_CHARSET << 8));   // italic 0, then the character set
        String(L"MS Sans Serif");
    }

    // A control of a predefined class (0x0080 button, 0x0081 edit, 0x0082 static).
    void Control(WORD atom, DWORD style, DWORD exStyle, short x, short y, short cx, short cy, DWORD id,
                 const std::wstring& text)
    {
        Align();
        Dword(0);
        Dword(exStyle);
        Dword(style | WS_CHILD | WS_VISIBLE);
        Word(static_cast<WORD>(x));
        Word(static_cast<WORD>(y));
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Dword(id);
        Word(0xFFFF);
        Word(atom);
        String(text);
        Word(0);   // no creation data
        ++m_data[m_countAt];
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_data.data()); }

private:
    void Word(WORD w) { m_data.push_back(w); }
    void Dword(DWORD d)
    {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void String(const std::wstring& s)
    {
        for (wchar_t c : s)
            Word(static_cast<WORD>(c));
        Word(0);
    }
    void Align()
    {
        if (m_data.size() % 2)
            Word(0);
    }

    std::vector<WORD> m_data;
    std::size_t m_countAt = 0;
};

// The font of our dialogs' controls: the template's face in its Cyrillic cut.
HFONT DialogFont();

}  // namespace fw::win32
