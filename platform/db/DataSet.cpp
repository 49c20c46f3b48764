// The data set: states, the current record and its edit buffer, field objects, events and the
// notifications that data sources pass to controls.
#include "platform/db/DataSet.h"

#include "platform/db/DataSource.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Filter.h"
#include "platform/db/PointerSnapshot.h"

#include <algorithm>
#include <utility>

namespace {
// Runs a data set's state machine, moves and edits its current record, and passes each change on
// to the attached data sources. Moves first settle a pending edit through CheckBrowseMode, let an
// Internal method do the storage work, then recalculate fields, notify the sources and fire the
// after event. Field reads and writes meet in FieldCell and SetFieldCell, which choose the row by
// state and by the filterRow_ and shown_ overrides. This pointer is shared by all data sets and
// names the one whose event started the current chain of notifications.
TDataSet* deliveringEvent = nullptr;

// Marks the data set whose event its sources hear (the outermost one).
class Delivering {
public:
    // If a listener to A's event makes B send one, outer_ is already A and A stays the answer. The
    // destructor puts the former value back, also when a listener throws.
    explicit Delivering(TDataSet* d) : outer_(deliveringEvent) { deliveringEvent = outer_ ? outer_ : d; }
    ~Delivering() { deliveringEvent = outer_; }
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

private:
    TDataSet* outer_;
};
}  // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // Loops over a copy, because DetachSource erases from sources_ and would upset a loop over the
    // list itself.
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->SetDataSet(nullptr);
}

void TDataSet::CheckActive() const
{
    if (state_ == dsInactive) DatabaseError(DisplayName() + ": Cannot perform this operation on a closed dataset");
}

void TDataSet::SetState(TDataSetState state)
{
    if (state_ == state) return;
    TDataSetState old = state_;
    state_ = state;
    // Each change of state starts unmodified, so an edit counts as changed only after a field is
    // set in it.
    modified_ = false;
    StateChanged(old);
    Delivering delivering(this);
    // Goes straight to the sources instead of through DataEvent, so state changes are heard even
    // while controls are disabled. The state passed is the old one, whereas DataEvent passes the
    // current one.
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->Notify(deUpdateState, nullptr, old);
}

void TDataSet::AttachSource(TDataSource* source)
{
    sources_.push_back(source);
}
void TDataSet::DetachSource(TDataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void TDataSet::DataEvent(TDataEvent event, TField* field)
{
    if (disableCount_ > 0) {
        // However many events arrive while disabled, one flag remembers them, and EnableControls
        // later sends a single deDataSetChange. A deUpdateRecord is only a request to hand over
        // pending input, so it leaves nothing to catch up on.
        if (event != deUpdateRecord) pendingChange_ = true;
        return;
    }
    if (sources_.empty()) return;  // no one to hear it (a run's own cursor)
    Delivering delivering(this);
    for (TDataSource* s : PointerSnapshot<TDataSource>(sources_)) s->Notify(event, field, state_);
}

TDataSet* TDataSet::DeliveringEvent()
{
    return deliveringEvent;
}

void TDataSet::DisableControls()
{
    ++disableCount_;
}

void TDataSet::EnableControls()
{
    // An unmatched call is ignored, so the count cannot go below zero. Calls nest: after two
    // DisableControls only the second EnableControls sends the held-back change.
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0 && pendingChange_) {
        pendingChange_ = false;
        DataEvent(deDataSetChange);
    }
}

void TDataSet::SetActive(bool active)
{
    if (active == (state_ != dsInactive)) return;
    if (active) {
        DoBeforeOpen();
        try {
            InternalOpen();
        } catch (...) {
            // A failed open may have got partway, so it is closed again and the fields made for it
            // are dropped. The state is still dsInactive here, and the error goes on to the
            // caller.
            InternalClose();
            UnbindFields();
            throw;
        }
        // Sources that hear of dsBrowse before the first record is fetched find the set at both
        // ends.
        bof_ = eof_ = true;
        SetState(dsBrowse);
        hasRecord_ = InternalFirst();
        bof_ = true;
        eof_ = !hasRecord_;
        CalculateFields();
        DoAfterOpen();
        DoAfterScroll();
        DataEvent(deDataSetChange);
    } else {
        DoBeforeClose();
        // Closing throws away an unposted edit. It calls InternalCancel directly, so the cancel
        // events do not fire.
        if (state_ == dsEdit || state_ == dsInsert) InternalCancel();
        // Sources are told before InternalClose runs, while the storage is still open.
        SetState(dsInactive);
        InternalClose();
        UnbindFields();
        hasRecord_ = false;
        bof_ = eof_ = true;
        DoAfterClose();
    }
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    DataEvent(deCheckBrowseMode);
    switch (state_) {
        case dsEdit:
        case dsInsert:
            // Controls hand over pending input here, which can set modified_, so the flag is
            // tested only afterwards. A changed record is posted and an untouched one cancelled:
            // Insert followed at once by Next leaves no record behind. If Post throws, the move
            // that called this method does not happen.
            UpdateRecord();
            if (modified_)
                Post();
            else
                Cancel();
            break;
        case dsSetKey: SetState(dsBrowse); break;
        default: break;
    }
}

