/*
 * Gives every drawing call an empty body, so a graphic can be drawn with nothing painted and a
 * derived target sees just the calls it overrides. Two calls return values instead: the
 * resolution, a fixed 96 x 96, and the path support, the flag given at construction.
 */
#pragma once
// A drawing target that takes every call and draws nothing: the base of the
// test, fuzz and benchmark targets, which override only what they look at.

#include "pagora/art/ArtDrawTarget.h"

namespace art_testing {

class NullDrawTarget : public CBDrawTarget {
public:
    // A derived target picks the answer of NativePaths() here. The flag is private and has no
    // setter, so it stays the same for the object's life.
    explicit NullDrawTarget(bool native = false) : native_(native) {}
    using CBDrawTarget::LineTo;
    using CBDrawTarget::MoveTo;
    // Declaring MoveTo and LineTo here would hide any other overloads the base has; the using
    // lines above keep them callable.
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void FrameRect(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    void Polyline(const POINT*, int) override {}
    void PolylineTo(const POINT*, int) override {}
    void Polygon(const POINT*, int) override {}
    void FramePolygon(const POINT*, int) override {}
    void FillPolygon(const POINT*, int) override {}
    void PolyPolygon(const POINT*, const int*, int) override {}
    void FramePolyPolygon(const POINT*, const int*, int) override {}
    void FillPolyPolygon(const POINT*, const int*, int) override {}
    void BeginPath() override {}
    void EndPath() override {}
    void BeginOutline() override {}
    void EndOutline() override {}
    void FillPath() override {}
    void StrokePath() override {}
    void StrokeAndFillPath() override {}
    void PolyBezierTo(const POINT*, int) override {}
    void SetDrawMode(int) override {}
    void SetLineColour(COLORREF) override {}
    void SetPenWidth(unsigned short) override {}
    void SetPenStyle(unsigned short) override {}
    void SetFillColour(COLORREF) override {}
    POINT GetResolution() override { return POINT{96, 96}; }
    bool NativePaths() override { return native_; }

private:
    bool native_;
};

}  // namespace art_testing
