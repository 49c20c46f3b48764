// The pay calculation of one employee: selection, entered rows, waiting pay,
// averages, stimulation, five per cent for years and seniority, in one transaction.
#include "kontaro/payroll/ObracunDjelatnika.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/Errors.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <cmath>

namespace kontaro {

namespace {
// Work types the calculation writes itself.
constexpr int kCekanje = 15, kPetPosto = 26, kMinuli = 27;

// These texts go to the run's notes; a missing job does not stop the calculation.
const char* const kNemaPosla1 = "GREŠKA: šifra posla1 za djelatnika nije evidentirana";
const char* const kNemaPosla2 = "GREŠKA: šifra posla2 za djelatnika nije evidentirana";

bool Ukljucen(TTable* prekid, const char* ime)
{
    return CitajPrekidacIzTablice(ime, "", prekid).AsBoolean();
}

// An empty field counts as 0, so a missing coefficient or point value makes the amount 0 instead
// of failing.
long double Broj(TTable* t, const char* polje)
{
    TField* f = t->FieldByName(polje);
    return f->IsNull() ? 0.0L : static_cast<long double>(f->AsFloat());
}

std::int64_t Cijeli(TTable* t, const char* polje)
{
    TField* f = t->FieldByName(polje);
    return f->IsNull() ? 0 : f->AsInteger();
}

bool Da(TTable* t, const char* polje)
{
    TField* f = t->FieldByName(polje);
    return !f->IsNull() && f->AsBoolean();
}

void Iznos(TTable* t, const char* polje, Currency iznos)
{
    t->FieldByName(polje)->SetAsFloat(iznos.ToDouble());
}
}  // namespace

PrekidaciObracuna PrekidaciObracuna::Citaj(TTable* prekid)
{
    PrekidaciObracuna p;
    p.rezijski1 = Ukljucen(prekid, "obracun_rezijski1");
    p.rezijski2 = Ukljucen(prekid, "obracun_rezijski2");
    p.poUcinku = Ukljucen(prekid, "obracun_po_ucinku");
    p.prethodniProsjek = Ukljucen(prekid, "obracun_prethodni_prosjek");
    p.sadasnjiProsjek = Ukljucen(prekid, "obracun_sadasnji_prosjek");
    p.stimulacija = Ukljucen(prekid, "obracun_stimulacija_%");
    p.godine = Ukljucen(prekid, "obracun_5%_na_godine");
    p.minuli = Ukljucen(prekid, "obracun_minulog_rada");
    p.zajamceni = Ukljucen(prekid, "obracun_zajamceni");
    return p;
}

// The columns are independent lists that happen to share rows: each filled cell puts its work type
// into that column's set, empty cells are passed over, and a type listed twice counts once.
OsnoviceObracuna OsnoviceObracuna::Citaj(TTable* zavisnosti)
{
    OsnoviceObracuna o;
    const std::pair<const char*, std::set<int>*> stupci[] = {{"ProsjPrije", &o.prosjPrije},
                                                             {"ProsjSada", &o.prosjSada},
                                                             {"Stimulacija", &o.stimulacija},
                                                             {"Godine", &o.godine},
                                                             {"Minuli", &o.minuli}};
    for (zavisnosti->First(); !zavisnosti->Eof(); zavisnosti->Next())
        for (const auto& [stupac, skup] : stupci) {
            TField* f = zavisnosti->FieldByName(stupac);
            if (!f->IsNull()) skup->insert(static_cast<int>(f->AsInteger()));
        }
    return o;
}

// If filling or posting fails, the started row is cancelled before the error goes on, so the table
// is not left in the middle of an insert.
void DodajRedTablice(TTable* t, const std::function<void(TTable*)>& popuni)
{
    t->Append();
    try {
        popuni(t);
        t->Post();
    } catch (...) {
        t->Cancel();
        throw;
    }
}

// Both bounds are the same key, so a key shorter than the index takes every row that begins with
// it. The range comes off on success and on error, but the table stays on `indeks`; a caller that
// needs another order must set it again.
void ObrisiRaspon(TTable* t, const std::string& indeks, const std::vector<Variant>& kljuc)
{
    t->SetIndexName(indeks);
    t->SetRange(kljuc, kljuc);
    try {
        t->DeleteRecords();
    } catch (...) {
        t->CancelRange();
        throw;
    }
    t->CancelRange();
}

// Brings the value onto the grid of `Currency`, so that a stored amount and one used further in
// the calculation agree.
Currency Zaokruzeno(long double iznos)
{
    return Currency::FromScaled(iznos * Currency::Scale);
}

// Whole days divided by 365, with the time of day dropped and leap days not evened out. 10950 days
// give exactly 30, which is about a week before the thirtieth calendar anniversary. A start later
// than the end gives a negative number.
long double GodinaIzmedju(TDateTime od, TDateTime doDana)
{
    return Zaokruzeno((std::floor(static_cast<long double>(doDana)) - std::floor(static_cast<long double>(od))) / 365)
        .ToLongDouble();
}

// Earlier service moves the start of employment back, days first and then months; the order
// matters because months differ in length. Employed on 15 March 2000 with 2 months and 20 days
// before: 24 February 2000, then 24 December 1999.
TDateTime PocetakStaza(TDateTime zaposlenje, int mjeseci, int dani)
{
    return IncMonth(std::floor(zaposlenje) - dani, -mjeseci);
}

// One pay row as read; its computed fields are written through the main cursor.
struct ObracunDjelatnika::Red {
    // The row's key, by which `Uredi` finds it again for writing.
    std::int64_t record = 0;
    int vrstaRada = 0;
    std::int64_t satiRada = 0;
    long double bodovaZaRad = 0, stopaNaIznos = 0;
    Currency iznos;
};

// The two sets of tables split the work: rows are read and deleted by range through `pomocni`, and
// single rows are found and written through `glavni`. Changing the index or range of one therefore
// does not disturb the position in the other.
ObracunDjelatnika::ObracunDjelatnika(TData& g, TData& p, Sucelje s) : glavni(g), pomocni(p), sucelje(std::move(s)) {}

std::vector<ObracunDjelatnika::Red> ObracunDjelatnika::Redovi(int vrstaRada)
{
    return RedoviRazdoblja(razdoblje, vrstaRada);
}

// Copies the employee's rows into memory and takes the range off, so callers can edit or add rows
// while going through the list. A negative `vrstaRada` leaves the work type out of the key and
// gives all of them. `radnik` must be set first. The copies do not follow later writes; a step
// that needs new amounts reads again.
std::vector<ObracunDjelatnika::Red> ObracunDjelatnika::RedoviRazdoblja(const std::string& sifra, int vrstaRada)
{
    TTable* t = pomocni.taOpVrsteRada;
    t->SetIndexName("razd_radnik_rad");
    std::vector<Variant> kljuc{Variant(sifra), Variant(radnik)};
    if (vrstaRada >= 0) kljuc.emplace_back(vrstaRada);
    t->SetRange(kljuc, kljuc);
    std::vector<Red> redovi;
    try {
        for (t->First(); !t->Eof(); t->Next()) {
            Red r;
            r.record = t->FieldByName("Record")->AsInteger();
            r.vrstaRada = static_cast<int>(Cijeli(t, "VrstaRada"));
            r.satiRada = Cijeli(t, "SatiRada");
            r.bodovaZaRad = Broj(t, "BodovaZaRad");
            r.stopaNaIznos = Broj(t, "StopaNaIznos");
            r.iznos = IznosPolja(t->FieldByName("Iznos"));
            redovi.push_back(r);
        }
    } catch (...) {
        t->CancelRange();
        throw;
    }
    t->CancelRange();
    return redovi;
}

// Leaves the register on the work type found; callers read its calculation type and coefficient
// from that position right after.
bool ObracunDjelatnika::NadjiVrstu(int sifra)
{
    return glavni.taVrsteRada->FindKey({Variant(sifra)});
}

// Finds the row by its record number, which needs the main table on its primary index, as
// `Obracunaj` sets it. A row that has vanished since it was read throws, and the employee's
// transaction is then not confirmed.
void ObracunDjelatnika::Uredi(const Red& red, const std::function<void(TTable*)>& popuni)
{
    TTable* t = glavni.taOpVrsteRada;
    if (!t->FindKey({Variant(static_cast<long long>(red.record))}))
        throw Exception("Red obračuna djelatnika " + std::to_string(radnik) + " više ne postoji!");
    t->Edit();
    try {
        popuni(t);
        t->Post();
    } catch (...) {
        t->Cancel();
        throw;
    }
}

// Goes through the second set because `ObrisiRaspon` changes the index, and the main table has to
// stay on its primary one for `Uredi`.
void ObracunDjelatnika::ObrisiRedove(int vrstaRada)
{
    ObrisiRaspon(pomocni.taOpVrsteRada, "razd_radnik_rad", {Variant(razdoblje), Variant(radnik), Variant(vrstaRada)});
}

// The period, employee and work type are filled in first, so `popuni` only adds hours, rates and
// amounts.
void ObracunDjelatnika::DodajRed(int vrstaRada, const std::function<void(TTable*)>& popuni)
{
    DodajRedTablice(glavni.taOpVrsteRada, [&](TTable* t) {
        t->FieldByName("Razdoblje")->SetAsString(razdoblje);
        t->FieldByName("Radnik")->SetAsInteger(radnik);
        t->FieldByName("VrstaRada")->SetAsInteger(vrstaRada);
        popuni(t);
    });
}

// The job's monthly points divided by the period's monthly fund of hours: 348 points and a fund of
// 174 give 2 points an hour. A job that is empty or not in the register is this employee's own
// error: it is noted and counted, `bodova` stays as it was and the result is false. A fund of zero
// or an empty one would spoil every employee's pay and cannot be divided by, so it throws.
bool ObracunDjelatnika::BodovaPoSatu(const char* poljePosla, const char* greska, long double& bodova)
{
    TField* posao = glavni.taRadnici->FieldByName(poljePosla);
    if (posao->IsNull() || !glavni.taPoslovi->FindKey({Variant(static_cast<long long>(posao->AsInteger()))})) {
        sucelje.zabiljeska(greska);
        ++greske_;
        return false;
    }
    const std::int64_t pmgfs = Cijeli(glavni.taRazdoblja, "Pmgfs");
    if (pmgfs <= 0) throw Exception("Prosječni mjesečni godišnji fond sati mora biti veći od nule!");
    bodova = Broj(glavni.taPoslovi, "Bodovi") / pmgfs;
    return true;
}

// Hours times points per hour, point value and coefficient: 160 hours at 2 points, a point value
// of 10 and a coefficient of 1.5 give 320 points and an amount of 4800. `prosjek` marks a row of
// an average type, whose average is emptied too when the job is missing.
void ObracunDjelatnika::FormulaPosla(const Red& red, const char* poljePosla, const char* greska,
                                     long double koeficijent, bool prosjek)
{
    long double bodova = 0;
    if (!BodovaPoSatu(poljePosla, greska, bodova)) {
        // Not the last run's amount: an empty row, and the run says its notes hold errors.
        Uredi(red, [prosjek](TTable* t) {
            for (const char* polje : {"BodovaPoSatu", "BodovaZaRad", "Iznos"}) t->FieldByName(polje)->Clear();
            if (prosjek) t->FieldByName("ProsjekPoSatu")->Clear();
        });
        return;
    }
    const long double vrijednostBoda = Broj(glavni.taRazdoblja, "VrijednostBoda");
    Uredi(red, [&](TTable* t) {
        t->FieldByName("BodovaPoSatu")->SetAsFloat(static_cast<double>(bodova));
        t->FieldByName("BodovaZaRad")->SetAsFloat(static_cast<double>(red.satiRada * bodova));
        Iznos(t, "Iznos", Zaokruzeno(red.satiRada * bodova * vrijednostBoda * koeficijent));
    });
}

// Reads the rows anew at each call, so amounts written by the earlier steps of this run are in the
// sum. A type counts only if it is in the given base.
Currency ObracunDjelatnika::ZbrojIznosa(const std::set<int>& osnovica)
{
    Currency s;
    for (const Red& r : Redovi())
        if (osnovica.count(r.vrstaRada)) s += r.iznos;
    return s;
}

// Years of service up to the start of the period, earlier service included; 0 without an
// employment date.
long double ObracunDjelatnika::StazGodina() const
{
    TTable* r = glavni.taRadnici;
    if (r->FieldByName("Datum_zaposlenja")->IsNull()) return 0;
    const TDateTime pocetak = PocetakStaza(r->FieldByName("Datum_zaposlenja")->AsDateTime(),
                                           static_cast<int>(Cijeli(r, "Staz_prije_mjes")),
                                           static_cast<int>(Cijeli(r, "Staz_prije_dani")));
    return GodinaIzmedju(pocetak, glavni.taRazdoblja->FieldByName("Pocetak")->AsDateTime());
}

// An employee on waiting gets neither the five per cent nor seniority, unless one of the two
// invalid marks is set.
bool ObracunDjelatnika::BezDodataka() const
{
    TTable* r = glavni.taRadnici;
    return Da(r, "Cekanje") && !Da(r, "Invalid2") && !Da(r, "Invalid3");
}

// Gives false, with nothing written, for an employee who is not calculated. The other methods rely
// on `razdoblje`, `radnik`, the switches and the bases set here, and on `glavni` standing on the
// employee and the period.
bool ObracunDjelatnika::Obracunaj()
{
    TTable* rd = glavni.taRadnici;
    TTable* raz = glavni.taRazdoblja;
    razdoblje = raz->FieldByName("Sifra")->AsString();
    radnik = static_cast<int>(Cijeli(rd, "Sifra"));
    // The primary index, which `Uredi` needs to find rows by record number.
    glavni.taOpVrsteRada->SetIndexName("");

    // Step 1: who is calculated.
    const TDateTime pocetak = raz->FieldByName("Pocetak")->AsDateTime();
    // Only someone who left before the period began is passed over. Leaving on its first day or
    // during it still gives a calculation, and so does a leaving mark without a date.
    if (Da(rd, "Prestao") && !rd->FieldByName("Prestao_datum")->IsNull() &&
        pocetak > rd->FieldByName("Prestao_datum")->AsDateTime())
        return false;
    prekidaci = PrekidaciObracuna::Citaj(glavni.taPrekid);
    if (Da(rd, "Cekanje") && !prekidaci.zajamceni) return false;
    // An employee with no row in the period is passed over, also one on waiting.
    if (Redovi().empty()) return false;
    osnovice = OsnoviceObracuna::Citaj(glavni.taZavisnosti);
    const std::string ime = std::to_string(radnik) + " " + rd->FieldByName("Prezime")->AsString() + " " +
                            rd->FieldByName("Ime")->AsString();
    sucelje.djelatnik(ime);
    sucelje.zabiljeska("Djelatnik: " + ime);

    // Opened only after all the checks, so an employee who is passed over never starts a
    // transaction. An exception in a step leaves before `Potvrdi`.
    Transakcija transakcija(glavni.taOpVrsteRada);
    // The order of the steps is part of the result. The entered rows get their amounts first,
    // because the averages, the stimulation and both supplements sum them. The seniority comes
    // last, so the five per cent row can be in its base but never the other way round.
    UneseniRedovi();
    Cekanje();
    SadasnjiProsjek();
    Stimulacija();
    PetPostoNaGodine();
    MinuliRad();
    ZavrsetakObracuna(*this);
    transakcija.Potvrdi();
    return true;
}

// Step 2: the entered rows by their work type's calculation type.
void ObracunDjelatnika::UneseniRedovi()
{
    TTable* v = glavni.taVrsteRada;
    const long double vrijednostBoda = Broj(glavni.taRazdoblja, "VrijednostBoda");
    for (const Red& red : Redovi()) {
        // A row whose work type is not in the register keeps what it has.
        if (!NadjiVrstu(red.vrstaRada)) continue;
        const long double koeficijent = Broj(v, "Koeficijent");
        switch (Cijeli(v, "Tip_obracuna")) {
            case 1:
                // With its switch off, a calculation type is left alone and its rows keep the
                // amounts they had; the same holds for the types below.
                if (!prekidaci.rezijski1) break;
                sucelje.korak("Režijski obračun1...");
                FormulaPosla(red, "Posao", kNemaPosla1, koeficijent, false);
                break;
            case 2:
                // The same formula as type 1, taken from the employee's second job.
                if (!prekidaci.rezijski2) break;
                sucelje.korak("Režijski obračun2...");
                FormulaPosla(red, "Posao2", kNemaPosla2, koeficijent, false);
                break;
            case 3:
                if (!prekidaci.poUcinku) break;
                sucelje.korak("Obračun po učinku...");
                Uredi(red, [&](TTable* t) {
                    // Here the points are entered in the row and not derived from hours: 50 points
                    // at a value of 10 and a coefficient of 1.2 give 600.
                    Iznos(t, "Iznos", Zaokruzeno(red.bodovaZaRad * vrijednostBoda * koeficijent));
                });
                break;
            case 4:
                if (!prekidaci.prethodniProsjek) break;
                sucelje.korak("Obračun tipa prethodni prosjek...");
                PrethodniProsjek(red, koeficijent);
                break;
            default: break;  // left for the later steps
        }
    }
}

// Type 4: the average per hour of up to N earlier periods.
void ObracunDjelatnika::PrethodniProsjek(const Red& red, long double koeficijent)
{
    TTable* v = glavni.taVrsteRada;
    // Read from the work type on which `UneseniRedovi` has just placed the register. A count that
    // is empty, zero or negative becomes 1 and is saved, so the next row of this type finds it
    // set.
    std::int64_t unazad = Cijeli(v, "BrojRazdobljaUnazad");
    if (unazad <= 0) {
        unazad = 1;
        // The register is shared by every firm: its save takes the shared lock.
        if (!ZakljucajTablice({glavni.taLockSkupne})) throw EAbort();
        try {
            v->Edit();
            v->FieldByName("BrojRazdobljaUnazad")->SetAsInteger(1);
            v->Post();
        } catch (...) {
            // If `Edit` itself failed there is nothing to cancel. The lock is released on this way
            // out as well, or other workstations would stay shut out.
            if (v->State() == dsEdit) v->Cancel();
            OtkljucajTablice({glavni.taLockSkupne});
            throw;
        }
        OtkljucajTablice({glavni.taLockSkupne});
    }
    TTable* p = pomocni.taRazdoblja;
    // On the primary index, stepping back with `Prior` goes by period code, so the codes must sort
    // in time order for these to be the earlier periods.
    p->SetIndexName("");
    std::int64_t sati = 0;
    Currency zbroj;
    // If the period is not found, both sums stay zero and `ProsjekPoSatu` falls back to the job's
    // points.
    if (p->FindKey({Variant(razdoblje)}))
        for (std::int64_t i = 0; i < unazad; ++i) {
            p->Prior();
            // At the first period the loop ends early, and the average is taken over the periods
            // there are.
            if (p->Bof()) break;
            Pribroji(RedoviRazdoblja(p->FieldByName("Sifra")->AsString(), -1), osnovice.prosjPrije, sati, zbroj);
        }
    ProsjekPoSatu(red, koeficijent, sati, zbroj);
}

// Adds to `sati` and `zbroj` without resetting them, so that several periods can be gathered in
// one sum; the caller starts them at zero.
void ObracunDjelatnika::Pribroji(const std::vector<Red>& redovi, const std::set<int>& osnovica, std::int64_t& sati,
                                 Currency& zbroj)
{
    for (const Red& r : redovi)
        if (osnovica.count(r.vrstaRada)) {
            sati += r.satiRada;
            zbroj += r.iznos;
        }
}

// Without hours or amounts there is no average, and the row is paid by the employee's first job
// instead; this also keeps the division from zero.
void ObracunDjelatnika::ProsjekPoSatu(const Red& red, long double koeficijent, std::int64_t sati, Currency zbroj)
{
    if (zbroj.IsZero() || sati == 0) {
        FormulaPosla(red, "Posao", kNemaPosla1, koeficijent, true);
        return;
    }
    const long double s = zbroj.ToLongDouble();
    Uredi(red, [&](TTable* t) {
        Iznos(t, "ProsjekPoSatu", Zaokruzeno(s / sati));
        // Worked from the full sum, not from the rounded average stored above: 100 over 3 hours is
        // stored as 33.3333, yet a row of 3 hours with coefficient 1 gets 100 and not 99.9999. The
        // coefficient goes into the amount only.
        Iznos(t, "Iznos", Zaokruzeno(red.satiRada * s / sati * koeficijent));
    });
}

// Step 3: the waiting pay, row 15.
void ObracunDjelatnika::Cekanje()
{
    sucelje.korak("Obračun čekanja...");
    // The generated rows of an earlier run go before any step sums this period's rows,
    // so that a second run gives the amounts of the first.
    for (int vrsta : {kCekanje, kPetPosto, kMinuli}) ObrisiRedove(vrsta);
    TTable* rd = glavni.taRadnici;
    // Checked after the deletion, so switching the guaranteed pay off, or ending the waiting, also
    // removes the earlier row.
    if (!prekidaci.zajamceni || !Da(rd, "Cekanje")) return;
    TTable* raz = glavni.taRazdoblja;
    // The waiting amounts take the coefficient of their own work type, as every other amount.
    const long double koeficijent = NadjiVrstu(kCekanje) ? Broj(glavni.taVrsteRada, "Koeficijent") : 1.0L;
    const std::int64_t brojSati = Cijeli(raz, "BrojSati");
    const long double vrijednostBoda = Broj(raz, "VrijednostBoda");
    const bool invalid2 = Da(rd, "Invalid2"), invalid3 = Da(rd, "Invalid3");
    long double bodova = 0;
    // Worked out before the row is begun, since it may write a note or throw. Without an invalid
    // mark the job is not looked up, so a missing one is no error here.
    const bool posao = (invalid2 || invalid3) && BodovaPoSatu("Posao", kNemaPosla1, bodova);
    DodajRed(kCekanje, [&](TTable* t) {
        if (invalid2 || invalid3) {
            if (!posao) return;  // the row stays with empty amounts
            // `Invalid2` pays half the period's hours and wins when both marks are set; `Invalid3`
            // alone pays them in full. The hours field takes whole hours: of 175 the half is 87.5,
            // the row shows 87 hours and their points, and the amount is worked from 87.5.
            const long double sati = invalid2 ? brojSati * 0.5L : static_cast<long double>(brojSati);
            const std::int64_t cijeliSati = static_cast<std::int64_t>(sati);
            t->FieldByName("SatiRada")->SetAsInteger(cijeliSati);
            t->FieldByName("BodovaPoSatu")->SetAsFloat(static_cast<double>(bodova));
            t->FieldByName("BodovaZaRad")->SetAsFloat(static_cast<double>(cijeliSati * bodova));
            Iznos(t, "Iznos", Zaokruzeno(sati * bodova * vrijednostBoda * koeficijent));
        } else {
            t->FieldByName("SatiRada")->SetAsInteger(brojSati);
            // Without an invalid mark the period's guaranteed pay is taken as it stands, whatever
            // the job.
            Iznos(t, "Iznos", IznosPolja(raz->FieldByName("ZajamcenaPlaca")));
        }
    });
}

// Step 4: type 6, the average per hour of the period's own rows.
void ObracunDjelatnika::SadasnjiProsjek()
{
    sucelje.korak("Prosjek tekućeg razdoblja...");
    if (!prekidaci.sadasnjiProsjek) return;
    TTable* v = glavni.taVrsteRada;
    for (const Red& red : Redovi()) {
        // The register has to be placed on the row's work type before its calculation type is
        // read, so the search comes first in the condition.
        if (!NadjiVrstu(red.vrstaRada) || Cijeli(v, "Tip_obracuna") != 6) continue;
        const long double koeficijent = Broj(v, "Koeficijent");
        std::int64_t sati = 0;
        Currency zbroj;
        Pribroji(Redovi(), osnovice.prosjSada, sati, zbroj);
        ProsjekPoSatu(red, koeficijent, sati, zbroj);
    }
}

// Step 5: type 9, a per cent of the stimulation base.
void ObracunDjelatnika::Stimulacija()
{
    sucelje.korak("Prosjek tekućeg razdoblja, stimulacija u %...");
    if (!prekidaci.stimulacija) return;
    for (const Red& red : Redovi()) {
        if (!NadjiVrstu(red.vrstaRada) || Cijeli(glavni.taVrsteRada, "Tip_obracuna") != 9) continue;
        const Currency s = ZbrojIznosa(osnovice.stimulacija);
        if (s.IsZero()) continue;
        // The rate is the one entered in the row: a base of 6000 at 15 per cent gives 900.
        Uredi(red, [&](TTable* t) { Iznos(t, "Iznos", Zaokruzeno(s.ToLongDouble() * red.stopaNaIznos / 100)); });
    }
}

// Step 6: five per cent for years of age or service, row 26.
void ObracunDjelatnika::PetPostoNaGodine()
{
    sucelje.korak("Prosjek tekućeg razdoblja, 5% na godine...");
    ObrisiRedove(kPetPosto);
    if (!prekidaci.godine || BezDodataka()) return;
    TTable* rd = glavni.taRadnici;
    // Without a date of birth the age is 0, and only the years of service can give the right.
    const long double dob = rd->FieldByName("Datum_rodjenja")->IsNull()
                                ? 0
                                : GodinaIzmedju(rd->FieldByName("Datum_rodjenja")->AsDateTime(),
                                                glavni.taRazdoblja->FieldByName("Pocetak")->AsDateTime());
    const long double staz = StazGodina();
    const bool muski = Cijeli(rd, "Spol") == 1;
    // Either condition is enough. Marked 1 in `Spol`, the bounds are 30 years of service or 55 of
    // age; with any other value, an empty one included, 25 or 50.
    const bool ima = muski ? (staz >= 30 || dob >= 55) : (staz >= 25 || dob >= 50);
    if (!ima) return;
    const Currency s = ZbrojIznosa(osnovice.godine);
    // No base, no row: an amount of zero is not written.
    if (s.IsZero()) return;
    DodajRed(kPetPosto, [&](TTable* t) {
        t->FieldByName("StopaNaIznos")->SetAsFloat(5);
        // A base of 6000 gives 300; the rate of 5 is stored beside it.
        Iznos(t, "Iznos", Zaokruzeno(s.ToLongDouble() * 0.05L));
    });
}

// Step 7: seniority, half a per cent a year up to 40 years, row 27.
void ObracunDjelatnika::MinuliRad()
{
    sucelje.korak("Prosjek tekućeg razdoblja, minuli rad...");
    ObrisiRedove(kMinuli);
    if (!prekidaci.minuli || Redovi().empty() || BezDodataka()) return;
    const Currency s = ZbrojIznosa(osnovice.minuli);
    if (s.IsZero()) return;
    // Only completed years count, and the bounds keep a start of employment after the period's
    // beginning from giving a negative rate. 12.9 years count as 12 and give 6 per cent, 480 on a
    // base of 8000; 43 years count as 40 and give 20 per cent.
    const long double godina = std::clamp<long double>(std::trunc(StazGodina()), 0, 40);
    const long double postotak = godina * 0.5L;
    const Currency a = Zaokruzeno(s.ToLongDouble() * postotak / 100);
    // Less than one full year gives no amount, and then no row is added.
    if (a.IsZero()) return;
    DodajRed(kMinuli, [&](TTable* t) {
        t->FieldByName("StopaNaIznos")->SetAsFloat(static_cast<double>(postotak));
        Iznos(t, "Iznos", a);
    });
}

}  // namespace kontaro
