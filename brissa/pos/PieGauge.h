#pragma once
// The closings' progress gauge: a grey disc that fills white, like a pie,
// as the work goes on, with the percentage in its middle.

#include "platform/vcl/ExtCtrls.h"

namespace brissa {

class TPieGauge : public TPaintBox {
public:
    using TPaintBox::TPaintBox;
    int MaxValue = 100;
    int Progress() const { return progress_; }
    void SetProgress(int progress);
    void AddProgress(int delta) { SetProgress(progress_ + delta); }
    // 0..100, rounded down.
    int PercentDone() const;
    void Paint(TCanvas& canvas) override;

private:
    int progress_ = 0;
};

}  // namespace brissa
