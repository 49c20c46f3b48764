#pragma once
// A chart (the TeeChart component of the programs): a title, a legend,
// a value axis on the left and the points' slots along the bottom, and its
// series drawn in the order they were added. Drawing goes through gdi onto
// any DC (a window, a memory bitmap, a printer), in device pixels; a chart on
// a report band is TQRChart (QRChart.h).
//
// What a chart promises:
// - Draw(dc, rect) paints the whole chart inside rect: background, title at
//   the top, legend at the right, the axes with their labels, the series, the
//   marks. Fonts are sized for the DC's resolution (or the one given).
// - The value axis always holds 0 and every visible series' range, with
//   round steps; its labels are written with the first series' ValueFormat.
// - The legend lists the points of the first series when it colours each
//   point (label and colour), otherwise one entry per series (title and colour).
// - After Draw, Canvas() describes the layout the series were drawn on, so
//   callers (and tests) can ask where a bar stands.
//
// Kept open for more: series kinds derive from TChartSeries; axis, legend and
// title are plain settings the layout reads.

#include "platform/chart/ChartCanvas.h"
#include "platform/chart/Series.h"

#include <memory>
#include <string>
#include <vector>

namespace chart {

struct TChartTitle {
    std::vector<std::string> Text;
    bool Visible = true;
    TChartFont Font{"Arial", 10, true, 0x00800000};  // navy
};

struct TChartLegend {
    bool Visible = true;
    TChartFont Font{"Arial", 8, false, 0};
    double MaxWidthPercent = 35;  // of the chart
};

struct TChartAxis {
    bool Visible = true;
    bool Grid = true;
    TChartFont LabelsFont{"Arial", 7, false, 0};
};

class TChart {
public:
    TChartTitle Title;
    TChartLegend Legend;
    TChartAxis LeftAxis, BottomAxis;
    COLORREF Color = 0x00FFFFFF;      // the chart's background
    COLORREF BackColor = 0x00FFFFFF;  // the plot area's

    template <class Series>
    Series& AddSeries()
    {
        auto s = std::make_unique<Series>();
        Series& ref = *s;
        series_.push_back(std::move(s));
        return ref;
    }
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    TChartSeries& Series(int index) const { return *series_.at(static_cast<std::size_t>(index)); }

    // dpi 0: the DC's own resolution.
    void Draw(HDC dc, const RECT& rect, int dpi = 0);
    // The layout of the last Draw.
    const TChartCanvas& Canvas() const { return *canvas_; }

    struct LegendEntry {
        std::string text;
        COLORREF color;
    };
    std::vector<LegendEntry> LegendEntries() const;

private:
    std::vector<std::unique_ptr<TChartSeries>> series_;
    std::unique_ptr<TChartCanvas> canvas_;
};

}  // namespace chart
