#pragma once
// A table of a data directory, as a data set with its own cursor: an index
// order, a range, a filter, a master link and a position, independent of
// every other TTable on the same table.

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Store.h"

#include <memory>
#include <string>
#include <vector>

enum TTableType : std::uint8_t { ttDefault, ttParadox };
enum TLockType : std::uint8_t { ltReadLock, ltWriteLock };

class TTable : public TDataSet {
public:
    TTable();
    ~TTable() override;

    // Which table. Settable while closed.
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& name);
    const std::string& TableName() const { return tableName_; }
    virtual void SetTableName(const std::string& name);
    TTableType TableType = ttDefault;  // ttParadox: read a Paradox .DB file of the directory
    bool Exclusive = false;
    bool ReadOnly = false;
    std::string Directory() const;  // the data directory DatabaseName stands for
    bool Exists();

    // Order.
    const std::string& IndexName() const { return indexName_; }
    void SetIndexName(const std::string& name);
    std::string IndexFieldNames() const;
    void SetIndexFieldNames(const std::string& fields);
    int IndexFieldCount() const { return static_cast<int>(order_.columns.size()); }
    TField* IndexFields(int i) const;
    TIndexDefs& IndexDefs() { return indexDefs_; }
    void GetIndexNames(std::vector<std::string>& names);

    // Searching by the current index.
    void SetKey();
    void EditKey();
    bool GotoKey();
    void GotoNearest();
    bool FindKey(const std::vector<Variant>& keyValues);
    void FindNearest(const std::vector<Variant>& keyValues);
    int KeyFieldCount = 0;  // 0: the fields assigned in the key
    // Of the key being set (set-key state): an exclusive range start or end
    // leaves out the rows equal to it, and GotoNearest with an exclusive key
    // goes to the first row after the key. SetKey, SetRangeStart and
    // SetRangeEnd start a key that is not exclusive; EditKey and EditRange...
    // keep the key's setting; FindNearest and SetRange take inclusive keys.
    bool KeyExclusive() const;
    void SetKeyExclusive(bool exclusive);

    // Ranges on the leading fields of the current index.
    void SetRangeStart();
    void SetRangeEnd();
    void EditRangeStart();
    void EditRangeEnd();
    void ApplyRange();
    void CancelRange();
    void SetRange(const std::vector<Variant>& startValues, const std::vector<Variant>& endValues);

    // Master-detail: the detail's index fields follow the master's MasterFields.
    TDataSource* MasterSource() const { return masterLink_.DataSource(); }
    void SetMasterSource(TDataSource* source);
    const std::string& MasterFields() const { return masterFields_; }
    void SetMasterFields(const std::string& fields);
    // Takes the master's values again and applies them as the range, as a
    // change of the master does; `evenUnchanged` sets it anew even when it
    // equals the range in force.
    void ApplyMasterRange(bool evenUnchanged = true) { MasterChanged(evenUnchanged); }

    int RecordCount() override;
    void Refresh() override;
    bool Locate(const std::string& keyFields, const std::vector<Variant>& keyValues,
                TLocateOptions options = 0) override;
    using TDataSet::Locate;
    Variant Lookup(const std::string& keyFields, const std::vector<Variant>& keyValues,
                   const std::string& resultField) override;
    TBookmark GetBookmark() override;
    void GotoBookmark(TBookmark bookmark) override;
    bool BookmarkValid(TBookmark bookmark) override;
    bool CanModify() const override;
    // Deletes every record of the range in force (a master's included) that
    // passes the filter, as Delete would one after another: each is checked
    // standing on it (BeforeDelete) and locked against other cursors and
    // processes, then all go in one write of the store, all or none;
    // AfterDelete follows once per record. Returns how many went.
    int DeleteRecords();

    // Whole-table lock (the write lock keeps every other cursor and process from locking or writing).
    void LockTable(TLockType type);
    void UnlockTable(TLockType type);
    // Writes buffered changes to disk: every post is already committed, so this only checks the state.
    void FlushBuffers();

    // Upkeep (the table closed unless said otherwise).
    void CreateTable();  // from FieldDefs and IndexDefs; replaces an existing table
    void DeleteTable();
    void EmptyTable();  // open or closed
    void RenameTable(const std::string& newName);
    void AddIndex(const std::string& name, const std::string& fields, TIndexOptions options,
                  const std::string& descFields = "");
    void DeleteIndex(const std::string& name);

    // The store table under the cursor (for upkeep routines and tests).
    std::shared_ptr<Store> GetStore();
    StoreTable* GetStoreTable() const { return table_.get(); }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalLast() override;
    bool InternalNext() override;
    bool InternalPrior() override;
    void InternalEdit() override;
    void InternalPost() override;
    void InternalCancel() override;
    void InternalDelete() override;
    void FilterChanged() override;
    void StateChanged(TDataSetState oldState) override;

    // How a derived table follows its master. Whether the master link
    // reacts to a data event of the master now:
    virtual bool FollowsMaster() const { return true; }
    // The master's values of MasterFields, in order; false builds no range
    // (the rows are not limited) instead of raising for a missing field:
    virtual bool MasterValues(TDataSet& master, std::vector<Variant>& values);
    // Applied quietly: no browse-mode check, no move to the first record.
    virtual bool QuietMasterRange() const { return false; }
    // Asked as a new range is applied: true skips one equal to the range in
    // force (the cursor stays where it is).
    virtual bool SkipUnchangedMasterRange() { return false; }

