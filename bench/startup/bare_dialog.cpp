// The yardstick for start-up: a bare wxWidgets dialog with the main window's
// client size (641 x 496) and nothing in it. Ends when asked to close.
#include <wx/wx.h>

class BareApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* dlg = new wxDialog(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxDefaultSize,
                                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
        dlg->SetClientSize(641, 496);
        dlg->Bind(wxEVT_CLOSE_WINDOW, [dlg](wxCloseEvent&) { dlg->Destroy(); });
        dlg->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
