// CDialog and data exchange.

#include "platform/mfc/Dialog.h"

#include "platform/base/CrtNumbers.h"
#include "platform/mfc/MessageBox.h"

#include <cfloat>
#include <climits>
#include <charconv>
#include <cstdio>

namespace {

// Runs dialogs on templates and copies values between their controls and the program's variables.
// DoModal or Create binds the object to its window, AfxDlgProc passes WM_INITDIALOG on to
// OnInitDialog, and UpdateData builds a CDataExchange whose flag sets the direction of the DDX and
// DDV calls in DoDataExchange. The DDX routines record their control through PrepareCtrl or
// PrepareEditCtrl, and a refused value goes through FailWith to Fail, which throws to leave the
// exchange.
std::string TextOf(HWND window)
{
    const int length = GetWindowTextLength(window);
    // One extra byte holds the terminator GetWindowText writes; the returned count leaves it out,
    // so the resize drops it.
    std::string text(std::size_t(length) + 1, '\0');
    const int n = GetWindowText(window, text.data(), length + 1);
    text.resize(std::size_t(std::max(0, n)));
    return text;
}

// "%.*g" with DBL_DIG digits, as the class library writes doubles.
std::string General(double value)
{
    // Sign, fifteen digits, point and exponent stay well below 64 characters. to_chars writes no
    // terminator, so r.ptr marks the end; 2.50 gives "2.5".
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, DBL_DIG);
    return std::string(buffer, r.ptr);
}

// Trims blanks and tabs, then requires the parse to use up the rest: " 12.5 " gives 12.5, while
// "12.5kg" stops at the k and is refused, as is an empty text. value is written only on success.
bool WholeNumber(const std::string& text, double& value)
{
    std::size_t start = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (start == std::string::npos) return false;
    std::string core = text.substr(start, end - start + 1);
    const char* p = core.c_str();
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    double v = 0;
    const auto r = std::from_chars(p, core.c_str() + core.size(), v);
    if (r.ec != std::errc() || r.ptr != core.c_str() + core.size()) return false;
    value = negative ? -v : v;
    return true;
}

bool WholeInteger(const std::string& text, long long& value)
{
    std::size_t start = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (start == std::string::npos) return false;
    std::string core = text.substr(start, end - start + 1);
    const char* p = core.c_str();
    if (*p == '+') ++p;
    // Trailing text leaves r.ptr short of the end, but the number is stored by then: "12ab"
    // returns false with 12 in value, so the result must be tested first.
    const auto r = std::from_chars(p, core.c_str() + core.size(), value);
    return r.ec == std::errc() && r.ptr == core.c_str() + core.size();
}

[[noreturn]] void FailWith(CDataExchange* dx, const std::string& message)
{
    // The box comes first because Fail throws, and because the focus Fail sets has to outlast the
    // box.
    AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
    dx->Fail();
}

// An edit holding a whole number within [low, high].
template <class T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, long long low, long long high, const char* message)
{
    HWND edit = dx->PrepareEditCtrl(id);
    if (!edit) return;
    if (!dx->m_bSaveAndValidate) {
        SetWindowText(edit, std::to_string(value).c_str());
        return;
    }
    // long long holds the limits of both int and UINT, so 4294967296 is parsed and refused for a
    // UINT instead of wrapping to 0. FailWith does not return, so a refusal leaves value as it
    // was.
    long long v = 0;
    if (!WholeInteger(TextOf(edit), v) || v < low || v > high) FailWith(dx, message);
    value = T(v);
}

// A control whose state is one number, read and set by a message each.
void ExchangeInt(CDataExchange* dx, int id, int& value, UINT getMessage, UINT setMessage)
{
    HWND control = dx->PrepareCtrl(id);
    if (!control) return;
    // Fits only messages that return the state as their result and take it in wParam. The -1 for
    // no selection passes through in both directions.
    if (dx->m_bSaveAndValidate)
        value = int(SendMessage(control, getMessage, 0, 0));
    else
        SendMessage(control, setMessage, WPARAM(value), 0);
}


}  // namespace

// ---- CDataExchange ----

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    // Stored even when null, so that a failure after a missing control does not send the focus to
    // an earlier one.
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    // Must follow PrepareCtrl, which clears this flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        // 0 to -1 selects the whole text, so typing replaces the refused entry.
        if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

// ---- CDialog ----

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnIdOK)
ON_COMMAND(IDCANCEL, OnIdCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId),
      m_templateName("#" + std::to_string(templateId)),
      m_pParentWnd(parent)
{}

CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_pParentWnd(parent)
{
    // A small number carried in the pointer is a resource id: 129 becomes "#129", the text form
    // the resource functions accept. A real name leaves m_nIDHelp at 0.
    if (IS_INTRESOURCE(templateName)) {
        m_nIDHelp = UINT(reinterpret_cast<std::uintptr_t>(templateName));
        m_templateName = "#" + std::to_string(m_nIDHelp);
    } else if (templateName) {
        m_templateName = templateName;
    }
}

