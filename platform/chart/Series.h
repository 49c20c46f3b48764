#pragma once
// The series of a chart: points (a value, a label, a colour of their own)
// and how they draw themselves onto the chart's canvas.
//
// What a series promises:
// - Points keep the order they were added in; Clear() empties the series.
// - A point's colour is its own when it was given one, else, with
//   ColorEachPoint, the chart palette's colour of its index, else SeriesColor.
// - Marks over the points show the value, the percentage of the point among
//   all points of the series (by absolute value), the label, or label and
//   percentage; the value is written with ValueFormat.
// - MinValue/MaxValue give the range the value axis must show (0 is always in
//   a bar series' range: bars stand on the zero line).
// - A series with a DataSource and a Function holds the function's result on
//   the source's points, recomputed by CheckDataSource (the chart calls it
//   before every drawing), so it follows whatever the source holds.
// - Point i stands at position i of the bottom axis.
//
// New kinds of series derive from TChartSeries and implement Draw and their
// range; the chart lays out axes, title and legend for every kind alike.

#include "platform/chart/ChartCanvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace chart {

class TChartSeries;

// What makes a series' points from its source's (TeeChart's functions).
class TTeeFunction {
public:
    virtual ~TTeeFunction() = default;
    // Fills `target` (already empty) from `source`.
    virtual void AddPoints(TChartSeries& target, const TChartSeries& source) const = 0;
};

// The colours of points without a colour of their own, in order.
COLORREF PaletteColor(int index);

enum class TSeriesMarksStyle { smsValue, smsPercent, smsLabel, smsLabelPercent, smsLabelValue };

struct TSeriesMarks {
    bool Visible = false;
    TSeriesMarksStyle Style = TSeriesMarksStyle::smsValue;
    std::string PercentFormat = "##0.## %";
};

struct TChartPoint {
    double Value = 0;
    std::string Label;
    COLORREF Color = clTeeColor;
};

// A picture in 32-bit pixels, rows top to bottom, 0x00RRGGBB.
struct TChartPicture {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
};

class TChartSeries {
public:
    virtual ~TChartSeries() = default;

    std::string Title;
    COLORREF SeriesColor = 0x000000FF;  // red
    bool ColorEachPoint = false;
    TSeriesMarks Marks;
    std::string ValueFormat = "#,##0.###";
    bool Visible = true;

    int Add(double value, const std::string& label = {}, COLORREF color = clTeeColor);
    void Clear() { points_.clear(); }
    int Count() const { return static_cast<int>(points_.size()); }
    const TChartPoint& Point(int index) const { return points_.at(static_cast<std::size_t>(index)); }
    COLORREF PointColor(int index) const;
    // The text of a point's mark in the marks' style.
    std::string MarkText(int index) const;
    double Total() const;  // of the absolute values

    // The series this one is computed from, and how.
    const TChartSeries* DataSource = nullptr;
    void SetFunction(std::shared_ptr<const TTeeFunction> function) { function_ = std::move(function); }
    const TTeeFunction* Function() const { return function_.get(); }
    // Recomputes the points from the source (nothing without source and function).
    void CheckDataSource();

    virtual double MinValue() const;
    virtual double MaxValue() const;
    // Bars share each point's slot side by side; other kinds draw across it.
    virtual bool IsBar() const { return false; }
    // Draws the series into the canvas's plot area (in 3D between the
    // canvas's ZFront and ZBack).
    virtual void Draw(TChartCanvas& canvas) const = 0;

private:
    std::vector<TChartPoint> points_;
    std::shared_ptr<const TTeeFunction> function_;
};

// Vertical bars, one slot per point along the bottom axis, standing on zero.
// The visible bar series of a chart stand side by side in each slot, in the
// order they were added; in 3D each bar is a box of the series' depth.
class TBarSeries : public TChartSeries {
public:
    int BarWidthPercent = 70;  // of a point's slot, for all bars of the slot together

    double MinValue() const override;
    double MaxValue() const override;
    bool IsBar() const override { return true; }
    void Draw(TChartCanvas& canvas) const override;
    // The rectangle of a bar on the canvas's last layout: in 3D its front
    // face before the series' depth (ZFront) moves it.
    RECT BarRect(const TChartCanvas& canvas, int index) const;
    // Which of how many bars of a slot this series draws (set by the chart's layout).
    void SetSide(int side, int sides)
    {
        side_ = side;
        sides_ = sides;
    }
    int Side() const { return side_; }

protected:
    virtual void DrawBar(TChartCanvas& canvas, const RECT& bar, COLORREF color) const;

private:
    int side_ = 0, sides_ = 1;
};

// A line through the points (their markers not drawn), at the centre of
// each point's slot; in 3D a ribbon of the series' depth.
class TLineSeries : public TChartSeries {
public:
    double LineWidth = 1;  // points
    void Draw(TChartCanvas& canvas) const override;
    // Where point i is drawn on the canvas's last layout (flat, before the depth moves it).
    POINT PointAt(const TChartCanvas& canvas, int index) const;
};

// Bars filled with a picture: the picture's shading (its brightness) tints
// each bar in the bar's colour, stretched over the bar. Without a picture the
// bars are plain.
class TImageBarSeries : public TBarSeries {
public:
    std::shared_ptr<const TChartPicture> Image;

protected:
    void DrawBar(TChartCanvas& canvas, const RECT& bar, COLORREF color) const override;
};

// A picture of a rounded bar lit from the left: light in the middle, darker at the edges.
std::shared_ptr<const TChartPicture> CylinderPicture(int width = 32, int height = 8);

}  // namespace chart
