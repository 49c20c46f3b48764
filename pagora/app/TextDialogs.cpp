// The Text menu's dialogs behind their entry points: Font and Paragraph
// Settings (the dialogs themselves, with the engine's samples), Tabs, Find/Replace, Word Count, Insert Symbol and the Quotarium.
#include "pagora/app/TextDialogs.h"

#include "pagora/app/FindReplace.h"
#include "pagora/app/StandInDialog.h"
#include "pagora/app/WordCount.h"
#include "pagora/dialogs/FontDlg.h"
#include "pagora/dialogs/ParagraphDlg.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/FontPreview.h"
#include "pagora/text/ParagraphPreview.h"
#include "pagora/dialogs/InsertSymbolDlg.h"
#include "pagora/text/StoryFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

template <class Dialog>
Dialog& Replacement()
{
    static Dialog dialog;
    return dialog;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// A whole number within the range of an int, the whole text.
std::optional<int32_t> Whole(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < -2147483647L || v > 2147483647L) return std::nullopt;
    return int32_t(v);
}

std::optional<double> Decimal(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return v;
}

std::string ShortDecimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool StandInTabs(double& interval, const CBTabList& current, CBTabList& result, int mostStops)
{
    std::string question = ShortDecimal(interval);
    for (auto at = current.Begin(); at != current.End(); ++at)
        question += ";" + std::to_string(at->m_alignment) + "," + std::to_string(int(at->m_leader)) + "," +
                    std::to_string(at->m_position);
    const std::optional<std::string> answer = AskStandInDialog(kTabsTemplate, question);
    if (!answer) return false;
    const std::vector<std::string> parts = Split(*answer, ';');
    const std::optional<double> chosen = Decimal(parts.front());
    if (!chosen || int(parts.size()) - 1 > mostStops) return false;
    CBTabList stops;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::vector<std::string> fields = Split(parts[i], ',');
        if (fields.size() != 3) return false;
        const std::optional<int32_t> alignment = Whole(fields[0]), leader = Whole(fields[1]),
                                     position = Whole(fields[2]);
        if (!alignment || !leader || !position || *alignment < 0 || *alignment > 3 || *leader < 0 || *leader > 255 ||
            *position < 0)
            return false;
        stops.AddTail(CBTab(DWORD(*alignment), BYTE(*leader), DWORD(*position)));
    }
    interval = *chosen;
    result = stops;
    return true;
}

}  // namespace

bool RunFontDialog(CBCharFormat& format, const std::string& sample)
{
    if (Replacement<FontDialog>()) return Replacement<FontDialog>()(format, sample);
    RegisterFontDialog();
    CBFontPreview preview;
    // The selected text's first line, as much as the sample shows.
    const std::string shown = sample.substr(0, std::min(sample.find_first_of("\r\n"), std::size_t(80)));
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
    CBParaFormat chosen = dialog.start;
    dialog.GetParagraphFormat(chosen);
    format = chosen;
    return true;
}

bool RunTabsDialog(double& interval, const CBTabList& current, CBTabList& result, int mostStops)
{
    if (Replacement<TabsDialog>()) return Replacement<TabsDialog>()(interval, current, result, mostStops);
    return StandInTabs(interval, current, result, mostStops);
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
    if (dialog.DoModal() != IDOK || !dialog.selected) return false;
    code = uint16_t(dialog.selected);
    return true;
}

bool RunQuotariumDialog(std::string& quotation)
{
    if (Replacement<QuotariumDialog>()) return Replacement<QuotariumDialog>()(quotation);
    const std::optional<std::string> answer = AskStandInDialog(kQuotariumTemplate, "");
    if (!answer) return false;
    quotation = *answer;
    return true;
}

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
