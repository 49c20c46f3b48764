#pragma once
// What the browsing dialogs (the Graphics Browser, the Quotarium) share around
// their listing and search passes: the Start/Stop Search button that runs a
// pass or stops the running one, the busy state, the count line, the keyword
// edit with the category words put into it, Prev and Next over the found list
// and the dialog's help. What each dialog lists and how stays its own.

#include "platform/win/WinWindows.h"

#include <functional>
#include <string>

class CBBitmapButton;
class CBBusyAnimation;

namespace searchpass {

// Start Search pressed: with no pass running it shows "Stop Search", runs
// `pass` with `searching` set and shows "Start Search" again (true). With one
// running it only clears `searching`, which the running pass's message pump
// sees and stops at (false).
bool StartOrStop(HWND dialog, int startSearchId, BOOL& searching, const std::function<void()>& pass);

// The busy state of a pass: the animation plays in the place of `hiddenId`
// (hidden meanwhile) under the wait cursor; off, it closes and the control
// shows again.
void ShowBusy(HWND dialog, CBBusyAnimation& animation, int hiddenId, bool on);

// The count line: "<count> <what> Found".
void ShowFoundCount(HWND dialog, int countId, int count, const char* what);

// A control's whole text.
std::string ItemText(HWND dialog, int id);

// The category dialog's words put in at the keyword edit's caret, the edit's
// text then trimmed; focus goes to Start Search. Returns the edit's text.
std::string InsertKeywords(HWND dialog, int editId, int startSearchId, const std::string& words);

// The Prev and Next buttons attached, not subclassed: they keep the class's
// own handling of clicks and draw their pictures when the dialog passes their
// drawing on.
void AttachPrevNext(HWND dialog, CBBitmapButton& prev, int prevId, CBBitmapButton& next, int nextId);

// Prev (-1) or Next (+1) in a list: false when the selection is at that end.
bool StepSelection(HWND list, int step);

// The help of the dialog's template.
void ShowHelp(HWND dialog, UINT templateId);

}  // namespace searchpass
