#pragma once
// A chart on a report band (TeeChart's TQRChart): the chart is painted
// through gdi onto a bitmap of the control's size at `Dpi`, and the bitmap
// goes onto the page, so the preview, the printer and the PDF show the same
// picture. The series may be filled by the band handlers while the report
// runs; the chart is painted when its band prints.

#include "platform/chart/Chart.h"
#include "platform/report/Controls.h"

namespace chart {

class TQRChart final : public report::TQRPrintable {
public:
    TChart Chart;
    int Dpi = 200;

    void Print(report::TPrintContext& context, double x, double y) override;
    // The chart painted on a picture of `width` x `height` pixels.
    static std::shared_ptr<report::TReportImage> Paint(TChart& chart, int width, int height, int dpi);
};

}  // namespace chart
