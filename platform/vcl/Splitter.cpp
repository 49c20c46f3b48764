// The splitter between aligned controls.
#include "platform/vcl/ExtCtrls.h"

#include <algorithm>

// Resizes the neighbouring control that shares the splitter's alignment. MouseDown records where
// the drag began and MouseUp hands the distance to MoveBy, which can also be called directly.
// MoveBy finds the neighbour through ResizedControl, limits its new size, places both controls and
// then calls OnMoved.
TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner)
{
    Align = alLeft;
    Cursor = crHSplit;
    SetBounds(0, 0, 3, 100);
}

namespace {

// Controls that take from the same extent of the parent: top and bottom, or left and right.
bool SameAxis(TAlign a, TAlign b)
{
    const auto horizontal = [](TAlign x) { return x == alTop || x == alBottom; };
    const auto vertical = [](TAlign x) { return x == alLeft || x == alRight; };
    return (horizontal(a) && horizontal(b)) || (vertical(a) && vertical(b));
}

int Start(const TControl* c, bool vertical)
{
    return vertical ? c->Left() : c->Top();
}
int Extent(const TControl* c, bool vertical)
{
    return vertical ? c->Width() : c->Height();
}

}  // namespace

// Picks the nearest visible sibling with the same Align on the side the splitter is docked to. One
// that overlaps the splitter has a negative gap and is passed over; at equal gaps the first in the
// parent's order wins. The result is null when nothing qualifies.
TControl* TSplitter::ResizedControl() const
{
    TWinControl* parent = Parent();
    if (!parent || Align == alNone || Align == alClient) return nullptr;
    const bool vertical = Vertical();
    const bool before = Align == alTop || Align == alLeft;  // the control stands before the splitter
    TControl* best = nullptr;
    int bestGap = 0;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align != Align) continue;
        const int gap = before ? Start(this, vertical) - (Start(c, vertical) + Extent(c, vertical))
                               : Start(c, vertical) - (Start(this, vertical) + Extent(this, vertical));
        if (gap < 0) continue;
        if (!best || gap < bestGap) {
            best = c;
            bestGap = gap;
        }
    }
    return best;
}

// Returns the distance really moved, with the sign of delta, or 0 when nothing changed; OnMoved is
// then not called.
int TSplitter::MoveBy(int delta)
{
    TControl* c = ResizedControl();
    if (!c || delta == 0) return 0;
    const bool vertical = Vertical();
    const bool before = Align == alTop || Align == alLeft;
    const int size = Extent(c, vertical);
    // The room of the parent less what the other controls of this axis take.
    int others = 0;
    TWinControl* parent = Parent();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* o = parent->Controls(i);
        // Only the resized control is left out, so the splitter's own extent is counted here too.
        if (o != c && o->Visible() && SameAxis(o->Align, Align)) others += Extent(o, vertical);
    }
    // With a parent 400 wide, a splitter of 3, no other controls and MinSize 30, the limit is 367.
    // A control of 100 dragged by 300 stops there, and the change is 267.
    const int maxSize = Extent(parent, vertical) - others - MinSize;
    // A control after the splitter grows when the splitter moves left or up, hence the opposite
    // sign.
    int wanted = size + (before ? delta : -delta);
    // The inner max and min keep a control that is already outside the limits from jumping: a drag
    // to enlarge never shrinks it, and a drag to shrink never enlarges it.
    if (wanted > size)
        wanted = std::min(wanted, std::max(size, maxSize));
    else
        wanted = std::max(wanted, std::min(size, MinSize));
    const int change = wanted - size;
    if (change == 0) return 0;
    if (vertical) {
        if (before) {
            c->SetWidth(wanted);
            SetLeft(c->Left() + wanted);
        } else {
            // The far edge stays put, so the near edge moves by the change. The splitter is then
            // placed from the control's new position.
            c->SetBounds(c->Left() - change, c->Top(), wanted, c->Height());
            SetLeft(c->Left() - Width());
        }
    } else {
        if (before) {
            c->SetHeight(wanted);
            SetTop(c->Top() + wanted);
        } else {
            c->SetBounds(c->Left(), c->Top() - change, c->Width(), wanted);
            SetTop(c->Top() - Height());
        }
    }
    if (OnMoved) OnMoved(this);
    return before ? change : -change;
}

void TSplitter::Paint(TCanvas& canvas)
{
    canvas.Brush.Color = Color;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    dragging_ = true;
    start_ = Vertical() ? x : y;
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    // A release counts only after a left press on this splitter.
    if (button != mbLeft || !dragging_) return;
    dragging_ = false;
    MoveBy((Vertical() ? x : y) - start_);
}
