// The column-information list: one cell per column touched by a
// recomposition or a selection change, telling the application the
// column's new size and ink, whether text overflows it, the area to redraw
// and a new highlight. The application passes the list in and redraws from it.
#pragma once

#include <cstdint>

#include "pagora/Lib/SCARRAY.h"
#include "pagora/Lib/SCTYPES.h"

class scColumn;

struct scHiliteRecord {
    int16_t fKind = 0, fFlags = 0;
    scXRect fBox;
};

struct scColInfo {
    scColumn* fColumn = nullptr;
    void* fAppObject = nullptr;
    int32_t fWidth = 0, fDepth = 0;
    scXRect fInkExtents = Unset();
    int32_t fOverflow = 0;
    int32_t fSpare = 0;
    scXRect fSpareBox = Unset();
    int32_t fRedrawValid = 0;
    scXRect fRedraw = Unset();
    int32_t fHiliteChanged = 0;
    scHiliteRecord fHilite;

    static scXRect Unset()
    {
        scXRect r;
        r.Invalidate();
        return r;
    }
};

class scColumnInfoList {
public:
    scColInfo* FindCell(const scColumn* col);
    scColInfo& AddCell(scColumn* col);
    // Merges box into the column's redraw area and refreshes size, ink and overflow.
    void AddRedrawArea(scColumn* col, const scXRect& box);
    void SetHilite(scColumn* col, const scHiliteRecord& record);
    uint32_t Count() const { return fCells.NumItems(); }
    const scColInfo& operator[](uint32_t i) const { return fCells[i]; }
    void Clear() { fCells.RemoveAll(); }

private:
    scColInfo& Cell(scColumn* col);
    scArray<scColInfo> fCells;
};
