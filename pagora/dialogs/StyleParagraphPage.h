#pragma once
// CBStyleParagraphPage (template 149): the paragraph values of one text
// style on the controls of CBParagraphDlgBase, the Paragraph page of the
// style-set customisation.
//
// Contract:
// - A style belongs to no column: the page works on a letter page's width
//   (8.5 in, 21.59 cm) and neither side indent goes beyond MaxIndent (2 in,
//   5.08 cm), whatever the other indents; the first line is bounded by the
//   width alone. Both are fixed by the units at construction; the spins keep
//   the ranges of the style the window opened on.
// - SetStyle shows the style's indents (twips) in the user's units, its
//   justification and spacing, and its type size as the line height; with the
//   window open the controls and the preview follow.
// - GetStyle writes the indents back as trunc(value x k x 1440) twips (k 1
//   in inches, 1 / 2.54 in centimetres: 2.54 cm gives 1439), justification and
//   spacing mode, and the custom spacing only in Custom; false, the style
//   untouched, when a field holds a value the page refuses (its message shown).
// - Leaving a field towards the dialog's Cancel does not react.

#include "pagora/dialogs/ParagraphDlg.h"

class CBStyle;

constexpr UINT IDD_STYLE_PARAGRAPH_PAGE = 149;

// The page's template, a child page (again: the same each time).
void RegisterStyleParagraphPage();

class CBStyleParagraphPage : public CBParagraphDlgBase {
public:
    explicit CBStyleParagraphPage(UINT templateId = IDD_STYLE_PARAGRAPH_PAGE, CBParaFormatSample* preview = nullptr,
                                  CWnd* parent = nullptr);

    CWnd* GetExitControl() override;
    double GetMaxIndent() override { return MaxIndent; }

    void SetStyle(const CBStyle& style);
    bool GetStyle(CBStyle& style);

    double MaxIndent = 0;
};
