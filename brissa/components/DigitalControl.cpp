// TDigital: the seven-segment display as a control of the form layer.
#include "brissa/components/DigitalControl.h"

#include "brissa/components/ControlColors.h"

#include <algorithm>

#include "platform/vcl/Dialogs.h"

namespace brissa {

// The display core, with the control as its host: a changed character or
// colour is shown by repainting the control through its window.
class TDigital::Core : public DigitalDisplay {
public:
    explicit Core(TDigital& control) : DigitalDisplay(WindowSystemColors()), control_(control) {}

protected:
    void Invalidate() override { control_.Invalidate(); }
    // Both requests end in the control's Invalidate, so the drawing comes later through
    // TDigital::Paint, when SetDigits has already lowered its partial flag, and all segments are
    // drawn.
    void PaintNow() override { control_.Invalidate(); }
    void ShowMessage(const std::string& text) override { ::ShowMessage(text); }

private:
    TDigital& control_;
};

TDigital::TDigital(TComponent* AOwner) : TPaintBox(AOwner), core_(std::make_unique<Core>(*this))
{
    // The core takes plain RGB values, so the default system colour is resolved before it is
    // handed over.
    core_->SetDigitOff_Fill(RgbOf(offFill_));
    SetBounds(Left(), Top(), DigitalDisplay::DefaultWidth, DigitalDisplay::DefaultHeight);
}

TDigital::~TDigital()
{
    // Followers hold plain pointers to this control and its core, so both are cleared before the
    // core is freed. They keep the text they already show.
    for (TDigital* follower : followers_) {
        follower->previous_ = nullptr;
        follower->core_->SetDigitPrevious(nullptr);
    }
    if (previous_) std::erase(previous_->followers_, this);
}

void TDigital::SetDigitPrevious(TDigital* previous)
{
    if (previous == this) previous = nullptr;
    if (previous == previous_) return;
    // Leaves the old display's follower list before joining the new one, since the destructor
    // relies on these lists to find its followers.
    if (previous_) std::erase(previous_->followers_, this);
    previous_ = previous;
    if (previous_) previous_->followers_.push_back(this);
    core_->SetDigitPrevious(previous_ ? previous_->core_.get() : nullptr);
}

void TDigital::SetDigitOn_Fill(TColor color)
{
    // Keeps the colour as given, so that the getter returns a system colour unchanged, while the
    // core gets its RGB value.
    onFill_ = color;
    core_->SetDigitOn_Fill(RgbOf(color));
}

void TDigital::SetDigitOn_Line(TColor color)
{
    onLine_ = color;
    core_->SetDigitOn_Line(RgbOf(color));
}

void TDigital::SetDigitOff_Fill(TColor color)
{
    offFill_ = color;
    core_->SetDigitOff_Fill(RgbOf(color));
}

void TDigital::SetDigitOff_Line(TColor color)
{
    offLine_ = color;
    core_->SetDigitOff_Line(RgbOf(color));
}

void TDigital::Paint(TCanvas& canvas)
{
    core_->Paint(canvas.Handle());
}

void TDigital::BoundsChanged()
{
    TPaintBox::BoundsChanged();
    // A mere move leaves the size alone and needs nothing here. SetSize does not repaint, hence
    // the Invalidate.
    if (core_ && (core_->Width() != Width() || core_->Height() != Height())) {
        core_->SetSize(Width(), Height());
        Invalidate();
    }
}

}  // namespace brissa
