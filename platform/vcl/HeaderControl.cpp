// The header control: a row of column captions (sections) above a list or grid.
#include "platform/vcl/HeaderControl.h"

#include <algorithm>

#include "platform/base/Errors.h"

// ---- THeaderSection ----

void THeaderSection::SetText(const std::string& text)
{
    text_ = text;
    header_.Invalidate();
}

void THeaderSection::SetWidth(int width)
{
    // The lower bound is MinWidth raised to zero, and the upper bound is raised to at least the
    // lower one, because std::clamp needs them in order. With MinWidth 30 and MaxWidth 20 both
    // become 30, so the minimum wins. Changing either limit leaves the stored width alone until
    // the next call.
    width = std::clamp(width, std::max(0, MinWidth), std::max(std::max(0, MinWidth), MaxWidth));
    if (width == width_) return;
    width_ = width;
    header_.Invalidate();
}

void THeaderSection::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    header_.Invalidate();
}

int THeaderSection::Index() const
{
    const auto& items = header_.sections_.items_;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this) return int(i);
    return -1;
}

// The position is not stored but summed from the widths of the sections before this one, so a
// width change moves the later sections with nothing else to update. Widths 50, 70 and 30 put the
// third section at 120.
int THeaderSection::Left() const
{
    int left = 0;
    for (const auto& s : header_.sections_.items_) {
        if (s.get() == this) break;
        left += s->width_;
    }
    return left;
}

// ---- THeaderSections ----

THeaderSection* THeaderSections::Items(int index) const
{
    if (index < 0 || index >= Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[std::size_t(index)].get();
}

THeaderSection* THeaderSections::Add()
{
    // The list holds pointers, so the returned section keeps its address when the vector grows; it
    // lives until Delete or Clear removes it.
    items_.push_back(std::unique_ptr<THeaderSection>(new THeaderSection(header_)));
    header_.Invalidate();
    return items_.back().get();
}

void THeaderSections::Delete(int index)
{
    THeaderSection* section = Items(index);
    // A press or drag in progress is remembered by raw pointer, so it has to be dropped before
    // erase frees the section. Items has already thrown for a bad index, with nothing changed.
    if (header_.pressed_ == section) header_.pressed_ = nullptr;
    if (header_.resizing_ == section) header_.resizing_ = nullptr;
    items_.erase(items_.begin() + index);
    header_.Invalidate();
}

void THeaderSections::Clear()
{
    header_.pressed_ = header_.resizing_ = nullptr;
    items_.clear();
    header_.Invalidate();
}

// ---- THeaderControl ----

THeaderControl::THeaderControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    Align = alTop;
    TabStop = false;
    SetHeight(17);
}

THeaderSection* THeaderControl::SectionAt(int x) const
{
    // The right edge belongs to the next section, and a section of width zero is never hit: with
    // widths 50, 0 and 30, x = 50 gives the third.
    for (const auto& s : sections_.items_)
        if (x >= s->Left() && x < s->Right()) return s.get();
    return nullptr;
}

void THeaderControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    pressed_ = resizing_ = nullptr;
    if (button == mbLeft) {
        // A press on a divider (the right edge of a section) starts a resize;
        // of two dividers in reach the later wins, so a section narrowed to
        // nothing can be widened again.
        for (const auto& s : sections_.items_)
            if (std::abs(x - s->Right()) <= kDividerGrip) resizing_ = s.get();
        // A drag and a press exclude each other. With two sections of 50, a press at 47 to 53
        // grips the first divider, while one at 60 presses the second section.
        if (!resizing_) pressed_ = SectionAt(x);
        if (pressed_) Invalidate();
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void THeaderControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    THeaderSection* resized = resizing_;
    THeaderSection* pressed = pressed_;
    // Both fields are cleared before the inherited call and the events, so code run from there
    // finds no press or drag in progress.
    resizing_ = pressed_ = nullptr;
    TCustomControl::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    if (resized) {
        const int before = resized->Width();
        resized->SetWidth(x - resized->Left());
        // The comparison uses the width after clamping, so a drag that ends beyond a limit already
        // reached fires nothing.
        if (resized->Width() != before && OnSectionResize) OnSectionResize(this, resized);
    } else if (pressed) {
        Invalidate();
        // The click counts only when the button comes up over the section it went down on.
        if (pressed == SectionAt(x) && pressed->AllowClick && OnSectionClick) OnSectionClick(this, pressed);
    }
}

void THeaderControl::Paint(TCanvas& canvas)
{
    canvas.Brush.Color = clBtnFace;
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Style = psClear;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
    canvas.Font = Font();
    for (const auto& s : sections_.items_) {
        const int left = s->Left(), right = s->Right(), bottom = Height() - 1;
        const bool down = s.get() == pressed_;
        // Raised edges, or sunken while pressed.
        canvas.Pen.Color = down ? clBtnShadow : clWhite;
        canvas.MoveTo(left, bottom);
        canvas.LineTo(left, 0);
        canvas.LineTo(right - 1, 0);
        canvas.Pen.Color = down ? clWhite : clBtnShadow;
        canvas.MoveTo(right - 1, 0);
        canvas.LineTo(right - 1, bottom);
        canvas.LineTo(left, bottom);
        constexpr int kPadding = 4;
        const int textWidth = canvas.TextWidth(s->Text());
        int x = left + kPadding;
        if (s->Alignment() == taRightJustify)
            x = right - kPadding - textWidth;
        else if (s->Alignment() == taCenter)
            x = left + (s->Width() - textWidth) / 2;
        const int y = (Height() - canvas.TextHeight(s->Text())) / 2 + (down ? 1 : 0);
        // The caption is drawn without a background of its own; the solid brush is put back for
        // whatever is drawn next.
        canvas.Brush.Style = bsClear;
        canvas.TextRect(Rect(left + 1, 1, right - 1, bottom), x + (down ? 1 : 0), y, s->Text());
        canvas.Brush.Style = bsSolid;
    }
}
