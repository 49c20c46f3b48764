// The standard controls: label, edit, memo, button, check box, radio button, group box, combo box
// and list box.
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

#include "platform/base/Croatian.h"
#include "platform/base/Text.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ProgramHooks.h"

namespace {
// Holds the state and input handling of the standard controls. WantsKey tells which keys a control
// claims, DefaultKeyDown acts on navigation keys and DefaultChar on typed characters. Edits keep
// their text in buffer_ and report through Change, which in a memo also refreshes the line list.
// The combo and list boxes keep items_ and itemIndex_ in step through the items' OnChange; there
// SelectItem raises the events of a user's choice, while SetItemIndex sets the state silently.
bool IsArrowOrPage(WORD key)
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}
}  // namespace

// ---- TCustomEdit ----

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    Color = clWindow;
    SetBounds(0, 0, 121, 21);
}

vcl::LetterCase TCustomEdit::Case() const
{
    switch (charCase_) {
        case ecUpperCase: return vcl::LetterCase::Upper;
        case ecLowerCase: return vcl::LetterCase::Lower;
        default: return vcl::LetterCase::Normal;
    }
}

// The case is applied before the comparison, so setting "abc" in an upper-case edit that shows
// "ABC" is no change. A real change puts the caret at the start and calls Change; Modified is left
// alone.
void TCustomEdit::SetText(const std::string& text)
{
    const std::string cased = vcl::ApplyCase(text, Case());
    if (cased == buffer_.Text()) {
        // The program's name and code edits hear an empty text set again.
        if (cased.empty() && Tag == 55 && ProgramHooks().EmptyTextAgainOnTag55) Change();
        return;
    }
    buffer_.SetText(cased);
    buffer_.SetSelStart(0);
    Change();
}

// Passing the present text through SetText converts it and raises Change only if a letter differs.
// Going back to normal case does not restore the earlier letters.
void TCustomEdit::SetCharCase(TEditCharCase charCase)
{
    charCase_ = charCase;
    SetText(buffer_.Text());
}

// Unlike typing, this passes 0 instead of MaxLength and does not set Modified.
void TCustomEdit::SetSelText(const std::string& text)
{
    if (buffer_.ReplaceSelection(Utf8ToUtf32(vcl::ApplyCase(text, Case())), 0)) Change();
}

void TCustomEdit::SelectAll()
{
    buffer_.SetSelStart(0);
    buffer_.SetSelLength(buffer_.Length());
}

void TCustomEdit::Change()
{
    if (OnChange) OnChange(this);
}

bool TCustomEdit::WantsKey(WORD key, TShiftState) const
{
    return IsArrowOrPage(key);
}

void TCustomEdit::DoEnter()
{
    if (AutoSelect) SelectAll();
    TWinControl::DoEnter();
}

namespace {
// The up-down beside an edit that takes the edit's arrow keys, or null.
TUpDown* UpDownOf(const TWinControl* edit)
{
    if (!edit->Parent()) return nullptr;
    // The first up-down in the parent's order that is tied to this edit, takes arrow keys and is
    // enabled wins.
    for (int i = 0; i < edit->Parent()->ControlCount(); ++i)
        if (auto* upDown = dynamic_cast<TUpDown*>(edit->Parent()->Controls(i)))
            if (upDown->Associate == edit && upDown->ArrowKeys && upDown->Enabled()) return upDown;
    return nullptr;
}
}  // namespace

