// The session (private and network directories, table passwords) and the database: a named data
// directory whose tables share one store and one transaction.
#include "platform/db/Session.h"

#include "platform/base/Paths.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Defs.h"
#include "platform/db/Store.h"

#include <algorithm>

namespace {
// Keeps the list of live TDatabase objects, which the constructors join and the destructor leaves,
// so that a name can be turned into a directory. A database takes its store on first use and holds
// it until Close; transaction calls are passed on to that store. The session adds the table
// passwords and lists the tables of a directory without needing an open database.
std::vector<TDatabase*>& Databases()
{
    static std::vector<TDatabase*> list;
    return list;
}
}  // namespace

TSession& Session()
{
    static TSession session;
    return session;
}

void TSession::AddPassword(const std::string& password)
{
    if (!HasPassword(password)) passwords_.push_back(password);
}
void TSession::RemovePassword(const std::string& password)
{
    passwords_.erase(std::remove(passwords_.begin(), passwords_.end(), password), passwords_.end());
}
void TSession::RemoveAllPasswords()
{
    passwords_.clear();
}
bool TSession::HasPassword(const std::string& password) const
{
    return std::find(passwords_.begin(), passwords_.end(), password) != passwords_.end();
}

std::vector<std::string> TSession::GetTableNames(const std::string& databaseName)
{
    return StoreForDirectory(TDatabase::ResolveDirectory(databaseName))->TableNames();
}

TDatabase::TDatabase()
{
    Databases().push_back(this);
}
TDatabase::TDatabase(std::string databaseName, std::string directory)
    : DatabaseName(std::move(databaseName)),
      Directory(std::move(directory))
{
    Databases().push_back(this);
}

TDatabase::~TDatabase()
{
    // An unfinished transaction is undone here, as the store is shared and may outlive this
    // object.
    if (store_ && store_->InTransaction()) store_->Rollback();
    auto& v = Databases();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

TDatabase* TDatabase::FindDatabase(const std::string& databaseName)
{
    // Unnamed databases are skipped, so an empty name finds nothing; among equal names the one
    // registered first wins.
    for (TDatabase* d : Databases())
        if (!d->DatabaseName.empty() && SameName(d->DatabaseName, databaseName)) return d;
    return nullptr;
}

std::string TDatabase::ResolveDirectory(const std::string& databaseName)
{
    if (TDatabase* d = FindDatabase(databaseName)) return MapPath(d->Directory);
    // A name no database carries is taken as a path itself, and an empty one as the current
    // folder.
    return MapPath(databaseName.empty() ? std::string(".") : databaseName);
}

void TDatabase::Open()
{
    // A store already held is kept, so a changed Directory takes effect only after Close.
    if (!store_) store_ = StoreForDirectory(Directory);
}

void TDatabase::Close()
{
    if (store_ && store_->InTransaction()) store_->Rollback();
    store_.reset();
}

std::shared_ptr<Store> TDatabase::GetStore()
{
    Open();
    return store_;
}

void TDatabase::StartTransaction()
{
    GetStore()->StartTransaction();
}
void TDatabase::Commit()
{
    GetStore()->Commit();
}
void TDatabase::Rollback()
{
    GetStore()->Rollback();
}
bool TDatabase::InTransaction() const
{
    // Unlike the three calls above, this does not open the database; a closed one answers false.
    return store_ && store_->InTransaction();
}
