#include "platform/vcl/DBCtrls.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

// ---- TFieldDataLink ----

TField* TFieldDataLink::Field() const {
    if (!Active() || FieldName.empty())
        return nullptr;
    return DataSet()->FindField(FieldName);
}

bool TFieldDataLink::CanModify() const {
    TField* field = Field();
    return field && !field->ReadOnly && DataSource() && DataSource()->Enabled();
}

bool TFieldDataLink::EditField() {
    if (!CanModify())
        return false;
    return Editing() || Edit();
}

void TFieldDataLink::RecordChanged(TField* field) {
    if (!field || field == Field())
        Changed();
}

void TFieldDataLink::UpdateData() {
    if (Modified && OnUpdateData)
        OnUpdateData();
    Modified = false;
}

void TFieldDataLink::Changed() {
    Modified = false;
    if (OnDataChange)
        OnDataChange();
}

// ---- TDBEdit ----

TDBEdit::TDBEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    link_.OnDataChange = [this] { Load(); };
    link_.OnUpdateData = [this] {
        if (TField* field = link_.Field())
            field->SetText(Text());
    };
}

void TDBEdit::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    Load();
}

void TDBEdit::SetDataField(const std::string& fieldName) {
    link_.FieldName = fieldName;
    Load();
}

void TDBEdit::Load() {
    TField* field = link_.Field();
    loading_ = true;
    if (field) {
        // The edit format while the focus is here, the display format otherwise.
        SetText(Focused() ? field->Text() : field->DisplayText());
        if (field->Size() > 0)
            MaxLength = field->Size();
    } else {
        SetText("");
    }
    loading_ = false;
    link_.Modified = false;
}

void TDBEdit::UpdateRecord() {
    if (link_.Modified && link_.Editing())
        link_.UpdateData();
}

void TDBEdit::KeyPress(TChar& key) {
    TCustomEdit::KeyPress(key);
    if (key == 0)
        return;
    const bool changesText = key >= 32 || key == 8;
    if (changesText && !link_.EditField())
        key = 0;  // browse state without auto-edit, or a read-only field: nothing is typed
}

void TDBEdit::DefaultKeyDown(WORD key, TShiftState shift) {
    if (key == VK_ESCAPE && link_.Modified) {
        Load();  // Esc takes back what was typed
        SelectAll();
        return;
    }
    if (key == VK_DELETE && !link_.EditField())
        return;
    TCustomEdit::DefaultKeyDown(key, shift);
}

bool TDBEdit::WantsKey(WORD key, TShiftState shift) const {
    if (key == VK_ESCAPE)
        return link_.Modified;
    return TCustomEdit::WantsKey(key, shift);
}

void TDBEdit::Change() {
    if (!loading_)
        link_.Modified = true;
    TCustomEdit::Change();
}

void TDBEdit::DoEnter() {
    if (TField* field = link_.Field(); field && !link_.Modified) {
        loading_ = true;
        SetText(field->Text());
        loading_ = false;
    }
    TCustomEdit::DoEnter();
}

void TDBEdit::DoExit() {
    UpdateRecord();
    TCustomEdit::DoExit();
    if (!link_.Modified)
        Load();
}

// ---- TDBText ----

TDBText::TDBText(TComponent* AOwner) : TGraphicControl(AOwner) {
    link_.OnDataChange = [this] { Load(); };
}

void TDBText::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    Load();
}

void TDBText::SetDataField(const std::string& fieldName) {
    link_.FieldName = fieldName;
    Load();
}

void TDBText::Load() {
    TField* field = link_.Field();
    SetText(field ? field->DisplayText() : std::string());
}