void TDataSet::First()
{
    CheckBrowseMode();
    DoBeforeScroll();
    hasRecord_ = InternalFirst();
    bof_ = true;
    eof_ = !hasRecord_;
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    DoBeforeScroll();
    hasRecord_ = InternalLast();
    eof_ = true;
    bof_ = !hasRecord_;
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TDataSet::Next()
{
    MoveBy(1);
}
void TDataSet::Prior()
{
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    int moved = 0;
    // A move past an end already reached does nothing and fires no scroll events.
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    DoBeforeScroll();
    if (!hasRecord_) {
        bof_ = eof_ = true;
    } else if (distance > 0) {
        bof_ = false;
        // eof_ is set by a step that fails, not by arriving at the last record. On the second of
        // three records, MoveBy(5) steps once, fails on the next step, sets eof_ and returns 1; a
        // further MoveBy(1) returns 0 at once.
        while (moved < distance) {
            if (!InternalNext()) {
                eof_ = true;
                break;
            }
            ++moved;
        }
    } else {
        eof_ = false;
        while (moved < -distance) {
            if (!InternalPrior()) {
                bof_ = true;
                break;
            }
            ++moved;
        }
    }
    if (moved) CalculateFields();
    DataEvent(deDataSetScroll);
    DoAfterScroll();
    // The result carries the direction: two steps back give -2.
    return distance > 0 ? moved : -moved;
}

void TDataSet::Edit()
{
    if (state_ == dsEdit || state_ == dsInsert) return;
    CheckActive();
    // With no record to edit, editing becomes inserting.
    if (!hasRecord_) {
        Insert();
        return;
    }
    CheckBrowseMode();
    if (!CanModify()) DatabaseError(DisplayName() + ": Cannot modify a read-only dataset");
    DoBeforeEdit();
    // Runs before the state changes, so if it throws the data set is still browsing.
    InternalEdit();
    SetState(dsEdit);
    DataEvent(deRecordChange);
    DoAfterEdit();
}

void TDataSet::Insert()
{
    CheckBrowseMode();
    if (!CanModify()) DatabaseError(DisplayName() + ": Cannot modify a read-only dataset");
    DoBeforeInsert();
    // A new record starts as a full row of nulls, one per stored field; InternalInitRecord can
    // then fill in values.
    editRow_.assign(static_cast<std::size_t>(fieldDefs_.Count()), DbValue{});
    for (DbValue& c : calcRow_) c.SetNull();
    InternalInitRecord();
    SetState(dsInsert);
    try {
        // The handler runs in dsInsert so that it can assign fields. If it throws, the insert is
        // undone and the set browses again.
        DoOnNewRecord();
    } catch (...) {
        InternalCancel();
        SetState(dsBrowse);
        throw;
    }
    // Values given by the new-record handler do not count as changes, so CheckBrowseMode cancels
    // the record if nothing more is entered.
    modified_ = false;
    DataEvent(deDataSetChange);
    DoAfterInsert();
}

void TDataSet::Append()
{
    Insert();
}

void TDataSet::UpdateRecord()
{
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey)
        DatabaseError(DisplayName() + ": Dataset not in edit or insert mode");
    DataEvent(deUpdateRecord);
}

