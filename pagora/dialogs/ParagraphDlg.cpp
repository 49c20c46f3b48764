// The paragraph dialogs: the common base (filling, the spins' ranges, the
// reactions, the custom spacing's exchange) and Paragraph Settings (271).
#include "pagora/dialogs/ParagraphDlg.h"

#include "pagora/dialogs/SidePictures.h"
#include "platform/base/CrtNumbers.h"
#include "platform/win/Resources.h"
#include "platform/win/WinUpDown.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Builds the paragraph dialogs' controls and moves values between those controls, the members in
// user units and a paragraph record in twips. Fill sets the members before a window exists, and
// OnInitDialog then sets decimals, buddies and ranges and shows them. Edit and spin events go
// through React or CustomLeft to Save, whose exchange checks the indents against the current spin
// ranges; the other ranges and the preview are then derived from the members. GetParagraphFormat
// leads back to a record. The flags exchange and m_saving keep cancelling and nested focus events
// out of this path.
constexpr double kStep = 0.1;
constexpr double kMaxSpacing = 144.0;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;

// The edit's text as the C run time reads it.
double TypedValue(CWnd& edit)
{
    char text[64] = {};
    ::GetWindowText(edit.m_hWnd, text, sizeof text);
    return CrtAtof(text);
}

// The value shown again in the edit, its text selection kept.
void SetKeepingSelection(CBDoubleSpin& spin, CBDoubleEdit& edit, double value)
{
    DWORD start = 0, end = 0;
    // The selection is read before Format replaces the text, because setting an edit's text resets
    // its selection.
    if (edit.m_hWnd) ::SendMessage(edit.m_hWnd, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    spin.SetValue(value);
    edit.value = value;
    edit.Format();
    if (edit.m_hWnd) ::SendMessage(edit.m_hWnd, EM_SETSEL, start, LPARAM(end));
}

}  // namespace

// The order of the list matters: it is the tab order, a label's mnemonic moves to the control
// after it, and a radio group runs from one WS_GROUP control to the next. DDX_Radio takes
// Justification and SpacingMode from the button's place in its group, so reordering the buttons
// changes the stored values.
std::vector<DialogControl> ParagraphControls(int x)
{
    const auto field = [x](std::vector<DialogControl>& c, const char* label, int labelId, int edit, int spin, int y) {
        c.push_back(LText(label, labelId, x + 8, y + 2, 44, 10));
        c.push_back(EditText(edit, x + 52, y, 36, 13));
        // The spin touches its edit: the edit starts at x + 52 and is 36 wide, so the spin starts
        // at x + 88.
        c.push_back(Control("", spin, UPDOWN_CLASS, UDS_ARROWKEYS, x + 88, y, 10, 13));
    };
    std::vector<DialogControl> c = {GroupBox("Indents", -1, x, 4, 110, 62)};
    field(c, "L&eft:", -1, IDC_PARA_LEFT, IDC_PARA_LEFT_SPIN, 16);
    field(c, "Firs&t Line:", IDC_PARA_FIRST_LABEL, IDC_PARA_FIRST, IDC_PARA_FIRST_SPIN, 32);
    field(c, "Ri&ght:", -1, IDC_PARA_RIGHT, IDC_PARA_RIGHT_SPIN, 48);
    c.push_back(GroupBox("Justification", -1, x, 70, 110, 44));
    c.push_back(AutoRadioButton("&Left", IDC_PARA_JUSTIFY_LEFT, x + 8, 82, 44, 10, WS_GROUP | WS_TABSTOP));
    c.push_back(AutoRadioButton("&Center", IDC_PARA_JUSTIFY_LEFT + 1, x + 58, 82, 48, 10));
    c.push_back(AutoRadioButton("&Right", IDC_PARA_JUSTIFY_LEFT + 2, x + 8, 98, 44, 10));
    c.push_back(AutoRadioButton("&Full", IDC_PARA_JUSTIFY_LEFT + 3, x + 58, 98, 48, 10));
    c.push_back(GroupBox("Line Spacing", -1, x + 116, 4, 116, 62));
    c.push_back(AutoRadioButton("&Single", IDC_PARA_SINGLE, x + 124, 16, 48, 10, WS_GROUP | WS_TABSTOP));
    c.push_back(AutoRadioButton("O&ne and 1/2", IDC_PARA_SINGLE + 1, x + 176, 16, 54, 10));
    c.push_back(AutoRadioButton("&Double", IDC_PARA_SINGLE + 2, x + 124, 32, 48, 10));
    c.push_back(AutoRadioButton("C&ustom:", IDC_PARA_CUSTOM, x + 124, 48, 42, 10));
    // WS_GROUP here ends the line spacing radio group that began at Single.
    c.push_back(EditText(IDC_PARA_CUSTOM_VALUE, x + 168, 46, 32, 13, ES_LEFT | WS_BORDER | WS_TABSTOP | WS_GROUP));
    c.push_back(Control("", IDC_PARA_CUSTOM_SPIN, UPDOWN_CLASS, UDS_ARROWKEYS, x + 200, 46, 10, 13));
    c.push_back(LText("pt", -1, x + 214, 48, 14, 10));
    c.push_back(GroupBox("Sample", -1, x + 116, 70, 116, 92));
    c.push_back(Control("", IDC_PARA_PREVIEW, "static", SS_LEFT, x + 122, 82, 104, 74));
    return c;
}

