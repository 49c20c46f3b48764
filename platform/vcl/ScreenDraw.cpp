// Drawing straight onto what a person sees of a control, outside the control's own painting (a
// flash over it).
#include "platform/vcl/ScreenDraw.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <algorithm>

#include "platform/gdi/GdiQt.h"
#include "platform/vcl/ViewsQt.h"

// Keeps a memory DC with a picture of the control, and copies that picture to a label laid over
// the control's widget whenever Show is called. The constructor fills the bitmap, callers draw
// through DC, and the destructor removes the label and repaints the widget. Both Qt objects are
// held by QPointer, because either may be destroyed before the drawing ends.
struct TScreenDrawing::Impl {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    int width = 1, height = 1;
    QPointer<QWidget> widget;
    QPointer<QLabel> overlay;
};

TScreenDrawing::TScreenDrawing(TControl& control) : impl_(std::make_unique<Impl>())
{
    QWidget* widget = vcl::views::WidgetOf(&control);
    // A hidden widget counts as none: the drawing starts white and Show does nothing.
    if (widget && !widget->isVisible()) widget = nullptr;
    impl_->width = std::max(1, widget ? widget->width() : control.Width());
    impl_->height = std::max(1, widget ? widget->height() : control.Height());
    QImage start(impl_->width, impl_->height, QImage::Format_RGB32);
    start.fill(Qt::white);
    // On a scaled display the grab can have more pixels than the widget has units; scaling it back
    // keeps DC coordinates equal to client coordinates.
    if (widget)
        start = widget->grab().toImage().scaled(impl_->width, impl_->height).convertToFormat(QImage::Format_RGB32);
    impl_->widget = widget;
    impl_->bitmap = BitmapFromImage(start);
    impl_->dc = CreateCompatibleDC(nullptr);
    impl_->oldBitmap = SelectObject(impl_->dc, impl_->bitmap);
}

TScreenDrawing::~TScreenDrawing()
{
    delete impl_->overlay.data();
    if (impl_->widget) impl_->widget->repaint();
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(impl_->dc, impl_->oldBitmap);
    DeleteDC(impl_->dc);
    DeleteObject(impl_->bitmap);
}

HDC TScreenDrawing::DC() const
{
    return impl_->dc;
}
int TScreenDrawing::Width() const
{
    return impl_->width;
}
int TScreenDrawing::Height() const
{
    return impl_->height;
}

void TScreenDrawing::Show()
{
    if (!impl_->widget) return;
    if (!impl_->overlay) {
        impl_->overlay = new QLabel(impl_->widget);
        impl_->overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        impl_->overlay->setGeometry(0, 0, impl_->width, impl_->height);
    }
    if (const QImage* image = ImageOfDC(impl_->dc)) impl_->overlay->setPixmap(QPixmap::fromImage(*image));
    impl_->overlay->show();
    impl_->overlay->raise();
    impl_->overlay->repaint();  // painted now, not when the event loop comes round
}