void TDataSet::Post()
{
    // Also throws when nothing is being edited, so Post needs no state check of its own.
    UpdateRecord();
    if (state_ == dsSetKey) {
        SetState(dsBrowse);
        return;
    }
    DoBeforePost();
    // Comes after DoBeforePost, so a handler may still fill in a required field. A null in one
    // throws before anything is stored, and the record stays in edit with its values. Calculated
    // and lookup fields are not checked.
    for (const auto& f : fields_) {
        if (f->FieldKind() == fkData && f->fieldNo_ >= 0 && f->Required &&
            editRow_[static_cast<std::size_t>(f->fieldNo_)].IsNull())
            DatabaseError("Field '" + f->GetDisplayLabel() + "' must have a value");
    }
    InternalPost();
    hasRecord_ = true;
    bof_ = eof_ = false;
    SetState(dsBrowse);
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterPost();
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey) return;
    if (state_ == dsSetKey) {
        SetState(dsBrowse);
        return;
    }
    DoBeforeCancel();
    InternalCancel();
    SetState(dsBrowse);
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterCancel();
}

void TDataSet::Delete()
{
    CheckActive();
    // A record not yet posted has nothing stored to delete, so the insert is cancelled instead.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (!hasRecord_) DatabaseError(DisplayName() + ": Cannot perform this operation on an empty dataset");
    if (!CanModify()) DatabaseError(DisplayName() + ": Cannot modify a read-only dataset");
    if (state_ == dsEdit) {
        // The edit is given up; its lock is kept by the delete that follows.
    } else {
        CheckBrowseMode();
    }
    DoBeforeDelete();
    DoBeforeScroll();
    InternalDelete();
    if (state_ == dsEdit) SetState(dsBrowse);
    // Depends on hasRecord_ as InternalDelete left it, since this method does not set it.
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterDelete();
    DoAfterScroll();
}

void TDataSet::AppendRecord(const std::vector<Variant>& values)
{
    Append();
    std::size_t i = 0;
    // Values are matched by position to stored fields only, and calculated fields use none up.
    // With fields Id (auto-increment), Total (calculated) and Name, the values null and "x" skip
    // Id and put "x" in Name. Surplus values are ignored, and fields without a value keep what
    // Insert gave them.
    for (const auto& f : fields_) {
        if (i >= values.size()) break;
        if (f->FieldKind() != fkData) continue;
        // A null only holds an auto-increment field's place; assigning it would be refused by
        // SetFieldCell.
        if (f->DataType() != ftAutoInc || !values[i].IsNull()) f->SetValue(values[i]);
        ++i;
    }
    Post();
}

void TDataSet::InsertRecord(const std::vector<Variant>& values)
{
    AppendRecord(values);
}

TField* TDataSet::Fields(int i) const
{
    if (i < 0 || i >= FieldCount()) throw ERangeError("List index out of bounds (" + std::to_string(i) + ")");
    return fields_[static_cast<std::size_t>(i)].get();
}

TField* TDataSet::FindField(std::string_view name) const
{
    for (const auto& f : fields_)
        if (SameName(f->FieldName(), name)) return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(std::string_view name) const
{
    TField* f = FindField(name);
    if (!f) DatabaseError(DisplayName() + ": Field '" + std::string(name) + "' not found");
    return f;
}

void TDataSet::AdoptField(std::unique_ptr<TField> field)
{
    // BindFields matches stored fields to the table's columns at opening, so one added later would
    // have no column.
    if (state_ != dsInactive && field->FieldKind() == fkData)
        DatabaseError(DisplayName() + ": Cannot add a field to an open dataset");
    if (FindField(field->FieldName()))
        DatabaseError(DisplayName() + ": Duplicate field name '" + field->FieldName() + "'");
    field->dataSet_ = this;
    field->index_ = FieldCount();
    fields_.push_back(std::move(field));
}

void TDataSet::RemoveField(TField* field)
{
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto& p) { return p.get() == field; });
    if (it == fields_.end()) return;
    if (state_ != dsInactive) SetActive(false);
    fields_.erase(it);
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = static_cast<int>(i);
    ForgetLookupKeys();
}

// lookupKeys_ caches plain pointers to fields for CalculateFields. They would dangle once a field
// is destroyed, so they are cleared here and found again by name at the next calculation.
void TDataSet::ForgetLookupKeys()
{
    for (const auto& f : fields_) f->lookupKeys_.clear();
}

