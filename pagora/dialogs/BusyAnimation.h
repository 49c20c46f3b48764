#pragma once
// CBBusyAnimation: the little animation a dialog shows while it works (the
// Graphics Browser's control 1107): eight dots in a ring on the button face,
// one of them lit, the light going round one step every 100 ms while it
// plays. It runs on the control's own timer, so a dialog that lets its own
// window's messages through between items keeps it moving.
//
// Open shows the first frame; Play starts the timer (and shows the control);
// Stop ends it and keeps the frame; Close stops and hides it.

#include "platform/mfc/Controls.h"

class CBBusyAnimation : public CStatic {
public:
    static constexpr int kFrames = 8;
    static constexpr UINT kFrameMilliseconds = 100;

    void Open();
    void Play();
    void Stop();
    void Close();
    bool Playing() const { return playing_; }
    int Frame() const { return frame_; }
    // The lit dot's centre for a frame, in client pixels of a control of
    // that size (tests look at its pixel).
    static POINT DotCentre(int frame, int width, int height);

protected:
    void OnPaint();
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(CDC& dc);
    int frame_ = 0;
    bool playing_ = false;
};
