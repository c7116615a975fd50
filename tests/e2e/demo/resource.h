// Identifiers of the demo's resource script.
#define IDD_DEMO        200
#define IDD_DEMO_ABOUT  201
#define IDR_DEMOICON    128
#define IDS_DEMO_ABOUT  101
#define IDM_DEMO_ABOUT  0x0010

#define IDC_DELAY       1000
#define IDC_TOGGLE      1001
#define IDC_TIMER       1002
#define IDC_TARGET      1003
#define IDC_APPLY       1004
#define IDC_ABOUT       1005
#define IDC_OPEN        1006
#define IDC_CANVAS      1007
