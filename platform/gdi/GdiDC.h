#pragma once
// Device contexts: creating memory DCs, the DC's attributes (colours, modes,
// text alignment), saving and restoring its state, mapping modes and
// coordinate conversion, and the device capabilities. Window DCs come from
// platform/win (through GdiQt.h), printer and PDF DCs from Printing.h.

#include "platform/gdi/WinDef.h"

// What a DC draws on. Decides the capabilities GetDeviceCaps reports.
enum class DcKind {
    Memory,    // a memory DC drawing into its selected bitmap
    Window,    // a window or the screen (made by platform/win over a QPainter)
    Printer,   // a printer through the print system
    Pdf,       // a PDF file
    Preview,   // a print preview page drawn on screen with a printer's metrics
    Metafile,  // a Windows metafile being recorded (CreateMetaFile)
};

// ---- creation ----
// A memory DC with a 1 x 1 monochrome bitmap selected. `reference` may be
// null (the screen), a memory or window DC, or a printer DC: the memory DC
// then reports the printer's resolution and draws with its font metrics.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC dc);
DcKind KindOfDC(HDC dc);  // DcKind::Memory for an unknown handle
BOOL IsValidDC(HDC dc);

// ---- state ----
// Returns the new save level (1, 2, ...) or 0.
int SaveDC(HDC dc);
// level > 0 restores that level (dropping later ones), level < 0 counts back
// from the last one (-1 = last).
BOOL RestoreDC(HDC dc, int level);

// ---- attributes ----
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
constexpr int STRETCH_HALFTONE = HALFTONE;

// Each setter returns the previous value (CLR_INVALID or 0 for a bad DC).
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin);

// ---- mapping modes ----
constexpr int MM_TEXT = 1;         // one unit = one device pixel, y down
constexpr int MM_LOMETRIC = 2;     // 0.1 mm, y up
constexpr int MM_HIMETRIC = 3;     // 0.01 mm, y up
constexpr int MM_LOENGLISH = 4;    // 0.01 inch, y up
constexpr int MM_HIENGLISH = 5;    // 0.001 inch, y up
constexpr int MM_TWIPS = 6;        // 1/1440 inch, y up
constexpr int MM_ISOTROPIC = 7;    // extents set by the program, equal scale on both axes
constexpr int MM_ANISOTROPIC = 8;  // extents set by the program

// The metric and English modes scale by the device's LOGPIXELSX/Y (the same
// logical inch that fonts use). Returns the previous mode, 0 on failure.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT old);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old);
// Extents change only in MM_ISOTROPIC and MM_ANISOTROPIC (elsewhere the call
// is ignored and succeeds). In MM_ISOTROPIC the viewport extent is adjusted so
// that one logical unit has the same size on both axes, as Windows does.
BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE old);
BOOL GetWindowExtEx(HDC dc, LPSIZE extent);
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE old);
BOOL GetViewportExtEx(HDC dc, LPSIZE extent);
BOOL ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old);
BOOL ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old);
// Conversions round to the nearest whole unit, halves away from zero.
BOOL LPtoDP(HDC dc, LPPOINT points, int count);
BOOL DPtoLP(HDC dc, LPPOINT points, int count);

// ---- device capabilities ----
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;  // printable width in millimetres
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;  // printable width in device pixels
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMBRUSHES = 16;
constexpr int NUMPENS = 18;
constexpr int NUMFONTS = 22;
constexpr int NUMCOLORS = 24;  // -1 for more than 256 colours; 2 for a monochrome printer
constexpr int CURVECAPS = 28;
constexpr int LINECAPS = 30;
constexpr int POLYGONALCAPS = 32;
constexpr int TEXTCAPS = 34;
constexpr int CLIPCAPS = 36;
constexpr int RASTERCAPS = 38;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int COLORRES = 108;
constexpr int PHYSICALWIDTH = 110;  // whole paper, device pixels (printers)
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;  // left unprintable margin, device pixels
constexpr int PHYSICALOFFSETY = 113;
constexpr int SCALINGFACTORX = 114;
constexpr int SCALINGFACTORY = 115;
constexpr int VREFRESH = 116;
constexpr int DESKTOPVERTRES = 117;
constexpr int DESKTOPHORZRES = 118;

constexpr int DT_PLOTTER = 0;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int DT_METAFILE = 5;

constexpr int RC_BITBLT = 1;
constexpr int RC_BANDING = 2;
constexpr int RC_SCALING = 4;
constexpr int RC_BITMAP64 = 8;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_PALETTE = 0x0100;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_FLOODFILL = 0x1000;
constexpr int RC_STRETCHDIB = 0x2000;

constexpr int CC_CIRCLES = 1;
constexpr int CC_PIE = 2;
constexpr int CC_CHORD = 4;
constexpr int CC_ELLIPSES = 8;
constexpr int CC_WIDE = 16;
constexpr int CC_STYLED = 32;
constexpr int CC_WIDESTYLED = 64;
constexpr int CC_INTERIORS = 128;
constexpr int CC_ROUNDRECT = 256;

constexpr int TC_OP_CHARACTER = 0x0001;
constexpr int TC_CR_ANY = 0x0020;
constexpr int TC_SA_CONTIN = 0x0100;
constexpr int TC_IA_ABLE = 0x0400;
constexpr int TC_UA_ABLE = 0x0800;
constexpr int TC_SO_ABLE = 0x1000;

int GetDeviceCaps(HDC dc, int index);
