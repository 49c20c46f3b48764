// Polynomial least squares by Householder QR on positions scaled to [-1, 1],
// so a year of days (x up to 365, x^10 near 1e25) stays well conditioned.
#include "platform/chart/CurveFitting.h"

#include <algorithm>
#include <cmath>

namespace chart {

std::vector<double> FittedValues(const std::vector<double>& values, int degree)
{
    const int n = int(values.size());
    if (n == 0) return {};
    const int m = std::clamp(degree, 0, n - 1) + 1;  // coefficients
    const double sredina = (n - 1) / 2.0, pola = std::max(1.0, (n - 1) / 2.0);
    std::vector<double> t(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) t[std::size_t(i)] = (i - sredina) / pola;

    // A (n x m, column j = t^j) and b, reduced in place to R and Q'b.
    std::vector<std::vector<double>> a(static_cast<std::size_t>(m), std::vector<double>(static_cast<std::size_t>(n)));
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) a[std::size_t(j)][std::size_t(i)] = std::pow(t[std::size_t(i)], j);
    std::vector<double> b = values;
    for (int k = 0; k < m; ++k) {
        auto& stupac = a[std::size_t(k)];
        double norma = 0;
        for (int i = k; i < n; ++i) norma += stupac[std::size_t(i)] * stupac[std::size_t(i)];
        norma = std::sqrt(norma);
        if (norma == 0) continue;
        const double alfa = stupac[std::size_t(k)] > 0 ? -norma : norma;
        std::vector<double> v(stupac.begin() + k, stupac.end());
        v[0] -= alfa;
        double vv = 0;
        for (double x : v) vv += x * x;
        if (vv == 0) continue;
        const auto odrazi = [&](std::vector<double>& y) {
            double s = 0;
            for (int i = k; i < n; ++i) s += v[std::size_t(i - k)] * y[std::size_t(i)];
            s = 2 * s / vv;
            for (int i = k; i < n; ++i) y[std::size_t(i)] -= s * v[std::size_t(i - k)];
        };
        for (int j = k; j < m; ++j) odrazi(a[std::size_t(j)]);
        odrazi(b);
    }
    // R c = Q'b; a column without rank (all zero) takes no coefficient.
    std::vector<double> c(static_cast<std::size_t>(m), 0.0);
    for (int k = m - 1; k >= 0; --k) {
        double s = b[std::size_t(k)];
        for (int j = k + 1; j < m; ++j) s -= a[std::size_t(j)][std::size_t(k)] * c[std::size_t(j)];
        const double r = a[std::size_t(k)][std::size_t(k)];
        c[std::size_t(k)] = std::fabs(r) < 1e-12 ? 0.0 : s / r;
    }
    std::vector<double> y(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double p = 0;
        for (int j = m - 1; j >= 0; --j) p = p * t[std::size_t(i)] + c[std::size_t(j)];
        y[std::size_t(i)] = p;
    }
    return y;
}

void TCurveFittingFunction::AddPoints(TChartSeries& target, const TChartSeries& source) const
{
    std::vector<double> vrijednosti;
    for (int i = 0; i < source.Count(); ++i) vrijednosti.push_back(source.Point(i).Value);
    const std::vector<double> krivulja = FittedValues(vrijednosti, PolyDegree);
    for (int i = 0; i < source.Count(); ++i) target.Add(krivulja[std::size_t(i)], source.Point(i).Label);
}

}  // namespace chart
