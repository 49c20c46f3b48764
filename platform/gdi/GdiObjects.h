#pragma once
// GDI drawing objects: pens, brushes, fonts, bitmaps and palettes, the stock
// objects, and selecting, querying and deleting them. Handles are checked on
// every call: a deleted, unknown or wrong-kind handle makes the call fail the
// way Windows fails it (NULL, FALSE or 0), never crash.

#include "platform/gdi/WinDef.h"

// ---- pens ----
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr int PS_STYLE_MASK = 0x0000000F;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth{};  // only x is used
    COLORREF lopnColor = 0;
};

// Width 0 or 1 makes a cosmetic pen: one device pixel whatever the mapping
// mode. A wider pen is geometric: its width is in logical units and it is
// always drawn solid (dash and dot styles apply to cosmetic pens only).
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* logPen);

// ---- brushes ----
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;

constexpr int HS_HORIZONTAL = 0;  // -----
constexpr int HS_VERTICAL = 1;    // |||||
constexpr int HS_FDIAGONAL = 2;   // \\\\\ (forward diagonal)
constexpr int HS_BDIAGONAL = 3;   // ///// (backward diagonal)
constexpr int HS_CROSS = 4;       // +++++
constexpr int HS_DIAGCROSS = 5;   // xxxxx

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::uintptr_t lbHatch = 0;
};

HBRUSH CreateSolidBrush(COLORREF color);
// Hatch lines in the colour, 8 device pixels apart, aligned to the device
// origin; the gaps show the background colour in OPAQUE mode.
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// An 8 x 8 pattern from the top-left of a bitmap (a monochrome bitmap paints
// its 0 bits in the text colour and its 1 bits in the background colour).
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush);

// ---- fonts ----
constexpr int LF_FACESIZE = 32;

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_EXTRALIGHT = 200;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_REGULAR = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_EXTRABOLD = 800;
constexpr LONG FW_HEAVY = 900;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE EASTEUROPE_CHARSET = 238;
constexpr BYTE OEM_CHARSET = 255;

constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_STROKE_PRECIS = 2;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE ANTIALIASED_QUALITY = 4;

constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0 << 4;
constexpr BYTE FF_ROMAN = 1 << 4;
constexpr BYTE FF_SWISS = 2 << 4;
constexpr BYTE FF_MODERN = 3 << 4;
constexpr BYTE FF_SCRIPT = 4 << 4;
constexpr BYTE FF_DECORATIVE = 5 << 4;

struct LOGFONT {
    LONG lfHeight = 0;      // < 0: character (em) height, > 0: cell height, 0: default
    LONG lfWidth = 0;       // average character width; 0 = natural
    LONG lfEscapement = 0;  // base line angle, tenths of a degree counter-clockwise
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    CHAR lfFaceName[LF_FACESIZE] = {};  // UTF-8, zero-terminated
};
using LOGFONTA = LOGFONT;
using LPLOGFONT = LOGFONT*;

HFONT CreateFontIndirect(const LOGFONT* logFont);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR faceName);

// ---- bitmaps ----
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    LPVOID bmBits = nullptr;
};

// bitsPerPixel 1 gives a monochrome bitmap (bits: rows of 1-bit pixels, most
// significant bit first, each row padded to 16 bits, 1 = white); any other
// value a 32-bit colour bitmap (bits: rows of 0x00RRGGBB, may be null).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
// A bitmap like the one selected into the DC: monochrome for a fresh memory
// DC (its stock 1 x 1 bitmap is monochrome, as in Windows), colour otherwise.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size);

// ---- palettes ----
struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};
struct LOGPALETTE {
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];
};
// True-colour devices only: a palette keeps its entries (PALETTEINDEX colours
// resolve through the selected one) and realizing maps nothing.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
COLORREF GetNearestColor(HDC dc, COLORREF color);

// ---- stock objects ----
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

// Stock objects live for the whole process; deleting one does nothing.
HGDIOBJ GetStockObject(int which);

// ---- any object ----
constexpr int OBJ_PEN = 1;
constexpr int OBJ_BRUSH = 2;
constexpr int OBJ_DC = 3;
constexpr int OBJ_PAL = 5;
constexpr int OBJ_FONT = 6;
constexpr int OBJ_BITMAP = 7;
constexpr int OBJ_REGION = 8;
constexpr int OBJ_MEMDC = 10;

// Selects a pen, brush, font or bitmap and returns the one it replaces (NULL
// on failure: a bitmap already selected elsewhere, a colour bitmap in a
// monochrome-only place, an unknown handle). A region becomes the clip region
// and the result is the region type (SIMPLEREGION ...) cast to HGDIOBJ, or
// HGDI_ERROR.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Deleting an object still selected into a DC (or kept by SaveDC) defers the
// deletion until it is no longer selected anywhere, except a selected bitmap,
// which cannot be deleted (FALSE).
BOOL DeleteObject(HGDIOBJ object);
// Copies LOGPEN, LOGBRUSH, LOGFONT, BITMAP or a WORD entry count (palette)
// into buffer; with a null buffer returns the size needed. 0 on failure.
int GetObject(HGDIOBJ object, int bufferSize, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT objectType);
