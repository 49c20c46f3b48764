#pragma once
// CBDocumentSetupDlg, "Document Setup" (template 138): a new document's
// paper, orientation, pages, columns, masthead, header, footer, rules and
// margins, on the Appearance and Margins pages (SetupPages.h) of a tab
// control, with a miniature of the resulting layout and the side picture 550.
//
// Contract:
// - Construction loads the program's one setup record with the kind's first
//   record (SetupRecords.h); the caption reads "Document Setup: " and the
//   kind's name ("Newsletters" for a negative kind).
// - Both pages are filled from the record and write back into it: a change on
//   either page is read from both into the record, written back into both
//   and shown in the miniature, which lays out at most two pages (format 4
//   for one page, 5 two side by side, 7 two landscape pages one below the
//   other).
// - The Margins page, each time it is shown, takes its minimums from the
//   printable area of the record's page (the layout's QueryPrinterPage, a
//   seam for tests), and a margin below it is raised, the miniature following.
// - The tab does not change, and OK does not close, while the shown page
//   holds a value it refuses; Cancel (or the close box) reads nothing.

#include "pagora/app/PageMiniature.h"
#include "pagora/app/SetupPages.h"

#include <functional>

constexpr UINT IDD_DOCUMENT_SETUP = 138, IDB_DOCUMENT_SETUP = 550;
constexpr int IDC_SETUP_PREVIEW = 1022, IDC_SETUP_TABS = 1040;
constexpr UINT IDS_SETUP_APPEARANCE = 1002, IDS_SETUP_MARGINS = 1003, IDS_SETUP_KIND_NAMES = 3050;

// The template, the pages and the strings (again: the same each time).
void RegisterDocumentSetupDialog();

// The program's one setup record, which the dialog fills.
CBSetupRecord& ProgramSetupRecord();

// The printable area the Margins page measures against, of a layout whose
// page size is the record's; a test may put another in place.
using PrintableAreaSource = std::function<CRect(CBLayoutManager& layout)>;
void SetPrintableAreaSource(PrintableAreaSource source);

class CBDocumentSetupDlg : public CBPropertyDialog {
public:
    explicit CBDocumentSetupDlg(int kind, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // Page 0 Appearance, 1 Margins.
    void ShowPage(int page);
    int ShownPage() const { return m_shown; }

    int kind;
    CBSetupRecord& record;
    CBPageLayoutPage appearance;
    CBMarginsPage margins;
    CBPagePreview preview;
    CTabCtrl tabs;

protected:
    LRESULT OnPageChanged(WPARAM, LPARAM);
    void OnTabChanging(NMHDR* header, LRESULT* result);
    void OnTabChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CRect PageArea();
    void UpdatePreview();
    int m_shown = -1;
};
