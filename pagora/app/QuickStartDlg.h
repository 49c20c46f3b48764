#pragma once
// CBQuickStartDlg, "Customize a QuickStart Layout" (template 199): the
// QuickStart layouts of one kind by thumbnail, for a paper size (Letter,
// Legal, A4) and an orientation. A layout file is "*.QSL" in the kind's
// QuickStart folder, its name's second character ("A" to "F") its group,
// group = paper size x 2 + orientation. The six groups are read once, when the
// dialog first opens: a file's stored preview is its thumbnail, one without
// is opened and rendered at 172 x 172; its description is its name ("No
// Description" without one); a group is sorted by name with the byte-wise
// comparison. Brochures and booklets open on Letter landscape, the other
// kinds on Letter portrait, item 0 of the group shown selected.
//
// Handlers: a selected item takes its layout's path; a paper size or an
// orientation of another group shows it with item 0 selected, of the same
// group only gives the focus back to the current item; Prev and Next scroll
// the list a page up or down; OK closes only with a layout chosen, a double
// click only once a path was taken; Help opens context 199.

#include "pagora/app/LayoutListCtrl.h"
#include "pagora/dialogs/BDialog.h"
#include "platform/mfc/Collections.h"

#include <vector>

constexpr UINT IDD_QUICKSTART = 199;
constexpr int IDC_QS_LIST = 1005, IDC_QS_GRAPHICS = 1026, IDC_QS_PAPER = 1030, IDC_QS_ORIENTATION = 1031,
              IDC_QS_TEXT = 1032, IDC_QS_NEXT = 1018, IDC_QS_PREV = 1019;
constexpr int kQuickStartGroups = 6;
constexpr int kQuickStartThumbnail = 172;

class CBQuickStartDlg : public CBDialog {
public:
    explicit CBQuickStartDlg(int kind, CWnd* parent = nullptr);
    ~CBQuickStartDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    const CString& GetSelectedPath() const { return selectedPath; }

    // Reads group g from the folder; shows group g in the list.
    void ReadLayoutGroup(int g);
    void ShowLayoutGroup(int g);
    // Selects and focuses the current item and gives the list the focus.
    void FocusCurrentItem();

    CBPicture picture;
    CBLayoutListCtrl layoutList;
    int paperSize = 0;
    int includeGraphics = 1;
    int includeText = 1;
    int orientation = 0;
    int loaded = 0;
    int itemCount = 0;
    int kind;
    CString selectedPath;
    int currentItem = -1;
    int shownGroup = 0;
    int groupCount = 0;
    CImageList imageLists[kQuickStartGroups];
    std::vector<CString> names[kQuickStartGroups];
    std::vector<CString> paths[kQuickStartGroups];
    std::vector<HBITMAP> thumbnails[kQuickStartGroups];
    CBBitmapButton prevButton;
    CBBitmapButton nextButton;
    // The kind's QuickStart folder (FindQuickStartFolder's when empty).
    CString folder;
    // Files that were opened to render their thumbnail (for tests).
    int rendered = 0;

protected:
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void OnPaperOrOrientation();
    void OnPrev();
    void OnNext();
    void OnSampleSwitch();
    void OnHelp();
    DECLARE_MESSAGE_MAP()
};

// Template 199 and the dialog's pictures.
void RegisterQuickStartDialog();
