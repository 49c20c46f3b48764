#pragma once
// The data folders of the database groups and the program's two databases.
//
// LOKAL and LOKAL2 use the local path, GLOBAL and GLOBAL2 the global path,
// LINK and LINK2 the link path (which stays empty). Names are compared in
// upper case.

#include <string>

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
