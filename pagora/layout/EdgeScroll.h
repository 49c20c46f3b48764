#pragma once
// The trackers' scrolling at the window's edges: while a drag rests in an
// edge strip of the view (as wide as a vertical scroll bar at the left and
// right, as high as a horizontal one at the top and bottom), each step moves
// the visible area one scroll-bar line that way, both ways at once in a
// corner, and asks every view of the document to repaint.

#include "platform/mfc/Geometry.h"

class CWnd;

// One step for the cursor (client pixels of the view `window`). `saved` is
// the tracker's rectangle of the previous step: a move that lands on it (the
// view could scroll no further) repaints nothing. True when it scrolled; the
// caller then keeps its tick count, else starts counting again.
bool ScrollAtEdge(CWnd* window, POINT cursor, CRect& saved);
