// A second workstation for the stock tests, on a business-year directory:
//   kontaro_stock_druga DIR uskladi   takes `_lockRob` and rebuilds the automatic stock; after its
//                                     first line (or, without lines, at its end) says "u toku" and
//                                     waits for a line on stdin, then
//                                     ends the rebuild, says "uskladjeno" and releases the lock
//   kontaro_stock_druga GODINA kalkulacija BROJ
//                                     puts the head (2003, BROJ) of `kalk` in edit as the calculation
//                                     window does while its items are worked on, says "drzim", waits
//                                     for a line, cancels and says "pusteno"
//   kontaro_stock_druga FIRMA nalog BROJ
//                                     the same with the work order BROJ of `radnal`
//   kontaro_stock_druga FIRMA brava   holds `_lockSkupnePar` as a work-order save does, says "drzim",
//                                     waits for a line, releases it and says "pusteno"
//   kontaro_stock_druga GODINA dokument KNJIZENJE
//                                     the same with the stock document head KNJIZENJE of `dnerob`
//   kontaro_stock_druga GODINA stavka KNJIZENJE REDBR
//                                     the same with that document's item REDBR of `stavrob`
//   kontaro_stock_druga GODINA bravarob
//                                     holds `_lockRob` as a stock save does, says "drzim", waits for
//                                     a line, releases it and says "pusteno"
//   kontaro_stock_druga GODINA storno KNJIZENJE SKLADISTE
//                                     takes `_lockRob`, says "drzim", waits for a line, reverses the
//                                     document KNJIZENJE as the window of SKLADISTE does (year 2003,
//                                     dated 1 March), releases the lock and says the outcome's message
//   kontaro_stock_druga GODINA primka SKLADISTE
//                                     saves a receipt of 2003 for supplier 120 in SKLADISTE under
//                                     `_lockRob`, numbered as the document window numbers it, says
//                                     "upisano"
//   kontaro_stock_druga GODINA prijenos DOKUMTEM BROJ
//                                     takes `_lockRob` and `_lockFink` as the transfer window does,
//                                     says "drzim", waits for a line, transfers the stock voucher
//                                     (DOKUMTEM, BROJ) of 2024 to the journal, releases the locks and
//                                     says "prenesena" or the refusal's number
//   kontaro_stock_druga FIRMA primjer GODINA
//                                     writes a small example into a firm's folder and its year (the
//                                     smoke walk's): warehouses 1 and 3, a work unit 2, articles 7 and
//                                     8, a receipt of 10 at 5,00 and a delivery of 4 of article 7, and
//                                     the accounts 66 (synthetic), 6600 and 7100 in the shared chart
//   kontaro_stock_druga GODINA temeljnice
//                                     the example's counter-lines: voucher 1 of 55 (the receipt, 6600
//                                     against 7100, 50,00) and voucher 1 of 56 (the delivery, 7100
//                                     against 6600, 20,00), on work unit 2
//   kontaro_stock_druga SKUPNEPAR primjer_naloga GODINA
//                                     the example's work order GODINA/1 of 15 March ("Ograda u
//                                     dvorištu", partner 0, a long description)
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/BrojeviRobe.h"
#include "kontaro/common/PrijenosUGlavnuKnjigu.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/stock/StornoDokumentaRobe.h"
#include "kontaro/stock/UskladjivanjeZaliha.h"

#include "platform/base/DateTime.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

