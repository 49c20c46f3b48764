// Prepared pages to a device: drawn on any DC of platform/gdi (a preview page, a printer, a PDF
// file), printed, or saved as PDF.
#include "platform/report/ReportOutput.h"
#include "platform/report/RichText.h"
#include "platform/vcl/RichEdit.h"

#include "platform/gdi/GdiQt.h"

#include <QPainter>
#include <QString>

#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace report {

namespace {

// Logical units of a drawn page: hundredths of a millimetre, y downwards.
constexpr double kUnitsPerMm = 100.0;

// Rounds to the nearest unit instead of truncating: 12.346 mm becomes 1235. Lines and shapes
// convert each edge from its own millimetre value, so two boxes that share an edge get the same
// unit for it and no gap opens between them.
int U(double mm)
{
    return static_cast<int>(std::lround(mm * kUnitsPerMm));
}

// Used for DCs without a painter. PainterText::Draw makes the same choices with Qt flags, so a
// change here needs its counterpart there. DT_NOPREFIX keeps an ampersand in the data, as in "A &
// B", from being taken as an underline mark.
UINT TextFormat(const TPageItem& item)
{
    UINT format = DT_NOPREFIX | DT_TOP | DT_EXPANDTABS;
    switch (item.Alignment) {
        case TAlignment::taLeftJustify: format |= DT_LEFT; break;
        case TAlignment::taCenter: format |= DT_CENTER; break;
        case TAlignment::taRightJustify: format |= DT_RIGHT; break;
    }
    format |= (item.Flags & kTextWordWrap) ? DT_WORDBREAK : DT_SINGLELINE;
    // Without the clip flag the text may run past its box, so a slightly narrow box still shows
    // the whole text.
    if (!(item.Flags & kTextClip)) format |= DT_NOCLIP;
    return format;
}

// The GDI objects one drawing needs, made once and deleted at the end.
class ObjectCache {
public:
    // Keeps a reference, so the pages must outlive the cache.
    explicit ObjectCache(const TPreparedPages& pages) : pages_(pages) {}
    ~ObjectCache()
    {
        // Slots can be null: growing the vector to a high index leaves the ones below it unmade
        // until they are asked for.
        for (HFONT font : fonts_)
            if (font) DeleteObject(font);
        for (auto& [key, pen] : pens_) DeleteObject(pen);
        for (auto& [key, brush] : brushes_) DeleteObject(brush);
    }
    // A copy would delete the same handles a second time.
    ObjectCache(const ObjectCache&) = delete;
    ObjectCache& operator=(const ObjectCache&) = delete;

