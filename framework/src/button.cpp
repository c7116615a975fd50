// Buttons (CButton): a control whose clicks come to its dialog as BN_CLICKED;
// it keeps nothing of its own.
#include <fw/wnd.h>

CButton::CButton() = default;
CButton::~CButton() = default;
