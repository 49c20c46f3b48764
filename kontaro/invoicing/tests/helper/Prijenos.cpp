// A second workstation that posts every invoice of a business year into the
// customer subledger, for the tests of what other windows do meanwhile:
//   kontaro_invoicing_prijenos SKUPNE FIRMA GODINA TEKUCA_GODINA
// says "zakljucano" once it holds the posting's locks, waits for a line on
// its standard input, then posts and says "proknjizeno N".
#include "kontaro/data/_1010000Data.h"
#include "kontaro/invoicing/PrijenosRacuna.h"
#include "platform/testing/OffscreenApp.h"

#include <cstdio>
#include <iostream>
#include <string>

using namespace kontaro;

int main(int argc, char** argv)
{
    if (argc != 5) return 2;
    EnsureOffscreenApp();
    PutSkupne = argv[1];
    PutSkupnePar = argv[2];
    PutGodine = argv[3];
    TekucaGodina = argv[4];
    try {
        TData rad, drugi;
        OtvoriTablicePrijenosa(rad, drugi);
        PostavkePrijenosa p;
        p.temeljnice = CitajPrekidacParIzTablice("temeljnice_kup", "", rad.taPrekidPar).AsBoolean();
        p.knjigaPdv = KnjigaPdvPrijenosa(rad.taPrekidPar);
        p.poZakljucavanju = [] {
            std::printf("zakljucano\n");
            std::fflush(stdout);
            std::string red;
            std::getline(std::cin, red);
        };
        OdabirRacuna odabir;
        odabir.godina = std::stoi(TekucaGodina);
        const IshodPrijenosaRacuna ishod = PrenesiRacune(rad, drugi, odabir, p);
        std::printf("proknjizeno %d\n", ishod.proknjizeno);
        std::fflush(stdout);
        return ishod.dovrseno ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
