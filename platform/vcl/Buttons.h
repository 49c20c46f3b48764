#pragma once
// Buttons with glyphs: the bit button of dialogs and the flat speed button of tool bars.

#include <string>

#include "platform/vcl/StdCtrls.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// Where the glyph stands beside the caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
public:
    using TButton::TButton;
    TBitBtnKind Kind() const { return kind_; }
    // The kind gives the caption, the modal result and Default / Cancel.
    void SetKind(TBitBtnKind kind);
    // The picture beside the caption: a file, or "res:NAME" for a bitmap
    // registered with platform/win (RegisterBitmap, RegisterBitmapSvg).
    // Without one, a kind other than bkCustom shows its standard glyph.
    std::string GlyphFile;
    TButtonLayout Layout = blGlyphLeft;
    void Click() override;

private:
    TBitBtnKind kind_ = bkCustom;
};

// A tool-bar button: no focus; in a group (GroupIndex > 0) one stays down.
class TSpeedButton : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Flat = false;
    std::string GlyphFile;  // a file or "res:NAME", as TBitBtn's
    bool Down() const { return down_; }
    // Putting one down lifts the others of its group.
    void SetDown(bool down);
    void Click() override;

private:
    bool down_ = false;
};