void RegisterParagraphSettingsDialog()
{
    RegisterSidePictures();
    RegisterDialogStrings();
    std::vector<DialogControl> c = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 48, 156)};
    for (DialogControl& control : ParagraphControls(60)) c.push_back(std::move(control));
    // The buttons fill the gap below Justification, which ends at y 114, and left of Sample, which
    // starts at x 176; Cancel ends at 116 + 50 = 166.
    c.push_back(DefPushButton("OK", IDOK, 60, 126, 50, 14, WS_GROUP));
    c.push_back(PushButton("Cancel", IDCANCEL, 116, 126, 50, 14));
    c.push_back(PushButton("&Help", ID_HELP_BUTTON, 60, 146, 50, 14));
    RegisterDialog(
        IDD_PARAGRAPH_SETTINGS,
        DialogTemplate{
            .caption = "Paragraph Settings", .cx = 298, .cy = 168, .style = kDialogStyle, .controls = std::move(c)});
}

// ---- CBParagraphDlgBase ----

BEGIN_MESSAGE_MAP(CBParagraphDlgBase, CBNumRangeDialog)
ON_EN_KILLFOCUS(1030, OnLeftKillFocus)
ON_EN_KILLFOCUS(1032, OnRightKillFocus)
ON_EN_KILLFOCUS(1024, OnFirstKillFocus)
ON_BN_CLICKED(1070, OnJustification)
ON_BN_CLICKED(1071, OnJustification)
ON_BN_CLICKED(1072, OnJustification)
ON_BN_CLICKED(1073, OnJustification)
ON_BN_CLICKED(1020, OnSingle)
ON_BN_CLICKED(1021, OnOneAndHalf)
ON_BN_CLICKED(1022, OnDouble)
ON_BN_CLICKED(1023, OnCustom)
ON_EN_CHANGE(1041, OnCustomChange)
ON_EN_KILLFOCUS(1041, OnCustomKillFocus)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
END_MESSAGE_MAP()

CBParagraphDlgBase::CBParagraphDlgBase(UINT templateId, CBParaFormatSample* sample, CWnd* parent)
    : CBNumRangeDialog(templateId, IDB_PARAGRAPH_SETTINGS, parent),
      MinText(UnitsPreference() == 0 ? 0.3 : 0.762),
      preview(sample)
{}

CWnd* CBParagraphDlgBase::GetExitControl()
{
    return GetDlgItem(IDCANCEL);
}

// RangeLeft and RangeRight take this as a cap besides the one from the other indents, so an
// override can lower the limit but not raise it.
double CBParagraphDlgBase::GetMaxIndent()
{
    return Width - MinText;
}

void CBParagraphDlgBase::Reset() {}

