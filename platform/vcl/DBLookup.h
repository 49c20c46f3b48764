#pragma once
// Lookup controls: a field of one data set (DataSource, DataField) chosen
// from the records of another (the list: ListSource, KeyField, ListField).
// The control shows the list text of the record whose key equals the
// field's value and writes the chosen record's key into the field, only in
// edit or insert state. Typing letters searches the list by the start of
// its text (incremental search); the arrows step through it; Alt+Down or
// F4 drops the list down, Enter takes the highlighted item, Esc closes it.
//
// TDBLookupComboBox and TDBLookupListBox name the list ListSource, KeyField
// and ListField; the older TDBLookupCombo and TDBLookupList call the same
// LookupSource, LookupField and LookupDisplay. ListField may name several
// fields separated by ';': the first is the text shown, all are columns of
// the list.

#include <functional>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"

// The records of the list data set as keys and texts, read again whenever
// the list data set changes.
class TLookupList {
public:
    TLookupList();
    TDataSource* ListSource() const { return link_.DataSource(); }
    void SetListSource(TDataSource* source);
    const std::string& KeyField() const { return keyField_; }
    void SetKeyField(const std::string& field);
    const std::string& ListField() const { return listField_; }
    void SetListField(const std::string& fields);

    int Count() const { return int(items_.size()); }
    const Variant& Key(int index) const { return items_[std::size_t(index)].key; }
    // The first list field's text, and the texts of all of them.
    const std::string& Text(int index) const { return items_[std::size_t(index)].columns.front(); }
    const std::vector<std::string>& Columns(int index) const { return items_[std::size_t(index)].columns; }
    // The item with this key, or -1.
    int IndexOfKey(const Variant& key) const;
    // The first item whose text starts with `prefix` (Croatian letters, case ignored), or -1.
    int FindPrefix(const std::string& prefix) const;
    // Reads the list data set again. `askErrors` (the list's data set opened
    // or its layout changed): with ProgramHooks().LookupMissingFieldRaises an
    // older control's missing lookup or display field raises the data set's
    // field-not-found error.
    void Rebuild(bool askErrors = false);

    std::function<void()> OnChange;
    // The older controls' lists ask ProgramHooks().LookupDisplayFields which
    // of the named fields they show.
    bool OlderControl = false;

private:
    class ListLink : public TDataLink {
    public:
        explicit ListLink(TLookupList& list) : list_(list) { BufferCount = 2; }
        void ActiveChanged() override { list_.Rebuild(true); }
        void DataSetChanged() override { list_.Rebuild(); }
        void LayoutChanged() override { list_.Rebuild(true); }

    private:
        TLookupList& list_;
    };
    struct Item {
        Variant key;
        std::vector<std::string> columns;
    };
    ListLink link_{*this};
    std::string keyField_, listField_;
    std::vector<Item> items_;
    bool building_ = false;
};

// The combo box: a box showing the chosen text and a list that drops down.
// In the csDropDownList style (the default) only the list's texts can be
// shown and typed letters search the list. In the csDropDown style (the
// older TDBLookupCombo) the text is typed freely, the first key replacing
// the text shown; an open list follows it to the first item it starts, and
// Enter or leaving the box takes the item the text names (its whole text,
// else the first it starts), or puts the shown text back when there is none.
// An emptied box clears the field.
class TDBLookupComboBox : public TComboBox {
public:
    explicit TDBLookupComboBox(TComponent* AOwner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& fieldName);
    TField* Field() const { return link_.Field(); }

    TDataSource* ListSource() const { return list_.ListSource(); }
    void SetListSource(TDataSource* source) { list_.SetListSource(source); }
    const std::string& KeyField() const { return list_.KeyField(); }
    void SetKeyField(const std::string& field) { list_.SetKeyField(field); }
    const std::string& ListField() const { return list_.ListField(); }
    void SetListField(const std::string& fields) { list_.SetListField(fields); }
    const TLookupList& List() const { return list_; }

    // The key of the item shown (the field's value when the control is bound).
    const Variant& KeyValue() const { return keyValue_; }
    // Chooses the item with this key: written into the field when it may be edited.
    void SetKeyValue(const Variant& key);

