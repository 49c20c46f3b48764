#pragma once
// CBPreferencesDlg (template 197, "Preferences"): the measurement units, the
// format of inserted dates, the default style set and whether the view zooms
// in for text editing. The style sets offered are the files of the style-set
// folder, each by its name without ".ss"; the one named by the current
// preference is selected, and with none selected OK gives an empty name.

#include "pagora/dialogs/BDialog.h"
#include "platform/mfc/MfcString.h"

#include <string>

constexpr int IDC_PREF_ZOOM = 1026, IDC_PREF_DATE_FORMAT = 1030, IDC_PREF_STYLE_SET = 1032, IDC_PREF_INCHES = 1115,
              IDC_PREF_CENTIMETERS = 1116;

void RegisterPreferencesDialog();

class CBPreferencesDlg : public CBPropertyDialog {
public:
    // The current preferences; the name of the style set only selects it.
    CBPreferencesDlg(int units, int dateFormat, int zoomEdit, std::string currentStyleSet);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int Units;
    int DateFormat;
    int ZoomEdit;
    CString StyleSetName;

private:
    std::string currentStyleSet;
};
