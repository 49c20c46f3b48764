// Writes a small invoicing sample into a prepared data tree, for a look at the
// invoicing prints in the running program: three tax groups, a warehouse,
// articles and buyers in Croatian letters, three invoices of the year (the
// second two pages long, the third with an advance paid by pro-forma 1), each
// with its row of the output VAT book, and pro-forma 1; the articles priced in
// list 0 (margin rates and fixed prices by turns) with their stock.
//
//   kontaro_invoicing_primjer TREE YEAR
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/data/testing/MjernoStablo.h"
#include "kontaro/invoicing/RacunVP.h"
#include "platform/base/DateTime.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kontaro {
namespace {

struct Artikl {
    int sifra;
    const char* naziv;
    int porez, jedmj;
    double nc, marza;
};
// Groups 1 to 3 by turns, so that every invoice has two groups or more.
constexpr Artikl kArtikli[] = {{1, "Čokolada mliječna s lješnjacima", 1, 1, 8.40, 2.10},
                               {2, "Šećer kristal", 2, 2, 5.20, 0.80},
                               {3, "Džem od šljiva", 1, 1, 11.00, 3.30},
                               {4, "Kava mljevena Đurđevac", 1, 1, 24.50, 6.00},
                               {5, "Brašno glatko T-550", 2, 2, 4.10, 0.60},
                               {6, "Čaj od kamilice", 3, 1, 6.75, 1.25},
                               {7, "Ulje suncokretovo", 2, 4, 12.80, 2.20},
                               {8, "Žličice drvene (paket)", 1, 1, 3.30, 1.70}};

void Glava(TTable* t, int godina, int broj, int partner, TDateTime datum, int dana)
{
    DodajRed(t,
             {{"Godina", Variant(godina)},
              {"Broj", Variant(broj)},
              {"Datum", Variant::FromDateTime(datum)},
              {"Dospjece", Variant::FromDateTime(datum + dana)},
              {"Partner", Variant(partner)},
              {"Skladiste", Variant(1)},
              {"Cjenik", Variant(0)},
              {"TipIrnv", Variant(2)},
              {"NacinPlac", Variant(1)},
              {"ModelPlac", Variant("00 " + std::to_string(broj) + "-" + std::to_string(godina))},
              {"TekstPrije", Variant("Zahvaljujemo na narudžbi, isporuka iz skladišta u Đakovu.")},
              {"TekstIza", Variant("Reklamacije primamo u roku od osam dana.")},
              {"Fakturirao", Variant(1)},
              {"Tip_ira", Variant(1)},
              {"Tip_ira_unos", Variant(1)}});
}

// `stavaka` items of the document, the articles by turns, quantities 1 to 5, every third with a discount.
void Stavke(TTable* t, int godina, int broj, int stavaka, int pomak)
{
    constexpr int kBrojArtikala = sizeof kArtikli / sizeof kArtikli[0];
    for (int i = 0; i < stavaka; ++i) {
        const Artikl& a = kArtikli[(i + pomak) % kBrojArtikala];
        const double stopa = a.porez == 1 ? 25.0 : a.porez == 2 ? 13.0 : 5.0;
        DodajRed(t,
                 {{"Godina", Variant(godina)},
                  {"Broj", Variant(broj)},
                  {"Redbr", Variant(i + 1)},
                  {"Sifra", Variant(a.sifra)},
                  {"Kolicina", Variant(1.0 + (i + broj) % 5)},
                  {"Nc", Variant(a.nc)},
                  {"Marza", Variant(a.marza)},
                  {"Rabat", Variant(i % 3 == 2 ? 0.5 : 0.0)},
                  {"PorezTb", Variant(a.porez)},
                  {"PorezStopa", Variant(stopa)}});
    }
}

void Upisi(int godina)
{
    TData d;
    OtvoriTablice({d.taPartneri, d.taPorPromet, d.taVri_sif}, PutSkupne);
    OtvoriTablice({d.taRoba, d.taJedinice, d.taCjenici}, PutSkupnePar);
    OtvoriTablice({d.taIrnv, d.taIrnvSt, d.taPred, d.taPredSt, d.taIra, d.taZalrob}, PutGodine);

    DodajRed(d.taPorPromet, {{"Sifra", Variant(1)}, {"Naziv", Variant("PDV opća stopa")}, {"Stopa", Variant(25.0)}});
    DodajRed(d.taPorPromet, {{"Sifra", Variant(2)}, {"Naziv", Variant("PDV snižena stopa")}, {"Stopa", Variant(13.0)}});
    DodajRed(d.taPorPromet, {{"Sifra", Variant(3)}, {"Naziv", Variant("PDV na čaj")}, {"Stopa", Variant(5.0)}});
    DodajRed(d.taJedinice, {{"Sifra", Variant(1)}, {"Tip", Variant(2)}, {"Naziv", Variant("Skladište Đakovo")}});
    for (const Artikl& a : kArtikli)
        DodajRed(d.taRoba,
                 {{"Sifra", Variant(a.sifra)},
                  {"Naziv", Variant(std::string(a.naziv))},
                  {"Tip", Variant(1)},
                  {"Porez", Variant(a.porez)},
                  {"Jedmj", Variant(a.jedmj)},
                  {"Katbroj", Variant("KB-" + std::to_string(100 + a.sifra))}});
    // Odd articles by a margin rate of 25 %, even ones by their price; all but the last on stock.
    for (const Artikl& a : kArtikli) {
        const bool stopa = a.sifra % 2 == 1;
        DodajRed(d.taCjenici,
                 {{"Sifra", Variant(0)},
                  {"Artikl", Variant(a.sifra)},
                  {"MarzaStopa", stopa ? Variant(25.0) : Variant::Null()},
                  {"Cijena1", stopa ? Variant::Null() : Variant(a.nc + a.marza)}});
        if (a.sifra < 8)
            DodajRed(d.taZalrob,
                     {{"Skladiste", Variant(1)},
                      {"Sifra", Variant(a.sifra)},
                      {"Stanje", Variant(double(10 * a.sifra))},
                      {"Cijena", Variant(a.nc)}});
    }
    DodajRed(d.taPartneri,
             {{"Sifra", Variant(100)},
              {"Naziv", Variant("Trgovina Šestić i kćeri d.o.o.")},
              {"Ptt", Variant("31400")},
              {"Mjesto", Variant("Đakovo")},
              {"Ulica", Variant("Ulica Matije Gupca 12")},
              {"Maticni_broj", Variant("12345678901")},
              {"Porezni_obveznik", Variant(1)}});
    DodajRed(d.taPartneri,
             {{"Sifra", Variant(101)},
              {"Naziv", Variant("Žitoprerada Čakovec d.d.")},
              {"Ptt", Variant("40000")},
              {"Mjesto", Variant("Čakovec")},
              {"Ulica", Variant("Zrinsko-Frankopanska 5")},
              {"Maticni_broj", Variant("98765432109")},
              {"Porezni_obveznik", Variant(1)}});

    // Pro-forma 1, whose advance invoice 3 counts.
    const TDateTime ozujak = EncodeDate(godina, 3, 2);
    Glava(d.taPred, godina, 1, 101, ozujak, 30);
    d.taPred->Edit();
    d.taPred->FieldByName("Status_pred")->SetAsInteger(0);
    d.taPred->FieldByName("TekstPrije")->SetAsString("Nudimo vam robu po sljedećim cijenama:");
    d.taPred->Post();
    Stavke(d.taPredSt, godina, 1, 6, 2);

    const int stavaka[] = {5, 45, 4};
    for (int broj = 1; broj <= 3; ++broj) {
        Glava(d.taIrnv, godina, broj, broj == 2 ? 101 : 100, ozujak + 7 * broj, 15);
        if (broj == 3) {
            d.taIrnv->Edit();
            d.taIrnv->FieldByName("PredGod")->SetAsInteger(godina);
            d.taIrnv->FieldByName("PredBroj")->SetAsInteger(1);
            d.taIrnv->FieldByName("PredDat")->SetAsDateTime(ozujak);
            d.taIrnv->FieldByName("PredIznos")->SetAsFloat(100.0);
            d.taIrnv->Post();
        }
        Stavke(d.taIrnvSt, godina, broj, stavaka[broj - 1], broj);
        UpisiRacunUKnjigu(d.taIra, d.taPartneri, d.taIrnvSt, *d.taIrnv);
    }
}

}  // namespace
}  // namespace kontaro

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "kontaro_invoicing_primjer TREE YEAR\n");
        return 2;
    }
    EnsureOffscreenApp();
    const int godina = std::atoi(argv[2]);
    kontaro::NaStablu na(argv[1], godina);
    try {
        kontaro::Upisi(godina);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
