// Lookup controls: a field of one data set (DataSource, DataField) chosen from the records of
// another (the list: ListSource, KeyField, ListField).
#include "platform/vcl/DBLookup.h"

#include <algorithm>

#include "platform/base/Croatian.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/vcl/DBRecordBuffer.h"
#include "platform/vcl/ProgramHooks.h"

namespace {

// Two nulls match, but a null never matches a value. Other keys compare as text, which lets
// ShowValue find an item from the string it was given, whatever type the key field has.
bool SameKey(const Variant& a, const Variant& b)
{
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    return a.AsString() == b.AsString();
}

// Cuts at semicolons, trims each piece and drops the empty ones: "NAME; CITY;" gives NAME and
// CITY. When no semicolon is left, end becomes list.size(), so start moves past the size and the
// loop stops.
std::vector<std::string> SplitFields(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        std::string name = Trim(list.substr(start, end - start));
        if (!name.empty()) names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

bool IsStepKey(WORD key)
{
    return key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END || key == VK_PRIOR || key == VK_NEXT;
}

// The item a stepping key leads to from `index` in a list of `count`.
int Step(WORD key, int index, int count, int page)
{
    // Expects a count of at least 1, which the callers test first. An index of -1 (nothing
    // selected) is allowed: Up and Down both lead to item 0 from there.
    switch (key) {
        case VK_UP: return std::max(index - 1, 0);
        case VK_DOWN: return std::min(index + 1, count - 1);
        case VK_HOME: return 0;
        case VK_END: return count - 1;
        case VK_PRIOR: return std::max(index - page, 0);
        // With nothing selected the page counts from item 0: a page of 8 in a list of 20 leads to
        // 8, while from 15 it stops at 19.
        case VK_NEXT: return std::min(std::max(index, 0) + page, count - 1);
        default: return index;
    }
}

// The search text after a typed character, and the item it finds: the
// letters typed so far go on when the longer text still finds an item,
// otherwise the letter starts a new search.
int Search(const TLookupList& list, std::string& searchText, TChar key)
{
    // Backspace works on UTF-32 so that a whole letter goes, not one byte of it. The shortened
    // text is stored even when -1 is returned, so callers must treat -1 after a Backspace as a
    // change of the text.
    if (key == 8) {
        std::u32string text = Utf8ToUtf32(searchText);
        if (text.empty()) return -1;
        text.pop_back();
        searchText = Utf32ToUtf8(text);
        return searchText.empty() ? -1 : list.FindPrefix(searchText);
    }
    // With items "Ana" and "Boris", typing A finds Ana. B then makes "AB", which finds nothing, so
    // the search restarts as "B" and finds Boris. If that fails too, searchText keeps its old
    // value.
    std::string longer = searchText;
    AppendUtf8(longer, key);
    int found = list.FindPrefix(longer);
    if (found < 0) {
        longer.clear();
        AppendUtf8(longer, key);
        found = list.FindPrefix(longer);
    }
    if (found >= 0) searchText = longer;
    return found;
}

}  // namespace

// ---- TLookupList ----

TLookupList::TLookupList() = default;

void TLookupList::SetListSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Rebuild();
}

// Each setter rebuilds at once, so they may be called in any order. While the key or display
// fields cannot be found, the rebuilt list is empty.
void TLookupList::SetKeyField(const std::string& field)
{
    keyField_ = field;
    Rebuild();
}

void TLookupList::SetListField(const std::string& fields)
{
    listField_ = fields;
    Rebuild();
}

// The first of several items with equal keys wins. A null key finds an item only if the list has a
// record whose key is null.
int TLookupList::IndexOfKey(const Variant& key) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (SameKey(items_[i].key, key)) return int(i);
    return -1;
}

// Only the first display column is searched, ignoring case. An empty prefix must be turned away
// here, since it would otherwise match the first item.
int TLookupList::FindPrefix(const std::string& prefix) const
{
    if (prefix.empty()) return -1;
    const std::string wanted = CroatianUpper(prefix);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (CroatianUpper(items_[i].columns.front()).compare(0, wanted.size(), wanted) == 0) return int(i);
    return -1;
}

