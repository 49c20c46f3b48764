#pragma once
// The dialogs of the object commands. Object Position (206) is the dialog
// itself (CBObjectPositionDlg with the page's miniature): the object's
// rectangle in twips of its page in, the chosen one out; false when
// cancelled or unchanged. So are Text Around Graphic (201: wrap mode 0
// around the borders, 1 around the outlines, 2 none, mixed 2; spacing 0 to
// 2, mixed -1) and Scale (157: the percentage within least .. most), and
// Align (285: the choice 0-5 after OK, -1 left after Cancel; true unless
// the dialog could not run).
//
// Frame (172) is still an entry point: it asks the modal answerer (a test's
// DialogScript) with kind "dialog", "172" as its name and "style;shadow" as
// its text, the line-style index (-1 none) and the drop-shadow switch (0 or
// 1); the answer's text gives the chosen values the same way (an answer
// that is not such numbers cancels; without an answer it is cancelled).
//
// A program (a test) may put its own dialog in place of each.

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
using AlignDialog = std::function<bool(int& choice)>;

bool RunFrameDialog(int& style, int& shadow);
bool RunTextAroundGraphicDialog(int& mode, int& spacing);
bool RunObjectPositionDialog(CBLayoutObject& object, CBLayoutManager& layout, CRect& rect);
bool RunScaleDialog(int& percent, int least, int most);
bool RunAlignDialog(int& choice);

void SetFrameDialog(FrameDialog dialog);
void SetTextAroundGraphicDialog(TextAroundGraphicDialog dialog);
void SetObjectPositionDialog(ObjectPositionDialog dialog);
void SetScaleDialog(ScaleDialog dialog);
void SetAlignDialog(AlignDialog dialog);
