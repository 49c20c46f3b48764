// Moving the keyboard focus from a control.
#include "brissa/components/FocusMovement.h"

#include <climits>
#include <vector>

namespace brissa {

namespace {

// The outermost parent: the form the control sits on.
TWinControl* OutermostParent(TWinControl* control)
{
    while (control->Parent()) control = control->Parent();
    return control;
}

bool Qualifies(const TWinControl* control)
{
    return control->CanFocus() && control->TabStop && control->Enabled();
}

// A rectangle in screen coordinates, corners included.
struct ScreenRect {
    int left, top, right, bottom;
};

// Client point (0, 0) of the control on the screen: its offsets from each
// parent up to the form, whose own position is its place on the screen.
POINT ScreenOrigin(const TControl* control)
{
    POINT origin{0, 0};
    for (const TControl* c = control; c; c = c->Parent()) {
        origin.x += c->Left();
        origin.y += c->Top();
    }
    return origin;
}

enum class Direction { Right, Left, Up, Down };

// The gap to the candidate when it lies in the direction and overlaps the
// reference band, else -1.
long long GapTo(Direction direction, const ScreenRect& ref, const ScreenRect& c)
{
    switch (direction) {
        case Direction::Right:
            if (c.left >= ref.right && c.top < ref.bottom && c.bottom > ref.top) return (long long)c.left - ref.right;
            break;
        case Direction::Left:
            if (c.right <= ref.left && c.bottom > ref.top && c.top < ref.bottom) return (long long)ref.left - c.right;
            break;
        case Direction::Down:
            if (c.top >= ref.bottom && c.left < ref.right && c.right > ref.left) return (long long)c.top - ref.bottom;
            break;
        case Direction::Up:
            if (c.bottom <= ref.top && c.right > ref.left && c.left < ref.right) return (long long)ref.top - c.bottom;
            break;
    }
    return -1;
}

struct Search {
    Direction direction;
    ScreenRect reference;
    long long bestGap = INT_MAX;
    TWinControl* best = nullptr;

    // Depth first through the windowed children: hidden controls are skipped
    // with their contents, containers are walked instead of being candidates.
    void Walk(const TWinControl* parent)
    {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* child = parent->Controls(i);
            if (!child->IsWindowed() || !child->Visible()) continue;
            auto* windowed = static_cast<TWinControl*>(child);
            if (windowed->ControlCount() > 0) {
                Walk(windowed);
                continue;
            }
            if (!Qualifies(windowed)) continue;
            const POINT o = ScreenOrigin(windowed);
            const ScreenRect rect{
                int(o.x), int(o.y), int(o.x) + windowed->Width() - 1, int(o.y) + windowed->Height() - 1};
            const long long gap = GapTo(direction, reference, rect);
            if (gap >= 0 && gap <= bestGap) {  // an equal gap later in the walk wins
                bestGap = gap;
                best = windowed;
            }
        }
    }
};

void MoveSpatially(TWinControl* control, Direction direction)
{
    if (!control) return;
    TWinControl* form = OutermostParent(control);
    if (!form->Visible()) return;
    const POINT o = ScreenOrigin(control);
    Search search{direction,
                  {int(o.x) + 1, int(o.y) + 1, int(o.x) + control->Width() - 2, int(o.y) + control->Height() - 2}};
    search.Walk(form);
    if (search.best) search.best->SetFocus();
}

}  // namespace

void PrebaciFokus(TWinControl* control, bool forward)
{
    if (!control) return;
    std::vector<TWinControl*> list;
    OutermostParent(control)->GetTabOrderList(list);
    if (list.empty()) return;
    const int count = int(list.size());
    int start = forward ? count - 1 : 0;
    for (int i = 0; i < count; ++i)
        if (list[std::size_t(i)] == control) start = i;
    int position = start;
    do {
        position = forward ? (position + 1) % count : (position + count - 1) % count;
        if (Qualifies(list[std::size_t(position)])) {
            list[std::size_t(position)]->SetFocus();
            return;
        }
    } while (position != start);
}

void PrebaciFokusDesno(TWinControl* control)
{
    MoveSpatially(control, Direction::Right);
}
void PrebaciFokusLijevo(TWinControl* control)
{
    MoveSpatially(control, Direction::Left);
}
void PrebaciFokusGore(TWinControl* control)
{
    MoveSpatially(control, Direction::Up);
}
void PrebaciFokusDolje(TWinControl* control)
{
    MoveSpatially(control, Direction::Down);
}

}  // namespace brissa
