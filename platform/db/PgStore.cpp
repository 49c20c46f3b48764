// The server store: the tables of one data directory in one schema of a
// PostgreSQL database, for several workstations on one data tree.
//
// Each table is a server table with a hidden "__rid" (an identity column that
// never hands a number out twice) and one column per field; every string
// field has two more hidden columns with its Croatian sort keys ("__ci_F",
// case-insensitive, and "__cs_F", case-sensitive), written with every row. Text
// keys are ordered and compared by those bytes alone, so the server's
// collation never decides an order. Indexes are server indexes on the key
// columns (nulls first, descending columns mirrored) followed by "__rid";
// unique ones are NULLS NOT DISTINCT, so a key with a blank is unique too.
//
// Locks are session advisory locks: they conflict between workstations and
// vanish with the session when a process ends or its connection breaks.
// A write outside StartTransaction is one server transaction; inside it runs
// under a savepoint, so a refused post changes nothing and the transaction
// goes on. The metadata table "__desk_tables" of each schema keeps fields,
// indexes, the autoincrement counter and the last change, as the SQLite store.
#include "platform/db/Store.h"

#include "platform/base/Croatian.h"
#include "platform/base/DateTime.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Filter.h"
#include "platform/db/FilterExpr.h"
#include "platform/db/KeysetScan.h"
#include "platform/db/PgConnection.h"
#include "platform/db/ServerSettings.h"
#include "platform/db/StoreLocks.h"
#include "platform/db/StoreMeta.h"

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unordered_map>

namespace {

// Indexed string fields carry sort-key columns.
bool HasKeyColumns(TFieldType t)
{
    // True for every ftString field, whether or not an index uses it. Memos count as text too but
    // get no key columns, so code that sorts or compares by a key column must ask this and not
    // IsTextType.
    return t == ftString;
}

// BindRow and ReadColumns split the field types by the same tests. Results and parameters travel
// in binary form, so a type moved to another column kind here has to move in those two as well.
const char* SqlType(TFieldType t)
{
    if (IsTextType(t)) return "text";
    if (t == ftBlob || t == ftGraphic) return "bytea";
    if (IsFloatStored(t)) return "double precision";
    // Whatever is neither text, blob nor float is kept as a 64-bit integer; ReadColumns reads it
    // back with Int.
    return "bigint";
}

// The key bytes are what the server compares, so rows written with one version of the collation
// code do not sort properly against keys made by another; RecomputeKeys brings them back in line.
std::string SortKeyOf(const std::string& text, bool caseInsensitive)
{
    return caseInsensitive ? CroatianSortKey(text) : CroatianSortKeyStr(text);
}

// A field "City" gives "__ci_City" and "__cs_City". The prefix takes 5 bytes, which is why
// CreateTable limits field names to 58.
std::string KeyColumnName(const std::string& field, bool caseInsensitive)
{
    return (caseInsensitive ? "__ci_" : "__cs_") + field;
}

class PgStore;

// One open table: it turns orders, ranges and rows into SQL and runs it as prepared statements on
// the store's connection. Each distinct shape of statement is prepared once and found again by its
// key in statements_. A call clears params_, binds in the order the placeholders were numbered,
// then executes; the buffers params_, key_ and conds_ are shared by all methods, so one call must
// be finished before the next begins.
class PgTable final : public StoreTable {
public:
    PgTable(PgStore& store, TableSchema schema, std::vector<StoredIndex> indexes, std::int64_t version);
    ~PgTable() override = default;

    const TableSchema& Schema() const override { return schema_; }
    bool IsReadOnly() const override { return false; }
    std::string Description() const override;
    std::size_t Fetch(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                      std::size_t limit, std::vector<FetchedRow>& out) override;
    bool ReadRow(std::int64_t rid, DbRow& out) override;
    std::int64_t Count(const OrderSpec& order, const StoreRange& range) override;
    bool CountFiltered(const OrderSpec& order, const StoreRange& range, const FilterExpr& filter,
                       std::int64_t& count) override;
    std::int64_t Insert(DbRow& values) override;
    void Update(std::int64_t rid, DbRow& values, const DbRow& stored) override;
    void Delete(std::int64_t rid) override;
    void DeleteRows(const std::vector<std::int64_t>& rids) override;
    std::uint64_t Version() const override { return version_; }

    std::int64_t SchemaVersion() const { return schemaVersion_; }
    // From here on CheckOpen raises NotOpen, and the cached statements are no longer handed out,
    // because both lookups also test dropped_.
    void Drop() { dropped_ = true; }
    // Raises the version without a write of this object, for changes made around it such as a
    // rollback or an emptied table.
    void Touch() { ++version_; }

private:
    const std::string& Statement(const std::string& key, const std::string& sql);
    template <class MakeSql>
    const std::string& LazyStatement(const char* key, MakeSql make)
    {
        // The SQL text is built only when the statement is not prepared yet. A dropped table goes
        // on to Statement as well, whose CheckOpen raises the error.
        auto it = statements_.find(key);
        if (it != statements_.end() && !dropped_) return it->second;
        return Statement(key, make());
    }
    // `limit` 0: a count; otherwise the rows the statement gives at most.
    const std::string& SegmentStatement(const OrderSpec& order, const std::vector<KeyCond>& conds, bool forward,
                                        std::size_t limit);
    std::string KeyExpr(const KeyColumn& c) const;
    void BindKey(const KeyColumn& c, const DbValue& v);
    void BindConds(const OrderSpec& order, const std::vector<KeyCond>& conds);
    void BindRow(const DbRow& values);
    void ReadColumns(const PgResult& r, int row, int first, DbRow& out) const;
    // A row with too few values is filled up to the field count and one with too many is cut, so
    // BindRow can index every field.
    void Normalize(DbRow& values) const { values.resize(static_cast<std::size_t>(schema_.Fields.Count())); }
    void CheckOpen() const;
    // `paramCount` must equal the number of parameters already bound, since the numbers of the two
    // extra ones follow from it.
    PgResult Write(const char* kind, int paramCount, const std::function<std::string()>& statement);
    const std::vector<std::string>& RowColumnNames();

    PgStore& store_;
    TableSchema schema_;
    std::string qualified_;
    std::vector<StoredIndex> stored_;
    std::int64_t schemaVersion_;
    // Raised after each successful write through this object and by Touch.
    std::uint64_t version_ = 1;
    // "__rid" first, then the fields in order: in a result, field i stands in column i + 1.
    std::string columnList_;
    std::vector<int> keyFields_;  // string fields, in field order
    std::vector<int> autoIncFields_;
    std::vector<std::string> rowColumns_;
    bool haveRowColumns_ = false;
    std::unordered_map<std::string, std::string> statements_;  // shape -> prepared name
    // Buffers kept between calls to spare allocations; their content means nothing once a call has
    // returned.
    std::string key_;
    std::vector<KeyCond> conds_;
    PgParams params_;
    bool dropped_ = false;
};

// Advisory locks of the server: table locks on one 64-bit key (table id * 4 +
// kind; table ids are unique in the database), record locks on the pair
// (table id, row id). A key is held once in one mode; a change of mode takes
// the new one before giving up the old.
class AdvisoryLockSpace final : public LockSpace {
public:
    explicit AdvisoryLockSpace(PgConnection& c) : c_(c) {}