    bool DroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool down);
    // Opens the list on the current item, and closes it.
    virtual void DropDown();
    virtual void CloseUp();
    // The highlighted item of the dropped-down list.
    int ListIndex() const { return listIndex_; }
    // What a person's click on an item of the dropped-down list does.
    void ClickListItem(int index);
    // A person's choice of an item (the view's list): written into the field, in edit state only.
    void SelectItem(int index) override;
    // The letters typed so far for the incremental search.
    const std::string& SearchText() const { return searchText_; }

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    void DefaultChar(TChar key) override;
    void DoExit() override;
    // The text typed into a csDropDown box changed.
    virtual void Change();
    // Takes the item the typed text names; false (the shown text put back) when none.
    bool AcceptText();
    // Shows the key given as text, and writes it while the record is being edited.
    void ShowValue(const std::string& value);
    // The value shown or the list changed.
    virtual void ValueShown() {}
    TLookupList& LookupItems() { return list_; }

private:
    bool Bound() const;
    void Load();
    void ListChanged();
    // Shows item `index` and, when the control is bound, writes its key; false when it may not.
    bool Choose(int index);
    TFieldDataLink link_;
    TLookupList list_;
    Variant keyValue_;
    bool droppedDown_ = false;
    int listIndex_ = -1;
    std::string searchText_;
    bool loading_ = false;
    bool typed_ = false;  // csDropDown: the text was typed since it was last shown
};

// The list box: the list always shown, the chosen item selected.
class TDBLookupListBox : public TListBox {
public:
    explicit TDBLookupListBox(TComponent* AOwner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& fieldName);
    TField* Field() const { return link_.Field(); }

    TDataSource* ListSource() const { return list_.ListSource(); }
    void SetListSource(TDataSource* source) { list_.SetListSource(source); }
    const std::string& KeyField() const { return list_.KeyField(); }
    void SetKeyField(const std::string& field) { list_.SetKeyField(field); }
    const std::string& ListField() const { return list_.ListField(); }
    void SetListField(const std::string& fields) { list_.SetListField(fields); }
    const TLookupList& List() const { return list_; }

    const Variant& KeyValue() const { return keyValue_; }
    void SetKeyValue(const Variant& key);
    // What a person's click on an item does: written into the field, in edit state only.
    void ClickItem(int index);
    void SelectItem(int index) override { ClickItem(index); }
    const std::string& SearchText() const { return searchText_; }

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    void KeyPress(TChar& key) override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    void DefaultChar(TChar key) override;
    void DoExit() override;
    // The value shown or the list changed.
    virtual void ValueShown() {}
    TLookupList& LookupItems() { return list_; }

private:
    void Load();
    void ListChanged();
    bool Choose(int index);
    TFieldDataLink link_;
    TLookupList list_;
    Variant keyValue_;
    std::string searchText_;
};

// The older names of the same controls; the combo's text is typed (csDropDown).
class TDBLookupCombo : public TDBLookupComboBox {
public:
    explicit TDBLookupCombo(TComponent* AOwner) : TDBLookupComboBox(AOwner)
    {
        Style = csDropDown;
        LookupItems().OlderControl = true;
    }
    TDataSource* LookupSource() const { return ListSource(); }
    void SetLookupSource(TDataSource* source) { SetListSource(source); }
    const std::string& LookupField() const { return KeyField(); }
    void SetLookupField(const std::string& field) { SetKeyField(field); }
    const std::string& LookupDisplay() const { return ListField(); }
    void SetLookupDisplay(const std::string& fields) { SetListField(fields); }
    // The key as text, as the older control gives it; setting it shows that
    // key's text and writes it into the field while the record is being edited.
    std::string Value() const { return KeyValue().AsString(); }
    void SetValue(const std::string& value);
    // The text shown; setting it changes only the text.
    std::string DisplayValue() const { return Text(); }
    void SetDisplayValue(const std::string& text) { SetText(text); }

protected:
    // ProgramHooks().FindLookupValue stands the list's table on the value.
    void ValueShown() override;
};

class TDBLookupList : public TDBLookupListBox {
public:
    explicit TDBLookupList(TComponent* AOwner) : TDBLookupListBox(AOwner) { LookupItems().OlderControl = true; }
    TDataSource* LookupSource() const { return ListSource(); }
    void SetLookupSource(TDataSource* source) { SetListSource(source); }
    const std::string& LookupField() const { return KeyField(); }
    void SetLookupField(const std::string& field) { SetKeyField(field); }
    const std::string& LookupDisplay() const { return ListField(); }
    void SetLookupDisplay(const std::string& fields) { SetListField(fields); }
    std::string Value() const { return KeyValue().AsString(); }
    std::string DisplayValue() const;

protected:
    void ValueShown() override;
};
