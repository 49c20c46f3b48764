#pragma once
// The header control: a row of column captions (sections) above a list or
// grid. A click on a section fires OnSectionClick; dragging the divider at a
// section's right edge (a mouse press within a few pixels of it, released
// elsewhere) sets its width within MinWidth..MaxWidth and fires
// OnSectionResize. It draws itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

class THeaderControl;

class THeaderSection {
public:
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    int Width() const { return width_; }
    // Kept within MinWidth..MaxWidth.
    void SetWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    int MinWidth = 0;
    int MaxWidth = 10000;
    bool AllowClick = true;
    int Index() const;
    // The section's edges in the control's client coordinates.
    int Left() const;
    int Right() const { return Left() + width_; }

private:
    friend class THeaderSections;
    explicit THeaderSection(THeaderControl& header) : header_(header) {}
    THeaderControl& header_;
    std::string text_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
};

class THeaderSections {
public:
    int Count() const { return int(items_.size()); }
    THeaderSection* Items(int index) const;
    THeaderSection* operator[](int index) const { return Items(index); }
    THeaderSection* Add();
    void Delete(int index);
    void Clear();

private:
    friend class THeaderControl;
    friend class THeaderSection;
    explicit THeaderSections(THeaderControl& header) : header_(header) {}
    THeaderControl& header_;
    std::vector<std::unique_ptr<THeaderSection>> items_;
};

using TSectionNotifyEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section)>;

class THeaderControl : public TCustomControl {
public:
    explicit THeaderControl(TComponent* AOwner);
    THeaderSections& Sections() { return sections_; }
    const THeaderSections& Sections() const { return sections_; }
    TSectionNotifyEvent OnSectionClick;
    TSectionNotifyEvent OnSectionResize;
    // The section at a client x coordinate, or null past the last one.
    THeaderSection* SectionAt(int x) const;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;

private:
    friend class THeaderSection;
    friend class THeaderSections;
    static constexpr int kDividerGrip = 3;  // pixels either side of a divider
    THeaderSections sections_{*this};
    THeaderSection* pressed_ = nullptr;
    THeaderSection* resizing_ = nullptr;
};
