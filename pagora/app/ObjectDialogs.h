#pragma once
// The dialogs of the object commands, as entry points until the dialogs
// themselves are built: each asks the modal answerer (a test's DialogScript)
// with kind "dialog", the template's number as its name and the current
// values as its text, numbers separated by ";"; the answer's text gives the
// chosen values the same way (an answer that is not such numbers cancels).
//   Frame (172): "style;shadow", the line-style index (-1 none) and the
//     drop-shadow switch (0 or 1).
//   Text Around Graphic (201): "mode;spacing", wrap mode 0 around the
//     borders, 1 around the outlines, 2 none (mixed: 2), and the room left
//     0 to 2 (mixed: -1).
//   Scale (157): "percent;least;most" asked, "percent" answered.
// Without an answer (nobody to ask) each is cancelled. A program may put its
// own dialog in place of each.

#include "platform/mfc/Geometry.h"

class CBLayoutManager;
class CBLayoutObject;

#include <functional>

constexpr unsigned kFrameTemplate = 172, kTextAroundGraphicTemplate = 201, kObjectPositionTemplate = 206,
                   kScaleTemplate = 157;

using FrameDialog = std::function<bool(int& style, int& shadow)>;
using TextAroundGraphicDialog = std::function<bool(int& mode, int& spacing)>;
using ObjectPositionDialog = std::function<bool(CRect& rect)>;
using ScaleDialog = std::function<bool(int& percent, int least, int most)>;

bool RunFrameDialog(int& style, int& shadow);
bool RunTextAroundGraphicDialog(int& mode, int& spacing);
bool RunObjectPositionDialog(CBLayoutObject& object, CBLayoutManager& layout, CRect& rect);
bool RunScaleDialog(int& percent, int least, int most);

void SetFrameDialog(FrameDialog dialog);
void SetTextAroundGraphicDialog(TextAroundGraphicDialog dialog);
void SetObjectPositionDialog(ObjectPositionDialog dialog);
void SetScaleDialog(ScaleDialog dialog);