namespace kontaro {

namespace {

void Red(TTable* t, std::initializer_list<std::pair<const char*, Variant>> polja)
{
    t->Append();
    for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
    t->Post();
}

int Primjer(const std::string& firma, int godina)
{
    TData d;
    OtvoriTablice({d.taJedinice, d.taRoba}, firma + "/skupnepar");
    Red(d.taJedinice, {{"Sifra", 1}, {"Tip", 2}, {"Naziv", "Glavno skladište"}});
    Red(d.taJedinice, {{"Sifra", 2}, {"Tip", 1}, {"Naziv", "Uprava"}});
    Red(d.taJedinice, {{"Sifra", 3}, {"Tip", 2}, {"Naziv", "Veleprodaja"}});
    Red(d.taRoba, {{"Sifra", 7}, {"Naziv", "Vijak"}, {"Tip", 1}, {"Jedmj", 1}});
    Red(d.taRoba, {{"Sifra", 8}, {"Naziv", "Čavao"}, {"Tip", 1}, {"Jedmj", 1}});
    OtvoriTablicu(d.taKonta, firma + "/../skupne");
    for (auto [sa, konto, naziv] : {std::tuple{"S", "66", "Zalihe robe"},
                                    std::tuple{"A", "6600", "Roba na skladištu"},
                                    std::tuple{"A", "7100", "Nabavna vrijednost prodane robe"}})
        if (!d.taKonta->Locate("Konto", {Variant(konto)}))
            Red(d.taKonta, {{"Sintetika_analitika", sa}, {"Konto", konto}, {"Naziv", naziv}});
    const std::string put = firma + "/godina" + std::to_string(godina);
    OtvoriTablice({d.taDnerob, d.taStavrob}, put);
    const TDateTime datum = EncodeDate(godina, 1, 10);
    for (auto [knjizenje, vrsta, ulaz, izlaz] : {std::tuple{1, 2, 10.0, 0.0}, std::tuple{2, 11, 0.0, 4.0}}) {
        Red(d.taDnerob,
            {{"Knjizenje", knjizenje},
             {"Dokument", vrsta},
             {"Godina", godina},
             {"Broj", 1},
             {"Datum", Variant(datum)},
             {"Skladiste", 1},
             {"DokumTem", vrsta == 2 ? 55 : 56}});
        Red(d.taStavrob,
            {{"Knjizenje", knjizenje},
             {"Redbr", 1},
             {"Sifra", 7},
             {"Ulaz", ulaz},
             {"Izlaz", izlaz},
             {"Cijena", 5.0},
             {"Skladiste", 1},
             {"Datum", Variant(datum)}});
    }
    return 0;
}

void Cekaj()
{
    std::printf("drzim\n");
    std::fflush(stdout);
    std::string red;
    std::getline(std::cin, red);
}

// Holds a record of `tablica` in edit (its record lock) until a line comes.
int DrziZapis(TTable* tablica, const std::string& dir, const std::vector<Variant>& kljuc, const char* polja)
{
    OtvoriTablicu(tablica, dir);
    if (!tablica->Locate(polja, kljuc)) return 3;
    tablica->Edit();
    Cekaj();
    tablica->Cancel();
    std::printf("pusteno\n");
    std::fflush(stdout);
    return 0;
}

}  // namespace

}  // namespace kontaro

