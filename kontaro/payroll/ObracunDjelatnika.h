#pragma once
// The pay calculation of one employee in one pay period: the selection, the
// entered rows by their calculation type (job points, entered points, earlier
// periods' average), the waiting pay (15), the period's own average, the
// stimulation in per cent, five per cent for years (26) and seniority (27);
// the totals, contributions and taxes follow through `ZavrsetakObracuna`.
// An employee is written whole or not at all (one store transaction).

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kontaro {

// The payroll switches the calculation reads (program switch table, value 1 = on).
struct PrekidaciObracuna {
    bool rezijski1 = false, rezijski2 = false, poUcinku = false, prethodniProsjek = false, sadasnjiProsjek = false,
         stimulacija = false, godine = false, minuli = false, zajamceni = false;
    static PrekidaciObracuna Citaj(TTable* prekid);
};

// The work types standing in each column of the dependencies, over all their rows.
struct OsnoviceObracuna {
    std::set<int> prosjPrije, prosjSada, stimulacija, godine, minuli;
    static OsnoviceObracuna Citaj(TTable* zavisnosti);
};

// Appends a row filled by `popuni` and posts it; a failure cancels the row.
void DodajRedTablice(TTable* t, const std::function<void(TTable*)>& popuni);
// Deletes the rows whose key on `indeks` is `kljuc`; the range goes afterwards.
void ObrisiRaspon(TTable* t, const std::string& indeks, const std::vector<Variant>& kljuc);

// An amount of ten-thousandths from an extended-precision value, ties to even.
Currency Zaokruzeno(long double iznos);

// Age or service in years: days between the dates / 365, to four decimals.
long double GodinaIzmedju(TDateTime od, TDateTime doDana);
// The start of service: `mjeseci` calendar months before (`zaposlenje` - `dani`), the day
// clamped to the length of that month.
TDateTime PocetakStaza(TDateTime zaposlenje, int mjeseci, int dani);

class ObracunDjelatnika {
public:
    // What the calculation shows of itself: note lines, the employee and the step.
    struct Sucelje {
        std::function<void(const std::string&)> zabiljeska, djelatnik, korak;
    };
    // `glavni` holds the period and the employee positioned by the run; `pomocni` carries
    // the second cursors on the firm's pay tables. Both have their tables open.
    ObracunDjelatnika(TData& glavni, TData& pomocni, Sucelje sucelje);

    // The employee on `glavni`: false when he is not calculated (left, waiting without
    // the guaranteed pay, no pay row); raises on a database error, nothing of him written.
    bool Obracunaj();
    // Rows left without amounts because their job is not in the register, over the run.
    int Greske() const { return greske_; }

    TData& glavni;
    TData& pomocni;
    const Sucelje sucelje;
    PrekidaciObracuna prekidaci;
    OsnoviceObracuna osnovice;
    // The period and the employee being calculated.
    std::string razdoblje;
    int radnik = 0;

private:
    struct Red;
    std::vector<Red> Redovi(int vrstaRada = -1);
    std::vector<Red> RedoviRazdoblja(const std::string& sifra, int vrstaRada);
    bool NadjiVrstu(int sifra);
    // The row's computed fields written and posted through the main cursor.
    void Uredi(const Red& red, const std::function<void(TTable*)>& popuni);
    void ObrisiRedove(int vrstaRada);
    void DodajRed(int vrstaRada, const std::function<void(TTable*)>& popuni);
    // Points per hour of the employee's job in `poljePosla`; false (with its note)
    // when the job is missing.
    bool BodovaPoSatu(const char* poljePosla, const char* greska, long double& bodova);
    // Points per hour, points for the hours and the amount; a missing job empties them
    // (and the average, `prosjek`).
    void FormulaPosla(const Red& red, const char* poljePosla, const char* greska, long double koeficijent,
                      bool prosjek);
    // Hours and amounts of the rows in a base set.
    static void Pribroji(const std::vector<Red>& redovi, const std::set<int>& osnovica, std::int64_t& sati,
                         Currency& zbroj);
    // The average per hour and the row's amount from it; without hours or amount, the job formula.
    void ProsjekPoSatu(const Red& red, long double koeficijent, std::int64_t sati, Currency zbroj);
    Currency ZbrojIznosa(const std::set<int>& osnovica);
    long double StazGodina() const;
    // Waiting for work without a disability category: no additions for years.
    bool BezDodataka() const;

    void UneseniRedovi();
    void PrethodniProsjek(const Red& red, long double koeficijent);
    void Cekanje();
    void SadasnjiProsjek();
    void Stimulacija();
    void PetPostoNaGodine();
    void MinuliRad();

    int greske_ = 0;
};

// The rest of one employee's calculation after the pay rows: totals, contributions
// from pay, union dues, income tax, surtax and net pay. Runs inside the employee's
// transaction, seeing every row the earlier steps wrote.
void ZavrsetakObracuna(ObracunDjelatnika& obracun);

}  // namespace kontaro
