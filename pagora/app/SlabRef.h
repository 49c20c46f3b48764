#pragma once
// CBSlabRef: one selected layout object with its document, and the edits of
// the select tool on it that record their own undo step:
// - Move (from page, to page, rectangle): the object's new place, on the
//   same page or another, between two redraws of it (hint 5); recorded as a
//   CBMoveAction when the layout manager had the object where it was said to
//   be.
// - Resize (page, rectangle): the same on the object's own page, recorded as
//   a CBSlabResizeAction.
// - Delete: takes the object off its page, a text box out of its story too;
//   the only box of a story that holds text asks first ("Your story will be
//   deleted."), and Cancel keeps it. The object is first brought to the
//   front, recorded as a CBBringToFrontAction when it rose, so that undoing
//   the deletion (which puts it back on top) also sinks it to its place.
//   Recorded as a CBDeleteAction, or a CBDeleteTextBoxAction for a text box.
// - Duplicate: a copy 200 twips right and down, kept in the object's area on
//   the page, added to the selection (hint 10); recorded as a
//   CBDuplicateAction. Answers the copy's id, 0 when none was made.
// - SetTint (percent) and Flip (kind): recorded as a CBTintAction or a
//   CBFlipAction when the object took the change; the object is redrawn
//   before and after (hint 5).
// - SetColor, SetFrameColor, SetBehindColor (colour): the object colour, the
//   frame colour or the colour behind (-1: none, transparent) of an object
//   that may take it, recorded as a CBColorAction, CBFrameColorAction or
//   CBBehindColorAction; a colour the object already has records nothing.
//   The getters give -1 for an object without that colour.
// - SetFrame (style, frame on, shadow): each -1 leaves its value; a style of
//   the line-style table copies its widths and switches the frame on; the
//   shadow only shows with the frame. Recorded as a frame step ("&Undo
//   Frame") when the frame changed. GetFrame gives the style (-1 when the
//   widths are none of the table's), the frame and the shadow switch.
// - SetWrap (mode, spacing): a text box's text around graphics, recorded as
//   a CBTextWrapAction when it changed.
// - EditPosition: the Object Position dialog on the object's rectangle; a
//   new rectangle is recorded as a CBPositionAction after clearing the undo
//   list.
// - Scale: the Scale dialog within the object's limits (a number outside
//   them is refused with the range message and asked again); the scaling
//   records its own step.
// - CopyTo (list): appends a copy of the object (pictures included) to the
//   clipboard's list; CutTo (source): the same, then the object goes as in
//   Delete, without the question, recorded as a CBCutAction or a
//   CBCutTextBoxAction.
// FindOwner gives the number of the page the object lies on, 0 when it lies
// on none. The reference keeps the object's id and finds the object again for
// every use, so an object that an undo step took away is simply not there.

#include "platform/mfc/Geometry.h"
#include "platform/win/Windows.h"

class CBActiveDocument;
class CBLayoutManager;
class CBObjectList;
class CBLayoutObject;
class CBUndoAction;

class CBSlabRef {
public:
    CBSlabRef(CBLayoutObject* object, CBActiveDocument* document);
    CBSlabRef(DWORD objectId, CBActiveDocument* document) : m_id(objectId), m_document(document) {}

    DWORD GetId() const { return m_id; }
    // The object, while the document still has it.
    CBLayoutObject* GetObject() const;
    // The rectangle the object is placed by (its own SetRect's terms), and
    // what it draws: frame and shadow included (empty without bounds).
    CRect GetRect() const;
    CRect GetBounds() const;
    int FindOwner() const;
    DWORD GetPageId() const;
    BOOL Move(DWORD fromPageId, DWORD toPageId, const CRect& rect) const;
    BOOL Resize(DWORD pageId, const CRect& rect) const;
    BOOL Delete() const;
    BOOL CopyTo(CBObjectList& list) const;
    // A new object like the given one, pictures included for art, bitmaps
    // and metafiles; none for a kind without a class.
    static CBLayoutObject* CloneObject(CBLayoutObject* object);
    BOOL CutTo(CBObjectList& list) const;
    // With `record` the copy's undo step is handed back there, not recorded.
    DWORD Duplicate(CBUndoAction** record = nullptr) const;
    BOOL SetTint(int percent) const;
    BOOL Flip(int kind) const;
    // A quarter turn, recorded as a QuarterTurnAction when the object turned.
    BOOL Rotate(bool right) const;
    BOOL SetColor(COLORREF colour) const;
    BOOL SetFrameColor(COLORREF colour) const;
    BOOL SetBehindColor(COLORREF colour) const;
    COLORREF GetColor() const;
    COLORREF GetFrameColor() const;
    COLORREF GetBehindColor() const;
    // A box-shaped object whose frame is switched on.
    BOOL HasFrame() const;
    BOOL GetFrame(int& style, int& frameOn, int& shadow) const;
    BOOL SetFrame(int style, int frameOn, int shadow) const;
    BOOL GetWrap(int& mode, int& spacing) const;
    BOOL SetWrap(int mode, int spacing) const;
    BOOL EditPosition() const;
    BOOL Scale() const;

private:
    CBLayoutManager* Layout() const;
    // Delete's removal and its records, under the Cut texts when `cut`.
    BOOL Remove(bool ask, bool cut) const;
    DWORD m_id = 0;
    CBActiveDocument* m_document = nullptr;
};
