// The program's resources.
#include "pagora/app/AppResources.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/DocumentStrings.h"
#include "pagora/app/EditActions.h"
#include "pagora/app/FormatBar.h"
#include "pagora/app/PageActions.h"
#include "pagora/app/PageTurnerBar.h"
#include "pagora/app/RulerBars.h"
#include "pagora/app/ErrorMessages.h"
#include "pagora/app/MainMenu.h"
#include "pagora/app/OpenDocDlg.h"
#include "pagora/app/ProjectPicker.h"
#include "pagora/app/QuickStartDlg.h"
#include "pagora/app/StartPictures.h"
#include "pagora/app/StyleMenu.h"
#include "pagora/app/ToolsBar.h"
#include "pagora/layout/FrameDlg.h"
#include "pagora/layout/ModifyBoxDlg.h"
#include "pagora/layout/ModifyLineDlg.h"
#include "pagora/dialogs/SidePictures.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/ColorPaletteDlg.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/win/Windows.h"

namespace {

// Fills the string and dialog tables that the program's windows, menus and messages are built
// from. RegisterPagoraResources is the single entry: it runs the two helpers here for the
// application's own strings and dialogs, and calls the other modules so that each adds its own
// share. Strings and dialog templates are registered separately, so one number may stand in both
// tables, as 100 does for a message and for the About box. The whole pass has to come before the
// first window or message that looks up one of these entries.
void RegisterAppStrings()
{
    // The IDR_MAINFRAME entry is a framework document string of seven fields parted by newlines,
    // read by position: window title, document name, type name, filter name, extension, registry
    // id and registry name. The second field is empty on purpose, so both newlines after the title
    // must stay. The kind names are found by adding the kind to a base number: kind 2 gives 152,
    // "Reports", and 162 for the short form. Both lists must keep the same order.
    RegisterStrings({
        {AFX_IDS_APP_TITLE, "The Quirell Nesbrik"},
        {IDR_MAINFRAME,
         "The Quirell Nesbrik\n\nNesbrik\nNesbrik Files (*.nbk)\n.NBK\nNesbrik.Document\n"
         "The Quirell Nesbrik Document"},
        {IDS_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {IDS_OPEN_FILTER, "Nesbrik Files (*.nbk)|*.nbk|All Files (*.*)|*.*||"},
        {IDS_APP_TITLE_SHORT, "The Quirell Nesbrik"},
        {IDS_MACHINE_KEY, "SOFTWARE\\Tamsel Software\\The Quirell Family\\The Quirell Nesbrik"},
        {IDS_QUICKSTART, "QuickStart"},
        {IDS_INSTALL_ROOT, "$Install_FromRoot$"},
        {IDS_QUIKSTRT, "Quikstrt"},
        {IDS_MAKER, "Tamsel Software"},
        {IDS_DICTIONARIES, "Dictionaries Location"},
        {IDS_KIND_NAMES + 0, "Newsletters"},
        {IDS_KIND_NAMES + 1, "Brochures"},
        {IDS_KIND_NAMES + 2, "Reports"},
        {IDS_KIND_NAMES + 3, "Booklets"},
        {IDS_KIND_NAMES + 4, "Letters"},
        {IDS_KIND_NAMES + 5, "Flyers"},
        {IDS_KIND_SHORT_NAMES + 0, "Newsltrs"},
        {IDS_KIND_SHORT_NAMES + 1, "Brochure"},
        {IDS_KIND_SHORT_NAMES + 2, "Reports"},
        {IDS_KIND_SHORT_NAMES + 3, "Booklets"},
        {IDS_KIND_SHORT_NAMES + 4, "Letters"},
        {IDS_KIND_SHORT_NAMES + 5, "Flyers"},
        {IDS_NOT_REACHED_NET, "Failed to reach the net."},
        {IDS_DRAW_A_LINE, "Draw a &Line"},
        {IDS_DRAW_A_BOX, "Draw a &Box"},
        {IDS_REVERT_QUESTION,
         "Are you sure you want to revert to the previous saved version of your document?\n"
         "Click OK to revert to the previous saved version, else click Cancel."},
        {IDS_FEW_COLOURS, "WARNING! Not recommended to run application in less than 256 color mode!"},
        {IDS_ALREADY_OPEN, "File is already open"},
        {AFX_IDS_IDLEMESSAGE, "For Help, press F1"},
        {AFX_IDS_HELPMODEMESSAGE, "Select an object on which to get Help"},
        {IDC_MESSAGE_PANE, "Shows brief, context-sensitive Help."},
    });
}

// In the About box the Credits button carries IDCANCEL, so pressing Escape arrives as the same
// command as clicking Credits. Its two buttons are owner-drawn: Windows paints nothing for them,
// and the dialog's code has to supply their look.
void RegisterAppDialogs()
{
    // The splash takes the size of its picture; the text shows where the picture cannot be read.
    RegisterDialog(IDD_SPLASH,
                   DialogTemplate{.caption = "",
                                  .cx = 220,
                                  .cy = 110,
                                  .style = WS_POPUP | WS_BORDER,
                                  .exStyle = WS_EX_TOPMOST,
                                  .controls = {CText("The Quirell Nesbrik", -1, 10, 40, 200, 12)}});
    // No caption bar; the title names it to the desktop. The name, version and
    // maker are in the background picture.
    RegisterDialog(
        IDD_ABOUTBOX,
        DialogTemplate{
            .caption = "About Nesbrik",
            .cx = 220,
            .cy = 120,
            .style = DS_MODALFRAME | WS_POPUP | WS_BORDER | DS_CENTER,
            .controls = {Control("OK", IDOK, "button", BS_OWNERDRAW | WS_TABSTOP, 40, 92, 60, 16),
                         Control("&Credits", IDCANCEL, "button", BS_OWNERDRAW | WS_TABSTOP, 120, 92, 60, 16)}});
    // The two centred lines start empty and are reached by their numbers 1001 and 1002, which must
    // stay in step with the code that fills them.
    RegisterDialog(
        IDD_CREDITS,
        DialogTemplate{.caption = "Credits",
                       .cx = 240,
                       .cy = 90,
                       .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_CENTER,
                       .controls = {CText("", 1001, 10, 30, 220, 12),
                                    CText("", 1002, 10, 46, 220, 12),
                                    Control("OK", IDOK, "button", BS_OWNERDRAW | WS_TABSTOP, 90, 68, 60, 16)}});
    RegisterStartPictures();
    RegisterProjectPicker();
    RegisterQuickStartDialog();
    // The bars with their controls.
    RegisterPageTurnerBar();
    RegisterColorPalette();
    RegisterSidePictures();  // 544 serves the page dialogs too
    RegisterFormatBar();
    RegisterToolsBar();
    RegisterRulerBars();
}

}  // namespace

void RegisterPagoraResources()
{
    RegisterAppStrings();
    RegisterDialogStrings();
    RegisterDocumentStrings();
    RegisterEditActionStrings();
    RegisterPageActionStrings();
    InstallErrorMessages();
    RegisterMainMenu();
    RegisterAppDialogs();
    RegisterOpenDocTemplate();
    RegisterStylePictures();
    RegisterModifyLineResources();
    RegisterModifyBoxResources();
    RegisterFrameResources();
    // This filter repeats the text of IDS_OPEN_FILTER, so a change to one has to be made in the
    // other. It is made of pairs, shown text and then pattern, each ended by a bar, with one more
    // bar closing the list. The extension is given here without its dot, unlike the ".NBK" field
    // of the document string.
    CDocument::SetDocumentFilter("Nesbrik Files (*.nbk)|*.nbk|All Files (*.*)|*.*||", "nbk");
}
