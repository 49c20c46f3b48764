#pragma once
// The tools palette's three colour swatches: the object colour ("C1"), the
// colour behind ("C2") and the frame colour ("C3"). The view's colour
// commands and their update handlers write the colour each shows (-1: the
// selected objects differ, no fill); the palette paints them and is told
// which one changed.

#include "platform/gdi/WinDef.h"

#include <functional>

enum CBSwatch { swatchObject = 0, swatchBehind = 1, swatchFrame = 2 };

class CBColorSwatches {
public:
    COLORREF Get(CBSwatch which) const { return m_colours[which]; }
    // A new colour repaints the swatch; the same colour does nothing.
    void Set(CBSwatch which, COLORREF colour);
    // Who paints the swatches (the tools palette); told the swatch that changed.
    std::function<void(CBSwatch)> repaint;

private:
    COLORREF m_colours[3] = {COLORREF(-1), COLORREF(-1), COLORREF(-1)};
};

// The program's one set, which the tools palette shows.
CBColorSwatches& ToolSwatches();
