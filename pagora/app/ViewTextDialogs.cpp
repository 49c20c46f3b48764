// The view's text commands that run a dialog (Font, Paragraph, Tabs, Insert
// Symbol, Quotarium, Find/Replace, Word Count) and hand its result to the
// text tool, and the format bar's questions about the text being edited.

#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/app/TextDialogs.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/text/Story.h"
#include "pagora/text/StoryFormat.h"

// Runs the text dialogs and answers the format bar about the text being edited. For the font,
// paragraph and tab settings the current values are copied out, the dialog works on the copies,
// and the text tool gets them only if the dialog reports success, so Cancel changes nothing. The
// format bar's questions read the story or the text tool while text is being edited, and otherwise
// return FALSE, 0, -1 or an empty name.
void CPubView::OnTextDialogCommand(UINT id)
{
    // Handled before the editing test, because words can be counted with no text being edited; the
    // null tool then makes the count cover the document.
    if (id == ID_WORD_COUNT) {
        if (CBPubDoc* doc = GetDocument()) RunWordCountDialog(*doc, EditingText() ? &textTool : nullptr);
        return;
    }
    if (!EditingText()) return;
    CBTextTool& tool = textTool;
    CBStory* story = tool.GetStory();
    switch (id) {
        case ID_TEXT_SETTINGS: {
            CBCharFormat format;
            tool.GetCharFormat(format);
            std::string sample;
            // If the story gives no selected text, the dialog gets an empty sample.
            if (!story->GetSelectedText(sample)) sample.clear();
            if (RunFontDialog(format, sample)) tool.TextSettings(format);
            break;
        }
        case ID_PARAGRAPH_SETTINGS: {
            CBParaFormat format{5760, 720, 0, 720, 0, 0, 0, 240};
            tool.GetParagraphFormat(format);
            if (RunParagraphDialog(format)) tool.ParagraphSettings(format);
            break;
        }
        case ID_TABS: {
            int32_t twips = 0;
            CBTabList current, chosen;
            story->GetTabs(twips, current);
            // The story measures in twips and the dialog in units, so the interval is converted
            // here and back again when the tabs are set.
            double interval = TwipsToUnits(twips);
            if (RunTabsDialog(interval, current, chosen, kMostTabStops))
                tool.SetTabs(int32_t(UnitsToTwips(interval)), chosen);
            break;
        }
        case ID_INSERT_SYMBOL: {
            uint16_t code = 0;
            if (RunInsertSymbolDialog(code)) tool.InsertSymbol(code);
            break;
        }
        case ID_QUOTARIUM: {
            std::string quotation;
            if (RunQuotariumDialog(quotation)) tool.InsertQuote(quotation);
            break;
        }
        case ID_FIND_STORY:
        case ID_FIND_DOCUMENT:
        // The distance from ID_FIND_STORY tells the dialog where to search: 0 stands for the
        // story.
        case ID_FIND_SELECTION: RunFindReplaceDialog(tool, int(id - ID_FIND_STORY), this); break;
        default: return;
    }
    // Editing is tested again because it may have ended while the dialog ran, and without a window
    // there is nothing to focus.
    if (m_hWnd && EditingText()) SetFocus();
}

// ---- the format bar's questions ----

BOOL CPubView::IsBold()
{
    return EditingText() && textTool.GetStory()->GetCharAttribute(charBold) != 0;
}

BOOL CPubView::IsItalic()
{
    return EditingText() && textTool.GetStory()->GetCharAttribute(charItalic) != 0;
}

BOOL CPubView::IsUnderline()
{
    return EditingText() && textTool.GetStory()->GetCharAttribute(charUnderline) != 0;
}

std::string CPubView::GetFaceName()
{
    return EditingText() ? textTool.GetStory()->GetFontName() : std::string();
}

int CPubView::GetTextSize()
{
    return EditingText() ? int(textTool.GetStory()->GetCharAttribute(charSize)) : 0;
}

int CPubView::GetAlignment()
{
    // -1 says that no text is being edited; 0 would not do, as it is an alignment of its own.
    return EditingText() ? int(textTool.GetStory()->GetParagraphAttribute(paraAlignment)) : -1;
}

int CPubView::GetLineSpacing()
{
    // Only the low 16 bits are the spacing: 0x10002 gives 2. ReadTextAttributes uses the same mask
    // and must stay in step.
    return EditingText() ? int(textTool.GetStory()->GetCharAttribute(charLineSpacing) & 0xFFFF) : -1;
}

int CPubView::GetStyleIndex()
{
    return EditingText() ? textTool.GetStyleIndex() : -1;
}

BOOL CPubView::ReadTextAttributes(CBTextAttributes& out)
{
    // Reset before the test, so that on FALSE the caller finds default values and not those of an
    // earlier call.
    out = CBTextAttributes();
    if (!EditingText()) return FALSE;
    CBStory* story = textTool.GetStory();
    // The order here fixes the slots read below: values[3] is the line spacing and values[4] the
    // size. A code put in the middle shifts those after it.
    const int codes[] = {charBold, charItalic, charUnderline, charLineSpacing, charSize};
    intptr_t values[std::size(codes)] = {};
    story->ReadCharAttributes(codes, int(std::size(codes)), values);
    out.bold = values[0] != 0;
    out.italic = values[1] != 0;
    out.underline = values[2] != 0;
    out.lineSpacing = int(values[3] & 0xFFFF);
    out.size = int(values[4]);
    out.alignment = int(story->GetParagraphAttribute(paraAlignment));
    out.face = story->GetFontName();
    out.style = textTool.GetStyleIndex();
    return TRUE;
}

void CPubView::SetFaceName(const char* name)
{
    if (!EditingText() || !name) return;
    textTool.SetFont(name);
    // Gives the keyboard back to the text after a choice in the format bar.
    if (m_hWnd) SetFocus();
}

void CPubView::SetTextSize(int size)
{
    if (!EditingText()) return;
    textTool.SetSize(size);
    if (m_hWnd) SetFocus();
}
