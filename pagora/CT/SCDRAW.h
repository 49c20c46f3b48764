// The line drawer: walks a composed line's records, collects glyphs into
// runs of one spec (at most 200 a run) and hands each run to the
// application's drawing callback, with bullets, field texts, rules, tab
// leaders and a closing hyphen; and the two measurements of a line: the
// offset under a point and the position of an offset.
#pragma once

#include <cstdint>

#include "pagora/CT/SCTEXTLI.h"

constexpr int kGlyphRun = 200;

// Draws a line at its position plus offset (a line marked scINVALID or
// scREBREAK is left alone; an empty line only when it is its paragraph's last).
void SCDrawLine(scTextline& line, const scMuPoint& offset, void* dc);

// The offset whose caret lies nearest the point, its caret position along the
// line, whether it is the line's end; answers the squared distance.
double SCLineHitTest(const scTextline& line, const scMuPoint& point, int32_t& offset, int32_t& caret, bool& atEnd);

// The caret position along the line of an offset of it.
int32_t SCLinePosition(const scTextline& line, int32_t offset);
