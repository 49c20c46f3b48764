// A chart printed on a page of its own.
#include "platform/chart/ChartPrint.h"

#include "platform/vcl/Printers.h"

#include <cmath>

namespace chart {

void PrintLandscape(TChart& chart, const std::string& title)
{
    TPrinter* p = Printer();
    const TPrinterOrientation prije = p->Orientation();
    // Turned before BeginDoc, so the page is measured in landscape below.
    p->SetOrientation(poLandscape);
    try {
        p->Title = title;
        p->BeginDoc();
        const int dpi = p->PixelsPerInchY();
        // At 600 dpi this gives 236 pixels, used on all four sides.
        const int rub = int(std::lround(10 / 25.4 * dpi));  // 10 mm
        chart.DrawElsewhere(p->Handle(), RECT{rub, rub, p->PageWidth() - rub, p->PageHeight() - rub}, dpi);
        p->EndDoc();
    } catch (...) {
        // BeginDoc itself may have thrown, so only a document that is open is aborted.
        if (p->Printing()) p->Abort();
        p->SetOrientation(prije);
        throw;
    }
    p->SetOrientation(prije);
}

}  // namespace chart
