#pragma once
// The notebook (pages without tabs, one shown at a time, switched by the
// program) and the scroll box (a container whose contents scroll).

#include <string>
#include <vector>

#include "platform/vcl/StdCtrls.h"

class TPage : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
};

class TNotebook : public TCustomControl {
public:
    explicit TNotebook(TComponent* AOwner);
    // A new last page, named as the notebook's page list names it.
    TPage* AddPage(const std::string& caption);
    int PageCount() const { return int(pages_.size()); }
    TPage* Pages(int index) const;
    int PageIndex() const { return pageIndex_; }
    // Shows that page only; OnPageChanged when it changed.
    void SetPageIndex(int index);
    // The caption of the page shown; setting it shows the page of that caption (ignoring case).
    std::string ActivePage() const;
    void SetActivePage(const std::string& caption);
    TNotifyEvent OnPageChanged;

private:
    std::vector<TPage*> pages_;
    int pageIndex_ = -1;
};

class TScrollBox : public TCustomControl {
public:
    explicit TScrollBox(TComponent* AOwner);
    // How far the contents are scrolled, in pixels; kept within the contents.
    int HorzPosition() const { return horz_; }
    int VertPosition() const { return vert_; }
    void ScrollTo(int horz, int vert);
    // Scrolls as little as needed to bring the control fully into view.
    void ScrollInView(const TControl* control);
    // The extent of the children: the right and bottom edge of the farthest.
    int ContentWidth() const;
    int ContentHeight() const;

private:
    int horz_ = 0, vert_ = 0;
};
