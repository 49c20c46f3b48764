// Status bar with panels, progress bar, page control with tab sheets.
#include "platform/vcl/ComCtrls.h"

#include <algorithm>
#include <charconv>

#include "platform/base/Errors.h"

// Holds the state of the status bar, progress bar, tabbed pages, up-down and gauge, keeping
// positions within their ranges. A page and its page control point to each other, through
// pageControl_ on one side and pages_ and active_ on the other; SetPageControl updates both sides
// and both destructors undo the link. SetActivePage switches silently, while SelectPage asks
// OnChanging first and reports through OnChange.
TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner)
{
    Align = alBottom;
    SetBounds(0, 0, 200, 19);
}

TStatusPanel& TStatusBar::Panel(int index)
{
    if (index < 0 || index >= int(panels_.size()))
        throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return panels_[std::size_t(index)];
}

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetRange(int min, int max)
{
    min_ = min;
    // std::clamp needs its bounds in order, so a maximum below the minimum is raised to it:
    // SetRange(10, 5) gives 10..10.
    max_ = std::max(min, max);
    // Brings the old position into the new range.
    SetPosition(position_);
}

void TProgressBar::SetPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
}

// ---- TTabSheet ----

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
    // A sheet stays hidden until SetActivePage shows it.
    SetVisible(false);
}

TTabSheet::~TTabSheet()
{
    // Takes the sheet out of pages_ and active_, which would otherwise keep a pointer to a
    // destroyed page.
    SetPageControl(nullptr);
}

void TTabSheet::SetPageControl(TPageControl* pageControl)
{
    if (pageControl == pageControl_) return;
    if (pageControl_) {
        auto& pages = pageControl_->pages_;
        // Erased before a replacement is chosen, so the first remaining page can't be this one.
        pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
        if (pageControl_->active_ == this) pageControl_->SetActivePage(pages.empty() ? nullptr : pages.front());
    }
    // Must come before SetActivePage below, which ignores a page that doesn't point back to its
    // page control.
    pageControl_ = pageControl;
    SetParent(pageControl);
    if (pageControl) {
        pageControl->pages_.push_back(this);
        if (!pageControl->active_) pageControl->SetActivePage(this);
    }
}

int TTabSheet::PageIndex() const
{
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// ---- TPageControl ----

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl()
{
    // Sheets destroyed later find a null pageControl_ and return early from SetPageControl, so
    // they don't touch this object's lists.
    for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
    pages_.clear();
    active_ = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return pages_[std::size_t(index)];
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // Null passes the check and leaves no page showing.
    if (page && page->pageControl_ != this) return;
    if (active_) active_->SetVisible(false);
    active_ = page;
    if (active_) active_->SetVisible(true);
}

int TPageControl::ActivePageIndex() const
{
    return active_ ? active_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index)
{
    // An index out of range leaves no active page; it doesn't throw as Pages does.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[std::size_t(index)] : nullptr);
}

bool TPageControl::SelectPage(TTabSheet* page)
{
    // Hidden tabs are refused here, though SetActivePage accepts them.
    if (!page || page == active_ || page->pageControl_ != this || !page->TabVisible) return false;
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return false;
    SetActivePage(page);
    if (OnChange) OnChange(this);
    return true;
}

void TPageControl::SelectNextPage(bool goForward)
{
    const int count = PageCount();
    if (count < 2) return;
    int i = std::max(0, ActivePageIndex());
    for (int step = 1; step < count; ++step) {
        // Adding count keeps the backward step from going negative: from page 0 of 3, (0 - 1 + 3)
        // % 3 = 2. The loop stops short of the starting page.
        const int candidate = goForward ? (i + step) % count : (i - step + count) % count;
        if (pages_[std::size_t(candidate)]->TabVisible) {
            SelectPage(pages_[std::size_t(candidate)]);
            return;
        }
    }
}

bool TPageControl::WantsKey(WORD key, TShiftState shift) const
{
    return (key == VK_LEFT || key == VK_RIGHT) && shift == TShiftState();
}

void TPageControl::DefaultKeyDown(WORD key, TShiftState)
{
    if (key != VK_LEFT && key != VK_RIGHT) return;
    // The tab row does not wrap round: past the last tab nothing changes.
    const int step = key == VK_RIGHT ? 1 : -1;
    // With no active page the index is -1, so the right key starts at page 0 and the left key
    // finds nothing.
    for (int i = ActivePageIndex() + step; i >= 0 && i < PageCount(); i += step)
        if (pages_[std::size_t(i)]->TabVisible) {
            SelectPage(pages_[std::size_t(i)]);
            return;
        }
}

// ---- TUpDown ----

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 15, 21);
}

void TUpDown::SetPosition(int position)
{
    position_ = std::clamp(position, Min, std::max(Min, Max));
    // Written even when the position is unchanged, so text that is out of range or not a number is
    // replaced.
    if (Associate) Associate->SetText(std::to_string(position_));
}

void TUpDown::Step(int delta)
{
    if (Associate) {
        // A number typed into the edit is where the step starts from.
        const std::string text = Associate->Text();
        int typed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
        // The whole text must be a number: "12a" or an empty edit leaves the last position as the
        // starting point.
        if (error == std::errc() && end == text.data() + text.size())
            position_ = std::clamp(typed, Min, std::max(Min, Max));
    }
    int next = position_ + delta;
    // Wrapping lands on the opposite end and drops the excess: with a range of 0..10, 9 plus 3
    // gives 0. Without Wrap, SetPosition stops at the limit.
    if (Wrap && next > Max)
        next = Min;
    else if (Wrap && next < Min)
        next = Max;
    // Taken after the typed number is adopted, so OnChange tells of the step alone; a step held at
    // the limit raises nothing.
    const int before = position_;
    SetPosition(next);
    if (position_ != before && OnChange) OnChange(this);
}

bool TUpDown::WantsKey(WORD key, TShiftState) const
{
    return key == VK_UP || key == VK_DOWN;
}

void TUpDown::DefaultKeyDown(WORD key, TShiftState)
{
    if (key == VK_UP)
        StepUp();
    else if (key == VK_DOWN)
        StepDown();
}

// ---- TGauge ----

void TGauge::SetProgress(int progress)
{
    progress_ = std::clamp(progress, MinValue, std::max(MinValue, MaxValue));
}

int TGauge::PercentDone() const
{
    // The wider type keeps the subtraction and the multiplication by 100 from overflowing. The
    // result rounds down: 199 in 0..200 gives 99, so 100 appears only at the maximum. An empty or
    // reversed range gives 0.
    const long long span = (long long)MaxValue - MinValue;
    if (span <= 0) return 0;
    return int(((long long)progress_ - MinValue) * 100 / span);
}
