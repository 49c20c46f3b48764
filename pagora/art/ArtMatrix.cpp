// The art renderer's affine transform and its rounding.

#include "pagora/art/ArtMatrix.h"

#include <cmath>

// Keeps the renderer's affine matrix and changes it in place. Each Pre operation acts ahead of
// those already applied, so a run of them reaches a point in reverse call order, while Post
// operations reach it in call order. Both rotations about a point are built from these steps, and
// Apply ends the chain by rounding to integer device points.
int ArtRound(double v)
{
    return static_cast<int>(v >= 0 ? v + 0.5001 : v - 0.5001);
}

double ArtPi()
{
    return 2 * std::asin(1.0);
}

CBArtMatrix& CBArtMatrix::operator=(const CBArtMatrix& other)
{
    // The elements are copied one by one because the reference members rule out a default
    // assignment.
    for (int i = 0; i < 6; ++i) m_[i] = other.m_[i];
    return *this;
}

void CBArtMatrix::PreTranslate(double tx, double ty)
{
    e += a * tx + c * ty;
    f += b * tx + d * ty;
}

void CBArtMatrix::PostTranslate(double tx, double ty)
{
    e += tx;
    f += ty;
}

void CBArtMatrix::PreRotate(double theta)
{
    double cosT = std::cos(theta), sinT = std::sin(theta);
    // All four results are computed before any is stored, since each pair needs both old values.
    double a2 = a * cosT - c * sinT, c2 = a * sinT + c * cosT;
    double b2 = b * cosT - d * sinT, d2 = b * sinT + d * cosT;
    a = a2;
    c = c2;
    b = b2;
    d = d2;
}

void CBArtMatrix::PostRotate(double theta)
{
    double cosT = std::cos(theta), sinT = std::sin(theta);
    auto turn = [&](double& first, double& second) {
        double f2 = first * cosT + second * sinT, s2 = second * cosT - first * sinT;
        first = f2;
        second = s2;
    };
    turn(a, b);
    turn(c, d);
    turn(e, f);
}

void CBArtMatrix::PreScale(double sx, double sy)
{
    a *= sx;
    b *= sx;
    c *= sy;
    d *= sy;
}

void CBArtMatrix::RotateAbout(double px, double py, double theta)
{
    PreTranslate(px, py);
    PreRotate(theta);
    PreTranslate(-px, -py);
}

void CBArtMatrix::PostRotateAbout(double px, double py, double theta)
{
    PostTranslate(-px, -py);
    PostRotate(theta);
    PostTranslate(px, py);
}

POINT CBArtMatrix::Apply(double x, double y) const
{
    return POINT{ArtRound(a * x + c * y + e), ArtRound(b * x + d * y + f)};
}
