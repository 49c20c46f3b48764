#pragma once
// The side pictures of the property dialogs (static 1216), drawn by the
// program on a blue strip: 544 a page of text (Scale, Header, Footer,
// Description and the page dialogs), 548 text around a graphic (Text Around
// Graphic and the graphics categories), 550 a box measured on its page
// (Object Position); 546 the page of text again, for the quote categories.

#include "platform/win/WinTypes.h"

constexpr UINT IDB_SIDE_PAGE = 544, IDB_SIDE_QUOTES = 546, IDB_SIDE_WRAP = 548, IDB_SIDE_POSITION = 550;

// The three pictures as packed DIB resources (again: the same each time).
void RegisterSidePictures();