// Reads the whole list data set into items_ and then tells the control through OnChange. A closed
// or empty data set also goes through to the end, which empties the list.
void TLookupList::Rebuild(bool askErrors)
{
    if (building_) return;  // the walk below ends with a change notice of our own
    TDataSet* dataSet = link_.Active() ? link_.DataSet() : nullptr;
    if (dataSet && dataSet->State() != dsBrowse)
        return;  // the list is being edited: it is read again after the post or cancel
    // Filled apart from items_, so an exception during the walk leaves the previous list in place
    // and OnChange is not called.
    std::vector<Item> items;
    TField* key = dataSet ? dataSet->FindField(keyField_) : nullptr;
    std::vector<TField*> shown;
    const std::string& display = OlderControl && ProgramHooks().LookupDisplayFields
                                     ? ProgramHooks().LookupDisplayFields(keyField_, listField_)
                                     : listField_;
    // The fields returned are not used: the calls are there for the error FieldByName raises on an
    // unknown name. The FindField calls below pass over such a name silently.
    if (askErrors && OlderControl && ProgramHooks().LookupMissingFieldRaises && dataSet && !keyField_.empty()) {
        dataSet->FieldByName(keyField_);
        for (const std::string& name : SplitFields(display)) dataSet->FieldByName(name);
    }
    for (const std::string& name : SplitFields(display))
        if (TField* field = dataSet ? dataSet->FindField(name) : nullptr) shown.push_back(field);
    // An item needs a key and at least one column. FindPrefix relies on this when it takes the
    // front column without a check.
    if (key && !shown.empty() && !dataSet->IsEmpty()) {
        building_ = true;
        try {
            // The walk is declared inside the try block so that it is destroyed before building_
            // is reset, on success and on an exception alike. Notices sent while it ends therefore
            // still find building_ set and do not start another rebuild.
            TCursorWalk walk(*dataSet);
            for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
                Item item{key->Value(), {}};
                for (TField* field : shown) item.columns.push_back(field->DisplayText());
                items.push_back(std::move(item));
            }
        } catch (...) {
            building_ = false;
            throw;
        }
        building_ = false;
    }
    items_ = std::move(items);
    if (OnChange) OnChange();
}

// ---- TDBLookupComboBox ----

TDBLookupComboBox::TDBLookupComboBox(TComponent* AOwner) : TComboBox(AOwner)
{
    Style = csDropDownList;
    // Both routes end in Load: a change of the bound field calls it directly, and a rebuilt list
    // calls it after the items are refilled.
    link_.OnDataChange = [this] { Load(); };
    list_.OnChange = [this] { ListChanged(); };
}

void TDBLookupComboBox::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Load();
}

void TDBLookupComboBox::SetDataField(const std::string& fieldName)
{
    link_.FieldName = fieldName;
    Load();
}

// Items are added in the order of list_, so one index serves for both. Load then finds the current
// key again, as its position may have changed.
void TDBLookupComboBox::ListChanged()
{
    Items().Clear();
    for (int i = 0; i < list_.Count(); ++i) Items().Add(list_.Text(i));
    Load();
}

// When this is false the control stands alone and keyValue_ is the only place its value is held.
bool TDBLookupComboBox::Bound() const
{
    return link_.DataSource() && !link_.FieldName.empty();
}

void TDBLookupComboBox::Load()
{
    if (!loading_) searchText_.clear();  // the record changed under the control: a new search begins
    // The list may change while the control's own data set is idle (closing
    // with the tables of a form): the field is read only while it is in use.
    if (Bound() && link_.InUse()) {
        TField* field = link_.Field();
        keyValue_ = field && !field->IsNull() ? field->Value() : Variant();
    }
    // A key missing from the list gives -1: nothing is selected, but keyValue_ is kept and is
    // looked up again when the list changes.
    const int index = list_.IndexOfKey(keyValue_);
    SetItemIndex(index);
    typed_ = false;
    // An open list keeps its highlighted item, so a reload does not move it under the person
    // stepping through.
    if (!droppedDown_) listIndex_ = index;
    Invalidate();
    ValueShown();
}

