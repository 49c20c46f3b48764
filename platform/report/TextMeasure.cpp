#include "platform/report/TextMeasure.h"

#include "platform/gdi/GdiQt.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace report {

namespace {
constexpr double kPixelsPerMm = 1200 / 25.4;  // measuring resolution
}

double WrappedTextHeight(const TReportFont& font, std::string_view text, double widthMm) {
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

}  // namespace report
