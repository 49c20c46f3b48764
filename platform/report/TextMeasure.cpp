// How tall a word-wrapped text is in a box of a given width: what a stretching text control needs
// to grow its band.
#include "platform/report/TextMeasure.h"

#include "platform/gdi/GdiQt.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace report {

namespace {
constexpr double kPixelsPerMm = 1200 / 25.4;  // measuring resolution
}

double WrappedTextHeight(const TReportFont& font, std::string_view text, double widthMm)
{
    const double pixelSize = font.Size * 1200 / 72;
    if (!QGuiApplication::instance()) {
        // No font system yet: a line per 0.5 em of width per character, roughly.
        const double perLine = std::max(1.0, widthMm * kPixelsPerMm / (pixelSize * 0.5));
        const double lines = std::max(1.0, std::ceil(static_cast<double>(text.size()) / perLine));
        return lines * pixelSize * 1.15 / kPixelsPerMm;
    }
    LOGFONT lf;
    const std::size_t n = std::min(font.Name.size(), sizeof(lf.lfFaceName) - 1);
    std::memcpy(lf.lfFaceName, font.Name.data(), n);
    lf.lfFaceName[n] = 0;
    QFont qfont(MappedFaceName(lf));
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setKerning(false);
    const QFontMetricsF metrics(qfont);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QRectF box =
        metrics.boundingRect(QRectF(0, 0, widthMm * kPixelsPerMm, 1e9), Qt::TextWordWrap | Qt::TextExpandTabs, s);
    return std::max(box.height(), metrics.height()) / kPixelsPerMm;
}

std::size_t WrappedTextFit(const TReportFont& font, std::string_view text, double widthMm, double heightMm)
{
    constexpr double kSlack = 1e-6;
    if (WrappedTextHeight(font, text, widthMm) <= heightMm + kSlack) return text.size();
    // The places a line may end: before a blank or a line break.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i < text.size(); ++i)
        if ((text[i] == ' ' || text[i] == '\n' || text[i] == '\t') && text[i - 1] != ' ' && text[i - 1] != '\n')
            ends.push_back(i);
    // The longest prefix that fits: wrapping is monotonic in the prefix.
    std::size_t lo = 0, hi = ends.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (WrappedTextHeight(font, text.substr(0, ends[mid - 1]), widthMm) <= heightMm + kSlack)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo == 0) return 0;
    return ends[lo - 1];
}

}  // namespace report
