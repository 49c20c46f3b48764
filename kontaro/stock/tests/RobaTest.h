/*
 * Writes and reads stock tables directly, without the program's own posting, so that a test sets
 * each row itself and can compare the outcome. Every function takes the directory of a year and
 * opens the tables there through its own TData; the tables must already exist. Dokument() does not
 * touch zalRob: a test that needs a card beside its documents writes it with Zalihu(), and
 * Procitaj() gives back the cards as a map to compare with.
 */
#pragma once
// Stock documents written straight into a year's tables for the stock tests:
// a head of a kind, its item lines, a reversal; the automatic stock rows read back.

#include "kontaro/common/_0010000Func.h"
#include "platform/base/Currency.h"

#include <map>
#include <string>
#include <utility>

namespace kontaro {

namespace robatest {

// staraCijena serves a revaluation, as in {7, 10, 0, 6, 5}: 10 pieces from 5 to 6. Left at 0, the
// field is not written at all.
struct Stavka {
    int sifra;
    double ulaz, izlaz, cijena, staraCijena = 0;
};

// A head of kind `vrsta` in `skladiste` dated `datum` with its lines; `storniran` names a reversed posting.
inline void Dokument(const std::string& put, int knjizenje, int vrsta, int skladiste, TDateTime datum,
                     std::initializer_list<Stavka> stavke, int storniran = 0, bool bezGlave = false)
{
    TData d;
    OtvoriTablice({d.taDnerob, d.taStavrob}, put);
    // Without a head the lines still carry the posting number, warehouse and date.
    if (!bezGlave) {
        d.taDnerob->Append();
        d.taDnerob->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        d.taDnerob->FieldByName("Dokument")->SetAsInteger(vrsta);
        int godina = 0, mjesec = 0, dan = 0;
        DecodeDate(datum, godina, mjesec, dan);
        d.taDnerob->FieldByName("Godina")->SetAsInteger(godina);
        d.taDnerob->FieldByName("Broj")->SetAsInteger(knjizenje);
        d.taDnerob->FieldByName("Datum")->SetAsDateTime(datum);
        d.taDnerob->FieldByName("Skladiste")->SetAsInteger(skladiste);
        if (storniran) d.taDnerob->FieldByName("KnjStornirano")->SetAsInteger(storniran);
        // Kind 2 gives 55, kinds 11 and 13 give 56.
        d.taDnerob->FieldByName("DokumTem")->SetAsInteger(vrsta < 11 ? 55 : 56);
        d.taDnerob->Post();
    }
    int redbr = 0;
    for (const Stavka& s : stavke) {
        d.taStavrob->Append();
        d.taStavrob->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        d.taStavrob->FieldByName("Redbr")->SetAsInteger(++redbr);
        d.taStavrob->FieldByName("Sifra")->SetAsInteger(s.sifra);
        d.taStavrob->FieldByName("Ulaz")->SetAsFloat(s.ulaz);
        d.taStavrob->FieldByName("Izlaz")->SetAsFloat(s.izlaz);
        d.taStavrob->FieldByName("Cijena")->SetAsFloat(s.cijena);
        if (s.staraCijena != 0) d.taStavrob->FieldByName("StaraCijena")->SetAsFloat(s.staraCijena);
        d.taStavrob->FieldByName("Skladiste")->SetAsInteger(skladiste);
        d.taStavrob->FieldByName("Datum")->SetAsDateTime(datum);
        d.taStavrob->Post();
    }
}

struct Zaliha {
    double stanje, cijena;
    bool operator==(const Zaliha&) const = default;
};
using Zalihe = std::map<std::pair<int, int>, Zaliha>;

// Every row of zalRob by (warehouse, article).
inline Zalihe Procitaj(const std::string& put)
{
    // Two rows of one warehouse and article would fall together, the later one winning, so the map
    // does not show a doubled card.
    TData d;
    OtvoriTablicu(d.taZalrob, put);
    Zalihe z;
    for (d.taZalrob->First(); !d.taZalrob->Eof(); d.taZalrob->Next())
        z[{int(d.taZalrob->FieldByName("Skladiste")->AsInteger()),
           int(d.taZalrob->FieldByName("Sifra")->AsInteger())}] = {d.taZalrob->FieldByName("Stanje")->AsFloat(),
                                                                   d.taZalrob->FieldByName("Cijena")->AsFloat()};
    return z;
}

// Appends without looking for a card of the same warehouse and article, so call it once for each
// pair.
inline void Zalihu(const std::string& put, int skladiste, int sifra, double stanje, double cijena)
{
    TData d;
    OtvoriTablicu(d.taZalrob, put);
    d.taZalrob->Append();
    d.taZalrob->FieldByName("Skladiste")->SetAsInteger(skladiste);
    d.taZalrob->FieldByName("Sifra")->SetAsInteger(sifra);
    d.taZalrob->FieldByName("Stanje")->SetAsFloat(stanje);
    d.taZalrob->FieldByName("Cijena")->SetAsFloat(cijena);
    d.taZalrob->Post();
}

inline int Redova(const std::string& put, const char* tablica)
{
    TData d;
    // The table is found by its member name: "Dnerob" becomes taDnerob.
    TTable* t = d.Tablica(std::string("ta") + tablica);
    OtvoriTablicu(t, put);
    return t->RecordCount();
}

}  // namespace robatest

}  // namespace kontaro
