#pragma once
// TDigital: the seven-segment display as a control of the form layer. A paint
// box that draws itself with the display core (DigitalDisplay) and asks to be
// shown again whenever a property changes what it shows. Displays chain
// through DigitPrevious: the rightmost shows the last character of its
// Digits and hands the rest to the display on its left.

#include <memory>
#include <string>
#include <vector>

#include "brissa/components/DigitalDisplay.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

namespace brissa {

class TDigital : public TPaintBox {
public:
    explicit TDigital(TComponent* AOwner);  // 57 x 77
    ~TDigital() override;

    const std::string& Digits() const { return core_->Digits(); }
    void SetDigits(const std::string& text) { core_->SetDigits(text); }

    TDigital* DigitPrevious() const { return previous_; }
    // Itself counts as none; the new previous display takes this text less
    // its last character at once. A display that goes away is dropped from
    // the chain.
    void SetDigitPrevious(TDigital* previous);

    DigitalPointType DigitEnd() const { return core_->DigitEnd(); }
    void SetDigitEnd(DigitalPointType end) { core_->SetDigitEnd(end); }
    DigitalDigitType DigitType() const { return core_->DigitType(); }
    void SetDigitType(DigitalDigitType type) { core_->SetDigitType(type); }
    int DigitLineSize() const { return core_->DigitLineSize(); }
    void SetDigitLineSize(int size) { core_->SetDigitLineSize(size); }  // 1 .. 20
    int DigitLineSpace_H() const { return core_->DigitLineSpace_H(); }
    void SetDigitLineSpace_H(int space) { core_->SetDigitLineSpace_H(space); }  // 0 .. 30
    int DigitLineSpace_V() const { return core_->DigitLineSpace_V(); }
    void SetDigitLineSpace_V(int space) { core_->SetDigitLineSpace_V(space); }  // 0 .. 30

    // Colours of the form layer (system colours allowed).
    TColor DigitOn_Fill() const { return onFill_; }
    void SetDigitOn_Fill(TColor color);
    TColor DigitOn_Line() const { return onLine_; }
    void SetDigitOn_Line(TColor color);
    TColor DigitOff_Fill() const { return offFill_; }
    void SetDigitOff_Fill(TColor color);
    TColor DigitOff_Line() const { return offLine_; }
    void SetDigitOff_Line(TColor color);

    bool PaintsItself() const override { return true; }
    // Draws the whole display; the canvas origin is the control's top-left corner.
    void Paint(TCanvas& canvas) override;

    const DigitalDisplay& Display() const { return *core_; }

protected:
    void BoundsChanged() override;

private:
    class Core;
    std::unique_ptr<DigitalDisplay> core_;
    TDigital* previous_ = nullptr;
    std::vector<TDigital*> followers_;  // displays whose previous display this is
    TColor onFill_ = clGreen;
    TColor onLine_ = clBlack;
    TColor offFill_ = clBtnFace;
    TColor offLine_ = clGray;
};

}  // namespace brissa
