#pragma once
// The Graphics Browser's button pictures, drawn by the program: Prev and
// Next in their four states (stems "&PREV" and "&NEXTR" with U up, D down,
// F focus, X disabled), a raised button face with a black arrow pointing
// left or right; pressed the face sinks and the arrow moves a pixel, with
// the focus a dotted frame lies inside, disabled the arrow is etched grey.

#include <cstdint>
#include <string>
#include <vector>

// The pictures' size in pixels (the buttons scale them to their own).
constexpr int kBrowserArrowWidth = 48, kBrowserArrowHeight = 16;

// A packed 24-bit picture of one state: right for Next, state one of "U",
// "D", "F", "X".
std::vector<std::uint8_t> BrowserArrowPicture(bool right, char state);

// Registers the eight pictures as bitmap resources (again: the same each time).
void RegisterBrowserPictures();
