#pragma once
// CBContainer: an object that owns an ordered list of layout objects, the base
// of the page. The head of the list is the bottom of the drawing order, the
// tail the top.

#include "pagora/layout/LayoutObject.h"

class CBContainer : public CBObject {
public:
    CBContainer();
    ~CBContainer() override;  // deletes the children

    // Takes only layout objects (kind group 0x200), at the head; others are ignored.
    virtual void AddChild(CBObject* object);
    // Unlinks the first child from the head with the id and hands it back (not deleted).
    virtual CBObject* RemoveChild(DWORD id);
    // The topmost child whose hit test accepts the point, or 0 / null.
    virtual DWORD FindChildIdAt(POINT point);
    virtual CBObject* FindChildAt(POINT point);
    virtual CBObject* FindChild(DWORD id);
    // Appends every child's id, head to tail; FALSE when there are none.
    virtual BOOL GetChildIds(CBIdArray& ids);
    // The children with these ids, in order; FALSE when any is missing (it is skipped).
    BOOL CollectChildren(const CBIdArray& ids, std::vector<CBObject*>& objects);
    // Re-flows the text of the text boxes that meet the rectangles (a page
    // does; other containers hold no text).
    virtual void InvalidateTextInRect(const CRect& /*rect*/, const CRect* /*second*/ = nullptr) {}

    CBObList& Children() { return m_children; }

protected:
    CBObList m_children;
};
