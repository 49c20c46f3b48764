#pragma once
// The two pages of Document Setup, child dialogs on the tab control's display
// area, each reading the program's setup record and writing it back:
//
// CBPageLayoutPage, "Appearance" (template 142): paper, orientation (with its
// picture, 160 portrait or 249 landscape), pages 1..100 and columns 1..4
// (CheckIntRange), masthead, line between columns, header and footer with the
// page they start on. A switch is enabled only where the kind has room for it
// (its height above 0); a header or footer start is -1 (stored 0) where the
// kind has none. Reading the paper and orientation sets the default printer
// to them (the program's one printer setting).
//
// CBMarginsPage, "Margins" (template 144): the four margins in the user's
// units (inches, or centimetres), 1.0 at first, each between its minimum (0.5
// in or 1.27 cm, then the printable area's, rounded to two decimals) and 3.0
// in or 7.62 cm, with spins of step 0.05. A margin left as it was shown keeps
// its exact twips.
//
// Every change a page takes (a switch, a choice, a field left with a new
// value, a spin stepped) sends its parent WM_SETUP_PAGE_CHANGED. While the
// exchange flag is clear (after Cancel) a page reads nothing. Return and
// Escape in a page act on the dialog around it.

#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/DoubleEdit.h"
#include "pagora/dialogs/PictureControls.h"
#include "pagora/text/LayoutManager.h"

#include <map>
#include <string>

constexpr UINT WM_SETUP_PAGE_CHANGED = WM_USER + 100, WM_SETUP_FIELD_LEFT = WM_USER + 101;
constexpr UINT IDD_APPEARANCE_PAGE = 142, IDD_MARGINS_PAGE = 144;
constexpr UINT IDB_PORTRAIT_PAGE = 160, IDB_LANDSCAPE_PAGE = 249;
constexpr int IDC_SETUP_COLUMNS = 1020, IDC_SETUP_COLUMNS_SPIN = 1021, IDC_SETUP_PAGES = 1023,
              IDC_SETUP_PAGES_SPIN = 1024, IDC_SETUP_MASTHEAD = 1025, IDC_SETUP_RULES = 1026, IDC_SETUP_PORTRAIT = 1027,
              IDC_SETUP_LANDSCAPE = 1028, IDC_SETUP_PAPER = 1030, IDC_SETUP_HEADER = 1032, IDC_SETUP_FOOTER = 1033,
              IDC_SETUP_HEADER_START = 1038, IDC_SETUP_FOOTER_START = 1039, IDC_SETUP_LANDSCAPE_PICTURE = 1169,
              IDC_SETUP_PORTRAIT_PICTURE = 1173;
constexpr int IDC_MARGIN_TOP = 1041, IDC_MARGIN_BOTTOM = 1042, IDC_MARGIN_LEFT = 1043, IDC_MARGIN_RIGHT = 1044,
              IDC_MARGIN_TOP_SPIN = 1045, IDC_MARGIN_UNITS = 1093;

// Both templates and the orientation pictures (again: the same each time).
void RegisterSetupPages();

class CBSetupPage : public CDialog {
public:
    using CDialog::CDialog;
    // The page as a child of `parent`, hidden; FALSE when it could not be made.
    BOOL CreateOn(CWnd* parent);
    BOOL SetExchange(BOOL flag);
    BOOL exchange = TRUE;

protected:
    void OnOK() override;
    void OnCancel() override;
    void NotifyParent();
    // Whether the focus leaves for OK, Cancel or the tabs, which read the page
    // themselves (or, Cancel, not at all): a field then checks nothing on
    // leaving, so a refused value is told once.
    static bool LeavingForACheckOfItsOwn();
    // The page read on leaving a field (TRUE when it read). A field left
    // with the text it was last left with reads nothing again, so a refused
    // value is told once (the window system gives the field the focus back
    // after the message and may take it again); OK and the tabs still refuse it.
    BOOL ReadOnLeaving(int fieldId);
    // A field left, read once the focus has come where it goes.
    void PostFieldLeft(int fieldId);
    virtual void FieldLeft(int fieldId) = 0;
    // The fields now show the record: whatever is left next is read.
    void ForgetReadTexts() { m_readTexts.clear(); }
    LRESULT OnFieldLeft(WPARAM fieldId, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    std::map<int, std::string> m_readTexts;  // by field: the text last read on leaving
};

class CBPageLayoutPage : public CBSetupPage {
public:
    CBPageLayoutPage() : CBSetupPage(IDD_APPEARANCE_PAGE) {}
    void SetFromRecord(const CBSetupRecord& record);
    BOOL GetToRecord(CBSetupRecord& record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int columns = 1, pages = 1;
    int paper = 0, orientation = 0;
    int headerStart = -1, footerStart = -1;
    int header = 0, footer = 0, masthead = 0, rules = 0;
    BOOL mastheadPossible = FALSE, headerPossible = FALSE, footerPossible = FALSE;

protected:
    void OnChoice();
    void OnOrientation();
    void OnColumnsKillFocus() { PostFieldLeft(IDC_SETUP_COLUMNS); }
    void OnPagesKillFocus() { PostFieldLeft(IDC_SETUP_PAGES); }
    void FieldLeft(int fieldId) override;
    LRESULT OnVScroll(WPARAM wParam, LPARAM spin);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnabling();
    void ShowOrientationPicture();
    CBPicture m_portrait, m_landscape;
    CSpinButtonCtrl m_pagesSpin, m_columnsSpin;
};

class CBMarginsPage : public CBSetupPage {
public:
    enum Side { top, bottom, left, right, sideCount };

    CBMarginsPage();
    void SetFromRecord(const CBSetupRecord& record);
    BOOL GetToRecord(CBSetupRecord& record);
    // The minimums of the printable area `printable` of a page of `pageSize`
    // (twips); each margin below its minimum is raised to it. TRUE when any was.
    BOOL RaiseMinimums(const CRect& printable, SIZE pageSize);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    double margins[sideCount] = {1.0, 1.0, 1.0, 1.0};
    double minimums[sideCount] = {};
    double maximum = 0;

protected:
    void OnTopKillFocus() { PostFieldLeft(IDC_MARGIN_TOP); }
    void OnBottomKillFocus() { PostFieldLeft(IDC_MARGIN_BOTTOM); }
    void OnLeftKillFocus() { PostFieldLeft(IDC_MARGIN_LEFT); }
    void OnRightKillFocus() { PostFieldLeft(IDC_MARGIN_RIGHT); }
    void FieldLeft(int fieldId) override;
    LRESULT OnVScroll(WPARAM wParam, LPARAM spin);
    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    LONG TwipsOf(Side side) const;
    LONG m_recordTwips[sideCount] = {};
    CBDoubleEdit m_edits[sideCount];
    CBDoubleSpin m_spins[sideCount];
};
