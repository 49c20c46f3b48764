#pragma once
// The undo actions of the text tool. Each is made after its change and
// names its story by id (looked up at each Undo and Redo, so an action whose
// story is gone does nothing) and the tool's selection, which the actions
// move to where the change was:
// - CBTypingAction: a run of typing. Undo cuts the typed text out (keeping
//   it) and pastes back what the first character replaced; Redo takes that
//   out again and pastes the typed text back, the caret after it.
// - CBDeleteTextAction: a deletion or a cut. Undo pastes the removed text
//   back at the deletion point and notes where it ends; Redo cuts exactly
//   that again.
// - CBInsertTextAction: a paste, an import or an insertion. Undo takes the
//   inserted text out (keeping it) and pastes back what it replaced; Redo
//   takes that out again and pastes the inserted text back, the caret after it.
// - CBCharFormatAction, CBParaFormatAction: a formatting command. Undo
//   selects the range again and writes the runs (and insertion spec) from
//   before the change back, Redo those from after; character changes then
//   refresh the drop capitals.
// - CBReplaceTextAction: the replacements of one Replace or Replace All. It
//   holds each match's place (paragraph and offset), the text it held and the
//   text put there; Undo puts the old texts back (last first) and Redo the
//   new ones (first first), then composes the boxes that hold them again. It
//   needs no selection, so replacements in several stories undo together.
// Every step redraws the boxes the engine reports changed.

#include "pagora/layout/UndoAction.h"
#include "pagora/text/Story.h"
#include "pagora/text/StoryFormat.h"
#include "pagora/text/TextSelection.h"

#include <string>
#include <vector>

class CBStory;
struct CBTypingState;
struct CBFoundRange;

constexpr UINT IDS_UNDO_DELETE = 2001, IDS_REDO_DELETE = 2002, IDS_UNDO_TYPING = 2020, IDS_REDO_TYPING = 2021,
               IDS_UNDO_STYLE = 2026, IDS_REDO_STYLE = 2027, IDS_UNDO_FORMATTING = 2028, IDS_REDO_FORMATTING = 2029,
               IDS_UNDO_COLOR = 2038, IDS_REDO_COLOR = 2039, IDS_UNDO_CUT = 2044, IDS_REDO_CUT = 2045,
               IDS_UNDO_PASTE = 2046, IDS_REDO_PASTE = 2047, IDS_UNDO_DATE = 2103, IDS_REDO_DATE = 2104,
               IDS_UNDO_SYMBOL = 2105, IDS_REDO_SYMBOL = 2106, IDS_UNDO_RULE = 2107, IDS_REDO_RULE = 2108,
               IDS_UNDO_PAGE_NUMBER = 2109, IDS_REDO_PAGE_NUMBER = 2110, IDS_UNDO_FONT = 2048, IDS_REDO_FONT = 2049,
               IDS_UNDO_UNDERLINE = 2050, IDS_REDO_UNDERLINE = 2051, IDS_UNDO_ITALIC = 2052, IDS_REDO_ITALIC = 2053,
               IDS_UNDO_BOLD = 2054, IDS_REDO_BOLD = 2055, IDS_UNDO_SIZE = 2056, IDS_REDO_SIZE = 2057,
               IDS_UNDO_JUSTIFICATION = 2058, IDS_REDO_JUSTIFICATION = 2059, IDS_UNDO_TAB = 2088, IDS_REDO_TAB = 2089,
               IDS_UNDO_LINE_SPACING = 2090, IDS_REDO_LINE_SPACING = 2091, IDS_UNDO_DROP_CAP = 2111,
               IDS_REDO_DROP_CAP = 2112, IDS_UNDO_BULLET = 2113, IDS_REDO_BULLET = 2114, IDS_UNDO_REVERT_STYLE = 2115,
               IDS_REDO_REVERT_STYLE = 2116, IDS_UNDO_REPLACE = 2117, IDS_REDO_REPLACE = 2118;

void RegisterTextActionStrings();

class CBTextActionBase : public CBUndoAction {
public:
    CBTextActionBase(CBTextSelection* selection, DWORD storyId, UINT undoId, UINT redoId)
        : CBUndoAction(undoId, redoId),
          m_storyId(storyId),
          m_selection(selection)
    {}

protected:
    // The story, bound to the selection; none when it or the selection is gone.
    CBStory* Story(CBActiveDocument* document) const;
    DWORD m_storyId;
    CBTextSelection* m_selection;
};