// Writes the key of an item to the field, or to keyValue_ when unbound, and reloads. False means
// that the index is out of range or the field may not be edited; nothing has been written then.
bool TDBLookupComboBox::Choose(int index)
{
    if (index < 0 || index >= list_.Count()) return false;
    if (Bound()) {
        if (!link_.EditField()) return false;
        // Setting the field can call Load through the link. The flag tells Load that the change is
        // the control's own, so the letters typed so far are not cleared.
        loading_ = true;
        try {
            link_.Field()->SetValue(list_.Key(index));
        } catch (...) {
            loading_ = false;
            // The refused value must not stay on show: Load goes back to what the field holds.
            Load();
            throw;
        }
        loading_ = false;
    } else {
        keyValue_ = list_.Key(index);
    }
    loading_ = true;
    Load();
    loading_ = false;
    // Setting the field may have led to another value, so the events fire only if the chosen item
    // is still the selected one. The base method is named explicitly because this class's
    // SelectItem would come back to Choose.
    if (ItemIndex() == index)
        TComboBox::SelectItem(index);  // OnClick and OnChange, as for a person's choice in a combo box
    return true;
}

// A key in the list is treated as a choice, events included. Any other key is still stored, but no
// item is selected and Choose's events do not fire.
void TDBLookupComboBox::SetKeyValue(const Variant& key)
{
    const int index = list_.IndexOfKey(key);
    if (index >= 0) {
        Choose(index);
        return;
    }
    if (Bound()) {
        if (link_.EditField()) link_.Field()->SetValue(key);
    } else {
        keyValue_ = key;
        Load();
    }
}

void TDBLookupComboBox::ShowValue(const std::string& value)
{
    TField* field = Bound() ? link_.Field() : nullptr;
    // Only a field already being edited is written to; this method never starts an edit. Otherwise
    // just the shown value changes, and the next Load while the field is in use replaces it.
    if (field && link_.Editing() && !field->ReadOnly) {
        field->SetAsString(value);  // the field's change shows it
        return;
    }
    keyValue_ = value.empty() ? Variant() : Variant(value);
    SetItemIndex(list_.IndexOfKey(keyValue_));
    typed_ = false;
    Invalidate();
    ValueShown();
}

// Turns the typed text into a choice. True means that an item was chosen or that an emptied box
// ended with nothing selected; otherwise Load restores the value.
bool TDBLookupComboBox::AcceptText()
{
    const std::string text = Text();
    typed_ = false;
    if (Trim(text).empty()) {
        // An emptied box clears the field.
        if (Bound() && link_.EditField()) {
            link_.Field()->Clear();
        } else if (!Bound()) {
            keyValue_ = Variant();
        }
        Load();
        return ItemIndex() < 0;
    }
    // A full match goes before a prefix match. With "Ana Marija" listed before "Ana", typing "ana"
    // picks Ana, where the prefix search alone would stop at Ana Marija.
    int index = -1;
    const std::string wanted = CroatianUpper(Trim(text));
    for (int i = 0; i < list_.Count() && index < 0; ++i)
        if (CroatianUpper(list_.Text(i)) == wanted) index = i;
    if (index < 0) index = list_.FindPrefix(Trim(text));
    if (index >= 0 && Choose(index)) return true;
    Load();  // nothing by that name: the value stays
    return false;
}

void TDBLookupComboBox::SetDroppedDown(bool down)
{
    if (down)
        DropDown();
    else
        CloseUp();
}

void TDBLookupComboBox::DropDown()
{
    if (droppedDown_) return;
    droppedDown_ = true;
    // The highlight starts on the selected item, or on the first one that begins with the typed
    // text. Until an item is accepted, listIndex_ moves without touching the field.
    listIndex_ = ItemIndex();
    if (typed_)
        if (const int found = list_.FindPrefix(Text()); found >= 0) listIndex_ = found;
    Invalidate();
}

void TDBLookupComboBox::CloseUp()
{
    if (!droppedDown_) return;
    droppedDown_ = false;
    Invalidate();
}

void TDBLookupComboBox::ClickListItem(int index)
{
    Choose(index);
    CloseUp();
}

