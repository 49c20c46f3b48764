// Panels, bevels, shapes, radio groups, images, paint boxes and timers.
#include "platform/vcl/ExtCtrls.h"

#include <QImageReader>
#include <QTimer>

#include <algorithm>

#include "platform/vcl/Views.h"

// Gives the controls their starting sizes and holds the behaviour behind them: the choice in a
// radio group, the measuring of a picture file, the lending of a canvas to a paint box and a timer
// run by a QTimer. Painting of the paint box and timer ticks reach the program through its event
// handlers.
TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 185, 41);
}

// ---- TRadioGroup ----

TRadioGroup::TRadioGroup(TComponent* AOwner) : TCustomControl(AOwner)
{
    TabStop = true;
    SetBounds(0, 0, 185, 105);
    // When the list shrinks below the checked item the choice is dropped directly, without the
    // click that SetItemIndex fires.
    items_.OnChange = [this] {
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    };
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= items_.Count()) index = -1;
    // Setting the index it already has fires no click, so an arrow key at either end of the list
    // is silent.
    if (index == itemIndex_) return;
    itemIndex_ = index;
    TCustomControl::Click();
}

bool TRadioGroup::WantsKey(WORD key, TShiftState) const
{
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
}

// With nothing checked (-1), Down gives min(0, count - 1) = 0 and Up gives max(-2, 0) = 0, so
// either key picks the first item. The choice goes through SelectItem, where a derived control can
// refuse it.
void TRadioGroup::DefaultKeyDown(WORD key, TShiftState)
{
    if (items_.Count() == 0) return;
    if (key == VK_DOWN || key == VK_RIGHT)
        SelectItem(std::min(itemIndex_ + 1, items_.Count() - 1));
    else if (key == VK_UP || key == VK_LEFT)
        SelectItem(std::max(itemIndex_ - 1, 0));
}

// ---- TImage ----

bool TImage::LoadFromFile(const std::string& fileName)
{
    QImageReader reader(QString::fromStdString(fileName));
    // canRead first: some readers (icons) move through the file to give the size.
    if (!reader.canRead()) return false;
    QSize size = reader.size();
    // A format that cannot tell its size beforehand is decoded to learn it.
    if (!size.isValid()) size = reader.read().size();
    if (!size.isValid()) return false;
    // The fields change after the last check, so a failed load keeps the previous name and size.
    PictureFile = fileName;
    pictureWidth_ = size.width();
    pictureHeight_ = size.height();
    return true;
}

// ---- TTimer ----

struct TTimer::Impl {
    QTimer timer;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), impl_(std::make_unique<Impl>())
{
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] {
        if (OnTimer) OnTimer(this);
        vcl::views::RefreshAll();  // what the timer changed shows at once
    });
    Update();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(int milliseconds)
{
    interval_ = std::max(0, milliseconds);
    Update();
}

void TTimer::Update()
{
    // Stopping first makes each change of Enabled or Interval begin a whole new interval.
    impl_->timer.stop();
    // No handler or no interval: nothing to fire, as the timer window does.
    if (enabled_ && interval_ > 0) {
        impl_->timer.setInterval(interval_);
        impl_->timer.start();
    }
}

void TPaintBox::Paint(TCanvas& canvas)
{
    // A fresh canvas on the caller's device context replaces the old one, so the font has to be
    // set again for each painting. The handle is cleared after OnPaint because the context belongs
    // to the caller.
    canvas_ = TCanvas(canvas.Handle());
    canvas_.Font = Font();
    Paint();
    canvas_.SetHandle(nullptr);
}
