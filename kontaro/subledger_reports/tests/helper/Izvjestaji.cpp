// Another workstation making open-item reports on the same data, for the
// tests of the work tables:
//   kontaro_subledger_reports_izvjestaji RUN SKUPNE FIRMA GODINA TEMP N
// waits for a line "kreni", then makes N reports in turn (the cards, the
// ageing, the statement letter) on the ledger the test wrote (partner 1: an
// invoice of 1.000,00 paid 600,00 up to 10.03.2003), checks each one's rows
// and figures, and says "gotovo" + the reports that were right + those that
// were not. A wrong one is described on the error output.
#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledger_reports/IzvjestajIzvoda.h"
#include "kontaro/subledger_reports/IzvjestajRocnosti.h"
#include "kontaro/subledger_reports/IzvjestajZatvaranja.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Paths.h"
#include "platform/testing/OffscreenApp.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

RasponPartnera SviPoSifri()
{
    RasponPartnera p;
    p.redoslijed = 1;
    return p;
}

// The rows the report wrote, and the figures on its pages.
bool Provjeri(TIzvjestajOtvorenih& r, int stavki, const std::vector<std::string>& tekstovi, std::string& greska)
{
    if (!r.qrReport.Prepare()) return greska = "not prepared", false;
    const auto stavke = r.RadneTablice().stavke.Tablica()->RecordCount();
    const auto partneri = r.RadneTablice().partneri.Tablica()->RecordCount();
    if (stavke != stavki || partneri != 1)
        return greska = r.RadneTablice().stavke.Ime() + ": " + std::to_string(stavke) + " rows, " +
                        std::to_string(partneri) + " partners",
               false;
    const auto p = r.qrReport.QRPrinter();
    for (const std::string& t : tekstovi) {
        bool ima = false;
        for (int i = 0; i < p->PageCount() && !ima; ++i) ima = p->FindText(i, t) != nullptr;
        if (!ima) return greska = r.RadneTablice().stavke.Ime() + ": no " + t, false;
    }
    return true;
}

bool Izvjestaj(int i, std::string& greska)
{
    const TDateTime datum = EncodeDate(2003, 3, 10);
    switch (i % 3) {
    case 0: {
        KriterijiZatvaranja k;
        k.naslov = "Kartice";
        k.partneri = SviPoSifri();
        k.naDan = true;
        k.datum = datum;
        k.datumTekst = "10.03.2003";
        Tfm2100807KupciRepZatotv r(k);
        return Provjeri(r, 2, {"Nenaplaćeno", "400,00", "600,00"}, greska);
    }
    case 1: {
        KriterijiRocnosti k;
        k.naslov = "Rokovi";
        k.partneri = SviPoSifri();
        k.datum = datum;
        k.datumTekst = "10.03.2003";
        Tfm2100808KupciRepRocnost r(k);
        return Provjeri(r, 1, {"1.000,00", "600,00", "400,00"}, greska);
    }
    default: {
        KriterijiIzvoda k;
        k.naslov = "Izvod";
        k.partneri = SviPoSifri();
        k.datum = datum;
        k.datumTekst = "10.03.2003";
        Tfm2100809KupciRepZatizv r(k);
        return Provjeri(r, 2, {"Nenaplaćeno", "400,00", "Sveukupno za izvještaj"}, greska);
    }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) return 2;
    EnsureOffscreenApp();
    UseCroatianFormatSettings();
    PathSettings postavke;
    postavke.runFolder = argv[1];
    SetPathSettings(postavke);
    PutPrograma = "C:\\PROGRAM\\";
    PutSistem = PutPrograma + "data\\sistem";
    PutSkupne = argv[2];
    PutSkupnePar = argv[3];
    PutGodine = argv[4];
    PutTemp = argv[5];
    TekuciPartner = "1";
    TekucaGodina = "2003";
    const int n = std::stoi(argv[6]);
    std::string red;
    std::getline(std::cin, red);
    if (red != "kreni") return 2;
    int dobri = 0, losi = 0;
    for (int i = 0; i < n; ++i) {
        std::string greska;
        try {
            if (Izvjestaj(i, greska)) {
                ++dobri;
                continue;
            }
        } catch (const std::exception& e) {
            greska = e.what();
        }
        ++losi;
        std::fprintf(stderr, "report %d: %s\n", i, greska.c_str());
    }
    std::printf("gotovo %d %d\n", dobri, losi);
    std::fflush(stdout);
    return 0;
}
