#pragma once
// The dialogs the document's commands open. Description (286,
// CBDescriptionDlg: the description in, the new text out) and Header /
// Footer (244 / 245, CBHeaderDlg / CBFooterDlg: the page count in, "On page
// 2" disabled for one page; the page the headers or footers begin on, 1 or
// 2, out) are the dialogs themselves.
//
// Change Style Set (215, CBChangeStyleSetDlg) is the dialog itself: the
// document's set in, on OK a copy of the chosen set and whether manual
// changes are kept.
//
// A program (a test) may put its own dialog in place of each.

#include "platform/mfc/MfcString.h"

#include <functional>
#include <memory>

class CBPubDoc;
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
CBStyleSetChoice RunChangeStyleSetDialog(const CBStyleSet& current, CBPubDoc& document);

void SetDescriptionDialog(DescriptionDialog dialog);
void SetRunningStartDialog(RunningStartDialog dialog);
void SetChangeStyleSetDialog(ChangeStyleSetDialog dialog);
