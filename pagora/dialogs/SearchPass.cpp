// The browsing dialogs' shared pass pieces: Start/Stop Search, the busy
// state, the count line, the keyword edit, Prev/Next and help.

#include "pagora/dialogs/SearchPass.h"

#include "pagora/dialogs/BusyAnimation.h"
#include "pagora/dialogs/PictureControls.h"
#include "platform/base/Text.h"
#include "platform/win/Resources.h"

#include <cstdio>

namespace searchpass {

// Holds the steps that browsing dialogs share around a search: starting and stopping a pass,
// showing its progress and result, editing keywords and moving through the found list. The
// functions keep no state of their own; the dialog passes in its window, control ids and search
// flag. One button both starts and stops, so a second press re-enters the first function while the
// pass is still running inside it.
bool StartOrStop(HWND dialog, int startSearchId, BOOL& searching, const std::function<void()>& pass)
{
    if (searching) {
        // Clearing the flag is only a request: the outer call, still inside the pass, returns
        // later and resets label and flag itself.
        searching = FALSE;
        ::SetDlgItemText(dialog, startSearchId, "Start Search");
        return false;
    }
    searching = TRUE;
    ::SetDlgItemText(dialog, startSearchId, "Stop Search");
    pass();
    ::SetDlgItemText(dialog, startSearchId, "Start Search");
    searching = FALSE;
    return true;
}

void ShowBusy(HWND dialog, CBBusyAnimation& animation, int hiddenId, bool on)
{
    ::SetCursor(::LoadCursor(nullptr, on ? IDC_WAIT : IDC_ARROW));
    ::ShowWindow(::GetDlgItem(dialog, hiddenId), on ? SW_HIDE : SW_SHOW);
    if (on) {
        animation.Open();
        animation.Play();
    } else {
        animation.Close();
    }
}

void ShowFoundCount(HWND dialog, int countId, int count, const char* what)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d %s Found", count, what);
    ::SetDlgItemText(dialog, countId, text);
}

std::string ItemText(HWND dialog, int id)
{
    HWND item = ::GetDlgItem(dialog, id);
    // The extra byte is for the terminator GetWindowText writes; the resize below then cuts the
    // text to the characters really copied.
    std::string text(std::size_t(::GetWindowTextLength(item)) + 1, '\0');
    text.resize(std::size_t(::GetWindowText(item, text.data(), int(text.size()))));
    return text;
}

std::string InsertKeywords(HWND dialog, int editId, int startSearchId, const std::string& words)
{
    HWND edit = ::GetDlgItem(dialog, editId);
    // The spaces keep the words from running into their neighbours: "cat" put in after "dog" gives
    // "dog cat ", and the trim drops the last space.
    const std::string spaced = " " + words + " ";
    ::SendMessage(edit, EM_REPLACESEL, TRUE, LPARAM(spaced.c_str()));
    const std::string text = Trim(ItemText(dialog, editId));
    ::SetWindowText(edit, text.c_str());
    ::SetFocus(::GetDlgItem(dialog, startSearchId));
    return text;
}

void AttachPrevNext(HWND dialog, CBBitmapButton& prev, int prevId, CBBitmapButton& next, int nextId)
{
    prev.Attach(::GetDlgItem(dialog, prevId));
    next.Attach(::GetDlgItem(dialog, nextId));
    prev.LoadBitmaps("&PREVU", "&PREVD", "&PREVF", "&PREVX");
    next.LoadBitmaps("&NEXTRU", "&NEXTRD", "&NEXTRF", "&NEXTRX");
}

bool StepSelection(HWND list, int step)
{
    const int selection = int(::SendMessage(list, LB_GETCURSEL, 0, 0));
    const int count = int(::SendMessage(list, LB_GETCOUNT, 0, 0));
    const int next = selection + step;
    // With no selection LB_GETCURSEL gives -1, so Next goes to row 0 while Prev yields -2 and is
    // refused.
    if (next < 0 || next >= count) return false;
    ::SendMessage(list, LB_SETCURSEL, WPARAM(next), 0);
    return true;
}

void ShowHelp(HWND dialog, UINT templateId)
{
    char file[260] = {};
    ::LoadString(nullptr, 158, file, sizeof file);
    ::WinHelp(dialog, file, HELP_CONTEXT, templateId);
}

}  // namespace searchpass
