#pragma once
// The line-style and box-style popups: twelve owner-drawn items each, four
// columns of three, each item the picture of its style (the line pictures
// 275-286 for commands 32941-32952, the box pictures 296-306 and 310 for
// 32961-32972), framed and highlighted when selected. Choosing one sends its
// command, which the frame hands to the view. The pictures are drawn by the
// program from the style table (entries 0-11).

#include "platform/win/Windows.h"

class CBStyleMenu {
public:
    static constexpr int kPictureHeight = 25, kPictureWidth = 28;
    static constexpr UINT kFirstLineCommand = 32941, kFirstBoxCommand = 32961, kItems = 12;
    static constexpr UINT kFirstLinePicture = 275, kFirstBoxPicture = 296, kLastBoxPicture = 310;

    static HMENU BuildLineStyleMenu();
    static HMENU BuildBoxStyleMenu();
    // The picture of a style item's command; 0 for any other command.
    static UINT PictureOf(UINT command);
    // An item's size: the picture's width less 8, its height plus 5. FALSE
    // when the item is not a style item.
    static BOOL MeasureItem(MEASUREITEMSTRUCT& item);
    // The item's picture centred in its frame: the highlight colour when it
    // is selected, the menu's otherwise. FALSE when it is not a style item.
    static BOOL DrawItem(const DRAWITEMSTRUCT& item);
};

// The 24 style pictures into the program's resources.
void RegisterStylePictures();
