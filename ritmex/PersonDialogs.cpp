// The persons base editor IDD_BASE, the person entry IDD_PERSDATA and the
// person picker IDD_SELECT.

#include "ritmex/App.h"
#include "ritmex/DateFields.h"
#include "ritmex/Dialogs.h"
#include "ritmex/MainWindow.h"
#include "ritmex/ResourceIds.h"
#include "ritmex/Texts.h"

namespace ritmex {

namespace {

// The record the entry dialog hands back to the editor.
Person pendingRecord;

// Entries under the reserved name can remain in memory after a failed save and are left out of the
// list. A row number is therefore not an index into the base; the other routines go from row to
// name to base.Find.
void fillNames(HWND dialog)
{
    SendDlgItemMessage(dialog, kPersonList, LB_RESETCONTENT, 0, 0);
    for (const Person& person : App().persons.Persons())
        if (person.name != kDeletedName)
            SendDlgItemMessage(dialog, kPersonList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(person.name.c_str()));
}

int listCount(HWND dialog)
{
    return int(SendDlgItemMessage(dialog, kPersonList, LB_GETCOUNT, 0, 0));
}

// With no selection LB_GETCURSEL gives a negative value, and row 0 is used instead. On an empty
// list itemText then returns an empty text for that row.
int selectedItem(HWND dialog)
{
    const LRESULT item = SendDlgItemMessage(dialog, kPersonList, LB_GETCURSEL, 0, 0);
    return item < 0 ? 0 : int(item);
}

std::string itemText(HWND dialog, int item)
{
    // LB_GETTEXTLEN does not count the closing zero, hence the extra byte below. It may also
    // report more than the real length, so the text is cut at its first zero after the copy.
    const LRESULT length = SendDlgItemMessage(dialog, kPersonList, LB_GETTEXTLEN, WPARAM(item), 0);
    if (length < 0) return {};
    std::string text(std::size_t(length) + 1, '\0');
    SendDlgItemMessage(dialog, kPersonList, LB_GETTEXT, WPARAM(item), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

void selectFirst(HWND dialog)
{
    SendDlgItemMessage(dialog, kPersonList, LB_SETCURSEL, 0, 0);
}

// Saves the base; a failure is said at once and leaves the old file.
void save(HWND dialog)
{
    const SaveResult result = App().persons.Save();
    if (result.ok) return;
    std::string text = LoadTextResource(kTextSaveFailed);
    // The resource text must contain %s: when find fails, replace throws std::out_of_range because
    // the position lies beyond the text.
    text.replace(text.find("%s"), 2, result.error);
    ShowMessage(dialog, text);
}

// Passes the name and date to PersonDialogProc through state.chosenName and state.dateExchange,
// and gets the checked result back in pendingRecord when the dialog returns 1. On any other result
// the base and the list stay as they were.
void editPerson(HWND dialog)
{
    PersonsBase& base = App().persons;
    ViewState& state = App().state;
    if (listCount(dialog) == 0) {
        ShowLineMessage(dialog, kBaseMessageLine, 19);
        return;
    }
    // Makes PersonDialogProc accept a name that is already in the base; otherwise changing just
    // the date of a person would be refused as a duplicate.
    base.editing = true;
    const int item = selectedItem(dialog);
    state.chosenName = itemText(dialog, item);
    const int index = base.Find(state.chosenName);
    if (index >= 0) {
        state.dateExchange = FormatDateText(base.Persons()[std::size_t(index)].birth);
        if (RunDialog("IDD_PERSDATA", PersonDialogProc, dialog) == 1) {
            // Overwrites the entry in place, so the person keeps the same position in the file.
            // The list has no call to change a row, so the old row is deleted and the new name
            // added.
            base.Persons()[std::size_t(index)] = pendingRecord;
            SendDlgItemMessage(dialog, kPersonList, LB_DELETESTRING, WPARAM(item), 0);
            SendDlgItemMessage(
                dialog, kPersonList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pendingRecord.name.c_str()));
            save(dialog);
            selectFirst(dialog);
        }
    }
    // Must be reset on the cancelled path too, or the next addPerson would skip the duplicate
    // check.
    base.editing = false;
    // The entry dialog set its own help context when it opened; F1 has to lead to the editor's
    // page again.
    state.helpContext = kHelpBase;
}

// Uses the same dialog as editPerson, but with an empty name and date and with base.editing left
// off, so an existing name is refused.
void addPerson(HWND dialog)
{
    PersonsBase& base = App().persons;
    ViewState& state = App().state;
    // Tested before the dialog opens, because Append itself sets no limit.
    if (base.Full()) {
        ShowLineMessage(dialog, kBaseMessageLine, 17);
        return;
    }
    state.chosenName.clear();
    state.dateExchange = DateText{};
    if (RunDialog("IDD_PERSDATA", PersonDialogProc, dialog) == 1) {
        // The person is added to memory first, as Save writes the whole base from there.
        base.Append(pendingRecord);
        save(dialog);
        SendDlgItemMessage(dialog, kPersonList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pendingRecord.name.c_str()));
        selectFirst(dialog);
    }
    state.helpContext = kHelpBase;
    ShowLineMessage(dialog, kBaseMessageLine, 0);
}

// Removal goes by name: the entry is renamed to the reserved name, Save leaves that entry out, and
// Load rebuilds the base without it. When saving fails, the renamed entry stays in memory and is
// left out by the next save.
void removePerson(HWND dialog)
{
    PersonsBase& base = App().persons;
    if (listCount(dialog) == 0) {
        ShowLineMessage(dialog, kBaseMessageLine, 19);
        return;
    }
    const int item = selectedItem(dialog);
    // Read before the row is deleted, since afterwards the same row number would mean the next
    // person.
    const std::string name = itemText(dialog, item);
    SendDlgItemMessage(dialog, kPersonList, LB_DELETESTRING, WPARAM(item), 0);
    base.MarkDeleted(name);
    const SaveResult result = base.Save();
    if (result.ok) {
        // Reading the file back closes the gap the removed person left.
        base.Load();
    } else {
        std::string text = LoadTextResource(kTextSaveFailed);
        text.replace(text.find("%s"), 2, result.error);
        ShowMessage(dialog, text);
    }
    selectFirst(dialog);
}

// The line above the picker's list: name, two blanks, date of birth.
void showSelected(HWND dialog, bool setResult)
{
    PersonsBase& base = App().persons;
    // An empty list gives an empty name, which Find does not match, so the line then stays
    // unchanged.
    const int index = base.Find(itemText(dialog, selectedItem(dialog)));
    if (index < 0) return;
    const Person& person = base.Persons()[std::size_t(index)];
    const std::string line =
        person.name + "  " +
        (IsUsableDate(person.birth) ? DateToString(person.birth) : LoadTextResource(kTextBadStoredDate));
    SetDlgItemText(dialog, kSelectLine, line.c_str());
    // An unusable date is shown as a text but does not overwrite the earlier result.
    if (setResult && IsUsableDate(person.birth)) App().state.dateResult = person.birth;
}

// Takes the selected person as the result; false when its stored date cannot be used.
bool choose(HWND dialog)
{
    PersonsBase& base = App().persons;
    const int index = base.Find(itemText(dialog, selectedItem(dialog)));
    if (index < 0) return false;
    const Person& person = base.Persons()[std::size_t(index)];
    // The line above the list then shows the bad-date text, and the false result keeps the picker
    // open for another choice.
    if (!IsUsableDate(person.birth)) {
        showSelected(dialog, false);
        return false;
    }
    // Date and name are set together, so after a true result both belong to the same person.
    App().state.dateResult = person.birth;
    App().state.chosenName = person.name;
    return true;
}

}  // namespace

// Every action saves at once, so OK and Cancel differ only in the returned value, and Cancel takes
// nothing back.
INT_PTR CALLBACK BaseDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG:
            App().state.helpContext = kHelpBase;
            CenterDialog(dialog);
            fillNames(dialog);
            selectFirst(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kBaseEdit: editPerson(dialog); return TRUE;
                case kPersonList:
                    // The list also reports other events, such as a changed selection; these need
                    // no action here.
                    if (HIWORD(wParam) == LBN_DBLCLK) editPerson(dialog);
                    return TRUE;
                case kBaseAdd: addPerson(dialog); return TRUE;
                case kBaseRemove: removePerson(dialog); return TRUE;
                case IDOK: EndDialog(dialog, 1); return TRUE;
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
                case IDHELP: OpenHelp(dialog, HELP_CONTEXT, kHelpBase); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

INT_PTR CALLBACK PersonDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    ViewState& state = App().state;
    switch (message) {
        case WM_INITDIALOG:
            state.helpContext = kHelpPersonData;
            CenterDialog(dialog);
            // The limit applies to typing only. Whether the name fits its record in the code page
            // is checked by IsStorableName on OK.
            SendDlgItemMessage(dialog, kNameEdit, EM_LIMITTEXT, kMaxNameChars, 0);
            SetDlgItemText(dialog, kNameEdit, state.chosenName.c_str());
            FillDateFields(dialog, state.dateExchange, true);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK: {
                    state.chosenName = DialogItemText(dialog, kNameEdit);
                    state.dateExchange = ReadDateFields(dialog, true);
                    const PersonsBase& base = App().persons;
                    int problem = 0;
                    // The first problem found wins: an empty name, then a duplicate, the reserved
                    // name, and a name that cannot be stored. The reserved name must be refused
                    // because Save would silently leave such a person out.
                    if (state.chosenName.empty())
                        problem = 16;
                    else if (!base.editing && base.Find(state.chosenName) >= 0)
                        problem = 18;
                    else if (state.chosenName == kDeletedName)
                        problem = kTextReservedName;
                    else if (!IsStorableName(state.chosenName))
                        problem = kTextNameNotStorable;
                    BioDate date;
                    // The date is checked only once the name is good, so the user sees one message
                    // at a time.
                    if (problem == 0) problem = CheckDateEntry(state.dateExchange, date);
                    if (problem != 0) {
                        ShowLineMessage(dialog, kMessageLine, problem);
                        return TRUE;
                    }
                    // Written only after all checks, and before EndDialog lets the caller go on
                    // and read it.
                    pendingRecord = Person{state.chosenName, date};
                    EndDialog(dialog, 1);
                    return TRUE;
                }
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
                case IDHELP: OpenHelp(dialog, HELP_CONTEXT, kHelpPersonData); return TRUE;
                // Keeps the default branch below from writing to the message line in answer to a
                // notification from that line itself.
                case kMessageLine: return FALSE;
                default: ShowLineMessage(dialog, kMessageLine, 0); return FALSE;
            }
        default: return FALSE;
    }
}

