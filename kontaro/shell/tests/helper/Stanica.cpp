// A second workstation for the tests, on the data tree of a run folder:
//   kontaro_shell_stanica RUN prijavi            logs on, says "prijavljen", holds its record until stdin closes
//   kontaro_shell_stanica RUN zakljucaj TAB MS GOD  write-locks the lock table TAB of year GOD, says
//                                                "zakljucano", holds it MS milliseconds, then releases it
//   kontaro_shell_stanica RUN nadzor MS          takes the installation's exclusive lock (`_LockNet`) without
//                                                logging on, says "zakljucano", holds it MS ms, then releases it
#include "kontaro/common/_0010000Func.h"
#include "platform/base/Paths.h"
#include "platform/testing/OffscreenApp.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace kontaro {

namespace {
// Write-locks a table of a directory, says "zakljucano", holds the lock `ms`
// milliseconds and releases it.
int DrziZakljucano(const std::string& tablica, const std::string& mapa, const std::string& ms)
{
    TTable t;
    t.SetTableName(tablica);
    OtvoriTablicu(&t, mapa);
    t.LockTable(ltWriteLock);
    std::printf("zakljucano\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(ms)));
    t.UnlockTable(ltWriteLock);
    t.Close();
    return 0;
}
}  // namespace

}  // namespace kontaro

using namespace kontaro;

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    EnsureOffscreenApp();
    PathSettings postavke;
    postavke.runFolder = argv[1];
    SetPathSettings(postavke);
    PutPrograma = "C:\\PROGRAM\\";
    PutSistem = PutPrograma + "data\\sistem";
    PutSkupne = PutPrograma + "data\\skupne";
    PutFirme = PutPrograma + "data\\partner1";
    const std::string nacin = argv[2];
    try {
        if (nacin == "prijavi") {
            if (!ZauzmiZapisStanice()) {
                std::printf("neuspjeh\n");
                return 1;
            }
            std::printf("prijavljen\n");
            std::fflush(stdout);
            std::string red;
            std::getline(std::cin, red);
            OdjaviStanicu();
            return 0;
        }
        if (nacin == "nadzor" && argc == 4) return DrziZakljucano("_LockNet", PutSistem, argv[3]);
        if (nacin == "zakljucaj" && argc == 6) return DrziZakljucano(argv[3], PutFirme + "\\godina" + argv[5], argv[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
