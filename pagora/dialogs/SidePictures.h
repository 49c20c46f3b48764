#pragma once
// The side pictures of the property dialogs (static 1216), drawn by the
// program on a blue strip: 544 a page of text (Scale, Header, Footer,
// Description and the page dialogs), 548 text around a graphic (Text Around
// Graphic, Align and the graphics categories), 549 formatted paragraphs
// (Font and Paragraph Settings), 550 a box measured on its page
// (Object Position); 546 the page of text again, for the quote categories,
// and 547 for Find/Replace; 551 a page of symbols (Insert Symbol); 552 a
// page set in styles: a headline bar, a subhead and body text (Change Style
// Set).

#include "platform/win/WinTypes.h"

constexpr UINT IDB_SIDE_PAGE = 544, IDB_SIDE_QUOTES = 546, IDB_SIDE_FIND = 547, IDB_SIDE_WRAP = 548,
               IDB_SIDE_TEXT = 549, IDB_SIDE_POSITION = 550, IDB_SIDE_SYMBOL_PAGE = 551, IDB_SIDE_STYLES = 552;

// The pictures as packed DIB resources (again: the same each time).
void RegisterSidePictures();
