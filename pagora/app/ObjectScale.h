#pragma once
// Scaling one object by a percentage: the limits that keep its smaller side
// (a line its longer extent) at about 490 twips or more and its size within
// its kind's limit, the step itself, and its undo step CBScaleAction (texts
// "&Undo Scale" / "&Redo Scale"): Undo puts the exact old rectangle back,
// Redo scales by the same factor again.

#include "pagora/layout/UndoAction.h"
#include "platform/mfc/Geometry.h"

class CBLayoutManager;
class CBLayoutObject;

constexpr UINT IDS_UNDO_SCALE = 2018, IDS_REDO_SCALE = 2019;

struct CBScaleLimits {
    int least = 1;
    int most = 100;
    int start = 100;  // 100 kept within least .. most
};

// The limits for an object of the layout: for a line by its longer extent,
// for anything else by its width and height; 100 .. 100 for a line without
// length or anything else without extent.
CBScaleLimits ScaleLimitsOf(CBLayoutObject& object, CBLayoutManager& layout);

// Scales the object about its centre by percent / 100, keeps it in its area
// on the page and records the step after clearing the undo list; FALSE when
// the object lies on no page.
BOOL ScaleObjectBy(CBActiveDocument* document, CBLayoutObject& object, int percent);

class CBScaleAction : public CBUndoAction {
public:
    CBScaleAction(DWORD objectId, double factor, const CRect& oldRect)
        : CBUndoAction(IDS_UNDO_SCALE, IDS_REDO_SCALE),
          m_objectId(objectId),
          m_factor(factor),
          m_oldRect(oldRect)
    {}
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

    DWORD m_objectId;
    double m_factor;
    CRect m_oldRect;
};