void TDataSet::BindFields(const TFieldDefs& defs)
{
    fieldDefs_ = defs;
    bool persistent = false;
    // One declared stored field is enough to switch off the automatic ones; the table's other
    // columns then get no field object.
    for (const auto& f : fields_) persistent = persistent || f->FieldKind() == fkData;
    if (!persistent) {
        // No declared fields: one field object per stored field, in table order, before any calculated ones.
        std::vector<std::unique_ptr<TField>> made;
        for (const TFieldDef& d : defs.Items()) {
            auto f = MakeField(d.DataType, d.Name, d.Size);
            f->Required = d.Required;
            // Remembered so that UnbindFields can remove exactly these and keep the declared ones.
            defaultFields_.push_back(f.get());
            made.push_back(std::move(f));
        }
        for (auto& f : fields_) made.push_back(std::move(f));
        fields_ = std::move(made);
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            fields_[i]->dataSet_ = this;
            fields_[i]->index_ = static_cast<int>(i);
        }
    }
    calcCount_ = lookupCount_ = 0;
    ForgetLookupKeys();
    // Gives each field one index: fieldNo_ into the stored row or calcSlot_ into calcRow_, with
    // the other at -1. FieldCell and SetFieldCell tell the two kinds apart by this.
    for (const auto& f : fields_) {
        if (f->FieldKind() == fkData) {
            int no = defs.IndexOf(f->FieldName());
            if (no < 0) DatabaseError(DisplayName() + ": Field '" + f->FieldName() + "' not found");
            const TFieldDef& d = defs[no];
            // The types may differ within one storage family, such as two float types or two text
            // types. Boolean, currency and BCD are kept out of the integer family, so a Boolean
            // field needs a Boolean column.
            bool compatible = f->DataType() == d.DataType ||
                              (IsIntegerStored(f->DataType()) && IsIntegerStored(d.DataType) &&
                               f->DataType() != ftBoolean && d.DataType != ftBoolean && f->DataType() != ftCurrency &&
                               d.DataType != ftCurrency && f->DataType() != ftBCD && d.DataType != ftBCD) ||
                              (IsFloatStored(f->DataType()) && IsFloatStored(d.DataType)) ||
                              (IsTextType(f->DataType()) && IsTextType(d.DataType)) ||
                              (IsBlobType(f->DataType()) && IsBlobType(d.DataType));
            if (!compatible)
                DatabaseError(DisplayName() + ": Type mismatch for field '" + f->FieldName() + "', expecting: " +
                              FieldTypeName(f->DataType()) + " actual: " + FieldTypeName(d.DataType));
            f->fieldNo_ = no;
            // A string field takes the table's size even if it declared another; other types do so
            // only when they have none.
            if (f->Size() == 0 || d.DataType == ftString) f->SetSize(d.Size);
            f->calcSlot_ = -1;
        } else {
            f->fieldNo_ = -1;
            f->calcSlot_ = calcCount_++;
            if (f->FieldKind() == fkLookup) ++lookupCount_;
        }
    }
    calcRow_.assign(static_cast<std::size_t>(calcCount_), DbValue{});
    curRow_.assign(static_cast<std::size_t>(defs.Count()), DbValue{});
}

void TDataSet::UnbindFields()
{
    if (defaultFields_.empty()) return;
    std::vector<std::unique_ptr<TField>> keep;
    for (auto& f : fields_)
        if (std::find(defaultFields_.begin(), defaultFields_.end(), f.get()) == defaultFields_.end())
            keep.push_back(std::move(f));
    // This destroys the automatically made fields, so pointers to them must not be used after the
    // data set closes.
    fields_ = std::move(keep);
    defaultFields_.clear();
    ForgetLookupKeys();
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = static_cast<int>(i);
}

const DbValue& TDataSet::FieldCell(const TField& field) const
{
    // Static, because the method returns a reference and needs a lasting null to refer to.
    static const DbValue null;
    // A filter or calculation looking at a row comes first, then a shown copy.
    const bool showingCopy = shown_ && !filterRow_ && state_ != dsInactive;
    if (field.calcSlot_ >= 0) {
        const DbRow& calc = showingCopy ? shown_->calc : calcRow_;
        // A calculated field added since the rows were sized, or a copy with fewer slots, reads as
        // null instead of past the end.
        if (state_ == dsInactive || static_cast<std::size_t>(field.calcSlot_) >= calc.size()) return null;
        return calc[static_cast<std::size_t>(field.calcSlot_)];
    }
    if (field.fieldNo_ < 0) return null;
    std::size_t no = static_cast<std::size_t>(field.fieldNo_);
    const DbRow* row;
    // The order is the rule: the row under filter or calculation, a shown copy, the edit buffer,
    // the search key, then the current record. A handler thus sees the row it was called for even
    // during an edit.
    if (filterRow_)
        row = filterRow_;
    else if (showingCopy)
        row = &shown_->data;
    else if (state_ == dsEdit || state_ == dsInsert)
        row = &editRow_;
    else if (state_ == dsSetKey)
        row = &keyRow_;
    else if (!hasRecord_)
        return null;
    else
        row = &curRow_;
    // A row may be shorter than the table, as keyRow_ grows only up to the highest field assigned.
    return no < row->size() ? (*row)[no] : null;
}

