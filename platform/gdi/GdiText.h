#pragma once
// Text output and measurement with the font selected into a DC. Strings are
// UTF-8 (the project's text form); a count is in bytes, -1 meaning up to the
// terminating zero where Windows allows it (DrawText). Sizes come back in
// logical units.

#include "platform/gdi/WinDef.h"

// ---- alignment of TextOut and ExtTextOut to their reference point ----
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;  // draw at the current position and move it past the text
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT TA_RTLREADING = 256;
constexpr UINT TA_MASK = TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING;
constexpr UINT GDI_ERROR = 0xFFFFFFFF;

UINT SetTextAlign(HDC dc, UINT align);  // previous alignment, GDI_ERROR on failure
UINT GetTextAlign(HDC dc);
int SetTextCharacterExtra(HDC dc, int extra);
int GetTextCharacterExtra(HDC dc);

// ---- output ----
// The text cell is filled with the background colour first in OPAQUE mode.
// A font with an escapement is drawn turned about the reference point.
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);

constexpr UINT ETO_OPAQUE = 0x0002;   // fill the rectangle with the background colour
constexpr UINT ETO_CLIPPED = 0x0004;  // clip the text to the rectangle
// dx, when given, holds one advance per character (per UTF-8 code point).
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx);

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;  // with DT_SINGLELINE
constexpr UINT DT_BOTTOM = 0x0008;   // with DT_SINGLELINE
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;  // tabs every 8 average character widths
constexpr UINT DT_TABSTOP = 0x0080;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;  // measure only: widen or lower rect->right/bottom
constexpr UINT DT_NOPREFIX = 0x0800;  // '&' is drawn as it is
constexpr UINT DT_INTERNAL = 0x1000;
constexpr UINT DT_EDITCONTROL = 0x2000;
constexpr UINT DT_PATH_ELLIPSIS = 0x4000;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
constexpr UINT DT_MODIFYSTRING = 0x10000;
constexpr UINT DT_RTLREADING = 0x20000;
constexpr UINT DT_WORD_ELLIPSIS = 0x40000;
constexpr UINT DT_HIDEPREFIX = 0x100000;
constexpr UINT DT_PREFIXONLY = 0x200000;

// Formats text in the rectangle: lines break at '\n' (and at word ends with
// DT_WORDBREAK); without DT_NOPREFIX an '&' underlines the next character and
// "&&" draws one '&'. Returns the height of the text drawn (0 on failure);
// with DT_VCENTER or DT_BOTTOM the offset from the top plus that height.
int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

// ---- measurement ----
BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, LPSIZE size);
// Also how many characters (code points) fit in maxExtent (when fit is
// given) and the extent after each character (when dx is given, one entry per
// code point of the whole text).
BOOL GetTextExtentExPoint(HDC dc, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size);
// Widths of the characters first .. last (code points, so Latin-2 letters are
// asked for by their Unicode values).
BOOL GetCharWidth32(HDC dc, UINT first, UINT last, LPINT widths);
BOOL GetCharWidth(HDC dc, UINT first, UINT last, LPINT widths);
// The face the selected font answers to, as Windows names it (UTF-8): a face
// with a free stand-in keeps its own name ("Arial" drawn by Liberation Sans);
// a face that is missing answers with the Windows face of its family.
int GetTextFace(HDC dc, int count, LPSTR faceName);

constexpr BYTE TMPF_FIXED_PITCH = 0x01;  // set for a VARIABLE pitch font, as in Windows
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_DEVICE = 0x08;
constexpr BYTE TMPF_TRUETYPE = 0x04;

struct TEXTMETRIC {
    LONG tmHeight = 0;  // ascent + descent
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;  // tmHeight minus the character (em) height
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    WCHAR tmFirstChar = 0;
    WCHAR tmLastChar = 0;
    WCHAR tmDefaultChar = 0;
    WCHAR tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using LPTEXTMETRIC = TEXTMETRIC*;

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics);

// Kerning pairs of the selected font in logical units, from its 'kern'
// table (as Windows reports them; pairs only positioning tables hold are not
// listed). With no buffer: how many there are; else the number copied.
struct KERNINGPAIR {
    WORD wFirst = 0;
    WORD wSecond = 0;
    int iKernAmount = 0;
};
using LPKERNINGPAIR = KERNINGPAIR*;
DWORD GetKerningPairs(HDC dc, DWORD count, LPKERNINGPAIR pairs);

// Glyph indices of the selected font; with GGI_MARK_NONEXISTING_GLYPHS a
// character the font lacks gives 0xFFFF.
constexpr DWORD GGI_MARK_NONEXISTING_GLYPHS = 0x0001;
DWORD GetGlyphIndicesW(HDC dc, const WCHAR* text, int count, LPWORD indices, DWORD flags);

// The system's font families, each once with its face name (UTF-8) and type
// bits: TRUETYPE_FONTTYPE for a scalable outline face, RASTER_FONTTYPE for a
// bitmap-only one. A callback answering 0 ends the enumeration; the result is
// the last answer (1 when none was given).
constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
using FONTENUMPROC = int (*)(const LOGFONT* logFont, const TEXTMETRIC* metrics, DWORD fontType, LPARAM data);
int EnumFontFamilies(HDC dc, LPCSTR family, FONTENUMPROC proc, LPARAM data);
