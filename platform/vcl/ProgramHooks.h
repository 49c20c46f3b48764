#pragma once
// Behaviour a program may choose for all its forms and controls. Everything
// is off by default: the library behaves as described elsewhere unless a
// program opts in at start-up (the point-of-sale program does).

#include <functional>
#include <string>

class TCustomForm;
class TDataSet;
class TFont;
class TWinControl;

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
    // Setting an edit's empty text again notifies a change when its Tag is 55.
    bool EmptyTextAgainOnTag55 = false;
    // Data-aware edits, check boxes and lookup list boxes take a typed
    // character only while their data set is active (the form's key preview
    // still sees it); a field link hears a record change only then, and
    // writes its control's data only in edit or insert state. A data-aware
    // edit keeps the MaxLength it was given.
    bool DataControlsNeedActiveDataSet = false;
    bool DataEditKeepsMaxLength = false;
    // A data check box is greyed only without a field or records; a null or
    // unmatched value shows unchecked.
    bool CheckBoxGreyOnlyWithoutData = false;
    // A form whose Tag is positive gives up its windows when it hides; they
    // are made again when it shows.
    bool HiddenFormsReleaseWindows = false;
    // Runs before the window of a control owned by a form is made.
    std::function<void(TCustomForm& owner)> BeforeCreateWindow;
    // How a font scales by M/D with its control (empty: the size by MulDiv).
    std::function<void(TFont& font, int M, int D)> ScaleFont;
    // The older lookup controls, shown, with a value: stands the list's
    // table on the record whose lookup field holds it.
    std::function<void(TDataSet& list, const std::string& lookupField, const std::string& value)> FindLookupValue;
    // The fields the older lookup controls' lists show, from their lookup
    // field and LookupDisplay (empty: LookupDisplay as given).
    std::function<std::string(const std::string& lookupField, const std::string& display)> LookupDisplayFields;
    // When their list's data set opens, the older lookup controls raise the
    // field-not-found error for a lookup or display field it lacks.
    bool LookupMissingFieldRaises = false;
    // A windowed control other than a form was shown or hidden while its
    // parent shows (a form's own showing is the form's business).
    std::function<void(TWinControl& control, bool showing)> ShowingChanged;
    // Runs a control's OnEnter or OnExit handler (empty: it is called).
    std::function<void(const std::function<void()>& handler)> AroundEnterExit;
};

TProgramHooks& ProgramHooks();