void TCustomEdit::DefaultKeyDown(WORD key, TShiftState shift)
{
    if ((key == VK_UP || key == VK_DOWN) && !shift.Contains(ssCtrl))
        if (TUpDown* upDown = UpDownOf(this)) {
            // The arrows step the number the edit shows.
            if (key == VK_UP)
                upDown->StepUp();
            else
                upDown->StepDown();
            return;
        }
    // Windows reports AltGr as Ctrl+Alt, so Alt is ruled out to leave AltGr characters alone.
    if (key == 'A' && shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        SelectAll();  // Ctrl+A takes the whole text, as in any edit
        return;
    }
    switch (key) {
        case VK_DELETE:
            if (!ReadOnly && buffer_.DeleteForward()) {
                Modified = true;
                Change();
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
            if (shift.Contains(ssShift)) {  // Shift with a caret key selects, as in any edit
                const int caret = buffer_.Caret();
                // The target is not clamped here: Left at the start passes -1, and the buffer has
                // to deal with it.
                buffer_.ExtendSelection(key == VK_LEFT    ? caret - 1
                                        : key == VK_RIGHT ? caret + 1
                                        : key == VK_HOME  ? 0
                                                          : buffer_.Length());
            } else if (key == VK_LEFT) {
                // A selection collapses to its near end instead of moving one step. With start 2
                // and length 3, Left goes to 2 and Right to 5.
                buffer_.MoveCaret(SelLength() > 0 ? SelStart() : SelStart() - 1);
            } else if (key == VK_RIGHT) {
                buffer_.MoveCaret(SelLength() > 0 ? SelStart() + SelLength() : SelStart() + 1);
            } else {
                buffer_.MoveCaret(key == VK_HOME ? 0 : buffer_.Length());
            }
            break;
        default: break;
    }
}

void TCustomEdit::DefaultChar(TChar key)
{
    if (ReadOnly) return;
    bool changed = false;
    // Code 8 is Backspace; the other codes below 32 insert nothing.
    if (key == 8)
        changed = buffer_.Backspace();
    else if (key >= 32)
        changed = buffer_.ReplaceSelection(std::u32string(1, vcl::ApplyCase(key, Case())), MaxLength);
    if (changed) {
        Modified = true;
        Change();
    }
}

// ---- TMemo ----

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner)
{
    AutoSelect = false;
    SetBounds(0, 0, 185, 89);
    // Carries edits of the line list into the buffer. syncing_ stays set during SetText so that
    // Change does not write the lines back, yet OnChange is still raised. Lines "a" and "b" arrive
    // as "a", CR LF, "b", CR LF and lose the final pair.
    lines_.OnChange = [this] {
        if (syncing_) return;
        std::string text = lines_.Text();
        if (text.size() >= 2) text.resize(text.size() - 2);  // no line break after the last line
        syncing_ = true;
        SetText(text);
        syncing_ = false;
    };
}

bool TMemo::WantsKey(WORD key, TShiftState shift) const
{
    // Ctrl+Enter is claimed even when WantReturns is off.
    if (key == VK_RETURN) return WantReturns || shift.Contains(ssCtrl);
    if (key == VK_TAB) return WantTabs;
    return TCustomEdit::WantsKey(key, shift);
}

void TMemo::DefaultChar(TChar key)
{
    if (ReadOnly) return;
    if (key == '\r') {
        // Enter is stored as the two characters CR LF, the same break the line list uses.
        if (buffer_.ReplaceSelection(U"\r\n", MaxLength)) {
            Modified = true;
            Change();
        }
        return;
    }
    if (key == '\t') {
        if (WantTabs && buffer_.ReplaceSelection(U"\t", MaxLength)) {
            Modified = true;
            Change();
        }
        return;
    }
    TCustomEdit::DefaultChar(key);
}

// Carries buffer edits into the line list, with syncing_ keeping the list's own OnChange from
// coming back here. The lines are refreshed before the event, so a handler finds them in agreement
// with the text.
void TMemo::Change()
{
    if (!syncing_) {
        syncing_ = true;
        lines_.SetText(buffer_.Text());
        syncing_ = false;
    }
    TCustomEdit::Change();
}

// ---- TButton ----

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    SetBounds(0, 0, 75, 25);
}

void TButton::Click()
{
    // The form's result is set before the click is handled, so code run by the click can still
    // change it.
    if (ModalResult != 0)
        if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(ModalResult);
    TWinControl::Click();
}

