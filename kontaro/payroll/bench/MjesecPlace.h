#pragma once
// The month the payroll benches work on: a tree of the year 2024 with the
// registers every firm shares (12 work types, 20 contributions, 10 tax
// brackets, 550 surtax municipalities) and a firm of so many employees in 20
// units with three earlier periods and the month's two payments, the second
// ("20240102") with 15 pay rows an employee, one tree per size, removed when
// the program ends; `Isplacen` adds the second payment's results.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/data/testing/MjernoStablo.h"
#include "platform/base/DateTime.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace kontaro {
namespace mjesec {

inline constexpr int kJedinica = 20;
inline constexpr int kDoprinosa = 20;
inline constexpr int kRazreda = 10;
inline constexpr int kOpcina = 550;
inline constexpr const char* kIsplata = "20240102";  // the month's second payment, the one calculated
inline constexpr int kProsjek = 512;                 // the average of three earlier periods
inline constexpr int kOsnovicaProsjeka = 511;        // what that average is taken of

// The work types 501..512: kind of pay, work group, calculation type.
struct Vrsta {
    int sifra, tip, skupina, obracun;
};
inline constexpr Vrsta kVrste[] = {{501, 1, 1, 53},
                                   {502, 1, 1, 53},
                                   {503, 2, 1, 53},
                                   {504, 3, 2, 53},
                                   {505, 4, 2, 53},
                                   {506, 5, 2, 53},
                                   {507, 6, 2, 53},
                                   {508, 1, 2, 53},
                                   {509, 7, 2, 54},
                                   {510, 1, 1, 52},
                                   {kOsnovicaProsjeka, 1, 1, 52},
                                   {kProsjek, 1, 1, 4}};
// The 15 rows of an employee: every work type once, the first three twice.
inline constexpr int kRedovi[] = {501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 501, 502, 503};

inline Variant Dan(int g, int m, int d)
{
    return Variant::FromDateTime(EncodeDate(g, m, d));
}

inline void Prekidac(TTable* t, const char* ime, int vrijednost)
{
    if (t->FindKey({Variant(std::string(ime))}))
        t->Edit();
    else
        t->Append();
    t->FieldByName("Prekidac")->SetAsString(ime);
    t->FieldByName("Sifra")->SetAsInteger(vrijednost);
    t->Post();
}

// The registers shared by every firm, and the firm of the tree in municipality 1.
inline void Registri()
{
    TData d;
    OtvoriTablice({d.taVrsteRada,
                   d.taDoprinosi,
                   d.taPorDohodak,
                   d.taOpcine,
                   d.taPrirez,
                   d.taZavisnosti,
                   d.taPrekid,
                   d.taPartneri},
                  PutSkupne);
    auto store = d.taVrsteRada->GetStore();
    store->StartTransaction();
    for (const Vrsta& v : kVrste)
        DodajRed(d.taVrsteRada,
                 {{"Sifra", Variant(v.sifra)},
                  {"Naziv", Variant("Vrsta rada " + std::to_string(v.sifra))},
                  {"Tip_rada", Variant(v.tip)},
                  {"Skupina_rada", Variant(v.skupina)},
                  {"Koeficijent", Variant(1.0)},
                  {"Tip_obracuna", Variant(v.obracun)},
                  {"BrojRazdobljaUnazad", Variant(v.obracun == 4 ? 3 : 0)},
                  {"OsnovicaZaDohodak", Variant(v.tip <= 3)}});
    // Odd codes from the employee's pay, even ones the firm's on it; whole rates, so that
    // the amounts come out in ten-thousandths without rounding.
    for (int i = 1; i <= kDoprinosa; ++i)
        DodajRed(d.taDoprinosi,
                 {{"Sifra", Variant(i)},
                  {"RedBr", Variant(i)},
                  {"Naziv", Variant("Doprinos " + std::to_string(i))},
                  {"Tip_doprinosa", Variant(i % 2 ? 1 : 2)},
                  {"Skupina_rada", Variant(i % 4 < 2 ? 1 : 2)},
                  {"Stopa", Variant(double(1 + i % 7))}});
    for (int i = 1; i <= kRazreda; ++i)
        DodajRed(d.taPorDohodak,
                 {{"RedBr", Variant(i)},
                  {"PrekoIznosa", Variant(0.5 * (i - 1))},
                  {"DoIznosa", Variant(i == kRazreda ? 1000.0 : 0.5 * i)},
                  {"Pausal", Variant(0.0)},
                  {"Stopa", Variant(10.0 + 2 * i)},
                  {"StopaNaSve", Variant(false)}});
    for (int i = 1; i <= kOpcina; ++i) {
        const int sifra = 9000 + i;
        if (!d.taOpcine->FindKey({Variant(sifra)}))
            DodajRed(d.taOpcine,
                     {{"Sifra", Variant(sifra)},
                      {"Naziv", Variant("Općina " + std::to_string(i))},
                      {"Porezna_ispostava", Variant(100 + i % 40)}});
        DodajRed(d.taPrirez,
                 {{"Sifra", Variant(i)},
                  {"Naziv", Variant("Prirez " + std::to_string(i))},
                  {"Opcina", Variant(sifra)},
                  {"Stopa", Variant(double(i % 19))}});
    }
    DodajRed(d.taZavisnosti, {{"ProsjPrije", Variant(kOsnovicaProsjeka)}});
    for (const char* ime : {"obracun_doprinosa_iz",
                            "obracun_poreza_na_dohodak",
                            "obracun_prethodni_prosjek",
                            "obracun_clanarine_sindikata"})
        Prekidac(d.taPrekid, ime, 1);
    Prekidac(d.taPrekid, "obracun_odbitaka", 0);
    if (d.taPartneri->FindKey({Variant(1)})) {
        d.taPartneri->Edit();
        d.taPartneri->FieldByName("Opcina")->SetAsInteger(9001);
        d.taPartneri->Post();
    }
    store->Commit();
}

// The firm's units, employees, the three earlier periods and the month's two payments.
inline void Firma(int djelatnika)
{
    TData d;
    OtvoriTablice({d.taJedinice, d.taRadnici, d.taRazdoblja, d.taOpVrsteRada, d.taOpSuma}, PutSkupnePar);
    auto store = d.taRadnici->GetStore();
    store->StartTransaction();
    for (int j = 1; j <= kJedinica; ++j)
        DodajRed(d.taJedinice,
                 {{"Sifra", Variant(j)}, {"Tip", Variant(1)}, {"Naziv", Variant("Jedinica " + std::to_string(j))}});
    struct Razdoblje {
        const char* sifra;
        int g, m, isplataM, isplataD;
    };
    for (const Razdoblje& r : {Razdoblje{"20231101", 2023, 11, 12, 10},
                               {"20231201", 2023, 12, 1, 10},
                               {"20240101", 2024, 1, 2, 10},
                               {kIsplata, 2024, 1, 2, 25}})
        DodajRed(d.taRazdoblja,
                 {{"Sifra", Variant(std::string(r.sifra))},
                  {"Naziv", Variant(std::string("Isplata ") + r.sifra)},
                  {"Pocetak", Dan(r.g, r.m, 1)},
                  {"Kraj", Dan(r.g, r.m, 28)},
                  {"BrojSati", Variant(168)},
                  {"Pmgfs", Variant(182)},
                  {"VrijednostBoda", Variant(10.0)},
                  {"OsobniOdbitak", Variant(1000.0)},
                  {"SindikatStopa", Variant(1.0)},
                  {"DatumIsplate", Dan(r.g + (r.isplataM < r.m ? 1 : 0), r.isplataM, r.isplataD)},
                  {"Zakljucano", Variant(false)}});
    for (int w = 1; w <= djelatnika; ++w) {
        DodajRed(d.taRadnici,
                 {{"Sifra", Variant(w)},
                  {"Prezime", Variant("Prezime" + std::to_string(100000 + w))},
                  {"Ime", Variant(std::string(w % 2 ? "Željko" : "Ana"))},
                  {"Spol", Variant(1 + w % 2)},
                  {"Jedinica", Variant(1 + w % kJedinica)},
                  {"Opcina_stan", Variant(9001 + w % kOpcina)},
                  {"Faktor_odbitaka", Variant(1.0 + 0.5 * (w % 3))},
                  {"Sindikat", Variant(w % 4 == 0)},
                  {"Invalid2", Variant(w % 50 == 0)},
                  {"Datum_rodjenja", Dan(1960 + w % 40, 1 + w % 12, 1 + w % 28)},
                  {"Datum_zaposlenja", Dan(2000 + w % 20, 1 + w % 12, 1)},
                  {"Prestao", Variant(false)},
                  {"Cekanje", Variant(false)}});
        // The base of the average in the three periods before (160 hours at 12.50 each).
        for (const char* r : {"20231101", "20231201", "20240101"})
            DodajRed(d.taOpVrsteRada,
                     {{"Razdoblje", Variant(std::string(r))},
                      {"Radnik", Variant(w)},
                      {"VrstaRada", Variant(kOsnovicaProsjeka)},
                      {"SatiRada", Variant(160)},
                      {"Iznos", Variant(2000.0)}});
        // The first payment's totals, which the second one's income tax continues.
        DodajRed(d.taOpSuma,
                 {{"Razdoblje", Variant(std::string("20240101"))},
                  {"Radnik", Variant(w)},
                  {"Brutto1", Variant(2000.0)},
                  {"Iznos_odbitaka", Variant(1000.0)},
                  {"OsnovicaZaPorez", Variant(600.0)},
                  {"Porez", Variant(72.0)}});
        int n = 0;
        for (int vrsta : kRedovi) {
            ++n;
            const bool samoSati = vrsta == kProsjek || vrsta == 509;
            d.taOpVrsteRada->Append();
            d.taOpVrsteRada->FieldByName("Razdoblje")->SetAsString(kIsplata);
            d.taOpVrsteRada->FieldByName("Radnik")->SetAsInteger(w);
            d.taOpVrsteRada->FieldByName("VrstaRada")->SetAsInteger(vrsta);
            d.taOpVrsteRada->FieldByName("SatiRada")->SetAsInteger(8 + n % 5);
            if (!samoSati)
                d.taOpVrsteRada->FieldByName("Iznos")->SetAsFloat(double(10 * n + w % 97) + 0.01 * ((w * n) % 100));
            d.taOpVrsteRada->Post();
        }
    }
    store->Commit();
}

// A tree of the benchmark, removed when the program ends.
struct Stablo {
    std::string mapa;
    int djelatnika = 0;
    ~Stablo()
    {
        std::error_code greska;
        std::filesystem::remove_all(mapa, greska);
    }
};

inline const Stablo& Podaci(int djelatnika)
{
    static std::map<int, std::unique_ptr<Stablo>> stabla;
    auto& s = stabla[djelatnika];
    if (!s) {
        s = std::make_unique<Stablo>();
        s->mapa = NovoStablo("neto-placa-" + std::to_string(djelatnika), 2024);
        s->djelatnika = djelatnika;
        NaStablu na(s->mapa, 2024);
        NacinZvuka = 0;
        Registri();
        Firma(djelatnika);
    }
    return *s;
}

// The payment's results as a run leaves them, written at once where no run came
// before: a totals row and two contributions from pay an employee.
inline const Stablo& Isplacen(int djelatnika)
{
    const Stablo& s = Podaci(djelatnika);
    NaStablu na(s.mapa, 2024);
    TData d;
    OtvoriTablice({d.taOpSuma, d.taOpDoprinosi}, PutSkupnePar);
    if (d.taOpSuma->FindKey({Variant(kIsplata), Variant(1)})) return s;
    auto store = d.taOpSuma->GetStore();
    store->StartTransaction();
    for (int w = 1; w <= djelatnika; ++w) {
        DodajRed(d.taOpSuma,
                 {{"Razdoblje", Variant(std::string(kIsplata))},
                  {"Radnik", Variant(w)},
                  {"Brutto1", Variant(1200.0 + w % 97)},
                  {"DoprinosiIz", Variant(240.0)},
                  {"Dohodak", Variant(1200.0 + w % 97)},
                  {"Faktor_odbitaka", Variant(1.0)},
                  {"Porez", Variant(60.5)},
                  {"Prirez", Variant(w % 3 == 0 ? 0.0 : 7.26)},
                  {"Sindikat", Variant(w % 4 == 0 ? 9.6 : 0.0)},
                  {"IznosZaIsplatu", Variant(900.0 + w % 97)}});
        for (int dop : {1, 3})
            DodajRed(d.taOpDoprinosi,
                     {{"Razdoblje", Variant(std::string(kIsplata))},
                      {"Radnik", Variant(w)},
                      {"SifraDoprinosa", Variant(dop)},
                      {"Tip_doprinosa", Variant(1)},
                      {"Iznos", Variant(120.0)}});
    }
    store->Commit();
    return s;
}

}  // namespace mjesec
}  // namespace kontaro
