#pragma once
// CBChangeStyleSetDlg (template 215, "Change Style Set"): the style sets of
// the style-set folder listed by name, the chosen one loaded from its file
// and shown on a page preview of the user's document (its first page only,
// a copy made by storing and loading the document in memory) or of the
// program folder's "Sample.nbk"; Prev and Next step through the list and
// beep at its ends; "Retain Manual Changes" says how the caller applies the
// set after OK. The preview always keeps manual changes. The user's document
// is never touched: its copy is stored without ending its undo list, and
// opening the sample leaves the program's current document as it was.
//
// "Customize Style Set..." edits the chosen set in the Customize dialog; its
// OK adopts the edited set, its Delete lists the sets again and loads the one
// now at the deleted set's place.

#include "pagora/app/PageMiniature.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/CustomizeStyleSetDlg.h"
#include "pagora/text/StyleSet.h"

#include <memory>
#include <string>

class CBPubDoc;

constexpr UINT IDD_CHANGE_STYLE_SET = 215;
constexpr int IDC_CSS_PREVIEW = 1022, IDC_CSS_LIST = 1155, IDC_CSS_VIEW_MINE = 1144, IDC_CSS_VIEW_SAMPLE = 1145,
              IDC_CSS_RETAIN = 1146, IDC_CSS_NAME = 1149, IDC_CSS_PREV = 1147, IDC_CSS_NEXT = 1018,
              IDC_CSS_CUSTOMIZE = 1148;
void RegisterChangeStyleSetDialog();

class CBChangeStyleSetDlg : public CBPropertyDialog {
public:
    CBChangeStyleSetDlg(const CBStyleSet& set, CBPubDoc& document, CWnd* parent = nullptr);
    ~CBChangeStyleSetDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The document reduced to its first page, with its empty stories dropped:
    // a copy through a full store and load in memory; none when the copy
    // does not read back.
    static std::unique_ptr<CBPubDoc> BuildPreviewDocument(CBPubDoc& document);
    // "Sample.nbk" of the program folder, opened quietly; none when it is
    // missing or does not open.
    static std::unique_ptr<CBPubDoc> OpenSampleDocument();

    CBPagePreview preview;
    int previewMode = 0;  // 0 the user's document, 1 the sample
    int retainManualChanges = 1;
    CString selectedName;
    CBStyleSet styleSet;  // the set being chosen
    std::string styleSetFolder;
    std::unique_ptr<CBPubDoc> previewDocument;
    CBPubDoc& document;
    CBBitmapButton prevButton, nextButton;

protected:
    void FillStyleSetList();
    BOOL LoadStyleSet(const std::string& fileName);
    void ShowName();
    void RefreshPreview(bool full);
    void Step(int by);
    void OnSelChangeStyleSet();
    void OnViewMyDocument();
    void OnViewSample();
    void OnNextStyleSet() { Step(1); }
    void OnPrevStyleSet() { Step(-1); }
    void OnCustomize();
    LRESULT List(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendDlgItemMessage(m_hWnd, IDC_CSS_LIST, message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};