    // The pages' font number is the position in the vector: asking an empty cache for index 5
    // grows it to six slots and makes just that one font.
    HFONT Font(std::uint16_t index)
    {
        if (index >= fonts_.size()) fonts_.resize(index + 1u, nullptr);
        if (!fonts_[index]) {
            const TReportFont& f = pages_.Font(index);
            LOGFONT lf;
            // Points to millimetres to units: 10 pt is 10 * 25.4 / 72 = 3.528 mm, so 353 units.
            // The minus sign makes GDI take this as the character height, without the internal
            // leading that a positive cell height includes.
            lf.lfHeight = -static_cast<LONG>(std::lround(f.Size * 25.4 / 72.0 * kUnitsPerMm));
            lf.lfWeight = f.Bold ? FW_BOLD : FW_NORMAL;
            lf.lfItalic = f.Italic ? 1 : 0;
            lf.lfUnderline = f.Underline ? 1 : 0;
            lf.lfCharSet = DEFAULT_CHARSET;
            // A name longer than the fixed field is cut, with one byte kept for the terminator,
            // which std::string::copy does not write.
            const std::size_t n = std::min(f.Name.size(), sizeof(lf.lfFaceName) - 1);
            f.Name.copy(lf.lfFaceName, n);
            lf.lfFaceName[n] = 0;
            fonts_[index] = CreateFontIndirect(&lf);
        }
        return fonts_[index];
    }
    // The same font as Qt realises it on the DC (for text drawn on its painter).
    const QFont& QtFont(HDC dc, std::uint16_t index)
    {
        // The font is realised for the DC of the first call and reused afterwards, so one cache
        // must serve one DC. The returned reference holds until a higher index makes the vector
        // grow.
        if (index >= qtFonts_.size()) qtFonts_.resize(index + 1u);
        if (!qtFonts_[index]) {
            LOGFONT lf;
            // Reads the description back from the GDI font, so both ways of drawing text share the
            // size and style conversion in Font.
            GetObject(Font(index), sizeof lf, &lf);
            qtFonts_[index] = QtFontForDC(dc, lf);
        }
        return *qtFonts_[index];
    }
    HPEN Pen(float width, std::uint32_t color)
    {
        // Width 0 stays 0, which GDI draws one device pixel wide at any scale. A positive width
        // gets at least one unit, so 0.002 mm does not round down into that special case.
        const int w = width <= 0 ? 0 : std::max(1, U(width));
        // The key is the rounded width: 0.251 mm and 0.254 mm share one pen of 25 units. A new key
        // starts with a null handle, which shows that the pen has yet to be made.
        auto& pen = pens_[{w, color}];
        if (!pen) pen = CreatePen(PS_SOLID, w, color);
        return pen;
    }
    HBRUSH Brush(std::uint32_t color)
    {
        auto& brush = brushes_[color];
        if (!brush) brush = CreateSolidBrush(color);
        return brush;
    }

private:
    const TPreparedPages& pages_;
    std::vector<HFONT> fonts_;
    std::vector<std::optional<QFont>> qtFonts_;
    std::map<std::pair<int, std::uint32_t>, HPEN> pens_;
    std::map<std::uint32_t, HBRUSH> brushes_;
};

void DrawImage(HDC dc, const TReportImage& image, const TMmRect& r)
{
    // StretchDIBits reads Width * Height pixels whatever the buffer holds, so an image with fewer
    // is skipped. The factors are widened before multiplying because the product could overflow an
    // int.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() < static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height))
        return;
    BITMAPINFO info{};
    info.bmiHeader.biWidth = image.Width;
    info.bmiHeader.biHeight = -image.Height;  // top-down rows
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // A picture made smaller (a chart or a logo on a preview page) averages its pixels, so thin lines stay.
    POINT corners[2] = {{U(r.Left), U(r.Top)}, {U(r.Right()), U(r.Bottom())}};
    // The comparison needs device pixels: 40 mm is 4000 units on any device, but about 151 pixels
    // at 96 per inch, where an image 600 pixels wide does shrink.
    LPtoDP(dc, corners, 2);
    const bool shrinks = std::abs(corners[1].x - corners[0].x) < image.Width;
    // Zero stands for a mode that was not changed, and the call that puts the old mode back is
    // then skipped.
    const int mode = shrinks ? SetStretchBltMode(dc, HALFTONE) : 0;
    StretchDIBits(dc,
                  U(r.Left),
                  U(r.Top),
                  U(r.Width),
                  U(r.Height),
                  0,
                  0,
                  image.Width,
                  image.Height,
                  image.Pixels.data(),
                  &info,
                  DIB_RGB_COLORS,
                  SRCCOPY);
    if (mode) SetStretchBltMode(dc, mode);
}

// Text on a DC that paints through a painter (printer, PDF, preview page):
// one drawText per item. The DC's own DrawText places every glyph on its own
// to keep screen pixel widths exact, which makes long reports slow to print
// and their PDF large; at printer resolution the difference is nil.
class PainterText {
public:
    // The scales are device pixels per millimetre: paper 794 pixels wide for 210 mm gives about
    // 3.78. Boxes go from millimetres straight to fractional pixels, without the rounding in U.
    PainterText(QPainter& painter, const RECT& paper, const TPreparedPages& pages)
        : p_(painter),
          sx_((paper.right - paper.left) / pages.PaperWidth),
          sy_((paper.bottom - paper.top) / pages.PaperHeight),
          x0_(paper.left),
          y0_(paper.top)
    {
        // The matching restore is in the destructor, so the object must be gone before the DC
        // around it is restored.
        p_.save();
    }
    ~PainterText() { p_.restore(); }
    PainterText(const PainterText&) = delete;
    PainterText& operator=(const PainterText&) = delete;