INT_PTR AfxDlgProc(HWND window, UINT message, WPARAM, LPARAM)
{
    // Has to run before the lookup below, which finds the dialog only once its window is bound to
    // the object.
    AfxBindWaitingWindow(window);
    if (message != WM_INITDIALOG) return FALSE;
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(window));
    return dialog ? dialog->OnInitDialog() : TRUE;
}

INT_PTR CDialog::DoModal()
{
    AfxHookWindowCreate(this);
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : GetActiveWindow();
    const INT_PTR result = DialogBoxParam(GetModuleHandle(nullptr), m_templateName.c_str(), owner, &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    // The window is gone once DialogBoxParam returns. A handle kept here would be stale and would
    // make Create refuse this object.
    if (m_hWnd) Detach();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (m_hWnd) return FALSE;
    m_nIDHelp = templateId;
    m_templateName = "#" + std::to_string(templateId);
    m_pParentWnd = parent;
    AfxHookWindowCreate(this);
    HWND window = CreateDialogParam(
        GetModuleHandle(nullptr), m_templateName.c_str(), parent ? parent->m_hWnd : nullptr, &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return window != nullptr && m_hWnd == window;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    // TRUE lets Windows set the first focus; an override that sets the focus itself returns FALSE.
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}

// Only CUserException is caught; other exceptions pass to the caller. Nothing is rolled back: when
// the third DDX call refuses its value, the variables of the first two already hold the new ones.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::NextDlgCtrl() const
{
    HWND next = GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE);
    if (next) ::SetFocus(next);
}

// ---- data exchange ----

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // DoDataExchange runs on every UpdateData, but the control is to be subclassed only once.
    if (control.m_hWnd) return;
    HWND item = dx->PrepareCtrl(id);
    if (item) control.SubclassWindow(item);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    ExchangeInteger(dx, id, value, INT_MIN, INT_MAX, "Please enter an integer.");
}

void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    ExchangeInteger(dx, id, value, 0, UINT_MAX, "Please enter a positive integer.");
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    HWND edit = dx->PrepareEditCtrl(id);
    if (!edit) return;
    if (!dx->m_bSaveAndValidate) {
        SetWindowText(edit, General(value).c_str());
        return;
    }
    double v = 0;
    if (!WholeNumber(TextOf(edit), v)) FailWith(dx, "Please enter a number.");
    value = v;
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND edit = dx->PrepareEditCtrl(id);
    if (!edit) return;
    if (dx->m_bSaveAndValidate)
        value = TextOf(edit).c_str();
    else
        SetWindowText(edit, value);
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    ExchangeInt(dx, id, value, BM_GETCHECK, BM_SETCHECK);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND first = dx->PrepareCtrl(id);
    if (!first) return;
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    // Walks the siblings up to the next WS_GROUP, and each window passed takes an index. With
    // buttons A, B, C and value 1, B is checked and the others are cleared.
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT), ++index) {
        if (h != first && (GetWindowLongPtr(h, GWL_STYLE) & WS_GROUP)) break;
        if (dx->m_bSaveAndValidate) {
            if (SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    HWND combo = dx->PrepareCtrl(id);
    if (!combo) return;
    if (dx->m_bSaveAndValidate) {
        value = TextOf(combo).c_str();
        return;
    }
    // The search starts at the first item and matches by prefix, ignoring case. Without a match
    // the text itself is put into the combo.
    if (SendMessage(combo, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(static_cast<const char*>(value))) ==
        CB_ERR)
        SetWindowText(combo, value);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& value)
{
    ExchangeInt(dx, id, value, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBString(CDataExchange* dx, int id, CString& value)
{
    HWND list = dx->PrepareCtrl(id);
    if (!list) return;
    if (dx->m_bSaveAndValidate) {
        const int index = int(SendMessage(list, LB_GETCURSEL, 0, 0));
        if (index < 0) {
            value = "";
            return;
        }
        // The length leaves out the terminator, hence the extra byte below; the max keeps an
        // LB_ERR of -1 from becoming a huge size.
        const int length = int(SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0));
        std::string text(std::size_t(std::max(0, length)) + 1, '\0');
        SendMessage(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
        value = text.c_str();
        return;
    }
    SendMessage(list, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(static_cast<const char*>(value)));
}

void DDX_LBIndex(CDataExchange* dx, int id, int& value)
{
    ExchangeInt(dx, id, value, LB_GETCURSEL, LB_SETCURSEL);
}

// Takes no control id: a refusal puts the focus on the control last prepared, so the call must
// come straight after that control's DDX. Both limits are themselves allowed.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum)
{
    if (dx->m_bSaveAndValidate && (value < minimum || value > maximum))
        FailWith(
            dx, "Please enter an integer between " + std::to_string(minimum) + " and " + std::to_string(maximum) + ".");
}

void DDV_MinMaxDouble(CDataExchange* dx, double const& value, double minimum, double maximum)
{
    if (dx->m_bSaveAndValidate && (value < minimum || value > maximum))
        FailWith(dx, "Please enter a number between " + General(minimum) + " and " + General(maximum) + ".");
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count)
{
    if (dx->m_bSaveAndValidate && value.GetLength() > count)
        FailWith(dx, "Please enter no more than " + std::to_string(count) + " characters.");
}
