#pragma once
// CBTabsDlg (template 150, "Tabs"): the tab stops of the selected
// paragraphs, listed by position ("%6.3f" in inches, "%6.2f" in centimetres,
// so that the sorted list is in position order), set with a type and a
// leader (setting an existing position replaces its stop), deleted one by one
// or all, up to MaxTabs (then the position field is read-only); the interval
// of the default tabs (0.125 .. 4.0 user units); the stops shown on a text
// ruler. A position beyond the page width, or below 0, is refused with
// "Invalid values for tab position." captioned "ADD TAB ERROR". OK sets a
// pending entry first; with an empty position field it ends the dialog.
//
// Leaders are kept as characters: none ' ', dot '.', dash '-', line 13.

#include "pagora/app/RulerBars.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/DoubleEdit.h"
#include "pagora/text/Tab.h"

#include <map>

constexpr UINT IDD_TABS = 150;
constexpr int IDC_TAB_LIST = 1005, IDC_TAB_SET = 1017, IDC_TAB_DELETE = 1018, IDC_TAB_DELETE_ALL = 1019,
              IDC_TAB_LEADER_NONE = 1020, IDC_TAB_TYPE_LEFT = 1024, IDC_TAB_DEFAULT = 1038, IDC_TAB_DEFAULT_SPIN = 1039,
              IDC_TAB_POSITION = 1041, IDC_TAB_POSITION_LABEL = 1177, IDC_TAB_RULER = 1179;
constexpr UINT IDS_TAB_INVALID = 3041, IDS_TAB_ERROR_CAPTION = 3042, IDS_TAB_POSITION = 3044, IDS_TAB_INCHES = 3045,
               IDS_TAB_CM = 3046;

void RegisterTabsDialog();

// The leader character of a radio index, and back (anything unknown is none).
BYTE TabLeaderCharacter(int index);
int TabLeaderIndex(BYTE character);

class CBTabsDlg : public CBNumRangeDialog {
public:
    CBTabsDlg(int maxTabs, long defaultTwips, const CBTabList& current, CBTabList& result, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The list's text of a position in user units.
    static std::string ListText(double position, bool metric);

    int MaxTabs;
    long DefaultTwips;
    const CBTabList& current;
    CBTabList& result;
    double DefaultMin = 0.125, DefaultMax = 4.0;
    double MaxPosition = 0.0;
    double Position = 0.0;
    int TabType = 0;
    int Leader = 0;
    double Default = 0.0;
    int Metric = 0;
    CString positionLabel;

    CBDoubleSpin defaultSpin;
    CBDoubleEdit defaultEdit;
    CBTextRuler ruler;

protected:
    BOOL Set();
    void DeleteAt(int index);
    void ClearEntry();
    void RefreshRuler();
    void Enable(int id, bool on);
    int Count() const;
    LRESULT Item(int id, UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
    }
    void OnSet();
    void OnDelete();
    void OnDeleteAll();
    void OnSelChange();
    void OnPositionFocus();
    void OnPositionChange();
    DECLARE_MESSAGE_MAP()

private:
    std::map<LPARAM, CBTab> stops;  // by the list item's data
    LPARAM nextKey = 1;
    bool clearing = false;
};

// The dialog itself behind the Tabs command's entry: the interval in user
// units in and out, the stops chosen into `result`.
bool ShowTabsDialog(double& interval, const CBTabList& current, CBTabList& result, int mostStops);
