// A second workstation that renumbers a VAT book, for the tests of what other
// windows do meanwhile:
//   kontaro_invoicing_renumeracija GODINA TABLICA TIP NACIN
// (TABLICA "ira" or "ura", NACIN 0 by dates, 1 by row numbers) says
// "zakljucano" once it holds `_lockPorev`, waits for a line on its standard
// input, renumbers the book, releases the lock and says "renumerirano N".
#include "kontaro/common/_0010000Func.h"
#include "kontaro/invoicing/RenumeracijaKnjige.h"
#include "platform/testing/OffscreenApp.h"

#include <cstdio>
#include <iostream>
#include <string>

using namespace kontaro;

int main(int argc, char** argv)
{
    if (argc != 5) return 2;
    EnsureOffscreenApp();
    PutGodine = argv[1];
    const bool ulazna = std::string(argv[2]) == "ura";
    try {
        TData rad;
        TTable* knjiga = ulazna ? rad.taUra : rad.taIra;
        OtvoriTablice({knjiga, rad.taLockPorev}, PutGodine);
        if (!ZakljucajTablice({rad.taLockPorev})) return 1;
        std::printf("zakljucano\n");
        std::fflush(stdout);
        std::string red;
        std::getline(std::cin, red);
        const int broj = RenumerirajKnjigu(knjiga,
                                           std::stoi(argv[3]),
                                           std::string(argv[4]) == "1" ? NacinRenumeracije::poRednimBrojevima
                                                                       : NacinRenumeracije::poDatumima);
        OtkljucajTablice({rad.taLockPorev});
        std::printf("renumerirano %d\n", broj);
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
