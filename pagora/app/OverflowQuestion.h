#pragma once
// What a press on a story's overflow marker leads to:
// - AskOverflowQuestion: the Overflow Text dialog (CBOverflowDlg): whether
//   to add a page and link the story into it; TRUE for Yes and OK. The one
//   place the question is asked.
// - OverflowIntoNewPage: after a Yes, the Add Page command; when it turned
//   the view to a new page that has a text box, the overflowing box is linked
//   to that box, which becomes the selection.
// - ShowUnlinkableOverflowMessage: mastheads, headers and footers cannot
//   overflow into another box; the message says what to do instead.
// - RunAddPageCommand: the view's Add Page command (32817) through the usual
//   command route (its dialog, the new pages and their undo step).

#include "platform/win/Windows.h"

class CPubView;
class CWnd;

constexpr UINT ID_PAGE_ADD = 32817;

BOOL AskOverflowQuestion(CWnd* owner);
BOOL OverflowIntoNewPage(CPubView* view, DWORD boxId);
void ShowUnlinkableOverflowMessage(CPubView* view);
BOOL RunAddPageCommand(CPubView* view);
