#pragma once
// The program's dialog bases.
//
// CBDialog: a modal dialog with a background picture: the bitmap resource
// given at construction, loaded at the client size when the dialog starts and
// painted through the program palette; without it the dialog keeps its
// default background.
//
// CBPropertyDialog: the conventions every property dialog follows, in one
// piece: the help button 57670 opens the help file named by string 158 with
// the dialog's template id as context; the close box acts as Cancel; lengths
// are shown in the user's units and stored in twips; a field that reacts on
// leaving does so only when the focus does not go to Cancel; the picture
// static 1216 shows the dialog's bitmap.
//
// CBNumRangeDialog: numbers within bounds, refused with the program's own
// message ("Please enter a number between 1 and 10.") while the dialog stays
// open on the field.

#include "pagora/dialogs/PictureControls.h"
#include "platform/mfc/Dialog.h"

constexpr UINT ID_HELP_BUTTON = 57670;
constexpr UINT IDS_HELP_FILE = 158;
constexpr UINT IDS_INT_RANGE = 3000;
constexpr UINT IDS_DOUBLE_RANGE = 3085;
constexpr int IDC_SIDE_PICTURE = 1216;

// Strings 158, 3000 and 3085 into the program's string table.
void RegisterDialogStrings();

// The one range check of the dialogs' whole numbers: while the dialog saves
// its data, a value outside minimum .. maximum (both included) puts the focus
// on the field (its text selected), shows string 3000 with the two bounds and
// fails the exchange, so the dialog stays open on the field.
void CheckIntRange(CDataExchange* dx, int value, int minimum, int maximum, int fieldId);
// String 3000 with the bounds, in a plain OK box.
void ShowIntRangeMessage(int minimum, int maximum);

class CBDialog : public CDialog {
public:
    CBDialog(UINT templateId, UINT bitmapId, CWnd* parent = nullptr);
    ~CBDialog() override;
    BOOL OnInitDialog() override;

    // Serves the messages waiting for this window only (a long search calls it
    // between items so the dialog stays responsive).
    void PumpWindowMessages();

    HBITMAP m_background = nullptr;
    WORD m_backgroundId = 0;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// The "Units" preference: 0 inches, anything else centimetres.
int& UnitsPreference();
// A length in twips in the user's units, and back (trunc(value × k × 1440)).
double TwipsToUnits(long twips);
long UnitsToTwips(double value);

class CBPropertyDialog : public CDialog {
public:
    CBPropertyDialog(UINT templateId, UINT pictureId, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // For EN_KILLFOCUS handlers: whether the focus is going to Cancel.
    static bool FocusGoesToCancel(CWnd* newFocus);

    CBPicture m_picture;
    UINT m_pictureId = 0;

protected:
    void OnHelp();
    void OnSysCommand(UINT id, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CBNumRangeDialog : public CBPropertyDialog {
public:
    using CBPropertyDialog::CBPropertyDialog;

    BOOL DDX_TextIntRange(CDataExchange* dx, int id, int* value, int minimum, int maximum);
    BOOL DDX_TextDoubleRange(CDataExchange* dx, int id, double* value, double minimum, double maximum);

    virtual void ReportDoubleRangeError(double minimum, double maximum);
    virtual void ReportIntRangeError(int minimum, int maximum);
};
