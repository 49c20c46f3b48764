#pragma once
// CBAlignAction: the undo step of Align. It keeps each aligned object's
// rectangle before and after; Undo puts back the rectangles before, Redo
// those after, redrawing each object that changes (hint 5), and the text
// that meets either area (the union of the old and of the new rectangles,
// on the page of the last object changed) flows again. Objects that are
// gone are skipped; both always answer TRUE.

#include "pagora/layout/UndoAction.h"
#include "platform/mfc/Geometry.h"

#include <vector>

constexpr UINT IDS_UNDO_ALIGN = 2093, IDS_REDO_ALIGN = 2094;

void RegisterAlignActionStrings();

class CBAlignAction : public CBUndoAction {
public:
    struct Entry {
        DWORD objectId;
        CRect before, after;
    };
    // One entry per id, with the rectangles of the same index.
    CBAlignAction(const std::vector<DWORD>& ids, const std::vector<CRect>& before, const std::vector<CRect>& after);
    BOOL Undo(CBActiveDocument* document) override { return Apply(document, true); }
    BOOL Redo(CBActiveDocument* document) override { return Apply(document, false); }

    std::vector<Entry> entries;

private:
    BOOL Apply(CBActiveDocument* document, bool before);
};
