#pragma once
// The paragraph dialogs: CBParagraphDlgBase, three indents with their
// spins, four justifications, four line spacings with a custom spacing and a
// preview of the paragraph; CBParagraphSettingsDlg on it (template 271,
// "Paragraph Settings"), which the Text > Paragraph command opens. The
// style-set customisation's paragraph page derives from the base too.
//
// Contract:
// - Lengths are shown in the user's units (2 decimals) and written back as
//   trunc(value x k x 1440) twips; spacing in points (1 decimal).
// - The indents always leave MinText (0.3 in, 0.762 cm) of text: each spin's
//   range follows the other two indents, and the first line may hang back to
//   the left edge at most. A length left as it was shown keeps its exact
//   twips (centimetres shown with 2 decimals would otherwise move it). A record that breaks this opens corrected (a left
//   indent leaving under 432 twips becomes width - 442, a first line hanging
//   exactly to the edge 10 - left).
// - Centred and right-aligned paragraphs have no first-line indent: its
//   field and spin are disabled.
// - Leaving a field (except towards GetExitControl) or stepping its spin
//   takes the value, re-ranges the others and updates the preview; a refused
//   value is put back. Cancel exchanges nothing. The focus its message
//   takes is no leaving (no second message).
// - Choosing One and 1/2 or Double shows their spacing (half a line, a
//   line); Custom brings back the last custom spacing typed; typing in the
//   custom field chooses Custom. Mixed spacing opens with no choice.
// - The preview is the caller's window on 1104 (CBParaFormatSample): every
//   change passes it the default record completed by GetParagraphFormat.

#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/DoubleEdit.h"
#include "pagora/dialogs/FormatRecords.h"
#include "platform/win/Resources.h"

#include <vector>

constexpr UINT IDD_PARAGRAPH_SETTINGS = 271, IDB_PARAGRAPH_SETTINGS = 549;
constexpr int IDC_PARA_LEFT = 1030, IDC_PARA_LEFT_SPIN = 1031, IDC_PARA_FIRST = 1024, IDC_PARA_FIRST_SPIN = 1025,
              IDC_PARA_RIGHT = 1032, IDC_PARA_RIGHT_SPIN = 1033, IDC_PARA_JUSTIFY_LEFT = 1070,  // .. 1073
    IDC_PARA_SINGLE = 1020,                                                                     // .. 1023
    IDC_PARA_CUSTOM = 1023, IDC_PARA_CUSTOM_VALUE = 1041, IDC_PARA_CUSTOM_SPIN = 1103, IDC_PARA_FIRST_LABEL = 1196,
              IDC_PARA_PREVIEW = 1104;

// The Paragraph Settings template (again: the same each time).
void RegisterParagraphSettingsDialog();
// The paragraph controls of the templates (indents, justification, spacing,
// the preview), their left edge at x dialog units.
std::vector<DialogControl> ParagraphControls(int x);

class CBParagraphDlgBase : public CBNumRangeDialog {
public:
    CBParagraphDlgBase(UINT templateId, CBParaFormatSample* preview = nullptr, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // The control towards which leaving a field does not react (Cancel).
    virtual CWnd* GetExitControl();
    // The largest indent: Width - MinText.
    virtual double GetMaxIndent();
    // Back to the starting values; the base has none to go back to.
    virtual void Reset();

    // The dialog's values from a record (the corrections of the contract).
    void Fill(const CBParaFormat& record);
    // Words 1-5 of the record from the dialog, word 6 only for custom spacing.
    void GetParagraphFormat(CBParaFormat& record) const;

    double Left = 0, FirstLine = 0, Right = 0;
    int Justification = 0;
    int SpacingMode = 0;  // -1 none checked
    double SpacingValue = 0, RememberedCustom = 0, LineHeight = 0;
    double Width = 0, MinText = 0;
    BOOL exchange = TRUE;

    CBDoubleEdit leftEdit, firstEdit, rightEdit, customEdit;
    CBDoubleSpin leftSpin, firstSpin, rightSpin, customSpin;
    CStatic firstLabel;
    CBParaFormatSample* preview = nullptr;

protected:
    // The spins' ranges from the values (kept at least empty, never reversed).
    void RangeLeft();
    void RangeRight();
    void RangeFirst();
    void UpdateEnabling();
    void UpdatePreview();
    // SpacingValue from SpacingMode: half a line, a line, none, or the custom spacing.
    void ShowSpacingOfMode();
    // The controls refreshed and the spins re-ranged: after Reset.
    void Refresh();
    // The controls, the spins' positions and the preview from the values, the ranges kept.
    void ShowValues();

    void OnLeftKillFocus();
    void OnRightKillFocus();
    void OnFirstKillFocus();
    void OnJustification();
    void OnSingle();
    void OnOneAndHalf();
    void OnDouble();
    void OnCustom();
    void OnCustomChange();
    void OnCustomKillFocus();
    LRESULT OnVScroll(WPARAM, LPARAM spin);
    DECLARE_MESSAGE_MAP()

private:
    enum Field { left, first, right };
    bool Save();     // UpdateData(TRUE), once at a time
    bool Leaving();  // whether the focus goes elsewhere than the exit control
    void ReactLeft();
    void React(Field changed);
    void CustomLeft();
    void SpacingChosen(int mode, double value);
    double m_opened[3] = {};  // left, first line, right as shown when filled
    int32_t m_openedTwips[3] = {};
    bool m_saving = false;
};

class CBParagraphSettingsDlg : public CBParagraphDlgBase {
public:
    explicit CBParagraphSettingsDlg(const CBParaFormat& record, CBParaFormatSample* preview = nullptr,
                                    CWnd* parent = nullptr);
    void Reset() override;

    CBParaFormat start;
};
