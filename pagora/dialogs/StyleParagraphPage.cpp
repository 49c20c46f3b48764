// The style-set customisation's Paragraph page (template 149): a style's
// indents, justification and spacing on the paragraph dialogs' controls.
#include "pagora/dialogs/StyleParagraphPage.h"

#include "pagora/text/Style.h"
#include "platform/win/Resources.h"

#include <cmath>

namespace {

// A letter page, and the largest side indent the spins offer.
constexpr double kInchWidth = 8.5, kCentimetreWidth = 21.59;
constexpr double kInchMaxIndent = 2.0, kCentimetreMaxIndent = 5.08;
constexpr double kTwipsToInches = 0.0006944444444444445, kTwipsToCentimetres = 0.0017638888888888888;

double ShownLength(LONG twips)
{
    return twips * (UnitsPreference() == 0 ? kTwipsToInches : kTwipsToCentimetres);
}

}  // namespace

void RegisterStyleParagraphPage()
{
    RegisterDialog(IDD_STYLE_PARAGRAPH_PAGE,
                   DialogTemplate{.caption = "Paragraph",
                                  .cx = 244,
                                  .cy = 168,
                                  .style = WS_CHILD | DS_CONTROL,
                                  .controls = ParagraphControls(6)});
}

// The limits follow the units in force now, while ShownLength asks for the units at each call;
// limits and shown values agree as long as the preference stays the same after construction.
CBStyleParagraphPage::CBStyleParagraphPage(UINT templateId, CBParaFormatSample* sample, CWnd* parent)
    : CBParagraphDlgBase(templateId, sample, parent)
{
    const bool inches = UnitsPreference() == 0;
    Width = inches ? kInchWidth : kCentimetreWidth;
    MaxIndent = inches ? kInchMaxIndent : kCentimetreMaxIndent;
}

CWnd* CBStyleParagraphPage::GetExitControl()
{
    // Before the window exists there is no parent to ask, so the answer is null.
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    return parent ? parent->GetDlgItem(IDCANCEL) : nullptr;
}

void CBStyleParagraphPage::SetStyle(const CBStyle& style)
{
    Justification = int(style.m_alignment);
    SpacingMode = int(style.m_spacingMode);
    FirstLine = ShownLength(style.m_firstIndent);
    Left = ShownLength(style.m_leftIndent);
    Right = ShownLength(style.m_rightIndent);
    // Leading is stored in twentieths: 50 becomes 2.5, and GetStyle multiplies by 20 to get back.
    RememberedCustom = style.m_extraLeading * 0.05;
    LineHeight = style.m_pointSize;
    ShowSpacingOfMode();
    if (!m_hWnd) return;
    // The spins keep the ranges of the style the window opened on.
    ShowValues();
}

bool CBStyleParagraphPage::GetStyle(CBStyle& style)
{
    // The exchange runs before the first write to the style, so a refused field leaves it
    // untouched. Without a window the members are taken as they stand.
    if (m_hWnd && !UpdateData(TRUE)) return false;
    style.m_spacingMode = SpacingMode;
    // Fractions of a twentieth are cut, not rounded: 2.57 gives 51.4 and stores 51. In the other
    // modes the style keeps its earlier custom leading.
    if (SpacingMode == 3) style.m_extraLeading = LONG(std::trunc(SpacingValue * 20));
    style.m_firstIndent = UnitsToTwips(FirstLine);
    style.m_leftIndent = UnitsToTwips(Left);
    style.m_rightIndent = UnitsToTwips(Right);
    style.m_alignment = Justification;
    return true;
}
