// The prepared pages of a report: what the preview draws, the printer prints and the PDF writer
// saves.
#include "platform/report/PageModel.h"

#include <algorithm>
#include <stdexcept>

namespace report {

// Builds and keeps the prepared pages of a report. The Add methods append small items to a page,
// while texts go into one buffer and images into a list that the items point into by offset or
// index. The document owns the pages, hands out indices for fonts and band names, and tells
// listeners how many pages are ready. A run calls NewPage, fills the page and calls Publish, then
// ends with Finish.
const TReportImage* TReportPage::Image(const TPageItem& item) const
{
    // The kind is checked first because in a text item the same field is a byte offset.
    if (item.Kind != TItemKind::Image || item.TextOffset >= images_.size()) return nullptr;
    return images_[item.TextOffset].get();
}

void TReportPage::AddText(const TMmRect& rect, std::string_view text, std::uint16_t font, TAlignment alignment,
                          std::uint8_t flags, std::uint16_t band)
{
    TPageItem item;
    item.Kind = TItemKind::Text;
    item.Rect = rect;
    item.Font = font;
    item.Alignment = alignment;
    item.Flags = flags;
    item.Band = band;
    // The offset is read before the append: with 12 bytes in the buffer, a text of 5 gets offset
    // 12 and the next one starts at 17.
    item.TextOffset = static_cast<std::uint32_t>(text_.size());
    item.TextLength = static_cast<std::uint32_t>(text.size());
    text_.append(text);
    items_.push_back(item);
}

void TReportPage::AddLine(float x1, float y1, float x2, float y2, float penWidth, std::uint32_t color,
                          std::uint16_t band)
{
    TPageItem item;
    item.Kind = TItemKind::Line;
    // Stored as start and extent, so a line drawn from x 10 to 4 has Width -6 and Right() still
    // gives 4.
    item.Rect = {x1, y1, x2 - x1, y2 - y1};
    item.PenWidth = penWidth;
    item.PenColor = color;
    item.Band = band;
    items_.push_back(item);
}

void TReportPage::AddShape(const TMmRect& rect, TShapeType shape, float penWidth, std::uint32_t penColor,
                           std::uint32_t brushColor, std::uint16_t band)
{
    TPageItem item;
    item.Kind = TItemKind::Shape;
    item.Rect = rect;
    item.Shape = shape;
    item.PenWidth = penWidth;
    item.PenColor = penColor;
    item.BrushColor = brushColor;
    item.Band = band;
    items_.push_back(item);
}

void TReportPage::AddImage(const TMmRect& rect, std::shared_ptr<const TReportImage> image, std::uint16_t band)
{
    if (!image) return;
    TPageItem item;
    item.Kind = TItemKind::Image;
    item.Rect = rect;
    item.Band = band;
    item.TextOffset = static_cast<std::uint32_t>(images_.size());
    images_.push_back(std::move(image));
    items_.push_back(item);
}

// The other page must not be this one: the loop would append to the list it is walking and never
// reach its end.
void TReportPage::MoveTail(const Mark& from, TReportPage& other, float dy)
{
    for (std::size_t i = from.items; i < items_.size(); ++i) {
        TPageItem item = items_[i];
        item.Rect.Top += dy;
        if (item.Kind == TItemKind::Text) {
            // Looked up through the original item, because the copy's offset is about to point
            // into the other page's buffer.
            const std::string_view text = Text(items_[i]);
            item.TextOffset = static_cast<std::uint32_t>(other.text_.size());
            other.text_.append(text);
        } else if (item.Kind == TItemKind::Image) {
            item.TextOffset = static_cast<std::uint32_t>(other.images_.size());
            other.images_.push_back(images_.at(items_[i].TextOffset));
        }
        other.items_.push_back(item);
    }
    for (std::size_t i = from.bands; i < bands_.size(); ++i)
        other.bands_.push_back({bands_[i].Band, bands_[i].Top + dy, bands_[i].Height});
    // Taking the smaller size means a mark beyond the end adds no blank items. The text buffer and
    // image list are not cut, so offsets of the items that stay remain valid.
    items_.resize(std::min(items_.size(), from.items));
    bands_.resize(std::min(bands_.size(), from.bands));
}

std::size_t TReportPage::MemoryBytes() const
{
    // Counts reserved capacity, not just what is used; the pixels of images are left out.
    return sizeof(*this) + items_.capacity() * sizeof(TPageItem) + bands_.capacity() * sizeof(TBandPlacement) +
           text_.capacity() + images_.capacity() * sizeof(images_[0]);
}

std::uint16_t TPreparedPages::InternFont(const TReportFont& font)
{
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font) return static_cast<std::uint16_t>(i);
    // The last index given is 65534, so the 16-bit cast cannot wrap round to an earlier font.
    if (fonts_.size() >= 0xFFFF) throw std::length_error("too many fonts in one report");
    fonts_.push_back(font);
    return static_cast<std::uint16_t>(fonts_.size() - 1);
}