    bool TryLock(const LockKey& k, bool exclusive) override
    {
        // operator[] makes an entry with 0, meaning not held, when the key is new; a refused lock
        // removes it again below.
        int& held = held_[KeyOf(k)];
        int want = exclusive ? 2 : 1;
        // The server counts repeated locks of one session and wants as many unlocks. Returning
        // here keeps that count at one, so a single Unlock frees the key.
        if (held == want) return true;
        // A session does not conflict with its own locks, so going from shared to exclusive fails
        // only when another session holds the key. On failure the old mode stays held and
        // recorded.
        if (!Call(k, exclusive ? "pg_try_advisory_lock" : "pg_try_advisory_lock_shared")) {
            if (held == 0) held_.erase(KeyOf(k));
            return false;
        }
        // Gives up the old mode, since the server now holds both for this session. `held` still
        // has the old value here and so picks the matching unlock function.
        if (held) Call(k, held == 2 ? "pg_advisory_unlock" : "pg_advisory_unlock_shared");
        held = want;
        return true;
    }
    void Unlock(const LockKey& k) override
    {
        auto it = held_.find(KeyOf(k));
        if (it == held_.end()) return;
        int held = it->second;
        held_.erase(it);
        // With the connection gone the server has already let the lock go, so forgetting the entry
        // is enough.
        if (!c_.Lost()) Call(k, held == 2 ? "pg_advisory_unlock" : "pg_advisory_unlock_shared");
    }
    // Tries for the exclusive lock, so a shared lock of another session counts as locked too. A
    // lock of this session does not, as a session passes its own locks. CASE runs the unlock only
    // after the lock was granted, so nothing stays held, and a lock held before keeps its count.
    bool LockedElsewhere(const LockKey& k) override
    {
        // Taking the lock and giving it back at once: it is free when that works.
        params_.Clear();
        std::string sql;
        if (k.kind == LockKey::Record) {
            Bind(k);
            sql = "SELECT CASE WHEN pg_try_advisory_lock($1::int4, $2::int4) THEN "
                  "pg_advisory_unlock($1::int4, $2::int4) ELSE false END";
        } else {
            Bind(k);
            sql = "SELECT CASE WHEN pg_try_advisory_lock($1) THEN pg_advisory_unlock($1) ELSE false END";
        }
        PgResult r = c_.Exec(sql, params_);
        return !r.Bool(0, 0);
    }

private:
    using Id = std::pair<std::int64_t, std::int64_t>;
    static Id KeyOf(const LockKey& k)
    {
        // Uses the same low 32 bits of the row id that Bind sends, so two row ids the server
        // cannot tell apart are one entry here too.
        if (k.kind == LockKey::Record) return {k.table, k.rid & 0xFFFFFFFF};
        // For table 7 the Write kind gives 29 and the other table kind 28. The -1 in front keeps
        // these entries apart from record entries, whose first part is a table id.
        return {-1, k.table * 4 + (k.kind == LockKey::Write ? 1 : 0)};
    }
    void Bind(const LockKey& k)
    {
        if (k.kind == LockKey::Record) {
            params_.AddInt(static_cast<std::int32_t>(k.table));
            // The two-key lock functions take int4, so the low half of the row id is sent as a
            // signed number: 3000000000 goes out as -1294967296. The mapping is one to one within
            // 32 bits.
            params_.AddInt(static_cast<std::int32_t>(k.rid & 0xFFFFFFFF));
        } else {
            params_.AddInt(KeyOf(k).second);
        }
    }
    // Each of the lock and unlock functions used here returns one boolean. The casts to int4 in
    // the SQL select the two-key form, whose keys the server keeps apart from the single 64-bit
    // ones.
    bool Call(const LockKey& k, const char* function)
    {
        params_.Clear();
        Bind(k);
        std::string sql =
            std::string("SELECT ") + function + (k.kind == LockKey::Record ? "($1::int4, $2::int4)" : "($1)");
        PgResult r = c_.Exec(sql, params_);
        return r.Bool(0, 0);
    }

    PgConnection& c_;
    PgParams params_;
    std::map<Id, int> held_;  // 1 shared, 2 exclusive
};

// The store of one schema over one connection. The metadata table is the authority: methods that
// take a table name read its row afresh, so changes by other workstations are seen. Writes go
// through WriteScope, tables changed are gathered in touched_, and their time of change is written
// just before the commit. params_ is shared by the methods, and Existing and LoadMeta clear it, so
// metadata must be loaded before a statement's parameters are bound.
class PgStore final : public StoreWithLocks {
public:
    PgStore(std::string directory, const PgLogin& login, std::string schema);
    ~PgStore() override;

    const std::string& Directory() const override { return dir_; }
    bool TableExists(std::string_view name) override;
    std::vector<std::string> TableNames() override;
    std::shared_ptr<StoreTable> OpenTable(std::string_view name) override;
    TableSchema Schema(std::string_view name) override;
    void CreateTable(const TableSchema& schema) override;
    void DeleteTable(std::string_view name) override;
    void RenameTable(std::string_view from, std::string_view to) override;
    void EmptyTable(std::string_view name) override;
    void AddIndex(std::string_view table, const TIndexDef& index) override;
    void DeleteIndex(std::string_view table, std::string_view indexName) override;
    void DeleteAllIndexes(std::string_view table) override;
    void Reindex(std::string_view table) override;
    bool CheckIntegrity() override;
    void Repair(std::string_view table) override;
    double Modified(std::string_view table) override;
    std::int64_t AutoIncCounter(std::string_view table) override;
    void SetAutoIncCounter(std::string_view table, std::int64_t value) override;

    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    // Tells only of StartTransaction; the server transaction of a WriteScope does not count.
    bool InTransaction() const override { return explicitTx_; }

    PgConnection& Conn() { return conn_; }
    // A name of this schema, quoted and qualified.
    std::string Q(std::string_view name) const { return qschema_ + "." + QuoteName(name); }
    const std::string& MetaTable() const { return meta_; }
    // Prepared names belong to the connection, which all tables of the store share, so the counter
    // lives here and not in PgTable.
    std::string NextStatementName() { return "s" + std::to_string(++statementSeq_); }

    // A write: its own server transaction outside StartTransaction, a
    // savepoint inside it; anything left unfinished is rolled back.
    class WriteScope {
    public:
        explicit WriteScope(PgStore& s)
            : s_(s),
              own_(!s.explicitTx_ && s.writeDepth_ == 0),
              savepoint_("desk_write" + std::to_string(s.writeDepth_))
        {
            // If this raises, the destructor does not run, so the depth is raised only after it
            // has succeeded.
            s_.conn_.Exec(own_ ? "BEGIN" : "SAVEPOINT " + savepoint_);
            ++s_.writeDepth_;
        }
        ~WriteScope()
        {
            --s_.writeDepth_;
            // After Commit there is nothing to undo, and on a lost connection the server has
            // dropped the transaction itself.
            if (done_ || s_.conn_.Lost()) return;
            // The destructor often runs while another error is on its way out; a second one
            // leaving it would end the process.
            try {
                if (own_) {
                    // The changes these entries stand for are rolled back, so a later flush must
                    // not stamp their tables.
                    s_.touched_.clear();
                    s_.conn_.Exec("ROLLBACK");
                } else {
                    // ROLLBACK TO undoes the work but keeps the savepoint, hence the RELEASE after
                    // it. It also brings a transaction that a failed statement had aborted back
                    // into use.
                    s_.conn_.Exec("ROLLBACK TO SAVEPOINT " + savepoint_);
                    s_.conn_.Exec("RELEASE SAVEPOINT " + savepoint_);
                }
            } catch (...) {}
        }
        void Commit()
        {
            // The stamps go into the same transaction as the rows. An inner scope leaves its
            // tables in touched_ for the outer scope or for PgStore::Commit.
            if (own_) s_.FlushModified();
            s_.conn_.Exec(own_ ? "COMMIT" : "RELEASE SAVEPOINT " + savepoint_);
            // Set last: when the flush or the commit raises, the destructor still rolls back.
            done_ = true;
        }

