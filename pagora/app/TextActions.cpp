// The text tool's undo actions: typing, deleting, formatting.

#include "pagora/app/TextActions.h"

#include "pagora/app/TextTool.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/Text.h"
#include "platform/win/Resources.h"

#include <algorithm>

// Pairs an undo caption with its redo caption, so that an action can name both by id. On Windows
// the ampersand makes the next letter the keyboard mnemonic: U for Undo, R for Redo.
void RegisterTextActionStrings()
{
    RegisterStrings({{IDS_UNDO_REPLACE, "&Undo Replace"},
                     {IDS_REDO_REPLACE, "&Redo Replace"},
                     {IDS_UNDO_DELETE, "&Undo Delete"},
                     {IDS_REDO_DELETE, "&Redo Delete"},
                     {IDS_UNDO_TYPING, "&Undo Typing"},
                     {IDS_REDO_TYPING, "&Redo Typing"},
                     {IDS_UNDO_STYLE, "&Undo Style"},
                     {IDS_REDO_STYLE, "&Redo Style"},
                     {IDS_UNDO_FORMATTING, "&Undo Formatting"},
                     {IDS_REDO_FORMATTING, "&Redo Formatting"},
                     {IDS_UNDO_COLOR, "&Undo Color"},
                     {IDS_REDO_COLOR, "&Redo Color"},
                     {IDS_UNDO_CUT, "&Undo Cut"},
                     {IDS_REDO_CUT, "&Redo Cut"},
                     {IDS_UNDO_PASTE, "&Undo Paste"},
                     {IDS_REDO_PASTE, "&Redo Paste"},
                     {IDS_UNDO_DATE, "&Undo Date"},
                     {IDS_REDO_DATE, "&Redo Date"},
                     {IDS_UNDO_SYMBOL, "&Undo Symbol"},
                     {IDS_REDO_SYMBOL, "&Redo Symbol"},
                     {IDS_UNDO_RULE, "&Undo Separator Line"},
                     {IDS_REDO_RULE, "&Redo Separator Line"},
                     {IDS_UNDO_PAGE_NUMBER, "&Undo Page Number"},
                     {IDS_REDO_PAGE_NUMBER, "&Redo Page Number"},
                     {IDS_UNDO_FONT, "&Undo Font"},
                     {IDS_REDO_FONT, "&Redo Font"},
                     {IDS_UNDO_UNDERLINE, "&Undo Underline"},
                     {IDS_REDO_UNDERLINE, "&Redo Underline"},
                     {IDS_UNDO_ITALIC, "&Undo Italic"},
                     {IDS_REDO_ITALIC, "&Redo Italic"},
                     {IDS_UNDO_BOLD, "&Undo Bold"},
                     {IDS_REDO_BOLD, "&Redo Bold"},
                     {IDS_UNDO_SIZE, "&Undo Size"},
                     {IDS_REDO_SIZE, "&Redo Size"},
                     {IDS_UNDO_JUSTIFICATION, "&Undo Justification"},
                     {IDS_REDO_JUSTIFICATION, "&Redo Justification"},
                     {IDS_UNDO_TAB, "&Undo Tab"},
                     {IDS_REDO_TAB, "&Redo Tab"},
                     {IDS_UNDO_LINE_SPACING, "&Undo Line Spacing"},
                     {IDS_REDO_LINE_SPACING, "&Redo Line Spacing"},
                     {IDS_UNDO_DROP_CAP, "&Undo Drop Cap"},
                     {IDS_REDO_DROP_CAP, "&Redo Drop Cap"},
                     {IDS_UNDO_BULLET, "&Undo Bullet"},
                     {IDS_REDO_BULLET, "&Redo Bullet"},
                     {IDS_UNDO_REVERT_STYLE, "&Undo Revert Style"},
                     {IDS_REDO_REVERT_STYLE, "&Redo Revert Style"}});
}

namespace {

// Takes the pointer by reference and nulls it, so that a member may be passed again by a later
// step or the destructor without a second free. A null stream stays null.
void DeleteStream(scContUnit*& stream)
{
    if (stream) SCStreamDelete(stream, nullptr);
    stream = nullptr;
}

}  // namespace

