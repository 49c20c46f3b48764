#pragma once
// The data set: states, the current record and its edit buffer, field
// objects, events and the notifications that data sources pass to controls.
// TTable (Table.h) supplies the cursor.

#include "platform/db/Defs.h"
#include "platform/db/Field.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDataSource;
struct FilterExpr;
class TDataSet;

enum TDataSetState : std::uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter };

enum TDataEvent : std::uint8_t {
    deFieldChange,  // info: the field
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
};

enum TLocateOption : std::uint8_t { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = std::uint8_t;
enum TFilterOption : std::uint8_t { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using TFilterOptions = std::uint8_t;

// A remembered record: GetBookmark makes one, FreeBookmark frees it.
struct TBookmarkData {
    const void* owner;
    std::int64_t rid;
};
using TBookmark = TBookmarkData*;

// One record as the data set held it: stored values, calculated and lookup
// values, and a bookmark to come back to it. The data set holds one current
// record; a control that shows several (a grid, a lookup list) keeps a copy
// of each other one and shows it with TDataSet::ShowRecordCopy.
struct TRecordCopy {
    DbRow data;
    DbRow calc;
    std::shared_ptr<TBookmarkData> bookmark;  // null for a record not stored yet
    bool Is(const TBookmarkData* other) const;
};

class TShownRecordCopy;

using TDataSetNotifyEvent = std::function<void(TDataSet&)>;
using TFilterRecordEvent = std::function<void(TDataSet&, bool& accept)>;

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    std::string Name;  // the component's name, used in messages
    int Tag = 0;

    // Opening and closing.
    TDataSetState State() const { return state_; }
    virtual bool Active() const { return state_ != dsInactive; }
    // Opens or closes; a derived data set may give opening and closing more
    // meaning (keeping a cursor, taking a table out of use) and call this one.
    virtual void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    // Moving.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return !hasRecord_; }
    virtual int RecordCount() = 0;
    virtual void Refresh() = 0;

    // Changing.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    bool Modified() const { return modified_; }
    void AppendRecord(const std::vector<Variant>& values);
    void InsertRecord(const std::vector<Variant>& values);
    // Tells the data sources' links to write their controls' values into the fields.
    void UpdateRecord();

    // Fields.
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int i) const;
    TField* FieldByName(std::string_view name) const;  // EDatabaseError when there is none
    TField* FindField(std::string_view name) const;
    Variant FieldValues(std::string_view name) const { return FieldByName(name)->Value(); }
    void SetFieldValues(std::string_view name, const Variant& v) { FieldByName(name)->SetValue(v); }
    // Persistent fields: declared before the data set opens; the data set owns them.
    template <class F, class... Args>
    F* AddField(Args&&... args)
    {
        auto f = std::make_unique<F>(std::forward<Args>(args)...);
        F* raw = f.get();
        AdoptField(std::move(f));
        return raw;
    }
    template <class F, class... Args>
    F* AddCalcField(Args&&... args)
    {
        F* f = AddField<F>(std::forward<Args>(args)...);
        f->SetFieldKind(fkCalculated);
        return f;
    }
    template <class F, class... Args>
    F* AddLookupField(std::string keyFields, TDataSet* lookupDataSet, std::string lookupKeyFields,
                      std::string lookupResultField, Args&&... args)
    {
        F* f = AddField<F>(std::forward<Args>(args)...);
        f->SetFieldKind(fkLookup);
        f->KeyFields = std::move(keyFields);
        f->LookupDataSet = lookupDataSet;
        f->LookupKeyFields = std::move(lookupKeyFields);
        f->LookupResultField = std::move(lookupResultField);
        return f;
    }
    // Destroys one field of the data set; an open data set is closed first
    // (its record no longer matches its fields).
    virtual void RemoveField(TField* field);

    // Searching without an index.
    virtual bool Locate(const std::string& keyFields, const std::vector<Variant>& keyValues,
                        TLocateOptions options = 0) = 0;
    bool Locate(const std::string& keyFields, const Variant& keyValue, TLocateOptions options = 0)
    {
        return Locate(keyFields, std::vector<Variant>{keyValue}, options);
    }
    virtual Variant Lookup(const std::string& keyFields, const std::vector<Variant>& keyValues,
                           const std::string& resultField) = 0;

    // Bookmarks.
    virtual TBookmark GetBookmark() = 0;
    virtual void GotoBookmark(TBookmark bookmark) = 0;
    void FreeBookmark(TBookmark bookmark) { delete bookmark; }
    virtual bool BookmarkValid(TBookmark bookmark) = 0;

    // Filtering.
    const std::string& Filter() const { return filterText_; }
    void SetFilter(const std::string& text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool on);
    TFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFilterOptions options);

    // Controls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    bool AutoCalcFields = true;

    // Records of multi-row controls. CopyRecord copies the current record as
    // stored (browse state; an empty copy for an empty data set). While the
    // guard ShowRecordCopy returns lives, the fields read `record` instead of
    // the current one: no cursor move, no event, the edit buffer untouched.
    // A calculated field added after the copy was made reads null. `record`
    // must outlive the guard; guards nest and restore in reverse order.
    TRecordCopy CopyRecord();
    [[nodiscard]] TShownRecordCopy ShowRecordCopy(const TRecordCopy& record);

    // Events.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert, BeforeEdit,
        AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll,
        AfterScroll, OnCalcFields, OnNewRecord, BeforeRefresh, AfterRefresh;
    TFilterRecordEvent OnFilterRecord;

    // For fields and data sources.
    const DbValue& FieldCell(const TField& field) const;
    void SetFieldCell(TField& field, const DbValue& value);
    void AttachSource(TDataSource* source);
    void DetachSource(TDataSource* source);
    void DataEvent(TDataEvent event, TField* field = nullptr);
    // The data set whose data event is being delivered to its sources (the
    // outermost one when the delivery sets off events of other data sets),
    // or null.
    static TDataSet* DeliveringEvent();
    virtual bool CanModify() const { return true; }

