#pragma once
// Placeable metafile files, the stored form of every metafile picture: a
// 22-byte header (magic 0x9AC6CDD7, handle 0, bounding box 0, 0, extent x,
// extent y as 16-bit values, units per inch, reserved, the XOR of the ten
// words before it) and then the metafile's bits.
//
// Loading checks before it allocates: a file shorter than four bytes or
// without the magic is refused unread, and the metafile header's size must
// lie inside the file; the bits are then checked record by record
// (SetMetaFileBitsEx). A metafile size that counts the whole file, the
// placeable header too (as inkscape writes it), is read as the rest of the
// file. Writing builds the header with 1000 units per inch.

#include "platform/gdi/GdiMetafile.h"

#include <string>

constexpr DWORD kPlaceableMagic = 0x9AC6CDD7;
constexpr UINT kPlaceableHeaderBytes = 22;

BOOL LoadMetafileFile(const char* path, HMETAFILE* metafile, LONG* extentX, LONG* extentY);
// The same from a file's bytes in memory.
BOOL LoadMetafileBytes(const std::string& bytes, HMETAFILE* metafile, LONG* extentX, LONG* extentY);
BOOL WriteMetafileFile(HMETAFILE metafile, const char* path, LONG extentX, LONG extentY);
// The file's bytes as WriteMetafileFile writes them (the extents in units of
// which unitsPerInch make an inch); empty without a metafile.
std::string PlaceableMetafileBytes(HMETAFILE metafile, LONG extentX, LONG extentY, WORD unitsPerInch = 1000);