    private:
        PgStore& s_;
        bool own_;
        std::string savepoint_;
        bool done_ = false;
    };

    // Only notes the table; the stamp is written by FlushModified. A set, so many writes to one
    // table cost one update.
    void Changed(std::int64_t tableId) { touched_.insert(tableId); }
    std::int64_t NextAutoInc(std::int64_t tableId, std::int64_t atLeast);
    void FlushModified();

private:
    using Meta = StoredTable;
    bool LoadMeta(std::string_view name, Meta& meta);
    Meta Existing(std::string_view name);  // raises ENotFoundError for a table that is not there
    void SaveIndexes(const Meta& meta);
    std::string CreateIndexSql(const Meta& meta, const StoredIndex& ix);
    void RecomputeKeys(const Meta& meta);
    void Setup();

    std::string dir_;
    std::string schema_, qschema_, meta_;
    // Declared before lockSpace_, which keeps a reference to it: members are made in this order
    // and destroyed in reverse, so the connection outlives its user.
    PgConnection conn_;
    AdvisoryLockSpace lockSpace_;
    bool explicitTx_ = false;
    // Number of WriteScopes now open; 0 means the next one is the outermost.
    int writeDepth_ = 0;
    std::set<std::int64_t> touched_;  // tables changed in the open transaction
    OpenTables<PgTable> tables_;
    long statementSeq_ = 0;
    PgParams params_;
};

// ---------------------------------------------------------------- store

PgStore::PgStore(std::string directory, const PgLogin& login, std::string schema)
    : dir_(std::move(directory)),
      schema_(std::move(schema)),
      conn_(login),
      lockSpace_(conn_)
{
    // The base class is constructed before this member, so the lock space is handed over here,
    // once it exists.
    UseLockSpace(lockSpace_);
    // Q builds on qschema_, and Setup uses meta_: these three steps depend on each other in this
    // order.
    qschema_ = QuoteName(schema_);
    meta_ = Q("__desk_tables");
    Setup();
}

PgStore::~PgStore()
{
    // The tables refer to this store by plain reference, so they are dropped while the store and
    // its connection still exist.
    tables_.DropAll();
    if (explicitTx_ && !conn_.Lost()) {
        try {
            conn_.Exec("ROLLBACK");
        } catch (...) {}
    }
}

void PgStore::Setup()
{
    // Workstations starting together make the shared objects one at a time.
    conn_.Exec("BEGIN");
    try {
        // A transaction lock, so COMMIT or ROLLBACK frees it without an unlock. It is needed
        // because IF NOT EXISTS does not keep two sessions creating the same object at once from
        // colliding.
        conn_.Exec("SELECT pg_advisory_xact_lock(0, 0)");  // no table has the id 0
        conn_.Exec("CREATE SCHEMA IF NOT EXISTS \"__desk\"");
        // One sequence for the whole database, not per schema: advisory locks are database-wide,
        // and tables of two schemas with one id would block each other.
        conn_.Exec("CREATE SEQUENCE IF NOT EXISTS \"__desk\".\"table_ids\"");
        conn_.Exec("CREATE SCHEMA IF NOT EXISTS " + qschema_);
        // "lname" is the lower-case name that lookups use, and its UNIQUE keeps names apart that
        // differ only in letter case. "version" counts changes of structure, "ixseq" numbers the
        // server indexes.
        conn_.Exec("CREATE TABLE IF NOT EXISTS " + meta_ +
                   "(id bigint PRIMARY KEY, name text NOT NULL, lname text NOT NULL UNIQUE, fields text NOT NULL,"
                   " indexes text NOT NULL, autoinc bigint NOT NULL DEFAULT 0, modified double precision NOT NULL"
                   " DEFAULT 0, ixseq bigint NOT NULL DEFAULT 0, version bigint NOT NULL DEFAULT 0)");
        conn_.Exec("COMMIT");
    } catch (...) {
        if (!conn_.Lost()) conn_.Exec("ROLLBACK");
        throw;
    }
}

void PgStore::StartTransaction()
{
    if (explicitTx_) RaiseEngineError(DbErrorCode::General, "A transaction is already active.");
    conn_.Exec("BEGIN");
    // Set after BEGIN has succeeded, so a failed start leaves the store outside a transaction.
    explicitTx_ = true;
    touched_.clear();
}

void PgStore::Commit()
{
    if (!explicitTx_) RaiseEngineError(DbErrorCode::General, "No transaction is active.");
    try {
        // Must come before COMMIT, so that rows and their time of change are saved together or not
        // at all.
        FlushModified();
        conn_.Exec("COMMIT");
    } catch (...) {
        // A commit the server refused (or a lost connection) saved nothing.
        explicitTx_ = false;
        if (!conn_.Lost()) {
            try {
                conn_.Exec("ROLLBACK");
            } catch (...) {}
        }
        // Cursors may hold rows the failed transaction had written, so they have to read again.
        tables_.TouchAll();
        throw;
    }
    explicitTx_ = false;
}

void PgStore::Rollback()
{
    if (!explicitTx_) return;
    // The state is reset before the server is asked: if ROLLBACK raises, the store does not stay
    // in a transaction that is over.
    explicitTx_ = false;
    touched_.clear();
    if (!conn_.Lost()) conn_.Exec("ROLLBACK");
    // Rows read under the transaction may be gone: every cursor rereads.
    tables_.TouchAll();
}

void PgStore::FlushModified()
{
    if (touched_.empty()) return;
    // One time for all tables of the transaction.
    const double now = Now();
    // The set runs in ascending id order, so workstations flushing at the same time take these
    // metadata rows in the same order and do not block each other crosswise.
    for (std::int64_t id : touched_) {
        params_.Clear();
        params_.AddFloat(now);
        params_.AddInt(id);
        conn_.Exec("UPDATE " + meta_ + " SET modified = $1 WHERE id = $2", params_);
    }
    touched_.clear();
}

// Finds a table by its lower-case canonical name, so letter case does not matter. Returns false
// and leaves `meta` alone when there is none.
bool PgStore::LoadMeta(std::string_view name, Meta& meta)
{
    // Needs a variable of its own: AddText keeps a view, and the bytes must live until Exec has
    // returned.
    std::string lname = LowerAscii(CanonicalTableName(name));
    params_.Clear();
    params_.AddText(lname);
    PgResult r = conn_.Exec("SELECT id, name, fields, indexes, version FROM " + meta_ + " WHERE lname = $1", params_);
    if (r.Rows() == 0) return false;
    meta.id = r.Int(0, 0);
    meta.name = std::string(r.Bytes(0, 1));
    meta.schema.Name = meta.name;
    meta.schema.Id = meta.id;
    meta.schema.Fields = ParseFields(std::string(r.Bytes(0, 2)));
    meta.indexes = ParseIndexes(std::string(r.Bytes(0, 3)));
    meta.version = r.Int(0, 4);
    // The schema carries its own copy of the index definitions; it is rebuilt from the stored
    // list, which also knows the server names.
    meta.schema.Indexes.Clear();
    for (const StoredIndex& i : meta.indexes) meta.schema.Indexes.Items().push_back(i.def);
    return true;
}

PgStore::Meta PgStore::Existing(std::string_view name)
{
    Meta m;
    if (!LoadMeta(name, m)) RaiseTableNotFound(std::string(name), dir_);
    return m;
}

void PgStore::SaveIndexes(const Meta& meta)
{
    std::string text = SerializeIndexes(meta.indexes);
    params_.Clear();
    params_.AddText(text);
    params_.AddInt(meta.id);
    // The raised version tells a table opened before the change from one opened after it;
    // OpenTable passes it on with the fresh metadata.
    conn_.Exec("UPDATE " + meta_ + " SET indexes = $1, version = version + 1 WHERE id = $2", params_);
}

bool PgStore::TableExists(std::string_view name)
{
    Meta m;
    return LoadMeta(name, m);
}

std::vector<std::string> PgStore::TableNames()
{
    std::vector<std::string> out;
    PgResult r = conn_.Exec("SELECT name FROM " + meta_ + " ORDER BY lname");
    for (int i = 0; i < r.Rows(); ++i) out.emplace_back(r.Bytes(i, 0));
    return out;
}

TableSchema PgStore::Schema(std::string_view name)
{
    Meta m = Existing(name);
    return m.schema;
}

std::shared_ptr<StoreTable> PgStore::OpenTable(std::string_view name)
{
    Meta m = Existing(name);
    // The lambda makes a PgTable from the metadata just read, for when tables_ has none to give.
    return tables_.Get(m, [&] { return std::make_shared<PgTable>(*this, m.schema, m.indexes, m.version); });
}

std::string PgStore::CreateIndexSql(const Meta& meta, const StoredIndex& ix)
{
    // For a plain index on the string field "City", ignoring case, the key list is ("__ci_City"
    // NULLS FIRST, "__rid").
    OrderSpec order = IndexOrder(meta.schema.Fields, ix.def);
    std::string sql = std::string(ix.def.IsUnique() ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      QuoteName(ix.sqlName) + " ON " + Q(meta.name) + "(";
    for (std::size_t i = 0; i < order.columns.size(); ++i) {
        const KeyColumn& c = order.columns[i];
        if (i) sql += ", ";
        const std::string& field = meta.schema.Fields[c.field].Name;
        sql += QuoteName(IsTextType(c.type) ? KeyColumnName(field, c.caseInsensitive) : field);
        // DESC NULLS LAST is the exact reverse of ascending NULLS FIRST, so blanks count as lowest
        // in both. SegmentStatement writes the same phrases in its ORDER BY, which lets the server
        // read the index forwards or backwards instead of sorting.
        sql += c.descending ? " DESC NULLS LAST" : " NULLS FIRST";
    }
    // Among equal keys the row id orders; a unique key needs none, and blanks count as equal.
    return sql + (ix.def.IsUnique() ? ") NULLS NOT DISTINCT" : ", \"__rid\")");
}

void PgStore::CreateTable(const TableSchema& schema)
{
    std::string name = CanonicalTableName(schema.Name);
    // PostgreSQL cuts identifiers after 63 bytes, so a longer name would be stored as another one.
    // The prefix "__desk" is kept for the store's own tables.
    if (name.empty() || name.rfind("__desk", 0) == 0 || name.size() > 63)
        RaiseEngineError(DbErrorCode::InvalidDefinition, "Invalid table name: " + schema.Name);
    for (int i = 0; i < schema.Fields.Count(); ++i) {
        const TFieldDef& f = schema.Fields[i];
        // 58 is 63 less the 5 bytes of "__ci_" or "__cs_". Names starting with "__" are refused
        // because the hidden columns use them.
        if (f.Name.empty() || f.Name.rfind("__", 0) == 0 || f.Name.size() > 58 || f.DataType == ftUnknown)
            RaiseEngineError(DbErrorCode::InvalidDefinition, "Invalid field definition: " + f.Name);
        // Any position other than i means that another field already answers to this name.
        if (schema.Fields.IndexOf(f.Name) != i)
            RaiseEngineError(DbErrorCode::InvalidDefinition, "Duplicate field name: " + f.Name);
    }
    // Opened before the existence check, so that check, table, metadata row and indexes are one
    // unit.
    WriteScope w(*this);
    Meta existing;
    if (LoadMeta(name, existing)) RaiseEngineError(DbErrorCode::TableExists, "Table already exists.\nTable: " + name);
    std::string sql = "CREATE TABLE " + Q(name) + "(\"__rid\" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    for (const TFieldDef& f : schema.Fields.Items()) {
        sql += ", " + QuoteName(f.Name) + " " + SqlType(f.DataType);
        if (HasKeyColumns(f.DataType))
            sql += ", " + QuoteName(KeyColumnName(f.Name, true)) + " bytea, " +
                   QuoteName(KeyColumnName(f.Name, false)) + " bytea";
    }
    conn_.Exec(sql + ")");
    std::string fields = SerializeFields(schema.Fields);
    std::string lname = LowerAscii(name);
    params_.Clear();
    params_.AddText(name);
    params_.AddText(lname);
    params_.AddText(fields);
    params_.AddFloat(Now());
    conn_.Exec("INSERT INTO " + meta_ +
                   "(id, name, lname, fields, indexes, modified)"
                   " VALUES(nextval('\"__desk\".\"table_ids\"'), $1, $2, $3, '', $4)",
               params_);
    // The metadata row has to be there first, as AddIndex loads it by name. Each call is a nested
    // scope; an error from one leaves this function and takes the whole new table with it.
    for (const TIndexDef& ix : schema.Indexes.Items()) AddIndex(name, ix);
    w.Commit();
}

void PgStore::AddIndex(std::string_view table, const TIndexDef& index)
{
    WriteScope w(*this);
    Meta m = Existing(table);
    // Runs before anything is changed on the server.
    CheckNewIndex(m, index, false);  // memos and blobs have no sort keys
    params_.Clear();
    params_.AddInt(m.id);
    // Each table counts its indexes upwards and deleting one does not lower the count, so a new
    // index does not meet an old one's name. The third index of table 12 becomes "__ix12_3".
    PgResult seq = conn_.Exec("UPDATE " + meta_ + " SET ixseq = ixseq + 1 WHERE id = $1 RETURNING ixseq", params_);
    StoredIndex ix;
    ix.sqlName = "__ix" + std::to_string(m.id) + "_" + std::to_string(seq.Int(0, 0));
    ix.def = index;
    // A primary index is stored without a name, whatever name the caller gave.
    if (ix.def.IsPrimary()) ix.def.Name.clear();
    try {
        conn_.Exec(CreateIndexSql(m, ix));
    } catch (const EKeyViolation&) {
        // The server's refusal would name the hidden index; this names the caller's. The scope's
        // destructor then undoes the counter step as well.
        throw EKeyViolation("The rows hold equal keys for index " + index.Name);
    }
    AddStoredIndex(m.indexes, ix);
    SaveIndexes(m);
    w.Commit();
}

void PgStore::DeleteIndex(std::string_view table, std::string_view indexName)
{
    WriteScope w(*this);
    Meta m = Existing(table);
    // A negative result means no such index; then the error below is raised and the scope rolls
    // back a transaction that changed nothing.
    if (int i = FindStoredIndex(m.indexes, indexName); i >= 0) {
        conn_.Exec("DROP INDEX IF EXISTS " + Q(m.indexes[static_cast<std::size_t>(i)].sqlName));
        // The server index goes before the entry is erased, as the entry holds its server name.
        m.indexes.erase(m.indexes.begin() + i);
        SaveIndexes(m);
        w.Commit();
        return;
    }
    RaiseEngineError(DbErrorCode::IndexNotFound, "Index does not exist.\nIndex: " + std::string(indexName));
}

void PgStore::DeleteAllIndexes(std::string_view table)
{
    WriteScope w(*this);
    Meta m = Existing(table);
    for (const StoredIndex& i : m.indexes) conn_.Exec("DROP INDEX IF EXISTS " + Q(i.sqlName));
    m.indexes.clear();
    SaveIndexes(m);
    w.Commit();
}

void PgStore::Reindex(std::string_view table)
{
    Meta m = Existing(table);
    WriteScope w(*this);
    // Keys first, then the rebuild, so that the new index files are made from the new keys.
    RecomputeKeys(m);
    conn_.Exec("REINDEX TABLE " + Q(m.name));
    w.Commit();
}

// Writes every row's sort keys anew (after a change of the collation code).
void PgStore::RecomputeKeys(const Meta& meta)
{
    std::vector<int> keyed;
    for (int i = 0; i < meta.schema.Fields.Count(); ++i)
        if (HasKeyColumns(meta.schema.Fields[i].DataType)) keyed.push_back(i);
    if (keyed.empty()) return;
    std::string select = "SELECT \"__rid\"", update = "UPDATE " + Q(meta.name) + " SET ";
    // Placeholders are numbered as the values are bound below: with two string fields, $1 and $2
    // are the keys of the first, $3 and $4 of the second, and $5 is the row id.
    int p = 1;
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        const std::string& f = meta.schema.Fields[keyed[k]].Name;
        select += ", " + QuoteName(f);
        update += (k ? ", " : "") + QuoteName(KeyColumnName(f, true)) + " = $" + std::to_string(p) + ", " +
                  QuoteName(KeyColumnName(f, false)) + " = $" + std::to_string(p + 1);
        p += 2;
    }
    update += " WHERE \"__rid\" = $" + std::to_string(p);
    // The result is complete in memory before the first update, so the updates neither disturb the
    // reading nor are seen by it.
    PgResult rows = conn_.Exec(select + " FROM " + Q(meta.name));
    for (int r = 0; r < rows.Rows(); ++r) {
        params_.Clear();
        for (std::size_t k = 0; k < keyed.size(); ++k) {
            // Column 0 is the row id, so the k-th string field is in column k + 1.
            int col = static_cast<int>(k) + 1;
            if (rows.IsNull(r, col)) {
                // A null text has two null keys, as BindRow writes them; that keeps blanks first
                // in every order.
                params_.AddNull();
                params_.AddNull();
            } else {
                std::string text(rows.Bytes(r, col));
                params_.AddOwnedBytes(SortKeyOf(text, true));
                params_.AddOwnedBytes(SortKeyOf(text, false));
            }
        }
        params_.AddInt(rows.Int(r, 0));
        conn_.Exec(update, params_);
    }
}

