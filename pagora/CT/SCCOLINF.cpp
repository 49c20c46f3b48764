// The column-information list.
#include "pagora/CT/SCCOLINF.h"

#include "pagora/CT/SCCOLUMN.h"

// Keeps one cell per column for the application, found by a linear search on the column pointer.
// Changes go through Cell, which reuses a column's cell or appends one, so repeated redraw areas
// merge while a new highlight replaces the old.
scColInfo* scColumnInfoList::FindCell(const scColumn* col)
{
    for (uint32_t i = 0; i < fCells.NumItems(); ++i)
        if (fCells[i].fColumn == col) return &fCells[i];
    return nullptr;
}

scColInfo& scColumnInfoList::AddCell(scColumn* col)
{
    scAssertText(FindCell(col) == nullptr, "!FindCell( col )");
    scColInfo cell;
    cell.fColumn = col;
    cell.fAppObject = col ? col->GetAppObject() : nullptr;
    const uint32_t index = fCells.Append(cell);
    return fCells[index];
}

scColInfo& scColumnInfoList::Cell(scColumn* col)
{
    if (scColInfo* cell = FindCell(col)) return *cell;
    return AddCell(col);
}

void scColumnInfoList::AddRedrawArea(scColumn* col, const scXRect& box)
{
    scColInfo& cell = Cell(col);
    // The ink must be recomputed before it is copied into the cell below.
    col->ComputeInkExtents();
    cell.fWidth = col->Width();
    cell.fDepth = col->Depth();
    cell.fInkExtents = col->InkExtents();
    cell.fOverflow = col->HasOverflow() ? 1 : 0;
    // An invalid box adds no area, but the size, ink and overflow above are still refreshed.
    if (box.Valid()) cell.fRedraw.Union(box);
    cell.fRedrawValid = cell.fRedraw.Valid() ? 1 : 0;
}

void scColumnInfoList::SetHilite(scColumn* col, const scHiliteRecord& record)
{
    scColInfo& cell = Cell(col);
    cell.fHiliteChanged = 1;
    cell.fHilite = record;
}
