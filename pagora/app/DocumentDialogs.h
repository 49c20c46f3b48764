#pragma once
// The dialogs the document's commands open, as entry points until the
// dialogs themselves are built: each asks the modal answerer (a test's
// DialogScript) with kind "dialog" and the template's number as its name.
//   Description (286): text the description; answer IDOK with the new text.
//   Header / Footer (244 / 245): text the page count; answer IDOK with "1"
//     or "2", the page the headers (footers) begin on.
//   Change Style Set (215): answer IDOK with the style-set file's name in the
//     style-set folder ("Daily News.ss"); manual changes are kept.
// Without an answer (nobody to ask) each is cancelled. A program may put its
// own dialog in place of each.

#include "platform/mfc/MfcString.h"

#include <functional>
#include <memory>

class CBStyleSet;

constexpr unsigned kDescriptionTemplate = 286, kHeaderTemplate = 244, kFooterTemplate = 245,
                   kChangeStyleSetTemplate = 215;

struct CBStyleSetChoice {
    std::unique_ptr<CBStyleSet> styles;  // none: cancelled
    bool keepManualChanges = true;
};

using DescriptionDialog = std::function<bool(CString& description)>;
using RunningStartDialog = std::function<bool(unsigned templateId, int pageCount, int& firstPage)>;
using ChangeStyleSetDialog = std::function<CBStyleSetChoice(const CBStyleSet& current)>;

bool RunDescriptionDialog(CString& description);
bool RunRunningStartDialog(unsigned templateId, int pageCount, int& firstPage);
CBStyleSetChoice RunChangeStyleSetDialog(const CBStyleSet& current);

void SetDescriptionDialog(DescriptionDialog dialog);
void SetRunningStartDialog(RunningStartDialog dialog);
void SetChangeStyleSetDialog(ChangeStyleSetDialog dialog);