void CBParagraphDlgBase::Fill(const CBParaFormat& record)
{
    Justification = record.alignment;
    SpacingMode = record.spacing;
    const int32_t W = record.dialog;
    int32_t L = record.leftIndent, F = record.firstIndent, R = record.rightIndent;
    // The corrections run in this order because each uses the indents already corrected. They
    // leave 442 twips of text, 10 above the 432 that are refused. With W 4320, L 4000 and F 360, L
    // becomes 3878; an R of 0 stays; F is not below 4320 - 3878 - 432 = 10 and becomes 0.
    if (L >= W - 432) L = W - 442;
    if (R >= W - L - 432) R = W - L - 442;
    if (F >= W - L - R - 432) F = W - L - R - 442;
    if (F != 0 && F <= -L) F = 10 - L;
    Width = TwipsToUnits(W);
    Left = TwipsToUnits(L);
    FirstLine = TwipsToUnits(F);
    Right = TwipsToUnits(R);
    // The corrected twips are remembered, not the record's own, so a record that opened corrected
    // is written back corrected even when the user touches nothing.
    m_openedTwips[0] = L;
    m_openedTwips[1] = F;
    m_openedTwips[2] = R;
    m_opened[0] = RoundToDecimals(Left, 2);
    m_opened[1] = RoundToDecimals(FirstLine, 2);
    m_opened[2] = RoundToDecimals(Right, 2);
    // Mixed spacing (-1, or 65535 as the story reads it) checks no choice.
    const bool mixed = record.spacing == -1 || record.extraLeading == -1 || record.spacing < 0 || record.spacing > 3;
    if (mixed) {
        SpacingMode = -1;
        RememberedCustom = 0;
    } else {
        // The record holds twentieths of a point: 240 is 12 points. The value is remembered for
        // the other modes too, so choosing Custom later can bring it back.
        RememberedCustom = record.extraLeading * 0.05;
    }
    LineHeight = record.styleSize * 0.05;
    ShowSpacingOfMode();
}

// The built-in modes are shown as extra points added to the line: with a LineHeight of 12, mode 1
// shows 6 and mode 2 shows 12.
void CBParagraphDlgBase::ShowSpacingOfMode()
{
    switch (SpacingMode) {
        case 1: SpacingValue = LineHeight * 0.5; break;
        case 2: SpacingValue = LineHeight; break;
        case 0:
        case -1: SpacingValue = 0; break;
        default: SpacingValue = RememberedCustom; break;
    }
}

void CBParagraphDlgBase::GetParagraphFormat(CBParaFormat& record) const
{
    // A length left as it was shown keeps its exact twips.
    const auto twips = [this](int i, double value) {
        // The exchange replaces the exact value with the one typed or shown, so the comparison is
        // made on rounded values. An indent of 500 twips is 0.3472 in, shown as 0.35; it comes
        // back as 500 and not as about 504.
        return RoundToDecimals(value, 2) == m_opened[i] ? m_openedTwips[i] : int32_t(UnitsToTwips(value));
    };
    record.leftIndent = twips(0, Left);
    record.firstIndent = twips(1, FirstLine);
    record.rightIndent = twips(2, Right);
    record.alignment = Justification;
    record.spacing = SpacingMode;
    // In the other modes extraLeading keeps what the caller's record held, so the caller must pass
    // in an initialised record.
    if (SpacingMode == 3) record.extraLeading = int32_t(std::trunc(SpacingValue * 20));
}

void CBParagraphDlgBase::DoDataExchange(CDataExchange* dx)
{
    CBNumRangeDialog::DoDataExchange(dx);
    // After OnCancel the controls are no longer read, so a late exchange cannot refuse a value or
    // change the members.
    if (!exchange && dx->m_bSaveAndValidate) return;
    DDX_Control(dx, IDC_PARA_LEFT, leftEdit);
    DDX_Control(dx, IDC_PARA_LEFT_SPIN, leftSpin);
    DDX_Control(dx, IDC_PARA_FIRST, firstEdit);
    DDX_Control(dx, IDC_PARA_FIRST_SPIN, firstSpin);
    DDX_Control(dx, IDC_PARA_RIGHT, rightEdit);
    DDX_Control(dx, IDC_PARA_RIGHT_SPIN, rightSpin);
    DDX_Control(dx, IDC_PARA_CUSTOM_VALUE, customEdit);
    DDX_Control(dx, IDC_PARA_CUSTOM_SPIN, customSpin);
    DDX_Control(dx, IDC_PARA_FIRST_LABEL, firstLabel);
    if (preview) DDX_Control(dx, IDC_PARA_PREVIEW, *preview);
    DDX_Text(dx, IDC_PARA_LEFT, Left);
    // Each range check directly follows its field's transfer, since a failed check returns the
    // focus to the field exchanged last. A failure throws out of the exchange: the fields before
    // it are already stored and the later ones are not, which is why React restores them all.
    DDV_MinMaxDouble(dx, Left, leftSpin.minimum, leftSpin.maximum);
    DDX_Text(dx, IDC_PARA_FIRST, FirstLine);
    DDV_MinMaxDouble(dx, FirstLine, firstSpin.minimum, firstSpin.maximum);
    DDX_Text(dx, IDC_PARA_RIGHT, Right);
    DDV_MinMaxDouble(dx, Right, rightSpin.minimum, rightSpin.maximum);
    DDX_Radio(dx, IDC_PARA_JUSTIFY_LEFT, Justification);
    DDX_Radio(dx, IDC_PARA_SINGLE, SpacingMode);
    // The custom spacing's own exchange.
    if (!dx->m_bSaveAndValidate) {
        customEdit.value = SpacingValue;
        customEdit.Format();
        customEdit.Invalidate(TRUE);
        customSpin.SetValue(SpacingValue);
        return;
    }
    char text[64] = {};
    ::GetWindowText(customEdit.m_hWnd, text, sizeof text);
    // An empty custom field is no error; SpacingValue keeps its former value.
    if (::GetWindowTextLength(customEdit.m_hWnd) == 0 || text[0] == '\0') return;
    const double v = CrtAtof(text);
    if (v < customSpin.minimum || v > customSpin.maximum) {
        ReportIntRangeError(int(customSpin.minimum), int(customSpin.maximum));
        dx->PrepareEditCtrl(IDC_PARA_CUSTOM_VALUE);
        // Fail throws, so a refused value reaches neither the spin nor SpacingValue.
        dx->Fail();
    }
    customSpin.SetValue(v);
    SpacingValue = customSpin.GetValue();
}

