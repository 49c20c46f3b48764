// A table of a data directory, as a data set with its own cursor.
#include "platform/db/Table.h"

#include "platform/base/Text.h"

#include "platform/base/Croatian.h"
#include "platform/db/DbErrors.h"
#include "platform/db/FilterExpr.h"
#include "platform/db/ParadoxReader.h"
#include "platform/db/Session.h"

#include <algorithm>
#include <sys/stat.h>

namespace {
// The upper limit for one fetch. Batches grow fourfold up to it, so a stream started at one row
// asks for 1, 4, 16, 64, 256 and then 1024 rows at a time.
constexpr std::size_t MaxBatch = 1024;
}

TTable::TTable() = default;

// Close can throw, for instance from a handler it runs, and an exception leaving a destructor ends
// the program, so it is swallowed here.
TTable::~TTable()
{
    try {
        Close();
    } catch (...) {}
    // Stands after the try block so that the link to the master is cut even when Close failed.
    masterLink_.SetDataSource(nullptr);
}

// Guards what an open cursor depends on: table_ and store_ were found through the database and
// table names and would not follow a change of either.
void TTable::CheckClosed(const char* what) const
{
    if (CursorOpen()) DatabaseError(DisplayName() + ": Cannot " + what + " on an open dataset");
}

void TTable::SetDatabaseName(const std::string& name)
{
    CheckClosed("change DatabaseName");
    databaseName_ = name;
}

void TTable::SetTableName(const std::string& name)
{
    CheckClosed("change TableName");
    tableName_ = name;
}

std::string TTable::Directory() const
{
    return TDatabase::ResolveDirectory(databaseName_);
}

// Looks in three places in turn: the store the open cursor holds, the store of a registered
// database of that name, and last the one for the resolved directory. An open cursor therefore
// keeps its store whatever happens to the registration.
std::shared_ptr<Store> TTable::GetStore()
{
    if (store_) return store_;
    if (TDatabase* db = TDatabase::FindDatabase(databaseName_)) return db->GetStore();
    return StoreForDirectory(Directory());
}

// Follows the same choice as InternalOpen: with ttParadox just the file counts, otherwise a table
// in the store or a Paradox file will do.
bool TTable::Exists()
{
    if (TableType == ttParadox) return ParadoxFileExists(Directory(), tableName_);
    return GetStore()->TableExists(tableName_) || ParadoxFileExists(Directory(), tableName_);
}

// ---------------------------------------------------------------- opening

void TTable::InternalOpen()
{
    if (tableName_.empty()) DatabaseError(DisplayName() + ": Missing TableName property");
    std::string dir = Directory();
    // A Paradox table is opened without a store, so store_ stays null. The lock and close code
    // tests store_ for this reason.
    if (TableType == ttParadox) {
        table_ = OpenParadoxTable(dir, tableName_);
    } else {
        store_ = GetStore();
        // The store wins when both hold the name; the file is used when the store lacks it.
        if (!store_->TableExists(tableName_) && ParadoxFileExists(dir, tableName_)) {
            table_ = OpenParadoxTable(dir, tableName_);
            // GetStore has just filled store_. It is dropped again so that a table read from a
            // file looks the same to later code as one opened by ttParadox.
            store_.reset();
        } else {
            table_ = store_->OpenTable(tableName_);
            if (!store_->TryOpen(
                    table_->Schema().Id, Exclusive ? TableOpenMode::Exclusive : TableOpenMode::Shared, this))
                RaiseTableBusy(tableName_);
            // Set after TryOpen has succeeded, so that InternalClose does not give back an open
            // that was refused.
            opened_ = true;
        }
    }
    const TableSchema& schema = table_->Schema();
    // Field positions and the index probe kept by earlier searches belong to the previous schema.
    ForgetLocateFields();
    indexDefs_ = schema.Indexes;
    BindFields(schema.Fields);
    keyRow_.assign(static_cast<std::size_t>(schema.Fields.Count()), DbValue{});
    // Must come before the master's key and the range are built: both convert or compare their
    // cells by the columns of order_.
    ChooseOrder();
    // Bounds set by SetRange or ApplyRange outlive a close and apply again on reopening; other
    // bounds left over, such as a master's, are dropped.
    if (!userRange_) rangeStart_.clear(), rangeEnd_.clear();
    masterEmpty_ = false;
    masterRange_ = false;
    InvalidateStream();
    if (masterLink_.Active() && !masterFields_.empty()) {
        // The master's values limit the rows from the start.
        TDataSet* master = masterLink_.DataSet();
        if (master->IsEmpty()) {
            // With an empty master no key can be built. The flag makes Seek, RecordCount and the
            // searches find nothing, whatever the bounds say.
            masterRange_ = masterEmpty_ = true;
        } else if (std::vector<DbValue> key; MasterKey(*master, key)) {
            masterRange_ = true;
            // Both bounds get the same key, which selects the rows whose leading index columns
            // equal the master's values.
            rangeStart_ = rangeEnd_ = std::move(key);
        }
    }
    RebuildRange();
}

// The locks go back first, since releasing them needs the table's id and the store, which are
// reset further down. The flags are tested so that just what was taken is returned.
void TTable::InternalClose()
{
    ReleaseRecordLock();
    if (store_ && table_) {
        if (writeLocked_) store_->ReleaseWriteLock(table_->Schema().Id, this);
        if (opened_) store_->CloseOpen(table_->Schema().Id, this);
    }
    writeLocked_ = false;
    opened_ = false;
    table_.reset();
    store_.reset();
    ForgetLocateFields();
    buf_.clear();
    bufPos_ = bufCount_ = 0;
    InvalidateStream();
    curRid_ = -1;
}

// Drops what Locate and Lookup remember between calls. Field numbers are positions in one schema
// and would point at wrong columns in another.
void TTable::ForgetLocateFields()
{
    locateFieldsOf_.clear();
    locateFields_.reset();
    lookupResultOf_.clear();
    lookupResult_ = -1;
    uniqueProbe_.reset();
}

// Field names take precedence over an index name. order_ is assigned in the last line, so a failed
// choice throws with the old order still in force; SwitchOrder relies on this.
void TTable::ChooseOrder()
{
    const TableSchema& schema = table_->Schema();
    int index = -1;
    if (!indexFieldNames_.empty()) {
        std::vector<std::string> want = SplitFieldList(indexFieldNames_);
        int best = -1;
        for (int i = 0; i < schema.Indexes.Count(); ++i) {
            std::vector<std::string> have = SplitFieldList(schema.Indexes[i].Fields);
            // An index serves when the wanted fields are its leading ones, so one with fewer
            // fields cannot.
            if (have.size() < want.size()) continue;
            bool ok = true;
            for (std::size_t k = 0; k < want.size() && ok; ++k) ok = SameName(have[k], want[k]);
            // The first longer index is kept unless one of exactly the wanted length turns up.
            // Wanting A with indexes A;B, A;C and A, best becomes 0, stays 0 at A;C, then becomes
            // 2 and the loop ends.
            if (ok && (best < 0 || have.size() == want.size())) best = i;
            if (ok && have.size() == want.size()) break;
        }
        if (best < 0) DatabaseError(DisplayName() + ": No index for fields '" + indexFieldNames_ + "'");
        index = best;
    } else if (!indexName_.empty()) {
        index = schema.Indexes.IndexOf(indexName_);
        if (index < 0)
            RaiseEngineError(DbErrorCode::IndexNotFound,
                             "Index does not exist.\nIndex: " + indexName_ + "\nTable: " + tableName_);
    } else {
        index = schema.Indexes.IndexOf("");
    }
    order_ = MakeOrder(schema, index);
}

namespace {
// "Sifra;Naziv" and "sifra ; naziv" name one order.
bool SameFieldList(const std::string& a, const std::string& b)
{
    std::vector<std::string> x = SplitFieldList(a), y = SplitFieldList(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!SameName(x[i], y[i])) return false;
    return true;
}
}  // namespace

