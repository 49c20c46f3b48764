// libpq under the server store.
#include "platform/db/PgConnection.h"

#include "platform/db/DbErrors.h"

#include <libpq-fe.h>

#include <cstring>
#include <endian.h>

namespace {
// Wraps a libpq connection together with its parameters and results. Callers fill a PgParams, and
// each call that takes one runs Finish before handing the arrays to libpq; results pass through
// Check, which returns them or raises an engine error. Numbers travel in binary, big-endian both
// ways. Once the connection is found lost, lost_ makes later statements raise before libpq is
// called.
constexpr Oid kInt8 = 20, kFloat8 = 701, kText = 25, kBytea = 17;

std::uint64_t ReadBe64(const char* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return be64toh(v);
}

// Without a processor of its own, libpq prints notices to stderr.
void IgnoreNotice(void*, const char*) {}

// A libpq message without its trailing line break.
std::string Message(const char* m)
{
    std::string s = m ? m : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}
}  // namespace

// ---------------------------------------------------------------- parameters

void PgParams::Clear()
{
    values_.clear();
    lengths_.clear();
    formats_.clear();
    types_.clear();
    numberAt_.clear();
    numbers_.clear();
    owned_.clear();
}

void PgParams::AddNull()
{
    values_.push_back(nullptr);
    lengths_.push_back(0);
    formats_.push_back(1);
    // Type 0 leaves the parameter's type for the server to infer.
    types_.push_back(0);
    numberAt_.push_back(-1);
}

void PgParams::AddInt(std::int64_t v)
{
    std::uint64_t be = htobe64(static_cast<std::uint64_t>(v));
    // Keeps an offset instead of a pointer, because a later append may move the buffer. A second
    // number sits at offset 8, and Finish turns the offsets into pointers.
    numberAt_.push_back(static_cast<std::int64_t>(numbers_.size()));
    numbers_.append(reinterpret_cast<const char*>(&be), 8);
    values_.push_back(nullptr);
    lengths_.push_back(8);
    formats_.push_back(1);
    types_.push_back(kInt8);
}

void PgParams::AddFloat(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    std::uint64_t be = htobe64(bits);
    numberAt_.push_back(static_cast<std::int64_t>(numbers_.size()));
    numbers_.append(reinterpret_cast<const char*>(&be), 8);
    values_.push_back(nullptr);
    lengths_.push_back(8);
    formats_.push_back(1);
    types_.push_back(kFloat8);
}

void PgParams::AddText(std::string_view v)
{
    // libpq takes a null pointer as SQL NULL, so an empty view without data needs a real one. The
    // bytes are not copied here and must stay alive until the statement has run.
    values_.push_back(v.data() ? v.data() : "");
    lengths_.push_back(static_cast<int>(v.size()));
    formats_.push_back(1);
    types_.push_back(kText);
    numberAt_.push_back(-1);
}

void PgParams::AddBytes(std::string_view v)
{
    values_.push_back(v.data() ? v.data() : "");
    lengths_.push_back(static_cast<int>(v.size()));
    formats_.push_back(1);
    types_.push_back(kBytea);
    numberAt_.push_back(-1);
}

void PgParams::AddOwnedBytes(std::string v)
{
    owned_.push_back(std::move(v));
    // The view points into the stored string, which must therefore stay in place until the
    // statement has run.
    AddBytes(owned_.back());
}

void PgParams::Finish()
{
    // Has to follow the last Add call, since any further number may move the buffer again.
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (numberAt_[i] >= 0) values_[i] = numbers_.data() + numberAt_[i];
}

// ---------------------------------------------------------------- results

PgResult& PgResult::operator=(PgResult&& o) noexcept
{
    if (this != &o) {
        if (r_) PQclear(r_);
        r_ = o.r_;
        o.r_ = nullptr;
    }
    return *this;
}

PgResult::~PgResult()
{
    if (r_) PQclear(r_);
}

