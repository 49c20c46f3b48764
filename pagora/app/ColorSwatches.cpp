// The tools palette's colour swatches as the colour commands keep them.

#include "pagora/app/ColorSwatches.h"

void CBColorSwatches::Set(CBSwatch which, COLORREF colour)
{
    if (m_colours[which] == colour) return;
    m_colours[which] = colour;
    if (repaint) repaint(which);
}

CBColorSwatches& ToolSwatches()
{
    static CBColorSwatches swatches;
    return swatches;
}