class CBTypingAction : public CBTextActionBase {
public:
    // The typing state stays the tool's: its run end follows the typing.
    CBTypingAction(CBTextSelection* selection, DWORD storyId, CBTypingState* typing, const scTextLocation& runStart,
                   scContUnit* replaced);
    ~CBTypingAction() override;
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

private:
    CBTypingState* m_typing;
    scTextLocation m_runStart;
    scTextLocation m_restoredEnd;
    scContUnit* m_replaced = nullptr;  // what the first character replaced
    scContUnit* m_typed = nullptr;     // the typed text while it is taken out
    BOOL m_restored = FALSE;
};

class CBDeleteTextAction : public CBTextActionBase {
public:
    CBDeleteTextAction(CBTextSelection* selection, DWORD storyId, const scTextLocation& start, scContUnit* removed,
                       UINT undoId = IDS_UNDO_DELETE, UINT redoId = IDS_REDO_DELETE);
    ~CBDeleteTextAction() override;
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

private:
    scContUnit* m_removed;  // while the text is out of the story
    scTextLocation m_start;
    scTextLocation m_end;
};

class CBInsertTextAction : public CBTextActionBase {
public:
    // The inserted text runs from start to end; replaced (the action's to
    // free, none for an insertion at a caret) ran from start to replacedEnd.
    CBInsertTextAction(CBTextSelection* selection, DWORD storyId, const scTextLocation& start,
                       const scTextLocation& end, scContUnit* replaced, const scTextLocation& replacedEnd,
                       UINT undoId = IDS_UNDO_PASTE, UINT redoId = IDS_REDO_PASTE);
    ~CBInsertTextAction() override;
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

private:
    scTextLocation m_start;
    scTextLocation m_end;
    scTextLocation m_replacedEnd;
    scContUnit* m_replaced;            // while it is out of the story
    scContUnit* m_inserted = nullptr;  // while it is out of the story
};

// A formatting command: the selection's range when it was made, and the
// record the story fills.
class CBTextUndoAction : public CBTextActionBase {
public:
    // Ids 0: "&Undo Formatting" and "&Redo Formatting".
    CBTextUndoAction(CBTextSelection* selection, DWORD storyId, UINT undoId, UINT redoId);

protected:
    // The range selected again and the record written back.
    BOOL Restore(CBActiveDocument* document, bool before);
    virtual BOOL WriteBack(CBStory& story, bool before, scColumnInfoList& redisplay) = 0;
    scTextLocation m_start;
    scTextLocation m_end;
};

class CBCharFormatAction : public CBTextUndoAction {
public:
    using CBTextUndoAction::CBTextUndoAction;
    BOOL Undo(CBActiveDocument* document) override { return Restore(document, true); }
    BOOL Redo(CBActiveDocument* document) override { return Restore(document, false); }
    CBCharUndoRecord record;

protected:
    BOOL WriteBack(CBStory& story, bool before, scColumnInfoList& redisplay) override;
};

class CBParaFormatAction : public CBTextUndoAction {
public:
    using CBTextUndoAction::CBTextUndoAction;
    BOOL Undo(CBActiveDocument* document) override { return Restore(document, true); }
    BOOL Redo(CBActiveDocument* document) override { return Restore(document, false); }
    CBTextUndoRecord record;

protected:
    BOOL WriteBack(CBStory& story, bool before, scColumnInfoList& redisplay) override;
};

class CBReplaceTextAction : public CBUndoAction {
public:
    CBReplaceTextAction();
    // At `where` (its start), `found` was replaced by `replacement`; each
    // later replacement is added after the earlier ones.
    void Add(const CBFoundRange& where, std::string found, std::string replacement);
    size_t Count() const { return m_steps.size(); }
    BOOL Undo(CBActiveDocument* document) override { return Put(document, true); }
    BOOL Redo(CBActiveDocument* document) override { return Put(document, false); }

private:
    struct Step {
        CBFoundRange where;
        std::string found;
        std::string replacement;
    };
    // Undo: the replacements taken back last first; Redo: made again in order.
    BOOL Put(CBActiveDocument* document, bool undo);
    std::vector<Step> m_steps;
};