bool PgStore::CheckIntegrity()
{
    // Every table and index the metadata names is there, and the rows are readable.
    PgResult r = conn_.Exec("SELECT name, indexes FROM " + meta_);
    for (int i = 0; i < r.Rows(); ++i) {
        std::string name(r.Bytes(i, 0));
        params_.Clear();
        std::string table = Q(name);
        params_.AddText(table);
        // to_regclass reads its argument as SQL would, which is why the quoted and qualified name
        // is passed, and gives null for a missing relation instead of raising an error.
        if (conn_.Exec("SELECT to_regclass($1) IS NOT NULL", params_).Bool(0, 0) == false) return false;
        for (const StoredIndex& ix : ParseIndexes(std::string(r.Bytes(i, 1)))) {
            params_.Clear();
            std::string index = Q(ix.sqlName);
            params_.AddText(index);
            if (conn_.Exec("SELECT to_regclass($1) IS NOT NULL", params_).Bool(0, 0) == false) return false;
        }
    }
    return true;
}

void PgStore::Repair(std::string_view table)
{
    Meta m = Existing(table);
    // Done before the work begins, so the next OpenTable starts from the repaired state.
    tables_.Forget(m.name);
    WriteScope w(*this);
    // The indexes go first: while keys are being rewritten, old and new ones stand side by side,
    // and a unique index could refuse a pair that is equal only for that moment.
    for (const StoredIndex& i : m.indexes) conn_.Exec("DROP INDEX IF EXISTS " + Q(i.sqlName));
    RecomputeKeys(m);
    // Built again under the same server names, so the stored index list stays right and only the
    // version has to be raised.
    for (const StoredIndex& i : m.indexes) conn_.Exec(CreateIndexSql(m, i));
    params_.Clear();
    params_.AddInt(m.id);
    conn_.Exec("UPDATE " + meta_ + " SET version = version + 1 WHERE id = $1", params_);
    w.Commit();
}

