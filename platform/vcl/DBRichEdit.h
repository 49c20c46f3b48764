#pragma once
// The data-aware rich edit: shows a (formatted) memo field's rich text and
// writes it back as RTF. Typing puts the data set into edit state through the
// source's auto-edit (nothing is typed when it cannot edit); the content is
// written on exit, on UpdateRecord and when the data set posts, while it is
// in edit or insert state; Esc takes back the changes. A field holding plain
// text is shown as plain text and written back as RTF; an empty edit writes
// an empty field.

#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/RichEdit.h"

class TDBRichEdit : public TRichEdit {
public:
    explicit TDBRichEdit(TComponent* AOwner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& fieldName);
    TField* Field() const { return link_.Field(); }
    // Writes the edited text into the field now.
    void UpdateRecord();

protected:
    void KeyPress(TChar& key) override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    bool WantsKey(WORD key, TShiftState shift) const override;
    void Change() override;
    void DoExit() override;

private:
    void Load();
    TFieldDataLink link_;
    bool loading_ = false;
};
