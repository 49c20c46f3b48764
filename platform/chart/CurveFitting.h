#pragma once
// The curve-fitting function of a series (TeeChart's TCurveFittingFunction):
// the least-squares polynomial of PolyDegree (5 unless set) through the
// source's points at their positions 0 .. n-1, one fitted point per source
// point with the source's label. With fewer points than the degree needs the
// degree falls to n - 1, so the curve passes through every point.

#include "platform/chart/Series.h"

#include <vector>

namespace chart {

class TCurveFittingFunction final : public TTeeFunction {
public:
    int PolyDegree = 5;
    void AddPoints(TChartSeries& target, const TChartSeries& source) const override;
};

// The least-squares polynomial of `degree` through (i, values[i]), evaluated at each i.
std::vector<double> FittedValues(const std::vector<double>& values, int degree);

}  // namespace chart