// Only a positive first line takes room from the text; a hanging one counts as 0. With Width 6,
// MinText 0.3, Right 1 and FirstLine 0.5 the upper limit is 4.2, and with FirstLine -0.5 it is
// 4.7. When no room is left the range becomes 0 .. 0, which UpdateEnabling shows as a disabled
// field.
void CBParagraphDlgBase::RangeLeft()
{
    const double upper = std::min(GetMaxIndent(), Width - MinText - (Right + std::max(FirstLine, 0.0)));
    leftSpin.SetRange(0, std::max(upper, 0.0), kStep);
}

void CBParagraphDlgBase::RangeRight()
{
    const double upper = std::min(GetMaxIndent(), Width - MinText - (Left + std::max(FirstLine, 0.0)));
    rightSpin.SetRange(0, std::max(upper, 0.0), kStep);
}

// With Width 6, Left 1, Right 1 and MinText 0.3 the range is -1 .. 3.7. It depends on both side
// indents, so it must be set again after either changes.
void CBParagraphDlgBase::RangeFirst()
{
    firstSpin.SetRange(-Left, std::max(0.0, Width - Left - MinText - Right), kStep);
}

BOOL CBParagraphDlgBase::OnInitDialog()
{
    CBNumRangeDialog::OnInitDialog();
    const std::pair<CBDoubleEdit*, CBDoubleSpin*> fields[] = {
        {&leftEdit, &leftSpin}, {&firstEdit, &firstSpin}, {&rightEdit, &rightSpin}, {&customEdit, &customSpin}};
    for (auto [edit, spin] : fields) {
        const int decimals = edit == &customEdit ? 1 : 2;
        edit->decimals = spin->decimals = decimals;
        edit->spin = spin;
        spin->SetBuddy(edit);
    }
    RangeLeft();
    leftSpin.SetValue(Left);
    RangeRight();
    rightSpin.SetValue(Right);
    RangeFirst();
    firstSpin.SetValue(FirstLine);
    // A negative spacing may take away at most one whole line: a LineHeight of 12 gives -12 .. 144
    // points.
    customSpin.SetRange(-LineHeight, kMaxSpacing, kStep);
    customSpin.SetValue(SpacingValue);
    // This exchange comes after the decimals, buddies and ranges are set, so the custom field is
    // formatted with its single decimal.
    UpdateData(FALSE);
    UpdateEnabling();
    UpdatePreview();
    return TRUE;
}

void CBParagraphDlgBase::OnCancel()
{
    // Cleared before the base closes the dialog, so that focus changes during closing trigger no
    // exchange.
    exchange = FALSE;
    CBNumRangeDialog::OnCancel();
}

// UpdateData catches the exception of a refused field and returns FALSE, so m_saving is cleared on
// that way out too. A nested call returns false and touches nothing.
bool CBParagraphDlgBase::Save()
{
    // The message of a refused value takes the focus from its field: that
    // leaving must not check again.
    if (m_saving) return false;
    m_saving = true;
    const BOOL saved = UpdateData(TRUE);
    m_saving = false;
    return saved;
}

