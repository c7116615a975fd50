/* Resource identifiers of Sarv, shared by the resource script and the program. */
#ifndef SARV_RESOURCE_H
#define SARV_RESOURCE_H

#define IDM_ABOUTBOX                    0x0010
#define IDD_ABOUTBOX                    100
#define IDS_ABOUTBOX                    101
#define IDD_SARV_DIALOG                 102
#define IDR_MAINFRAME                   128
#define IDD_HELPDIAL                    129
#define IDS_INPUT_ERROR                 200
#define IDS_STATE_START                 201
#define IDS_STATE_FIRST                 202
#define IDS_STATE_STEP                  203
#define IDS_CLOSING_TREE                204
#define IDS_CLOSING_ONE_OUTSIDE         205
#define IDS_CLOSING_OUTSIDE             206
#define IDS_OPEN_TITLE                  207
#define IDS_FILTER_ALL                  208
#define IDS_FILTER_INPUT                209
#define IDS_VERDICT_RIGHT               300
#define IDS_VERDICT_TIE_ONE             301
#define IDS_VERDICT_TIE_MANY            302
#define IDS_VERDICT_HEAVIER             303
#define IDS_VERDICT_CYCLE               304
#define IDS_VERDICT_OUTSIDE             305
#define IDS_VERDICT_NOT_AN_EDGE         306
#define IDS_VERDICT_DONE                307
#define IDS_VERDICT_REPEATED            308
#define IDC_DELAY                       1000
#define IDC_BACK                        1001
#define IDC_AUTO                        1002
#define IDC_FORWARD                     1003
#define IDC_APPLY                       1004
#define IDC_HELPBTN                     1005
#define IDC_OPEN                        1006
#define IDC_CANVAS                      1007

#endif