void TTable::SetIndexName(const std::string& name)
{
    // The order already in use: nothing changes (the range and the position stay, no event).
    if (indexFieldNames_.empty() && SameName(indexName_, name)) {
        // The same check a real switch makes, so a caller meets it whether or not the order
        // changes.
        if (CursorOpen()) CheckBrowseMode();
        return;
    }
    // The empty second argument clears the field names: an order is given either by index name or
    // by fields, and setting one drops the other.
    SwitchOrder(name, std::string());
}

std::string TTable::IndexFieldNames() const
{
    return indexFieldNames_;
}

void TTable::SetIndexFieldNames(const std::string& fields)
{
    if (indexName_.empty() && SameFieldList(indexFieldNames_, fields)) {
        if (CursorOpen()) CheckBrowseMode();
        return;
    }
    SwitchOrder(std::string(), fields);
}

// On a closed table the names are just stored, and InternalOpen finds out whether such an index
// exists. On an open one the new order is chosen at once, and a failure puts the old names back.
void TTable::SwitchOrder(const std::string& name, const std::string& fields)
{
    if (!CursorOpen()) {
        indexName_ = name;
        indexFieldNames_ = fields;
        return;
    }
    CheckBrowseMode();
    // Kept because ChooseOrder reads the members, which must already hold the new names when it
    // runs.
    std::string oldName = indexName_, oldFields = indexFieldNames_;
    indexName_ = name;
    indexFieldNames_ = fields;
    try {
        ChooseOrder();
    } catch (...) {
        indexName_ = oldName;
        indexFieldNames_ = oldFields;
        throw;
    }
    // A new order drops the range; a master link applies again; the current record stays.
    if (masterLink_.Active() && !masterFields_.empty()) {
        // True forces the range to be rebuilt even if the master's values are the same, because
        // the key now applies to the columns of another index.
        MasterChanged(true);
        return;
    }
    userRange_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    rangeStartExclusive_ = rangeEndExclusive_ = false;
    // Needed even with no bounds left: storeRange_ and rangeExact_ were worked out for the
    // previous order.
    RebuildRange();
    InvalidateStream();
    DataEvent(deDataSetChange);
}

// Counts by place in the current order, not in the table. The schema's field number leads to a
// name, and the name to the field object.
TField* TTable::IndexFields(int i) const
{
    if (i < 0 || i >= IndexFieldCount()) throw ERangeError("Index field out of range");
    const std::string& name = table_->Schema().Fields[order_.columns[static_cast<std::size_t>(i)].field].Name;
    return FieldByName(name);
}

void TTable::GetIndexNames(std::vector<std::string>& names)
{
    names.clear();
    // An open table answers from its own schema, which also covers a Paradox file; a closed one
    // has to ask the store.
    TIndexDefs defs = table_ ? table_->Schema().Indexes : GetStore()->Schema(tableName_).Indexes;
    // An index without a name is left out, as there is no name to hand to SetIndexName.
    for (const TIndexDef& d : defs.Items())
        if (!d.Name.empty()) names.push_back(d.Name);
}

// ---------------------------------------------------------------- the stream

void TTable::FillPosition(SeekPosition& pos, const DbRow& row, std::int64_t rid, bool inclusive) const
{
    // A position is the row's cells in the order's columns plus its row id. The id separates rows
    // with equal keys: after key 5, id 10, an exclusive position goes on with key 5, id 11 instead
    // of skipping the whole group.
    pos.key.resize(order_.columns.size());
    for (std::size_t i = 0; i < order_.columns.size(); ++i)
        pos.key[i] = row[static_cast<std::size_t>(order_.columns[i].field)];
    pos.hasRid = true;
    pos.rid = rid;
    pos.inclusive = inclusive;
}

// With false the position lies just past the current record, as a step needs it; with true the
// record itself may be found again, as Refresh needs it.
SeekPosition TTable::CurrentPosition(bool inclusive) const
{
    SeekPosition p;
    FillPosition(p, curRow_, curRid_, inclusive);
    return p;
}

// Hands out the next row of the stream Seek started, reading a new batch when the buffer is used
// up. The pointer leads into buf_ and holds until the next fetch; callers may swap the values out
// of it. Range ends that the store does not cover, and the filter, are left to the caller.
bool TTable::StreamNext(FetchedRow*& row)
{
    if (bufPos_ < bufCount_) {
        row = &buf_[bufPos_++];
        return true;
    }
    if (streamEnd_) return false;
    std::size_t n =
        table_->Fetch(order_, storeRange_, streamHasFrom_ ? &streamFrom_ : nullptr, streamForward_, batch_, buf_);
    // Fewer rows than asked for means the store has no more in this direction, which saves a last
    // fetch that would return nothing.
    if (n < batch_) streamEnd_ = true;
    // A short look reads few rows, while a long walk soon reads in large batches.
    batch_ = std::min(batch_ * 4, MaxBatch);
    bufCount_ = n;
    bufPos_ = 0;
    if (n == 0) return false;
    // The place to go on from is copied out at once, before a row is handed over. Callers swap
    // values out of buf_, so by the time of the next fetch the last row may hold something else.
    FillPosition(streamFrom_, buf_[n - 1].values, buf_[n - 1].rid, false);
    streamHasFrom_ = true;
    row = &buf_[bufPos_++];
    return true;
}

namespace {
// Whether a row's key (compared with a bound: <0, 0, >0) lies inside the bound.
bool BelowUpper(int cmp, bool exclusive)
{
    return exclusive ? cmp < 0 : cmp <= 0;
}
bool AboveLower(int cmp, bool exclusive)
{
    return exclusive ? cmp > 0 : cmp >= 0;
}
}  // namespace

// Tests the bound the walk is heading for: the upper one going forward, the lower one going back.
// A row that fails lies beyond the range, so callers stop there.
bool TTable::InRangeEnd(const DbRow& row, bool forward) const
{
    if (rangeExact_) return true;  // the store's bounds are the range
    if (forward) return rangeEnd_.empty() || BelowUpper(CompareKeyPrefix(row, rangeEnd_, order_), rangeEndExclusive_);
    return rangeStart_.empty() || AboveLower(CompareKeyPrefix(row, rangeStart_, order_), rangeStartExclusive_);
}

// Tests the bound the walk comes from. A failing row is skipped, not a reason to stop: with an
// exclusive start of 5, the rows with key 5 are passed over until 6 comes.
bool TTable::InRangeStart(const DbRow& row, bool forward) const
{
    if (rangeExact_) return true;
    if (forward)
        return rangeStart_.empty() || AboveLower(CompareKeyPrefix(row, rangeStart_, order_), rangeStartExclusive_);
    return rangeEnd_.empty() || BelowUpper(CompareKeyPrefix(row, rangeEnd_, order_), rangeEndExclusive_);
}

// Starts a new stream and returns the first row in the given direction that lies in the range and
// passes the filter. A null position starts at the edge of the store's range. It replaces the one
// stream the table has but leaves the current record alone; callers that want to move follow it
// with MakeCurrent.
bool TTable::Seek(const SeekPosition* from, bool forward, FetchedRow& out, std::size_t firstBatch)
{
    masterFirst_ = false;
    streamForward_ = forward;
    streamEnd_ = false;
    bufPos_ = bufCount_ = 0;
    batch_ = firstBatch;
    streamHasFrom_ = from != nullptr;
    if (from) streamFrom_ = *from;
    // Noted before the first fetch, so that a later change to the table shows as a difference.
    streamVersion_ = table_->Version();
    streamValid_ = true;
    if (masterEmpty_) {
        // The stream counts as valid but ended, so a following step finds no rows either.
        streamEnd_ = true;
        return false;
    }
    FetchedRow* r;
    while (StreamNext(r)) {
        if (!InRangeEnd(r->values, forward)) {
            streamEnd_ = true;
            // Throws away the rest of the batch: StreamNext serves buffered rows before it looks
            // at streamEnd_, and would otherwise hand out rows beyond the range.
            bufPos_ = bufCount_;
            return false;
        }
        if (!InRangeStart(r->values, forward) || !PassFilter(r->values)) continue;
        // Swapped, not copied, which spares a copy of the row; the buffer gets the old contents of
        // out.
        std::swap(out.values, r->values);
        out.rid = r->rid;
        return true;
    }
    return false;
}

