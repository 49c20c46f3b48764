#pragma once
// The chaining tools: the link tool connects two text boxes (the second
// box's chain is put after the first box, and the first box's old follower
// after the end of that chain), the unlink tool disconnects two neighbours
// of a chain. Each picks two boxes with two clicks; the second valid pick
// runs the action, which clears the undo list and records one step. While a
// chaining tool is current the view shows every story's flow links on the
// shown pages.

#include "pagora/app/MouseTool.h"
#include "pagora/dialogs/FlowLink.h"

#include <vector>

class CBLayoutObject;
class CBTextSlab;

class CBChainTool : public CBMouseTool {
public:
    BOOL Activate(CPubView* v) override;
    BOOL Deactivate() override;
    void Draw(CBDrawDC* dc, DWORD pageId) override;
    int OnLButtonDown(UINT flags, int x, int y) override;
    int OnLButtonUp(UINT flags, int x, int y) override;
    int OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;

    // Slot 32: draws the links of every story on the shown pages.
    virtual void DrawFlowLinks();

    BOOL stay = FALSE;
    int clicks = 0;
    CBTextSlab* firstBox = nullptr;
    CBTextSlab* secondBox = nullptr;
    std::vector<CBFlowLink> linkMarkers;

protected:
    virtual BOOL IsValidPick(CBLayoutObject* object) = 0;
    virtual void RunAction() = 0;
    virtual UINT FirstPickCursor() const = 0;
    CBLayoutObject* ObjectUnder(int x, int y, bool activate);
};

class CBLinkTool : public CBChainTool {
public:
    int GetToolKind() override { return toolLink; }

protected:
    BOOL IsValidPick(CBLayoutObject* object) override;
    void RunAction() override;
    UINT FirstPickCursor() const override { return 326; }
};

class CBUnlinkTool : public CBChainTool {
public:
    int GetToolKind() override { return toolUnlink; }

protected:
    BOOL IsValidPick(CBLayoutObject* object) override;
    void RunAction() override;
    UINT FirstPickCursor() const override { return 328; }
};
