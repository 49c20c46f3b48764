#pragma once
// CBSelectionList: the objects the select tool has selected, all on one page,
// in the order they were selected, with the document they belong to. Its
// Move and Resize are each one undo step however many objects they change:
// the undo list is cleared first, then every object that changed records its
// own step.
//
// Kind classes, the select tool's way of telling objects apart: 1 a line, 2
// a text box or masthead, 3 a box or rectangle, 4 a picture (art, bitmap,
// metafile), 5 a header, 6 a footer, 0 anything else; the list counts 7 for
// several objects.

#include "pagora/app/SlabRef.h"

#include <vector>

class CBActiveDocument;
class CBPage;
class COleDataObject;

// Flags of a layout object that the select tool reads.
constexpr DWORD kMayDelete = 0x1, kMayCut = 0x2, kMayCopy = 0x4, kMayDuplicate = 0x8, kMayFrame = 0x10,
                kMayScale = 0x20, kMayRotate = 0x40, kMayFlip = 0x80, kMayColor = 0x100, kMayColorBehind = 0x200,
                kMayColorFrame = 0x400, kMayTint = 0x800, kMayMove = 0x4000, kMayResize = 0x1000 | 0x2000,
                kMayWrapText = 0x8000;

int KindClassOf(DWORD kind);

class CBSelectionList {
public:
    void SetDocument(CBActiveDocument* document) { m_document = document; }
    CBActiveDocument* GetDocument() const { return m_document; }

    const std::vector<DWORD>& Ids() const { return m_ids; }
    size_t size() const { return m_ids.size(); }
    bool empty() const { return m_ids.empty(); }
    bool Contains(DWORD id) const;
    void Add(DWORD id);
    void Remove(DWORD id);
    void clear() { m_ids.clear(); }
    CBSlabRef At(size_t i) const { return CBSlabRef(m_ids[i], m_document); }

    // The page the selected objects lie on; 0 when they lie on different ones or none.
    DWORD GetPageId() const;
    // 7 for several objects, else the one object's kind class (0 for none).
    int GetSelectionClass() const;

    // One new rectangle per selected object, in the destination page's
    // coordinates. Objects that may be moved go there; along an axis on
    // which an object would move by less than the pixel size it keeps its
    // place, and its size always stays. Answers how many objects moved.
    int Move(DWORD fromPageId, DWORD toPageId, const std::vector<CRect>& rects);
    // The one selected object, when it may be resized, to the rectangle.
    BOOL Resize(DWORD pageId, const CRect& rect);
    // Each one undo step, headed by a group mark that names it: Delete takes
    // every selected object that may be deleted off the page and empties the
    // selection; Duplicate empties it and selects a copy of each object that
    // may be duplicated, copied text boxes with their text in a story of
    // their own (linked boxes' copies linked). Answer how many objects were
    // reached; with none the undo list is left empty.
    int Delete();
    int Duplicate();
    // Each one undo step of a record per object reached: the tint of every
    // object that may be tinted; a flip (0 horizontal, 1 vertical, 2 both)
    // of every object that may be flipped, TRUE only when all of them were.
    int Tint(int percent);
    BOOL Flip(int kind);
    // A quarter turn of every object that may turn, then everything repainted
    // (hint 1); TRUE only when all of them turned.
    BOOL Rotate(bool right);
    // Lines the selected objects up by the Align dialog's choice (0 tops, 1
    // bottoms, 2 left edges, 3 right edges, 4 vertical centres, 5 horizontal
    // centres), recorded as one CBAlignAction; FALSE for -1 (no choice) and
    // with fewer than two objects.
    BOOL Align(int choice);
    // The tint the objects that may be tinted share; -1 when they differ or none may.
    int GetTint() const;
    // Each one undo step of a record per object whose colour changed: the
    // object colour, the frame colour, the colour behind (-1: none). Answer
    // how many objects changed.
    int Color(COLORREF colour);
    int FrameColor(COLORREF colour);
    int BehindColor(COLORREF colour);
    // The colour the objects that may take it share; -1 when they differ or none may.
    COLORREF GetColor() const;
    COLORREF GetFrameColor() const;
    COLORREF GetBehindColor() const;
    // Some selected object that may have a frame has it switched on.
    bool AnyFramed() const;
    // The Frame dialog on the first object that may have a frame (its style,
    // frame and shadow); when the choice differs (the frame on exactly when
    // a style is chosen), one undo step setting it on every such object.
    // Answers how many objects changed.
    int Frame();
    // One undo step of the wrap mode and spacing of every text box that
    // wraps its text; how many changed.
    int TextWrap(int mode, int spacing);
    // The wrap the text boxes share: mode 2 and spacing -1 when they differ
    // (FALSE when no selected object wraps text).
    BOOL GetWrap(int& mode, int& spacing) const;

    // The clipboard (ObjectClipboard.cpp). Copy puts copies of the selected
    // objects that may be copied on it as group data made when asked, and
    // the one selected object's pictures for other programs at once; Cut the
    // same for the objects that may be cut, which leave their page as one
    // undo step, and the selection is emptied. Both answer how many objects
    // went; with none the clipboard stays as it was.
    int Copy();
    int Cut();
    // The clipboard's data onto the page, the first of these it offers:
    // group data, whose objects land 200 twips further at each paste onto
    // the page copied from (see NextPasteOffset), each kept inside its area
    // on the page, and become the selection; else a Kvd3 graphic (square,
    // row, column), a metafile picture, an EMF (read as a metafile) or a
    // DIB, placed centred on the point
    // and selected. One undo step. FALSE, recording nothing, when the data
    // is damaged or the picture does not load.
    BOOL Paste(DWORD pageId, CPoint point);
    // Whether the clipboard offers something Paste takes.
    static BOOL CanPaste();

    CSize pixelSize{1, 1};  // twips of one device pixel along x and y, set before each move

private:
    BOOL PasteGroup(COleDataObject& data, CBPage& page);
    // Selects the pasted picture and records its paste; FALSE for none.
    BOOL RecordPastedPicture(CBLayoutObject* pasted, DWORD pageId);
    // Clears the undo list, then edits every selected object that has the
    // flag; how many the edit reached.
    template <class Edit>
    int EditEach(DWORD flag, Edit edit);
    // The value the selected objects with the flag share, else -1.
    template <class Get>
    long Common(DWORD flag, Get get) const;

    std::vector<DWORD> m_ids;
    CBActiveDocument* m_document = nullptr;
};
