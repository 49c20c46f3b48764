/*
 * Builds a data tree through the program's own tables and gives benchmarks its path, which they
 * enter with a NaStablu. The first call of Stablo() fills the registers, then the documents, each
 * head followed by its lines, and later calls return the stored path. All documents draw from one
 * random generator, so adding, dropping or moving a draw changes everything generated after it.
 */
#pragma once
// The stock benchmarks' large year, made once per run: five warehouses with
// 50,000 documents and 500,000 lines (receipts and delivery notes in turn,
// every 100th document reversed), 2,000 delivery notes of a sixth warehouse
// with 10,000 lines, 20,000 articles and 500 partners.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/testing/MjernoStablo.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <random>
#include <string>

namespace kontaro {
namespace velikagodina {

constexpr int kGodina = 2003;
constexpr int kSkladista = 5, kArtikala = 20'000, kPartnera = 500, kDokumenata = 50'000, kStavaka = 10;
constexpr int kOtpremnica = 2'000, kStavakaOtpremnice = 5, kSkladisteOtpremnica = 9;

// Fields not named in the list stay as Append() left them; the row is written by Post().
inline void Red(TTable* t, std::initializer_list<std::pair<const char*, Variant>> polja)
{
    t->Append();
    for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
    t->Post();
}

// The year's tree, made once: registers, the documents and their lines.
inline const std::string& Stablo()
{
    static const std::string mapa = [] {
        std::string m = NovoStablo("robni-izvjestaji", kGodina);
        NaStablu na(m, kGodina);
        TData d;
        OtvoriTablice({d.taJedinice, d.taRoba}, PutSkupnePar);
        OtvoriTablicu(d.taPartneri, PutSkupne);
        OtvoriTablice({d.taDnerob, d.taStavrob}, PutGodine);
        // One table is enough for each folder: taRoba shares the store of taJedinice, and
        // taStavrob that of taDnerob. The same three are committed at the end.
        for (TTable* t : {d.taJedinice, d.taPartneri, d.taDnerob}) t->GetStore()->StartTransaction();
        for (int s = 1; s <= kSkladista; ++s)
            Red(d.taJedinice, {{"Sifra", s}, {"Tip", 2}, {"Naziv", "Skladište " + std::to_string(s)}});
        Red(d.taJedinice, {{"Sifra", kSkladisteOtpremnica}, {"Tip", 2}, {"Naziv", "Veleprodaja Čakovec"}});
        for (int a = 1; a <= kArtikala; ++a)
            Red(d.taRoba, {{"Sifra", a}, {"Naziv", "Artikl " + std::to_string(a)}, {"Jedmj", 1}, {"Tip", 1}});
        for (int p = 100; p < 100 + kPartnera; ++p)
            Red(d.taPartneri, {{"Sifra", p}, {"Naziv", "Partner " + std::to_string(p) + " d.o.o."}});
        // The fixed seed repeats the same data in each run, so results stay comparable.
        std::mt19937 slucaj(4242);
        int knjizenje = 0;
        // Returns the new booking number, which a reversal passes back as storniran; 0 marks an
        // ordinary document.
        const auto dokument = [&](int vrsta, int skladiste, int broj, TDateTime datum, int stavaka, int storniran) {
            const int knj = ++knjizenje;
            Red(d.taDnerob,
                {{"Knjizenje", knj},
                 {"Dokument", vrsta},
                 {"Godina", kGodina},
                 {"Broj", broj},
                 {"Datum", Variant::FromDateTime(datum)},
                 {"Skladiste", skladiste},
                 {"Partner", 100 + int(slucaj() % kPartnera)},
                 {"KnjStornirano", storniran},
                 {"BrojTemeljnice", 1 + knj / 500},
                 {"DokumTem", vrsta == 2 ? 55 : 56}});
            for (int n = 1; n <= stavaka; ++n) {
                // Quantities run from 1 to 20 and prices from 1,00 to 100,99 (1 + 9999 / 100).
                const double kolicina = 1 + int(slucaj() % 20), cijena = 1 + double(slucaj() % 10000) / 100;
                Red(d.taStavrob,
                    {{"Knjizenje", knj},
                     {"Redbr", n},
                     {"Sifra", 1 + int(slucaj() % kArtikala)},
                     {"Ulaz", vrsta == 2 ? kolicina : 0.0},
                     {"Izlaz", vrsta == 2 ? 0.0 : kolicina},
                     {"Cijena", cijena},
                     {"Skladiste", skladiste},
                     {"Datum", Variant::FromDateTime(datum)}});
            }
            return knj;
        };
        const TDateTime pocetak = EncodeDate(kGodina, 1, 1);
        for (int i = 0; i < kDokumenata; ++i) {
            // Spreads the documents over 360 days, about 139 a day, with dates never falling as i
            // grows.
            const TDateTime datum = pocetak + double(i) * 360 / kDokumenata;
            const int vrsta = i % 2 == 0 ? 2 : 11;
            // Kinds alternate by 2 and warehouses by 5, so each warehouse gets both: warehouse 1
            // has a receipt at i = 0 and a delivery note at i = 5. An even number of warehouses
            // would give each only one kind.
            const int knj = dokument(vrsta, 1 + i % kSkladista, i + 1, datum, kStavaka, 0);
            // The reversal is a head without lines. At i = 99, booking 100 is followed by 101,
            // which points back to it.
            if (i % 100 == 99) dokument(21, 1 + i % kSkladista, i + 1, datum, 0, knj);
        }
        for (int i = 0; i < kOtpremnica; ++i)
            dokument(11, kSkladisteOtpremnica, i + 1, EncodeDate(kGodina, 3, 1 + i % 28), kStavakaOtpremnice, 0);
        for (TTable* t : {d.taJedinice, d.taPartneri, d.taDnerob}) t->GetStore()->Commit();
        return m;
    }();
    return mapa;
}

}  // namespace velikagodina
}  // namespace kontaro
