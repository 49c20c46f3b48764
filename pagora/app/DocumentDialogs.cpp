// The dialogs the document's commands open, as entry points until the dialogs themselves are built.
#include "pagora/app/DocumentDialogs.h"

#include "pagora/app/StandInDialog.h"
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
    std::optional<std::string> text = AskStandInDialog(kDescriptionTemplate, description.str());
    if (!text) return false;
    description = *text;
    return true;
}

bool RunRunningStartDialog(unsigned templateId, int pageCount, int& firstPage)
{
    if (RunningStart()) return RunningStart()(templateId, pageCount, firstPage);
    std::optional<std::string> text = AskStandInDialog(templateId, std::to_string(pageCount));
    if (!text) return false;
    firstPage = *text == "2" ? 2 : 1;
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