    void Draw(const TPageItem& item, std::string_view text, const QFont& font, std::uint32_t color)
    {
        // A run of items in the same font and colour sets neither again. The flag makes the first
        // item set its font even if it equals the default QFont in font_.
        if (!hasFont_ || font != font_) {
            p_.setFont(font);
            font_ = font;
            hasFont_ = true;
        }
        // color_ starts as 0, which is black; without the flag a first black text would be drawn
        // in whatever pen the painter had.
        if (!hasColor_ || color != color_) {
            p_.setPen(QtColor(color));
            color_ = color;
            hasColor_ = true;
        }
        const TMmRect& r = item.Rect;
        const QRectF box(x0_ + r.Left * sx_, y0_ + r.Top * sy_, r.Width * sx_, r.Height * sy_);
        int flags = Qt::AlignTop | Qt::TextExpandTabs;
        switch (item.Alignment) {
            case TAlignment::taLeftJustify: flags |= Qt::AlignLeft; break;
            case TAlignment::taCenter: flags |= Qt::AlignHCenter; break;
            case TAlignment::taRightJustify: flags |= Qt::AlignRight; break;
        }
        flags |= (item.Flags & kTextWordWrap) ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (item.Flags & kTextClip) {
            p_.save();
            // Intersecting keeps a clip already on the painter in force, where replacing it would
            // let text out of that area. The save and restore around it take the item's clip off
            // again before the next item.
            p_.setClipRect(box, p_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            p_.drawText(box, flags, s);
            p_.restore();
        } else {
            p_.drawText(box, flags | Qt::TextDontClip, s);
        }
    }

private:
    QPainter& p_;
    double sx_, sy_, x0_, y0_;
    QFont font_;
    bool hasFont_ = false;
    std::uint32_t color_ = 0;
    bool hasColor_ = false;
};

// Pixels per inch of a paper edge of `mm` drawn `pixels` long.
int PaperDpi(int pixels, double mm)
{
    // 794 pixels for 210 mm give 96, and the same page at half zoom, 397 pixels, gives 48. A paper
    // without a size falls back to 96 instead of dividing by zero.
    return mm > 0 ? std::max(1, static_cast<int>(std::lround(pixels * 25.4 / mm))) : 96;
}

}  // namespace

// Sets one mapping for the whole page, then draws the items in their stored order, so later ones
// cover earlier ones. Plain text goes through PainterText if the DC has a painter and through
// DrawText if not; lines, shapes and images use GDI calls in both cases. An index out of range
// draws nothing.
void DrawReportPage(HDC dc, const TPreparedPages& pages, int index, const RECT& paper)
{
    if (index < 0 || index >= pages.PageCount()) return;
    const TReportPage& page = pages.Page(index);
    const int saved = SaveDC(dc);
    // Must come before the extents, which GDI ignores in its fixed mapping modes. This mode also
    // lets the two axes scale separately, so a paper rectangle rounded to pixels is still filled
    // exactly.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, U(pages.PaperWidth), U(pages.PaperHeight), nullptr);
    SetViewportOrgEx(dc, paper.left, paper.top, nullptr);
    SetViewportExtEx(dc, paper.right - paper.left, paper.bottom - paper.top, nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);

    ObjectCache cache(pages);
    std::optional<PainterText> painterText;
    if (QPainter* painter = PainterOfDC(dc)) painterText.emplace(*painter, paper, pages);
    // No font index is negative, so the first text drawn with DrawText selects its font.
    int currentFont = -1;
    std::uint32_t currentColor = 0xFFFFFFFF;
    for (const TPageItem& item : page.Items()) {
        const TMmRect& r = item.Rect;
        switch (item.Kind) {
            case TItemKind::Text: {
                if (item.Flags & kTextRich) {
                    // The rich edit draws in the page's logical units with its own
                    // fonts, sized by the DC's pixels per inch: for the moment the
                    // paper's inch, which on a zoomed preview is not the screen's.
                    painterText.reset();
                    // Whatever the rich text drawing changes in the DC is undone at this level,
                    // before the next item.
                    const int level = SaveDC(dc);
                    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
                    SetDCResolution(dc,
                                    PaperDpi(paper.right - paper.left, pages.PaperWidth),
                                    PaperDpi(paper.bottom - paper.top, pages.PaperHeight));
                    // The item's font counts for plain text alone; RTF brings its own fonts.
                    const auto edit = RichEditFor(std::string(page.Text(item)), pages.Font(item.Font));
                    DrawRichText(dc, *edit, U(r.Left), U(r.Top), std::max(1, U(r.Width)));
                    SetDCResolution(dc, dpiX, dpiY);
                    RestoreDC(dc, level);
                    // The remembered font and colour are forgotten, so the next DrawText item sets
                    // its own again rather than rely on what is selected now.
                    currentFont = -1;
                    currentColor = 0xFFFFFFFF;
                    if (QPainter* painter = PainterOfDC(dc)) painterText.emplace(*painter, paper, pages);
                    break;
                }
                if (painterText) {
                    painterText->Draw(item, page.Text(item), cache.QtFont(dc, item.Font), pages.Font(item.Font).Color);
                    break;
                }
                if (currentFont != item.Font) {
                    SelectObject(dc, cache.Font(item.Font));
                    currentFont = item.Font;
                }
                const std::uint32_t color = pages.Font(item.Font).Color;
                if (color != currentColor) {
                    SetTextColor(dc, color);
                    currentColor = color;
                }
                RECT box{U(r.Left), U(r.Top), U(r.Right()), U(r.Bottom())};
                const std::string_view text = page.Text(item);
                DrawText(dc, text.data(), static_cast<int>(text.size()), &box, TextFormat(item));
                break;
            }
            case TItemKind::Line:
                SelectObject(dc, cache.Pen(item.PenWidth, item.PenColor));
                // The line is the diagonal of the item's rectangle: height 0 makes it horizontal,
                // width 0 vertical.
                MoveToEx(dc, U(r.Left), U(r.Top), nullptr);
                LineTo(dc, U(r.Right()), U(r.Bottom()));
                break;
            case TItemKind::Shape:
                SelectObject(dc, cache.Pen(item.PenWidth, item.PenColor));
                // 0xFFFFFFFF means no fill. The null brush has to be selected explicitly, or the
                // brush of the previous shape would fill this one.
                SelectObject(dc,
                             item.BrushColor == 0xFFFFFFFF ? GetStockObject(NULL_BRUSH) : cache.Brush(item.BrushColor));
                // Rounded corners come from an ellipse 2 mm across, a radius of 1 mm. Any shape
                // other than these two is drawn as a plain rectangle.
                if (item.Shape == TShapeType::qrsCircle)
                    Ellipse(dc, U(r.Left), U(r.Top), U(r.Right()), U(r.Bottom()));
                else if (item.Shape == TShapeType::qrsRoundRect)
                    RoundRect(dc, U(r.Left), U(r.Top), U(r.Right()), U(r.Bottom()), U(2), U(2));
                else
                    Rectangle(dc, U(r.Left), U(r.Top), U(r.Right()), U(r.Bottom()));
                break;
            case TItemKind::Image:
                if (const TReportImage* image = page.Image(item)) DrawImage(dc, *image, r);
                break;
        }
    }
    // Selected objects go back before the cache deletes them.
    painterText.reset();
    RestoreDC(dc, saved);
}

PrinterChoice PaperChoice(const TPreparedPages& pages, PrinterChoice base)
{
    double w = pages.PaperWidth, h = pages.PaperHeight;
    base.orientation = PrintOrientation::Portrait;
    // Sizes are compared upright: 297 x 210 is swapped to 210 x 297, marked as landscape and still
    // found to be A4. A square sheet stays portrait.
    if (w > h) {
        std::swap(w, h);
        base.orientation = PrintOrientation::Landscape;
    }
    // Allows for rounded sizes: 209.9 x 297.2 is still A4, while a side that is off by half a
    // millimetre or more makes a custom size.
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.5; };
    // Clears the paper that came with the base choice, so the result holds either a name or a
    // custom size and not a mix of both.
    base.paperName.clear();
    base.paperWidthMm = base.paperHeightMm = 0;
    if (near(w, 210) && near(h, 297))
        base.paperName = "A4";
    else if (near(w, 148) && near(h, 210))
        base.paperName = "A5";
    else
        base.paperWidthMm = w, base.paperHeightMm = h;
    return base;
}

