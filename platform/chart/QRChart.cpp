// A chart on a report band (TeeChart's TQRChart).
#include "platform/chart/QRChart.h"

#include "platform/gdi/Gdi.h"

#include <cmath>

namespace chart {

std::shared_ptr<report::TReportImage> TQRChart::Paint(TChart& chart, int width, int height, int dpi)
{
    auto slika = std::make_shared<report::TReportImage>();
    // A size without area gives an empty picture, before any gdi object is made.
    if (width <= 0 || height <= 0) return slika;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ stari = SelectObject(dc, bitmap);
    chart.Draw(dc, RECT{0, 0, width, height}, dpi);
    // The bitmap leaves the DC before its pixels are read and before it is deleted; gdi wants it
    // unselected for both.
    SelectObject(dc, stari);

    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows top to bottom
    info.bmiHeader.biBitCount = 32;
    slika->Width = width;
    slika->Height = height;
    slika->Pixels.resize(std::size_t(width) * std::size_t(height));
    GetDIBits(dc, bitmap, 0, UINT(height), slika->Pixels.data(), &info, DIB_RGB_COLORS);
    // Gdi drawing generally leaves the top byte at zero, which would read as fully transparent
    // where it is taken as alpha.
    for (std::uint32_t& p : slika->Pixels) p |= 0xFF000000u;  // opaque
    DeleteObject(bitmap);
    DeleteDC(dc);
    return slika;
}

void TQRChart::Print(report::TPrintContext& context, double x, double y)
{
    const auto piksela = [this](double mm) { return int(std::lround(mm / 25.4 * Dpi)); };
    // Whole pixels only set the picture's resolution: 100 mm at 200 dpi is 787 pixels, while the
    // rectangle on the page keeps the exact millimetres.
    auto slika = Paint(Chart, piksela(Width), piksela(Height), Dpi);
    context.Page().AddImage(
        report::TMmRect{float(x + Left), float(y + Top), float(Width), float(Height)}, slika, context.BandIndex());
}

}  // namespace chart
