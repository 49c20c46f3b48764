// The program's dialog bases.
#include "pagora/dialogs/BDialog.h"

#include "pagora/art/Palettes.h"
#include "platform/base/CrtNumbers.h"
#include "platform/imaging/Imaging.h"
#include "platform/mfc/MessageBox.h"

#include <cmath>
#include <cstring>

namespace {

// Each %d (or %.3f) of a pattern replaced in turn by the next text.
std::string Fill(std::string pattern, const char* placeholder, const std::string& first, const std::string& second)
{
    // Each pass searches from the start, which finds the second placeholder because the first is
    // already replaced: with 1 and 10, "between %d and %d" becomes "between 1 and %d", then
    // "between 1 and 10".
    for (const std::string* text : {&first, &second}) {
        const std::size_t at = pattern.find(placeholder);
        // A pattern with too few placeholders, such as the empty text of an absent string, is
        // returned as far as it got.
        if (at == std::string::npos) break;
        pattern.replace(at, std::strlen(placeholder), *text);
    }
    return pattern;
}

std::string ProgramString(UINT id)
{
    char buffer[512];
    // LoadString returns the number of characters copied, so 0 means no such string and gives an
    // empty result.
    return LoadString(GetModuleHandle(nullptr), id, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}

std::string Text29(HWND control)
{
    char buffer[30] = {};
    GetWindowText(control, buffer, sizeof buffer);  // at most 29 characters
    return buffer;
}

}  // namespace

void RegisterDialogStrings()
{
    // The placeholders must stay exactly %d and %.3f, since Fill looks for those literal texts and
    // does no real formatting.
    RegisterStrings({{IDS_HELP_FILE, "pagoratry.hlp"},
                     {IDS_INT_RANGE, "Please enter a number between %d and %d."},
                     {IDS_DOUBLE_RANGE, "Please enter a number between %.3f and %.3f."}});
}

// ---- CBDialog ----

BEGIN_MESSAGE_MAP(CBDialog, CDialog)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CBDialog::CBDialog(UINT templateId, UINT bitmapId, CWnd* parent)
    : CDialog(templateId, parent),
      m_backgroundId(WORD(bitmapId))
{}

CBDialog::~CBDialog()
{
    // The dialog owns the bitmap that OnInitDialog loaded.
    if (m_background) DeleteObject(m_background);
}

BOOL CBDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // Running the same dialog object again loads a new bitmap, so the one from the earlier run is
    // released first.
    if (m_background) DeleteObject(m_background);
    m_background = LoadScaledBitmap(MAKEINTRESOURCE(m_backgroundId), client.Width(), client.Height(), 0);
    return TRUE;
}

BOOL CBDialog::OnEraseBkgnd(CDC* dc)
{
    // Claiming the background as erased avoids a flash of the default colour before OnPaint draws
    // the picture.
    return m_background ? TRUE : CWnd::OnEraseBkgnd(dc);
}

void CBDialog::OnPaint()
{
    // The paint DC is made even without a bitmap, because it validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    HPALETTE palette = static_cast<HPALETTE>(ProgramPalette().GetSafeHandle());
    if (palette) {
        dc.SelectPalette(&ProgramPalette(), FALSE);
        dc.RealizePalette();
    }
    if (m_background) ImgPaintBitmap(dc, m_background, palette, 0, 0);
}

