// The Quotarium's way in: CBQuotariumDlg run with the program folder and the
// CD-ROM drives' letters, its quotation handed back.

#include "pagora/app/Quotarium.h"

#include "pagora/app/PubApp.h"
#include "pagora/app/TextDialogs.h"
#include "pagora/dialogs/QuotariumDlg.h"
#include "pagora/layout/ProgramFolder.h"

std::optional<std::string> RunQuotariumDialog(CWnd* parent)
{
    RegisterQuotarium();
    CBQuotariumDlg dialog(parent);
    dialog.sources.programFolder = GetAppDirectory().str();
    char drives[11] = {};
    FindCDDrives(drives);
    dialog.sources.cdDrives = drives;  // the letters written, never the count
    if (dialog.DoModal() != IDOK || dialog.result.empty()) return std::nullopt;
    return dialog.result;
}

void InstallQuotarium()
{
    SetQuotariumDialog([](std::string& quotation) {
        const std::optional<std::string> chosen = RunQuotariumDialog(AfxGetMainWnd());
        if (!chosen) return false;
        quotation = *chosen;
        return true;
    });
}
