#pragma once
// Device-independent bitmaps: pixels in memory described by a BITMAPINFO,
// drawn onto a DC, turned into bitmaps and read back from them.

#include "platform/gdi/WinDef.h"

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;  // the colour table holds RGBQUADs
constexpr UINT DIB_PAL_COLORS = 1;  // the colour table holds WORD indexes into the selected palette
constexpr DWORD CBM_INIT = 4;

struct BITMAPINFOHEADER {
    DWORD biSize = sizeof(BITMAPINFOHEADER);
    LONG biWidth = 0;
    LONG biHeight = 0;  // > 0: rows bottom-up, < 0: rows top-down
    WORD biPlanes = 1;
    WORD biBitCount = 0;           // 1, 4, 8 (colour table), 16, 24 or 32
    DWORD biCompression = BI_RGB;  // BI_RGB, or BI_BITFIELDS for 16 and 32 bits
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;  // colour table entries; 0 = all 2^biBitCount
    DWORD biClrImportant = 0;
};
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};
// The colour table (or the three BI_BITFIELDS masks) follows the header in
// memory; callers allocate room for it as in Windows.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

// Bytes per row of a DIB: rows are padded to four bytes.
constexpr LONG DibRowBytes(LONG width, WORD bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

// A bitmap compatible with the DC (monochrome for a fresh memory DC, as in
// Windows), with the DIB's pixels when init has CBM_INIT.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
// Draws (a part of) a DIB scaled to the destination with a raster operation.
// Source coordinates count rows from the bottom for a bottom-up DIB, as in
// Windows. Returns the number of rows drawn, 0 on failure.
int StretchDIBits(HDC dc, int xDest, int yDest, int widthDest, int heightDest, int xSource, int ySource,
                  int widthSource, int heightSource, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// Copies rows startScan .. startScan + scanLines - 1 (counted from the bottom
// of a bottom-up DIB) unscaled; bits holds only those rows. Returns the rows set.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSource, int ySource, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);
// Reads a bitmap's rows into DIB form (1, 24 or 32 bits; others fail). With a
// null bits pointer only fills in the header (size, bit count, image size).
// Returns the rows copied (or 1 for the header alone), 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info, UINT usage);
// Writes DIB rows into a bitmap. Returns the rows set, 0 on failure.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
              UINT usage);

// An 8-bit DIB section (a BI_RGB header of 8 bits with DIB_RGB_COLORS; other
// forms give NULL): a bitmap to draw into through a memory DC whose pixels
// are also the DIB rows at *bits, owned by the bitmap. Its pixels keep to
// the colour table: each leaves the bitmap (copied to another DC, read with
// GetDIBits) as the table's nearest colour. The rows and the bitmap meet at
// GdiFlush and whenever the bitmap is copied or read: what GDI drew reaches
// the rows, and what the caller wrote into the rows reaches the bitmap.
// section must be NULL (no file mapping) and offset 0.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
// Brings every DIB section's rows up to date with what was drawn.
BOOL GdiFlush();
