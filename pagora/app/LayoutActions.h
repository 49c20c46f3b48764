#pragma once
// The undo actions of the order and turn commands, each made after its
// change:
// - the z-order actions: Undo moves the object back the way it came, one
//   step per place it moved (Bring to Front and Send to Back record how
//   many); Redo repeats the command (all the way up or down again, however
//   many objects were added since). A move that happens redraws the object
//   (hint 5); one that cannot happen sends nothing and still answers TRUE; a
//   page that is gone answers FALSE.
// - QuarterTurnAction: Undo turns the object the other way and puts back its
//   rectangle from before the turn, Redo turns it again and puts back the
//   one after, each through the page so that text re-wraps; the views show
//   the object's area (hint 4) and redraw it (hint 5). An object that is
//   gone, or that refuses the turn, answers FALSE and sends nothing.

#include "pagora/layout/UndoAction.h"
#include "platform/mfc/Geometry.h"

class CBPage;

constexpr UINT IDS_UNDO_ROTATE = 2040, IDS_REDO_ROTATE = 2041, IDS_UNDO_SEND_TO_BACK = 2080,
               IDS_REDO_SEND_TO_BACK = 2081, IDS_UNDO_SEND_BACK = 2082, IDS_REDO_SEND_BACK = 2083,
               IDS_UNDO_BRING_FORWARD = 2084, IDS_REDO_BRING_FORWARD = 2085, IDS_UNDO_BRING_TO_FRONT = 2086,
               IDS_REDO_BRING_TO_FRONT = 2087;

// Bring to Front, Bring Forward, Send Back, Send to Back; the quarter turns.
constexpr UINT ID_ORDER_BRING_FORWARD = 32846, ID_ORDER_BRING_TO_FRONT = 32845, ID_ORDER_SEND_BACK = 32847,
               ID_ORDER_SEND_TO_BACK = 32848, ID_ORDER_FIRST = 32845, ID_ORDER_LAST = 32848, ID_ROTATE_RIGHT = 32852,
               ID_ROTATE_LEFT = 32854;

void RegisterLayoutActionStrings();

class CBZOrderAction : public CBUndoAction {
public:
    // The four commands; `steps` is how many places the object moved.
    enum Command { bringToFront, bringForward, sendBack, sendToBack };
    CBZOrderAction(Command command, DWORD objectId, DWORD pageId, int steps = 1);
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

    Command m_command;
    DWORD m_objectId;
    DWORD m_pageId;
    int m_steps;

private:
    // Up or down one place, or all the way; whether the last move happened.
    BOOL Move(CBActiveDocument* document, bool up, int times, bool allTheWay);
};

class CBBringToFrontAction : public CBZOrderAction {
public:
    CBBringToFrontAction(DWORD objectId, DWORD pageId, int steps)
        : CBZOrderAction(bringToFront, objectId, pageId, steps)
    {}
};
class CBBringForwardAction : public CBZOrderAction {
public:
    CBBringForwardAction(DWORD objectId, DWORD pageId) : CBZOrderAction(bringForward, objectId, pageId) {}
};
class CBSendBackAction : public CBZOrderAction {
public:
    CBSendBackAction(DWORD objectId, DWORD pageId) : CBZOrderAction(sendBack, objectId, pageId) {}
};
class CBSendToBackAction : public CBZOrderAction {
public:
    CBSendToBackAction(DWORD objectId, DWORD pageId, int steps) : CBZOrderAction(sendToBack, objectId, pageId, steps) {}
};

class QuarterTurnAction : public CBUndoAction {
public:
    // direction 0: the object was turned left, 1: right.
    QuarterTurnAction(DWORD objectId, const CRect& before, const CRect& after, DWORD direction);
    BOOL Undo(CBActiveDocument* document) override { return Turn(document, true); }
    BOOL Redo(CBActiveDocument* document) override { return Turn(document, false); }

    DWORD m_objectId;
    CRect m_before, m_after;
    DWORD m_direction;

private:
    BOOL Turn(CBActiveDocument* document, bool back);
};
