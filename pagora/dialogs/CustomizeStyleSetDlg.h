#pragma once
// "Customize Style Set" (template 274, CBCustomizeStyleSetDlg): the ten
// styles of a copy of a style set, chosen in a list and edited on a Font page
// (CBTextFormatPage, 228) and a Paragraph page (CBStyleParagraphPage, 149)
// under a tab control; the copy saved over the set's file, saved under a new
// name ("Save Style Set As", SaveStyleSetAsDlg.h) or the set's file deleted.
// A set's file is name + ".ss" in the style-set folder (GetStyleSetFolder),
// always addressed through that folder.
//
// Contract:
// - DoModal: IDOK once the set was written (Save, Save As, Enter), 1154
//   (kStyleSetDeleted) once its file was removed, IDCANCEL otherwise. After
//   IDOK WorkingSet() is the set as written; after anything else the caller
//   keeps its own set.
// - The dialog opens on "Body Copy #1" (6). A style's edits reach the copy
//   when another style is chosen and before every save; a page holding a
//   value it refuses keeps the style, and the tab, with its message.
// - A read-only set (its read-only flag, the record's reserved word, is not
//   0) cannot be saved over or deleted: Save and Delete are disabled and
//   Enter runs Save As. Otherwise Enter runs Save.
// - A save that fails (the file cannot be written: its message is shown)
//   keeps the dialog open; nothing is adopted.
// - Delete asks first; a file that cannot be removed is reported as a file
//   error and the dialog stays open with the set.
// - Cancel and the close box never stop at a value the pages refuse.

#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/FontDlg.h"
#include "pagora/dialogs/StyleParagraphPage.h"
#include "pagora/text/StyleSet.h"

#include <memory>
#include <string>

constexpr UINT IDD_CUSTOMIZE_STYLE_SET = 274, IDB_CUSTOMIZE_STYLE_SET = 550;
constexpr int IDC_STYLE_SET_SAVE = 1152, IDC_STYLE_SET_SAVE_AS = 1153, IDC_STYLE_SET_DELETE = 1154,
              IDC_STYLE_SET_TABS = 1039, IDC_STYLE_SET_NAME = 1157, IDC_STYLE_SET_STYLE = 1151;
constexpr INT_PTR kStyleSetDeleted = 1154;
constexpr UINT IDS_UNNAMED_STYLE_SET = 250, IDS_FONT_PAGE = 3001, IDS_PARAGRAPH_PAGE = 3002,
               IDS_DELETE_STYLE_SET = 3005, IDS_INVALID_FILE_NAME = 3077, IDS_REPLACE_FILE = 61446;

// Templates 274, 229, 149 and the text-format page as a page (228), with
// their strings (again: the same each time).
void RegisterCustomizeStyleSetDialog();

// Whether a set may not be saved over or deleted.
bool IsReadOnlyStyleSet(const CBStyleSet& set);
// The name as the dialogs show it: string 250 for a set without one.
std::string StyleSetShownName(const CBStyleSet& set);

class CBCustomizeStyleSetDlg : public CBPropertyDialog {
public:
    // The samples are the text engine's own.
    explicit CBCustomizeStyleSetDlg(const CBStyleSet& set);
    // The samples are the caller's (a test's).
    CBCustomizeStyleSetDlg(const CBStyleSet& set, CBCharFormatSample* fontSample, CBParaFormatSample* paragraphSample);
    ~CBCustomizeStyleSetDlg() override;

    const CBStyleSet& WorkingSet() const { return workingSet; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // The page shown: 0 Font, 1 Paragraph.
    void ShowPage(int page);
    // The pages' values into the style they show; false when a page refuses one.
    bool ApplyPages();
    // The copy under `name` into name + ".ss"; false when not written.
    bool SaveStyleSet(const std::string& name);

    CString name;
    int styleIndex = 6;
    int shownStyleIndex = 6;
    CBStyleSet workingSet;
    CBTextFormatPage characterPage;
    CBStyleParagraphPage paragraphPage;
    CButton saveButton, deleteButton;
    CTabCtrl tabs;

protected:
    void OnSave();
    void OnSaveAs();
    void OnDelete();
    void OnStyleChange();
    void OnTabSelChanging(NMHDR* header, LRESULT* result);
    void OnTabSelChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void ShowStyle(int index);
    std::unique_ptr<CBCharFormatSample> m_fontSample;
    std::unique_ptr<CBParaFormatSample> m_paragraphSample;
};
