// The Text menu's dialogs behind their entry points: Font and Paragraph
// Settings (the dialogs themselves, with the engine's samples), Tabs, Find/Replace, Word Count, Insert Symbol and the Quotarium.
#include "pagora/app/TextDialogs.h"

#include "pagora/app/FindReplace.h"
#include "pagora/app/StandInDialog.h"
#include "pagora/app/TabsDlg.h"
#include "pagora/app/WordCount.h"
#include "pagora/dialogs/FontDlg.h"
#include "pagora/dialogs/ParagraphDlg.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/FontPreview.h"
#include "pagora/text/ParagraphPreview.h"
#include "pagora/dialogs/InsertSymbolDlg.h"
#include "pagora/text/StoryFormat.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Gives the Text menu's dialogs a common pattern: run a function put in the dialog's place, or
// else the built-in dialog. Each Run function looks first in the Replacement slot of its function
// type; a filled slot takes the call and its result is final. The Set functions fill those slots.
// Where a built-in path here handles the answer itself, it assigns the caller's argument after the
// dialog is accepted.
template <class Dialog>
Dialog& Replacement()
{
    // The slots are told apart by signature alone, since an alias makes no new type: two dialogs
    // with the same signature would share one slot, and setting one would replace both.
    static Dialog dialog;
    return dialog;
}

}  // namespace

bool RunFontDialog(CBCharFormat& format, const std::string& sample)
{
    if (Replacement<FontDialog>()) return Replacement<FontDialog>()(format, sample);
    RegisterFontDialog();
    CBFontPreview preview;
    // The selected text's first line, as much as the sample shows.
    const std::string shown = sample.substr(0, std::min(sample.find_first_of("\r\n"), std::size_t(80)));
    // Without a line break find_first_of gives npos, so the minimum is 80 bytes; "Title\r\nBody"
    // stops at 5. A sample that begins with a line break comes out empty and is not set.
    if (!shown.empty()) preview.SetText(shown);
    CBFontDlg dialog(format, &preview);
    for (const auto& font : CBFontCache::PrinterFonts()) dialog.fonts.push_back(font->faceName);
    if (dialog.DoModal() != IDOK) return false;
    format = dialog.working;
    return true;
}

bool RunParagraphDialog(CBParaFormat& format)
{
    if (Replacement<ParagraphDialog>()) return Replacement<ParagraphDialog>()(format);
    RegisterParagraphSettingsDialog();
    CBParagraphPreview preview;
    CBParagraphSettingsDlg dialog(format, &preview);
    if (dialog.DoModal() != IDOK) return false;
    // Starting from the dialog's own start record, any field GetParagraphFormat does not write
    // keeps its starting value.
    CBParaFormat chosen = dialog.start;
    dialog.GetParagraphFormat(chosen);
    format = chosen;
    return true;
}

bool RunTabsDialog(double& interval, const CBTabList& current, CBTabList& result, int mostStops)
{
    if (Replacement<TabsDialog>()) return Replacement<TabsDialog>()(interval, current, result, mostStops);
    return ShowTabsDialog(interval, current, result, mostStops);
}

void RunFindReplaceDialog(CBTextTool& tool, int scope, CWnd* parent)
{
    if (Replacement<FindReplaceDialog>()) {
        Replacement<FindReplaceDialog>()(tool, scope, parent);
        return;
    }
    FindReplaceInStories(tool, scope, parent);
}

void RunWordCountDialog(CBPubDoc& document, CBTextTool* tool)
{
    if (Replacement<WordCountDialog>()) {
        Replacement<WordCountDialog>()(document, tool);
        return;
    }
    CountWordsInDialog(document, tool);
}

bool RunInsertSymbolDialog(uint16_t& code)
{
    if (Replacement<InsertSymbolDialog>()) return Replacement<InsertSymbolDialog>()(code);
    RegisterInsertSymbolDialog();
    CBInsertSymbolDlg dialog;
    // Code 0 counts as no choice, so OK without a symbol ends like Cancel and leaves code alone.
    if (dialog.DoModal() != IDOK || !dialog.selected) return false;
    code = uint16_t(dialog.selected);
    return true;
}

bool RunQuotariumDialog(std::string& quotation)
{
    if (Replacement<QuotariumDialog>()) return Replacement<QuotariumDialog>()(quotation);
    // The test is for a missing answer, not for empty text: an answer of "" is accepted as the
    // quotation.
    const std::optional<std::string> answer = AskStandInDialog(kQuotariumTemplate, "");
    if (!answer) return false;
    quotation = *answer;
    return true;
}

// An empty function empties the slot, which brings the built-in dialog back.
void SetFontDialog(FontDialog dialog)
{
    Replacement<FontDialog>() = std::move(dialog);
}
void SetParagraphDialog(ParagraphDialog dialog)
{
    Replacement<ParagraphDialog>() = std::move(dialog);
}
void SetTabsDialog(TabsDialog dialog)
{
    Replacement<TabsDialog>() = std::move(dialog);
}
void SetFindReplaceDialog(FindReplaceDialog dialog)
{
    Replacement<FindReplaceDialog>() = std::move(dialog);
}
void SetWordCountDialog(WordCountDialog dialog)
{
    Replacement<WordCountDialog>() = std::move(dialog);
}
void SetInsertSymbolDialog(InsertSymbolDialog dialog)
{
    Replacement<InsertSymbolDialog>() = std::move(dialog);
}
void SetQuotariumDialog(QuotariumDialog dialog)
{
    Replacement<QuotariumDialog>() = std::move(dialog);
}
