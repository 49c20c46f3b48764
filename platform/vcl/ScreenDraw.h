#pragma once
// Drawing straight onto what a person sees of a control, outside the
// control's own painting (a flash over it). The drawing starts from the
// control's present look; Show puts it on the screen at once, over the
// control's window, and the end of the drawing gives the control its own
// look back. Without a window on a display it draws on a bitmap alone.

#include <memory>

#include "platform/gdi/Gdi.h"

class TControl;

class TScreenDrawing {
public:
    explicit TScreenDrawing(TControl& control);
    ~TScreenDrawing();
    TScreenDrawing(const TScreenDrawing&) = delete;
    TScreenDrawing& operator=(const TScreenDrawing&) = delete;

    // A DC in the control's client coordinates.
    HDC DC() const;
    int Width() const;
    int Height() const;
    // Puts what was drawn so far on the screen now.
    void Show();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
