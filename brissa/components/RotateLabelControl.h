#pragma once
// TRotateLabel: the rotated label as a control of the form layer. A label
// whose caption is drawn at any angle, flat, raised or recessed, by the
// drawing core (RotatedLabel) from the label's own properties.

#include <memory>

#include "brissa/components/RotatedLabel.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace brissa {

class TRotateLabel : public TLabel {
public:
    explicit TRotateLabel(TComponent* AOwner);  // font "Arial", 45 degrees, raised
    ~TRotateLabel() override;

    // Degrees counter-clockwise, kept within 0 .. 360 (-90 -> 270, 450 -> 90).
    int Escapement() const { return core_->Escapement(); }
    void SetEscapement(int degrees) { core_->SetEscapement(degrees); }
    TTextStyle TextStyle() const { return core_->TextStyle(); }
    void SetTextStyle(TTextStyle style) { core_->SetTextStyle(style); }
    // Off: an '&' is drawn as it is instead of underlining the next letter.
    bool ShowAccelChar = true;

    bool PaintsItself() const override { return true; }
    // Draws the label; the canvas origin is the label's top-left corner.
    // With AutoSize and a rotated caption the label takes the rotated text's box.
    void Paint(TCanvas& canvas) override;

protected:
    void TextChanged() override { Invalidate(); }
    void EnabledChanged() override { Invalidate(); }

private:
    class Core;
    void SyncCore();
    std::unique_ptr<RotatedLabel> core_;
};

}  // namespace brissa