double PgStore::Modified(std::string_view table)
{
    Meta m = Existing(table);
    params_.Clear();
    params_.AddInt(m.id);
    PgResult r = conn_.Exec("SELECT modified FROM " + meta_ + " WHERE id = $1", params_);
    // 0 when the row has gone between the two reads, as another workstation can delete the table
    // at any time.
    return r.Rows() ? r.Float(0, 0) : 0;
}

std::int64_t PgStore::AutoIncCounter(std::string_view table)
{
    Meta m = Existing(table);
    params_.Clear();
    params_.AddInt(m.id);
    PgResult r = conn_.Exec("SELECT autoinc FROM " + meta_ + " WHERE id = $1", params_);
    return r.Rows() ? r.Int(0, 0) : 0;
}

void PgStore::SetAutoIncCounter(std::string_view table, std::int64_t value)
{
    Meta m = Existing(table);
    params_.Clear();
    params_.AddInt(value);
    params_.AddInt(m.id);
    // Moves upwards only: with the counter at 50, setting 20 leaves 50, so numbers already given
    // out do not come again.
    conn_.Exec("UPDATE " + meta_ + " SET autoinc = greatest(autoinc, $1) WHERE id = $2", params_);
}

std::int64_t PgStore::NextAutoInc(std::int64_t tableId, std::int64_t atLeast)
{
    params_.Clear();
    params_.AddInt(tableId);
    params_.AddInt(atLeast);
    // Taking and reading the number is one statement, so two workstations cannot get the same one;
    // the second waits until the first one's transaction ends. With the counter at 10, `atLeast` 0
    // or 5 gives 11, and 25 gives 25.
    PgResult r = conn_.Exec(
        "UPDATE " + meta_ + " SET autoinc = greatest(autoinc + 1, $2) WHERE id = $1 RETURNING autoinc", params_);
    return r.Rows() ? r.Int(0, 0) : 0;
}

void PgStore::DeleteTable(std::string_view name)
{
    Meta m = Existing(name);
    // The open table is let go before its server table disappears.
    tables_.Forget(m.name);
    WriteScope w(*this);
    conn_.Exec("DROP TABLE " + Q(m.name));
    params_.Clear();
    params_.AddInt(m.id);
    conn_.Exec("DELETE FROM " + meta_ + " WHERE id = $1", params_);
    // Inside a transaction the table may have been written to earlier; there is no longer a row to
    // stamp.
    touched_.erase(m.id);
    w.Commit();
}

void PgStore::RenameTable(std::string_view from, std::string_view to)
{
    Meta m, other;
    if (!LoadMeta(from, m)) RaiseTableNotFound(std::string(from), dir_);
    std::string target = CanonicalTableName(to);
    if (target.empty() || target.rfind("__desk", 0) == 0 || target.size() > 63)
        RaiseEngineError(DbErrorCode::InvalidDefinition, "Invalid table name: " + std::string(to));
    // When only the letter case changes, the lookup finds the table itself; the equal id lets that
    // pass.
    if (LoadMeta(target, other) && other.id != m.id)
        RaiseEngineError(DbErrorCode::TableExists, "Table already exists.\nTable: " + target);
    tables_.Forget(m.name);
    WriteScope w(*this);
    // The server refuses to rename a table to the name it has. The indexes need no change, since
    // their names are built from the table's id.
    if (m.name != target) conn_.Exec("ALTER TABLE " + Q(m.name) + " RENAME TO " + QuoteName(target));
    std::string lname = LowerAscii(target);
    params_.Clear();
    params_.AddText(target);
    params_.AddText(lname);
    params_.AddInt(m.id);
    conn_.Exec("UPDATE " + meta_ + " SET name = $1, lname = $2, version = version + 1 WHERE id = $3", params_);
    w.Commit();
}

