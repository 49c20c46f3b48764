#pragma once
// The program's pictures on its controls: LoadScaledBitmap turns a bitmap
// resource into a screen bitmap of a wanted size, and six small controls show
// them — four-state bitmap buttons, toggle buttons that latch in their down
// picture, a picture that fills a static, a picture of a grid of choices, a
// stretched picture and a centred one.
//
// Contract:
// - Resources are packed DIBs of type RT_BITMAP named by a stem and "U" (up),
//   "D" (down), "F" (focus) or "X" (disabled); a missing state shows the up
//   picture. With mapSysColors the classic grey scheme's black, dark blue,
//   dark grey, light grey and white follow the user's system colours.
// - Pictures are scaled to the control's client size when they are loaded
//   (after the control's window exists); a control resized later keeps them.
// - Every control owns its bitmaps and deletes each once, when replaced or
//   destroyed. A missing or unreadable resource gives an empty bitmap and the
//   control keeps its old picture; nothing is reported to the user.

#include "platform/mfc/Controls.h"

#include <cstdint>
#include <functional>
#include <vector>

// A packed 24-bit DIB of width x height, as a picture resource holds it;
// pixel(x, y) counts y from the top.
std::vector<std::uint8_t> PackedDib(int width, int height, const std::function<COLORREF(int x, int y)>& pixel);

// A bitmap compatible with the screen, owned by the caller; NULL when the
// name is empty or the resource cannot be found, read or decoded. Resampled to
// width x height when both are positive and neither equals the picture's own
// (its width rounded up to a multiple of 4, and its height).
HBITMAP LoadScaledBitmap(LPCSTR name, int width, int height, int mapSysColors);
HBITMAP LoadScaledBitmap(UINT id, int width, int height, int mapSysColors);

// The screen's bits per pixel, noted at start-up (the desktop's at first use).
int& ScreenBitsPerPixel();

class CBBitmapButton : public CBitmapButton {
public:
    explicit CBBitmapButton(int mapSysColors = 1) : mapSysColors(mapSysColors) {}

    // Each picture scaled to the button's client size; a missing down, focus
    // or disabled picture shares the up one. FALSE (and no pictures) when the
    // up picture is missing.
    BOOL LoadBitmaps(LPCSTR up, LPCSTR down = nullptr, LPCSTR focus = nullptr, LPCSTR disabled = nullptr) override;
    using CBitmapButton::LoadBitmaps;  // by ids
    // Subclasses the item and loads the pictures of its text; the button
    // keeps its size (the pictures are made for it).
    BOOL AutoLoad(UINT id, CWnd* parent) override { return LoadPicturesOfItem(id, parent); }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    int mapSysColors;
};

class CBToggleButton : public CBBitmapButton {
public:
    CBToggleButton() : CBBitmapButton(1) {}
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    int state = 0;  // 0 off, 1 on, -1 released and waiting for the owner's next update

protected:
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CBPicture : public CStatic {
public:
    ~CBPicture() override;
    // The picture scaled to the client size; FALSE (old picture kept) when
    // it cannot be loaded.
    BOOL SetImage(LPCSTR name);
    BOOL SetImage(UINT id);

    HBITMAP bitmap = nullptr;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CBPictureSelector : public CStatic {
public:
    ~CBPictureSelector() override;
    BOOL SetImage(LPCSTR name);
    BOOL SetImage(UINT id);
    // Shows picture baseId + n + 1 (baseId itself for -1) and keeps n.
    void SetSelection(int n);
    // The choice under a client point of a rows x columns grid.
    void SelectAtPoint(CPoint point);

    int rows = 0;
    int columns = 0;
    int selection = 0;
    int baseId = 0;
    HBITMAP bitmap = nullptr;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CBStretchPicture : public CStatic {
public:
    ~CBStretchPicture() override;
    // The bitmap resource unscaled, as the control's image (which it then owns).
    BOOL LoadImage(LPCSTR name);

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CBCenteredPicture : public CStatic {
protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