void TButton::DefaultChar(TChar key)
{
    if (key == ' ') Click();
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    SetBounds(0, 0, 97, 17);
}

// Every real change of state counts as a click, whether it comes from the program or the user;
// setting the same state again is silent.
void TCheckBox::SetState(TCheckBoxState state)
{
    if (state == state_) return;
    state_ = state;
    TWinControl::Click();
}

// With AllowGrayed the cycle is unchecked, checked, grayed and back; without it, grayed is
// skipped.
void TCheckBox::Toggle()
{
    switch (state_) {
        case cbUnchecked: SetState(cbChecked); break;
        case cbChecked: SetState(AllowGrayed ? cbGrayed : cbUnchecked); break;
        case cbGrayed: SetState(cbUnchecked); break;
    }
}

void TCheckBox::DefaultChar(TChar key)
{
    if (key == ' ') Toggle();
}

// ---- TRadioButton ----

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    SetBounds(0, 0, 113, 17);
}

// Radio buttons under one parent form a group. Turning one on turns the others off through this
// same method, which returns early for false, so the recursion ends there and only the newly
// checked button gets a click.
void TRadioButton::SetChecked(bool checked)
{
    if (checked == checked_) return;
    checked_ = checked;
    if (!checked) return;
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i)); other && other != this)
                other->SetChecked(false);
    TWinControl::Click();
}

void TRadioButton::DefaultChar(TChar key)
{
    if (key == ' ') SetChecked(true);
}

// ---- TComboBox ----

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    Color = clWindow;
    SetBounds(0, 0, 145, 21);
    items_.OnChange = [this] { ItemsChanged(); };
}

// The index is kept by position, not by text: an item inserted above the chosen one makes a
// drop-down list show a different item. An editable box keeps its text.
void TComboBox::ItemsChanged()
{
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    if (Style == csDropDownList) buffer_.SetText(itemIndex_ >= 0 ? items_[itemIndex_] : std::string());
}

// An index out of range becomes -1, which also empties the text, in either style.
void TComboBox::SetItemIndex(int index)
{
    if (index < -1 || index >= items_.Count()) index = -1;
    itemIndex_ = index;
    buffer_.SetText(index >= 0 ? items_[index] : std::string());
}

void TComboBox::SetText(const std::string& text)
{
    if (Style == csDropDownList) {
        // Only an item can be shown: the text selects it.
        SetItemIndex(items_.IndexOf(text));
        return;
    }
    if (text == buffer_.Text()) return;
    buffer_.SetText(text);
    itemIndex_ = items_.IndexOf(text);
    if (OnChange) OnChange(this);
}

// The index and text are in place before the click and OnChange run. Both are raised even if the
// item was already chosen, as with Down on the last one.
void TComboBox::SelectItem(int index)
{
    if (index < 0 || index >= items_.Count()) return;
    SetItemIndex(index);
    TWinControl::Click();
    if (OnChange) OnChange(this);
}

bool TComboBox::WantsKey(WORD key, TShiftState) const
{
    return IsArrowOrPage(key);
}

void TComboBox::DefaultKeyDown(WORD key, TShiftState)
{
    if (items_.Count() == 0) return;
    // With nothing chosen the index is -1, and both Down and Up lead to item 0.
    if (key == VK_DOWN)
        SelectItem(std::min(itemIndex_ + 1, items_.Count() - 1));
    else if (key == VK_UP)
        SelectItem(std::max(itemIndex_ - 1, 0));
    else if (key == VK_HOME)
        SelectItem(0);
    else if (key == VK_END)
        SelectItem(items_.Count() - 1);
}

