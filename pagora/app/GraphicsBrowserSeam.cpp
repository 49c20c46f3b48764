// The art slab's graphics browser: CBGraphicsBrowserDlg run with the slab's
// type and graphic, the program folder and the CD-ROM drives.

#include "pagora/app/GraphicsBrowserSeam.h"

#include "pagora/app/PubApp.h"
#include "pagora/dialogs/GraphicsBrowserDlg.h"
#include "pagora/layout/ProgramFolder.h"
#include "pagora/layout/VYMSlab.h"
#include "platform/mfc/MessageBox.h"

namespace {

BOOL BrowseGraphics(int type, const CString& library, const CString& name, CBGraphicChoice& choice)
{
    CBGraphicsBrowserDlg dialog(AfxGetMainWnd());
    dialog.shape = type;
    dialog.presetLibrary = library.str();
    dialog.presetGraphic = name.str();
    dialog.sources.programFolder = GetAppDirectory().str();
    char drives[11] = {};
    FindCDDrives(drives);
    dialog.sources.cdDrives = drives;  // the letters written, never the count
    const std::string product = AfxLoadString(AFX_IDS_APP_TITLE);
    if (!product.empty()) dialog.productName = product;
    if (dialog.DoModal() != IDOK) return FALSE;
    choice.graphic = dialog.result;
    choice.library = dialog.resultLibrary.c_str();
    choice.name = dialog.resultName.c_str();
    choice.type = dialog.shape;
    return TRUE;
}

}  // namespace

void InstallGraphicsBrowser()
{
    RegisterGraphicsBrowser();
    SetGraphicsBrowser(BrowseGraphics);
}
