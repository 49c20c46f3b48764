#pragma once
// A chart on a form (TeeChart's TChart component): the control paints its
// chart over its whole client area, and with the chart's AllowPanning a drag
// with the left or right mouse button moves the bottom axis's range as the
// mouse goes, what was under the pointer staying under it.

#include "platform/chart/Chart.h"
#include "platform/vcl/StdCtrls.h"

namespace chart {

class TChartControl final : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TChart Chart;

    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool Panning() const { return panning_; }

private:
    bool panning_ = false;
    int lastX_ = 0;
};

}  // namespace chart