int PgResult::Rows() const
{
    return r_ ? PQntuples(r_) : 0;
}
std::int64_t PgResult::Affected() const
{
    const char* n = r_ ? PQcmdTuples(r_) : "";
    // PQcmdTuples gives an empty string for commands without a row count, and stoll would throw on
    // it.
    return *n ? std::stoll(n) : 0;
}
bool PgResult::IsNull(int row, int col) const
{
    return PQgetisnull(r_, row, col) != 0;
}
std::string_view PgResult::Bytes(int row, int col) const
{
    return std::string_view(PQgetvalue(r_, row, col), static_cast<std::size_t>(PQgetlength(r_, row, col)));
}
// Decodes by the width of the binary value: the 4 bytes FF FF FF FE give -2. Widths without a
// case, including the zero length of a null, give 0.
std::int64_t PgResult::Int(int row, int col) const
{
    const char* p = PQgetvalue(r_, row, col);
    switch (PQgetlength(r_, row, col)) {
        case 8: return static_cast<std::int64_t>(ReadBe64(p));
        case 4: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return static_cast<std::int32_t>(be32toh(v));
        }
        case 1: return *p;
        default: return 0;
    }
}
// Reads 8 bytes whatever the value's length, so the column must be a float8 and not null.
double PgResult::Float(int row, int col) const
{
    std::uint64_t bits = ReadBe64(PQgetvalue(r_, row, col));
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
bool PgResult::Bool(int row, int col) const
{
    return *PQgetvalue(r_, row, col) != 0;
}

// ---------------------------------------------------------------- connection

PgConnection::PgConnection(const PgLogin& login)
{
    // The two arrays run in parallel and end with a null. libpq passes over a keyword whose value
    // is null, so an empty port, user or password falls back to its default.
    const char* keys[] = {"host",
                          "port",
                          "dbname",
                          "user",
                          "password",
                          "connect_timeout",
                          "application_name",
                          "client_encoding",
                          "sslmode",
                          nullptr};
    const char* values[] = {login.host.c_str(),
                            login.port.empty() ? nullptr : login.port.c_str(),
                            login.database.c_str(),
                            login.user.empty() ? nullptr : login.user.c_str(),
                            login.password.empty() ? nullptr : login.password.c_str(),
                            "10",
                            "desk",
                            "UTF8",
                            login.sslmode.c_str(),
                            nullptr};
    conn_ = PQconnectdbParams(keys, values, 0);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // The message is copied before PQfinish frees it. The connection must be finished here,
        // because the destructor does not run when the constructor throws.
        std::string why = conn_ ? Message(PQerrorMessage(conn_)) : "out of memory";
        if (conn_) PQfinish(conn_);
        conn_ = nullptr;
        RaiseEngineError(DbErrorCode::General, "Cannot connect to the data server.\n" + why);
    }
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
    // Every name the store uses is schema-qualified; nothing resolves through a search path.
    Exec("SET search_path = pg_catalog");
}

PgConnection::~PgConnection()
{
    if (conn_) PQfinish(conn_);
}

void PgConnection::RaiseLost()
{
    lost_ = true;
    RaiseEngineError(DbErrorCode::General, "The connection to the data server was lost.");
}

// Takes ownership of r first, so that each throw frees it. The connection's state is tested before
// the SQLSTATE, so a broken link is reported as lost. A unique violation becomes EKeyViolation; a
// deadlock, an unavailable lock or a serialization failure becomes ELockError.
PgResult PgConnection::Check(pg_result* r, const std::string& what)
{
    PgResult result(r);
    ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return result;
    if (PQstatus(conn_) != CONNECTION_OK) RaiseLost();
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string code = state ? state : "";
    std::string msg = Message(r ? PQresultErrorMessage(r) : PQerrorMessage(conn_));
    if (code == "23505") throw EKeyViolation();
    if (code == "40P01" || code == "55P03" || code == "40001")
        throw ELockError(DbErrorCode::TableLocked, "Table is locked by another user.\n" + msg);
    if (code.rfind("08", 0) == 0 || code.rfind("57P", 0) == 0) RaiseLost();
    RaiseEngineError(DbErrorCode::General, what + ": " + msg);
}

PgResult PgConnection::Exec(const std::string& sql)
{
    if (lost_) RaiseLost();
    // The last argument asks for binary results, which the number readers of PgResult expect.
    return Check(PQexecParams(conn_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 1), "SQL");
}