// Takes the row over by swapping, so afterwards the argument holds the previous record's values.
// The bof_ and eof_ flags and the stream are left to the caller.
void TTable::MakeCurrent(FetchedRow& row)
{
    masterFirst_ = false;
    std::swap(curRow_, row.values);
    curRid_ = row.rid;
    hasRecord_ = true;
}

bool TTable::InternalFirst()
{
    // The walk's First right after the master's move re-ranged this detail,
    // nothing moved or changed between: the rows that move read serve.
    if (masterFirst_ && streamValid_ && streamForward_ && streamVersion_ == table_->Version()) {
        // The shortcut serves once; a second First reads afresh.
        masterFirst_ = false;
        return masterFirstFound_;
    }
    SeekPosition from;
    // The position holds the bound's key and no row id, so the seek begins at the key as a whole.
    from.key = rangeStart_;
    FetchedRow row;
    const bool found = Seek(rangeStart_.empty() ? nullptr : &from, true, row);
    if (found) MakeCurrent(row);
    // Has to come after Seek and MakeCurrent, which both clear the flag. It is set just while
    // MasterChanged is re-ranging, and any later step or seek clears it again.
    masterFirst_ = reRanging_;
    masterFirstFound_ = found;
    return found;
}

// The mirror of InternalFirst: the walk starts at the upper bound and runs backward.
bool TTable::InternalLast()
{
    SeekPosition from;
    from.key = rangeEnd_;
    FetchedRow row;
    if (!Seek(rangeEnd_.empty() ? nullptr : &from, false, row)) return false;
    MakeCurrent(row);
    return true;
}

bool TTable::InternalNext()
{
    return InternalStep(true);
}

bool TTable::InternalPrior()
{
    return InternalStep(false);
}

// One row on in the given direction: from the open stream when it still runs
// that way over an unchanged table, otherwise by a fresh seek from the current key.
bool TTable::InternalStep(bool forward)
{
    masterFirst_ = false;
    FetchedRow row;
    // A changed version alone does not end the stream. If none of the changes touches rows still
    // to be handed out, it is taken as up to date and reading goes on without a new seek.
    if (streamValid_ && streamForward_ == forward && streamVersion_ != table_->Version() && StreamSurvivesChanges())
        streamVersion_ = table_->Version();
    if (!streamValid_ || streamForward_ != forward || streamVersion_ != table_->Version()) {
        // Exclusive, so the current record itself is not found again. Its key comes from curRow_,
        // so this works even when the record has since been deleted.
        SeekPosition pos = CurrentPosition(false);
        if (!Seek(&pos, forward, row)) return false;
        MakeCurrent(row);
        return true;
    }
    FetchedRow* r;
    while (StreamNext(r)) {
        if (!InRangeEnd(r->values, forward)) {
            streamEnd_ = true;
            bufPos_ = bufCount_;
            return false;
        }
        if (!InRangeStart(r->values, forward) || !PassFilter(r->values)) continue;
        // The current record is replaced on success only; at the end of the range it stays as it
        // was.
        std::swap(curRow_, r->values);
        curRid_ = r->rid;
        return true;
    }
    return false;
}

namespace {
// A row's place against a position in an order: the key's columns, then the row id.
int ComparePosition(const DbRow& row, std::int64_t rid, const SeekPosition& pos, const OrderSpec& order)
{
    // The row id decides between equal keys: with the same key, id 7 against id 9 gives -1.
    if (const int r = CompareKeyPrefix(row, pos.key, order); r != 0) return r;
    return rid < pos.rid ? -1 : (rid > pos.rid ? 1 : 0);
}
}  // namespace

// Tells whether a place lies between the cursor and the last row fetched, where the buffer would
// be out of date. With the cursor at 10 and rows read up to 40, a change at 25 is ahead, while one
// at 5 is behind and one at 50 will be met by the next fetch.
bool TTable::AheadInStream(const DbRow& row, std::int64_t rid) const
{
    // Turns the comparison round for a backward stream, so that a positive result means further
    // along in either direction.
    const int sign = streamForward_ ? 1 : -1;
    if (!hasRecord_ || sign * ComparePosition(row, rid, CurrentPosition(false), order_) <= 0) return false;
    // Past the rows read the next batch reads afresh, unless the store said there are no more.
    if (streamEnd_ || !streamHasFrom_) return true;
    return sign * ComparePosition(row, rid, streamFrom_, order_) <= 0;
}

