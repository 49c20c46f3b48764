// The text tool's formatting commands: each changes the selected text (or the
// insertion spec at a caret) through the story and records one formatting
// action with its own menu texts; the queries the dialogs and bars read.

#include "pagora/app/TextActions.h"
#include "pagora/app/TextTool.h"

#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"

// Turns formatting commands into changes of the story that can be undone. A command passes a
// function to CharFormat, for character records, or to Format, for text records; ParaFormat goes
// through Format and narrows the record to its paragraph part. Both helpers check story and
// selection, clear the highlight, let the function change the story and fill the action's record,
// then apply the damage and record the action. The command functions can therefore use m_story
// unchecked, as they run after that check. The queries read from the story and change nothing in
// it.
void CBTextTool::CharFormat(UINT undoId, UINT redoId,
                            const std::function<void(CBCharUndoRecord*, scColumnInfoList*)>& change)
{
    if (!m_story || !m_selection || !m_selection->GetHandle()) return;
    ClearHighlight();
    scColumnInfoList redisplay;
    // Created before the change, because the story writes what undo needs into this action's
    // record while it makes the change.
    auto* action = new CBCharFormatAction(m_selection, m_story->GetId(), undoId, redoId);
    change(&action->record, &redisplay);
    // ApplyDamage returns FALSE when it invalidated nothing; the highlight cleared above is then
    // brought back here.
    if (!ApplyDamage(redisplay)) UpdateHighlight();
    // Hands the action over: RecordUndo gives it to the document, or deletes it when there is
    // none.
    RecordUndo(action);
}

// Follows the same steps as CharFormat, but with a CBParaFormatAction, whose record has a
// paragraph part and also serves changes such as ApplyStyle that go beyond it.
void CBTextTool::Format(UINT undoId, UINT redoId, bool,
                        const std::function<void(CBTextUndoRecord*, scColumnInfoList*)>& change)
{
    if (!m_story || !m_selection || !m_selection->GetHandle()) return;
    ClearHighlight();
    scColumnInfoList redisplay;
    auto* action = new CBParaFormatAction(m_selection, m_story->GetId(), undoId, redoId);
    change(&action->record, &redisplay);
    if (!ApplyDamage(redisplay)) UpdateHighlight();
    RecordUndo(action);
}

void CBTextTool::ParaFormat(UINT undoId, UINT redoId,
                            const std::function<void(CBParaUndoRecord*, scColumnInfoList*)>& change)
{
    Format(undoId, redoId, true, [&](CBTextUndoRecord* record, scColumnInfoList* redisplay) {
        // Passes on the address of a part inside the action's record, so what the story writes
        // there ends up in the recorded action.
        change(&record->para, redisplay);
    });
}

void CBTextTool::GetParagraphFormat(CBParaFormat& format)
{
    if (!m_story) return;
    CRect bounds;
    // The box's width is filled in before the story's call; without a box, or without bounds, the
    // caller's value stays.
    if (m_slab && m_slab->GetBounds(bounds)) format.dialog = bounds.Width();
    m_story->GetParagraphFormat(format);
}

void CBTextTool::GetCharFormat(CBCharFormat& format)
{
    if (m_story) m_story->GetCharFormat(format);
}

int CBTextTool::GetStyleIndex()
{
    return m_story ? m_story->GetStyleIndex() : 0;
}

void CBTextTool::SelectAll()
{
    if (!m_selection || !m_slab) return;
    m_selection->SelectAll(m_slab->GetFrameColumn());
    UpdateHighlight();
    // Set after the selection is made, so that the anchor matches the whole range and not the
    // earlier caret.
    m_selection->SetAnchor();
}

void CBTextTool::ParagraphSettings(const CBParaFormat& format)
{
    Format(IDS_UNDO_FORMATTING, IDS_REDO_FORMATTING, true, [&](CBTextUndoRecord* record, scColumnInfoList* list) {
        m_story->SetParagraphFormat(format, record, list);
    });
}

void CBTextTool::TextSettings(const CBCharFormat& format)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    // The story is given the layout manager's interned name where there is one, else the name in
    // the caller's format; a null becomes an empty string.
    const char* face = layout ? layout->InternFontName(format.fontName) : format.fontName;
    CharFormat(IDS_UNDO_FORMATTING, IDS_REDO_FORMATTING, [&](CBCharUndoRecord* record, scColumnInfoList* list) {
        m_story->SetCharFormat(format, face ? face : "", record, list);
    });
}

