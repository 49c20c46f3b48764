// A second workstation for the registers' tests, on a directory of tables:
//   kontaro_registers_stanica zakljucaj DIR TAB MS   write-locks TAB, says "zakljucano", holds it MS ms
//   kontaro_registers_stanica uredi DIR TAB POLJE VRIJEDNOST...
//                               edits the row found by the fields (record lock), says "uredjuje",
//                               holds it until stdin closes
#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/testing/OffscreenApp.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

using namespace kontaro;

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    EnsureOffscreenApp();
    const std::string nacin = argv[1];
    try {
        TTable t;
        t.SetTableName(argv[3]);
        OtvoriTablicu(&t, argv[2]);
        if (nacin == "zakljucaj" && argc == 5) {
            t.LockTable(ltWriteLock);
            std::printf("zakljucano\n");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argv[4])));
            t.UnlockTable(ltWriteLock);
            return 0;
        }
        if (nacin == "uredi" && argc >= 6 && argc % 2 == 0) {
            std::string polja;
            std::vector<Variant> vrijednosti;
            for (int i = 4; i + 1 < argc; i += 2) {
                polja += (polja.empty() ? "" : ";") + std::string(argv[i]);
                const std::string v = argv[i + 1];
                const bool broj = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
                vrijednosti.push_back(broj ? Variant(std::stoi(v)) : Variant(v));
            }
            if (!t.Locate(polja, vrijednosti)) return 1;
            t.Edit();
            std::printf("uredjuje\n");
            std::fflush(stdout);
            std::string red;
            std::getline(std::cin, red);
            t.Cancel();
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
