/* Numeric constants of the window system as the program and its resource
   script use them. Plain #defines only: the resource compiler reads this too. */
#ifndef FW_WINCONST_H
#define FW_WINCONST_H

/* Window styles */
#define WS_POPUP            0x80000000L
#define WS_CHILD            0x40000000L
#define WS_VISIBLE          0x10000000L
#define WS_DISABLED         0x08000000L
#define WS_CAPTION          0x00C00000L
#define WS_BORDER           0x00800000L
#define WS_SYSMENU          0x00080000L
#define WS_GROUP            0x00020000L
#define WS_TABSTOP          0x00010000L
#define WS_EX_APPWINDOW     0x00040000L

/* Dialog styles */
#define DS_SETFONT          0x40L
#define DS_MODALFRAME       0x80L

/* Control styles */
#define BS_PUSHBUTTON       0x00000000L
#define BS_DEFPUSHBUTTON    0x00000001L
#define BS_GROUPBOX         0x00000007L
#define BS_TYPEMASK         0x0000000FL
#define SS_LEFT             0x00000000L
#define SS_CENTER           0x00000001L
#define SS_RIGHT            0x00000002L
#define SS_ICON             0x00000003L
#define SS_WHITERECT        0x00000006L
#define SS_TYPEMASK         0x0000001FL
#define SS_NOPREFIX         0x00000080L
#define SS_SUNKEN           0x00001000L
#define ES_LEFT             0x0000L
#define ES_AUTOHSCROLL      0x0080L

/* Command ids */
#define IDOK                1
#define IDCANCEL            2
#define IDC_STATIC          (-1)
#define ID_HELP             0xE146

/* Strings the framework takes from the program's string table, when it has
   them: the line printed when there is no display to open a window on, and
   the one when the display named cannot be connected to (a format, %s the
   display's name), the help window's caption and close button, the first
   line of the message shown when a port's help viewer cannot be started,
   and the note a port shows while a large file the user gave the program
   loads. */
#define FW_IDS_NO_DISPLAY       0xEF00
#define FW_IDS_HELP_CAPTION     0xEF01
#define FW_IDS_HELP_CLOSE       0xEF02
#define FW_IDS_HELP_UNAVAILABLE 0xEF03
#define FW_IDS_DISPLAY_REFUSED  0xEF04
#define FW_IDS_LOADING_FILE     0xEF05

/* Language ids */
#define LANG_ENGLISH        0x09
#define LANG_RUSSIAN        0x19
#define SUBLANG_DEFAULT     0x01
#define SUBLANG_ENGLISH_US  0x01
#define SUBLANG_ENGLISH_UK  0x02

/* Version resource */
#define VS_VERSION_INFO     1
#define VS_FFI_FILEFLAGSMASK 0x3FL
#define VOS__WINDOWS32      0x4L
#define VFT_APP             0x1L
#define VFT2_UNKNOWN        0x0L

#endif
