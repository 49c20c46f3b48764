// Data-aware controls bound to one field of a data source: edit, memo, label, check box and radio
// group.
#include "platform/vcl/DBCtrls.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/vcl/ProgramHooks.h"

// ---- TFieldDataLink ----

TField* TFieldDataLink::Field() const
{
    if (!Active() || FieldName.empty()) return nullptr;
    return DataSet()->FindField(FieldName);
}

// A writable field is not enough: the source must be enabled and the data set must accept changes
// too. Field() returns null when the link is inactive, so DataSet() is reached only on an active
// link.
bool TFieldDataLink::CanModify() const
{
    TField* field = Field();
    return field && !field->ReadOnly && DataSource() && DataSource()->Enabled() && DataSet()->CanModify();
}

// With the hook off the link counts as in use even without a data set, so the controls go on
// reacting to keys and record changes.
bool TFieldDataLink::InUse() const
{
    if (!ProgramHooks().DataControlsNeedActiveDataSet) return true;
    TDataSet* dataSet = DataSet();
    return dataSet && dataSet->Active();
}

bool TFieldDataLink::EditField()
{
    if (!CanModify()) return false;
    // The order matters: Edit() is asked for only when the data set is not already being edited,
    // and its result tells the caller whether the change may go ahead.
    return Editing() || Edit();
}

void TFieldDataLink::RecordChanged(TField* field)
{
    if (!InUse()) return;
    // A null field stands for the whole record. A change to some other field is ignored, because
    // Changed() clears Modified and would reload the control over text still being typed.
    if (!field || field == Field()) Changed();
}

void TFieldDataLink::UpdateData()
{
    // With the hook on, text is written only in an editing state; with it off, Modified alone
    // decides. Modified is cleared even when nothing was written, but an exception from the
    // handler leaves it set, so the text still counts as unwritten.
    const bool writes = !ProgramHooks().DataControlsNeedActiveDataSet || Editing();
    if (Modified && OnUpdateData && writes) OnUpdateData();
    Modified = false;
}

void TFieldDataLink::Changed()
{
    Modified = false;
    if (OnDataChange) OnDataChange();
}

// ---- TDBEditControl ----

template <class Edit>
TDBEditControl<Edit>::TDBEditControl(TComponent* AOwner) : Edit(AOwner)
{
    link_.OnDataChange = [this] { Load(); };
    link_.OnUpdateData = [this] {
        // The field is looked up at each write instead of being kept, so a changed field name or
        // data set leaves no stale pointer here.
        if (TField* field = link_.Field()) field->SetText(this->Text());
    };
}

template <class Edit>
void TDBEditControl<Edit>::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Load();
}

template <class Edit>
void TDBEditControl<Edit>::SetDataField(const std::string& fieldName)
{
    link_.FieldName = fieldName;
    Load();
}

template <class Edit>
void TDBEditControl<Edit>::Load()
{
    // A source being destroyed: its form is going, and the text with it.
    if (link_.DataSource() && link_.DataSource()->Destroying()) return;
    TField* field = link_.Field();
    // While loading_ is set, Change() does not take the new text for typing. Without it, showing a
    // record would mark the control as modified.
    loading_ = true;
    if (field) {
        this->SetText(ShowsEditText() ? field->Text() : field->DisplayText());
        // A text field limits what is typed; a memo's size is only the part kept in the record.
        if (field->DataType() == ftString && field->Size() > 0 && !ProgramHooks().DataEditKeepsMaxLength)
            this->MaxLength = field->Size();
    } else {
        this->SetText("");
    }
    loading_ = false;
    link_.Modified = false;
}

template <class Edit>
void TDBEditControl<Edit>::UpdateRecord()
{
    // Text typed outside an editing state is not written and keeps Modified set, which DoExit
    // relies on to leave it in view.
    if (link_.Modified && link_.Editing()) link_.UpdateData();
}

template <class Edit>
void TDBEditControl<Edit>::KeyPress(TChar& key)
{
    if (!link_.InUse()) {
        this->PreviewKeyPress(key);
        key = 0;  // nor the control's own handler nor its typing
        return;
    }
    // The inherited handling comes first, so a handler that sets the key to 0 stops it before the
    // data set is put into edit state.
    Edit::KeyPress(key);
    if (key == 0) return;
    // Printable characters and Backspace (8) change the text. Enter and Tab count only when the
    // base control takes them as input, so in a plain edit they do not start an edit of the
    // record.
    const bool changesText = key >= 32 || key == 8 || (key == '\r' && Edit::WantsKey(VK_RETURN, {})) ||
                             (key == '\t' && Edit::WantsKey(VK_TAB, {}));
    if (changesText && !link_.EditField())
        key = 0;  // browse state without auto-edit, or a read-only field: nothing is typed
}

