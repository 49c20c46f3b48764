// Rich text in reports: RTF (or plain text.
#include "platform/report/RichText.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Printing.h"
#include "platform/report/ReportData.h"
#include "platform/vcl/RichEdit.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

bool IsRtf(const std::string& s)
{
    // RTF that follows blanks or line breaks is still recognised. Empty or blank text has no start
    // and counts as plain.
    const std::size_t start = s.find_first_not_of(" \t\r\n");
    return start != std::string::npos && s.compare(start, 5, "{\\rtf") == 0;
}

// Measuring happens on a PDF device at 1200 per inch (no file is made before
// a document starts), mapped in hundredths of a millimetre as pages are drawn.
HDC MeasuringDC()
{
    // Made at the first measurement and shared by later ones, so its mapping must stay as set
    // here.
    static HDC dc = [] {
        PrinterChoice choice;
        choice.pdfPath = "/nonexistent/measure.pdf";
        choice.resolutionDpi = 1200;
        HDC made = CreatePrinterDC(choice);
        if (!made) made = CreateCompatibleDC(nullptr);
        SetMapMode(made, MM_ANISOTROPIC);
        SetWindowExtEx(made, 2540, 2540, nullptr);
        // The resolution is read from the DC actually made, so the fallback DC gets a correct
        // mapping too: 2540 units span one inch, or 0.01 mm each.
        const int dpi = std::max(1, GetDeviceCaps(made, LOGPIXELSY));
        SetViewportExtEx(made, dpi, dpi, nullptr);
        return made;
    }();
    return dc;
}

}  // namespace

std::unique_ptr<TRichEdit> RichEditFor(const std::string& source, const TReportFont& font)
{
    auto edit = std::make_unique<TRichEdit>(nullptr);
    if (IsRtf(source)) {
        edit->SetRtf(source);
        return edit;
    }
    TFont f;
    f.Name = font.Name;
    // Sizes become whole points here: 10.5 is laid out as 11.
    f.Size = static_cast<int>(std::lround(font.Size));
    f.Color = static_cast<TColor>(font.Color);
    f.Style = (font.Bold ? fsBold : 0u) | (font.Italic ? fsItalic : 0u) | (font.Underline ? fsUnderline : 0u);
    edit->DefAttributes().Assign(f);
    edit->SetText(source);
    edit->SelectAll();
    edit->SelAttributes().Assign(f);
    edit->SetSelLength(0);
    return edit;
}

double RichTextHeight(const std::string& source, const TReportFont& font, double widthMm)
{
    const auto edit = RichEditFor(source, font);
    // 80 mm becomes 8000 units of the measuring DC, and the measured height is divided by the same
    // 100. A zero width is raised to one unit.
    const int width = std::max(1, static_cast<int>(std::lround(widthMm * 100)));
    return MeasureRichText(MeasuringDC(), *edit, width) / 100.0;
}

std::string RichTextPlain(const std::string& source)
{
    // The default font will do, since just the characters are read back.
    return RichEditFor(source, TReportFont{})->Lines().Text();
}

std::string TQRDBRichText::Value(TPrintContext&) const
{
    // Without a data set the control prints empty text.
    return DataSet ? DataSet->FieldText(DataField) : std::string();
}

}  // namespace report
