#pragma once
// CBDoubleEdit shows a floating-point value with a fixed number of decimals;
// CBDoubleSpin, the up-down control beside it, steps that value.
//
// Contract:
// - Every text set into the edit (by the program or data exchange) is shown
//   as atof of it with exactly `decimals` places; an empty edit reads "0"
//   (length 1), so it exchanges as 0.0.
// - On leaving the edit, a text that is a number ("-" then "." may lead, a
//   digit must follow) becomes the value (through the spin's SetValue when
//   there is a spin, which may refuse it) and is shown formatted; anything
//   else stays as typed and the value does not change.
// - The spin keeps the double range and step itself; the up-down control
//   counts positions 0 .. trunc(span / step). Values are rounded to
//   `decimals` places (halves away from zero), |v| < 0.0001 is 0, and then
//   clamped into the range. An arrow click adds one step per position,
//   updates the buddy and selects its text when it has the focus.

#include "platform/mfc/Controls.h"

class CBDoubleSpin;

class CBDoubleEdit : public CEdit {
    DECLARE_DYNCREATE(CBDoubleEdit)
public:
    void Format();

    double value = 0.0;
    int decimals = 1;
    CBDoubleSpin* spin = nullptr;

protected:
    void OnKillFocus(CWnd* newWindow);
    LRESULT OnSetText(WPARAM, LPARAM text);
    LRESULT OnGetText(WPARAM size, LPARAM buffer);
    LRESULT OnGetTextLength(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// Whether a text counts as a number for the edit.
bool IsDoubleEditNumber(const char* text);
// Rounds to `decimals` places, halves away from zero.
double RoundToDecimals(double value, int decimals);

class CBDoubleSpin : public CSpinButtonCtrl {
public:
    void SetRange(double lower, double upper, double step);
    BOOL SetValue(double candidate);
    double GetValue();

    double minimum = 0.0;
    double maximum = 1.0;
    double step = 0.1;
    double value = 0.0;
    int decimals = 1;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDeltaPos(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void Normalise();
    void SyncBuddy();
};
