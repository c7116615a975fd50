// The help viewer: an HTML page in a dialog with a Close button. A module of
// its own, loaded on first use, so that the HTML library is not loaded by
// every start of the program.
#include "wx_help.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

extern "C" __attribute__((visibility("default"))) void fw_wx_show_help(wxWindow* parent, const char* caption,
                                                                      const char* closeText, const char* page,
                                                                      std::size_t size)
{
    wxDialog dlg(parent, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxSize(640, 560),
                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* html = new wxHtmlWindow(&dlg, wxID_ANY, wxDefaultPosition, wxSize(620, 480));
    html->SetPage(wxString::FromUTF8(page, size));
    if (!html->GetOpenedPageTitle().empty())
        dlg.SetTitle(html->GetOpenedPageTitle());
    auto* close = new wxButton(&dlg, wxID_CANCEL, wxString::FromUTF8(closeText));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(html, 1, wxEXPAND);
    sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 8);
    dlg.SetSizer(sizer);
    dlg.SetEscapeId(wxID_CANCEL);
    close->SetFocus();
    dlg.CentreOnParent();
    dlg.ShowModal();
}
