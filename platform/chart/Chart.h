#pragma once
// A chart (the TeeChart component of the programs): a title and a footer, a
// legend, a value axis on the left and the points' slots along the bottom,
// and its series drawn in the order they were added. Drawing goes through
// gdi onto any DC (a window, a memory bitmap, a printer), in device pixels; a
// chart on a report band is TQRChart (QRChart.h), a chart on a form
// TChartControl (ChartControl.h).
//
// What a chart promises:
// - Draw(dc, rect) paints the whole chart inside rect: background (plain or
//   a gradient), title at the top, footer at the bottom, legend at the right,
//   the axes with their labels and titles, the series, the marks. Fonts are
//   sized for the DC's resolution (or the one given).
// - Series computed from another (a data source with a function) are
//   recomputed first, so they show what their sources hold now.
// - The value axis always holds 0 and every visible series' range (over all
//   points, shown or not), with round steps; its labels are written with the
//   first series' ValueFormat.
// - The bottom axis shows the positions 0 .. n - 1 of the longest series, or,
//   when not Automatic, Minimum .. Maximum (any positions, also fractional):
//   what falls outside is cut off at the plot's edges.
// - In 3D (View3D) the plot gets a depth of Chart3DPercent of its smaller
//   side: depth slots from the front in the order the series were added, the
//   bar series sharing the slot of the first of them (TeeChart's z order).
// - Pan(dx) moves the bottom axis's range by dx pixels of the last drawing
//   (what was under the mouse stays under it), when AllowPanning allows.
// - The legend lists the points of the first series when it colours each
//   point (label and colour), otherwise one entry per series (title and colour).
// - After Draw, Canvas() describes the layout the series were drawn on, so
//   callers (and tests) can ask where a bar stands.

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

struct TChartGradient {
    bool Visible = false;
    COLORREF StartColor = 0x00FFFFFF;  // at the top
    COLORREF EndColor = 0x00FFFFFF;    // at the bottom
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
    // The bottom axis's range in positions of the points; Automatic shows them all.
    bool Automatic = true;
    double Minimum = 0, Maximum = 0;
    void SetMinMax(double minimum, double maximum)
    {
        Automatic = false;
        Minimum = minimum;
        Maximum = maximum;
    }
    std::string Title;  // under the bottom axis's labels
    TChartFont TitleFont{"Arial", 8, false, 0};
};

enum TPanningMode { pmNone, pmHorizontal };

class TChart {
public:
    TChartTitle Title;
    TChartTitle Foot{{}, true, TChartFont{"Arial", 7, false, 0}};
    TChartLegend Legend;
    TChartAxis LeftAxis, BottomAxis;
    COLORREF Color = 0x00FFFFFF;       // the chart's background
    TChartGradient Gradient;           // over the background when visible
    COLORREF BackColor = 0x00FFFFFF;   // the plot area's (the back wall)
    bool BackWallTransparent = false;  // the background shows through the plot
    bool View3D = false;
    int Chart3DPercent = 15;
    TPanningMode AllowPanning = pmNone;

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
    // The same drawing elsewhere (a printer's page): the layout of the last
    // Draw stays what Canvas() and Pan work with.
    void DrawElsewhere(HDC dc, const RECT& rect, int dpi = 0);
    // The layout of the last Draw.
    const TChartCanvas& Canvas() const { return *canvas_; }
    bool Drawn() const { return canvas_ != nullptr; }
    // Moves the bottom axis's range by `dx` pixels of the last drawing (right
    // is positive: earlier positions come into view); false when panning is
    // not allowed or nothing was drawn yet.
    bool Pan(int dx);

    struct LegendEntry {
        std::string text;
        COLORREF color;
    };
    std::vector<LegendEntry> LegendEntries() const;

private:
    void DrawWalls(TChartCanvas& c) const;
    std::vector<std::unique_ptr<TChartSeries>> series_;
    std::unique_ptr<TChartCanvas> canvas_;
};

}  // namespace chart
