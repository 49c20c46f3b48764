#pragma once
// The program's colours: the fixed table of 256 colours, the two program-wide
// palettes built from it (the program palette, selected for dialogs, picture
// controls, the colour picker and the art bitmaps; the image palette, for the
// picture preview) and TintColor, the lightening of a colour by a tint.
//
// Contract:
// - Both palettes are empty until InitPalettes (once, at start-up) attaches a
//   palette of the 256 entries to each; entries 8 and 9 are then the user's
//   button-face and window colours. DestroyPalettes (at exit) deletes them.
// - Colours drawn through the program palette carry the palette-relative flag
//   0x02000000 (PALETTERGB); on our true-colour surfaces the palettes change
//   no pixel, but they and such colours are kept as the program gives them.

#include "platform/mfc/GdiObject.h"

constexpr int kProgramColourCount = 256;

// The table: entries 0-9 and 246-255 the twenty system colours (flags 0),
// 10-245 the program's own (flag PC_NOCOLLAPSE, 4); InitPalettes puts the
// button-face and window colours into entries 8 and 9.
const PALETTEENTRY* ProgramColourTable();

CPalette& ProgramPalette();
CPalette& ImagePalette();

void InitPalettes();
void DestroyPalettes();

// Each of red, green and blue becomes c + (255 - c) * (100 - tint) / 100
// (integer division): tint 100 keeps the colour, 0 gives white. The result is
// a plain colour (top byte 0).
void TintColor(const COLORREF& colour, COLORREF* out, int tint);