void CBParagraphDlgBase::OnOK()
{
    if (m_saving) return;
    // Return presses OK without moving the focus, so no kill-focus handler has read the field
    // being edited; this exchange does. A refused value keeps the dialog open.
    if (Save()) EndDialog(IDOK);
}

bool CBParagraphDlgBase::Leaving()
{
    if (!exchange || !m_hWnd || m_saving) return false;
    CWnd* exit = GetExitControl();
    CWnd* focus = CWnd::GetFocus();
    // When the focus goes to another program GetFocus gives null, and that still counts as
    // leaving.
    return !(exit && focus && exit->m_hWnd == focus->m_hWnd);
}

void CBParagraphDlgBase::UpdateEnabling()
{
    const auto enable = [](CWnd& a, CWnd& b, bool on) {
        a.EnableWindow(on);
        b.EnableWindow(on);
    };
    enable(rightEdit, rightSpin, rightSpin.minimum != rightSpin.maximum);
    enable(leftEdit, leftSpin, leftSpin.minimum != leftSpin.maximum);
    // Values 1 and 2 are Center and Right, counted from 0 in the order of the radio buttons.
    const bool noFirst = Justification == 1 || Justification == 2;
    enable(firstEdit, firstSpin, !noFirst && firstSpin.minimum != firstSpin.maximum);
}

void CBParagraphDlgBase::UpdatePreview()
{
    if (!preview || !preview->m_hWnd) return;
    // A fresh default record each time: outside custom spacing GetParagraphFormat leaves
    // extraLeading alone, so the preview gets the default's and no left-over from an earlier
    // choice.
    CBParaFormat record = kDefaultParaFormat;
    GetParagraphFormat(record);
    preview->SetFormat(record);
}

void CBParagraphDlgBase::Refresh()
{
    RangeLeft();
    RangeRight();
    RangeFirst();
    customSpin.SetRange(-LineHeight, kMaxSpacing, kStep);
    ShowValues();
}

void CBParagraphDlgBase::ShowValues()
{
    UpdateData(FALSE);
    leftSpin.SetValue(Left);
    rightSpin.SetValue(Right);
    firstSpin.SetValue(FirstLine);
    UpdateEnabling();
    UpdatePreview();
}

// The first line moves before React, because the exchange reads its edit again and would bring the
// old value back; hence the edit's text is rewritten and not just the member. With Left 1 and
// FirstLine -1, typing 0.5 gives a first line of -0.5. A typed value outside the range moves
// nothing, as React is about to refuse it.
void CBParagraphDlgBase::ReactLeft()
{
    // A first line that would hang beyond the new left edge follows it.
    const double typed = TypedValue(leftEdit);
    if (typed >= leftSpin.minimum && typed <= leftSpin.maximum && FirstLine < -typed) {
        FirstLine = -typed;
        firstEdit.value = FirstLine;
        firstEdit.Format();
    }
    React(left);
}

void CBParagraphDlgBase::React(Field changed)
{
    // A refusal can come after some members were stored, so all of them are kept here and put back
    // together.
    const double before[3] = {Left, FirstLine, Right};
    const double beforeSpacing = SpacingValue;
    const int beforeJustification = Justification, beforeMode = SpacingMode;
    if (!Save()) {
        Left = before[0];
        FirstLine = before[1];
        Right = before[2];
        SpacingValue = beforeSpacing;
        Justification = beforeJustification;
        SpacingMode = beforeMode;
        CBDoubleEdit* edits[3] = {&leftEdit, &firstEdit, &rightEdit};
        edits[changed]->value = before[changed];
        edits[changed]->Format();
        return;
    }
    const double now[3] = {Left, FirstLine, Right};
    if (now[changed] == before[changed] && !(changed == left && FirstLine != before[1])) return;
    // The changed field's own range depends on the other two alone, so it is skipped. When
    // ReactLeft also moves the first line, that was negative before and is at most 0 after, and so
    // counts as 0 in the left range both times.
    if (changed != right) {
        RangeRight();
        SetKeepingSelection(rightSpin, rightEdit, Right);
    }
    if (changed != left) {
        RangeLeft();
        SetKeepingSelection(leftSpin, leftEdit, Left);
    }
    if (changed != first) {
        RangeFirst();
        SetKeepingSelection(firstSpin, firstEdit, FirstLine);
    }
    UpdatePreview();
    UpdateEnabling();
}

