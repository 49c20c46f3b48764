#pragma once
// Data-aware controls bound to one field of a data source: edit, memo,
// label, check box and radio group. They show the field of the current
// record, follow the cursor, and write only while the data set is in edit or
// insert state (a key typed or a click in browse state puts it into edit
// when the source allows auto-edit; otherwise nothing changes).
// The lookup controls are in DBLookup.h, the grid in DBGrids.h and the
// navigator in DBNavigator.h.

#include <string>

#include "platform/db/DataSource.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

// The link of a control to one field.
class TFieldDataLink : public TDataLink {
public:
    std::string FieldName;
    // The field on the active data set, or null.
    TField* Field() const;
    bool CanModify() const;
    // False when the program leaves the link idle now: its data set is not
    // active (ProgramHooks().DataControlsNeedActiveDataSet).
    bool InUse() const;
    bool Modified = false;
    // Puts the data set into edit state (auto-edit); false when it cannot be modified.
    bool EditField();

    std::function<void()> OnDataChange;
    std::function<void()> OnUpdateData;

    void ActiveChanged() override { Changed(); }
    void DataSetChanged() override { Changed(); }
    void DataSetScrolled(int) override { Changed(); }
    void RecordChanged(TField* field) override;
    void UpdateData() override;

private:
    void Changed();
};

// The edit and the memo share their binding: the text of the field (the
// edit format while the focus is in the control, the display format
// otherwise), written into the field on exit, on Post and by UpdateRecord;
// Esc takes back what was typed.
template <class Edit>
class TDBEditControl : public Edit {
public:
    explicit TDBEditControl(TComponent* AOwner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& fieldName);
    TField* Field() const { return link_.Field(); }
    // Writes the typed text into the field now.
    void UpdateRecord();

protected:
    void KeyPress(TChar& key) override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    bool WantsKey(WORD key, TShiftState shift) const override;
    void Change() override;
    void DoEnter() override;
    void DoExit() override;
    void EnabledChanged() override;

private:
    void Load();
    // The field's text to edit while the control has the focus and can be typed into, its
    // displayed text otherwise.
    bool ShowsEditText() const { return this->Focused() && this->Enabled(); }
    TFieldDataLink link_;
    bool loading_ = false;
};

class TDBEdit : public TDBEditControl<TCustomEdit> {
public:
    using TDBEditControl<TCustomEdit>::TDBEditControl;
};

// Enter starts a new line (WantReturns); the field is usually a memo field.
class TDBMemo : public TDBEditControl<TMemo> {
public:
    using TDBEditControl<TMemo>::TDBEditControl;
};

class TDBText : public TGraphicControl {
public:
    explicit TDBText(TComponent* AOwner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& fieldName);
    TField* Field() const { return link_.Field(); }
    TAlignment Alignment = taLeftJustify;  // where the text stands across the control

private:
    void Load();
    TFieldDataLink link_;
};

// Checked when the field holds one of ValueChecked, unchecked for one of
// ValueUnchecked (either a list separated by ';', compared ignoring case;
// the first value is the one written), grayed for a null or any other value.
// A logical field is read and written as true and false.
class TDBCheckBox : public TCheckBox {
public:
    explicit TDBCheckBox(TComponent* AOwner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& fieldName);
    TField* Field() const { return link_.Field(); }
    const std::string& ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const std::string& values);
    const std::string& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const std::string& values);
    // A person's click: toggles and writes the field, in edit state only.
    void Click() override;

protected:
    void KeyPress(TChar& key) override;
    void DefaultChar(TChar key) override;

private:
    void Load();
    TFieldDataLink link_;
    std::string valueChecked_ = "True";
    std::string valueUnchecked_ = "False";
    bool loading_ = false;
};

// The item whose value equals the field's text is checked; Values gives the
// value of each item (when empty, the items' captions are the values).
class TDBRadioGroup : public TRadioGroup {
public:
    explicit TDBRadioGroup(TComponent* AOwner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& fieldName);
    TField* Field() const { return link_.Field(); }
    TStrings& Values() { return values_; }
    const TStrings& Values() const { return values_; }
    // The value of the checked item ("" when none is).
    std::string Value() const;
    // A person's choice of an item (a click, an arrow key): checks it and
    // writes its value, in edit state only.
    void SelectItem(int index) override;

private:
    void Load();
    void WriteValue();
    TFieldDataLink link_;
    TStrings values_;
    bool loading_ = false;
};
