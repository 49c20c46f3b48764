#pragma once
// The character-format dialogs: CBFontDlg (template 146, "Font"), which the
// Text > Font command opens on the selected text, and what it shares with
// the style-set customisation's text-format page: sizes written and checked,
// the font list, the colour through the Color Palette.
//
// Contract (CBFontDlg):
// - Face, size, colour, letter spacing and seven three-state switches
//   (Bold, Italic, Underline, Subscript, Superscript, All Caps, Small Caps):
//   a switch the selection holds mixed opens indeterminate; a click on it
//   turns it off, the next on. Subscript and Superscript exclude each other,
//   as All Caps and Small Caps do. Plain is checked exactly when every switch
//   is off; clicking it clears them all, and it cannot be unchecked.
// - The size shows in points with one decimal when it has one ("12",
//   "10.5"), empty for mixed sizes; it must lie within 4 .. 400 ("Please
//   enter a number between 4 and 400.", the size field keeping the focus),
//   except that an empty size for mixed sizes keeps them mixed (-1).
// - Every change rebuilds the working record and shows it in the sample
//   (the caller's window on 1070, CBCharFormatSample); after OK the working
//   record is the result.
//
// Contract (CBTextFormatPage, template 228, the style-set customisation's
// character page): the same controls, values and reactions without
// Subscript and Superscript (they stay -1, mixed) and with two-state
// switches; the sample on 1089; the colour palette opens on the page's parent;
// the size is checked when the page's values are taken (GetFormat), not when
// the size field is left.

#include <string>
#include <vector>

#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/FormatRecords.h"

constexpr UINT IDD_TEXT_FORMAT_PAGE = 228;
constexpr int IDC_TEXT_FORMAT_SAMPLE = 1089;
constexpr UINT IDD_FONT = 146, IDB_FONT = 549, IDS_COLOR_TEXT = 400;
constexpr int IDC_FONT_FACE = 1030, IDC_FONT_SIZE = 1059, IDC_FONT_COLOR = 1167, IDC_FONT_SAMPLE = 1070,
              IDC_FONT_PLAIN = 1067, IDC_FONT_SPACING = 1066, IDC_FONT_BOLD = 1068, IDC_FONT_ITALIC = 1069,
              IDC_FONT_UNDERLINE = 1061, IDC_FONT_SUBSCRIPT = 1062, IDC_FONT_SUPERSCRIPT = 1063,
              IDC_FONT_ALL_CAPS = 1065, IDC_FONT_SMALL_CAPS = 1064;
constexpr double kLeastTypeSize = 4.0, kMostTypeSize = 400.0;

// The Font template and the text-format page's (again: the same each time).
void RegisterFontDialog();
void RegisterTextFormatPage();

// A size in points as the dialogs show it: one decimal, dropped when it is
// 0 ("12", "10.5", "0.5").
std::string TypeSizeText(double points);
// The colour chosen in the Color Palette captioned "Color Text"; false when cancelled.
bool ChooseTextColour(CWnd* owner, int32_t& colour);
// The size items of the size lists.
const std::vector<const char*>& TypeSizes();

class CBFontDlg : public CBNumRangeDialog {
public:
    // The seven switches in the record's order (words 11-17).
    enum Switch { bold, italic, underline, subscript, superscript, allCaps, smallCaps, switchCount };

    CBFontDlg(const CBCharFormat& record, CBCharFormatSample* sample = nullptr, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // The working record from the dialog's values (and shown in the sample).
    void BuildRecord();
    // Whether the size text is acceptable; the message and the focus when not.
    bool CheckSize();

    std::vector<std::string> fonts;  // the font families listed, the caller's
    CString fontName, sizeText;
    int spacing = 0;
    int32_t colour = 0;
    int switches[switchCount] = {};  // 0 off, 1 on, 2 indeterminate
    CBCharFormat start, working;
    BOOL checkSize = TRUE;
    CBCharFormatSample* sample = nullptr;
    CButton plain;

protected:
    // A dialog of the same controls on another template (the page).
    CBFontDlg(UINT templateId, UINT pictureId, int sampleId, const CBCharFormat& record, CBCharFormatSample* sample,
              CWnd* parent);
    // The values from a record; the record is the new start.
    void Fill(const CBCharFormat& record);
    void RecomputePlain();
    // The window the Color Palette opens on.
    virtual CWnd* PaletteOwner() { return this; }

    int sampleId = IDC_FONT_SAMPLE;
    // Whether leaving the size field checks it (the page checks only when its
    // values are taken, so that leaving the page can keep it).
    bool checkOnLeaving = true;

    void OnPlain();
    void OnBold() { OnSwitch(bold); }
    void OnItalic() { OnSwitch(italic); }
    void OnUnderline() { OnSwitch(underline); }
    void OnSubscript() { OnSwitch(subscript); }
    void OnSuperscript() { OnSwitch(superscript); }
    void OnAllCaps() { OnSwitch(allCaps); }
    void OnSmallCaps() { OnSwitch(smallCaps); }
    void OnColor();
    void OnFontChange();
    void OnSizeChange();
    void OnSizeKillFocus();
    void OnSpacingChange();
    DECLARE_MESSAGE_MAP()

private:
    void OnSwitch(Switch which);
    void ShowComboText(int id, const std::string& text);
    bool Shown(int which) const;
};

class CBTextFormatPage : public CBFontDlg {
public:
    CBTextFormatPage(const CBCharFormat& record, CBCharFormatSample* sample = nullptr, CWnd* parent = nullptr);

    // A style's character values (Subscript and Superscript left mixed); the
    // controls and the sample follow when the page is open.
    void SetFormat(const CBCharFormat& record);
    // The page's values into a record; false when the size is refused.
    bool GetFormat(CBCharFormat& record);
    // Whether leaving or saving checks the size (off while cancelling); the previous flag.
    BOOL SetCheckSize(BOOL flag);

protected:
    CWnd* PaletteOwner() override { return m_pParentWnd ? m_pParentWnd : this; }
};
