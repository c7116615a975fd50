// Windows, dialogs, controls and message maps.
#pragma once

#include <fw/types.h>
#include <fw/winconst.h>

#include <memory>
#include <string>
#include <vector>

struct FwWindow;              // the framework's record of one window
typedef FwWindow* HWND;
struct FwIcon;                // a decoded icon resource
typedef FwIcon* HICON;
typedef HICON HCURSOR;
struct FwDC;                  // a device context's drawing state
typedef FwDC* HDC;
struct FwDrop;                // the files of one drop (fw/shell.h reads them)
typedef FwDrop* HDROP;
typedef std::intptr_t INT_PTR;

// Messages
enum : UINT {
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_ICONERASEBKGND = 0x0027,
    WM_QUERYDRAGICON = 0x0037,
    WM_KEYDOWN = 0x0100,
    WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_LBUTTONDOWN = 0x0201,
    WM_DROPFILES = 0x0233,
};

// Mouse messages' wParam: the buttons and keys held
enum : UINT {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
};

// Control notifications, carried in the high word of WM_COMMAND's wParam
enum : UINT {
    BN_CLICKED = 0,
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
};

// System commands
enum : UINT {
    SC_CLOSE = 0xF060,
};

// Menu flags
enum : UINT {
    MF_STRING = 0x0000,
    MF_SEPARATOR = 0x0800,
};

// System metrics
enum : int {
    SM_CXICON = 11,
    SM_CYICON = 12,
};

// Message box types and results (IDOK and IDCANCEL are in winconst.h)
enum : UINT {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNO = 0x04,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum : int {
    IDYES = 6,
    IDNO = 7,
};

constexpr WORD LOWORD(WPARAM w) { return static_cast<WORD>(w & 0xFFFF); }
constexpr WORD HIWORD(WPARAM w) { return static_cast<WORD>((w >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(lo) | (static_cast<WPARAM>(hi) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKEWPARAM(lo, hi)); }

// ---------------------------------------------------------------------------
// Message maps. An entry binds a message (and, for WM_COMMAND, a notification
// code and a control id) to a thunk that calls the handler on the object.

class CCmdTarget;
typedef LRESULT (*AFX_PMSG)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // 0 ends the table
    UINT nCode;     // notification code for WM_COMMAND, else 0
    UINT nID;       // command or control id for WM_COMMAND, else 0
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;           \
                                                                \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                 \
    {                                                                               \
        using ThisClass [[maybe_unused]] = theClass;                                \
        using TheBaseClass = baseClass;                                             \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                           \
        { 0, 0, 0, nullptr } };                                                     \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap,    \
                                               &_messageEntries[0] };               \
        return &messageMap;                                                         \
    }

#define FW_THUNK(body) \
    [](CCmdTarget* _p, WPARAM wParam, LPARAM lParam) -> LRESULT { (void)wParam; (void)lParam; body }

#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, 0, static_cast<UINT>(id), FW_THUNK(static_cast<ThisClass*>(_p)->memberFxn(); return 0;) },
#define ON_BN_CLICKED(id, memberFxn) \
    { WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), FW_THUNK(static_cast<ThisClass*>(_p)->memberFxn(); return 0;) },
#define ON_EN_KILLFOCUS(id, memberFxn) \
    { WM_COMMAND, EN_KILLFOCUS, static_cast<UINT>(id), FW_THUNK(static_cast<ThisClass*>(_p)->memberFxn(); return 0;) },
#define ON_EN_SETFOCUS(id, memberFxn) \
    { WM_COMMAND, EN_SETFOCUS, static_cast<UINT>(id), FW_THUNK(static_cast<ThisClass*>(_p)->memberFxn(); return 0;) },
#define ON_WM_TIMER() \
    { WM_TIMER, 0, 0, FW_THUNK(static_cast<ThisClass*>(_p)->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;) },
#define ON_WM_PAINT() \
    { WM_PAINT, 0, 0, FW_THUNK(static_cast<ThisClass*>(_p)->OnPaint(); return 0;) },
#define ON_WM_SYSCOMMAND() \
    { WM_SYSCOMMAND, 0, 0, FW_THUNK(static_cast<ThisClass*>(_p)->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;) },
#define ON_WM_QUERYDRAGICON() \
    { WM_QUERYDRAGICON, 0, 0, FW_THUNK(return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(_p)->OnQueryDragIcon());) },
#define ON_WM_DROPFILES() \
    { WM_DROPFILES, 0, 0, FW_THUNK(static_cast<ThisClass*>(_p)->OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;) },
// Keys and characters the dialog keyboard and the focused control leave
// (a digit typed while a push button has the focus): nChar is the
// virtual-key code (OnKeyDown) or the character (OnChar); nRepCnt is 1.
#define ON_WM_KEYDOWN() \
    { WM_KEYDOWN, 0, 0, FW_THUNK(static_cast<ThisClass*>(_p)->OnKeyDown(static_cast<UINT>(wParam), \
          LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam))); return 0;) },
