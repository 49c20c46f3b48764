// The data-aware rich edit: shows a (formatted) memo field's rich text and writes it back as RTF.
#include "platform/vcl/DBRichEdit.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

TDBRichEdit::TDBRichEdit(TComponent* AOwner) : TRichEdit(AOwner)
{
    link_.OnDataChange = [this] { Load(); };
    link_.OnUpdateData = [this] {
        if (TField* field = link_.Field()) field->SetAsString(TextLength() == 0 ? std::string() : Rtf());
    };
}

void TDBRichEdit::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Load();
}

void TDBRichEdit::SetDataField(const std::string& fieldName)
{
    link_.FieldName = fieldName;
    Load();
}

void TDBRichEdit::Load()
{
    loading_ = true;
    // The caret stays where it was (the record going into edit state reloads
    // the same text just before the first typed character lands).
    const int start = SelStart(), length = SelLength();
    TField* field = link_.Field();
    if (field && !field->IsNull())
        SetRtf(field->AsString());
    else
        Clear();
    SetSelStart(start);
    SetSelLength(length);
    loading_ = false;
    Modified = false;
    link_.Modified = false;
}

void TDBRichEdit::UpdateRecord()
{
    if (link_.Modified && link_.Editing()) link_.UpdateData();
}

void TDBRichEdit::KeyPress(TChar& key)
{
    TRichEdit::KeyPress(key);
    if (key == 0) return;
    const bool changesText = key >= 32 || key == 8 || (key == '\r' && WantReturns) || (key == '\t' && WantTabs);
    if (changesText && !link_.EditField())
        key = 0;  // browse state without auto-edit, or a read-only field: nothing is typed
}

void TDBRichEdit::DefaultKeyDown(WORD key, TShiftState shift)
{
    if (key == VK_ESCAPE && link_.Modified) {
        Load();  // Esc takes back the changes
        return;
    }
    if (key == VK_DELETE && !link_.EditField()) return;
    TRichEdit::DefaultKeyDown(key, shift);
}

bool TDBRichEdit::WantsKey(WORD key, TShiftState shift) const
{
    if (key == VK_ESCAPE) return link_.Modified;
    return TRichEdit::WantsKey(key, shift);
}

void TDBRichEdit::Change()
{
    if (!loading_) link_.Modified = true;  // written when the data set is in edit or insert state
    TRichEdit::Change();
}

void TDBRichEdit::DoExit()
{
    UpdateRecord();
    TRichEdit::DoExit();
}
