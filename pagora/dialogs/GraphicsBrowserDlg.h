#pragma once
// CBGraphicsBrowserDlg: the Graphics Browser (template 165), in which the user
// picks one graphic of the art libraries for an art box. After its first
// paint it finds the libraries (graphicsbrowser::FindLibraries), lists them
// by display name for the chosen shape, lists the chosen library's graphics
// sorted with "No Graphic" last and shows the chosen one in the preview.
// Start Search pressed while a listing runs stops it after the current
// graphic. With words in the keyword edit the pass searches instead
// (GraphicsSearch.h): the words joined by OR ("Match any") or AND ("Match
// all"), each graphic found once, "No Graphic Found." when none is; the
// Keywords button adds the words of the graphics category dialog, and Enter
// in the edit starts the search. "Other Libraries..." asks for a library file and adds it (for
// the rest of the session too); a medium put into or taken out of a CD-ROM
// drive adds or drops its libraries. A file in use (FileInUse) asks "Retry"
// or "Cancel" before it is read. OK hands back the previewed graphic (the caller owns `result`),
// its library, its name and its library's shape; Cancel frees both graphics.

#include "pagora/art/ArtGraphic.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/BusyAnimation.h"
#include "pagora/dialogs/GraphicsLibraries.h"

#include <string>
#include <vector>

constexpr UINT IDD_GRAPHICS_BROWSER = 165;
constexpr int IDC_GB_START_SEARCH = 4, IDC_GB_NEXT = 1018, IDC_GB_PREV = 1019, IDC_GB_SHAPES = 1030,
              IDC_GB_LIBRARIES = 1031, IDC_GB_ANIMATION = 1107, IDC_GB_GRAPHICS = 1108, IDC_GB_PREVIEW = 1109,
              IDC_GB_STATUS = 1114, IDC_GB_KEYWORDS = 1022, IDC_GB_HELP = 57670, IDC_GB_CLEAR_SEARCH = 5,
              IDC_GB_KEYWORD_EDIT = 1042, IDC_GB_MATCH_ANY = 1020, IDC_GB_MATCH_ALL = 1021;
constexpr UINT WM_GB_START_LISTING = WM_USER + 10, WM_GB_START_SEARCH = WM_USER + 11;

// The template and the dialog's strings (again: the same each time).
void RegisterGraphicsBrowser();

// The libraries the user opened through "Other Libraries..." since start-up.
std::vector<std::string>& ExtraGraphicsLibraries();

class CBGraphicsBrowserDlg;

// The preview frame 1109: it paints the dialog's preview itself.
class CBPreviewFrame : public CStatic {
public:
    CBGraphicsBrowserDlg* owner = nullptr;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CBGraphicsBrowserDlg : public CBDialog {
public:
    explicit CBGraphicsBrowserDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    // Where the libraries are looked for (the program folder, the CD-ROM
    // drives' letters); the extra libraries are added when it opens.
    graphicsbrowser::LibrarySources sources;
    std::string productName = "The Quirell Nesbrik";

    CBArtDrawParams drawParams;
    std::vector<std::string> libraries;
    CBArtGraphic* preview = nullptr;
    BOOL firstPaintDone = FALSE;
    BOOL searching = FALSE;
    CBArtGraphic* result = nullptr;
    std::string resultLibrary;
    std::string resultName;
    std::string presetLibrary;
    std::string presetGraphic;
    int shape = -1;
    std::string keywords;  // the keyword edit's text
    std::string query;     // the query of the last search
    CBBitmapButton prevButton, nextButton;
    CBBusyAnimation animation;  // shown in the preview's place while the lists are built
    CBPreviewFrame previewFrame;
    // Draws the preview on the frame's DC (its paint).
    void DrawPreview(CDC& dc);

protected:
    void OnPaint();
    LRESULT OnStartListing(WPARAM, LPARAM);
    LRESULT OnStartSearchMessage(WPARAM, LPARAM);
    LRESULT OnDeviceChange(WPARAM event, LPARAM data);
    void OnShapeChange();
    void OnLibraryChange();
    void OnGraphicChange();
    void OnNext();
    void OnPrev();
    void OnStartSearch();
    void OnKeywords();
    void OnKeywordsChange();
    void OnClearSearch();
    void OnOK() override;
    void OnCancel() override;
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void FillLibraryList();
    void OtherLibraries();
    void SelectLibraryEntry(int index);
    void MediaChanged(bool arrival);
    // The opening routine of every file the browser reads: while the file is
    // in use, "Retry" tries again and "Cancel" gives up (false).
    bool MayOpen(const std::string& path);
    void RebuildGraphicList();
    void ListLibrary(int index);
    void SearchLibraries();
    // A graphic found: in its sorted place in the list, the count line following.
    void AddFound(const std::string& name, int library);
    void ShowFoundCount(int count);
    void UpdatePreview();
    void Busy(bool on);
    void EnableCommands(BOOL enable);
    int LibraryKindOfSelection() const;
    std::string ComboText(int index) const;
    std::string GraphicText(int index) const;
    std::string KeywordEditText() const;

    graphicsbrowser::LibraryList list_;
    std::vector<graphicsbrowser::GraphicEntry> graphics_;
    bool filling_ = false;
    bool listed_ = false;         // the start-up listing ran
    int mediaPending_ = 0;        // media changes met during a listing: 1 removal, 2 arrival
    bool relistPending_ = false;  // a new choice came during a listing
    graphicsbrowser::FileReader reader_;
};