template <class Edit>
void TDBEditControl<Edit>::DefaultKeyDown(WORD key, TShiftState shift)
{
    if (key == VK_ESCAPE && link_.Modified) {
        Load();  // Esc takes back what was typed
        this->SelectAll();
        return;
    }
    // Delete does not arrive as a character, so the check made in KeyPress has to be repeated
    // here.
    if (key == VK_DELETE && !link_.EditField()) return;
    Edit::DefaultKeyDown(key, shift);
}

template <class Edit>
bool TDBEditControl<Edit>::WantsKey(WORD key, TShiftState shift) const
{
    // Esc is claimed only while there is typing to take back; otherwise it is left to whoever else
    // handles it.
    if (key == VK_ESCAPE) return link_.Modified;
    return Edit::WantsKey(key, shift);
}

template <class Edit>
void TDBEditControl<Edit>::Change()
{
    if (!loading_) link_.Modified = true;
    Edit::Change();
}

template <class Edit>
void TDBEditControl<Edit>::DoEnter()
{
    // On entry the display format gives way to the edit format. Text not yet written is left
    // alone, since replacing it would lose it.
    if (TField* field = link_.Field(); field && !link_.Modified) {
        loading_ = true;
        this->SetText(field->Text());
        loading_ = false;
    }
    Edit::DoEnter();
}

// A form may disable the edit that has the focus (a save from the keyboard, then browsing):
// what it shows follows, unless the person's typing is still unwritten.
template <class Edit>
void TDBEditControl<Edit>::EnabledChanged()
{
    Edit::EnabledChanged();
    if (!link_.Modified && link_.Field()) Load();  // with no field there is nothing to show afresh
}

template <class Edit>
void TDBEditControl<Edit>::DoExit()
{
    // The write comes before the inherited exit, so an exit handler finds the new value in the
    // field. If the field raises, neither that handler nor the reload runs and the typed text
    // stays.
    UpdateRecord();
    Edit::DoExit();
    if (!link_.Modified) Load();
}

// The template's bodies are in this file, so only the bases named here can be linked. A control
// built on another base needs its own line.
template class TDBEditControl<TCustomEdit>;
template class TDBEditControl<TMemo>;

// ---- TDBText ----

TDBText::TDBText(TComponent* AOwner) : TGraphicControl(AOwner)
{
    link_.OnDataChange = [this] { Load(); };
}

void TDBText::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Load();
}

void TDBText::SetDataField(const std::string& fieldName)
{
    link_.FieldName = fieldName;
    Load();
}

void TDBText::Load()
{
    TField* field = link_.Field();
    SetText(field ? field->DisplayText() : std::string());
}

// ---- TDBCheckBox ----

namespace {

// True when `text` is one of the values of a list separated by ';'.
bool InValueList(const std::string& list, const std::string& text)
{
    // For "Yes;Y" the passes compare "Yes" (start 0, end 3) and "Y" (start 4, end 5), then start 6
    // ends the loop. An empty list still gets one pass and so matches an empty text.
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        if (AnsiSameText(Trim(list.substr(start, end - start)), Trim(text))) return true;
        start = end + 1;
    }
    return false;
}

std::string FirstValue(const std::string& list)
{
    return Trim(list.substr(0, list.find(';')));
}

}  // namespace

TDBCheckBox::TDBCheckBox(TComponent* AOwner) : TCheckBox(AOwner)
{
    link_.OnDataChange = [this] { Load(); };
}

void TDBCheckBox::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Load();
}

void TDBCheckBox::SetDataField(const std::string& fieldName)
{
    link_.FieldName = fieldName;
    Load();
}

void TDBCheckBox::SetValueChecked(const std::string& values)
{
    valueChecked_ = values;
    Load();
}

void TDBCheckBox::SetValueUnchecked(const std::string& values)
{
    valueUnchecked_ = values;
    Load();
}

