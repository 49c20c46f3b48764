// A second workstation for the matching tests, on a business-year directory:
//   kontaro_subledgers_druga DIR zakljucaj LOCK                 write-locks the lock table LOCK, says
//                                                            "zakljucano", holds it until stdin closes
//   kontaro_subledgers_druga DIR zatvori LOCK ZAT RN PL IZNOS   under LOCK writes a matching of IZNOS of
//                                                            payment PL against invoice RN into ZAT,
//                                                            says "zatvoreno"
//   kontaro_subledgers_druga DIR uredi TABLICA KNJIZENJE        holds the head KNJIZENJE of TABLICA in
//                                                            edit, says "uredjuje", until stdin closes
//   kontaro_subledgers_druga DIR dokument LOCK TABLICA KNJ BROJ  under LOCK writes invoice head KNJ with
//                                                            number BROJ of 2003, says "upisano"
#include "kontaro/subledgers/Zatvaranja.h"
#include "platform/base/DateTime.h"

#include <cstdio>
#include <iostream>
#include <string>

using namespace kontaro;

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    const std::string dir = argv[1], nacin = argv[2];
    try {
        if (nacin == "uredi" && argc == 5) {
            TTable dokumenti;
            dokumenti.SetDatabaseName(dir);
            dokumenti.SetTableName(argv[3]);
            dokumenti.Open();
            if (!dokumenti.Locate("Knjizenje", {Variant(std::stoll(argv[4]))})) return 3;
            dokumenti.Edit();
            std::printf("uredjuje\n");
            std::fflush(stdout);
            std::string red;
            std::getline(std::cin, red);
            dokumenti.Cancel();
            return 0;
        }
        TTable brava;
        brava.SetDatabaseName(dir);
        brava.SetTableName(argv[3]);
        brava.Open();
        brava.LockTable(ltWriteLock);
        if (nacin == "zakljucaj") {
            std::printf("zakljucano\n");
            std::fflush(stdout);
            std::string red;
            std::getline(std::cin, red);
        } else if (nacin == "zatvori" && argc == 8) {
            TTable z;
            z.SetDatabaseName(dir);
            z.SetTableName(argv[4]);
            z.Open();
            IdentitetDokumenta rn, pl;
            rn.knjizenje = std::stoll(argv[5]);
            pl.knjizenje = std::stoll(argv[6]);
            UpisiZatvaranje(&z, rn, pl, Currency::FromDouble(std::stod(argv[7])));
            std::printf("zatvoreno\n");
            std::fflush(stdout);
        } else if (nacin == "dokument" && argc == 7) {
            TTable d;
            d.SetDatabaseName(dir);
            d.SetTableName(argv[4]);
            d.Open();
            d.Append();
            d.FieldByName("Knjizenje")->SetAsInteger(std::stoll(argv[5]));
            d.FieldByName("Dokument")->SetAsInteger(1);
            d.FieldByName("Godina")->SetAsInteger(2003);
            d.FieldByName("Broj")->SetAsInteger(std::stoll(argv[6]));
            d.FieldByName("Datum")->SetAsDateTime(EncodeDate(2003, 3, 12));
            d.FieldByName("Partner")->SetAsInteger(100);
            d.FieldByName("Iznos")->SetAsFloat(10);
            d.Post();
            std::printf("upisano\n");
            std::fflush(stdout);
        } else {
            return 2;
        }
        brava.UnlockTable(ltWriteLock);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