// Returns 1 with the person's date in state.dateResult and the name in state.chosenName, and 0
// when nothing was chosen.
INT_PTR CALLBACK SelectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG:
            App().state.helpContext = kHelpSelect;
            CenterDialog(dialog);
            fillNames(dialog);
            if (listCount(dialog) > 0) {
                selectFirst(dialog);
                // Shows the first person without touching dateResult, so merely opening the picker
                // does not change it.
                showSelected(dialog, false);
            }
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kPersonList:
                    if (HIWORD(wParam) == LBN_SELCHANGE) {
                        // Moving the selection already writes a usable date to dateResult. That
                        // value alone does not mean that the picker was accepted; the return value
                        // 1 does.
                        showSelected(dialog, true);
                    } else if (HIWORD(wParam) == LBN_DBLCLK) {
                        showSelected(dialog, true);
                        if (choose(dialog)) EndDialog(dialog, 1);
                    }
                    return TRUE;
                case IDOK:
                    // With no persons there is nothing to choose, so OK closes the dialog like
                    // Cancel instead of leaving it open.
                    if (listCount(dialog) == 0)
                        EndDialog(dialog, 0);
                    else if (choose(dialog))
                        EndDialog(dialog, 1);
                    return TRUE;
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
                case IDHELP: OpenHelp(dialog, HELP_CONTEXT, kHelpSelect); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

}  // namespace ritmex
