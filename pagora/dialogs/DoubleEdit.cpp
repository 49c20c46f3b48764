// CBDoubleEdit shows a floating-point value with a fixed number of decimals; CBDoubleSpin, the
// up-down control beside it, steps that value.
#include "pagora/dialogs/DoubleEdit.h"

#include "platform/base/CrtNumbers.h"

#include <cmath>
#include <cstring>

// Keeps a number and its text in step between an edit field and an up-down control. Text set from
// outside is reformatted on its way in; typed text is read when the field loses focus and, if a
// spin is attached, must pass its range. The spin holds its own value and pushes each change back
// through SyncBuddy, which also imposes its number of decimals on the field.
IMPLEMENT_DYNCREATE(CBDoubleEdit, CEdit)

BEGIN_MESSAGE_MAP(CBDoubleEdit, CEdit)
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

bool IsDoubleEditNumber(const char* text)
{
    // Looks only at the start: "-.5" and "12abc" pass, while "+5", " 5" and an empty text fail.
    if (!text) return false;
    const char* p = text;
    if (*p == '-') ++p;
    if (*p == '.') ++p;
    return *p >= '0' && *p <= '9';
}

double RoundToDecimals(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double product = value * scale;
    // Halves go away from zero: with one decimal, 1.25 becomes 1.3 and -1.25 becomes -1.3.
    return std::trunc(product >= 0 ? product + 0.5 : product - 0.5) / scale;
}

void CBDoubleEdit::Format()
{
    SetWindowText(CrtFixed(value, decimals).c_str());
}

LRESULT CBDoubleEdit::OnSetText(WPARAM, LPARAM text)
{
    const std::string shown = CrtFixed(CrtAtof(reinterpret_cast<const char*>(text)), decimals);
    // Called with the new text because Default would pass on the message's original one.
    return DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
}

LRESULT CBDoubleEdit::OnGetText(WPARAM size, LPARAM buffer)
{
    // Asks the control itself, since OnGetTextLength never answers 0. An empty field reads as "0";
    // a buffer of size 1 has room only for the terminator and gives length 0.
    if (DefWindowProc(WM_GETTEXTLENGTH, 0, 0) == 0) {
        if (size > 0 && buffer) {
            std::strncpy(reinterpret_cast<char*>(buffer), "0", size);
            reinterpret_cast<char*>(buffer)[size - 1 < 1 ? 0 : 1] = '\0';
        }
        return size > 1 ? 1 : 0;
    }
    return Default();
}

LRESULT CBDoubleEdit::OnGetTextLength(WPARAM, LPARAM)
{
    const LRESULT length = Default();
    return length ? length : 1;
}

void CBDoubleEdit::OnKillFocus(CWnd*)
{
    Default();
    CString text;
    // An emptied field arrives here as "0" and so counts as a number.
    GetWindowText(text);
    if (!IsDoubleEditNumber(text)) return;  // left as typed; the data exchange reports it
    const double candidate = CrtAtof(text);
    if (spin) {
        if (!spin->SetValue(candidate)) return;
        // SetValue accepts up to one step beyond the range and GetValue pulls it back: with 0 to
        // 10 by 0.5, a typed 10.3 becomes 10.
        value = spin->GetValue();
    } else {
        value = candidate;
    }
    Format();
    Invalidate();
}

// ---- CBDoubleSpin ----

BEGIN_MESSAGE_MAP(CBDoubleSpin, CSpinButtonCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPos)
END_MESSAGE_MAP()

int CBDoubleSpin::OnCreate(LPCREATESTRUCT cs)
{
    const int result = CWnd::OnCreate(cs);
    // Needs the window to exist, as it sends the range to the control.
    SetRange(minimum, maximum, step);
    return result;
}

void CBDoubleSpin::SetRange(double lower, double upper, double newStep)
{
    const double p = double(static_cast<long long>(std::pow(10.0, decimals)));
    // Bounds are cut, not rounded, to the decimals: with one decimal, 0.25 becomes 0.2.
    const double a = std::trunc(lower * p) / p;
    const double b = std::trunc(upper * p) / p;
    if (b <= a) {
        minimum = b;
        maximum = a;
    } else {
        minimum = a;
        maximum = b;
    }
    step = newStep;
    const double span = b - a;
    if (span / step < span * 0.5) step = span * 0.5;
    const int positions = step != 0 ? int(std::trunc(span / step)) : 0;
    CSpinButtonCtrl::SetRange32(0, positions);
    SetPos(0);
    // A new range discards the old value, so set the range before the value.
    value = minimum;
}

BOOL CBDoubleSpin::SetValue(double candidate)
{
    if (candidate < minimum - step || candidate > maximum + step) return FALSE;
    int lower = 0, upper = 0;
    GetRange32(lower, upper);
    // The position counts whole steps, 3.7 by 0.5 from 0 giving 7, while value keeps the 3.7.
    int pos = step != 0 ? int(std::trunc((candidate - minimum) / step)) : 0;
    pos = std::max(std::min(pos, std::max(lower, upper)), std::min(lower, upper));
    SetPos(pos);
    value = candidate;
    SyncBuddy();
    return TRUE;
}

double CBDoubleSpin::GetValue()
{
    Normalise();
    return value;
}

void CBDoubleSpin::Normalise()
{
    if (decimals > 0) value = RoundToDecimals(value, decimals);
    if (value > -0.0001 && value < 0.0001) value = 0.0;
    // Clamping comes last, so a minimum of 1 wins over the zero set above.
    value = std::max(minimum, std::min(value, maximum));
}

void CBDoubleSpin::OnDeltaPos(NMHDR* header, LRESULT* result)
{
    const auto* nm = reinterpret_cast<NMUPDOWN*>(header);
    // Steps from value, not from the control's position, so a typed 3.7 goes to 4.2 by a step of
    // 0.5.
    for (int i = 0; i < std::abs(nm->iDelta); ++i) value = nm->iDelta > 0 ? value + step : value - step;
    Normalise();
    SyncBuddy();
    *result = 0;
}

void CBDoubleSpin::SyncBuddy()
{
    CWnd* buddy = GetBuddy();
    if (!buddy) return;
    // Only a field with a permanent CBDoubleEdit object matches; another buddy just gets the text.
    if (auto* edit = dynamic_cast<CBDoubleEdit*>(CWnd::FromHandlePermanent(buddy->m_hWnd))) {
        if (edit->decimals != decimals) {
            edit->decimals = decimals;
            edit->Format();
            edit->Invalidate();
        }
        edit->value = value;
        edit->Format();
        edit->Invalidate();
    } else {
        buddy->SetWindowText(CrtFixed(value, decimals).c_str());
    }
    // Selecting the whole text lets the next keystroke replace it. The class is checked because a
    // buddy need not be an edit control.
    if (::GetFocus() == buddy->m_hWnd) {
        char cls[16] = {};
        GetClassName(buddy->m_hWnd, cls, sizeof cls);
        if (std::strcmp(cls, "edit") == 0 || std::strcmp(cls, "Edit") == 0) {
            buddy->SendMessage(EM_SETSEL, 0, -1);
            buddy->SendMessage(EM_SCROLLCARET, 0, 0);
        }
    }
}
