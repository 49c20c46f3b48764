#pragma once
// The session (private and network directories, table passwords) and the
// database: a named data directory whose tables share one store and one
// transaction.

#include <memory>
#include <string>
#include <vector>

class Store;

class TSession {
public:
    std::string SessionName = "Default";
    std::string PrivateDir;  // work files of this program copy
    std::string NetFileDir;  // where the shared lock data of the network lives
    bool KeepConnections = false;

    // Passwords of protected tables; our store protects by file permissions,
    // so they are kept only for the programs that ask which were given.
    void AddPassword(const std::string& password);
    void RemovePassword(const std::string& password);
    void RemoveAllPasswords();
    bool HasPassword(const std::string& password) const;

    // The names of the tables of a database (alias or directory).
    std::vector<std::string> GetTableNames(const std::string& databaseName);

private:
    std::vector<std::string> passwords_;
};

// The session every table uses.
TSession& Session();

class TDatabase {
public:
    TDatabase();
    TDatabase(std::string databaseName, std::string directory);
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    std::string DatabaseName;  // the alias tables name in DatabaseName
    std::string Directory;     // the data directory
    bool KeepConnection = false;

    void Open();
    void Close();
    bool Connected() const { return store_ != nullptr; }

    // A save over several tables of this database: all of it or nothing.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    std::shared_ptr<Store> GetStore();

    // The directory that a table's DatabaseName stands for: a database of that name, else the name itself.
    static std::string ResolveDirectory(const std::string& databaseName);
    static TDatabase* FindDatabase(const std::string& databaseName);

private:
    std::shared_ptr<Store> store_;
};
