// The closings' progress gauge: a grey disc that fills white, like a pie, as the work goes on, with
// the percentage in its middle.
#include "brissa/pos/PieGauge.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiDraw.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace brissa {

void TPieGauge::SetProgress(int progress)
{
    progress = std::clamp(progress, 0, std::max(MaxValue, 0));
    if (progress == progress_) return;
    progress_ = progress;
    Invalidate();
}

int TPieGauge::PercentDone() const
{
    if (MaxValue <= 0) return 0;
    return static_cast<int>(static_cast<long long>(progress_) * 100 / MaxValue);
}

void TPieGauge::Paint(TCanvas& canvas)
{
    HDC dc = canvas.Handle();
    const int w = Width(), h = Height();
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, grey);
    Ellipse(dc, 0, 0, w, h);
    const int percent = PercentDone();
    if (percent > 0) {
        SelectObject(dc, white);
        if (percent >= 100) {
            Ellipse(dc, 0, 0, w, h);
        } else {
            // Clockwise from twelve o'clock: the arc runs counter-clockwise
            // from the end radial back to the top.
            const double angle = std::numbers::pi / 2 - 2 * std::numbers::pi * percent / 100.0;
            const int cx = w / 2, cy = h / 2;
            const int ex = cx + static_cast<int>(std::lround(w * std::cos(angle)));
            const int ey = cy - static_cast<int>(std::lround(h * std::sin(angle)));
            Pie(dc, 0, 0, w, h, ex, ey, cx, 0);
        }
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(grey);
    DeleteObject(white);
    DeleteObject(pen);
    const std::string text = std::to_string(percent) + "%";
    RECT r{0, 0, w, h};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawText(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace brissa
