#pragma once
// Behaviour a program may choose for all its forms and controls. Everything
// is off by default: the library behaves as described elsewhere unless a
// program opts in at start-up (the point-of-sale program does).

#include <functional>

struct TProgramHooks {
    // With Ctrl or Alt held no key is a dialog key (the control gets it), and
    // the arrows are dialog keys only for controls without Tag bit 30.
    bool ModifiedKeysToControl = false;
    // A focus error names the control (or form): "eCijena Cannot focus ...".
    bool NameInFocusError = false;
    // Closing a form whose Tag has a low byte other than 0 carries out the
    // close action first and runs OnClose afterwards.
    bool CloseActionFirst = false;
    // The question a data grid asks before deleting a record (true: delete);
    // empty: the library's own confirmation.
    std::function<bool()> ConfirmGridDelete;
};

TProgramHooks& ProgramHooks();
