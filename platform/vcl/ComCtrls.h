#pragma once
// Status bar with panels, progress bar, page control with tab sheets.

#include <string>
#include <vector>

#include "platform/vcl/StdCtrls.h"

struct TStatusPanel {
    std::string Text;
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
};

class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* AOwner);
    std::vector<TStatusPanel>& Panels() { return panels_; }
    TStatusPanel& Panel(int index);
    // One text across the whole bar instead of the panels.
    bool SimplePanel = false;
    std::string SimpleText;

private:
    std::vector<TStatusPanel> panels_;
};

class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* AOwner);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    int Position() const { return position_; }
    void SetPosition(int position);  // kept within Min..Max
    int Step = 10;
    void StepIt() { SetPosition(position_ + Step); }
    void StepBy(int delta) { SetPosition(position_ + delta); }

private:
    int min_ = 0, max_ = 100, position_ = 0;
};

// Arrow buttons that step a number, shown in the associated edit.
class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* AOwner);
    int Min = 0;
    int Max = 100;
    int Increment = 1;
    bool Wrap = false;
    TWinControl* Associate = nullptr;  // its text shows the position
    bool ArrowKeys = true;             // Up and Down in the associated edit step the position
    int Position() const { return position_; }
    void SetPosition(int position);  // kept within Min..Max
    // A click on the up or down arrow (or an arrow key on the up-down itself).
    void StepUp() { Step(Increment); }
    void StepDown() { Step(-Increment); }
    TNotifyEvent OnChange;

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;

private:
    void Step(int delta);
    int position_ = 0;
};

// The gauge: a progress display with the percentage.
class TGauge : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    int MinValue = 0;
    int MaxValue = 100;
    int Progress() const { return progress_; }
    void SetProgress(int progress);
    void AddProgress(int delta) { SetProgress(progress_ + delta); }
    // 0..100, rounded down, as the gauge writes it.
    int PercentDone() const;

private:
    int progress_ = 0;
};

class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }
    // Puts the sheet on a page control (its last page) or takes it off.
    void SetPageControl(TPageControl* pageControl);
    int PageIndex() const;
    bool TabVisible = true;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;
    int PageCount() const { return int(pages_.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return active_; }
    // Programs switch quietly.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // A person's click on a tab: OnChanging may refuse, then the switch and OnChange.
    bool SelectPage(TTabSheet* page);
    // Ctrl+Tab / Ctrl+Shift+Tab: the next visible page.
    void SelectNextPage(bool goForward);
    // With the focus on the tabs, Left and Right choose the neighbouring tab.
    bool WantsKey(WORD key, TShiftState shift) const override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    // Tabs that do not fit one row go on further rows, each tab as wide as
    // its caption needs (the rows stretched to the control's width); the row
    // of the active tab lies next to the page.
    bool MultiLine = false;
    int TabHeight = 0;  // pixels of a tab row; 0: as the caption's font needs

private:
    friend class TTabSheet;
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
};