private:
    class MasterLink : public TDataLink {
    public:
        explicit MasterLink(TTable& t) : table_(t) {}
        void ActiveChanged() override { Heard(); }
        void DataSetChanged() override { Heard(); }
        void DataSetScrolled(int) override { Heard(); }
        void RecordChanged(TField* f) override
        {
            if (!f) Heard();
        }

    private:
        void Heard()
        {
            if (table_.FollowsMaster()) table_.MasterChanged(false);
        }
        TTable& table_;
    };

    void CheckClosed(const char* what) const;
    // The cursor is open (a derived table may answer Active() false while it
    // keeps its cursor open out of use).
    bool CursorOpen() const { return state_ != dsInactive; }
    void ChooseOrder();
    bool InternalStep(bool forward);
    // Whether the rows this cursor read ahead still stand as the store holds
    // them: every change since they were read is noted and lies outside them.
    bool StreamSurvivesChanges() const;
    // Whether a row at (row, rid) lies after the current row and no further
    // than the rows read ahead, in the stream's direction.
    bool AheadInStream(const DbRow& row, std::int64_t rid) const;
    void EditRangeKey(int target, bool fresh);
    // Takes the order of an index name or a field list; drops a user range.
    void SwitchOrder(const std::string& name, const std::string& fields);
    void InvalidateStream()
    {
        streamValid_ = false;
        masterFirst_ = false;
    }
    SeekPosition CurrentPosition(bool inclusive) const;
    void FillPosition(SeekPosition& pos, const DbRow& row, std::int64_t rid, bool inclusive) const;
    // Reads rows from a position in a direction through the batch stream; the
    // first one inside the range that passes the filter goes to `out`.
    bool Seek(const SeekPosition* from, bool forward, FetchedRow& out, std::size_t firstBatch = 16);
    bool StreamNext(FetchedRow*& row);
    bool InRangeEnd(const DbRow& row, bool forward) const;  // false once beyond the range in the travel direction
    bool InRangeStart(const DbRow& row, bool forward) const;
    void BuildKey(const std::vector<Variant>& values, std::vector<DbValue>& key) const;
    std::vector<DbValue> KeyFromBuffer(const DbRow& buffer, const std::vector<bool>& assigned, int count) const;
    bool SeekKey(const std::vector<DbValue>& key, bool exact, bool after = false);
    void RebuildRange();
    // `renew`: the range is set even when equal to the one in force.
    void MasterChanged(bool renew);
    // The range key of the master's current record; false when none can be built.
    bool MasterKey(TDataSet& master, std::vector<DbValue>& key);
    void ReleaseRecordLock();
    // After a delete: the next row from `pos`, or the one before it, or none.
    void StandOnNeighbour(const SeekPosition& pos);
    bool MatchesLocate(const DbRow& row, const std::vector<int>& fields, const std::vector<DbValue>& values,
                       TLocateOptions options) const;
    // The positions of a field list's fields, kept for the next search on the same list.
    std::shared_ptr<const std::vector<int>> LocateFields(const std::string& keyFields);
    void ForgetLocateFields();
    bool LocateRow(const std::string& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options,
                   FetchedRow& out);
    // The only row a unique index of exactly the searched fields holds for
    // the values, when it lies in the range and passes the filter; false
    // (and `served` false) when no such index serves the search.
    bool LocateByUniqueIndex(const std::vector<int>& fields, const std::vector<DbValue>& values, TLocateOptions options,
                             FetchedRow& out, bool& served);
    // The first row in order that holds the values among those the store
    // gives for them as a condition; `served` false when it cannot.
    bool LocateByCondition(const std::vector<int>& fields, const std::vector<DbValue>& values, TLocateOptions options,
                           FetchedRow& out, bool& served);
    void MakeCurrent(FetchedRow& row);
    bool PassFilter(const DbRow& row) { return !FilterActive() || EvaluateFilter(row); }

    std::string databaseName_, tableName_, indexName_, indexFieldNames_;
    TIndexDefs indexDefs_;
    std::shared_ptr<Store> store_;
    std::shared_ptr<StoreTable> table_;
    bool opened_ = false;  // holds an open lock in the store
    bool writeLocked_ = false;
    std::int64_t lockedRid_ = -1;  // the record this cursor holds locked while editing
    OrderSpec order_;
    std::int64_t curRid_ = -1;
    DbRow postRow_;

    // Range: key prefixes (exact check) and the store's range (index bounds).
    DbRow rangeStartBuf_, rangeEndBuf_;
    std::vector<bool> rangeStartAssigned_, rangeEndAssigned_;
    std::vector<DbValue> rangeStart_, rangeEnd_;
    bool userRange_ = false;
    bool masterEmpty_ = false;
    bool masterRange_ = false;  // the range is the master link's
    StoreRange storeRange_;
    bool rangeExact_ = true;  // the store's range alone equals the key range
    int keyTarget_ = 0;       // 0 key, 1 range start, 2 range end
    // KeyExclusive: of the key being edited, of the saved keys, and of the range in force.
    bool keyExclusive_ = false, lookupExclusive_ = false;
    bool rangeStartBufExclusive_ = false, rangeEndBufExclusive_ = false;
    bool rangeStartExclusive_ = false, rangeEndExclusive_ = false;

    // Batch stream.
    std::vector<FetchedRow> buf_;
    std::size_t bufPos_ = 0, bufCount_ = 0;
    bool streamValid_ = false, streamForward_ = true, streamEnd_ = false;
    std::uint64_t streamVersion_ = 0;
    std::size_t batch_ = 1;
    SeekPosition streamFrom_;
    bool streamHasFrom_ = false;
    // The master's move read this detail's first rows (reRanging_ while it
    // does); the next First takes them when nothing came between.
    bool reRanging_ = false, masterFirst_ = false, masterFirstFound_ = false;

    // Searches repeated row after row (a lookup field) find their fields and index once.
    std::string locateFieldsOf_, lookupResultOf_;
    std::shared_ptr<const std::vector<int>> locateFields_;
    int lookupResult_ = -1;
    struct UniqueProbe {
        std::vector<int> fields;
        bool caseInsensitive = false;
        int indexCount = -1;
        OrderSpec order;                // index -1: no unique index serves
        std::vector<std::size_t> take;  // per index column, the searched value it takes
    };
    std::shared_ptr<const UniqueProbe> uniqueProbe_;

    MasterLink masterLink_{*this};
    std::string masterFields_;
    std::vector<std::string> masterFieldList_;  // masterFields_ split, as each move of the master reads them
};

// The upper end of a range on a text field that holds every value beginning
// with `prefix`: the prefix followed by "ž", last in Croatian order, up to the
// field's size (at least once), so that no value of the field that begins
// with the prefix lies beyond it, "prefixž..." included.
std::string PrefixRangeEnd(const TField& field, const std::string& prefix);
