/* Identifiers of the Win32 port tests' resource script. */
#define IDD_PORT        300
#define IDS_ABOUT       301
#define IDM_ABOUT       0x0010

#define IDC_VALUE       1000
#define IDC_FIRST       1001
#define IDC_LABEL       1002
#define IDC_CENTRED     1003
#define IDC_GROUP       1004
#define IDC_CANVAS      1007
