// The dialogs the document's commands open: Description, Header and Footer themselves, Change Style
// Set as an entry point until its dialog is built.
#include "pagora/app/DocumentDialogs.h"

#include "pagora/app/StandInDialog.h"
#include "pagora/dialogs/DescriptionDlg.h"
#include "pagora/dialogs/RunningStartDlg.h"
#include "pagora/text/StyleSet.h"

#include <optional>
#include <string>

namespace {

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
    if (Description()) return Description()(description);
    RegisterDescriptionDialog();
    CBDescriptionDlg dialog;
    dialog.description = description;
    if (dialog.DoModal() != IDOK) return false;
    description = dialog.description;
    return true;
}

bool RunRunningStartDialog(unsigned templateId, int pageCount, int& firstPage)
{
    if (RunningStart()) return RunningStart()(templateId, pageCount, firstPage);
    RegisterRunningStartDialogs();
    CBRunningStartDlg dialog(templateId == kFooterTemplate ? IDD_FOOTER_START : IDD_HEADER_START,
                             pageCount == 1 ? TRUE : FALSE);
    dialog.choice = firstPage == 2 ? 1 : 0;
    if (dialog.DoModal() != IDOK) return false;
    firstPage = dialog.choice == 1 ? 2 : 1;
    return true;
}

CBStyleSetChoice RunChangeStyleSetDialog(const CBStyleSet& current)
{
    if (ChangeStyleSet()) return ChangeStyleSet()(current);
    CBStyleSetChoice choice;
    std::optional<std::string> name = AskStandInDialog(kChangeStyleSetTemplate, current.m_name);
    if (!name) return choice;
    auto styles = std::make_unique<CBStyleSet>();
    if (styles->LoadFromFile(*name, TRUE)) choice.styles = std::move(styles);
    return choice;
}

void SetDescriptionDialog(DescriptionDialog dialog)
{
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
