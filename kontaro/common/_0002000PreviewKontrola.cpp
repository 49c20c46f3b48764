// The preview control: draws one prepared page of a report, zoomed and scrolled, on a grey
// background.
#include "kontaro/common/_0002000PreviewKontrola.h"

#include <algorithm>
#include <cmath>

#include "platform/report/ReportOutput.h"
#include "platform/vcl/Graphics.h"

namespace kontaro {

namespace {
// Screen pixels per millimetre at 100 %: forms are laid out at 96 per inch.
constexpr double kPixelsPerMm = 96.0 / 25.4;
}  // namespace

TQRPreview::TQRPreview(TComponent* AOwner) : TCustomControl(AOwner)
{
    TabStop = true;
    Color = clGray;
}

// Starts at the top of page 1 and keeps the zoom. Invalidate is called here because ScrollTo
// returns without repainting when the view is already at 0, 0.
void TQRPreview::SetQRPrinter(std::shared_ptr<report::TPreparedPages> pages)
{
    pages_ = std::move(pages);
    pageNumber_ = 1;
    ScrollTo(0, 0);
    Invalidate();
}

// Without pages the paper counts as A4, so sizes and zoom can still be computed.
double TQRPreview::PaperWidth() const
{
    return pages_ ? pages_->PaperWidth : 210.0;
}
double TQRPreview::PaperHeight() const
{
    return pages_ ? pages_->PaperHeight : 297.0;
}

int TQRPreview::PageWidthPixels() const
{
    // At 100 % a width of 210 mm gives 793.7, rounded to 794 pixels; at 50 % it gives 397.
    return int(std::lround(PaperWidth() * kPixelsPerMm * zoom_ / 100.0));
}

int TQRPreview::PageHeightPixels() const
{
    return int(std::lround(PaperHeight() * kPixelsPerMm * zoom_ / 100.0));
}

void TQRPreview::SetZoom(int zoom)
{
    zoom = std::clamp(zoom, 1, 1000);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    // A smaller page has a shorter scroll range, so the old offsets are limited again.
    ScrollTo(horz_, vert_);
    Invalidate();
}

void TQRPreview::SetPageNumber(int page)
{
    // Only finished pages can be chosen; before the first one the number stays 1.
    const int last = pages_ ? std::max(1, pages_->PublishedCount()) : 1;
    page = std::clamp(page, 1, last);
    if (page == pageNumber_) return;
    pageNumber_ = page;
    Invalidate();
}

void TQRPreview::ZoomToFit()
{
    const double w = (Width() - 2 * kMargin) / (PaperWidth() * kPixelsPerMm);
    const double h = (Height() - 2 * kMargin) / (PaperHeight() * kPixelsPerMm);
    // The tighter direction decides, rounded down so the page does not outgrow the window: ratios
    // 1.08 and 0.49 give 49 %. SetZoom lifts results below 1 to 1.
    SetZoom(int(std::floor(std::min(w, h) * 100.0)));
    ScrollTo(0, 0);
}

void TQRPreview::ZoomToWidth()
{
    SetZoom(int(std::floor((Width() - 2 * kMargin) / (PaperWidth() * kPixelsPerMm) * 100.0)));
    // Keeps the vertical place, so the reader stays near the same lines.
    ScrollTo(0, vert_);
}

void TQRPreview::ScrollTo(int horz, int vert)
{
    // The range is what page and margins exceed the window by, and 0 when they fit.
    const int maxHorz = std::max(0, PageWidthPixels() + 2 * kMargin - Width());
    const int maxVert = std::max(0, PageHeightPixels() + 2 * kMargin - Height());
    horz = std::clamp(horz, 0, maxHorz);
    vert = std::clamp(vert, 0, maxVert);
    if (horz == horz_ && vert == vert_) return;
    horz_ = horz;
    vert_ = vert;
    Invalidate();
}

RECT TQRPreview::PageRect() const
{
    // A page narrower than the control stands in the middle.
    const int w = PageWidthPixels(), h = PageHeightPixels();
    // In the centred case the scroll range is 0, so `horz_` can be left out.
    const int left = w + 2 * kMargin < Width() ? (Width() - w) / 2 : kMargin - horz_;
    const int top = kMargin - vert_;
    return RECT{left, top, left + w, top + h};
}

void TQRPreview::BoundsChanged()
{
    // A larger window shortens the scroll range, which could leave the old offsets beyond its end.
    ScrollTo(horz_, vert_);
}

bool TQRPreview::WantsKey(WORD key, TShiftState) const
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

void TQRPreview::Paint(TCanvas& canvas)
{
    canvas.Brush.Color = Color;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
    const RECT page = PageRect();
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    // One pixel larger on each side, so the black frame stays outside the area the page is drawn
    // in.
    canvas.Rectangle(page.left - 1, page.top - 1, page.right + 1, page.bottom + 1);
    // Page numbers start at 1, the drawing index at 0. A page not yet finished stays white.
    if (pages_ && pageNumber_ <= pages_->PublishedCount())
        report::DrawReportPage(canvas.Handle(), *pages_, pageNumber_ - 1, page);
}

}  // namespace kontaro