void TComboBox::DefaultChar(TChar key)
{
    if (Style == csDropDownList) {
        // A letter picks the next item that starts with it.
        if (key < 32 || items_.Count() == 0) return;
        const std::string letter = Utf32ToUtf8(std::u32string(1, key));
        // The search begins after the current item, wraps round and ends on the current item
        // itself. With 5 items and index 3 it visits 4, 0, 1, 2, 3; with index -1 it starts at 0.
        for (int step = 1; step <= items_.Count(); ++step) {
            const int i = (itemIndex_ + step) % items_.Count();
            if (CroatianUpper(Copy(items_[i], 1, 1)) == CroatianUpper(letter)) {
                SelectItem(i);
                return;
            }
        }
        return;
    }
    bool changed = false;
    if (key == 8)
        changed = buffer_.Backspace();
    else if (key >= 32)
        changed = buffer_.ReplaceSelection(std::u32string(1, key), MaxLength);
    if (changed) {
        // Typing drops the link to an item even if the text now equals one; SetText, by contrast,
        // looks the text up.
        itemIndex_ = -1;
        if (OnChange) OnChange(this);
    }
}

// ---- TListBox ----

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner)
{
    TabStop = true;
    Color = clWindow;
    SetBounds(0, 0, 121, 97);
    items_.OnChange = [this] { ItemsChanged(); };
}

// Any change of the items resets the flags to the new count. Of a multiple selection only the item
// at itemIndex_ stays selected.
void TListBox::ItemsChanged()
{
    selected_.assign(std::size_t(items_.Count()), false);
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    if (itemIndex_ >= 0) selected_[std::size_t(itemIndex_)] = true;
}

// Leaves at most this one item selected, even with MultiSelect on.
void TListBox::SetItemIndex(int index)
{
    if (index < -1 || index >= items_.Count()) index = -1;
    itemIndex_ = index;
    selected_.assign(std::size_t(items_.Count()), false);
    if (index >= 0) selected_[std::size_t(index)] = true;
}

bool TListBox::Selected(int index) const
{
    return index >= 0 && index < int(selected_.size()) && selected_[std::size_t(index)];
}

void TListBox::SetSelected(int index, bool selected)
{
    if (index < 0 || index >= int(selected_.size())) return;
    if (!MultiSelect) {
        // Deselecting an item that is not the current one changes nothing. With index 2,
        // deselecting 5 keeps 2, and deselecting 2 gives -1.
        SetItemIndex(selected ? index : (index == itemIndex_ ? -1 : itemIndex_));
        return;
    }
    selected_[std::size_t(index)] = selected;
    // Deselecting leaves itemIndex_ where it was, so it may point at an unselected item.
    if (selected) itemIndex_ = index;
}

// The count has meaning only with MultiSelect; otherwise the result is -1.
int TListBox::SelCount() const
{
    return MultiSelect ? int(std::count(selected_.begin(), selected_.end(), true)) : -1;
}

void TListBox::SetSorted(bool sorted)
{
    sorted_ = sorted;
    if (!sorted) return;
    // The choice follows its text through the sort, so the text is copied before the items move.
    // Among equal texts the first one becomes current. The separate flag tells a chosen empty item
    // from no choice at all.
    const std::string current = itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
    const bool hadSelection = itemIndex_ >= 0;
    items_.Sort();
    if (hadSelection) SetItemIndex(items_.IndexOf(current));
}

void TListBox::SelectItem(int index)
{
    if (index < 0 || index >= items_.Count()) return;
    SetItemIndex(index);
    TWinControl::Click();
}

bool TListBox::WantsKey(WORD key, TShiftState) const
{
    return IsArrowOrPage(key);
}

void TListBox::DefaultKeyDown(WORD key, TShiftState)
{
    if (items_.Count() == 0) return;
    // Each move goes through SetItemIndex, so in a MultiSelect box it drops the other selected
    // items.
    if (key == VK_DOWN)
        SelectItem(std::min(itemIndex_ + 1, items_.Count() - 1));
    else if (key == VK_UP)
        SelectItem(std::max(itemIndex_ - 1, 0));
    else if (key == VK_HOME)
        SelectItem(0);
    else if (key == VK_END)
        SelectItem(items_.Count() - 1);
}
