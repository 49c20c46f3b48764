// The data folders of the database groups and the program's two databases.
#include "brissa/components/DataFolders.h"

#include "platform/base/Text.h"
#include "platform/db/Session.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace brissa {

// Maps database names to a data folder and to a session name, and creates the database objects.
// The folder paths are empty until PostaviBaze fills the local and global ones, so it has to run
// before PutanjaGrupe can give them. Names are compared without regard to case.
std::string PutanjaLokal;
std::string PutanjaGlobal;
std::string PutanjaLink;
std::string ImeSesije1 = "Default";
std::string ImeSesije2 = "Default";
TSession* Sesija1 = &Session();
TSession* Sesija2 = nullptr;

int GrupaMape(const std::string& databaseName)
{
    std::string n = UpperCase(databaseName);
    if (n == "LOKAL" || n == "LOKAL2") return 1;
    if (n == "GLOBAL" || n == "GLOBAL2") return 2;
    if (n == "LINK" || n == "LINK2") return 3;
    return 0;
}

std::string SesijaBaze(const std::string& databaseName)
{
    // Sessions are split differently from folders: LOKAL and LOKAL2 share folder group 1 but take
    // their session from ImeSesije1 and ImeSesije2.
    const std::string n = UpperCase(databaseName.substr(0, 10));
    if (n == "LOKAL" || n == "GLOBAL") return ImeSesije1;
    if (n == "LOKAL2" || n == "GLOBAL2" || n == "LINK") return ImeSesije2;
    return std::string();
}

TSession* SesijaImena(const std::string& sessionName)
{
    // Sesija1 is tried first, so it wins when both sessions have the same name; Sesija2 may be
    // null.
    for (TSession* s : {Sesija1, Sesija2})
        if (s && SameText(s->SessionName, sessionName)) return s;
    return nullptr;
}

std::string PutanjaGrupe(int group)
{
    switch (group) {
        case 1: return PutanjaLokal;
        case 2: return PutanjaGlobal;
        case 3: return PutanjaLink;
        default: return std::string();
    }
}

std::string PutanjaGrupe(const std::string& databaseName)
{
    return PutanjaGrupe(GrupaMape(databaseName));
}

void PostaviBaze(const std::string& lokal, const std::string& global)
{
    static std::vector<std::unique_ptr<TDatabase>> databases;
    // On a repeated call the old objects go first, so that two databases of one name do not exist
    // together.
    databases.clear();
    PutanjaLokal = lokal;
    PutanjaGlobal = global;
    // The folders hold the users and their password digests: a new one is the owner's alone.
    for (const std::string& folder : {lokal, global}) {
        std::error_code ec;
        // create_directories gives true only when it made a folder, so an existing one keeps its
        // permissions. Failures end in `ec` and do not raise.
        if (std::filesystem::create_directories(folder, ec))
            std::filesystem::permissions(
                folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    }
    for (const char* name : {"Lokal", "Lokal2"}) databases.push_back(std::make_unique<TDatabase>(name, lokal));
    for (const char* name : {"Global", "Global2"}) databases.push_back(std::make_unique<TDatabase>(name, global));
}

}  // namespace brissa
