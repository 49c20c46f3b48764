#pragma once
// CBArtMatrix: the art renderer's affine transform of doubles,
// x' = a·x + c·y + e, y' = b·x + d·y + f, with the operations the renderer
// builds its transforms from, and ArtRound, its rounding to integers.
//
// Contract:
// - A new matrix is the identity; copying copies the six values (the named
//   references a..f always refer to the matrix's own elements).
// - Pre operations act before the matrix (on the source point), Post ones
//   after it. R(θ) is x' = x·cos θ + y·sin θ, y' = −x·sin θ + y·cos θ.

#include "platform/gdi/WinDef.h"

// v + 0.5001 truncated for v ≥ 0, v − 0.5001 truncated below 0: 2.4999 gives 3
// and −2.4999 gives −3.
int ArtRound(double v);

class CBArtMatrix {
public:
    CBArtMatrix() = default;
    CBArtMatrix(const CBArtMatrix& other) { *this = other; }
    CBArtMatrix& operator=(const CBArtMatrix& other);
    virtual ~CBArtMatrix() = default;

    void PreTranslate(double tx, double ty);
    void PostTranslate(double tx, double ty);
    void PreRotate(double theta);
    void PostRotate(double theta);
    void PreScale(double sx, double sy);
    void RotateAbout(double px, double py, double theta);
    void PostRotateAbout(double px, double py, double theta);

    // The point transformed and rounded with ArtRound.
    POINT Apply(double x, double y) const;

private:
    double m_[6] = {1, 0, 0, 0, 1, 0};  // row-major: a, c, e; b, d, f

public:
    double& a = m_[0];
    double& c = m_[1];
    double& e = m_[2];
    double& b = m_[3];
    double& d = m_[4];
    double& f = m_[5];
};

// π as the renderer computes it: 2·asin 1.
double ArtPi();
