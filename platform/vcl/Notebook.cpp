// The notebook (pages without tabs, one shown at a time, switched by the program) and the scroll
// box (a container whose contents scroll).
#include "platform/vcl/Notebook.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"

TNotebook::TNotebook(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 150, 150);
}

TPage* TNotebook::AddPage(const std::string& caption)
{
    auto* page = new TPage(this);
    page->SetCaption(caption);
    page->SetParent(this);
    // Pages start hidden, and the first one is then shown through SetPageIndex, which also fires
    // OnPageChanged. The page must be in the list by then, because SetPageIndex checks the index
    // against the page count.
    page->SetVisible(false);
    pages_.push_back(page);
    if (pageIndex_ < 0) SetPageIndex(0);
    return page;
}

TPage* TNotebook::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return pages_[std::size_t(index)];
}

void TNotebook::SetPageIndex(int index)
{
    // An index out of range is ignored here, whereas Pages throws for it. The current index is
    // ignored too, so the event means a real change.
    if (index < 0 || index >= PageCount() || index == pageIndex_) return;
    if (pageIndex_ >= 0) pages_[std::size_t(pageIndex_)]->SetVisible(false);
    // The index is updated before the event, so a handler already reads the new page.
    pageIndex_ = index;
    pages_[std::size_t(index)]->SetVisible(true);
    if (OnPageChanged) OnPageChanged(this);
}

std::string TNotebook::ActivePage() const
{
    return pageIndex_ >= 0 ? pages_[std::size_t(pageIndex_)]->Caption() : std::string();
}

void TNotebook::SetActivePage(const std::string& caption)
{
    // The first page with a matching caption wins; with no match the current page stays.
    for (int i = 0; i < PageCount(); ++i)
        if (SameText(pages_[std::size_t(i)]->Caption(), caption)) {
            SetPageIndex(i);
            return;
        }
}

TScrollBox::TScrollBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 185, 41);
}

int TScrollBox::ContentWidth() const
{
    // Starting at zero makes an empty box 0 wide. Hidden children count as well, since visibility
    // is not checked.
    int extent = 0;
    for (int i = 0; i < ControlCount(); ++i) extent = std::max(extent, Controls(i)->Left() + Controls(i)->Width());
    return extent;
}

int TScrollBox::ContentHeight() const
{
    int extent = 0;
    for (int i = 0; i < ControlCount(); ++i) extent = std::max(extent, Controls(i)->Top() + Controls(i)->Height());
    return extent;
}

void TScrollBox::ScrollTo(int horz, int vert)
{
    // The furthest position puts the end of the contents at the edge of the client area: contents
    // 300 wide in a client width of 185 scroll to 115 at most. Contents that fit stay at 0.
    horz_ = std::clamp(horz, 0, std::max(0, ContentWidth() - ClientWidth()));
    vert_ = std::clamp(vert, 0, std::max(0, ContentHeight() - ClientHeight()));
}

void TScrollBox::ScrollInView(const TControl* control)
{
    // Only direct children qualify, because their coordinates are the ones the scroll position is
    // measured in.
    if (!control || control->Parent() != this) return;
    int h = horz_, v = vert_;
    if (control->Left() < h)
        h = control->Left();
    else if (control->Left() + control->Width() > h + ClientWidth())
        h = control->Left() + control->Width() - ClientWidth();
    if (control->Top() < v)
        v = control->Top();
    else if (control->Top() + control->Height() > v + ClientHeight())
        v = control->Top() + control->Height() - ClientHeight();
    ScrollTo(h, v);
}
