#pragma once
// The art renderer's drawing target: CBDrawTarget, the abstract surface the
// renderer draws through (moves, lines, rectangles, polylines, polygons,
// poly-polygons, paths, Bezier curves, pen and fill settings, resolution, and
// whether paths go to the device as paths), and CBGdiTarget, the one on a
// device context.
//
// Contract of CBGdiTarget:
// - Pens and solid brushes are made lazily: a setter only stores a value that
//   differs and marks the pen (colour, width, style) or the fill as changed;
//   the next operation that draws a line or a fill makes the new object,
//   selects it and deletes the one the target made before.
// - Colours go to the device palette-relative (0x02000000), tinted first when
//   the tint is below 100: each channel c + (255 − c)(100 − t)/100.
// - Outline-only operations draw with the null brush, fill-only ones with the
//   null pen, each putting the previous object back; a poly-polygon of one
//   polygon is drawn by the single-polygon operation.
// - When it goes, the target puts back the pen and brush the context had
//   before it and deletes everything it made.

#include "platform/gdi/Gdi.h"

struct CBArtRect {
    CBArtRect() = default;
    CBArtRect(int l, int t, int r, int b) : v_{l, t, r, b} {}
    CBArtRect(const CBArtRect& other) : v_{other.v_[0], other.v_[1], other.v_[2], other.v_[3]} {}
    CBArtRect& operator=(const CBArtRect& other)
    {
        for (int i = 0; i < 4; ++i) v_[i] = other.v_[i];
        return *this;
    }

private:
    int v_[4] = {0, 0, 0, 0};

public:
    int& left = v_[0];
    int& top = v_[1];
    int& right = v_[2];
    int& bottom = v_[3];
};

class CBDrawTarget {
public:
    virtual ~CBDrawTarget() = default;
    virtual void MoveTo(int x, int y) = 0;
    virtual void MoveTo(const POINT& p) { MoveTo(p.x, p.y); }
    virtual void LineTo(int x, int y) = 0;
    virtual void LineTo(const POINT& p) { LineTo(p.x, p.y); }
    virtual void FrameRect(int left, int top, int right, int bottom) = 0;
    virtual void FrameRect(const CBArtRect& r) { FrameRect(r.left, r.top, r.right, r.bottom); }
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void FillRect(const CBArtRect& r) { FillRect(r.left, r.top, r.right, r.bottom); }
    virtual void Polyline(const POINT* points, int n) = 0;
    virtual void PolylineTo(const POINT* points, int n) = 0;
    // Successive polylines of the given point counts.
    virtual void PolyPolyline(const POINT* points, const int* counts, int polygons);
    virtual void Polygon(const POINT* points, int n) = 0;
    virtual void FramePolygon(const POINT* points, int n) = 0;
    virtual void FillPolygon(const POINT* points, int n) = 0;
    virtual void PolyPolygon(const POINT* points, const int* counts, int polygons) = 0;
    virtual void FramePolyPolygon(const POINT* points, const int* counts, int polygons) = 0;
    virtual void FillPolyPolygon(const POINT* points, const int* counts, int polygons) = 0;
    virtual void BeginPath() = 0;
    virtual void EndPath() = 0;
    virtual void BeginOutline() = 0;
    virtual void EndOutline() = 0;
    virtual void FillPath() = 0;
    virtual void StrokePath() = 0;
    virtual void StrokeAndFillPath() = 0;
    virtual void PolyBezierTo(const POINT* points, int n) = 0;
    virtual void SetDrawMode(int mode) = 0;  // 0 copy pen, 1 exclusive-or pen
    virtual void SetLineColour(COLORREF colour) = 0;
    virtual void SetPenWidth(unsigned short width) = 0;
    virtual void SetPenStyle(unsigned short style) = 0;
    virtual void SetFillColour(COLORREF colour) = 0;
    virtual POINT GetResolution() = 0;
    virtual bool NativePaths() = 0;
};

class CBGdiTarget : public CBDrawTarget {
public:
    explicit CBGdiTarget(bool nativePaths) : nativePaths_(nativePaths) {}
    ~CBGdiTarget() override;
    CBGdiTarget(const CBGdiTarget&) = delete;
    CBGdiTarget& operator=(const CBGdiTarget&) = delete;

    // The output handle and the one asked for attributes (none: the output).
    bool SetDC(HDC output, HDC attributes);
    void SetTint(unsigned short tint)
    {
        tint_ = tint;
        penChanged_ = fillChanged_ = true;
    }

    using CBDrawTarget::FillRect;
    using CBDrawTarget::FrameRect;
    using CBDrawTarget::LineTo;
    using CBDrawTarget::MoveTo;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FrameRect(int left, int top, int right, int bottom) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void Polyline(const POINT* points, int n) override;
    void PolylineTo(const POINT* points, int n) override;
    void Polygon(const POINT* points, int n) override;
    void FramePolygon(const POINT* points, int n) override;
    void FillPolygon(const POINT* points, int n) override;
    void PolyPolygon(const POINT* points, const int* counts, int polygons) override;
    void FramePolyPolygon(const POINT* points, const int* counts, int polygons) override;
    void FillPolyPolygon(const POINT* points, const int* counts, int polygons) override;
    void BeginPath() override;
    void EndPath() override;
    void BeginOutline() override {}
    void EndOutline() override {}
    void FillPath() override;
    void StrokePath() override;
    void StrokeAndFillPath() override;
    void PolyBezierTo(const POINT* points, int n) override;
    void SetDrawMode(int mode) override;
    void SetLineColour(COLORREF colour) override;
    void SetPenWidth(unsigned short width) override;
    void SetPenStyle(unsigned short style) override;
    void SetFillColour(COLORREF colour) override;
    POINT GetResolution() override;
    bool NativePaths() override { return nativePaths_; }

    // What the target made, for tests: pens and brushes created so far.
    int PensMade() const { return pensMade_; }
    int BrushesMade() const { return brushesMade_; }

private:
    COLORREF DeviceColour(COLORREF colour) const;
    void RealisePen();
    void RealiseFill();
    // Draws with the null brush (outline only) or the null pen (fill only).
    template <class Draw>
    void OutlineOnly(Draw draw);
    template <class Draw>
    void FillOnly(Draw draw);

    COLORREF lineColour_ = 0;
    unsigned short penWidth_ = 1;
    unsigned short penStyle_ = 0;
    unsigned short drawMode_ = 0;
    COLORREF fillColour_ = 0;
    unsigned short tint_ = 100;
    HDC output_ = nullptr;
    HDC attributes_ = nullptr;
    bool penChanged_ = true;
    bool fillChanged_ = true;
    bool nativePaths_;
    HPEN pen_ = nullptr;        // the pen the target made and selected
    HBRUSH brush_ = nullptr;    // the brush the target made and selected
    HGDIOBJ oldPen_ = nullptr;  // what the context held before
    HGDIOBJ oldBrush_ = nullptr;
    int pensMade_ = 0;
    int brushesMade_ = 0;
};