// A selection made through the combo box's own method also goes through Choose, so it reaches the
// field, and it ends the search by letters.
void TDBLookupComboBox::SelectItem(int index)
{
    searchText_.clear();
    ClickListItem(index);
}

void TDBLookupComboBox::Change() {}

bool TDBLookupComboBox::WantsKey(WORD key, TShiftState shift) const
{
    // Enter and Escape are claimed only while there is an open list or typed text to accept or
    // cancel.
    if (key == VK_RETURN || key == VK_ESCAPE) return droppedDown_ || typed_;
    return TComboBox::WantsKey(key, shift);
}

void TDBLookupComboBox::DefaultKeyDown(WORD key, TShiftState shift)
{
    if ((key == VK_DOWN && shift.Contains(ssAlt)) || key == VK_F4) {
        SetDroppedDown(!droppedDown_);
        return;
    }
    // With the list open, stepping keys move only the highlight and Enter writes it. With the list
    // closed, each step chooses an item at once.
    if (droppedDown_) {
        if (key == VK_RETURN) {
            if (listIndex_ >= 0)
                ClickListItem(listIndex_);
            else {
                AcceptText();
                CloseUp();
            }
        } else if (key == VK_ESCAPE) {
            CloseUp();
        } else if (IsStepKey(key) && list_.Count() > 0) {
            listIndex_ = Step(key, listIndex_, list_.Count(), DropDownCount);
            Invalidate();
        }
        return;
    }
    if (key == VK_RETURN && typed_) {
        AcceptText();
    } else if (key == VK_ESCAPE && typed_) {
        Load();  // takes back what was typed
    } else if (IsStepKey(key) && list_.Count() > 0) {
        const int index = Step(key, ItemIndex(), list_.Count(), DropDownCount);
        // Typed text makes the step count even when the index stays the same: Up on the first item
        // still calls Choose, which puts the item's text back.
        if (index != ItemIndex() || typed_) Choose(index);
    }
}

void TDBLookupComboBox::DefaultChar(TChar key)
{
    if (key != 8 && key < 32) return;
    if (Style == csDropDown) {
        if (Bound() && !link_.EditField()) return;  // the field may not be changed: nothing is typed
        const std::string before = Text();
        if (!typed_) {
            // The text shown is taken as selected, as when the focus arrives:
            // the first key replaces it.
            TComboBox::SetText("");
            if (key != 8) TComboBox::DefaultChar(key);
        } else {
            TComboBox::DefaultChar(key);
        }
        // A key that left the text unchanged does not mark it as typed, so leaving the control
        // will not try to accept it.
        if (Text() == before) return;
        typed_ = true;
        if (droppedDown_)
            if (const int found = list_.FindPrefix(Text()); found >= 0) listIndex_ = found;
        Change();
        Invalidate();
        return;
    }
    // Search works on a copy, so a letter that finds nothing, or whose choice is refused, does not
    // become part of the search.
    std::string search = searchText_;
    const int found = Search(list_, search, key);
    if (found < 0) {
        if (key == 8) searchText_ = search;
        return;
    }
    if (droppedDown_) {
        listIndex_ = found;
        searchText_ = search;
        // A longer search that stays on the selected item writes nothing: after Z has chosen
        // "Zadar", the letter a only extends the search text.
        Invalidate();
    } else if (found == ItemIndex() || Choose(found)) {
        searchText_ = search;
    }
}

void TDBLookupComboBox::DoExit()
{
    // Typed text is accepted before the base class handles the exit, so the field already has its
    // new value by then.
    if (typed_) AcceptText();
    searchText_.clear();
    CloseUp();
    TComboBox::DoExit();
}

void TDBLookupCombo::SetValue(const std::string& value)
{
    ShowValue(value);
}

namespace {
void FindListValue(TControl& control, TDataSource* list, const std::string& field, const std::string& value)
{
    const auto& find = ProgramHooks().FindLookupValue;
    // The hook runs only for a control that is showing, has a non-empty value and has a list data
    // set to search.
    if (find && control.Showing() && !value.empty() && list && list->DataSet()) find(*list->DataSet(), field, value);
}
}  // namespace

void TDBLookupCombo::ValueShown()
{
    FindListValue(*this, LookupSource(), LookupField(), Value());
}

