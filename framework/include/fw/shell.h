// What the desktop shell hands a program: files dropped on a window, and
// the names within their paths.
#pragma once

#include <fw/wnd.h>

// The files of a drop (OnDropFiles), UTF-8. With iFile 0xFFFFFFFF: how many
// there are. With a null lpszFile: the length of file iFile in bytes,
// without its NUL. Otherwise copies file iFile into lpszFile, at most cch
// bytes with the NUL, cut at a character boundary, and returns the bytes
// copied without the NUL. 0 for an index out of range or a finished drop.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPTSTR lpszFile, UINT cch);
// Where the files were dropped, in the window's client pixels; TRUE when
// that is inside the client area.
BOOL DragQueryPoint(HDROP hDrop, CPoint* lppt);
// Releases the drop; its handle means nothing afterwards.
void DragFinish(HDROP hDrop);

// The file name within a path: what follows its last separator, or the
// whole path when it has none. Points into pszPath.
LPCTSTR PathFindFileName(LPCTSTR pszPath);