using namespace kontaro;

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[2]) != "primjer" && std::string(argv[2]) != "uskladi") {
        try {
            TData d;
            const std::string naredba = argv[2];
            if (naredba == "kalkulacija" && argc == 4)
                return DrziZapis(d.taKalk, argv[1], {Variant(2003), Variant(std::stoi(argv[3]))}, "Godina;Broj");
            if (naredba == "dokument" && argc == 4)
                return DrziZapis(d.taDnerob, argv[1], {Variant(std::stoi(argv[3]))}, "Knjizenje");
            if (naredba == "stavka" && argc == 5)
                return DrziZapis(d.taStavrob,
                                 argv[1],
                                 {Variant(std::stoi(argv[3])), Variant(std::stoi(argv[4]))},
                                 "Knjizenje;Redbr");
            if (naredba == "primka" && argc == 4) {
                OtvoriTablice({d.taDnerob, d.taLockRob}, argv[1]);
                const int skladiste = std::stoi(argv[3]);
                if (!ZakljucajTablice({d.taLockRob})) return 4;
                const int knjizenje = SljedeceKnjizenjeRobe(d.taDnerob);
                const int broj = SljedeciBrojRobe(d.taDnerob, skladiste, 2, 2003);
                Red(d.taDnerob,
                    {{"Knjizenje", knjizenje},
                     {"Dokument", 2},
                     {"Godina", 2003},
                     {"Broj", broj},
                     {"Datum", Variant(EncodeDate(2003, 2, 1))},
                     {"Skladiste", skladiste},
                     {"Partner", 120},
                     {"DokumTem", 55}});
                OtkljucajTablice({d.taLockRob});
                std::printf("upisano\n");
                std::fflush(stdout);
                return 0;
            }
            if (naredba == "bravarob" && argc == 3) {
                OtvoriTablicu(d.taLockRob, argv[1]);
                d.taLockRob->LockTable(ltWriteLock);
                Cekaj();
                d.taLockRob->UnlockTable(ltWriteLock);
                std::printf("pusteno\n");
                std::fflush(stdout);
                return 0;
            }
            if (naredba == "storno" && argc == 5) {
                OtvoriTablice({d.taDnerob, d.taStavrob, d.taTemrob, d.taZalrob, d.taDneGk, d.taLockRob}, argv[1]);
                MetodaZaliha = 1;
                d.taLockRob->LockTable(ltWriteLock);
                Cekaj();
                StornoRobe storno{
                    std::stoi(argv[4]), 2003, EncodeDate(2003, 3, 1), [](int) { return std::string("otpremnica"); }};
                std::string poruka;
                StornirajDokumentRobe(d, d.taDneGk, std::stoi(argv[3]), storno, poruka);
                d.taLockRob->UnlockTable(ltWriteLock);
                std::printf("%s\n", poruka.c_str());
                std::fflush(stdout);
                return 0;
            }
            if (naredba == "primjer_naloga" && argc == 4) {
                OtvoriTablicu(d.taRadnal, argv[1]);
                const int godina = std::stoi(argv[3]);
                Red(d.taRadnal,
                    {{"Godina", godina},
                     {"Broj", 1},
                     {"Datum", Variant::FromDateTime(EncodeDate(godina, 3, 15))},
                     {"Predmet", "Ograda u dvorištu"},
                     {"Veza", "Ponuda 12"},
                     {"Opis", "Čelični stupovi i žičano pletivo uz južnu među."}});
                return 0;
            }
            if (naredba == "temeljnice" && argc == 3) {
                OtvoriTablicu(d.taTemrob, argv[1]);
                for (auto [kod, knjizenje, duguje, potrazuje, iznos] :
                     {std::tuple{55, 1, "6600", "7100", 50.0}, std::tuple{56, 2, "7100", "6600", 20.0}}) {
                    int redbr = 0;
                    for (const char* konto : {duguje, potrazuje})
                        Red(d.taTemrob,
                            {{"DokumTem", kod},
                             {"BrojTemeljnice", 1},
                             {"Knjizenje", knjizenje},
                             {"Redbr", ++redbr},
                             {"Konto", konto},
                             {"Duguje", konto == duguje ? iznos : 0.0},
                             {"Potrazuje", konto == duguje ? 0.0 : iznos},
                             {"Jedinica", 2}});
                }
                return 0;
            }
            if (naredba == "prijenos" && argc == 5) {
                TData pisanje;
                OtvoriTablice({d.taTemrob, d.taDneGk, d.taLockRob, d.taLockFink, pisanje.taDneGk, pisanje.taStavGk},
                              argv[1]);
                if (!ZakljucajTablice({d.taLockRob, d.taLockFink})) return 4;
                Cekaj();
                const PrijenosTemeljnice p{
                    std::stoi(argv[3]), 2024, std::stoi(argv[4]), EncodeDate(2024, 3, 1), "druga stanica"};
                const IshodPrijenosa ishod =
                    PrenesiTemeljnicu(d.taTemrob, d.taDneGk, pisanje.taDneGk, pisanje.taStavGk, p);
                OtkljucajTablice({d.taLockRob, d.taLockFink});
                if (ishod == IshodPrijenosa::Prenesena)
                    std::printf("prenesena\n");
                else
                    std::printf("%d\n", int(ishod));
                std::fflush(stdout);
                return 0;
            }
            if (naredba == "nalog" && argc == 4)
                return DrziZapis(d.taRadnal, argv[1], {Variant(std::stoi(argv[3]))}, "Broj");
            if (naredba == "brava" && argc == 3) {
                OtvoriTablicu(d.taLockSkupnePar, argv[1]);
                d.taLockSkupnePar->LockTable(ltWriteLock);
                Cekaj();
                d.taLockSkupnePar->UnlockTable(ltWriteLock);
                std::printf("pusteno\n");
                std::fflush(stdout);
                return 0;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 2;
    }
    if (argc == 4 && std::string(argv[2]) == "primjer") {
        try {
            return Primjer(argv[1], std::stoi(argv[3]));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    if (argc != 3 || std::string(argv[2]) != "uskladi") return 2;
    const std::string dir = argv[1];
    try {
        TData d;
        OtvoriTablice({d.taZalrob, d.taStavrob, d.taDnerob, d.taLockRob}, dir);
        d.taLockRob->LockTable(ltWriteLock);
        bool prvi = true;
        const auto cekaj = [&] {
            prvi = false;
            std::printf("u toku\n");
            std::fflush(stdout);
            std::string red;
            std::getline(std::cin, red);
        };
        UskladiZalihe(d, {[&](int, int) {
                          if (prvi) cekaj();
                      }});
        if (prvi) cekaj();  // a year without lines: the lock is held all the same
        std::printf("uskladjeno\n");
        std::fflush(stdout);
        d.taLockRob->UnlockTable(ltWriteLock);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
