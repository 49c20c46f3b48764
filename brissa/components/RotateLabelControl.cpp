// TRotateLabel: the rotated label as a control of the form layer.
#include "brissa/components/RotateLabelControl.h"

#include "brissa/components/ControlColors.h"
#include "brissa/components/ControlFonts.h"

namespace brissa {

namespace {

RotatedLabel::Alignment CoreAlignment(TAlignment alignment)
{
    switch (alignment) {
        case taRightJustify: return RotatedLabel::Alignment::Right;
        case taCenter: return RotatedLabel::Alignment::Center;
        default: return RotatedLabel::Alignment::Left;
    }
}

}  // namespace

// The drawing core with the label as its host.
class TRotateLabel::Core : public RotatedLabel {
public:
    explicit Core(TRotateLabel& label) : RotatedLabel(WindowSystemColors()), label_(label) {}

protected:
    void Invalidate() override { label_.Invalidate(); }
    // Automatic size: the label takes the box the core computed.
    void BoundsChanged() override { label_.SetBounds(label_.Left(), label_.Top(), Width(), Height()); }

private:
    TRotateLabel& label_;
};

TRotateLabel::TRotateLabel(TComponent* AOwner) : TLabel(AOwner), core_(std::make_unique<Core>(*this))
{
    Font().Name = "Arial";
}

TRotateLabel::~TRotateLabel() = default;

void TRotateLabel::SyncCore()
{
    core_->Caption = Caption();
    core_->Align = CoreAlignment(Alignment);
    core_->AutoSize = AutoSize;
    core_->Color = RgbOf(Color);
    core_->Transparent = Transparent;
    core_->WordWrap = WordWrap;
    core_->ShowAccelChar = ShowAccelChar;
    core_->Enabled = Enabled();
    core_->Font = ScreenLogFont(Font());
    core_->FontColor = RgbOf(Font().Color);
    core_->SetSize(Width(), Height());
}

void TRotateLabel::Paint(TCanvas& canvas)
{
    // Upright, an automatically sized label fits its text as any label does
    // (a word-wrapped one keeps its width); rotated, the core sizes it.
    if (AutoSize && Escapement() == 0 && !WordWrap) {
        const SIZE text = MeasureTextBlock(Font(), Caption(), DT_EXPANDTABS | (ShowAccelChar ? 0 : DT_NOPREFIX));
        if (text.cx != Width() || text.cy != Height()) SetBounds(Left(), Top(), text.cx, text.cy);
    }
    SyncCore();
    core_->Paint(canvas.Handle());
}

}  // namespace brissa
