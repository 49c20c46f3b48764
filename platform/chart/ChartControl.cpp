// A chart on a form (TeeChart's TChart component).
#include "platform/chart/ChartControl.h"

#include "platform/vcl/Graphics.h"

namespace chart {

void TChartControl::Paint(TCanvas& canvas)
{
    // The rectangle starts at 0,0, so the DC is expected in the control's own coordinates; without
    // a DC nothing is drawn.
    if (HDC dc = canvas.Handle()) Chart.Draw(dc, RECT{0, 0, Width(), Height()});
}

void TChartControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    if ((button == mbLeft || button == mbRight) && Chart.AllowPanning != pmNone) {
        panning_ = true;
        lastX_ = x;
    }
}

void TChartControl::MouseMove(TShiftState shift, int x, int y)
{
    TGraphicControl::MouseMove(shift, x, y);
    if (!panning_ || x == lastX_) return;
    // Pan gets only the distance since the last event, so lastX_ moves on with each one.
    if (Chart.Pan(x - lastX_)) Invalidate();
    lastX_ = x;
}

void TChartControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Pans the stretch up to the release point while panning_ still holds, since MouseMove ignores
    // it afterwards.
    if (panning_) MouseMove(shift, x, y);
    panning_ = false;
    TGraphicControl::MouseUp(button, shift, x, y);
}

}  // namespace chart