// Goes through the noted changes since the stream's version one by one. A version without a note
// could have changed rows anywhere, so the stream is given up.
bool TTable::StreamSurvivesChanges() const
{
    const std::uint64_t now = table_->Version();
    // The subtraction is unsigned, so a table version lower than the stream's wraps to a huge
    // number and also ends here.
    if (now - streamVersion_ > 8) return false;
    for (std::uint64_t v = streamVersion_ + 1; v <= now; ++v) {
        const StoreTable::RowChange* c = table_->NotedChange(v);
        if (!c) return false;
        // Both places of a change count. A row moved from key 5 to key 25 may leave from behind
        // the cursor and still arrive among the rows read ahead.
        if (c->hasOld && AheadInStream(c->oldRow, c->rid)) return false;
        if (c->hasNew && AheadInStream(c->newRow, c->rid)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- changing

bool TTable::CanModify() const
{
    return !ReadOnly && table_ && !table_->IsReadOnly();
}

// May be called with no lock held: -1 stands for none, and the id is reset even when there is no
// store to tell.
void TTable::ReleaseRecordLock()
{
    if (lockedRid_ >= 0 && store_ && table_) store_->UnlockRecord(table_->Schema().Id, lockedRid_, this);
    lockedRid_ = -1;
}

void TTable::InternalEdit()
{
    std::int64_t id = table_->Schema().Id;
    // The lock comes before the reading. The other way round, another user could change the row
    // between the two, and the edit would start from old values.
    if (!store_->TryLockRecord(id, curRid_, this)) RaiseRecordLocked(tableName_);
    lockedRid_ = curRid_;
    FetchedRow fresh;
    if (!table_->ReadRow(curRid_, fresh.values)) {
        // The raise leaves the method, so the lock has to be given back before it.
        ReleaseRecordLock();
        RaiseEngineError(DbErrorCode::RecordDeleted, "Record/key deleted.\nTable: " + tableName_);
    }
    fresh.rid = curRid_;
    MakeCurrent(fresh);
    // editRow_ takes the changes while curRow_ keeps the row as read under the lock. InternalPost
    // needs that old row for Update and NoteChange.
    editRow_ = curRow_;
    CalculateFields();
}

void TTable::InternalPost()
{
    std::int64_t id = table_->Schema().Id;
    // Tested before anything is written, so a refused post leaves the edit buffer and the record
    // lock as they are.
    if (store_->WriteLockedByOther(id, this)) RaiseTableLocked(tableName_);
    // The store may fill in numbers; the edit buffer stays as it was should the write fail.
    postRow_ = editRow_;
    // An edit that keeps the row's place in the order keeps the rows read after it.
    bool keepsPlace = false;
    if (state_ == dsInsert) {
        std::int64_t rid = table_->Insert(postRow_);
        curRid_ = rid;
        // Without this note the new version would be unexplained, and StreamSurvivesChanges would
        // refuse to go on over it.
        table_->NoteChange(rid, nullptr, &postRow_);
    } else {
        table_->Update(curRid_, postRow_, curRow_);  // the row as read under the record lock
        table_->NoteChange(curRid_, &curRow_, &postRow_);
        // Reached when the update went through. If Update throws, the lock is still held and the
        // edit can go on.
        ReleaseRecordLock();
        // Must run before the swap below, while curRow_ still holds the old key. Ordered by Naziv,
        // a change to another column keeps the rows read ahead, and a change to Naziv drops them.
        keepsPlace = streamValid_ && CompareKeyPrefix(postRow_, CurrentPosition(false).key, order_) == 0;
    }
    // The current record takes over the row as written, including numbers the store filled in.
    std::swap(curRow_, postRow_);
    if (!keepsPlace) InvalidateStream();
}

void TTable::InternalCancel()
{
    ReleaseRecordLock();
    InvalidateStream();
}

void TTable::InternalDelete()
{
    std::int64_t id = table_->Schema().Id;
    if (store_->WriteLockedByOther(id, this)) RaiseTableLocked(tableName_);
    // A lock held since InternalEdit is reused, and the flag keeps a failed delete from giving it
    // back.
    bool tookLock = lockedRid_ != curRid_;
    if (tookLock && !store_->TryLockRecord(id, curRid_, this)) RaiseRecordLocked(tableName_);
    lockedRid_ = curRid_;
    // Taken while the record still exists as a place; the neighbour is sought from here after the
    // row is gone.
    SeekPosition pos = CurrentPosition(false);
    try {
        table_->Delete(curRid_);
    } catch (...) {
        if (tookLock) ReleaseRecordLock();
        throw;
    }
    table_->NoteChange(curRid_, &curRow_, nullptr);
    ReleaseRecordLock();
    StandOnNeighbour(pos);
}

// Chooses the record to stand on after a deletion: the next one, else the one before, else none.
// Of rows 1, 2, 3, deleting 2 leads to 3, while deleting 3 leads to 2 with eof_ set. Deleting a
// sole row leaves both flags set.
void TTable::StandOnNeighbour(const SeekPosition& pos)
{
    // The neighbour alone: the table changed, so the next move reads afresh anyway.
    FetchedRow row;
    if (Seek(&pos, true, row, 1)) {
        MakeCurrent(row);
        bof_ = eof_ = false;
    } else if (Seek(&pos, false, row, 1)) {
        MakeCurrent(row);
        eof_ = true;
        bof_ = false;
    } else {
        hasRecord_ = false;
        bof_ = eof_ = true;
    }
    InvalidateStream();
}

// Deletes the rows of the current range that pass the filter, in stages: collect them, let the
// handlers object, lock the rows, delete in one call, then place the cursor. Nothing is deleted
// until the stages before have succeeded for each row.
int TTable::DeleteRecords()
{
    CheckActive();
    if (!CanModify()) DatabaseError(DisplayName() + ": Cannot modify a read-only dataset");
    // A record still being inserted is dropped instead of being posted just to be deleted again.
    if (state_ == dsInsert) Cancel();
    CheckBrowseMode();
    const std::int64_t id = table_->Schema().Id;
    if (store_->WriteLockedByOther(id, this)) RaiseTableLocked(tableName_);
    std::vector<FetchedRow> rows;
    // The rows are copied before any handler runs, because a handler may move this table's stream.
    for (bool found = InternalFirst(); found; found = InternalNext()) rows.push_back({curRid_, curRow_});
    if (rows.empty()) {
        hasRecord_ = false;
        bof_ = eof_ = true;
        return 0;
    }
    // Every record checked where it stands; one refused leaves the cursor on it and deletes nothing.
    try {
        for (FetchedRow& r : rows) {
            // The cursor is put on each row in turn so that the handlers read that row's fields.
            curRid_ = r.rid;
            curRow_ = r.values;
            hasRecord_ = true;
            CalculateFields();
            DoBeforeDelete();
        }
    } catch (...) {
        bof_ = eof_ = false;
        InvalidateStream();
        DataEvent(deDataSetChange);
        throw;
    }
    DoBeforeScroll();
    // taken lists the locks acquired here alone. A lock held before is in rids but not in taken,
    // so giveBack does not release it on a failure.
    std::vector<std::int64_t> rids, taken;
    rids.reserve(rows.size());
    const auto giveBack = [&] {
        for (std::int64_t rid : taken) store_->UnlockRecord(id, rid, this);
    };
    try {
        for (const FetchedRow& r : rows) {
            rids.push_back(r.rid);
            if (r.rid == lockedRid_) continue;
            // One row locked by somebody else stops the whole deletion; the handler below gives
            // back the locks gathered so far.
            if (!store_->TryLockRecord(id, r.rid, this)) RaiseRecordLocked(tableName_);
            taken.push_back(r.rid);
        }
        table_->DeleteRows(rids);
    } catch (...) {
        giveBack();
        InvalidateStream();
        throw;
    }
    giveBack();
    // An earlier lock belongs to a row that is now gone, so it is released on its own.
    if (lockedRid_ >= 0 && std::find(rids.begin(), rids.end(), lockedRid_) != rids.end()) ReleaseRecordLock();
    if (rangeExact_ && !FilterActive()) {
        // Every row of the range was read and went: none is left to stand on.
        hasRecord_ = false;
        bof_ = eof_ = true;
        InvalidateStream();
    } else {
        // With a filter or bounds checked row by row, other rows may remain to stand on. The
        // search starts from the last row the loop above visited.
        StandOnNeighbour(CurrentPosition(false));
    }
    CalculateFields();
    DataEvent(deDataSetChange);
    // Runs after the whole deletion, once for each row removed, with the cursor already in its
    // final place.
    for (std::size_t i = 0; i < rows.size(); ++i) DoAfterDelete();
    DoAfterScroll();
    return static_cast<int>(rows.size());
}

void TTable::StateChanged(TDataSetState) {}

// Rows the old filter refused have already been dropped from the stream, so reading has to begin
// again at the first record.
void TTable::FilterChanged()
{
    InvalidateStream();
    First();
}

void TTable::Refresh()
{
    CheckBrowseMode();
    Fire(BeforeRefresh);
    if (store_) store_->ReleaseReads();
    InvalidateStream();
    if (hasRecord_) {
        // Inclusive, so the same record is found with its fresh values if it still exists.
        // Otherwise the next one serves, then the one before.
        SeekPosition pos = CurrentPosition(true);
        FetchedRow row;
        if (Seek(&pos, true, row) || Seek(&pos, false, row)) {
            MakeCurrent(row);
        } else {
            hasRecord_ = false;
            bof_ = eof_ = true;
        }
        InvalidateStream();
    } else {
        hasRecord_ = InternalFirst();
        bof_ = true;
        eof_ = !hasRecord_;
    }
    CalculateFields();
    DataEvent(deDataSetChange);
    Fire(AfterRefresh);
}

// ---------------------------------------------------------------- keys

void TTable::BuildKey(const std::vector<Variant>& values, std::vector<DbValue>& key) const
{
    // Fewer values than index columns make a key on the leading columns: one value under
    // Sifra;Naziv gives a key of one cell. More values are refused, since there is no column to
    // convert them for.
    std::size_t n = std::min(values.size(), order_.columns.size());
    if (values.size() > order_.columns.size())
        DatabaseError(DisplayName() + ": More key values than fields of the index");
    key.resize(n);
    for (std::size_t i = 0; i < n; ++i) key[i] = VariantToCell(values[i], order_.columns[i].type);
}

// Turns a row of typed key fields into a key in index order. A positive count fixes its length;
// otherwise it reaches to the last assigned column. With A and C assigned under A;B;C the length
// is 3, and B goes in as the buffer holds it. Nothing assigned gives an empty key.
std::vector<DbValue> TTable::KeyFromBuffer(const DbRow& buffer, const std::vector<bool>& assigned, int count) const
{
    std::size_t n = 0;
    if (count > 0) {
        n = std::min(static_cast<std::size_t>(count), order_.columns.size());
    } else {
        for (std::size_t i = 0; i < order_.columns.size(); ++i) {
            std::size_t f = static_cast<std::size_t>(order_.columns[i].field);
            if (f < assigned.size() && assigned[f]) n = i + 1;
        }
    }
    std::vector<DbValue> key(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t f = static_cast<std::size_t>(order_.columns[i].field);
        if (f < buffer.size()) key[i] = buffer[f];
    }
    return key;
}

// Begins a new search key with blank values. keyTarget_ says whose key is being typed: 0 for a
// search, 1 for the range start, 2 for the range end.
void TTable::SetKey()
{
    CheckBrowseMode();
    keyRow_.assign(FieldDefs().Items().size(), DbValue{});
    keyAssigned_.assign(FieldDefs().Items().size(), false);
    keyTarget_ = 0;
    keyExclusive_ = lookupExclusive_ = false;
    SetState(dsSetKey);
}

void TTable::EditKey()
{
    CheckBrowseMode();
    keyTarget_ = 0;
    // Resized, not cleared: values typed earlier stay and can be changed one by one.
    keyRow_.resize(FieldDefs().Items().size());
    keyAssigned_.resize(FieldDefs().Items().size(), false);
    keyExclusive_ = lookupExclusive_;
    SetState(dsSetKey);
}

// Moves to a key for the Goto and Find methods. Among keys 10, 20, 30 a nearest search for 15
// lands on 20, and one for 35 lands on 30 with eof_ set and returns false. An exact search for 15
// returns false and leaves the current record in place.
bool TTable::SeekKey(const std::vector<DbValue>& key, bool exact, bool after)
{
    DoBeforeScroll();
    SeekPosition pos;
    pos.key = key;
    // Exclusive means past the rows that match the key, not just past the first of them, since the
    // position names no row id.
    pos.inclusive = !after;
    FetchedRow row;
    bool found = key.empty() ? Seek(nullptr, true, row) : Seek(&pos, true, row, 1);
    // Seek stops at the first row at or after the key. Just the key's own columns are compared, so
    // a key of one cell matches a row whatever its further columns hold.
    if (found && exact && CompareKeyPrefix(row.values, key, order_) != 0) found = false;
    if (found) {
        MakeCurrent(row);
        bof_ = eof_ = false;
    } else if (!exact) {
        // Nothing at or after the key: the last record, at the end.
        hasRecord_ = InternalLast();
        eof_ = true;
        bof_ = !hasRecord_;
    } else {
        // The failed seek has moved the stream away from the current record, so the next step must
        // seek again.
        InvalidateStream();
        return false;
    }
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterScroll();
    return found;
}

bool TTable::GotoKey()
{
    CheckActive();
    std::vector<DbValue> key = KeyFromBuffer(keyRow_, keyAssigned_, KeyFieldCount);
    if (state_ == dsSetKey) SetState(dsBrowse);
    return SeekKey(key, true);
}

void TTable::GotoNearest()
{
    CheckActive();
    std::vector<DbValue> key = KeyFromBuffer(keyRow_, keyAssigned_, KeyFieldCount);
    if (state_ == dsSetKey) {
        // The exclusive setting typed for a range bound is not carried over to searches.
        if (keyTarget_ == 0) lookupExclusive_ = keyExclusive_;
        SetState(dsBrowse);
    }
    // An empty key has no matching rows to leave out, so the exclusive setting is ignored for it.
    SeekKey(key, false, lookupExclusive_ && !key.empty());
}

bool TTable::KeyExclusive() const
{
    if (state_ != dsSetKey) DatabaseError(DisplayName() + ": Dataset not in edit or insert mode");
    return keyExclusive_;
}

void TTable::SetKeyExclusive(bool exclusive)
{
    if (state_ != dsSetKey) DatabaseError(DisplayName() + ": Dataset not in edit or insert mode");
    keyExclusive_ = exclusive;
    // Also kept apart from the typing state, so that a later GotoNearest or EditKey sees it.
    if (keyTarget_ == 0) lookupExclusive_ = exclusive;
}

bool TTable::FindKey(const std::vector<Variant>& keyValues)
{
    CheckBrowseMode();
    // A key given by values does not inherit an exclusive setting from an earlier typed key.
    lookupExclusive_ = false;
    std::vector<DbValue> key;
    BuildKey(keyValues, key);
    return SeekKey(key, true);
}

void TTable::FindNearest(const std::vector<Variant>& keyValues)
{
    CheckBrowseMode();
    lookupExclusive_ = false;  // a key given by values is a new key, which includes its match
    std::vector<DbValue> key;
    BuildKey(keyValues, key);
    SeekKey(key, false);
}

// ---------------------------------------------------------------- ranges

void TTable::SetRangeStart()
{
    EditRangeKey(1, true);
}

void TTable::SetRangeEnd()
{
    EditRangeKey(2, true);
}

void TTable::EditRangeStart()
{
    EditRangeKey(1, false);
}

void TTable::EditRangeEnd()
{
    EditRangeKey(2, false);
}

// Puts the table into key entry for the range start (1) or end (2); `fresh`
// clears that bound first. Moving from the start to the end keeps what was typed.
void TTable::EditRangeKey(int target, bool fresh)
{
    // The direct step from start to end stays in key entry, so the start's values are saved here.
    // In the other cases the usual check for browse mode applies.
    if (target == 2 && state_ == dsSetKey && keyTarget_ == 1) {
        rangeStartBuf_ = keyRow_;
        rangeStartAssigned_ = keyAssigned_;
        rangeStartBufExclusive_ = keyExclusive_;
    } else {
        CheckBrowseMode();
    }
    auto& buf = target == 1 ? rangeStartBuf_ : rangeEndBuf_;
    auto& assigned = target == 1 ? rangeStartAssigned_ : rangeEndAssigned_;
    bool& exclusive = target == 1 ? rangeStartBufExclusive_ : rangeEndBufExclusive_;
    const std::size_t count = FieldDefs().Items().size();
    if (fresh) {
        buf.assign(count, DbValue{});
        assigned.assign(count, false);
        exclusive = false;
    } else {
        buf.resize(count);
        assigned.resize(count, false);
    }
    keyTarget_ = target;
    // keyRow_ is the working copy the fields are typed into. It returns to the bound's own buffer
    // in ApplyRange, or above when the end follows the start.
    keyRow_ = buf;
    keyAssigned_ = assigned;
    keyExclusive_ = exclusive;
    SetState(dsSetKey);
}

void TTable::ApplyRange()
{
    CheckActive();
    if (state_ == dsSetKey) {
        // Saves the bound still being typed. It has to happen before the keys are built below,
        // which read the two bound buffers and not keyRow_.
        if (keyTarget_ == 1) {
            rangeStartBuf_ = keyRow_;
            rangeStartAssigned_ = keyAssigned_;
            rangeStartBufExclusive_ = keyExclusive_;
        } else if (keyTarget_ == 2) {
            rangeEndBuf_ = keyRow_;
            rangeEndAssigned_ = keyAssigned_;
            rangeEndBufExclusive_ = keyExclusive_;
        }
        SetState(dsBrowse);
    }
    keyTarget_ = 0;
    rangeStart_ = KeyFromBuffer(rangeStartBuf_, rangeStartAssigned_, KeyFieldCount);
    rangeEnd_ = KeyFromBuffer(rangeEndBuf_, rangeEndAssigned_, KeyFieldCount);
    // An empty bound leaves its side open, so there is no matching row to exclude.
    rangeStartExclusive_ = rangeStartBufExclusive_ && !rangeStart_.empty();
    rangeEndExclusive_ = rangeEndBufExclusive_ && !rangeEnd_.empty();
    userRange_ = true;
    RebuildRange();
    First();
}

// Both bounds include their matches, and an empty list leaves its side open. The values are
// converted by the columns of the current order.
void TTable::SetRange(const std::vector<Variant>& startValues, const std::vector<Variant>& endValues)
{
    CheckBrowseMode();
    BuildKey(startValues, rangeStart_);
    BuildKey(endValues, rangeEnd_);
    userRange_ = true;
    rangeStartExclusive_ = rangeEndExclusive_ = false;
    RebuildRange();
    First();
}

void TTable::CancelRange()
{
    CheckBrowseMode();
    // A range that came from the master alone is not this method's to remove.
    if (!userRange_) return;
    userRange_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    rangeStartExclusive_ = rangeEndExclusive_ = false;
    RebuildRange();
    // An empty range left no record to keep, so the table goes to the first row. Otherwise the
    // current record stays, as a wider range still contains it.
    if (!hasRecord_) {
        First();
        return;
    }
    DataEvent(deDataSetChange);
}

// Translates the two bounds into what the store can apply: equal leading columns, then limits on
// one more column. With start 5;10 and end 5;20, e is 1, eq is 5, and the second column runs from
// 10 to 20. It has to be called after each change of the bounds or the order.
void TTable::RebuildRange()
{
    InvalidateStream();
    storeRange_ = StoreRange{};
    std::size_t common = std::min(rangeStart_.size(), rangeEnd_.size());
    std::size_t e = 0;
    while (e < common && CompareKeyCells(rangeStart_[e], rangeEnd_[e], order_.columns[e]) == 0) ++e;
    storeRange_.eq.assign(rangeStart_.begin(), rangeStart_.begin() + static_cast<long>(e));
    // A null start value sets no lower limit for that column.
    if (rangeStart_.size() > e && !rangeStart_[e].IsNull()) {
        storeRange_.hasLo = true;
        storeRange_.lo = rangeStart_[e];
    }
    if (rangeEnd_.size() > e) {
        storeRange_.hasHi = true;
        storeRange_.hi = rangeEnd_[e];
    }
    // An exclusive bound leaves out the rows equal to it: checked on each row.
    rangeExact_ =
        rangeStart_.size() <= e + 1 && rangeEnd_.size() <= e + 1 && !rangeStartExclusive_ && !rangeEndExclusive_;
}

void TTable::SetMasterSource(TDataSource* source)
{
    masterLink_.SetDataSource(source);
}

void TTable::SetMasterFields(const std::string& fields)
{
    masterFields_ = fields;
    masterFieldList_ = SplitFieldList(fields);
    // The key is built from other fields now, so it is applied even if the values happen to be
    // equal.
    if (CursorOpen()) MasterChanged(true);
}

bool TTable::MasterValues(TDataSet& master, std::vector<Variant>& values)
{
    for (const std::string& n : masterFieldList_) values.push_back(master.FieldByName(n)->Value());
    return true;
}

bool TTable::MasterKey(TDataSet& master, std::vector<DbValue>& key)
{
    std::vector<Variant> values;
    if (!MasterValues(master, values)) return false;
    BuildKey(values, key);
    return true;
}

// Takes over the master's current values as this table's range and goes to its first row. With
// renew the range is applied even when it looks the same. In quiet mode the range changes but the
// cursor does not move and a pending edit is left alone.
void TTable::MasterChanged(bool renew)
{
    // While a key is being typed the fields hold key values, so nothing is moved.
    if (!CursorOpen() || state_ == dsSetKey) return;
    TDataSet* master = masterLink_.DataSet();
    if (!master || !master->Active()) return;
    const bool quiet = QuietMasterRange();
    if (masterFields_.empty()) {
        // The link fields are gone: so is the master's range.
        if (!masterRange_) return;
        if (!quiet && (state_ == dsEdit || state_ == dsInsert)) CheckBrowseMode();
        masterRange_ = masterEmpty_ = false;
        rangeStart_.clear();
        rangeEnd_.clear();
        rangeStartExclusive_ = rangeEndExclusive_ = false;
        RebuildRange();
        if (!quiet) First();
        return;
    }
    if (!quiet && (state_ == dsEdit || state_ == dsInsert)) CheckBrowseMode();
    const bool empty = master->IsEmpty();
    std::vector<DbValue> key;
    if (!empty && !MasterKey(*master, key)) return;  // no range can be built: none is applied
    // The range in force must be the master's own with both bounds at the same key; exclusive
    // bounds count as a different range.
    const bool unchanged = masterRange_ && empty == masterEmpty_ && !rangeStartExclusive_ && !rangeEndExclusive_ &&
                           (empty || (key == rangeStart_ && key == rangeEnd_));
    if (SkipUnchangedMasterRange() && unchanged && !renew) return;
    masterRange_ = true;
    masterEmpty_ = empty;
    // For an empty master the old bounds stay, which does no harm since masterEmpty_ stops the
    // reading.
    if (!empty) rangeStart_ = rangeEnd_ = std::move(key);
    rangeStartExclusive_ = rangeEndExclusive_ = false;
    RebuildRange();
    if (quiet) return;
    // Tells InternalFirst to keep the rows it reads, so that a First called straight afterwards
    // need not read them again. It is reset on failure too, or later calls would count as part of
    // this move.
    reRanging_ = true;
    try {
        First();
    } catch (...) {
        reRanging_ = false;
        throw;
    }
    reRanging_ = false;
}

// ---------------------------------------------------------------- counting and locating

int TTable::RecordCount()
{
    CheckActive();
    if (masterEmpty_) return 0;
    // Without a filter and with exact bounds the store's own count is the answer. Bounds checked
    // row by row would make it too high.
    if (!FilterActive() && rangeExact_) return static_cast<int>(table_->Count(order_, storeRange_));
    // A filter text alone may be counted by the store, without reading the rows.
    if (FilterActive() && rangeExact_ && !OnFilterRecord)
        if (const FilterExpr* filter = FilterExpression()) {
            std::int64_t n = 0;
            if (table_->CountFiltered(order_, storeRange_, *filter, n)) return static_cast<int>(n);
        }
    int n = 0;
    SeekPosition from;
    from.key = rangeStart_;
    FetchedRow row;
    if (Seek(rangeStart_.empty() ? nullptr : &from, true, row)) {
        // Seek has already returned the first counting row; the loop adds those after it.
        ++n;
        FetchedRow* r;
        while (StreamNext(r)) {
            if (!InRangeEnd(r->values, true)) break;
            if (InRangeStart(r->values, true) && PassFilter(r->values)) ++n;
        }
    }
    // The count used the table's one stream, which no longer stands at the current record. The
    // record itself was not touched, and the next step seeks from its key.
    InvalidateStream();
    return n;
}

// Tests one row against the searched values. A null matches a null and nothing else. The partial
// and case options affect text alone.
bool TTable::MatchesLocate(const DbRow& row, const std::vector<int>& fields, const std::vector<DbValue>& values,
                           TLocateOptions options) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DbValue& have = row[static_cast<std::size_t>(fields[i])];
        const DbValue& want = values[i];
        if (want.IsNull() || have.IsNull()) {
            if (want.IsNull() != have.IsNull()) return false;
            continue;
        }
        if (want.kind == DbValue::Kind::Text) {
            if (options & loPartialKey) {
                std::string h = (options & loCaseInsensitive) ? CroatianUpper(have.s) : have.s;
                std::string w = (options & loCaseInsensitive) ? CroatianUpper(want.s) : want.s;
                // Compares as many bytes as the searched text has: "Zag" finds "Zagreb", while a
                // stored text shorter than the searched one does not match.
                if (h.compare(0, w.size(), w) != 0) return false;
            } else if (options & loCaseInsensitive) {
                if (CroatianCompareText(have.s, want.s) != 0) return false;
            } else if (have.s != want.s) {
                return false;
            }
        } else {
            // A default column is used because the searched field need not be part of the current
            // order.
            KeyColumn c;
            if (CompareKeyCells(have, want, c) != 0) return false;
        }
    }
    return true;
}

// Finds a row without moving the current record, for Locate and Lookup. It tries the current
// order, then a unique index, then a condition tested by the store, and last a walk through the
// range. The two helpers set served when their answer is final, even if nothing was found.
bool TTable::LocateRow(const std::string& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options,
                       FetchedRow& out)
{
    CheckActive();
    const TableSchema& schema = table_->Schema();
    // Held here: a filter handler searching this table anew may replace the kept fields.
    const std::shared_ptr<const std::vector<int>> kept = LocateFields(keyFields);
    const std::vector<int>& fields = *kept;
    if (fields.size() != keyValues.size()) DatabaseError(DisplayName() + ": Locate needs one value per field");
    std::vector<DbValue> values(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i] = VariantToCell(keyValues[i], schema.Fields[fields[i]].DataType);
    // The current index serves when its leading fields are the searched ones, compared the same way.
    bool keyed = !(options & loPartialKey) && fields.size() <= order_.columns.size() && !fields.empty();
    for (std::size_t i = 0; keyed && i < fields.size(); ++i) {
        const KeyColumn& c = order_.columns[i];
        // Under the order A;B a search for A or for A;B can use it, one for B cannot. Text must
        // also be compared with the same case rule, or equal values could lie apart in the order.
        keyed = c.field == fields[i] && (!IsTextType(c.type) || c.caseInsensitive == bool(options & loCaseInsensitive));
    }
    bool found = false;
    if (keyed) {
        SeekPosition pos;
        pos.key = values;
        FetchedRow row;
        // The first row at the key is usually the one: read one, then more as the walk goes on.
        if (Seek(&pos, true, row, 1)) {
            do {
                // Rows with equal keys lie together, so the first different key ends the search.
                if (CompareKeyPrefix(row.values, values, order_) != 0) break;
                if (MatchesLocate(row.values, fields, values, options)) {
                    out = std::move(row);
                    found = true;
                    break;
                }
                FetchedRow* r;
                if (!StreamNext(r) || !InRangeEnd(r->values, true)) break;
                // Goes round with the row already refused still in hand. It fails the test again,
                // and the next row is read.
                if (!PassFilter(r->values)) continue;
                row.rid = r->rid;
                std::swap(row.values, r->values);
            } while (true);
        }
    } else if (bool served = false; (found = LocateByUniqueIndex(fields, values, options, out, served)) || served) {
        // one look-up through the index instead of a walk from the range's start
    } else if (bool served = false; (found = LocateByCondition(fields, values, options, out, served)) || served) {
        // the store gave only the rows that may hold the values
    } else {
        SeekPosition from;
        from.key = rangeStart_;
        FetchedRow row;
        if (Seek(rangeStart_.empty() ? nullptr : &from, true, row)) {
            if (MatchesLocate(row.values, fields, values, options)) {
                out = std::move(row);
                found = true;
            } else {
                FetchedRow* r;
                while (StreamNext(r)) {
                    if (!InRangeEnd(r->values, true)) break;
                    if (!InRangeStart(r->values, true) || !PassFilter(r->values)) continue;
                    if (MatchesLocate(r->values, fields, values, options)) {
                        out.rid = r->rid;
                        std::swap(out.values, r->values);
                        found = true;
                        break;
                    }
                }
            }
        }
    }
    // The search may have used the shared stream, so the next step has to seek from the current
    // record.
    InvalidateStream();
    return found;
}

// Remembers the field numbers of the last field list, since repeated searches tend to name the
// same fields. An unknown name throws before the kept list is replaced.
std::shared_ptr<const std::vector<int>> TTable::LocateFields(const std::string& keyFields)
{
    if (locateFields_ && locateFieldsOf_ == keyFields) return locateFields_;
    const TableSchema& schema = table_->Schema();
    auto fields = std::make_shared<std::vector<int>>();
    for (const std::string& name : SplitFieldList(keyFields)) {
        int f = schema.Fields.IndexOf(name);
        if (f < 0) DatabaseError(DisplayName() + ": Field '" + name + "' not found");
        fields->push_back(f);
    }
    locateFields_ = std::move(fields);
    locateFieldsOf_ = keyFields;
    return locateFields_;
}

// Lets the store sort out rows by the searched values and tests here what it returns. If the store
// declines the first request, served is still false and LocateRow walks instead.
bool TTable::LocateByCondition(const std::vector<int>& fields, const std::vector<DbValue>& values,
                               TLocateOptions options, FetchedRow& out, bool& served)
{
    served = false;
    if ((options & loPartialKey) || fields.empty()) return false;
    const TableSchema& schema = table_->Schema();
    // The searched values as a condition the store may test: a row it leaves
    // out cannot match, each row it gives is tested here as on a walk.
    std::unique_ptr<FilterExpr> where;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto c = std::make_unique<FilterExpr>();
        c->kind = FilterExpr::Kind::Compare;
        c->field = fields[i];
        c->type = schema.Fields[fields[i]].DataType;
        c->op.assign(1, '=');  // (a literal assigned here trips a false -Wrestrict of g++ 12)
        c->value = values[i];
        c->caseInsensitive = options & loCaseInsensitive;
        if (where) {
            // Joins the comparisons from the left: fields A, B, C become (A and B) and C.
            auto both = std::make_unique<FilterExpr>();
            both->kind = FilterExpr::Kind::And;
            both->a = std::move(where);
            both->b = std::move(c);
            c = std::move(both);
        }
        where = std::move(c);
    }
    SeekPosition from;
    from.key = rangeStart_;
    const SeekPosition* position = rangeStart_.empty() ? nullptr : &from;
    std::vector<FetchedRow> rows;
    if (masterEmpty_) {
        served = true;
        return false;
    }
    // One row first: the store stops at the first that holds the values.
    for (std::size_t batch = 1;; batch = std::min(batch * 4, MaxBatch)) {
        std::size_t n = 0;
        if (!table_->FetchWhere(order_, storeRange_, position, true, batch, *where, rows, n)) return false;
        served = true;
        for (std::size_t i = 0; i < n; ++i) {
            FetchedRow& r = rows[i];
            // Rows come in order, so one past the range end means that no later row can be in the
            // range.
            if (!InRangeEnd(r.values, true)) return false;
            if (!InRangeStart(r.values, true) || !PassFilter(r.values) ||
                !MatchesLocate(r.values, fields, values, options))
                continue;
            out = std::move(r);
            return true;
        }
        if (n < batch) return false;
        // The next batch starts just after the last row received, whether or not that row matched.
        FillPosition(from, rows[n - 1].values, rows[n - 1].rid, false);
        position = &from;
    }
}