void TDBLookupList::ValueShown()
{
    FindListValue(*this, LookupSource(), LookupField(), Value());
}

// ---- TDBLookupListBox ----

TDBLookupListBox::TDBLookupListBox(TComponent* AOwner) : TListBox(AOwner)
{
    link_.OnDataChange = [this] { Load(); };
    list_.OnChange = [this] { ListChanged(); };
}

void TDBLookupListBox::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Load();
}

void TDBLookupListBox::SetDataField(const std::string& fieldName)
{
    link_.FieldName = fieldName;
    Load();
}

void TDBLookupListBox::ListChanged()
{
    Items().Clear();
    for (int i = 0; i < list_.Count(); ++i) Items().Add(list_.Text(i));
    Load();
}

// Unlike the combo box, the list box reads the field without asking whether the link is in use,
// and it leaves the search text alone. Choose therefore needs no loading_ flag here.
void TDBLookupListBox::Load()
{
    if (link_.DataSource() && !link_.FieldName.empty()) {
        TField* field = link_.Field();
        keyValue_ = field && !field->IsNull() ? field->Value() : Variant();
    }
    SetItemIndex(list_.IndexOfKey(keyValue_));
    Invalidate();
    ValueShown();
}

bool TDBLookupListBox::Choose(int index)
{
    if (index < 0 || index >= list_.Count()) return false;
    if (link_.DataSource() && !link_.FieldName.empty()) {
        if (!link_.EditField()) return false;
        link_.Field()->SetValue(list_.Key(index));
    } else {
        keyValue_ = list_.Key(index);
    }
    Load();
    if (ItemIndex() == index) TListBox::SelectItem(index);  // OnClick, as for a person's click in a list box
    return true;
}

void TDBLookupListBox::SetKeyValue(const Variant& key)
{
    const int index = list_.IndexOfKey(key);
    if (index >= 0) {
        // Unbound, the key is kept although no item has it. Bound, it goes to the field if an edit
        // can start.
        Choose(index);
    } else if (!link_.DataSource() || link_.FieldName.empty()) {
        keyValue_ = key;
        Load();
    } else if (link_.EditField()) {
        link_.Field()->SetValue(key);
    }
}

void TDBLookupListBox::ClickItem(int index)
{
    searchText_.clear();
    Choose(index);
}

bool TDBLookupListBox::WantsKey(WORD key, TShiftState shift) const
{
    return TListBox::WantsKey(key, shift);
}

void TDBLookupListBox::KeyPress(TChar& key)
{
    // While the link is not in use, the key is only previewed and then set to 0, so it never
    // reaches the base class and starts no search.
    if (!link_.InUse()) {
        PreviewKeyPress(key);
        key = 0;
        return;
    }
    TListBox::KeyPress(key);
}

void TDBLookupListBox::DefaultKeyDown(WORD key, TShiftState)
{
    if (IsStepKey(key) && list_.Count() > 0) {
        // A height of 100 gives a page of 5 (6 less 1). Any height under 48 gives 1, so the page
        // keys still move in a very low box.
        const int page = std::max(1, Height() / 16 - 1);
        const int index = Step(key, ItemIndex(), list_.Count(), page);
        // At either end of the list Step returns the same index, and the field is not written
        // again.
        if (index != ItemIndex()) Choose(index);
    }
}

void TDBLookupListBox::DefaultChar(TChar key)
{
    if (key != 8 && key < 32) return;
    std::string search = searchText_;
    const int found = Search(list_, search, key);
    if (found < 0) {
        if (key == 8) searchText_ = search;
        return;
    }
    // There is no dropped-down state here, so a found item is chosen straight away. The search
    // text grows only if that succeeds.
    if (found == ItemIndex() || Choose(found)) searchText_ = search;
}

void TDBLookupListBox::DoExit()
{
    searchText_.clear();
    TListBox::DoExit();
}

// Empty when nothing is selected, even if keyValue_ holds a key that the list does not have.
std::string TDBLookupList::DisplayValue() const
{
    return ItemIndex() >= 0 ? Items()[ItemIndex()] : std::string();
}
