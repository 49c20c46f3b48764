#pragma once
// The data folders of the database groups and the program's two databases.
//
// LOKAL and LOKAL2 use the local path, GLOBAL and GLOBAL2 the global path,
// LINK and LINK2 the link path (which stays empty). Names are compared in
// upper case.

#include <string>

class TSession;

namespace brissa {

extern std::string PutanjaLokal;
extern std::string PutanjaGlobal;
extern std::string PutanjaLink;

// 1 local, 2 global, 3 link (LINK2 included), 0 any other.
int GrupaMape(const std::string& databaseName);
// The group's folder; empty for any other database.
std::string PutanjaGrupe(const std::string& databaseName);
std::string PutanjaGrupe(int group);
// Sets both paths and makes the databases "Lokal" and "Global" (also
// LOKAL2/GLOBAL2) stand for them; the folders are made when missing.
void PostaviBaze(const std::string& lokal, const std::string& global);

// The two sessions the tables are put into. Tables of LOKAL and GLOBAL take
// the first name, those of LOKAL2, GLOBAL2 and LINK the second; both names
// are "Default". The first session is the table layer's own; the second
// stays empty, so nothing opens the databases of a second session.
extern std::string ImeSesije1;
extern std::string ImeSesije2;
extern TSession* Sesija1;
extern TSession* Sesija2;
// The session name of a database (compared in upper case, cut to 10
// characters); empty for any other database.
std::string SesijaBaze(const std::string& databaseName);
// The session a session name stands for: the first, then the second, whose
// name it is (case ignored); null when neither.
TSession* SesijaImena(const std::string& sessionName);

}  // namespace brissa
