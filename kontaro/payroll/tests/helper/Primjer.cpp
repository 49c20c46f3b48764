// Writes a small staff and payroll sample into a prepared data tree, for a
// look at the request windows and their prints in the running program:
// a unit, three pay periods, two jobs, four employees (one gone, one in unit 0)
// with notes in rich text, and two children.
//
//   kontaro_payroll_primjer TREE YEAR [EMPLOYEES]
// With EMPLOYEES, that many more employees (codes from 101) and a pay row of
// regular work for each but the one who left in the last period, with the
// job-points switch on, contributions, tax brackets and a surtax: a payroll
// run to watch, its totals and the contributions on pay.
#include "kontaro/data/testing/MjernoStablo.h"
#include "platform/base/DateTime.h"
#include "platform/db/Table.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace kontaro {
namespace {

// Appends one record and posts it at once, so the table must already be open. Fields are set in
// the order of the list, and those not named are left as Append made them.
void Red(TTable* t, std::initializer_list<std::pair<const char*, Variant>> polja)
{
    t->Append();
    for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
    t->Post();
}

// Employees 101 and after, pay rows of work type 1 in the last period for all at work,
// and the calculation of job points switched on.
void ZaObracun(TData& d, int godina, int dodatnih)
{
    // Even i gives Ivo with job 1, odd i Ana with job 2. The remainders keep every date valid, as
    // the day never passes 28: i = 41 gives a birth date of 14 June 1961 and a start of work on 1
    // June 2001.
    for (int i = 0; i < dodatnih; ++i)
        Red(d.taRadnici,
            {{"Sifra", Variant(101 + i)},
             {"Prezime", Variant("Radnik " + std::to_string(101 + i))},
             {"Ime", Variant(std::string(i % 2 ? "Ana" : "Ivo"))},
             {"Spol", Variant(1 + i % 2)},
             {"Radni_odnos", Variant(1)},
             {"Nacin_isplate", Variant(1)},
             {"Jedinica", Variant(1)},
             {"Posao", Variant(1 + i % 2)},
             {"Datum_rodjenja", Variant::FromDateTime(EncodeDate(1960 + i % 40, 1 + i % 12, 1 + i % 28))},
             {"Datum_zaposlenja", Variant::FromDateTime(EncodeDate(1990 + i % 30, 1 + i % 12, 1))},
             {"Faktor_odbitaka", Variant(1.0)},
             {"Prestao", Variant(false)}});
    // Must match the code Upisi gave the March period: the year 2024 gives "20240301".
    char sifra[16];
    std::snprintf(sifra, sizeof sifra, "%04d0301", godina);
    OtvoriTablicu(d.taOpVrsteRada, PutSkupnePar);
    // Runs over the codes and not the records, so it skips the one who left (4) and the gap from 5
    // to 100. With 5 more employees the rows go to 1, 2, 3 and 101 to 105. Hours vary from 160 to
    // 168, the period's full hours: employee 101 gets 162, employee 107 gets 168.
    for (int radnik = 1; radnik <= 100 + dodatnih; ++radnik) {
        if (radnik == 4 || (radnik > 4 && radnik < 101)) continue;
        Red(d.taOpVrsteRada,
            {{"Razdoblje", Variant(std::string(sifra))},
             {"Radnik", Variant(radnik)},
             {"VrstaRada", Variant(1)},
             {"SatiRada", Variant(160 + radnik % 9)}});
    }
    // These tables are opened under PutSkupne, unlike the staff and pay rows, which are under
    // PutSkupnePar.
    OtvoriTablice({d.taPrekid, d.taDoprinosi, d.taPorDohodak, d.taPrirez, d.taOpcine}, PutSkupne);
    // A switch is turned on by setting its Sifra to 1. One that the tree does not have is passed
    // over, not added.
    for (const char* prekidac : {"obracun_rezijski1", "obracun_doprinosa_iz", "obracun_poreza_na_dohodak"})
        if (d.taPrekid->FindKey({Variant(prekidac)})) {
            d.taPrekid->Edit();
            d.taPrekid->FieldByName("Sifra")->SetAsInteger(1);
            d.taPrekid->Post();
        }
    // The net pay: two contributions from pay and one on it, two brackets, the surtax of
    // the municipality the employees live in.
    Red(d.taDoprinosi,
        {{"Sifra", Variant(1)},
         {"RedBr", Variant(1)},
         {"Naziv", Variant("Mirovinsko I. stup")},
         {"Tip_doprinosa", Variant(1)},
         {"Skupina_rada", Variant(1)},
         {"Stopa", Variant(15.0)}});
    Red(d.taDoprinosi,
        {{"Sifra", Variant(2)},
         {"RedBr", Variant(2)},
         {"Naziv", Variant("Mirovinsko II. stup")},
         {"Tip_doprinosa", Variant(1)},
         {"Skupina_rada", Variant(1)},
         {"Stopa", Variant(5.0)}});
    // Type 2 sets this contribution on pay apart from the two of type 1 above, whose rates add up
    // to 20.
    Red(d.taDoprinosi,
        {{"Sifra", Variant(3)},
         {"RedBr", Variant(3)},
         {"Naziv", Variant("Zdravstveno osiguranje")},
         {"Tip_doprinosa", Variant(2)},
         {"Skupina_rada", Variant(1)},
         {"Stopa", Variant(16.5)}});
    Red(d.taPorDohodak,
        {{"RedBr", Variant(1)},
         {"PrekoIznosa", Variant(0.0)},
         {"DoIznosa", Variant(3.0)},
         {"Pausal", Variant(0.0)},
         {"Stopa", Variant(20.0)},
         {"StopaNaSve", Variant(false)}});
    // Starts at 3, exactly where the first bracket ends, so the two leave no gap and no overlap.
    Red(d.taPorDohodak,
        {{"RedBr", Variant(2)},
         {"PrekoIznosa", Variant(3.0)},
         {"DoIznosa", Variant(1000.0)},
         {"Pausal", Variant(0.0)},
         {"Stopa", Variant(30.0)},
         {"StopaNaSve", Variant(false)}});
    // The prepared tree may already have this municipality; adding it without looking could give a
    // second record for the same code.
    if (!d.taOpcine->FindKey({Variant(9001)}))
        Red(d.taOpcine, {{"Sifra", Variant(9001)}, {"Naziv", Variant("Đakovo")}, {"Porezna_ispostava", Variant(12)}});
    // The surtax finds its employees through the municipality code, so 9001 here must stay the
    // same as the one set in the loop below.
    Red(d.taPrirez,
        {{"Sifra", Variant(1)}, {"Naziv", Variant("Đakovo")}, {"Opcina", Variant(9001)}, {"Stopa", Variant(10.0)}});
    // Goes over the whole staff table, so the first four employees get the municipality too, not
    // just the added ones.
    for (d.taRadnici->First(); !d.taRadnici->Eof(); d.taRadnici->Next()) {
        d.taRadnici->Edit();
        d.taRadnici->FieldByName("Opcina_stan")->SetAsInteger(9001);
        d.taRadnici->Post();
    }
}

// Writes the base sample first and the payroll run's data on top. The same TData is handed on, so
// ZaObracun works on the staff table opened here.
void Upisi(int godina, int dodatnih)
{
    TData d;
    OtvoriTablice({d.taRazdoblja, d.taPoslovi, d.taRadnici, d.taDjeca, d.taJedinice}, PutSkupnePar);
    Red(d.taJedinice, {{"Sifra", Variant(1)}, {"Tip", Variant(1)}, {"Naziv", Variant("Uprava")}});
    // Codes are year, month and 01, so February 2024 is "20240201". Every period ends on the 28th,
    // a day each month has, and is paid on the 10th of the next month. The month goes no further
    // than 3, so month + 1 needs no turn of the year.
    for (int mjesec = 1; mjesec <= 3; ++mjesec) {
        char sifra[16];
        std::snprintf(sifra, sizeof sifra, "%04d%02d01", godina, mjesec);
        const TDateTime pocetak = EncodeDate(godina, mjesec, 1);
        Red(d.taRazdoblja,
            {{"Sifra", Variant(std::string(sifra))},
             {"Naziv",
              Variant(std::string(mjesec == 3   ? "Ožujak"
                                  : mjesec == 2 ? "Veljača"
                                                : "Siječanj"))},
             {"Pocetak", Variant::FromDateTime(pocetak)},
             {"Kraj", Variant::FromDateTime(EncodeDate(godina, mjesec, 28))},
             {"DatumIsplate", Variant::FromDateTime(EncodeDate(godina, mjesec + 1, 10))},
             {"BrojSati", Variant(168)},
             {"ZajamcenaPlaca", Variant(677.0)},
             {"NajnizaPlaca", Variant(700.0)},
             {"OsobniOdbitak", Variant(560.0)},
             {"VrijednostBoda", Variant(1.25)},
             {"Pmgfs", Variant(174)},
             {"BonoviStopa", Variant(10.0)},
             {"GotovinaStopa", Variant(20.0)},
             {"Zakljucano", Variant(false)}});
    }
    Red(d.taPoslovi, {{"Sifra", Variant(1)}, {"Naziv", Variant("Kuhar")}, {"Bodovi", Variant(1500.0)}});
    Red(d.taPoslovi, {{"Sifra", Variant(2)}, {"Naziv", Variant("Konobar")}, {"Bodovi", Variant(1200.0)}});
    struct Djelatnik {
        int sifra;
        const char *prezime, *ime;
        int jedinica, posao;
        bool prestao;
    };
    // The last three values are unit, job and whether the employee has left. Đurić has unit 0 and
    // job 9, for which no records are written here, so the windows can be seen with codes that
    // lead to no name from this sample.
    for (const Djelatnik& r : {Djelatnik{1, "Horvat", "Ivan", 1, 1, false},
                               Djelatnik{2, "Šimić", "Željka", 1, 2, false},
                               Djelatnik{3, "Đurić", "Ćiro", 0, 9, false},
                               Djelatnik{4, "Kovač", "Marija", 1, 1, true}})
        Red(d.taRadnici,
            {{"Sifra", Variant(r.sifra)},
             {"Prezime", Variant(std::string(r.prezime))},
             {"Ime", Variant(std::string(r.ime))},
             {"Spol", Variant(1)},
             {"Radni_odnos", Variant(1)},
             {"Nacin_isplate", Variant(1)},
             {"Jedinica", Variant(r.jedinica)},
             {"Posao", Variant(r.posao)},
             {"Datum_rodjenja", Variant::FromDateTime(EncodeDate(1980, 5, 17))},
             {"Datum_zaposlenja", Variant::FromDateTime(EncodeDate(2020, 3, 1))},
             {"Faktor_odbitaka", Variant(1.0)},
             {"Vojska", Variant(true)},
             {"Prestao", Variant(r.prestao)},
             {"Mjesto_stan", Variant("Đakovo")},
             {"Adresa_stan", Variant("Žitna 3")},
             {"Zabiljeska",
              Variant(std::string(R"({\rtf1\ansi\ansicpg1250 {\b Voza\'e8ka dozvola} B kategorije.\par )"
                                  R"(Te\'e8aj za\'9atite na radu polo\'9een.\par {\i Napomena:} ugovor na )"
                                  R"(neodre\'f0eno vrijeme.\par})"))}});
    // Has to come after the periods and the four employees: it adds pay rows for employees 1 to 3
    // in March and sets the municipality on all staff records.
    if (dodatnih > 0) ZaObracun(d, godina, dodatnih);
    // Children are tied to employees by code, one to each of the first two; one is insured and the
    // other not, to show both states.
    Red(d.taDjeca,
        {{"Sifra_radnika", Variant(1)}, {"Ime", Variant("Lucija")}, {"Spol", Variant(2)}, {"Osiguran", Variant(true)}});
    Red(d.taDjeca,
        {{"Sifra_radnika", Variant(2)}, {"Ime", Variant("Matej")}, {"Spol", Variant(1)}, {"Osiguran", Variant(false)}});
}

}  // namespace
}  // namespace kontaro

int main(int argc, char** argv)
{
    // The program's name counts as an argument, so 3 means TREE and YEAR, and 4 adds EMPLOYEES.
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "kontaro_payroll_primjer TREE YEAR [EMPLOYEES]\n");
        return 2;
    }
    EnsureOffscreenApp();
    const int godina = std::atoi(argv[2]);
    // A named object, so it lives until main returns and outlasts the writing in Upisi.
    kontaro::NaStablu na(argv[1], godina);
    // Without the fourth argument the count is 0 and ZaObracun is not called; a text that is no
    // number gives 0 as well.
    kontaro::Upisi(godina, argc == 4 ? std::atoi(argv[3]) : 0);
    return 0;
}