void TDBCheckBox::Load()
{
    TField* field = link_.Field();
    TCheckBoxState state = cbUnchecked;
    // In this mode grey means no field or no records. A null shows unchecked, and so does a value
    // outside the checked list; the unchecked list is not consulted.
    if (ProgramHooks().CheckBoxGreyOnlyWithoutData) {
        if (!field || link_.DataSet()->IsEmpty())
            state = cbGrayed;
        else if (field->IsNull())
            state = cbUnchecked;
        else if (field->DataType() == ftBoolean)
            state = field->AsBoolean() ? cbChecked : cbUnchecked;
        else
            state = InValueList(valueChecked_, field->Text()) ? cbChecked : cbUnchecked;
    } else if (field) {
        // Here a null and a value found in neither list show grey. A value in both lists shows
        // checked, as that list is tried first. Without a field the box stays unchecked.
        if (field->IsNull())
            state = cbGrayed;
        else if (field->DataType() == ftBoolean)
            state = field->AsBoolean() ? cbChecked : cbUnchecked;
        else if (InValueList(valueChecked_, field->Text()))
            state = cbChecked;
        else if (InValueList(valueUnchecked_, field->Text()))
            state = cbUnchecked;
        else
            state = cbGrayed;
    }
    loading_ = true;
    SetState(state);
    loading_ = false;
}

void TDBCheckBox::Click()
{
    if (!link_.EditField()) return;
    TField* field = link_.Field();
    // A grayed (null) box becomes checked; the others turn over.
    const bool check = State() != cbChecked;
    // The field needs no null test, because EditField() succeeds only when the link has one.
    if (field->DataType() == ftBoolean)
        field->SetAsBoolean(check);
    else
        field->SetAsString(FirstValue(check ? valueChecked_ : valueUnchecked_));
    Load();  // the field may have refused or changed the value
}

void TDBCheckBox::KeyPress(TChar& key)
{
    if (!link_.InUse()) {
        PreviewKeyPress(key);
        key = 0;
        return;
    }
    TCheckBox::KeyPress(key);
}

void TDBCheckBox::DefaultChar(TChar key)
{
    if (key == ' ') Click();
}

// ---- TDBRadioGroup ----

TDBRadioGroup::TDBRadioGroup(TComponent* AOwner) : TRadioGroup(AOwner)
{
    link_.OnDataChange = [this] { Load(); };
    values_.OnChange = [this] { Load(); };
}

void TDBRadioGroup::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Load();
}

void TDBRadioGroup::SetDataField(const std::string& fieldName)
{
    link_.FieldName = fieldName;
    Load();
}

std::string TDBRadioGroup::Value() const
{
    const int index = ItemIndex();
    if (index < 0) return {};
    // Once any values are given, captions are no longer used. With three items and two values, the
    // third item yields an empty string.
    if (values_.Count() > 0) return index < values_.Count() ? values_[index] : std::string();
    return Items()[index];
}

void TDBRadioGroup::Load()
{
    // SetItemIndex and the write in WriteValue may come back here through change notifications;
    // the guard keeps them from resetting the choice halfway.
    if (loading_) return;
    TField* field = link_.Field();
    int index = -1;
    if (field && !field->IsNull()) {
        const std::string text = field->Text();
        const TStrings& list = values_.Count() > 0 ? values_ : Items();
        // The search stops at the shorter list, and the first of several equal values wins. The
        // comparison is exact, unlike the check box's.
        for (int i = 0; i < list.Count() && i < Items().Count(); ++i)
            if (list[i] == text) {
                index = i;
                break;
            }
    }
    loading_ = true;
    SetItemIndex(index);
    loading_ = false;
}

void TDBRadioGroup::WriteValue()
{
    if (TField* field = link_.Field(); field && ItemIndex() >= 0) {
        loading_ = true;
        try {
            field->SetText(Value());
        } catch (...) {
            // The guard must be dropped before Load(), which would otherwise return at once and
            // leave the refused item checked.
            loading_ = false;
            Load();
            throw;
        }
        loading_ = false;
    }
    Load();
}

void TDBRadioGroup::SelectItem(int index)
{
    if (index < 0 || index >= Items().Count() || index == ItemIndex()) return;
    if (!link_.EditField()) return;
    // The item is set after EditField(), since entering edit state may reload the group from the
    // field, and before WriteValue(), which takes the value from the item index.
    SetItemIndex(index);
    WriteValue();
}