void PgStore::EmptyTable(std::string_view name)
{
    Meta m = Existing(name);
    WriteScope w(*this);
    // Neither the autoincrement counter nor the "__rid" numbering starts over, so old numbers do
    // not come back.
    conn_.Exec("DELETE FROM " + Q(m.name));
    Changed(m.id);
    w.Commit();
    // After the commit, so that cursors reading again find the table empty.
    tables_.Touch(m.name);
}

// ---------------------------------------------------------------- table

PgTable::PgTable(PgStore& store, TableSchema schema, std::vector<StoredIndex> indexes, std::int64_t version)
    : store_(store),
      schema_(std::move(schema)),
      stored_(std::move(indexes)),
      schemaVersion_(version)
{
    // Uses schema_, which is initialised by then; the SQL texts of this object are built on this
    // name and columnList_.
    qualified_ = store_.Q(schema_.Name);
    columnList_ = "\"__rid\"";
    for (int i = 0; i < schema_.Fields.Count(); ++i) {
        columnList_ += ", " + QuoteName(schema_.Fields[i].Name);
        if (schema_.Fields[i].DataType == ftAutoInc) autoIncFields_.push_back(i);
        if (HasKeyColumns(schema_.Fields[i].DataType)) keyFields_.push_back(i);
    }
    key_.reserve(64);
}

std::string PgTable::Description() const
{
    return store_.Directory() + "/" + schema_.Name;
}

void PgTable::CheckOpen() const
{
    if (dropped_) RaiseEngineError(DbErrorCode::NotOpen, "The table was closed or restructured: " + schema_.Name);
}

const std::string& PgTable::Statement(const std::string& key, const std::string& sql)
{
    CheckOpen();
    auto it = statements_.find(key);
    if (it != statements_.end()) return it->second;
    std::string name = store_.NextStatementName();
    // A prepared statement belongs to the session and not to the transaction, so the remembered
    // name stays valid after a rollback.
    store_.Conn().Prepare(name, sql);
    // The reference stays good while more statements are added, as an unordered_map does not move
    // its elements.
    return statements_.emplace(key, std::move(name)).first->second;
}

std::string PgTable::KeyExpr(const KeyColumn& c) const
{
    const std::string& field = schema_.Fields[c.field].Name;
    // Must name the same column as CreateIndexSql does, or the index would not serve the query.
    return QuoteName(IsTextType(c.type) ? KeyColumnName(field, c.caseInsensitive) : field);
}

// A key value as its column stores it: text as its sort key, numbers in the column's kind.
void PgTable::BindKey(const KeyColumn& c, const DbValue& v)
{
    if (v.IsNull()) {
        params_.AddNull();
    } else if (IsTextType(c.type)) {
        params_.AddOwnedBytes(SortKeyOf(v.kind == DbValue::Kind::Text ? v.s : std::string(), c.caseInsensitive));
    } else if (IsFloatStored(c.type)) {
        // The parameter has to be of the column's type, as it is sent in binary: an integer 7
        // sought in a float column goes out as 7.0.
        params_.AddFloat(v.kind == DbValue::Kind::Int ? static_cast<double>(v.i) : v.d);
    } else {
        // Rounds to the nearest whole number, halves away from zero: 2.5 seeks 3. BindRow rounds
        // the same way, so a row is found by the value it was saved with.
        params_.AddInt(v.kind == DbValue::Kind::Float ? static_cast<std::int64_t>(std::llround(v.d)) : v.i);
    }
}

void PgTable::BindConds(const OrderSpec& order, const std::vector<KeyCond>& conds)
{
    for (const KeyCond& c : conds) {
        // Conditions without a value are skipped here just as SegmentStatement gives them no
        // number; the two loops have to agree.
        if (!c.HasParameter()) continue;
        // A negative column stands for "__rid", the tie-breaker behind the key columns.
        if (c.col < 0)
            params_.AddInt(c.rid);
        else
            BindKey(order.columns[static_cast<std::size_t>(c.col)], *c.value);
    }
}

namespace {
// The batch sizes of the cursors and passes are written into their statements
// as numbers: a limit the server does not know lets it plan a read from a
// position for a tenth of the table, so it plans every execution anew.
bool LimitWritten(std::size_t limit)
{
    // True for 1, 2, 4 and so on up to 4096, hence at most 13 such statements for one shape. 64 &
    // 63 is 0 and passes; 100 & 99 is 96, so 100 is sent as a parameter.
    return limit <= 4096 && (limit & (limit - 1)) == 0;
}
}  // namespace

const std::string& PgTable::SegmentStatement(const OrderSpec& order, const std::vector<KeyCond>& conds, bool forward,
                                             std::size_t limit)
{
    const bool count = limit == 0;
    // The values are not part of the key, only the shape of the conditions, so one prepared
    // statement serves every position and range of that shape.
    SegmentShapeKey(count ? 'C' : (forward ? 'F' : 'B'), order, conds, key_);
    // A written limit is part of the SQL text and so must be part of the key; other limits share
    // one statement and differ in its last parameter.
    if (!count && LimitWritten(limit)) key_ += "|" + std::to_string(limit);
    auto it = statements_.find(key_);
    if (it != statements_.end() && !dropped_) return it->second;

    std::string sql = (count ? "SELECT count(*) FROM " : "SELECT " + columnList_ + " FROM ") + qualified_;
    int param = 1;
    for (std::size_t i = 0; i < conds.size(); ++i) {
        const KeyCond& c = conds[i];
        sql += i ? " AND " : " WHERE ";
        // Column and parameter number are settled together here; `param` moves on only for
        // conditions that bind a value.
        std::string col = c.col < 0 ? "\"__rid\"" : KeyExpr(order.columns[static_cast<std::size_t>(c.col)]);
        sql += KeyCondSql(col, c.op, "$" + std::to_string(param));
        if (c.HasParameter()) ++param;
    }
    if (!count) {
        sql += " ORDER BY ";
        for (const KeyColumn& c : order.columns) {
            // An ascending column read forwards, or a descending one read backwards, runs upwards;
            // the other two cases run downwards with nulls last. This matches the index definition
            // or is its exact mirror.
            bool up = c.descending != forward;
            sql += KeyExpr(c) + (up ? " NULLS FIRST, " : " DESC NULLS LAST, ");
        }
        // Takes off the trailing comma and blank. Leaving "__rid" out keeps the order within what
        // the unique index holds, as that has no row id.
        if (order.unique && !order.columns.empty()) {
            sql.resize(sql.size() - 2);  // a unique key orders by itself
        } else {
            sql += forward ? "\"__rid\"" : "\"__rid\" DESC";
        }
        // The limit is the last parameter, numbered after all conditions; Fetch binds it last to
        // match.
        sql += " LIMIT " + (LimitWritten(limit) ? std::to_string(limit) : "$" + std::to_string(param));
    }
    return Statement(key_, sql);
}