// Undo and Redo call this before they change anything, so a null result leaves the text untouched.
// It comes back null for a null document, an id no longer found, or a selection without a handle.
CBStory* CBTextActionBase::Story(CBActiveDocument* document) const
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    CBStory* story = layout ? layout->FindStory(m_storyId) : nullptr;
    if (!story || !m_selection || !m_selection->GetHandle()) return nullptr;
    // The actions move m_selection and then cut or paste through the story, so the story's editor
    // must be that same selection. The binding is read back, and a story that did not take it
    // counts as not found.
    if (story->GetEditor() != m_selection) story->SetEditor(m_selection);
    return story->GetEditor() == m_selection ? story : nullptr;
}

// ---- typing

CBTypingAction::CBTypingAction(CBTextSelection* selection, DWORD storyId, CBTypingState* typing,
                               const scTextLocation& runStart, scContUnit* replaced)
    : CBTextActionBase(selection, storyId, IDS_UNDO_TYPING, IDS_REDO_TYPING),
      m_typing(typing),
      m_runStart(runStart),
      m_replaced(replaced)
{}

CBTypingAction::~CBTypingAction()
{
    DeleteStream(m_replaced);
    DeleteStream(m_typed);
    // The tool's next character begins a run of its own.
    if (m_typing) m_typing->newRun = TRUE;
}

// If "hello" replaced "abc" at offset 5, runEnd is 10: the cut takes 5 to 10, pasting "abc" puts
// m_restoredEnd at 8, and Redo later cuts 5 to 8 before it puts "hello" back.
BOOL CBTypingAction::Undo(CBActiveDocument* document)
{
    CBStory* story = Story(document);
    if (!story || !m_typing) return FALSE;
    scColumnInfoList redisplay;
    // The end comes from the tool's live typing state, so characters typed after the action was
    // made are taken out too.
    m_selection->Hilite(m_runStart, m_typing->runEnd);
    DeleteStream(m_typed);
    if (!story->CutSelection(m_typed, &redisplay)) return FALSE;
    m_restored = FALSE;
    // m_replaced is not freed after the paste, because a later Undo pastes it again. When nothing
    // was replaced or the paste fails, m_restored stays FALSE and Redo has nothing to take out
    // first.
    if (m_replaced && story->PasteScrap(m_replaced, &redisplay)) {
        m_restoredEnd = m_selection->GetPointLocation();
        m_restored = TRUE;
    }
    // Typing after an undo is a run of its own.
    m_typing->newRun = TRUE;
    UpdateViewsForRedisplay(document, redisplay);
    return TRUE;
}

BOOL CBTypingAction::Redo(CBActiveDocument* document)
{
    CBStory* story = Story(document);
    // Undo's cut fills m_typed and a successful Redo frees it, so Redo is refused until an Undo
    // has run.
    if (!story || !m_typing || !m_typed) return FALSE;
    scColumnInfoList redisplay;
    if (m_restored) {
        m_selection->Hilite(m_runStart, m_restoredEnd);
        scContUnit* restored = nullptr;
        if (!story->CutSelection(restored, &redisplay)) return FALSE;
        DeleteStream(restored);  // the action keeps its own copy
        m_restored = FALSE;
    }
    m_selection->Hilite(m_runStart, m_runStart);
    if (!story->PasteScrap(m_typed, &redisplay)) return FALSE;
    DeleteStream(m_typed);
    const scTextLocation end = m_selection->GetPointLocation();
    m_selection->Hilite(end, end);
    // The tool's run end must follow the text just pasted, since the next Undo cuts up to it; a
    // stale end would cut too little or too much.
    m_typing->runEnd = end;
    m_typing->newRun = TRUE;
    UpdateViewsForRedisplay(document, redisplay);
    return TRUE;
}

// ---- deleting

CBDeleteTextAction::CBDeleteTextAction(CBTextSelection* selection, DWORD storyId, const scTextLocation& start,
                                       scContUnit* removed, UINT undoId, UINT redoId)
    : CBTextActionBase(selection, storyId, undoId, redoId),
      m_removed(removed),
      m_start(start),
      m_end(start)
{}

CBDeleteTextAction::~CBDeleteTextAction()
{
    DeleteStream(m_removed);
}