void CBParagraphDlgBase::OnLeftKillFocus()
{
    if (Leaving()) ReactLeft();
}

void CBParagraphDlgBase::OnRightKillFocus()
{
    if (Leaving()) React(right);
}

void CBParagraphDlgBase::OnFirstKillFocus()
{
    if (Leaving()) React(first);
}

void CBParagraphDlgBase::OnJustification()
{
    // The exchange reads the new choice from the radio buttons along with the fields; if a field
    // is refused, enabling and preview stay as they were.
    if (!exchange || !Save()) return;
    UpdateEnabling();
    UpdatePreview();
}

void CBParagraphDlgBase::SpacingChosen(int mode, double value)
{
    SpacingMode = mode;
    SpacingValue = value;
    customSpin.SetValue(value);
    UpdateData(FALSE);
    UpdatePreview();
}

void CBParagraphDlgBase::OnSingle()
{
    SpacingChosen(0, 0);
}

void CBParagraphDlgBase::OnOneAndHalf()
{
    // The limit at 0 matters when the record's styleSize is negative, which makes LineHeight
    // negative too.
    SpacingChosen(1, std::max(LineHeight * 0.5, 0.0));
}

void CBParagraphDlgBase::OnDouble()
{
    SpacingChosen(2, std::max(LineHeight, 0.0));
}

void CBParagraphDlgBase::OnCustom()
{
    if (SpacingMode != 3) {
        SpacingMode = 3;
        // With 0 nothing is remembered, and the spacing on show stays as the starting point.
        if (RememberedCustom != 0) {
            SpacingValue = RememberedCustom;
            UpdateData(FALSE);
        }
        UpdatePreview();
    }
    if (!customEdit.m_hWnd) return;
    ::SendMessage(customEdit.m_hWnd, EM_SETSEL, 0, -1);
    ::SendMessage(customEdit.m_hWnd, EM_SCROLLCARET, 0, 0);
    customEdit.SetFocus();
}

void CBParagraphDlgBase::OnCustomChange()
{
    // EN_CHANGE also comes when the program sets the text, as every refresh does; only a change
    // while the field has the focus is the user typing.
    if (!customEdit.m_hWnd || ::GetFocus() != customEdit.m_hWnd) return;
    if (SpacingMode == 3) return;
    // The radio button is checked directly because UpdateData(FALSE) would rewrite the text being
    // typed. It must be checked, as the next exchange reads SpacingMode back from the buttons.
    SpacingMode = 3;
    ::CheckRadioButton(m_hWnd, IDC_PARA_SINGLE, IDC_PARA_CUSTOM, IDC_PARA_CUSTOM);
}

void CBParagraphDlgBase::CustomLeft()
{
    const double before = SpacingValue;
    if (!Save()) return;
    if (SpacingValue == before) return;
    RememberedCustom = SpacingValue;
    UpdatePreview();
}

void CBParagraphDlgBase::OnCustomKillFocus()
{
    if (Leaving()) CustomLeft();
}

// WM_VSCROLL carries the up-down's window handle in lParam, which tells the spins apart.
LRESULT CBParagraphDlgBase::OnVScroll(WPARAM, LPARAM spin)
{
    const auto is = [spin](CWnd& w) { return w.m_hWnd && reinterpret_cast<LPARAM>(w.m_hWnd) == spin; };
    if (!exchange) return 0;
    if (is(leftSpin))
        ReactLeft();
    else if (is(rightSpin))
        React(right);
    else if (is(firstSpin))
        React(first);
    else if (is(customSpin)) {
        // The stepped value is stored first: OnCustom shows RememberedCustom again and would
        // otherwise overwrite the step with the previous spacing.
        CustomLeft();
        OnCustom();
    } else
        return Default();
    return 0;
}

// ---- CBParagraphSettingsDlg ----

CBParagraphSettingsDlg::CBParagraphSettingsDlg(const CBParaFormat& record, CBParaFormatSample* sample, CWnd* parent)
    : CBParagraphDlgBase(IDD_PARAGRAPH_SETTINGS, sample, parent),
      start(record)
{
    // No window exists yet, so only the members are set; OnInitDialog derives the ranges from
    // them.
    Fill(start);
}

void CBParagraphSettingsDlg::Reset()
{
    Fill(start);
    if (m_hWnd) Refresh();
}
