#pragma once
// CBToolsBar: the tools palette docked at the frame's left (template 252):
// eleven picture buttons. Pointer, Text, Line, Box, Link and Unlink latch
// down while their tool is current (Text and Box both start the box tool:
// the last of them clicked on the palette is the one that latches); Add
// Graphic, Tint, Box and Line open their popups at the button's right; the
// three colour buttons run the view's colour commands and show the
// selection's colour as a swatch (none while the colours differ). The
// buttons send the view's commands through the frame (ViewCommandMap.cpp).
//
// The idle update (UpdateButtons) sets each button's latch and enabling:
// the palette's own rules for its tools, Add Graphic and Tint, the view's
// command rules for the colour buttons.

#include "pagora/dialogs/PictureControls.h"
#include "platform/mfc/ControlBar.h"

class CPubView;
class CFrameWnd;

// A toggle button whose picture carries a swatch: the swatch colour floods
// the picture's plain area around three fifths of its width and height.
class CBColorButton : public CBToggleButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    COLORREF swatch = COLORREF(-2);  // -1: the colours differ, no swatch; -2: none yet
};

class CBToolsBar : public CDialogBar {
public:
    static constexpr UINT ID_TINT = 32812, ID_TEXT = 32808, ID_GRAPHIC = 1091, ID_LINK = 32915, ID_UNLINK = 32916,
                          ID_BOX = 32811, ID_LINE = 32810, ID_POINTER = 32814, ID_COLOR_OBJECT = 32924,
                          ID_COLOR_BEHIND = 32923, ID_COLOR_FRAME = 32922;

    // Template 252 at the frame's left, bar id 252, window text "Tools"; the
    // buttons subclassed with their pictures, all released but Add Graphic.
    BOOL Create(CFrameWnd* parent);
    // The frame's active view when it is a layout view.
    CPubView* GetView() const;
    // An item with the main menu's text for the command.
    void AddMenuItem(HMENU menu, UINT id);
    // The latches, the enabling and the swatches as the rules give them now.
    void UpdateButtons();

    CBToggleButton tintButton, textButton, graphicButton, linkButton, unlinkButton, boxButton, lineButton,
        pointerButton;
    CBColorButton colorObjectButton, colorBehindButton, colorFrameButton;
    CFrameWnd* frame = nullptr;
    int boxWasText = 0;  // the box tool last started from Text (1) or Box (0) on the palette

protected:
    // A click: Text and Box note which started the box tool; Add Graphic,
    // Tint, Box, Line and the colours are the palette's own; the rest go to
    // the frame as commands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void TrackAtButton(CWnd& button, HMENU menu);
    void OnAddGraphic();
    void OnTint();
    void OnColor(CBColorButton& button, UINT id);
    static void SetState(CBToggleButton& button, int state);
};

// The palette's template and its buttons' pictures into the resources.
void RegisterToolsBar();
void RegisterToolPictures();

// A button's glyph: its picture stem and 16 rows of 16 ('#' ink, 'w' white,
// 'g' grey, 'b' blue, anything else the face).
struct CBButtonGlyph {
    const char* stem;
    const char* rows[16];
};
// One picture of a bar button (`state` 'U', 'D', 'F' or 'X'): a grey button
// face, raised up, sunken down, a dotted focus mark, its glyph grey when
// disabled; the glyph centred (the colour buttons': at the top left, beside
// their swatch square).
std::vector<std::uint8_t> ButtonPicture(const CBButtonGlyph& glyph, char state, int width, int height);