// Answers a search through a unique index other than the current order with a single fetch.
// Partial keys and null values are left to the other ways.
bool TTable::LocateByUniqueIndex(const std::vector<int>& fields, const std::vector<DbValue>& values,
                                 TLocateOptions options, FetchedRow& out, bool& served)
{
    served = false;
    if (options & loPartialKey) return false;
    for (const DbValue& v : values)
        if (v.IsNull()) return false;
    const TableSchema& schema = table_->Schema();
    const bool caseInsensitive = options & loCaseInsensitive;
    // The probe is kept for the same fields and case rule as long as the number of indexes is
    // unchanged. A search that found no index is remembered too, with a negative index.
    if (!uniqueProbe_ || uniqueProbe_->fields != fields || uniqueProbe_->caseInsensitive != caseInsensitive ||
        uniqueProbe_->indexCount != schema.Indexes.Count()) {
        // Which unique index, if any, holds exactly these fields: found once for the same search.
        auto probe = std::make_shared<UniqueProbe>();
        probe->fields = fields;
        probe->caseInsensitive = caseInsensitive;
        probe->indexCount = schema.Indexes.Count();
        for (int i = 0; i < schema.Indexes.Count() && probe->order.index < 0; ++i) {
            if (!schema.Indexes[i].IsUnique()) continue;
            OrderSpec order = MakeOrder(schema, i);
            if (order.columns.size() != fields.size()) continue;
            // Maps each index column to its place among the searched fields, as the two may be in
            // different order. For index B;A and a search for A;B, take is 1, 0, so the key gets
            // values[1] and then values[0].
            std::vector<std::size_t> take;
            for (const KeyColumn& c : order.columns) {
                auto at = std::find(fields.begin(), fields.end(), c.field);
                if (at == fields.end() || (IsTextType(c.type) && c.caseInsensitive != caseInsensitive)) break;
                take.push_back(static_cast<std::size_t>(at - fields.begin()));
            }
            // Too short when the loop above broke off at a column that is not searched or has
            // another case rule.
            if (take.size() != fields.size()) continue;
            probe->order = std::move(order);
            probe->take = std::move(take);
        }
        uniqueProbe_ = std::move(probe);
    }
    // Held by its own pointer, because a filter handler may start another search and replace
    // uniqueProbe_.
    const std::shared_ptr<const UniqueProbe> probe = uniqueProbe_;
    if (probe->order.index < 0) return false;
    // From here on the answer is final: at most one row can hold these values, so a walk would
    // find nothing more.
    served = true;
    if (masterEmpty_) return false;
    StoreRange key;
    key.eq.resize(probe->take.size());
    for (std::size_t c = 0; c < probe->take.size(); ++c) key.eq[c] = values[probe->take[c]];
    std::vector<FetchedRow> rows;
    if (table_->Fetch(probe->order, key, nullptr, true, 1, rows) == 0) return false;
    FetchedRow& row = rows.front();
    // The fetch used the unique index and not storeRange_, so both bounds are checked here even
    // when rangeExact_ is set.
    const bool inRange =
        (rangeStart_.empty() || AboveLower(CompareKeyPrefix(row.values, rangeStart_, order_), rangeStartExclusive_)) &&
        (rangeEnd_.empty() || BelowUpper(CompareKeyPrefix(row.values, rangeEnd_, order_), rangeEndExclusive_));
    if (!inRange || !PassFilter(row.values) || !MatchesLocate(row.values, fields, values, options)) return false;
    out = std::move(row);
    return true;
}

