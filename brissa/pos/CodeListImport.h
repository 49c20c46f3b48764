#pragma once
// The work of the code-list import (TPrArt, ImportForm.h): the medium's
// tables read and checked, copied into the register's folders, the articles
// merged.
//
// The medium is the folder `Medij` names: "A:" is drive A's current folder
// (file names follow it directly), "C:\PRIJENOS" a folder, which gets its
// separator. DUDE_ART.DB (articles) and POR_RN.DB (tariffs) are Paradox
// files made by another program; each must have the fields of its table's
// definition, or nothing is taken from it.

#include "brissa/components/MyTable.h"

#include <string>

namespace brissa {

// Medij as a folder name that file names can follow.
std::string MapaMedija(const std::string& medij);
// The diskette drive Medij names ('A' or 'B'), or 0 for any other medium.
char DisketniPogon(const std::string& medij);

// Reads a table of the medium whole and checks its fields against the
// program's definition of the same file; the reason ("" when it is sound).
std::string ProvjeriTablicuMedija(const std::string& mapa, const std::string& datoteka);
// Copies a checked table of the medium over the table of that name in a
// database folder (one transaction) and gives it its defined indexes.
void PrenesiTablicuMedija(const std::string& mapa, const std::string& datoteka, const std::string& baza);

// Whether another copy of the program holds ART_RN.DB or POR_RN.DB open.
bool SifarnikeDrziDrugaKopija();

// Merges the transfer table's articles into the register's (tArt on
// ART_RN.DB by "Code", tArt2 on DUDE_ART.DB), in one transaction of the local
// database: a new code is appended whole; a known one takes the incoming
// Sifra (unless SimpleCodes keeps a one-character quick code), the name,
// unit and bar code when not empty, the tariff when not 0, and the three
// prices together when the incoming Cijena1 is not 0; NazivK stays.
void SpojiArtikle(TMyTable& tArt, TMyTable& tArt2);

}  // namespace brissa
