#pragma once
// A thin wrapper of libpq for the server store: one connection, statements
// with bound parameters (never values spliced into SQL text), results in the
// binary format, and the server's failures raised as the layer's errors:
//   a unique key refused            EKeyViolation
//   a lock or deadlock refused      ELockError (TableLocked)
//   the server unreachable, the login refused, the connection gone
//                                   EDBEngineError (General) with the reason;
//                                   after a lost connection every call fails so.
// The password is handed to libpq only; no message carries it.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

// Where and as whom to connect (from the installation's server setting).
struct PgLogin {
    std::string host;  // a host name, or the folder of the server's Unix socket
    std::string port;
    std::string database;
    std::string user;
    std::string password;  // empty: none (peer or trust login)
    std::string sslmode = "prefer";
};

// Parameters of one statement, in order: $1, $2, ...
class PgParams {
public:
    void Clear();
    void AddNull();
    void AddInt(std::int64_t v);
    void AddFloat(double v);
    void AddText(std::string_view v);   // the bytes must outlive the statement
    void AddBytes(std::string_view v);  // likewise
    void AddOwnedBytes(std::string v);  // kept by the parameters
    int Count() const { return static_cast<int>(values_.size()); }

private:
    friend class PgConnection;
    void Finish();
    std::vector<const char*> values_;
    std::vector<int> lengths_, formats_;
    std::vector<unsigned> types_;
    std::vector<std::int64_t> numberAt_;  // index into numbers_ per parameter, -1 when not a number
    std::string numbers_;                 // big-endian numbers, 8 bytes each
    std::deque<std::string> owned_;
};

class PgResult {
public:
    PgResult() = default;
    explicit PgResult(pg_result* r) : r_(r) {}
    PgResult(PgResult&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    PgResult& operator=(PgResult&& o) noexcept;
    ~PgResult();

    int Rows() const;
    std::int64_t Affected() const;  // rows an INSERT/UPDATE/DELETE changed
    bool IsNull(int row, int col) const;
    std::string_view Bytes(int row, int col) const;  // text or bytea
    std::int64_t Int(int row, int col) const;        // bigint
    double Float(int row, int col) const;            // double precision
    bool Bool(int row, int col) const;
    pg_result* Release()
    {
        pg_result* r = r_;
        r_ = nullptr;
        return r;
    }

private:
    pg_result* r_ = nullptr;
};

class PgConnection {
public:
    explicit PgConnection(const PgLogin& login);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // A statement without parameters (DDL, BEGIN, ...).
    PgResult Exec(const std::string& sql);
    PgResult Exec(const std::string& sql, PgParams& params);
    // Prepared statements of this connection, by name.
    void Prepare(const std::string& name, const std::string& sql);
    PgResult ExecPrepared(const std::string& name, PgParams& params);
    // A prepared statement inside the open transaction, under a savepoint, in
    // one round trip: when it fails, what it did is rolled back and its error
    // raised; the transaction goes on.
    PgResult ExecPreparedGuarded(const std::string& name, PgParams& params);
    bool Lost() const { return lost_; }

private:
    PgResult Check(pg_result* r, const std::string& what);
    [[noreturn]] void RaiseLost();
    pg_conn* conn_ = nullptr;
    bool lost_ = false;
};