void TDataSet::SetFieldCell(TField& field, const DbValue& value)
{
    if (field.calcSlot_ >= 0) {
        // Values set here while editing last only until the next CalculateFields, which clears
        // calcRow_.
        if (state_ != dsCalcFields && state_ != dsEdit && state_ != dsInsert)
            DatabaseError(DisplayName() + ": Field '" + field.FieldName() + "' cannot be modified");
        calcRow_[static_cast<std::size_t>(field.calcSlot_)] = value;
        return;
    }
    std::size_t no = static_cast<std::size_t>(field.fieldNo_);
    if (field.fieldNo_ < 0) DatabaseError(DisplayName() + ": Field '" + field.FieldName() + "' is not bound");
    if (state_ == dsSetKey) {
        if (keyRow_.size() <= no) keyRow_.resize(no + 1);
        keyRow_[no] = value;
        // Kept beside the values so that a key field set to null differs from one never set.
        if (keyAssigned_.size() <= no) keyAssigned_.resize(no + 1);
        keyAssigned_[no] = true;
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert) DatabaseError(DisplayName() + ": Dataset not in edit or insert mode");
    if (field.ReadOnly || field.DataType() == ftAutoInc)
        DatabaseError("Field '" + field.GetDisplayLabel() + "' cannot be modified");
    // The new value is put in the row first, so the handler reads it through the field. If it
    // throws, the old value returns and modified_ is left as it was.
    if (field.OnValidate) {
        DbValue old = editRow_[no];
        editRow_[no] = value;
        try {
            field.OnValidate(field);
        } catch (...) {
            editRow_[no] = std::move(old);
            throw;
        }
    } else {
        editRow_[no] = value;
    }
    modified_ = true;
    if (field.OnChange) field.OnChange(field);
    DataEvent(deFieldChange, &field);
}

void TDataSet::CalculateFields()
{
    if (calcCount_ == 0) return;
    for (DbValue& c : calcRow_) c.SetNull();
    // On an empty set calculated fields stay null. An insert is the exception, as its edit buffer
    // has values to calculate from.
    if (!hasRecord_ && state_ != dsInsert) return;
    TDataSetState saved = state_;
    // Lookup values first, so the calculation handler can use them.
    for (const auto& f : fields_) {
        if (lookupCount_ == 0) break;
        // Without an open lookup data set the field keeps the null set above.
        if (f->FieldKind() != fkLookup || !f->LookupDataSet || !f->LookupDataSet->Active()) continue;
        // The key fields are looked up by name once and kept, until the list is cleared or
        // KeyFields is given another text.
        if (f->lookupKeys_.empty() || f->lookupKeysOf_ != f->KeyFields) {
            f->lookupKeys_.clear();
            for (const std::string& k : SplitFieldList(f->KeyFields)) f->lookupKeys_.push_back(FieldByName(k));
            f->lookupKeysOf_ = f->KeyFields;
        }
        lookupValues_.resize(f->lookupKeys_.size());
        for (std::size_t k = 0; k < f->lookupKeys_.size(); ++k) lookupValues_[k] = f->lookupKeys_[k]->Value();
        Variant v = f->LookupDataSet->Lookup(f->LookupKeyFields, lookupValues_, f->LookupResultField);
        calcRow_[static_cast<std::size_t>(f->calcSlot_)] = VariantToCell(v, f->DataType());
    }
    if (OnCalcFields) {
        // FieldCell has no case for dsCalcFields and would read curRow_, so during an edit or
        // insert the handler is pointed at editRow_ through filterRow_.
        const DbRow* rowForCalc = (saved == dsEdit || saved == dsInsert) ? &editRow_ : &curRow_;
        const DbRow* savedRow = filterRow_;
        filterRow_ = rowForCalc;
        // Assigned directly: SetState would clear modified_ and notify the sources. In this state
        // SetFieldCell accepts calculated fields and refuses stored ones.
        state_ = dsCalcFields;
        try {
            OnCalcFields(*this);
        } catch (...) {
            state_ = saved;
            filterRow_ = savedRow;
            throw;
        }
        state_ = saved;
        filterRow_ = savedRow;
    }
}

