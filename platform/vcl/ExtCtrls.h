#pragma once
// Panels, bevels, shapes, radio groups, images, paint boxes and timers.

#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNoBorder, bsSingleBorder };

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);
    TPanelBevel BevelInner = bvNone;
    TPanelBevel BevelOuter = bvRaised;
    int BevelWidth = 1;
    TBorderStyle BorderStyle = bsNoBorder;
    TAlignment Alignment = taCenter;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TShapeType Shape = stRectangle;
    TColor BrushColor = clWhite;
    TColor PenColor = clBlack;
    int PenWidth = 1;
};

// Radio buttons made from a list of captions; ItemIndex is the checked one.
class TRadioGroup : public TCustomControl {
public:
    explicit TRadioGroup(TComponent* AOwner);
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int Columns = 1;
    int ItemIndex() const { return itemIndex_; }
    // A change fires OnClick, as a person's choice does.
    void SetItemIndex(int index);
    // A person's choice of an item (a click or an arrow key); derived
    // controls may refuse it. Selects the item.
    virtual void SelectItem(int index) { SetItemIndex(index); }

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;

private:
    TStrings items_;
    int itemIndex_ = -1;
};

// A picture file shown on the form; the picture itself is drawn by the Qt view.
class TImage : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    std::string PictureFile;  // loaded with LoadFromFile
    bool Stretch = false;
    bool Center = false;
    bool Transparent = false;
    // False when the file is missing or not a picture.
    bool LoadFromFile(const std::string& fileName);
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }

private:
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};

// A surface the program draws on in OnPaint, through Canvas().
class TPaintBox : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TNotifyEvent OnPaint;
    // The canvas of the paint box: it has a device context only while OnPaint runs.
    TCanvas& Canvas() { return canvas_; }
    bool PaintsItself() const override { return true; }
    // The window's painting: OnPaint drawing on `canvas` (through Canvas()).
    void Paint(TCanvas& canvas) override;
    // OnPaint on whatever the canvas holds now (a program repainting by hand).
    void Paint()
    {
        if (OnPaint) OnPaint(this);
    }

private:
    TCanvas canvas_;
};

// A bar between aligned controls that a person drags to resize the control
// it follows: aligned alTop or alBottom it resizes the height, alLeft or
// alRight the width of the nearest control aligned the same way whose edge
// touches the splitter. The size changes when the mouse button is released
// (the press marks where the drag began); it never goes below MinSize, nor
// leaves the controls that fill the rest less than MinSize.
class TSplitter : public TGraphicControl {
public:
    explicit TSplitter(TComponent* AOwner);
    int MinSize = 30;
    TNotifyEvent OnMoved;
    // The control the splitter resizes; null when none touches it.
    TControl* ResizedControl() const;
    // Moves the splitter by `delta` pixels (down or right positive), as a drag
    // does; the resized control follows within the limits. Returns the move made.
    int MoveBy(int delta);
    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool Vertical() const { return Align == alLeft || Align == alRight; }
    bool dragging_ = false;
    int start_ = 0;
};

// Fires OnTimer every Interval milliseconds while Enabled and the events are served.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    TNotifyEvent OnTimer;

private:
    struct Impl;
    void Update();
    bool enabled_ = true;
    int interval_ = 1000;
    std::unique_ptr<Impl> impl_;
};
