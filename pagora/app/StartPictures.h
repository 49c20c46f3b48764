#pragma once
// The pictures a user meets from the program's start to a new document and in
// the About box, drawn by the program: the splash (131, an 8-bit picture with
// a colour table of fewer than 256 entries), the About box's background (531)
// with its OK (540 up, 538 down, 539 focus) and Credits (542, 541, 543)
// buttons, the Credits background (537); the project picker's background
// (391) and buttons (the stems NEWSLETTERS, BROCHURES, REPORTS, BOOKLETS,
// LETTERS, FLYERS, CUSTOM, OPEN, EXIT and &HELP with U, D and F), the kind
// chooser's (438; &CUSTOMIZE QS, &SCRATCH, SPHELP, SPCANCEL) and the
// QuickStart dialog's decoration (552) and its Next arrow (&NEXTL).

#include "platform/win/Windows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr UINT IDB_SPLASH = 131, IDB_PICKER_BACK = 391, IDB_CHOOSER_BACK = 438, IDB_ABOUT_BACK = 531,
               IDB_CREDITS_BACK = 537, IDB_ABOUT_OK_DOWN = 538, IDB_ABOUT_OK_FOCUS = 539, IDB_ABOUT_OK_UP = 540,
               IDB_CREDITS_DOWN = 541, IDB_CREDITS_UP = 542, IDB_CREDITS_FOCUS = 543, IDB_QUICKSTART_SIDE = 552;

// A packed 24-bit DIB of what `draw` paints on a white width x height bitmap.
std::vector<std::uint8_t> DrawnDib(int width, int height, const std::function<void(HDC)>& draw);

// A packed 8-bit DIB of the picture with the colour table given (at most 256
// entries, the header's used-colour count set to their number); each pixel
// takes the nearest colour of the table.
std::vector<std::uint8_t> PalettedDib(const std::vector<std::uint8_t>& packed24, const std::vector<COLORREF>& table);

// Registers every picture above (again: the same each time).
void RegisterStartPictures();
