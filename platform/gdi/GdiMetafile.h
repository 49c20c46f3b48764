#pragma once
// Windows metafiles (the 16-bit record format): the bits behind a handle,
// checked record by record when the handle is made, and played through the
// layer's own drawing calls.
//
// Contract:
// - SetMetaFileBitsEx keeps a copy of the bits when the 18-byte header is a
//   metafile's (type 1 or 2, header size 9 words, a size that the bits hold)
//   and every record up to the end record lies inside that size with a size
//   of at least 3 words; otherwise it answers null and keeps nothing.
// - PlayMetaFile plays what common writers emit: mapping (map mode, window
//   and viewport origin and extent), the object table (pens, brushes, fonts;
//   palettes and regions take their slot and draw nothing), lines, shapes,
//   polygons, text, DIB blits, clipping rectangles, save and restore, and the
//   DC's colours and modes. Any other record is skipped by its size, as is a
//   record whose parameters do not fit it. The DC is as before afterwards and
//   every object the metafile made is deleted.

#include "platform/gdi/Gdi.h"

#include <map>

struct GdiMetafile;
using HMETAFILE = GdiMetafile*;

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* bits);
// The size of the bits; with a buffer of at least that size also the bits.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* buffer);
// A copy in memory (the file name must be null).
HMETAFILE CopyMetaFile(HMETAFILE metafile, LPCSTR fileName);
BOOL DeleteMetaFile(HMETAFILE metafile);
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);

// Recording (MetafileRecorder.cpp): CreateMetaFile (the file name must be
// null: a memory metafile) gives a DC that keeps its calls as records
// instead of drawing: mapping (map mode, window and viewport origin and
// extent, recorded without changing the DC's own mapping), save and
// restore, ROP2 and fill mode, pens and brushes as selected, moves, lines,
// polylines, rectangles, ellipses, polygons and poly-polygons; Bezier curves
// and the paths of a path bracket go in flattened (a filled path as a
// poly-polygon drawn with the null pen, a stroked one as polylines).
// CloseMetaFile ends it, deletes the DC and answers the metafile (null for
// a DC that is not a metafile DC).
HDC CreateMetaFile(LPCSTR fileName);
HMETAFILE CloseMetaFile(HDC dc);

// How many records of each function the last PlayMetaFile played (handled
// ones only), for the fuzz target's check that every kind was reached.
const std::map<WORD, int>& LastMetafilePlayCounts();
