#pragma once
// The prepared pages of a report: what the preview draws, the printer prints
// and the PDF writer saves. A page holds positioned items in millimetres from
// the paper's top-left corner (text with its font and alignment in a
// rectangle, lines, shapes, images) and a record of the band occurrences that
// produced them. Pages are appended while the report is being prepared; a
// page, once added, never changes, so a preview may draw it at once.
//
// Memory: an item is a small fixed-size record; the texts of a page live in
// one buffer of the page, fonts and band names in tables of the whole
// document. Memory grows with the items and text printed, nothing more.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace report {

enum class TAlignment : std::uint8_t { taLeftJustify, taCenter, taRightJustify };

struct TReportFont {
    std::string Name = "Arial";  // a Windows face; the gdi layer maps it to a free one
    double Size = 10;            // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::uint32_t Color = 0;  // COLORREF, 0x00bbggrr

    friend bool operator==(const TReportFont&, const TReportFont&) = default;
};

enum class TShapeType : std::uint8_t { qrsRectangle, qrsCircle, qrsHorLine, qrsVertLine, qrsRoundRect };

// 32-bit pixels, rows top to bottom, 0xAARRGGBB as QImage keeps them.
struct TReportImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

struct TMmRect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    float Right() const { return Left + Width; }
    float Bottom() const { return Top + Height; }
};

enum class TItemKind : std::uint8_t { Text, Line, Shape, Image };

// Flags of a text item.
constexpr std::uint8_t kTextWordWrap = 1;  // break lines at word ends inside the rectangle
constexpr std::uint8_t kTextClip = 2;      // cut off at the rectangle's edges
constexpr std::uint8_t kTextRich = 4;      // the text is RTF (or plain text in the item's font), drawn formatted

struct TPageItem {
    TItemKind Kind = TItemKind::Text;
    TAlignment Alignment = TAlignment::taLeftJustify;  // text
    TShapeType Shape = TShapeType::qrsRectangle;       // shape
    std::uint8_t Flags = 0;
    std::uint16_t Font = 0;                 // text: index into the document's fonts
    std::uint16_t Band = 0;                 // index into the document's band names
    TMmRect Rect;                           // line: from (Left, Top) to (Right(), Bottom())
    float PenWidth = 0;                     // line and shape, mm (0: the thinnest line)
    std::uint32_t PenColor = 0;             // line and shape
    std::uint32_t BrushColor = 0xFFFFFFFF;  // shape fill; 0xFFFFFFFF: none
    std::uint32_t TextOffset = 0;           // text: in the page's text buffer; image: index into the page's images
    std::uint32_t TextLength = 0;
};

// One printed occurrence of a band.
struct TBandPlacement {
    std::uint16_t Band = 0;
    float Top = 0;     // mm from the paper's top
    float Height = 0;  // mm
};

class TPreparedPages;

class TReportPage {
public:
    int Number() const { return number_; }  // 1-based position in the document
    const std::vector<TPageItem>& Items() const { return items_; }
    const std::vector<TBandPlacement>& Bands() const { return bands_; }
    std::string_view Text(const TPageItem& item) const
    {
        return std::string_view(text_).substr(item.TextOffset, item.TextLength);
    }
    const TReportImage* Image(const TPageItem& item) const;

    // Building (the report engine).
    void AddText(const TMmRect& rect, std::string_view text, std::uint16_t font, TAlignment alignment,
                 std::uint8_t flags, std::uint16_t band);
    void AddLine(float x1, float y1, float x2, float y2, float penWidth, std::uint32_t color, std::uint16_t band);
    void AddShape(const TMmRect& rect, TShapeType shape, float penWidth, std::uint32_t penColor,
                  std::uint32_t brushColor, std::uint16_t band);
    void AddImage(const TMmRect& rect, std::shared_ptr<const TReportImage> image, std::uint16_t band);
    void AddBand(std::uint16_t band, float top, float height) { bands_.push_back({band, top, height}); }
    // How far the page is built, and the part built since a mark moved onto
    // `other` `dy` mm lower (a band that goes to the next page with the one after it).
    struct Mark {
        std::size_t items = 0, bands = 0;
    };
    Mark Size() const { return {items_.size(), bands_.size()}; }
    void MoveTail(const Mark& from, TReportPage& other, float dy);
    std::size_t MemoryBytes() const;

private:
    friend class TPreparedPages;
    int number_ = 0;
    std::vector<TPageItem> items_;
    std::vector<TBandPlacement> bands_;
    std::string text_;
    std::vector<std::shared_ptr<const TReportImage>> images_;
};

// The document: paper, pages, and the tables pages refer to. Listeners hear
// of every finished page (with the count so far) and of the end of the run.
class TPreparedPages {
public:
    double PaperWidth = 210;   // mm
    double PaperHeight = 297;  // mm
    int Copies = 1;
    std::string Title;
    int Zoom = 100;  // per cent: the zoom a preview of these pages opens at

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const TReportPage& Page(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }  // 0-based
    bool Finished() const { return finished_; }

    const TReportFont& Font(std::uint16_t index) const { return fonts_.at(index); }
    std::size_t FontCount() const { return fonts_.size(); }
    const std::string& BandName(std::uint16_t index) const { return bandNames_.at(index); }

    std::uint16_t InternFont(const TReportFont& font);
    std::uint16_t InternBandName(const std::string& name);

    // The engine: a new empty page at the end, then Publish() when it is full.
    TReportPage& NewPage();
    void Publish();
    void Finish();
    void Clear();

    using PageListener = std::function<void(int pageCount)>;
    using FinishListener = std::function<void()>;
    void OnPageAvailable(PageListener listener) { pageListeners_.push_back(std::move(listener)); }
    void OnFinished(FinishListener listener) { finishListeners_.push_back(std::move(listener)); }
    int PublishedCount() const { return published_; }

    std::size_t MemoryBytes() const;

    // Test helpers: every text of a page in order, and the text items matching.
    std::vector<std::string> Texts(int index) const;
    const TPageItem* FindText(int index, std::string_view text) const;
    // Names of the bands printed on a page, in order.
    std::vector<std::string> BandNames(int index) const;

private:
    std::vector<std::unique_ptr<TReportPage>> pages_;
    std::vector<TReportFont> fonts_;
    std::vector<std::string> bandNames_;
    std::vector<PageListener> pageListeners_;
    std::vector<FinishListener> finishListeners_;
    int published_ = 0;
    bool finished_ = false;
};

// Layout units of forms designed at 96 per inch, as millimetres.
constexpr double LayoutUnitsToMm(double units)
{
    return units * 25.4 / 96.0;
}

}  // namespace report
