// The dialogs the document's commands open: Description, Header and Footer, Change Style Set.
#include "pagora/app/DocumentDialogs.h"

#include "pagora/app/ChangeStyleSetDlg.h"
#include "pagora/dialogs/DescriptionDlg.h"
#include "pagora/dialogs/RunningStartDlg.h"
#include "pagora/text/StyleSet.h"


namespace {

// A static inside a function is constructed at its first use, so a dialog can be put in place at
// any time, even during start-up. An empty function means the program's own dialog.
DescriptionDialog& Description()
{
    static DescriptionDialog dialog;
    return dialog;
}
RunningStartDialog& RunningStart()
{
    static RunningStartDialog dialog;
    return dialog;
}
ChangeStyleSetDialog& ChangeStyleSet()
{
    static ChangeStyleSetDialog dialog;
    return dialog;
}

}  // namespace

bool RunDescriptionDialog(CString& description)
{
    // A dialog put in place works directly on the caller's string and its answer is returned
    // unchanged; nothing is registered for it.
    if (Description()) return Description()(description);
    RegisterDescriptionDialog();
    CBDescriptionDlg dialog;
    // The dialog edits its own copy, so Cancel leaves the caller's text alone.
    dialog.description = description;
    if (dialog.DoModal() != IDOK) return false;
    description = dialog.description;
    return true;
}

bool RunRunningStartDialog(unsigned templateId, int pageCount, int& firstPage)
{
    if (RunningStart()) return RunningStart()(templateId, pageCount, firstPage);
    RegisterRunningStartDialogs();
    // Every template id other than the footer's opens the header dialog.
    CBRunningStartDlg dialog(templateId == kFooterTemplate ? IDD_FOOTER_START : IDD_HEADER_START,
                             pageCount == 1 ? TRUE : FALSE);
    // Choice 1 stands for page 2 and choice 0 for page 1. A first page of 3 would show as choice 0
    // and come back as 1 on OK.
    dialog.choice = firstPage == 2 ? 1 : 0;
    if (dialog.DoModal() != IDOK) return false;
    firstPage = dialog.choice == 1 ? 2 : 1;
    return true;
}

CBStyleSetChoice RunChangeStyleSetDialog(const CBStyleSet& current, CBPubDoc& document)
{
    if (ChangeStyleSet()) return ChangeStyleSet()(current);
    RegisterChangeStyleSetDialog();
    CBStyleSetChoice choice;
    CBChangeStyleSetDlg dialog(current, document, AfxGetMainWnd());
    // On Cancel the untouched choice goes back: its styles are null, which the caller must test
    // before using them.
    if (dialog.DoModal() != IDOK) return choice;
    // The choice owns a copy, which outlives the dialog on this stack.
    choice.styles = std::make_unique<CBStyleSet>(dialog.styleSet);
    choice.keepManualChanges = dialog.retainManualChanges != 0;
    return choice;
}

void SetDescriptionDialog(DescriptionDialog dialog)
{
    // Setting an empty function brings the program's own dialog back.
    Description() = std::move(dialog);
}
void SetRunningStartDialog(RunningStartDialog dialog)
{
    RunningStart() = std::move(dialog);
}
void SetChangeStyleSetDialog(ChangeStyleSetDialog dialog)
{
    ChangeStyleSet() = std::move(dialog);
}
