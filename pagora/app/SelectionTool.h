#pragma once
// CBSelection: the pointer tool and the objects it has selected. Here it
// keeps the selection the drawing and chaining tools leave behind (the
// view's objectToSelect, hints 7, 8 and 10) and draws each selected object's
// handles; picking, moving and resizing with it come with its tracker.

#include "pagora/app/MouseTool.h"

#include <vector>

class CBSelection : public CBMouseTool {
public:
    int GetToolKind() override { return toolSelection; }
    BOOL Activate(CPubView* v) override;
    void Draw(CBDrawDC* dc, DWORD pageId) override;

    void Clear();               // hint 7
    void SelectOnly(DWORD id);  // hint 8, and the view's objectToSelect
    void Add(DWORD id);         // hint 10
    const std::vector<DWORD>& Selected() const { return selected; }
    BOOL IsSelected(DWORD id) const;

private:
    void InvalidateHandles(DWORD id);
    std::vector<DWORD> selected;
};
