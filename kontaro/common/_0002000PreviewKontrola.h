#pragma once
// The preview control: draws one prepared page of a report, zoomed and
// scrolled, on a grey background. It keeps only a reference to the
// prepared pages, so pages added while the report is still being prepared
// can be shown at once.

#include <memory>

#include "platform/report/PageModel.h"
#include "platform/vcl/StdCtrls.h"

namespace kontaro {

class TQRPreview : public TCustomControl {
public:
    explicit TQRPreview(TComponent* AOwner);

    // The pages shown; null detaches them.
    void SetQRPrinter(std::shared_ptr<report::TPreparedPages> pages);
    const std::shared_ptr<report::TPreparedPages>& QRPrinter() const { return pages_; }

    // Zoom in per cent (kept within 1..1000), and the page shown (1-based,
    // kept within the pages there are; 1 while there are none).
    int Zoom() const { return zoom_; }
    void SetZoom(int zoom);
    int PageNumber() const { return pageNumber_; }
    void SetPageNumber(int page);
    // The zoom that shows the whole page, or the full page width, in the control.
    void ZoomToFit();
    void ZoomToWidth();

    // Scrolling in pixels, kept within the zoomed page.
    int HorzPosition() const { return horz_; }
    int VertPosition() const { return vert_; }
    void ScrollTo(int horz, int vert);
    void ScrollBy(int dx, int dy) { ScrollTo(horz_ + dx, vert_ + dy); }

    // The zoomed page in pixels, and where it stands in the control now.
    int PageWidthPixels() const;
    int PageHeightPixels() const;
    RECT PageRect() const;

    // The arrow keys and the page keys belong to the window around the
    // preview; the control takes the focus but leaves them to it.
    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;

    static constexpr int kMargin = 10;  // grey border around the page, pixels

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    void BoundsChanged() override;

private:
    double PaperWidth() const;
    double PaperHeight() const;
    std::shared_ptr<report::TPreparedPages> pages_;
    int zoom_ = 100;
    int pageNumber_ = 1;
    int horz_ = 0, vert_ = 0;
};

}  // namespace kontaro