#define ON_WM_CHAR() \
    { WM_CHAR, 0, 0, FW_THUNK(static_cast<ThisClass*>(_p)->OnChar(static_cast<UINT>(wParam), \
          LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam))); return 0;) },
// A left press on the dialog's background, a frame or a static text (not on
// a button or an edit field, which take it): nFlags holds MK_ bits, point
// is in the dialog's client pixels.
#define ON_WM_LBUTTONDOWN() \
    { WM_LBUTTONDOWN, 0, 0, FW_THUNK(static_cast<ThisClass*>(_p)->OnLButtonDown(static_cast<UINT>(wParam), \
          CPoint(static_cast<short>(LOWORD(static_cast<WPARAM>(lParam))), \
                 static_cast<short>(HIWORD(static_cast<WPARAM>(lParam))))); return 0;) },

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget();
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    virtual const AFX_MSGMAP* GetMessageMap() const;
    // Runs the first matching handler of this object's map chain; false when none matched.
    bool OnCmdMsgFromMap(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // True when this object's map chain has a handler for the message (not WM_COMMAND).
    bool HandlesMessage(UINT nMessage) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

class CMenu;
class CDataExchange;
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object attached to a window, or a temporary one owned by the framework.
    static CWnd* FromHandle(HWND hWnd);

    // Returns TRUE when the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    // WM_TIMER every nElapse ms (0: as often as possible), first one full
    // period from now; setting the same id again restarts it from now. The
    // callback is not used: ticks always come as WM_TIMER. Dialogs only.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);   // FALSE when no such timer runs
    // The window's own popup menu: "Close" (SC_CLOSE) and whatever the
    // program appends; a chosen item comes as WM_SYSCOMMAND with its id.
    CMenu* GetSystemMenu(BOOL bRevert);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);   // returns the previous one
    // The control's attached object, or a temporary one that lives as long
    // as the control; null when there is no such control.
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    void GetWindowRect(CRect* lpRect) const;   // screen coordinates
    void GetClientRect(CRect* lpRect) const;   // (0, 0, width, height)
    void ScreenToClient(CRect* lpRect) const;
    void ScreenToClient(CPoint* lpPoint) const;
    void ClientToScreen(CRect* lpRect) const;
    void ClientToScreen(CPoint* lpPoint) const;
    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;   // edit fields: what the user typed
    // Moves the keyboard focus to this control (edit fields hear
    // EN_KILLFOCUS / EN_SETFOCUS); returns the control that had it.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // Shows the retained picture again; it is never erased.
    void Invalidate(BOOL bErase = TRUE);
    // While bAccept, files dropped on the window from the desktop come as
    // WM_DROPFILES (OnDropFiles; fw/shell.h reads them). Dialogs only.
    void DragAcceptFiles(BOOL bAccept = TRUE);
    // Runs DoDataExchange: TRUE loads the members from the controls with
    // validation, FALSE the controls from the members. FALSE when a value
    // was refused (the user has been told, the focus is back in the field).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Runs the window's handler at once.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Message dispatch: the map chain first; a dialog passes commands it
    // does not handle to the application's map; then DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The defaults: for a dialog, SC_CLOSE closes it as IDCANCEL and
    // WM_DROPFILES finishes the drop.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void DoDataExchange(CDataExchange* pDX);

protected:
    // Default handlers, for derived handlers to pass messages on to.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    HCURSOR OnQueryDragIcon();
    void OnDropFiles(HDROP hDropInfo);   // finishes the drop unread
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    LRESULT Default();

    DECLARE_MESSAGE_MAP()
};

class CButton : public CWnd {
public:
    CButton();
    ~CButton() override;
};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the window from its template, runs OnInitDialog, shows it over
    // its owner (pParentWnd, else the active window), which takes no input
    // meanwhile, and returns the value passed to EndDialog when the window
    // has gone (-1 when it could not be created).
    virtual INT_PTR DoModal();
    // Loads the controls (UpdateData(FALSE)); TRUE gives the focus to the
    // first tab stop.
    virtual BOOL OnInitDialog();
    // Ends the modal run with nResult; the window goes when DoModal returns.
    void EndDialog(int nResult);
    // WM_INITDIALOG runs OnInitDialog.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

protected:
    // IDOK: ends with IDOK if UpdateData(TRUE) succeeds. IDCANCEL, Escape,
    // the close box: ends with IDCANCEL, no exchange.
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()
};

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);

    struct Item {
        UINT nFlags;
        UINT_PTR nID;
        std::string text;
    };
    const std::vector<Item>& Items() const { return m_items; }

private:
    std::vector<Item> m_items;
};

int GetSystemMetrics(int nIndex);   // SM_CXICON, SM_CYICON: 32