std::uint16_t TPreparedPages::InternBandName(const std::string& name)
{
    for (std::size_t i = 0; i < bandNames_.size(); ++i)
        if (bandNames_[i] == name) return static_cast<std::uint16_t>(i);
    if (bandNames_.size() >= 0xFFFF) throw std::length_error("too many bands in one report");
    bandNames_.push_back(name);
    return static_cast<std::uint16_t>(bandNames_.size() - 1);
}

TReportPage& TPreparedPages::NewPage()
{
    // Each page is allocated separately, so references to earlier pages stay valid when the list
    // grows.
    pages_.push_back(std::make_unique<TReportPage>());
    pages_.back()->number_ = static_cast<int>(pages_.size());
    return *pages_.back();
}

void TPreparedPages::Publish()
{
    while (published_ < PageCount()) {
        // Raised before the calls, so PublishedCount() agrees with the number a listener receives.
        // With three pages and one published, listeners hear 2, then 3. They must not register
        // page listeners from inside the call, as that could invalidate the loop.
        ++published_;
        for (auto& listener : pageListeners_) listener(published_);
    }
}

void TPreparedPages::Finish()
{
    // Pages not yet announced go out first, so page listeners hear of the last page before the
    // finish listeners run.
    Publish();
    finished_ = true;
    for (auto& listener : finishListeners_) listener();
}

void TPreparedPages::Clear()
{
    // Destroys the pages, so references and item pointers into them end here. Fonts, band names
    // and listeners stay, and indices already handed out remain valid.
    pages_.clear();
    published_ = 0;
    finished_ = false;
}

std::size_t TPreparedPages::MemoryBytes() const
{
    std::size_t total = sizeof(*this) + pages_.capacity() * sizeof(pages_[0]);
    for (const auto& page : pages_) total += page->MemoryBytes();
    for (const auto& name : bandNames_) total += sizeof(name) + name.capacity();
    return total + fonts_.capacity() * sizeof(TReportFont);
}

std::vector<std::string> TPreparedPages::Texts(int index) const
{
    std::vector<std::string> out;
    const TReportPage& page = Page(index);
    for (const auto& item : page.Items())
        if (item.Kind == TItemKind::Text) out.emplace_back(page.Text(item));
    return out;
}

const TPageItem* TPreparedPages::FindText(int index, std::string_view text) const
{
    const TReportPage& page = Page(index);
    // The whole text must match, and the first match wins. The pointer refers into the page's item
    // list, so adding items to that page may invalidate it.
    for (const auto& item : page.Items())
        if (item.Kind == TItemKind::Text && page.Text(item) == text) return &item;
    return nullptr;
}

std::vector<std::string> TPreparedPages::BandNames(int index) const
{
    std::vector<std::string> out;
    // A band printed several times on the page is listed once for each printing.
    for (const auto& placement : Page(index).Bands()) out.push_back(BandName(placement.Band));
    return out;
}

}  // namespace report
