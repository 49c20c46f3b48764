#pragma once
// CBQuotariumDlg: the Quotarium (template 233), in which the user finds a
// quotation in the quotation libraries and takes it into the text. After its
// first paint it loads the libraries (the program's LIBS folder, the
// "Library Path" folders, each CD-ROM drive's LIBS; at most fifteen), lists
// them with "All Libraries" first and "Other Libraries..." last, chooses the
// one whose name begins with "Quotarium", and lists its quotations sorted,
// each list text once. With words in the keyword edit the pass searches
// instead: the words joined by OR ("Match any") or AND ("Match all"), matched
// in each record's keyword line and quotation. Start Search pressed while a
// pass runs stops it; a library chosen meanwhile is listed instead. OK hands
// back the shown quotation without carriage returns (`result`); Enter in the
// keyword edit searches instead. The loaded texts are freed when it closes.

#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/BusyAnimation.h"
#include "pagora/dialogs/PictureControls.h"
#include "pagora/dialogs/QuotationLibrary.h"

#include <string>
#include <vector>

constexpr UINT IDD_QUOTARIUM = 233, IDB_QUOTARIUM = 550;
constexpr int IDC_QT_START_SEARCH = 4, IDC_QT_CLEAR_SEARCH = 5, IDC_QT_NEXT = 1018, IDC_QT_PREV = 1019,
              IDC_QT_MATCH_ANY = 1020, IDC_QT_MATCH_ALL = 1021, IDC_QT_KEYWORDS = 1022, IDC_QT_LIBRARIES = 1031,
              IDC_QT_TEXT = 1041, IDC_QT_KEYWORD_EDIT = 1042, IDC_QT_VERSES = 1200, IDC_QT_COUNT = 1217,
              IDC_QT_ANIMATION = 1219, IDC_QT_HELP = 57670;
constexpr UINT WM_QT_LOAD_LIBRARIES = WM_USER + 10, WM_QT_START_SEARCH = WM_USER + 11;

// The template, its strings and pictures (again: the same each time).
void RegisterQuotarium();

class CBQuotariumDlg : public CBDialog {
public:
    explicit CBQuotariumDlg(CWnd* parent = nullptr);
    ~CBQuotariumDlg() override;
    BOOL OnInitDialog() override;

    // Where the libraries are looked for.
    quotarium::QuotationSources sources;

    std::string result;  // after IDOK: the quotation, lines ended by line feeds
    std::string query;   // the query of the last search
    BOOL searching = FALSE;
    BOOL firstPaintDone = FALSE;
    const quotarium::LoadedQuotations& loaded() const { return loaded_; }

protected:
    void OnPaint();
    LRESULT OnLoadLibraries(WPARAM, LPARAM);
    LRESULT OnStartSearchMessage(WPARAM, LPARAM);
    void OnLibrarySelected();
    void OnVerseChange();
    void OnVerseDoubleClick();
    void OnNext();
    void OnPrev();
    void OnKeywords();
    void OnKeywordsChange();
    void OnStartSearch();
    void OnClearSearch();
    void OnOK() override;
    void OnCancel() override;
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void LoadLibraries();
    // Loads one file as a library: its library-list index, or -1.
    int LoadFile(const std::string& path);
    int AddLibraryEntry(int slot);
    int DefaultLibraryIndex() const;
    void OtherLibraries();
    void BuildVerseList();
    void ShowSelectedRecord();
    void ShowFoundCount(std::size_t count);
    void Busy(bool on);
    void EnableCommands(BOOL enable);
    std::string KeywordEditText() const;
    std::string ComboText(int index) const;

    quotarium::LoadedQuotations loaded_;
    CBBitmapButton prevButton_, nextButton_;
    CBPicture picture_;
    CBBusyAnimation animation_;
    bool relistPending_ = false;  // a library chosen during a pass
    bool otherPending_ = false;   // "Other Libraries..." chosen during a pass
};