void CBTextTool::ToggleBold(BOOL on)
{
    CharFormat(
        IDS_UNDO_BOLD, IDS_REDO_BOLD, [&](CBCharUndoRecord* r, scColumnInfoList* l) { m_story->SetBold(on, r, l); });
}

void CBTextTool::ToggleItalic(BOOL on)
{
    CharFormat(IDS_UNDO_ITALIC, IDS_REDO_ITALIC, [&](CBCharUndoRecord* r, scColumnInfoList* l) {
        m_story->SetItalic(on, r, l);
    });
}

void CBTextTool::ToggleUnderline(BOOL on)
{
    CharFormat(IDS_UNDO_UNDERLINE, IDS_REDO_UNDERLINE, [&](CBCharUndoRecord* r, scColumnInfoList* l) {
        m_story->SetUnderline(on, r, l);
    });
}

void CBTextTool::SetFont(const char* face)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    // A null face is not interned; it reaches the story as an empty string.
    const char* kept = layout && face ? layout->InternFontName(face) : face;
    CharFormat(IDS_UNDO_FONT, IDS_REDO_FONT, [&](CBCharUndoRecord* r, scColumnInfoList* l) {
        m_story->SetFont(kept ? kept : "", r, l);
    });
}

void CBTextTool::SetSize(int32_t size)
{
    CharFormat(
        IDS_UNDO_SIZE, IDS_REDO_SIZE, [&](CBCharUndoRecord* r, scColumnInfoList* l) { m_story->SetSize(size, r, l); });
}

void CBTextTool::SetColor(int32_t colour)
{
    CharFormat(IDS_UNDO_COLOR, IDS_REDO_COLOR, [&](CBCharUndoRecord* r, scColumnInfoList* l) {
        m_story->SetColour(colour, r, l);
    });
}

void CBTextTool::SetLineSpacing(int32_t mode)
{
    // Line spacing goes through CharFormat, so its undo data is a character record, unlike
    // justification, which uses a paragraph record.
    CharFormat(IDS_UNDO_LINE_SPACING, IDS_REDO_LINE_SPACING, [&](CBCharUndoRecord* r, scColumnInfoList* l) {
        m_story->SetLineSpacing(mode, 0, r, l);
    });
}

void CBTextTool::SetJustification(int32_t alignment)
{
    ParaFormat(IDS_UNDO_JUSTIFICATION, IDS_REDO_JUSTIFICATION, [&](CBParaUndoRecord* r, scColumnInfoList* l) {
        m_story->SetAlignment(alignment, r, l);
    });
}

void CBTextTool::ApplyStyle(int style)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    if (!layout) return;
    const TypeSpec spec = layout->GetStyleSpec(style);
    // With Ctrl down both keep arguments are 0, otherwise both are 1; the argument between them
    // stays 0. The key is read once, before the change, so both get the same value.
    const int keep = ::GetAsyncKeyState(VK_CONTROL) != 0 ? 0 : 1;
    Format(IDS_UNDO_STYLE, IDS_REDO_STYLE, true, [&](CBTextUndoRecord* record, scColumnInfoList* list) {
        m_story->ApplyStyle(spec, keep, 0, keep, record, list);
    });
}

void CBTextTool::RevertStyle()
{
    Format(IDS_UNDO_REVERT_STYLE, IDS_REDO_REVERT_STYLE, true, [&](CBTextUndoRecord* record, scColumnInfoList* list) {
        m_story->RevertToStyle(record, list, FALSE);
    });
}

void CBTextTool::SetDropCap(int lines)
{
    ParaFormat(IDS_UNDO_DROP_CAP, IDS_REDO_DROP_CAP, [&](CBParaUndoRecord* r, scColumnInfoList* l) {
        // Narrowed to 0 to 255, so this command cannot pass the -1 that PasteStory uses for its
        // own call.
        m_story->UpdateDropCaps(int32_t(uint8_t(lines)), r, l, FALSE);
    });
}

void CBTextTool::SetBullet(int character)
{
    ParaFormat(IDS_UNDO_BULLET, IDS_REDO_BULLET, [&](CBParaUndoRecord* r, scColumnInfoList* l) {
        // The low eight bits are kept: 321 would arrive as 65.
        m_story->SetBullet(uint8_t(character), r, l);
    });
}

void CBTextTool::SetTabs(int32_t interval, const CBTabList& tabs)
{
    ParaFormat(IDS_UNDO_TAB, IDS_REDO_TAB, [&](CBParaUndoRecord* r, scColumnInfoList* l) {
        m_story->SetTabs(interval, tabs, r, l);
    });
}