void PgTable::ReadColumns(const PgResult& r, int row, int first, DbRow& out) const
{
    std::size_t n = static_cast<std::size_t>(schema_.Fields.Count());
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        int col = first + static_cast<int>(i);
        DbValue& v = out[i];
        if (r.IsNull(row, col)) {
            v.SetNull();
            // The server sends no bytes for a null, so the typed readers are not called for it.
            continue;
        }
        TFieldType t = schema_.Fields[static_cast<int>(i)].DataType;
        if (IsTextType(t))
            v.SetText(r.Bytes(row, col));
        else if (t == ftBlob || t == ftGraphic)
            v.SetBlob(r.Bytes(row, col));
        else if (IsFloatStored(t))
            v.SetFloat(r.Float(row, col));
        else
            v.SetInt(r.Int(row, col));
    }
}

// Reads up to `limit` rows from a position by going through the segments ForEachSegment makes of
// it, each one a simple statement an index can serve. Returns how many rows were filled.
std::size_t PgTable::Fetch(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                           std::size_t limit, std::vector<FetchedRow>& out)
{
    std::size_t n = 0;
    if (limit == 0) return 0;
    ForEachSegment(order, range, from, forward, conds_, [&](const std::vector<KeyCond>& conds) {
        if (SegmentHoldsNoRow(order, conds)) return true;  // nothing to read there
        // Each segment asks only for what is still wanted. With a limit of 64 and 10 rows from the
        // first segment, the next asks for 54, which is no power of two and so goes out as a
        // parameter.
        const std::string& name = SegmentStatement(order, conds, forward, limit - n);
        params_.Clear();
        BindConds(order, conds);
        if (!LimitWritten(limit - n)) params_.AddInt(static_cast<std::int64_t>(limit - n));
        PgResult r = store_.Conn().ExecPrepared(name, params_);
        for (int row = 0; row < r.Rows() && n < limit; ++row) {
            // Slots from an earlier call are used again, with the memory of their values. `out`
            // can therefore be longer than the result, and the count returned says how many rows
            // are valid.
            if (out.size() <= n) out.emplace_back();
            out[n].rid = r.Int(row, 0);
            ReadColumns(r, row, 1, out[n].values);
            ++n;
        }
        // False ends the walk through the segments once enough rows are there.
        return n < limit;
    });
    return n;
}

bool PgTable::ReadRow(std::int64_t rid, DbRow& out)
{
    const std::string& name =
        LazyStatement("R", [&] { return "SELECT " + columnList_ + " FROM " + qualified_ + " WHERE \"__rid\" = $1"; });
    params_.Clear();
    params_.AddInt(rid);
    PgResult r = store_.Conn().ExecPrepared(name, params_);
    // The row may have been deleted by another workstation since its id was read.
    if (r.Rows() == 0) return false;
    ReadColumns(r, 0, 1, out);
    return true;
}

std::int64_t PgTable::Count(const OrderSpec& order, const StoreRange& range)
{
    conds_.clear();
    AddRangeConds(order, range, conds_);
    // Limit 0 asks for the counting form; the direction does not matter to it.
    const std::string& name = SegmentStatement(order, conds_, true, 0);
    params_.Clear();
    BindConds(order, conds_);
    PgResult r = store_.Conn().ExecPrepared(name, params_);
    return r.Int(0, 0);
}


// Counts on the server when the whole filter can be written as SQL. False means it cannot, and
// `count` is left as it was, so the caller must count some other way.
bool PgTable::CountFiltered(const OrderSpec& order, const StoreRange& range, const FilterExpr& filter,
                            std::int64_t& count)
{
    CheckOpen();
    conds_.clear();
    AddRangeConds(order, range, conds_);
    // The range values are bound first and take $1 upwards; each operand of the filter then gets
    // the next number from params_.Count().
    params_.Clear();
    BindConds(order, conds_);
    // Case-insensitive text compares by its sort-key column (memos have none),
    // case-sensitive text bytewise.
    auto operand = [&](const FilterExpr& e, const std::string& col, std::string& lhs, std::string& p) {
        const std::string& name = schema_.Fields[e.field].Name;
        lhs = col;
        if (IsTextType(e.type) && e.caseInsensitive) {
            // Declines the operand, which makes the conversion of the whole filter fail rather
            // than compare in a way that differs from the sort keys.
            if (!HasKeyColumns(schema_.Fields[e.field].DataType)) return false;
            lhs = QuoteName(KeyColumnName(name, true));
            params_.AddOwnedBytes(CroatianSortKey(e.value.kind == DbValue::Kind::Text ? e.value.s : std::string()));
        } else if (IsTextType(e.type)) {
            // The "C" collation compares bytes, whatever collation the database was set up with.
            lhs = col + " COLLATE \"C\"";
            params_.AddText(e.value.s);
        } else if (IsFloatStored(e.type)) {
            params_.AddFloat(e.value.kind == DbValue::Kind::Int ? static_cast<double>(e.value.i) : e.value.d);
        } else {
            params_.AddInt(e.value.kind == DbValue::Kind::Float ? static_cast<std::int64_t>(std::llround(e.value.d))
                                                                : e.value.i);
        }
        p = "$" + std::to_string(params_.Count());
        return true;
    };
    std::string where;
    if (!FilterSql(filter, schema_.Fields, operand, where)) return false;
    // The range's counting statement with the filter added (a one-off: filters vary).
    std::string sql = "SELECT count(*) FROM " + qualified_;
    // Counts again from 1 over the same conditions in the same order as BindConds did, so each
    // number meets its value.
    int param = 1;
    for (std::size_t i = 0; i < conds_.size(); ++i) {
        const KeyCond& c = conds_[i];
        sql += i ? " AND " : " WHERE ";
        sql += KeyCondSql(KeyExpr(order.columns[static_cast<std::size_t>(c.col)]), c.op, "$" + std::to_string(param));
        if (c.HasParameter()) ++param;
    }
    sql += (conds_.empty() ? " WHERE " : " AND ") + where;
    count = store_.Conn().Exec(sql, params_).Int(0, 0);
    return true;
}

// The values of a row in field order, then the sort keys of its string fields.
void PgTable::BindRow(const DbRow& values)
{
    for (int i = 0; i < schema_.Fields.Count(); ++i) {
        const DbValue& v = values[static_cast<std::size_t>(i)];
        TFieldType t = schema_.Fields[i].DataType;
        if (v.IsNull())
            params_.AddNull();
        else if (IsTextType(t))
            params_.AddText(v.s);
        else if (t == ftBlob || t == ftGraphic)
            params_.AddBytes(v.s);
        else if (IsFloatStored(t))
            params_.AddFloat(v.kind == DbValue::Kind::Int ? static_cast<double>(v.i) : v.d);
        else
            params_.AddInt(v.kind == DbValue::Kind::Float ? static_cast<std::int64_t>(std::llround(v.d)) : v.i);
    }
    // Case-insensitive key first, then case-sensitive, in the order of RowColumns; a different
    // order would put keys into the wrong columns without an error.
    for (int f : keyFields_) {
        const DbValue& v = values[static_cast<std::size_t>(f)];
        if (v.IsNull()) {
            params_.AddNull();
            params_.AddNull();
        } else {
            params_.AddOwnedBytes(SortKeyOf(v.s, true));
            params_.AddOwnedBytes(SortKeyOf(v.s, false));
        }
    }
}

namespace {
// The column names of a row as BindRow binds it.
std::vector<std::string> RowColumns(const TFieldDefs& fields, const std::vector<int>& keyFields)
{
    std::vector<std::string> cols;
    for (int i = 0; i < fields.Count(); ++i) cols.push_back(QuoteName(fields[i].Name));
    for (int f : keyFields) {
        cols.push_back(QuoteName(KeyColumnName(fields[f].Name, true)));
        cols.push_back(QuoteName(KeyColumnName(fields[f].Name, false)));
    }
    return cols;
}
}  // namespace

