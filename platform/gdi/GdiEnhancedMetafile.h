#pragma once
// Enhanced metafiles (the 32-bit EMF record format) as bytes, made from and
// read into the layer's Windows metafiles: the layer draws only Windows
// metafiles, so an EMF is a translation of one, record by record.
//
// What translates, both ways: mapping (the anisotropic and isotropic map
// modes, window and viewport origin and extent; an EMF's fixed modes, device
// pixels among them, are read as the units of its bounds), save and restore, ROP2, fill and background mode, text and
// background colour, pens and brushes (solid, null, hatched) created,
// selected and deleted, moves and lines, rectangles, ellipses, polygons,
// polylines and poly-polygons. Read from an EMF also: its stock objects,
// extended pens (style, width, colour), the 32-bit forms of the polygons,
// Bezier curves (flattened into polylines) and the paths of a path bracket
// with straight and curved figures (filled as a poly-polygon, stroked as
// polylines). What does not translate is left out, in both directions:
// text and fonts, bitmaps, regions and clipping, palettes, world transforms
// (an EMF is read as if its transform were the identity), comments.
//
// The EMF made from a Windows metafile sets up the mapping a container gives
// the metafile when it places it (anisotropic, the window at 0, 0 of the
// given logical size, the viewport the frame) before the metafile's own
// records, and leaves out the metafile's viewport records, which belong to
// the container. Its reference device is 96 dots per inch.
//
// Reading takes an EMF from anywhere: the header must be an EMF's (type 1,
// the signature, a size inside the bytes), every record must lie inside the
// EMF's size with a size of at least 8 bytes and a multiple of 4, and every
// count inside its record; a record whose parameters do not fit it is
// skipped. The Windows metafile read answers the EMF's picture in logical
// units: a window at the bounds' corner of the bounds' size, which its own
// window records, when it has them, replace.

#include "platform/gdi/GdiMetafile.h"

#include <cstddef>
#include <vector>

// The EMF of the metafile drawn into a window of logicalWidth x
// logicalHeight at 0, 0, filling a frame of frameWidth x frameHeight
// hundredths of a millimetre; empty without a metafile or with a size of 0.
std::vector<BYTE> EnhancedMetafileFromMetafile(HMETAFILE metafile, LONG logicalWidth, LONG logicalHeight,
                                               LONG frameWidth, LONG frameHeight);

// The Windows metafile of an EMF's bytes and the logical size of its picture
// (the extents for placing it); null when the bytes are not an EMF.
HMETAFILE MetafileFromEnhancedMetafile(const BYTE* bytes, std::size_t size, LONG* width, LONG* height);

// How many records of each EMF type the last MetafileFromEnhancedMetafile
// translated, for the fuzz target's check that every kind was reached.
const std::vector<DWORD>& LastEnhancedRecordsRead();