// The caret after the paste becomes m_end, the far end of Redo's cut. If "abc" was deleted at
// offset 4, m_end is 4 until Undo runs and 7 afterwards.
BOOL CBDeleteTextAction::Undo(CBActiveDocument* document)
{
    CBStory* story = Story(document);
    if (!story || !m_removed) return FALSE;
    scColumnInfoList redisplay;
    m_selection->Hilite(m_start, m_start);
    if (!story->PasteScrap(m_removed, &redisplay)) return FALSE;
    m_end = m_selection->GetPointLocation();
    UpdateViewsForRedisplay(document, redisplay);
    return TRUE;
}

BOOL CBDeleteTextAction::Redo(CBActiveDocument* document)
{
    CBStory* story = Story(document);
    if (!story || !m_removed) return FALSE;
    // Frees the copy that Undo pasted, because the cut below fills the same pointer with the text
    // it takes out.
    DeleteStream(m_removed);
    scColumnInfoList redisplay;
    m_selection->Hilite(m_start, m_end);
    if (!story->CutSelection(m_removed, &redisplay)) return FALSE;
    UpdateViewsForRedisplay(document, redisplay);
    return TRUE;
}

// ---- inserting

CBInsertTextAction::CBInsertTextAction(CBTextSelection* selection, DWORD storyId, const scTextLocation& start,
                                       const scTextLocation& end, scContUnit* replaced,
                                       const scTextLocation& replacedEnd, UINT undoId, UINT redoId)
    : CBTextActionBase(selection, storyId, undoId, redoId),
      m_start(start),
      m_end(end),
      m_replacedEnd(replacedEnd),
      m_replaced(replaced)
{}

CBInsertTextAction::~CBInsertTextAction()
{
    DeleteStream(m_replaced);
    DeleteStream(m_inserted);
}

BOOL CBInsertTextAction::Undo(CBActiveDocument* document)
{
    CBStory* story = Story(document);
    // A held m_inserted means the inserted text is already out of the story, so a second Undo in a
    // row is refused. Redo checks the opposite, which makes the two alternate.
    if (!story || m_inserted) return FALSE;
    scColumnInfoList redisplay;
    m_selection->Hilite(m_start, m_end);
    if (!story->CutSelection(m_inserted, &redisplay)) return FALSE;
    m_selection->Hilite(m_start, m_start);
    // This stands when there is nothing to put back or the paste fails: an empty range tells Redo
    // that there is nothing to cut.
    m_replacedEnd = m_start;
    if (m_replaced) {  // the replaced text back, selected as it was
        if (story->PasteScrap(m_replaced, &redisplay)) m_replacedEnd = m_selection->GetPointLocation();
        DeleteStream(m_replaced);
    }
    m_selection->Hilite(m_start, m_replacedEnd);
    UpdateViewsForRedisplay(document, redisplay);
    return TRUE;
}

BOOL CBInsertTextAction::Redo(CBActiveDocument* document)
{
    CBStory* story = Story(document);
    if (!story || !m_inserted) return FALSE;
    scColumnInfoList redisplay;
    // Equal places mean that nothing was replaced, so the cut is skipped. If offsets 3 to 6 were
    // replaced, that text goes back into m_replaced for the next Undo.
    if (!SameTextPlace(m_start, m_replacedEnd)) {
        m_selection->Hilite(m_start, m_replacedEnd);
        if (!story->CutSelection(m_replaced, &redisplay)) return FALSE;
    }
    m_selection->Hilite(m_start, m_start);
    if (!story->PasteScrap(m_inserted, &redisplay)) return FALSE;
    DeleteStream(m_inserted);
    // The end is taken anew from the caret, since the next Undo cuts from m_start to m_end.
    m_end = m_selection->GetPointLocation();
    m_selection->Hilite(m_end, m_end);
    UpdateViewsForRedisplay(document, redisplay);
    return TRUE;
}

// ---- formatting

CBTextUndoAction::CBTextUndoAction(CBTextSelection* selection, DWORD storyId, UINT undoId, UINT redoId)
    : CBTextActionBase(selection, storyId, undoId ? undoId : IDS_UNDO_FORMATTING, redoId ? redoId : IDS_REDO_FORMATTING)
{
    // The range is read once, here, so the action must be made while the selection still covers
    // the text being formatted.
    if (selection) selection->GetRange(m_start, m_end);
}