bool TTable::Locate(const std::string& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    FetchedRow row;
    // A failed search leaves the cursor where it is and fires no scroll events.
    if (!LocateRow(keyFields, keyValues, options, row)) return false;
    DoBeforeScroll();
    MakeCurrent(row);
    bof_ = eof_ = false;
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterScroll();
    return true;
}

// Reads one field of a matching row while the current record stays where it is. Text has to match
// in full and in case. With no match the result is an empty Variant, and the result field's name
// has not been checked by then.
Variant TTable::Lookup(const std::string& keyFields, const std::vector<Variant>& keyValues,
                       const std::string& resultField)
{
    FetchedRow row;
    if (!LocateRow(keyFields, keyValues, 0, row)) return Variant();
    const TableSchema& schema = table_->Schema();
    if (lookupResultOf_ != resultField || lookupResult_ < 0) {
        lookupResult_ = schema.Fields.IndexOf(resultField);
        if (lookupResult_ < 0) DatabaseError(DisplayName() + ": Field '" + resultField + "' not found");
        lookupResultOf_ = resultField;
    }
    return CellToVariant(row.values[static_cast<std::size_t>(lookupResult_)], schema.Fields[lookupResult_].DataType);
}

// ---------------------------------------------------------------- bookmarks

TBookmark TTable::GetBookmark()
{
    CheckActive();
    if (!hasRecord_) return nullptr;
    // Holds the row id, not the values, so it still leads to the row after an edit. It is
    // allocated with new, and the table keeps no pointer to it.
    return new TBookmarkData{this, curRid_};
}

