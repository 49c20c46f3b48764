#pragma once
// The installation's choice of store. When the installation's root folder
// (the folder its data tree is prepared in: the program's run folder, or the
// folder SetInstallationRoot names) holds the file `tables.server`, the
// tables of every directory below it live on the PostgreSQL server that file
// names; every other directory keeps them in its own SQLite file. No other
// folder is looked at. The file and the root folder must belong to the user
// running the program or to root and be writable by no one else; otherwise
// the setting is refused (EDBEngineError naming the file and why) and
// nothing is opened. The file (an INI file):
//
//   [server]
//   host=db.example.lan        ; a host name, or the folder of a Unix socket
//   port=5432                  ; optional
//   database=kontaro
//   user=kontaro
//   password_file=tables.server.password   ; optional, beside this file or a full path
//   sslmode=require            ; optional: prefer (the default), require, verify-ca, verify-full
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

// The folder whose setting holds; by default RunFolder().
void SetInstallationRoot(const std::string& folder);
std::string InstallationRoot();
// The server setting that holds for a local data directory; false for SQLite.
// Raises EDBEngineError when the root's setting may not be trusted.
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
