// A second workstation for the matching tests, on a business-year directory:
//   kontaro_subledgers_druga DIR zakljucaj LOCK                 write-locks the lock table LOCK, says
//                                                            "zakljucano", holds it until stdin closes
//   kontaro_subledgers_druga DIR zatvori LOCK ZAT RN PL IZNOS   under LOCK writes a matching of IZNOS of
//                                                            payment PL against invoice RN into ZAT,
//                                                            says "zatvoreno"
#include "kontaro/subledgers/Zatvaranja.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    const std::string dir = argv[1], nacin = argv[2];
    try {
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