// The calls follow GDI's order for a print job: StartDoc, then StartPage and EndPage around each
// drawn page, then EndDoc, or AbortDoc once a page has failed. Each way out after the DC is made
// deletes it.
bool PrintPreparedPages(const TPreparedPages& pages, const PrinterChoice& choice, std::string* error)
{
    // Returns false so that a caller can report and leave in one statement; a null error drops the
    // message.
    auto fail = [error](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    HDC dc = CreatePrinterDC(PaperChoice(pages, choice));
    if (!dc)
        return fail(choice.printerName.empty() ? "Nije izabran pisač, a zadani pisač ne postoji."
                                               : "Pisač \"" + choice.printerName + "\" nije pronađen.");
    DOCINFO info;
    info.lpszDocName = pages.Title.c_str();
    bool ok = StartDoc(dc, &info) > 0;
    // No document has begun here, so the DC is deleted without AbortDoc.
    if (!ok) {
        DeleteDC(dc);
        return fail(choice.pdfPath.empty() ? "Ispis nije moguće započeti."
                                           : "Datoteku \"" + choice.pdfPath + "\" nije moguće stvoriti.");
    }
    // Device coordinates start at the printable area, so the sheet's corner lies at negative ones:
    // with an offset of 100 and a physical width of 4960, the paper runs from -100 to 4860. Item
    // positions are thus measured from the edge of the sheet.
    const RECT paper{-GetDeviceCaps(dc, PHYSICALOFFSETX),
                     -GetDeviceCaps(dc, PHYSICALOFFSETY),
                     GetDeviceCaps(dc, PHYSICALWIDTH) - GetDeviceCaps(dc, PHYSICALOFFSETX),
                     GetDeviceCaps(dc, PHYSICALHEIGHT) - GetDeviceCaps(dc, PHYSICALOFFSETY)};
    for (int i = 0; ok && i < pages.PageCount(); ++i) {
        ok = StartPage(dc) > 0;
        if (!ok) break;
        DrawReportPage(dc, pages, i, paper);
        ok = EndPage(dc) > 0;
    }
    if (ok)
        ok = EndDoc(dc) > 0;
    else
        AbortDoc(dc);
    DeleteDC(dc);
    return ok ? true : fail("Ispis je prekinut.");
}

bool SavePreparedPagesAsPdf(const TPreparedPages& pages, const std::string& path, std::string* error)
{
    // A PDF is a print job with a file path, so it gets the same drawing, paper choice and error
    // messages as a printed report.
    PrinterChoice choice;
    choice.pdfPath = path;
    choice.copies = 1;
    return PrintPreparedPages(pages, choice, error);
}

}  // namespace report
