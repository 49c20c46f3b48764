#pragma once
// Data-aware controls: an edit and a label bound to a field of a data
// source. They show the field of the current record, follow the cursor,
// and write only while the data set is in edit or insert state (a key typed
// in browse state puts it into edit when the source allows auto-edit).

#include <string>

#include "platform/db/DataSource.h"
#include "platform/vcl/StdCtrls.h"

// The link of a control to one field.
class TFieldDataLink : public TDataLink {
public:
    std::string FieldName;
    // The field on the active data set, or null.
    TField* Field() const;
    bool CanModify() const;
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

class TDBEdit : public TCustomEdit {
public:
    explicit TDBEdit(TComponent* AOwner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& fieldName);
    TField* Field() const { return link_.Field(); }
    // Writes the typed text into the field now (it is also written on exit and on Post).
    void UpdateRecord();

protected:
    void KeyPress(TChar& key) override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    bool WantsKey(WORD key, TShiftState shift) const override;
    void Change() override;
    void DoEnter() override;
    void DoExit() override;

private:
    void Load();
    TFieldDataLink link_;
    bool loading_ = false;
};

class TDBText : public TGraphicControl {
public:
    explicit TDBText(TComponent* AOwner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& fieldName);
    TField* Field() const { return link_.Field(); }

private:
    void Load();
    TFieldDataLink link_;
};
