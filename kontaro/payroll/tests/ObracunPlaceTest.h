#pragma once
// The fixture of the payroll run's tests: the pay rows' fixture with the
// calculation's own work types (15, 26, 27), a job, the period of March 2024
// (171 hours, a monthly fund of 182, point value 10, paid on 10.04.2024),
// helpers for switches, dependencies, employees' fields and reading back
// the pay rows.

#include "kontaro/payroll/tests/UnosPlaceTest.h"

#include <map>

namespace kontaro {

class ObracunPlaceTest : public UnosPlaceTest {
protected:
    static constexpr const char* kOzujak = "20240301";

    void SetUp() override
    {
        UnosPlaceTest::SetUp();
        KreirajTablice(skupne_, {"partneri"});
        for (auto [sifra, naziv, tip] : {std::tuple{4, "Prethodni prosjek", 4},
                                         {6, "Sadašnji prosjek", 6},
                                         {15, "Naknada za čekanje", 5},
                                         {26, "5% na godine staža", 7},
                                         {27, "Minuli rad", 10}})
            VrstaRada(sifra, naziv, 1, tip);
        Posao(1, "Radnik", 182);
        Razdoblje(kOzujak, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
        Uredi(TData().taRazdoblja,
              PutSkupnePar,
              {Variant(kOzujak)},
              {{"BrojSati", Variant(171)},
               {"Pmgfs", Variant(182)},
               {"VrijednostBoda", Variant(10.0)},
               {"DatumIsplate", Variant::FromDateTime(EncodeDate(2024, 4, 10))}});
    }

    // The tables one employee's calculation reads and writes, opened as the run opens them.
    static void OtvoriZaObracun(TData& g, TData& p)
    {
        OtvoriTablice({g.taVrsteRada,
                       g.taZavisnosti,
                       g.taPrekid,
                       g.taLockSkupne,
                       g.taDoprinosi,
                       g.taPorDohodak,
                       g.taPrirez,
                       g.taOpcine},
                      PutSkupne);
        OtvoriTablice({g.taRadnici,
                       g.taPoslovi,
                       g.taRazdoblja,
                       g.taOpVrsteRada,
                       g.taOpDoprinosi,
                       g.taOpSuma,
                       p.taRazdoblja,
                       p.taOpVrsteRada,
                       p.taOpDoprinosi,
                       p.taOpSuma},
                      PutSkupnePar);
    }
    // Edits the row of `kljuc` on the table's primary index.
    static void Uredi(TTable* t, const std::string& put, const std::vector<Variant>& kljuc,
                      std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        OtvoriTablicu(t, put);
        ASSERT_TRUE(t->FindKey(kljuc));
        t->Edit();
        for (const auto& [polje, v] : polja) t->FieldByName(polje)->SetValue(v);
        t->Post();
        t->Close();
    }
    static void Djelatnik(int sifra, std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        TData d;
        Uredi(d.taRadnici, PutSkupnePar, {Variant(sifra)}, polja);
    }
    static void Vrsta(int sifra, std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        TData d;
        Uredi(d.taVrsteRada, PutSkupne, {Variant(sifra)}, polja);
    }
    static void Prekidac(const std::string& ime, bool ukljucen)
    {
        TData d;
        OtvoriTablicu(d.taPrekid, PutSkupne);
        if (d.taPrekid->FindKey({Variant(ime)}))
            d.taPrekid->Edit();
        else
            d.taPrekid->Append();
        d.taPrekid->FieldByName("Prekidac")->SetAsString(ime);
        d.taPrekid->FieldByName("Sifra")->SetAsInteger(ukljucen ? 1 : 0);
        d.taPrekid->Post();
    }
    // One row of the dependencies; 0 leaves a column empty.
    static void Zavisnost(int prosjPrije, int prosjSada, int stimulacija, int godine, int minuli)
    {
        TData d;
        OtvoriTablicu(d.taZavisnosti, PutSkupne);
        d.taZavisnosti->Append();
        const std::pair<const char*, int> stupci[] = {{"ProsjPrije", prosjPrije},
                                                      {"ProsjSada", prosjSada},
                                                      {"Stimulacija", stimulacija},
                                                      {"Godine", godine},
                                                      {"Minuli", minuli}};
        for (auto [stupac, v] : stupci)
            if (v) d.taZavisnosti->FieldByName(stupac)->SetAsInteger(v);
        d.taZavisnosti->Post();
    }

    // A pay row as read back: the computed fields (an empty one reads -1 for the counts
    // and as 0 for the amounts, `prazno` telling which were empty).
    struct RedPlace {
        double prosjekPoSatu = 0, stopaNaIznos = 0;
        long long satiRada = 0;
        double bodovaPoSatu = 0, bodovaZaRad = 0;
        Currency iznos;
        bool praznoIznos = true;
    };
    // The employee's rows of a period by work type.
    static std::map<int, RedPlace> Redovi(const std::string& razdoblje, int radnik)
    {
        TData d;
        TTable* t = d.taOpVrsteRada;
        OtvoriTablicu(t, PutSkupnePar);
        std::map<int, RedPlace> redovi;
        for (t->First(); !t->Eof(); t->Next()) {
            if (t->FieldByName("Razdoblje")->AsString() != razdoblje || t->FieldByName("Radnik")->AsInteger() != radnik)
                continue;
            RedPlace r;
            const auto broj = [t](const char* p) {
                return t->FieldByName(p)->IsNull() ? 0.0 : t->FieldByName(p)->AsFloat();
            };
            r.prosjekPoSatu = broj("ProsjekPoSatu");
            r.stopaNaIznos = broj("StopaNaIznos");
            r.satiRada = t->FieldByName("SatiRada")->IsNull() ? -1 : t->FieldByName("SatiRada")->AsInteger();
            r.bodovaPoSatu = broj("BodovaPoSatu");
            r.bodovaZaRad = broj("BodovaZaRad");
            r.praznoIznos = t->FieldByName("Iznos")->IsNull();
            r.iznos = Currency::FromDouble(broj("Iznos"));
            const int vrsta = static_cast<int>(t->FieldByName("VrstaRada")->AsInteger());
            EXPECT_FALSE(redovi.count(vrsta)) << "two rows of work type " << vrsta;
            redovi[vrsta] = r;
        }
        return redovi;
    }
    static Currency Kn(double iznos) { return Currency::FromDouble(iznos); }
    static void BezRedova()
    {
        TData d;
        OtvoriTablicu(d.taOpVrsteRada, PutSkupnePar);
        d.taOpVrsteRada->EmptyTable();
    }
};

}  // namespace kontaro
