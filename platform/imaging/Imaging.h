#pragma once
// The imaging library of the layout program: raster pictures behind handles,
// read from files and packed bitmaps, resampled and adjusted, saved, turned
// into device bitmaps and painted.
//
// Contract:
// - A picture is an ImageHandle; kNoImage (-1) is none. Every call returns 0
//   when it did its work and a positive error code (ImgError) otherwise; a
//   failing call changes nothing and hands out no handle.
// - Pictures are held as packed device-independent bitmaps: 1, 4 or 8 bits
//   with a colour table, or 24 bits, rows bottom-up, each padded to 32 bits.
//   ImgGetDib gives that memory; it stays the library's and lives as long as
//   the picture (until the next call that changes it).
// - Readers never trust a number from the data: a header, colour count, row
//   size, run-length code or offset that does not fit the bytes given makes
//   the call fail (ImgDamaged) without reading past them. Pictures larger than
//   kMaxImagePixels are refused (ImgTooLarge).
// - Every operation is integer arithmetic, the same input always gives the
//   same bytes (docs/architecture/imaging.md writes the formulas down).
// - Files are recognised by their first bytes, never by their name.

#include "platform/gdi/Gdi.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using ImageHandle = LONG;
constexpr ImageHandle kNoImage = -1;
constexpr long kMaxImagePixels = 64L * 1024 * 1024;

enum ImgError : int {
    ImgOk = 0,
    ImgBadHandle = 1,      // not a picture of the library
    ImgBadArgument = 2,    // a size, amount or mode outside its range
    ImgCannotOpen = 3,     // the file cannot be opened or read
    ImgUnknownFormat = 4,  // not a picture format the library knows
    ImgUnsupported = 5,    // a known format, or a variant of one, it does not decode
    ImgDamaged = 6,        // the data contradict themselves or end early
    ImgTooLarge = 7,
    ImgWriteFailed = 8,
    ImgNoBitmap = 9  // a device bitmap could not be read or made
};

// ---- identifying files ----
// Format codes of ImgIdentifyFile. Decoded: BMP, TIFF, JPEG, Targa, PNG, GIF,
// PCX and Kodak Photo CD (its base image of 768 x 512). Known but not
// decoded (no preview): PostScript, Photoshop. A placeable Windows metafile is 44; anything else is 0 (not a
// raster picture: the caller tries it as a metafile).
enum ImgFormat : int {
    ImgFormatUnknown = 0,
    ImgFormatBmp = 1,
    ImgFormatTiff = 2,
    ImgFormatJpeg = 3,
    ImgFormatTarga = 4,
    ImgFormatPng = 5,
    ImgFormatGif = 6,
    ImgFormatPcx = 7,
    ImgFormatPhotoCd = 10,
    ImgFormatPostScript = 14,
    ImgFormatPhotoshop = 24,
    ImgFormatPlaceableMetafile = 44
};
// Second code: 0 when the file is decoded, 8 when it is a variant of a
// decoded format that the library does not read (a bitmap with JPEG or PNG
// inside, a TIFF compression it lacks, ...).
constexpr int ImgVariantNotDecoded = 8;

struct ImgFileRecord {
    int secondCode = 0;
    BITMAPINFOHEADER header;  // width, height and bits per pixel as far as known
};

// Fills format and record (either may be NULL). The result is 0 for a
// readable file, also of a format the library does not decode; an unreadable
// file gives ImgCannotOpen and format 0.
int ImgIdentifyFile(const char* path, int* format, ImgFileRecord* record);

// ---- making and ending pictures ----
int ImgDeleteImage(ImageHandle image);
// Reads a BMP, TIFF, JPEG, Targa, PNG, GIF, PCX or Photo CD file (by its signature).
int ImgLoadFile(const char* path, ImageHandle* image);
// The size later loads are resampled to; (0, 0) loads at the file's size.
int ImgSetLoadSize(int width, int height);
// A copy of a packed bitmap (BITMAPINFOHEADER or BITMAPCOREHEADER, colour
// table, rows) of `size` bytes. width, height and bits 0 take them from the
// header; others must agree with it.
int ImgFromPackedDib(int width, int height, int bits, const void* packed, std::size_t size, ImageHandle* image);
// A picture of a device bitmap (24 bits); `palette` is not used.
int ImgFromBitmap(HBITMAP bitmap, HPALETTE palette, ImageHandle* image);

// ---- reading ----
int ImgGetDimensions(ImageHandle image, int* width, int* height, int* bits);
int ImgGetDib(ImageHandle image, const BITMAPINFOHEADER** dib);
// A device bitmap of the picture at width x height (resampled when that is
// not its size; 0, 0 keep it), owned by the caller.
int ImgToBitmap(ImageHandle image, int width, int height, HBITMAP* bitmap, HPALETTE palette);

// ---- changing, in place ----
// Resamples to exactly width x height (24 bits); `method` must be 0.
int ImgResize(ImageHandle image, int width, int height, int method);
// Brightness -255 .. 255 (the program uses -120 .. 120) added to every
// channel; `channels` 0 (all) and `mode` 1; contrast 1.0 leaves the spread.
int ImgBrightness(ImageHandle image, int channels, int mode, double contrast, double brightness);
// Sharpen and blur by an amount 1 .. 4; `region` must be 0 (the whole picture).
int ImgSharpen(ImageHandle image, int region, int amount);
int ImgBlur(ImageHandle image, int region, int amount);
// Prepares an indexed picture for the adjustments: mode 3 makes it 24 bits.
int ImgPromote(ImageHandle image, int mode);

// Code 3 turns a quarter left, 2 a half turn, 1 a quarter right.
int ImgRotate(ImageHandle image, int code);
// Code 0 mirrors left to right (a horizontal flip), 1 top to bottom.
int ImgMirror(ImageHandle image, int code);
// Keeps the rectangle (pixels from the top-left), which must lie inside the picture.
int ImgCrop(ImageHandle image, const RECT* rect);
// One row (counted from the top) as 3-byte pixels, blue first; `mode` must be
// 2 and the picture 24 bits (ImgPromote). The buffer holds width x 3 bytes.
int ImgReadRow(ImageHandle image, int row, void* buffer, int mode);
int ImgWriteRow(ImageHandle image, int row, const void* buffer, int mode);

// ---- saving ----
// Format 0x70002: a complete uncompressed BMP file, 8 bits with a 256-entry
// colour table when the picture has a table, else 24 bits.
constexpr long ImgSaveBmp = 0x70002;
int ImgSaveFile(ImageHandle image, const char* path, long format);
// The same file's bytes in memory, and a picture read from a file's bytes.
int ImgSaveBytes(ImageHandle image, long format, std::vector<std::uint8_t>* bytes);
int ImgLoadBytes(const void* data, std::size_t size, ImageHandle* image);

// ---- display ----
struct ImgDisplayOptions {
    int stretchMode = 0;  // 0: the colour-on-colour stretch; kept for the caller
};
int ImgSetDisplayOptions(ImageHandle image, HWND window, int mode, const ImgDisplayOptions* options);
// The part of the picture shown; all 0: the whole picture.
int ImgSetDisplayPart(ImageHandle image, int left, int top, int right, int bottom);
int ImgSetDestRect(ImageHandle image, const RECT* rect);
// Paints the displayed part into the destination rectangle (the picture's
// size at the origin when none was set).
int ImgPaint(ImageHandle image, HDC dc);
// Paints a device bitmap at (x, y) at its own size, with `palette` (may be
// NULL) selected and realised.
int ImgPaintBitmap(HDC dc, HBITMAP bitmap, HPALETTE palette, int x, int y);
