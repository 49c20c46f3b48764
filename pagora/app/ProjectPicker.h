#pragma once
// The way from the program's start or New to a document: the project picker
// (template 137) offers the six kinds, Open, Custom, Exit and Help; a kind
// leads to the kind chooser (template 145: "Customize QuickStart", "Start
// from Scratch", Help, Cancel). Each button ends its dialog with its own id;
// Enter acts on the button that has the focus (Help shows help, any other
// control does nothing), Escape cancels.
//
// RunProjectPickerLoop is the loop of CBPubApp::RunProjectPicker: it shows
// the picker until a document is ready (TRUE) or the user chose Exit (FALSE).
// A kind's "Customize QuickStart" finds the kind's QuickStart folder (asking
// 3088 with Retry and Cancel while there is none), shows "Customize a
// QuickStart Layout" and opens the layout chosen with the sample switches
// given, untitled on a temporary storage, the recent-file list left as it
// was; "Start from Scratch", and Custom with kind 6, take the Document Setup
// road. Escape, Cancel and a road that fails show the picker again.

#include "pagora/dialogs/BDialog.h"

#include <functional>

class CBPubApp;
class CBPubDoc;

constexpr UINT IDD_PROJECT_PICKER = 137, IDD_START_CHOICE = 145;
constexpr UINT IDC_PICK_NEWSLETTERS = 1007, IDC_PICK_FLYERS = 1008, IDC_PICK_REPORTS = 1009, IDC_PICK_LETTERS = 1013,
               IDC_PICK_BOOKLETS = 1014, IDC_PICK_BROCHURES = 1015, IDC_PICK_OPEN = 1071, IDC_PICK_CUSTOM = 4,
               IDC_PICK_EXIT = 5;
constexpr UINT IDC_CHOOSE_QUICKSTART = 1052, IDC_CHOOSE_SCRATCH = 4;
constexpr UINT IDS_NO_QUICKSTART = 3088, IDS_NO_DESCRIPTION = 1015;

// The kind (0-5) of a picker button's id; -1 for any other.
int KindOfPickerButton(UINT id);

class CBProjectPickerDlg : public CBDialog {
public:
    explicit CBProjectPickerDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;  // Enter: the focused button
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CBBitmapButton brochures, reports, open, newsletters, letters, flyers, custom, booklets, exit, help;
};

class CBStartChoiceDlg : public CBDialog {
public:
    explicit CBStartChoiceDlg(int kind, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;  // Enter: the focused button
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CBBitmapButton customize, scratch, help, cancel;
    int kind;
};

// The roads the loop takes, as seams for tests.
struct CBPickerRoads {
    std::function<INT_PTR()> picker;           // the picker's answer
    std::function<INT_PTR(int kind)> chooser;  // the kind chooser's
    std::function<BOOL(int kind)> setup;       // the Document Setup road
    std::function<BOOL(int kind)> quickStart;  // the QuickStart road (FALSE: show the picker again)
    std::function<BOOL()> open;                // Open: TRUE when the document then has a path
};
BOOL RunProjectPickerLoop(const CBPickerRoads& roads);

// The roads of the program itself on the application's active document.
CBPickerRoads ProgramPickerRoads(CBPubApp& app);
// The QuickStart road for a kind: folder, dialog, layout opened. FALSE when
// the user cancelled or the layout did not open.
BOOL RunQuickStartRoad(CBPubApp& app, int kind);

// Templates 137 and 145 and strings 1015 and 3088.
void RegisterProjectPicker();
