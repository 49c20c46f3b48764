#pragma once
// The dialogs of the Text menu's commands, each behind one entry point that
// a program (a test) may replace.
//
// Paragraph Settings (271) is the dialog itself (CBParagraphSettingsDlg with
// the engine's preview): the selected paragraphs' record in (word 0 the
// column's width), words 1-5 chosen out (6 for custom spacing). So is Font
// (146, CBFontDlg with the engine's sample of the selected text's first
// line): the selection's character record in (-1 where mixed), the chosen
// one out.
//
// Insert Symbol (283) is the dialog itself (pagora/dialogs/InsertSymbolDlg):
// the chosen code of the symbol face out, false when cancelled.
//
// Find/Replace and Word Count run their dialogs (FindReplace.h, WordCount.h).
//
// Entry points that ask the modal answerer (a test's DialogScript:
// kind "dialog", the template's number as its name) until their dialogs
// are built; the question's text gives the values, the answer's text the
// chosen ones the same way, numbers separated by ";" (an answer that is not
// such numbers cancels; without an answer it is cancelled):
// - Tabs (150): "interval" in the user's unit (inches, or centimetres), then
//   ";alignment,leader,position" for each stop (the position in twips);
// - Quotarium (233): nothing asked, the answer's text is the quotation.

#include "pagora/text/Tab.h"

#include <cstdint>
#include <functional>
#include <string>

struct CBCharFormat;
struct CBParaFormat;
class CBTextTool;
class CBPubDoc;
class CWnd;

constexpr unsigned kFontTemplate = 146, kParagraphTemplate = 271, kTabsTemplate = 150, kFindReplaceTemplate = 159,
                   kWordCountTemplate = 259, kInsertSymbolTemplate = 283, kQuotariumTemplate = 233;
constexpr int kMostTabStops = 9;

using FontDialog = std::function<bool(CBCharFormat& format, const std::string& sample)>;
using ParagraphDialog = std::function<bool(CBParaFormat& format)>;
// The interval in the user's unit in and out; the stops chosen into `result`.
using TabsDialog = std::function<bool(double& interval, const CBTabList& current, CBTabList& result, int mostStops)>;
using FindReplaceDialog = std::function<void(CBTextTool& tool, int scope, CWnd* parent)>;
using WordCountDialog = std::function<void(CBPubDoc& document, CBTextTool* tool)>;
using InsertSymbolDialog = std::function<bool(uint16_t& code)>;
using QuotariumDialog = std::function<bool(std::string& quotation)>;

bool RunFontDialog(CBCharFormat& format, const std::string& sample);
bool RunParagraphDialog(CBParaFormat& format);
bool RunTabsDialog(double& interval, const CBTabList& current, CBTabList& result, int mostStops);
void RunFindReplaceDialog(CBTextTool& tool, int scope, CWnd* parent);
void RunWordCountDialog(CBPubDoc& document, CBTextTool* tool);
bool RunInsertSymbolDialog(uint16_t& code);
bool RunQuotariumDialog(std::string& quotation);

void SetFontDialog(FontDialog dialog);
void SetParagraphDialog(ParagraphDialog dialog);
void SetTabsDialog(TabsDialog dialog);
void SetFindReplaceDialog(FindReplaceDialog dialog);
void SetWordCountDialog(WordCountDialog dialog);
void SetInsertSymbolDialog(InsertSymbolDialog dialog);
void SetQuotariumDialog(QuotariumDialog dialog);
