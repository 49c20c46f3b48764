#pragma once
// The installation's choice of store. A data tree whose root folder (the
// folder of a data directory or any folder above it) holds the file
// `tables.server` keeps the tables of every directory below it on the
// PostgreSQL server that file names; every other directory keeps them in its
// own SQLite file. The file (an INI file):
//
//   [server]
//   host=db.example.lan        ; a host name, or the folder of a Unix socket
//   port=5432                  ; optional
//   database=kontaro
//   user=kontaro
//   password_file=tables.server.password   ; optional, beside this file or a full path
//
// The password file holds the password on its first line and must be a file
// of this user that no one else may read (mode 0600 or stricter); otherwise
// the connection is refused with a message naming the file (never its
// content). Each data directory is one schema of the database, named by its
// path below the root folder ("sistem", "partner1/godina2024").
//
// For the tests, DESK_TEST_STORE_SERVER may name such a file that then holds
// for every directory outside a tree of its own (the schema is then the
// directory's full path).

#include "platform/db/PgConnection.h"

#include <memory>
#include <string>

struct ServerChoice {
    std::string settingsFile;
    std::string schema;
};

// The server setting that holds for a local data directory; false for SQLite.
bool FindServerSetting(const std::string& directory, ServerChoice& choice);
// The login the setting file describes (reads the password file). Raises
// EDBEngineError with the reason when the file is incomplete or the password
// file may be read by others.
PgLogin ReadServerLogin(const std::string& settingsFile);
// A schema name for a path: the path itself when it fits the server's 63
// bytes, else its beginning and a hash of the whole.
std::string SchemaNameForPath(const std::string& path);
// The server store of a local directory (which must exist), by the setting chosen.
class Store;
std::shared_ptr<Store> OpenServerStore(const std::string& directory, const ServerChoice& choice);
// True when the tables of the directory live on a server.
bool DirectoryOnServer(const std::string& directory);
