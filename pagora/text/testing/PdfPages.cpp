// Pages drawn through the program's drawing context into a PDF file on a Letter PDF printer, for
// tests that read the text back with pdftotext.
#include "pagora/text/testing/PdfPages.h"

#include "pagora/art/DrawDC.h"
#include "platform/gdi/Printing.h"
#include "platform/mfc/DC.h"

namespace text_testing {

bool PrintPagesToPdf(const std::string& path, int count, const std::function<void(int, CBDrawDC&)>& draw)
{
    PrinterChoice choice;
    choice.pdfPath = path;
    choice.paperName = "Letter";
    HDC printer = CreatePrinterDC(choice);
    if (!printer) return false;
    DOCINFO info;
    info.lpszDocName = "Pages";
    bool done = StartDoc(printer, &info) > 0;
    for (int number = 1; done && number <= count; ++number) {
        if (StartPage(printer) <= 0) {
            done = false;
            break;
        }
        CDC wrapper;
        wrapper.Attach(printer);
        wrapper.m_bPrinting = TRUE;
        {
            CBDrawDC dc(&wrapper);
            dc.SetZoom(1.0);
            draw(number, dc);
        }
        wrapper.Detach();
        done = EndPage(printer) > 0;
    }
    done = EndDoc(printer) > 0 && done;
    ::DeleteDC(printer);
    return done;
}

}  // namespace text_testing