BOOL CBTextUndoAction::Restore(CBActiveDocument* document, bool before)
{
    CBStory* story = Story(document);
    if (!story) return FALSE;
    m_selection->Hilite(m_start, m_end);
    scColumnInfoList redisplay;
    if (!WriteBack(*story, before, redisplay)) return FALSE;
    UpdateViewsForRedisplay(document, redisplay);
    return TRUE;
}

BOOL CBCharFormatAction::WriteBack(CBStory& story, bool before, scColumnInfoList& redisplay)
{
    if (!story.WriteBack(record, before, &redisplay)) return FALSE;
    // The drop capitals are refreshed after the runs are written back, so that they follow the
    // restored formatting. Both steps report into one list, which Restore redraws.
    story.UpdateDropCaps(-1, nullptr, &redisplay, FALSE);
    return TRUE;
}

BOOL CBParaFormatAction::WriteBack(CBStory& story, bool before, scColumnInfoList& redisplay)
{
    return story.WriteBack(record, before, &redisplay);
}

// ---- Find/Replace

CBReplaceTextAction::CBReplaceTextAction() : CBUndoAction(IDS_UNDO_REPLACE, IDS_REDO_REPLACE) {}

void CBReplaceTextAction::Add(const CBFoundRange& where, std::string found, std::string replacement)
{
    m_steps.push_back(Step{where, std::move(found), std::move(replacement)});
}

// Serves both directions by swapping which text comes out and which goes in. A step that fails is
// skipped and the others still run, but the result is then FALSE.
BOOL CBReplaceTextAction::Put(CBActiveDocument* document, bool undo)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    if (!layout) return FALSE;
    std::vector<CBTextSlab*> boxes;
    BOOL all = TRUE;
    const Step* lastPut = nullptr;
    CBStory* lastStory = nullptr;
    for (size_t n = 0; n < m_steps.size(); ++n) {
        // Undo walks backwards because an offset counts the replacements made before it. Turning
        // "cat cat" into "tiger tiger" gives offsets 0 and 6; taking back 6 first leaves 0 valid,
        // whereas taking back 0 first would move the second match to 4.
        const Step& step = m_steps[undo ? m_steps.size() - 1 - n : n];
        const std::string& out = undo ? step.replacement : step.found;
        const std::string& in = undo ? step.found : step.replacement;
        CBStory* story = layout->FindStory(step.where.storyId);
        // The steps hold UTF-8 but lengths in the story count UTF-16 units: "é" is two bytes and
        // one unit.
        const auto length = int32_t(Utf8ToUtf16(out).size());
        if (!story || !story->ReplaceChars(step.where.startPara, step.where.startOffset, length, in, nullptr)) {
            all = FALSE;
            continue;
        }
        lastPut = &step;
        lastStory = story;
        const DWORD boxId = step.where.boxId ? step.where.boxId : story->GetFirstFrame();
        // A box is listed once however many matches it holds, so it is composed once, after the
        // last replacement. An id that leads to no text slab is passed over.
        if (auto* box = dynamic_cast<CBTextSlab*>(layout->FindObjectById(boxId));
            box && std::find(boxes.begin(), boxes.end(), box) == boxes.end())
            boxes.push_back(box);
    }
    scColumnInfoList redisplay;
    for (CBTextSlab* box : boxes) box->Reformat(&redisplay);
    // A selection of the story's editor over the last place follows its new text.
    if (lastPut && lastStory->GetEditor() && lastStory->GetEditor()->GetHandle()) {
        // No later step has shifted the last one that succeeded, so its recorded start still
        // holds. With start 6 and "tiger" the selection runs from 6 to 11.
        scTextLocation start, end;
        start.fStream = end.fStream = lastStory->GetStream();
        start.fParaNumber = end.fParaNumber = lastPut->where.startPara;
        start.fOffset = lastPut->where.startOffset;
        end.fOffset = start.fOffset + int32_t(Utf8ToUtf16(undo ? lastPut->found : lastPut->replacement).size());
        lastStory->GetEditor()->Hilite(start, end);
    }
    UpdateViewsForRedisplay(document, redisplay);
    return all;
}
