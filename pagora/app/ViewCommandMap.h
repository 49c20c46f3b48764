#pragma once
// The view's command table: one row for each command (or run of commands)
// the layout view takes, with what runs it and the rule of its menu entry,
// palette button and context-menu item. The view's command routing
// (CPubView::OnCmdMsg) reads only this table, so the menus, the accelerators,
// the tools palette and the right button's menus all see the same rules.
//
// A command whose work is not built has no row: nothing takes it and its
// entry stays greyed. A disabled command never runs from a menu or a key
// (the frame asks the rule first) nor from the Delete key; the program's own
// bars that send a command straight to the view leave it to the handler.

#include "platform/win/WinTypes.h"

#include <vector>

class CPubView;
class CCmdUI;

struct CBViewCommand {
    UINT first = 0;
    UINT last = 0;
    // Runs the command (its id given); none: the row only rules the entry,
    // nothing runs (the always-greyed entries).
    void (*run)(CPubView& view, UINT id) = nullptr;
    // Whether it may be chosen now; none: always.
    bool (*enabled)(CPubView& view, UINT id) = nullptr;
    // The entry's tick and text (and anything that follows the selection,
    // such as the palette's swatches); it may also disable the entry.
    void (*decorate)(CPubView& view, CCmdUI& ui) = nullptr;
};

// The command's row, or none.
const CBViewCommand* FindViewCommand(UINT id);
// Every row, in the order of the menus.
const std::vector<CBViewCommand>& ViewCommandTable();

// The texts of the Modify entry (Edit Text, Replace Graphic, Modify Line,
// Modify Box, each with its Enter).
void RegisterViewCommandStrings();
