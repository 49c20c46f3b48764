#pragma once
// The art engine's work buffer and the flattening of cubic Bezier segments in
// integer arithmetic, as the renderer's flattened paths use them.
//
// Contract:
// - ArtWorkBuffer is none until ArtEngineInit and after ArtEngineShutdown.
// - FlattenBezier scales the four points by 1024 and halves the curve at
//   t = 1/2 (de Casteljau, halving toward zero) until both cross products
//   (P1 − P0) × (P2 − P1) and (P2 − P0) × (P3 − P2) lie within ±2097152, then
//   emits the end point ((v + 128) >> 10, arithmetic). Products are taken in 64
//   bits. It writes at most `room` points and answers how many it wrote.

#include "platform/gdi/WinDef.h"

POINT* ArtWorkBuffer();

int FlattenBezier(POINT p0, POINT p1, POINT p2, POINT p3, POINT* out, int room);
