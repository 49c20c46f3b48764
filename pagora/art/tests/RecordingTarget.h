/*
 * Stands in for a real drawing surface by turning each call into a line of text, so a test can
 * compare what was drawn and in what order. The overrides go through Say, or through Draw and
 * DrawMany when they carry a point array, and these two also keep a copy of the points. Nothing is
 * painted and no state is checked: settings, paths and drawing calls all land in one list in the
 * order they arrive. The two questions a caller can ask, resolution and native paths, get fixed
 * answers.
 */
#pragma once
// A drawing target that writes down what the renderer asked of it, one line a
// call ("FillPolygon 5", "SetFillColour #ff0000"), with the points it was given.

#include "pagora/art/ArtDrawTarget.h"

#include <cstdio>
#include <string>
#include <vector>

namespace art_testing {

class RecordingTarget : public CBDrawTarget {
public:
    explicit RecordingTarget(bool native = false) : native_(native) {}
    std::vector<std::string> calls;
    // MoveTo, LineTo, the rectangle calls and the path calls add no entry here, so an index into
    // points is not an index into calls.
    std::vector<std::vector<POINT>> points;  // the points of each drawing call

    void MoveTo(int x, int y) override { Say("MoveTo " + std::to_string(x) + "," + std::to_string(y)); }
    void LineTo(int x, int y) override { Say("LineTo " + std::to_string(x) + "," + std::to_string(y)); }
    // Rectangle calls drop their coordinates, so a test can see that one was made but not where.
    void FrameRect(int, int, int, int) override { Say("FrameRect"); }
    void FillRect(int, int, int, int) override { Say("FillRect"); }
    void Polyline(const POINT* p, int n) override { Draw("Polyline", p, n); }
    void PolylineTo(const POINT* p, int n) override { Draw("PolylineTo", p, n); }
    void PolyPolyline(const POINT* p, const int* c, int k) override { DrawMany("PolyPolyline", p, c, k); }
    void Polygon(const POINT* p, int n) override { Draw("Polygon", p, n); }
    void FramePolygon(const POINT* p, int n) override { Draw("FramePolygon", p, n); }
    void FillPolygon(const POINT* p, int n) override { Draw("FillPolygon", p, n); }
    void PolyPolygon(const POINT* p, const int* c, int k) override { DrawMany("PolyPolygon", p, c, k); }
    void FramePolyPolygon(const POINT* p, const int* c, int k) override { DrawMany("FramePolyPolygon", p, c, k); }
    void FillPolyPolygon(const POINT* p, const int* c, int k) override { DrawMany("FillPolyPolygon", p, c, k); }
    void BeginPath() override { Say("BeginPath"); }
    void EndPath() override { Say("EndPath"); }
    void BeginOutline() override { Say("BeginOutline"); }
    void EndOutline() override { Say("EndOutline"); }
    void FillPath() override { Say("FillPath"); }
    void StrokePath() override { Say("StrokePath"); }
    void StrokeAndFillPath() override { Say("StrokeAndFillPath"); }
    void PolyBezierTo(const POINT* p, int n) override { Draw("PolyBezierTo", p, n); }
    void SetDrawMode(int mode) override { Say("SetDrawMode " + std::to_string(mode)); }
    void SetLineColour(COLORREF c) override { Say("SetLineColour " + Colour(c)); }
    void SetPenWidth(unsigned short w) override { Say("SetPenWidth " + std::to_string(w)); }
    void SetPenStyle(unsigned short s) override { Say("SetPenStyle " + std::to_string(s)); }
    void SetFillColour(COLORREF c) override { Say("SetFillColour " + Colour(c)); }
    POINT GetResolution() override { return POINT{96, 96}; }
    bool NativePaths() override { return native_; }

    // Only the drawing calls, without their settings.
    std::vector<std::string> Drawing() const
    {
        // The setters are the only lines that begin with "Set", so the prefix is enough to drop
        // them. The rest keep their order.
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("Set", 0) != 0) out.push_back(c);
        return out;
    }

private:
    static std::string Colour(COLORREF c)
    {
        char text[16];
        // The text takes 7 characters and the closing zero, well within 16. The top byte of the
        // colour is not written, so a palette-relative colour reads the same as a plain one.
        std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
        return text;
    }
    void Say(std::string call) { calls.push_back(std::move(call)); }
    void Draw(const char* what, const POINT* p, int n)
    {
        Say(std::string(what) + " " + std::to_string(n));
        // The points are copied because the caller's array need not outlive the call. An n of 0
        // stores an empty list.
        points.emplace_back(p, p + n);
    }
    void DrawMany(const char* what, const POINT* p, const int* c, int k)
    {
        std::string text = std::string(what);
        // The points of all the polygons are stored as one flat list, and only the text tells
        // where each ends. Counts of 4 and 3 give "PolyPolygon 4 3" and one entry of 7 points.
        int total = 0;
        for (int i = 0; i < k; ++i) {
            text += " " + std::to_string(c[i]);
            total += c[i];
        }
        Say(text);
        points.emplace_back(p, p + total);
    }
    bool native_;
};

}  // namespace art_testing