PgResult PgConnection::Exec(const std::string& sql, PgParams& p)
{
    if (lost_) RaiseLost();
    p.Finish();
    return Check(
        PQexecParams(
            conn_, sql.c_str(), p.Count(), p.types_.data(), p.values_.data(), p.lengths_.data(), p.formats_.data(), 1),
        "SQL");
}

void PgConnection::Prepare(const std::string& name, const std::string& sql)
{
    if (lost_) RaiseLost();
    // No types are given, so the server infers them, and ExecPrepared does not send types_. The
    // binary values must fit: AddInt's 8 bytes suit a bigint parameter but not an integer one.
    Check(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr), "prepare");
}

PgResult PgConnection::ExecPrepared(const std::string& name, PgParams& p)
{
    if (lost_) RaiseLost();
    p.Finish();
    return Check(
        PQexecPrepared(conn_, name.c_str(), p.Count(), p.values_.data(), p.lengths_.data(), p.formats_.data(), 1),
        "SQL");
}

// Runs the statement inside a savepoint, so that its failure leaves the surrounding transaction
// usable; a transaction must already be open. The three steps normally go out in one pipeline,
// which saves two round trips, and otherwise run one by one.
PgResult PgConnection::ExecPreparedGuarded(const std::string& name, PgParams& p)
{
    if (lost_) RaiseLost();
    p.Finish();
    if (!PQenterPipelineMode(conn_)) {
        Exec("SAVEPOINT desk_guard");
        try {
            PgResult r = ExecPrepared(name, p);
            Exec("RELEASE SAVEPOINT desk_guard");
            return r;
        } catch (...) {
            // On a lost connection Exec would raise again and replace the first error.
            if (!lost_) {
                Exec("ROLLBACK TO SAVEPOINT desk_guard");
                Exec("RELEASE SAVEPOINT desk_guard");
            }
            throw;
        }
    }
    // When the statement fails, the server skips the queued release, so the savepoint is still
    // there for the rollback below.
    bool sent = PQsendQueryParams(conn_, "SAVEPOINT desk_guard", 0, nullptr, nullptr, nullptr, nullptr, 1) &&
                PQsendQueryPrepared(
                    conn_, name.c_str(), p.Count(), p.values_.data(), p.lengths_.data(), p.formats_.data(), 1) &&
                PQsendQueryParams(conn_, "RELEASE SAVEPOINT desk_guard", 0, nullptr, nullptr, nullptr, nullptr, 1) &&
                PQpipelineSync(conn_);
    // The first result of each of the three steps; each step's results end with a null, the sync comes last.
    pg_result* got[3] = {nullptr, nullptr, nullptr};
    // A null moves on to the next step, so the usual sequence is a result and a null three times,
    // then the sync. The status test ends the loop when the connection has dropped.
    for (int step = 0; sent;) {
        pg_result* r = PQgetResult(conn_);
        if (!r) {
            if (++step > 3 || PQstatus(conn_) != CONNECTION_OK) break;
            continue;
        }
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (step < 3 && !got[step])
            got[step] = r;
        else
            PQclear(r);
    }
    // Has to come before the Exec calls below, since libpq refuses PQexecParams in pipeline mode.
    PQexitPipelineMode(conn_);
    PgResult savepoint(got[0]), release(got[2]);
    if (!sent || PQstatus(conn_) != CONNECTION_OK) {
        PgResult dropped(got[1]);
        RaiseLost();
    }
    if (!got[0] || PQresultStatus(got[0]) != PGRES_COMMAND_OK) {
        PgResult dropped(got[1]);
        Check(savepoint.Release(), "savepoint");
    }
    PgResult statement(got[1]);
    ExecStatusType st = got[1] ? PQresultStatus(got[1]) : PGRES_FATAL_ERROR;
    // The rollback comes before Check, which will throw. The failed result does not depend on the
    // connection and keeps its own error text meanwhile.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        Exec("ROLLBACK TO SAVEPOINT desk_guard");
        Exec("RELEASE SAVEPOINT desk_guard");
    }
    return Check(statement.Release(), "SQL");
}
