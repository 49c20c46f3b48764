// The full-date dialog IDD_DATE and the month dialog IDD_AFFIMONTH, and the
// date fields they share with the person entry dialog.

#include "ritmex/App.h"
#include "ritmex/DateFields.h"
#include "ritmex/Dialogs.h"
#include "ritmex/MainWindow.h"
#include "ritmex/ResourceIds.h"

#include <algorithm>

namespace ritmex {

// Fills, reads and checks the date fields of the dialogs. A caller leaves the starting text in the
// state's dateExchange; DateEntryDialog shows it through FillDateFields, and on OK reads the
// fields back and passes them to the check of its DateEntryKind. An accepted date goes into
// dateResult and ends the dialog with 1, while a refusal keeps it open with a message. The two
// dialog procedures differ only in the DateEntryKind they hand over.
void FillDateFields(HWND dialog, const DateText& text, bool withDay)
{
    int monthItem = -1;
    for (int i = 0; i < 12; ++i) {
        SendDlgItemMessage(dialog, kMonthCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kMonthAbbreviations[i]));
        // The first abbreviation that begins with the given month text is taken, so an empty text
        // selects the first month. Without a match the index stays −1, which leaves the combo with
        // no selection.
        if (monthItem < 0 && std::string(kMonthAbbreviations[i]).starts_with(text.month)) monthItem = i;
    }
    SendDlgItemMessage(dialog, kMonthCombo, CB_SETCURSEL, WPARAM(monthItem), 0);
    if (withDay) {
        for (int day = 1; day <= 31; ++day) {
            const std::string item = std::to_string(day);
            SendDlgItemMessage(dialog, kDayCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
        BioDate parsed;
        // ParseDateText takes its text by non-const reference, so it gets a copy and the caller's
        // text stays as it is.
        DateText copy = text;
        ParseDateText(copy, parsed);
        // Items count from 0 and days from 1: day 15 is item 14.
        SendDlgItemMessage(dialog, kDayCombo, CB_SETCURSEL, WPARAM(int(parsed.day) - 1), 0);
        SendDlgItemMessage(dialog, kDayCombo, CB_LIMITTEXT, kDayChars, 0);
    }
    SendDlgItemMessage(dialog, kYearEdit, EM_LIMITTEXT, kYearChars, 0);
    SetDlgItemText(dialog, kYearEdit, text.year.c_str());
}

std::string DialogItemText(HWND dialog, int id, int maxChars)
{
    char buffer[256] = {};
    // The size given to GetDlgItemText includes the terminator, hence the extra 1: a year of 4
    // characters needs 5. The buffer size caps larger requests.
    GetDlgItemText(dialog, id, buffer, std::min(int(sizeof buffer), maxChars + 1));
    return buffer;
}

DateText ReadDateFields(HWND dialog, bool withDay)
{
    DateText text;
    const LRESULT item = SendDlgItemMessage(dialog, kMonthCombo, CB_GETCURSEL, 0, 0);
    // With nothing selected the combo answers −1; the month then stays empty and is left for the
    // check to judge.
    if (item >= 0 && item < 12) text.month = kMonthAbbreviations[item];
    if (withDay) text.day = DialogItemText(dialog, kDayCombo, kDayChars);
    text.year = DialogItemText(dialog, kYearEdit, kYearChars);
    return text;
}

void ShowLineMessage(HWND dialog, int lineId, int textId)
{
    const std::string text = textId ? LoadTextResource(textId) : std::string();
    SetDlgItemText(dialog, lineId, text.c_str());
}

namespace {

// What tells the full-date dialog from the month dialog.
struct DateEntryKind {
    int helpContext;
    bool withDay;
    // Returns `accepted` for a good entry; another result is used as the id of the text that
    // explains the refusal.
    int (*check)(DateText&, BioDate&);
    int accepted;
};

// The dialog procedure both date dialogs share: the entered text is checked
// on OK, and a refusal is written into the dialog's message line.
INT_PTR DateEntryDialog(const DateEntryKind& kind, HWND dialog, UINT message, WPARAM wParam)
{
    ViewState& state = App().state;
    switch (message) {
        case WM_INITDIALOG:
            state.helpContext = kind.helpContext;
            CenterDialog(dialog);
            FillDateFields(dialog, state.dateExchange, kind.withDay);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK: {
                    // Overwrites the starting text even if the entry is refused, so callers that
                    // reopen the dialog set dateExchange again.
                    state.dateExchange = ReadDateFields(dialog, kind.withDay);
                    BioDate date;
                    const int check = kind.check(state.dateExchange, date);
                    if (check != kind.accepted) {
                        ShowLineMessage(dialog, kMessageLine, check);
                        return TRUE;
                    }
                    // Written only after the check has passed, so a refused or cancelled entry
                    // leaves the earlier result untouched.
                    state.dateResult = date;
                    EndDialog(dialog, 1);
                    return TRUE;
                }
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
                case IDHELP: OpenHelp(dialog, HELP_CONTEXT, kind.helpContext); return TRUE;
                // Kept apart from the default case, which would answer a notification from the
                // message line by clearing that same line.
                case kMessageLine: return FALSE;
                // Activity in another control, such as typing a new year, removes the old refusal.
                default: ShowLineMessage(dialog, kMessageLine, 0); return FALSE;
            }
        default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK DateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    static const DateEntryKind fullDate{kHelpDate, true, CheckDateEntry, kDateAccepted};
    return DateEntryDialog(fullDate, dialog, message, wParam);
}

INT_PTR CALLBACK MonthDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    static const DateEntryKind month{kHelpMonth, false, CheckMonthEntry, kMonthAccepted};
    return DateEntryDialog(month, dialog, message, wParam);
}

}  // namespace ritmex