protected:
    // Hooks of the cursor (TTable).
    virtual void InternalOpen() = 0;  // finds the table, binds the fields, positions nowhere
    virtual void InternalClose() = 0;
    virtual bool InternalFirst() = 0;  // true when the data set has a record; the row is current
    virtual bool InternalLast() = 0;
    virtual bool InternalNext() = 0;  // false at the end: the current row stays
    virtual bool InternalPrior() = 0;
    virtual void InternalEdit() = 0;  // locks and rereads the current row into the edit buffer
    virtual void InternalPost() = 0;  // writes the edit buffer (state tells insert or edit); the row is current after
    virtual void InternalCancel() = 0;
    virtual void InternalDelete() = 0;  // deletes the current row and moves to a neighbour
    virtual void InternalInitRecord() {}
    virtual bool RecordMatchesFilter();  // the filter and OnFilterRecord on the current filter row

    // Events as virtual steps, so that a derived table can wrap them.
    virtual void DoBeforeOpen() { Fire(BeforeOpen); }
    virtual void DoAfterOpen() { Fire(AfterOpen); }
    virtual void DoBeforeClose() { Fire(BeforeClose); }
    virtual void DoAfterClose() { Fire(AfterClose); }
    virtual void DoBeforeInsert() { Fire(BeforeInsert); }
    virtual void DoAfterInsert() { Fire(AfterInsert); }
    virtual void DoBeforeEdit() { Fire(BeforeEdit); }
    virtual void DoAfterEdit() { Fire(AfterEdit); }
    virtual void DoBeforePost() { Fire(BeforePost); }
    virtual void DoAfterPost() { Fire(AfterPost); }
    virtual void DoBeforeCancel() { Fire(BeforeCancel); }
    virtual void DoAfterCancel() { Fire(AfterCancel); }
    virtual void DoBeforeDelete() { Fire(BeforeDelete); }
    virtual void DoAfterDelete() { Fire(AfterDelete); }
    virtual void DoBeforeScroll() { Fire(BeforeScroll); }
    virtual void DoAfterScroll() { Fire(AfterScroll); }
    virtual void DoOnNewRecord() { Fire(OnNewRecord); }
    // Every change of state, after it happened.
    virtual void StateChanged(TDataSetState /*oldState*/) {}
    virtual void FilterChanged() {}

    void Fire(const TDataSetNotifyEvent& e)
    {
        if (e) e(*this);
    }
    void SetState(TDataSetState state);
    // Raises the closed-data-set error; a derived table may open itself instead.
    virtual void CheckActive() const;
    void CalculateFields();
    void BindFields(const TFieldDefs& defs);  // persistent fields to definitions; default fields when none
    void UnbindFields();
    void ForgetLookupKeys();  // the lookup fields' key fields are looked up anew
    void AdoptField(std::unique_ptr<TField> field);
    std::string DisplayName() const { return Name.empty() ? std::string("DataSet") : Name; }
    bool FilterActive() const { return filtered_ && (!filterText_.empty() || OnFilterRecord); }
    bool EvaluateFilter(const DbRow& row);
    const FilterExpr* FilterExpression();  // the parsed Filter text; null when there is none

    DbRow curRow_;                      // the current record
    DbRow editRow_;                     // the record being edited or inserted
    DbRow keyRow_;                      // the search key (set-key state)
    DbRow calcRow_;                     // calculated and lookup values of the current record
    const DbRow* filterRow_ = nullptr;  // the row a filter or OnCalcFields looks at
    std::vector<bool> keyAssigned_;
    bool hasRecord_ = false;
    bool bof_ = true, eof_ = true;
    bool modified_ = false;
    TDataSetState state_ = dsInactive;

private:
    struct FilterNode;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<TField*> defaultFields_;  // made at open, dropped at close
    TFieldDefs fieldDefs_;
    std::vector<TDataSource*> sources_;
    int disableCount_ = 0;
    bool pendingChange_ = false;
    std::string filterText_;
    bool filtered_ = false;
    TFilterOptions filterOptions_ = 0;
    std::shared_ptr<const struct FilterExpr> filterExpr_;
    int calcCount_ = 0;
    int lookupCount_ = 0;                 // of the calculated slots, those of lookup fields
    std::vector<Variant> lookupValues_;   // a lookup field's key values, kept between rows
    const TRecordCopy* shown_ = nullptr;  // the copy the fields read (ShowRecordCopy)
    friend class TField;
    friend class TShownRecordCopy;
};

// Shows a record copy while alive (see TDataSet::ShowRecordCopy); movable, so
// a control can hold one only for the rows that need it.
class [[nodiscard]] TShownRecordCopy {
public:
    TShownRecordCopy(TShownRecordCopy&& other) noexcept;
    TShownRecordCopy& operator=(TShownRecordCopy&&) = delete;
    TShownRecordCopy(const TShownRecordCopy&) = delete;
    TShownRecordCopy& operator=(const TShownRecordCopy&) = delete;
    ~TShownRecordCopy();

private:
    friend class TDataSet;
    TShownRecordCopy(TDataSet& dataSet, const TRecordCopy& record);
    TDataSet* dataSet_;
    const TRecordCopy* previous_;
};

// A bookmark of the current record (null for an empty or closed data set), freed with the pointer.
std::shared_ptr<TBookmarkData> CurrentBookmark(TDataSet& dataSet);
