/* Identifiers of the framework tests' resource script. */
#define IDD_TEST       200
#define IDD_NESTED     201
#define IDS_ABOUT      101
#define IDS_EMPTY_NONE 102
#define IDI_TEST       128
#define IDM_ABOUT      0x0010

#define IDC_VALUE  1000
#define IDC_FIRST  1001
#define IDC_SECOND 1002
#define IDC_OFF    1003
#define IDC_CANVAS 1007