// A bookmark belongs to the table object that made it; one from another object over the same data
// is refused. Reading the row shows whether it still exists.
bool TTable::BookmarkValid(TBookmark bookmark)
{
    if (!bookmark || !CursorOpen() || bookmark->owner != this) return false;
    DbRow row;
    return table_->ReadRow(bookmark->rid, row);
}

void TTable::GotoBookmark(TBookmark bookmark)
{
    CheckBrowseMode();
    if (!bookmark || bookmark->owner != this) DatabaseError(DisplayName() + ": Invalid bookmark");
    FetchedRow row;
    // Read before the scroll event, so a missing row leaves the cursor unmoved. The row is fetched
    // by its id, without a test against range or filter.
    if (!table_->ReadRow(bookmark->rid, row.values)) DatabaseError(DisplayName() + ": Record not found");
    row.rid = bookmark->rid;
    DoBeforeScroll();
    MakeCurrent(row);
    bof_ = eof_ = false;
    InvalidateStream();
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

// ---------------------------------------------------------------- locks

void TTable::LockTable(TLockType type)
{
    CheckActive();
    // A read lock request is accepted without taking anything, and so is a lock on a table without
    // a store.
    if (type == ltReadLock || !store_) return;
    if (!store_->TryWriteLock(table_->Schema().Id, this)) RaiseTableLocked(tableName_);
    // Remembered so that InternalClose gives the lock back if UnlockTable was not called.
    writeLocked_ = true;
}

void TTable::UnlockTable(TLockType type)
{
    if (type == ltReadLock || !store_ || !table_) return;
    store_->ReleaseWriteLock(table_->Schema().Id, this);
    writeLocked_ = false;
}

void TTable::FlushBuffers()
{
    CheckActive();
}

// ---------------------------------------------------------------- upkeep

void TTable::CreateTable()
{
    CheckClosed("create a table");
    std::shared_ptr<Store> store = GetStore();
    TableSchema schema;
    schema.Name = tableName_;
    schema.Fields = FieldDefs();
    // Without field definitions the columns come from the field objects. Calculated and looked-up
    // fields have no stored column, so just the fkData ones count.
    if (schema.Fields.Count() == 0) {
        for (int i = 0; i < FieldCount(); ++i) {
            TField* f = Fields(i);
            if (f->FieldKind() == fkData) schema.Fields.Add(f->FieldName(), f->DataType(), f->Size(), f->Required);
        }
    }
    schema.Indexes = indexDefs_;
    // A table already there under this name is replaced, and its rows go with it.
    if (store->TableExists(tableName_)) store->DeleteTable(tableName_);
    store->CreateTable(schema);
}

void TTable::DeleteTable()
{
    CheckClosed("delete a table");
    GetStore()->DeleteTable(tableName_);
}

void TTable::EmptyTable()
{
    if (CursorOpen()) {
        CheckBrowseMode();
        if (!CanModify()) DatabaseError(DisplayName() + ": Cannot modify a read-only dataset");
        store_->EmptyTable(tableName_);
        First();
    } else {
        GetStore()->EmptyTable(tableName_);
    }
}

void TTable::RenameTable(const std::string& newName)
{
    CheckClosed("rename a table");
    GetStore()->RenameTable(tableName_, newName);
    // Changed after the store has renamed the table, so a failure leaves the old name in place.
    tableName_ = newName;
}

void TTable::AddIndex(const std::string& name, const std::string& fields, TIndexOptions options,
                      const std::string& descFields)
{
    TIndexDef def{name, fields, options, descFields};
    std::shared_ptr<Store> store = GetStore();
    store->AddIndex(tableName_, def);
    if (CursorOpen()) {
        // Opened again to get the schema with the new index. The order refers to an index by
        // number, so it is chosen anew, and the range follows it.
        table_ = store->OpenTable(tableName_);
        indexDefs_ = table_->Schema().Indexes;
        ChooseOrder();
        RebuildRange();
    }
}

void TTable::DeleteIndex(const std::string& name)
{
    std::shared_ptr<Store> store = GetStore();
    store->DeleteIndex(tableName_, name);
    if (CursorOpen()) {
        table_ = store->OpenTable(tableName_);
        indexDefs_ = table_->Schema().Indexes;
        // If the index in use was the one deleted, its name is cleared first; ChooseOrder would
        // otherwise fail to find it.
        if (table_->Schema().Indexes.IndexOf(indexName_) < 0) indexName_.clear();
        ChooseOrder();
        RebuildRange();
    }
}

// Makes the upper bound for a range of texts that begin with a prefix by filling up with "ž", the
// last letter of the Croatian alphabet.
std::string PrefixRangeEnd(const TField& field, const std::string& prefix)
{
    const std::size_t chars = CharCount(prefix);
    const std::size_t size = field.Size() > 0 ? std::size_t(field.Size()) : chars + 1;
    std::string end = prefix;
    // Counts characters, not bytes. The prefix "Ma" in a field of size 5 gives "Mažžž". The second
    // condition adds one letter even when the prefix already fills the field, so the end still
    // lies after the prefix.
    for (std::size_t n = chars; n < size || n == chars; ++n) end += "ž";
    return end;
}