void CBDialog::PumpWindowMessages()
{
    MSG msg;
    // A dispatched message may destroy the window, so the handle is tested on each round: with a
    // null handle PeekMessage would take messages of all the thread's windows. With this handle it
    // also serves child controls, including their timers.
    while (m_hWnd && PeekMessage(&msg, m_hWnd, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// ---- units ----

int& UnitsPreference()
{
    // One value for the whole program, returned by reference so that callers can assign to it.
    static int units = 0;
    return units;
}

double TwipsToUnits(long twips)
{
    // There are 1440 twips to the inch: 720 twips give 0.5 inches or 1.27 centimetres.
    return UnitsPreference() == 0 ? double(twips) / 1440.0 : double(twips) * 2.54 / 1440.0;
}

long UnitsToTwips(double value)
{
    const double k = UnitsPreference() == 0 ? 1.0 : 1.0 / 2.54;
    // Truncation goes towards zero: 0.333 inches make 479.52 and are stored as 479 twips.
    return long(std::trunc(value * k * 1440.0));
}

// ---- CBPropertyDialog ----

BEGIN_MESSAGE_MAP(CBPropertyDialog, CDialog)
ON_COMMAND(ID_HELP_BUTTON, OnHelp)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CBPropertyDialog::CBPropertyDialog(UINT templateId, UINT pictureId, CWnd* parent)
    : CDialog(templateId, parent),
      m_pictureId(pictureId)
{}

void CBPropertyDialog::DoDataExchange(CDataExchange* dx)
{
    // A template without the picture static leaves m_picture unattached, which OnInitDialog
    // recognises by its null window handle.
    if (GetDlgItem(IDC_SIDE_PICTURE)) DDX_Control(dx, IDC_SIDE_PICTURE, m_picture);
}

BOOL CBPropertyDialog::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_picture, so it must come before the
    // picture is set.
    CDialog::OnInitDialog();
    if (m_picture.m_hWnd && m_pictureId) m_picture.SetImage(m_pictureId);
    return TRUE;
}

void CBPropertyDialog::OnHelp()
{
    const std::string file = ProgramString(IDS_HELP_FILE);
    // The topic is m_nIDHelp, so a derived dialog can choose another one by setting that member in
    // its constructor.
    WinHelp(m_hWnd, file.c_str(), HELP_CONTEXT, m_nIDHelp);
}

void CBPropertyDialog::OnSysCommand(UINT id, LPARAM)
{
    // Windows uses the low four bits of the command internally, so they are masked off before
    // comparing. Posting IDCANCEL sends the close box through the same handler as the Cancel
    // button, once this message is done.
    if ((id & 0xFFF0) == SC_CLOSE)
        PostMessage(WM_COMMAND, IDCANCEL, 0);
    else
        Default();
}

bool CBPropertyDialog::FocusGoesToCancel(CWnd* newFocus)
{
    // A null window, as when the focus leaves for another program, counts as not Cancel, so the
    // field still reacts.
    return newFocus && newFocus->m_hWnd && ::GetDlgCtrlID(newFocus->m_hWnd) == IDCANCEL;
}

// ---- CBNumRangeDialog ----

BOOL CBNumRangeDialog::DDX_TextIntRange(CDataExchange* dx, int id, int* value, int minimum, int maximum)
{
    // A missing variable or control is skipped with FALSE and doesn't fail the exchange.
    if (!value || !::GetDlgItem(m_hWnd, id)) return FALSE;
    // This also records the field in the exchange, which is how Fail knows where to put the focus
    // back.
    HWND edit = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        ::SetWindowText(edit, std::to_string(*value).c_str());
        return TRUE;
    }
    const std::string text = Text29(edit);
    const int n = CrtAtoi(text.c_str());
    // Not a number (0 not written as 0): checked as one below the range, which fails.
    const long long checked = n == 0 && (text.empty() || text[0] != '0') ? (long long)minimum - 1 : n;
    // Text that is no number must fail even where 0 is allowed: for -5 to 5, "abc" is checked as
    // -6. The wider type keeps minimum - 1 from overflowing at the smallest int.
    if (checked < minimum || checked > maximum) {
        // The message comes first because Fail leaves by an exception; *value therefore keeps its
        // old content when the entry is refused.
        ReportIntRangeError(minimum, maximum);
        dx->Fail();
    }
    *value = n;
    return TRUE;
}

BOOL CBNumRangeDialog::DDX_TextDoubleRange(CDataExchange* dx, int id, double* value, double minimum, double maximum)
{
    if (!value || !::GetDlgItem(m_hWnd, id)) return FALSE;
    HWND edit = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        ::SetWindowText(edit, CrtFixed(*value, 3).c_str());
        // The field holds three decimals only, so saving an untouched 0.33333 stores 0.333.
        return TRUE;
    }
    const std::string text = Text29(edit);
    double v = 0;
    // A result of 1 means one number was read. Anything else is checked as a value below the
    // range, as for whole numbers.
    const double checked = CrtScanDouble(text.c_str(), &v) == 1 ? v : minimum - 1.0;
    if (checked < minimum || checked > maximum) {
        ReportDoubleRangeError(minimum, maximum);
        dx->Fail();
    }
    *value = v;
    return TRUE;
}

void CBNumRangeDialog::ReportIntRangeError(int minimum, int maximum)
{
    // Being virtual, this lets a derived dialog change the message; the exchange fails either way.
    ShowIntRangeMessage(minimum, maximum);
}

void ShowIntRangeMessage(int minimum, int maximum)
{
    AfxMessageBox(
        Fill(ProgramString(IDS_INT_RANGE), "%d", std::to_string(minimum), std::to_string(maximum)).c_str(), MB_OK, 0);
}

void CheckIntRange(CDataExchange* dx, int value, int minimum, int maximum, int fieldId)
{
    // Loading the dialog passes any value, even one out of range; only saving is checked.
    if (!dx->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
    HWND field = dx->m_pDlgWnd ? ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, fieldId) : nullptr;
    if (field) ::SetFocus(field);
    ShowIntRangeMessage(minimum, maximum);
    // The failure gives the focus back to this field, whatever was exchanged last.
    dx->m_hWndLastControl = field;
    // Marks the field as an edit control, so that its text is selected when the focus returns.
    dx->m_bEditLastControl = TRUE;
    dx->Fail();
}

void CBNumRangeDialog::ReportDoubleRangeError(double minimum, double maximum)
{
    AfxMessageBox(
        Fill(ProgramString(IDS_DOUBLE_RANGE), "%.3f", CrtFixed(minimum, 3), CrtFixed(maximum, 3)).c_str(), MB_OK, 0);
}