void TDataSet::SetFilter(const std::string& text)
{
    // Parsed before anything is stored, so if parsing throws the old filter stays whole. On a
    // closed set parsing waits for FilterExpression.
    auto parsed =
        state_ == dsInactive
            ? nullptr
            : ParseFilter(text, fieldDefs_, filterOptions_ & foCaseInsensitive, !(filterOptions_ & foNoPartialCompare));
    filterText_ = text;
    filterExpr_ = parsed;
    if (filtered_ && state_ != dsInactive) FilterChanged();
}

void TDataSet::SetFiltered(bool on)
{
    if (filtered_ == on) return;
    filtered_ = on;
    if (state_ != dsInactive) FilterChanged();
}

void TDataSet::SetFilterOptions(TFilterOptions options)
{
    filterOptions_ = options;
    // The options go into parsing, so the same text is parsed again.
    if (state_ != dsInactive) SetFilter(filterText_);
}

const FilterExpr* TDataSet::FilterExpression()
{
    if (!filterExpr_ && !filterText_.empty())
        filterExpr_ = ParseFilter(
            filterText_, fieldDefs_, filterOptions_ & foCaseInsensitive, !(filterOptions_ & foNoPartialCompare));
    return filterExpr_.get();
}

bool TDataSet::EvaluateFilter(const DbRow& row)
{
    if (!filtered_) return true;
    const FilterExpr* expr = FilterExpression();
    // A record must pass both the filter text and the handler. The text is tested first, so the
    // handler is not called for rows it refuses.
    if (expr && !::EvaluateFilter(*expr, row)) return false;
    if (!OnFilterRecord) return true;
    const DbRow* saved = filterRow_;
    TDataSetState savedState = state_;
    // Lets the handler read the candidate row through the ordinary fields. The former row and
    // state are put back on both ways out, so a filter run inside another calculation does not
    // disturb it.
    filterRow_ = &row;
    state_ = dsFilter;
    bool accept = true;
    try {
        OnFilterRecord(*this, accept);
    } catch (...) {
        filterRow_ = saved;
        state_ = savedState;
        throw;
    }
    filterRow_ = saved;
    state_ = savedState;
    return accept;
}

bool TDataSet::RecordMatchesFilter()
{
    return true;
}

bool TRecordCopy::Is(const TBookmarkData* other) const
{
    // Two records without bookmarks do not count as the same.
    return bookmark && other && bookmark->owner == other->owner && bookmark->rid == other->rid;
}

std::shared_ptr<TBookmarkData> CurrentBookmark(TDataSet& dataSet)
{
    if (!dataSet.Active() || dataSet.IsEmpty()) return nullptr;
    return std::shared_ptr<TBookmarkData>(dataSet.GetBookmark());
}

TRecordCopy TDataSet::CopyRecord()
{
    if (state_ == dsInactive || !hasRecord_) return {};
    // Taken from curRow_, so stored fields hold the values before any unposted edit.
    return TRecordCopy{curRow_, calcRow_, CurrentBookmark(*this)};
}

TShownRecordCopy TDataSet::ShowRecordCopy(const TRecordCopy& record)
{
    return TShownRecordCopy(*this, record);
}

TShownRecordCopy::TShownRecordCopy(TDataSet& dataSet, const TRecordCopy& record)
    : dataSet_(&dataSet),
      previous_(dataSet.shown_)
{
    // Keeps only the address, so the copied record must outlive this object. Copies may be nested
    // if they end in reverse order, each putting back the one shown before it.
    dataSet.shown_ = &record;
}

// The moved-from object loses its data set, so its destructor does nothing and the former copy is
// restored just once.
TShownRecordCopy::TShownRecordCopy(TShownRecordCopy&& other) noexcept
    : dataSet_(std::exchange(other.dataSet_, nullptr)),
      previous_(other.previous_)
{}

TShownRecordCopy::~TShownRecordCopy()
{
    if (dataSet_) dataSet_->shown_ = previous_;
}