const std::vector<std::string>& PgTable::RowColumnNames()
{
    // Built once, since the schema of an open table does not change; the flag is needed because a
    // table without fields has an empty list.
    if (!haveRowColumns_) rowColumns_ = RowColumns(schema_.Fields, keyFields_);
    haveRowColumns_ = true;
    return rowColumns_;
}

// A write of this table, its parameters bound: inside a transaction under a
// savepoint (one round trip; the last change is written at the commit), else
// one statement that also writes the last change.
PgResult PgTable::Write(const char* kind, int paramCount, const std::function<std::string()>& statement)
{
    const bool inTransaction = store_.InTransaction();
    // The same write has two SQL texts, so "It" and "Ia" are two prepared statements.
    std::string key = std::string(kind) + (inTransaction ? "t" : "a");
    const std::string& name = LazyStatement(key.c_str(), [&] {
        if (inTransaction) return statement();
        // The inner UPDATE runs although nothing reads from it, and a failure of either part
        // undoes both. For an insert with fields Id and Name there are 4 columns with the two sort
        // keys, so the time is $5 and the table id $6.
        return "WITH \"__changed\" AS (UPDATE " + store_.MetaTable() + " SET modified = $" +
               std::to_string(paramCount + 1) + " WHERE id = $" + std::to_string(paramCount + 2) + ") " + statement();
    });
    if (inTransaction) {
        PgResult r = store_.Conn().ExecPreparedGuarded(name, params_);
        // Reached only when the write succeeded; a refused one was undone and leaves no change to
        // record.
        store_.Changed(schema_.Id);
        return r;
    }
    // Bound behind the caller's values, as the numbers $n+1 and $n+2 above require.
    params_.AddFloat(Now());
    params_.AddInt(schema_.Id);
    return store_.Conn().ExecPrepared(name, params_);
}

std::int64_t PgTable::Insert(DbRow& values)
{
    CheckOpen();
    Normalize(values);
    const std::vector<std::string>& cols = RowColumnNames();
    auto statement = [&] {
        // A table without fields still gets a row, made of its "__rid" alone.
        if (cols.empty()) return "INSERT INTO " + qualified_ + " DEFAULT VALUES RETURNING \"__rid\"";
        std::string sql = "INSERT INTO " + qualified_ + "(", list;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            sql += (i ? ", " : "") + cols[i];
            list += (i ? ", $" : "$") + std::to_string(i + 1);
        }
        return sql + ") VALUES(" + list + ") RETURNING \"__rid\"";
    };
    std::int64_t rid = 0;
    if (autoIncFields_.empty()) {
        params_.Clear();
        BindRow(values);
        rid = Write("I", static_cast<int>(cols.size()), statement).Int(0, 0);
    } else {
        // The numbers come from the counter in the same transaction as the row.
        PgStore::WriteScope w(store_);
        for (int f : autoIncFields_) {
            DbValue& v = values[static_cast<std::size_t>(f)];
            // A number given explicitly (a copy keeping its numbers) moves the counter past it.
            std::int64_t next = store_.NextAutoInc(schema_.Id, v.IsNull() ? 0 : v.i);
            // With the counter at 10, an empty field gets 11, a given 25 is kept and a given 5
            // becomes 11. The number is put into `values`, so the caller sees what was stored.
            if (v.IsNull() || v.i < next) v.SetInt(next);
        }
        // The plain insert without the stamp: the scope already makes it one unit, and Changed
        // leaves the stamp to the commit.
        const std::string& name = LazyStatement("N", statement);
        params_.Clear();
        BindRow(values);
        rid = store_.Conn().ExecPrepared(name, params_).Int(0, 0);
        store_.Changed(schema_.Id);
        w.Commit();
    }
    ++version_;
    return rid;
}

void PgTable::Update(std::int64_t rid, DbRow& values, const DbRow& /*stored*/)
{
    CheckOpen();
    Normalize(values);
    const std::vector<std::string>& cols = RowColumnNames();
    params_.Clear();
    BindRow(values);
    // The row id follows the columns, as the number in the WHERE clause says.
    params_.AddInt(rid);
    PgResult r = Write("W", static_cast<int>(cols.size()) + 1, [&] {
        std::string sql = "UPDATE " + qualified_ + " SET ";
        if (cols.empty()) sql += "\"__rid\" = \"__rid\"";  // no fields: the row stays as it is
        for (std::size_t i = 0; i < cols.size(); ++i) sql += (i ? ", " : "") + cols[i] + " = $" + std::to_string(i + 1);
        return sql + " WHERE \"__rid\" = $" + std::to_string(cols.size() + 1);
    });
    // No row changed means it was deleted in the meantime, perhaps by another workstation. The
    // count is that of the main UPDATE; the metadata update in front of it does not add to it.
    if (r.Affected() == 0) RaiseEngineError(DbErrorCode::RecordDeleted, "Record/key deleted.\nTable: " + schema_.Name);
    ++version_;
}

void PgTable::Delete(std::int64_t rid)
{
    CheckOpen();
    params_.Clear();
    params_.AddInt(rid);
    // The number of rows is not looked at: deleting a row that is already gone is no error.
    Write("D", 1, [&] { return "DELETE FROM " + qualified_ + " WHERE \"__rid\" = $1"; });
    ++version_;
}

void PgTable::DeleteRows(const std::vector<std::int64_t>& rids)
{
    if (rids.empty()) return;
    CheckOpen();
    // One statement: all of them go, or none does.
    std::string list(1, '{');
    // Builds an array literal such as {3,8,15}, so one prepared statement with one text parameter
    // serves any number of rows.
    for (std::int64_t rid : rids) {
        if (list.size() > 1) list += ',';
        list += std::to_string(rid);
    }
    list += '}';
    params_.Clear();
    params_.AddText(list);
    // The parameter is sent as text and cast to an array by the server. Ids that no longer exist
    // are passed over.
    Write("DR", 1, [&] { return "DELETE FROM " + qualified_ + " WHERE \"__rid\" = ANY($1::text::bigint[])"; });
    ++version_;
}

std::map<std::string, std::weak_ptr<PgStore>>& Registry()
{
    // Weak pointers: the registry does not keep a store alive, so its connection closes with its
    // last user, and the next opening makes a new one.
    static std::map<std::string, std::weak_ptr<PgStore>> registry;
    return registry;
}

}  // namespace

// The server store of a local data directory (which must exist).
std::shared_ptr<Store> OpenServerStore(const std::string& directory, const ServerChoice& choice)
{
    struct stat st;
    if (directory.empty() || ::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        RaiseDirectoryNotFound(directory);
    char resolved[PATH_MAX];
    // Resolves links and relative parts, so different spellings of one directory share one store
    // and one session. If that fails, the path is used as given.
    std::string key = ::realpath(directory.c_str(), resolved) ? std::string(resolved) : directory;
    auto& reg = Registry();
    auto it = reg.find(key);
    if (it != reg.end())
        if (auto s = it->second.lock()) return s;
    PgLogin login = ReadServerLogin(choice.settingsFile);
    auto s = std::make_shared<PgStore>(key, login, choice.schema);
    login.password.assign(login.password.size(), '\0');
    // Entered only after the constructor has connected and set up the schema, so a failed attempt
    // leaves nothing behind and can be repeated.
    reg[key] = s;
    return s;
}
