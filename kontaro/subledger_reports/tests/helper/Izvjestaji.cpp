// Another workstation making open-item reports on the same data, for the
// tests of the work tables:
//   kontaro_subledger_reports_izvjestaji RUN SKUPNE FIRMA GODINA TEMP N
// waits for a line "kreni", then makes N reports in turn (the cards, the
// ageing, the statement letter) on the ledger the test wrote (partner 1: an
// invoice of 1.000,00 paid 600,00 up to 10.03.2003), checks each one's rows
// and figures, and says "gotovo" + the reports that were right + those that
// were not. A wrong one is described on the error output.
//   kontaro_subledger_reports_izvjestaji primjer SKUPNE GODINA
// writes a small ledger of both sides into a prepared data tree (partners
// with addresses, a customer whose statement runs over several pages,
// payments matched in part, the statement texts), for a look at the
// open-item reports in the running program.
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
#include <tuple>

namespace kontaro {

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

// A new row, or the row of that key (the first fields given) changed.
void Upisi(TTable* t, std::initializer_list<std::pair<const char*, Variant>> polja, int kljuc = 0)
{
    std::vector<Variant> k;
    for (auto it = polja.begin(); it != polja.begin() + kljuc; ++it) k.push_back(it->second);
    if (kljuc && t->FindKey(k))
        t->Edit();
    else
        t->Append();
    for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
    t->Post();
}

// The example ledger of the year 2026.
void Primjer()
{
    TData d;
    OtvoriTablice({d.taPartneri, d.taVri_sif}, PutSkupne);
    for (auto [sifra, naziv, mjesto, ulica] : {std::tuple{100, "Alfa d.o.o.", "Split", "Obala kneza Branimira 7"},
                                               std::tuple{200, "Žuta kuća j.d.o.o.", "Osijek", "Šetalište 12"}})
        Upisi(d.taPartneri,
              {{"Sifra", Variant(sifra)},
               {"Naziv", Variant(naziv)},
               {"Ptt", Variant("21000")},
               {"Mjesto", Variant(mjesto)},
               {"Ulica", Variant(ulica)},
               {"Maticni_broj", Variant("12345678")}},
              1);
    for (auto [sifra, tekst] :
         {std::pair{1,
                    "{\\rtf1\\ansi\\ansicpg1250 {\\b Po\\'9atovani,}\\par prema na\\'9aim knjigama "
                    "otvorene su sljede\\'e6e stavke:\\par}"},
          std::pair{2, "Molimo da nam u roku od 8 dana potvrdite stanje. S poštovanjem, računovodstvo"},
          std::pair{3, "Poštovani, prema našim knjigama dugujemo vam:"},
          std::pair{4, "S poštovanjem, računovodstvo"}})
        Upisi(d.taVri_sif,
              {{"Sifrarnik", Variant("tekst_izvod_saldakonti")},
               {"Sifra", Variant(sifra)},
               {"Naziv", Variant("Tekst " + std::to_string(sifra))},
               {"Tekst", Variant(tekst)}},
              2);
    int knjizenje = 0;
    OtvoriTablice({d.taDneKup, d.taZatKup, d.taDneDob, d.taZatDob}, PutGodine);
    for (const bool dobavljaci : {false, true}) {
        TTable* dok = dobavljaci ? d.taDneDob : d.taDneKup;
        TTable* zat = dobavljaci ? d.taZatDob : d.taZatKup;
        int broj = 0;
        const auto dokument = [&](int vrsta, int partner, double iznos, TDateTime datum) {
            Upisi(dok,
                  {{"Knjizenje", Variant(++knjizenje)},
                   {"Dokument", Variant(vrsta)},
                   {"Godina", Variant(2026)},
                   {"Broj", Variant(++broj)},
                   {"Partner", Variant(partner)},
                   {"Iznos", Variant(iznos)},
                   {"Datum", Variant::FromDateTime(datum)},
                   {"DatumDosp", Variant::FromDateTime(datum + 30)},
                   {"OpisKnj", Variant(vrsta == 3 ? "Uplata po izvodu" : "Isporuka robe")},
                   {"NacinPlacanja", Variant(1)},
                   {"BrojIzvoda", Variant(broj)},
                   {"DokumTem", Variant(vrsta == 3 ? 52 : 51)},
                   {"BrojTemeljnice", Variant(1)}});
            return knjizenje;
        };
        const auto zatvori = [&](int rn, int pl, double iznos) {
            Upisi(zat, {{"KnjizenjeRn", Variant(rn)}, {"KnjizenjePl", Variant(pl)}, {"Iznos", Variant(iznos)}});
        };
        const TDateTime pocetak = EncodeDate(2026, 9, 1);
        const int racuna = dobavljaci ? 5 : 40;
        for (int i = 0; i < racuna; ++i) {
            const int rn = dokument(1, 100, 1000 + 37.5 * i, pocetak + i * 2);
            if (i % 4 == 0) zatvori(rn, dokument(3, 100, 600, pocetak + i * 2 + 5), 600);
        }
        const int rn = dokument(1, 200, 2500, pocetak + 20);
        zatvori(rn, dokument(3, 200, 3000, pocetak + 40), 2500);
    }
}

}  // namespace

}  // namespace kontaro

using namespace kontaro;

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "primjer") {
        EnsureOffscreenApp();
        PutSkupne = argv[2];
        PutGodine = argv[3];
        try {
            Primjer();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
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
