// The steps of one employee's calculation after his pay rows: totals,
// contributions from pay, union dues, income tax, surtax and net pay.
#include "kontaro/common/_0010000Func.h"
#include "kontaro/payroll/ObracunDjelatnika.h"
#include "platform/base/Errors.h"
#include "platform/db/Table.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace kontaro {

namespace {

// The totals fields fed by each kind of pay of a work type.
const std::map<std::int64_t, const char*> kPoljaVrste = {
    {1, "Brutto1"}, {2, "BolPod"}, {3, "BolFond"}, {4, "MaterTros"}, {5, "Regres"}, {6, "Akontacije"}};

// Turns one employee's pay rows for one period into a totals row and works down from it to the
// amount paid out. The first step deletes and rebuilds that row; each later step finds it again,
// reads the amounts posted before it and posts its own. The order of the steps is therefore
// binding: tax needs the contributions, surtax needs the tax, and the last step needs them all.
// Only the sums by work group pass from step to step in memory, as the bases of the contributions.
long double Broj(TTable* t, const char* polje)
{
    TField* f = t->FieldByName(polje);
    return f->IsNull() ? 0.0L : static_cast<long double>(f->AsFloat());
}

// An empty flag counts as false, so a work type or employee without a value is treated as not
// marked.
bool Da(TTable* t, const char* polje)
{
    TField* f = t->FieldByName(polje);
    return !f->IsNull() && f->AsBoolean();
}

Currency Iznos(TTable* t, const char* polje)
{
    return IznosPolja(t->FieldByName(polje));
}

void Upisi(TTable* t, const char* polje, Currency iznos)
{
    t->FieldByName(polje)->SetAsFloat(iznos.ToDouble());
}

// The rate is in percent: 200.00 at 4.5 gives 9.00. Each result is rounded on its own, so totals
// add up the same rounded amounts that are stored.
Currency Postotak(Currency osnovica, long double stopa)
{
    return Zaokruzeno(osnovica.ToLongDouble() * stopa / 100);
}

class Zavrsetak {
public:
    explicit Zavrsetak(ObracunDjelatnika& o)
        : o_(o),
          g_(o.glavni),
          p_(o.pomocni),
          r_(o.razdoblje),
          w_(o.radnik),
          suma_(g_.taOpSuma)
    {}

    // Sindikat takes its base from the Netto2 that DoprinosiIz posts, and Porez takes Dohodak from
    // Sumiranje and DoprinosiIz from the step of that name. Moving a step up would make it
    // calculate from fields not yet filled.
    void Izvedi()
    {
        Sumiranje();
        DoprinosiIz();
        Sindikat();
        Porez();
        Prirez();
        ZaIsplatu();
    }

private:
    bool Ukljucen(const char* ime) const { return CitajPrekidacIzTablice(ime, "", g_.taPrekid).AsBoolean(); }

    // The one totals row of the employee, edited and posted.
    void UrediSumu(const std::function<void(TTable*)>& popuni)
    {
        // FindKey searches the current index, so the primary one (period, employee) is set each
        // time; another step may have left a different one.
        suma_->SetIndexName("");
        if (!suma_->FindKey({Variant(r_), Variant(w_)}))
            throw Exception("Zbirni red obračuna djelatnika " + std::to_string(w_) + " više ne postoji!");
        suma_->Edit();
        try {
            popuni(suma_);
            suma_->Post();
        } catch (...) {
            // Leaves edit mode before the error goes on, so that a failed step does not keep the
            // shared table in an unfinished edit.
            suma_->Cancel();
            throw;
        }
    }

    // Step 8: the sums of the pay rows by kind of pay, and by work group for the contributions.
    void Sumiranje()
    {
        o_.sucelje.korak("Sumiranje podataka...");
        // Rows of an earlier calculation go first, all that stand under the key, so that
        // recalculating starts from a new row instead of adding to old amounts.
        suma_->SetIndexName("");
        while (suma_->FindKey({Variant(r_), Variant(w_)})) suma_->Delete();
        // The keys are pointers compared by address, not by text. This works because both the
        // adding and the later writing take them from kPoljaVrste.
        std::map<const char*, Currency> zbrojevi;
        Currency dohodak;
        TTable* v = g_.taVrsteRada;
        TTable* t = p_.taOpVrsteRada;
        t->SetIndexName("razd_radnik_rad");
        const std::vector<Variant> kljuc{Variant(r_), Variant(w_)};
        // The same two-part key as both ends of the range limits the loop to this employee's rows
        // in this period, whatever their work type.
        t->SetRange(kljuc, kljuc);
        try {
            for (t->First(); !t->Eof(); t->Next()) {
                // A pay row whose work type is not found enters none of the sums.
                if (!v->FindKey({Variant(static_cast<long long>(t->FieldByName("VrstaRada")->AsInteger()))})) continue;
                const Currency iznos = Iznos(t, "Iznos");
                TField* tip = v->FieldByName("Tip_rada");
                if (!tip->IsNull()) {
                    const auto polje = kPoljaVrste.find(tip->AsInteger());
                    // A kind outside 1 to 6 has no totals field, but the row can still count
                    // towards income and its work group below.
                    if (polje != kPoljaVrste.end()) zbrojevi[polje->second] += iznos;
                }
                // The three classifications are independent. A row of 1000 with kind 1, the income
                // flag and group 2 adds 1000 to Brutto1, to Dohodak and to the sum of group 2.
                if (Da(v, "OsnovicaZaDohodak")) dohodak += iznos;
                TField* skupina = v->FieldByName("Skupina_rada");
                if (!skupina->IsNull()) skupine_[skupina->AsInteger()] += iznos;
            }
        } catch (...) {
            t->CancelRange();
            throw;
        }
        // The range is lifted on the error path as well; otherwise later users of this table
        // object would still see only this employee's rows.
        t->CancelRange();
        DodajRedTablice(suma_, [&](TTable* s) {
            s->FieldByName("Razdoblje")->SetAsString(r_);
            s->FieldByName("Radnik")->SetAsInteger(w_);
            // A kind without pay rows gets a zero entry from the map's operator, so all six fields
            // are written.
            for (const auto& [tip, polje] : kPoljaVrste) Upisi(s, polje, zbrojevi[polje]);
            Upisi(s, "Dohodak", dohodak);
        });
    }

    // The tax office of the employee's municipality of residence; empty when unknown.
    Variant PoreznaIspostava()
    {
        TField* opcina = g_.taRadnici->FieldByName("Opcina_stan");
        if (opcina->IsNull() || !g_.taOpcine->FindKey({Variant(static_cast<long long>(opcina->AsInteger()))}))
            return Variant::Null();
        return g_.taOpcine->FieldByName("Porezna_ispostava")->Value();
    }

    // Step 9: the contributions from pay, by work group.
    void DoprinosiIz()
    {
        o_.sucelje.korak("Obračun doprinosa iz plaća...");
        // Old rows of type 1 are removed before the switch is tested, so a recalculation with the
        // contributions switched off does not leave them behind.
        ObrisiRaspon(p_.taOpDoprinosi, "razd_radnik_tipdopr", {Variant(r_), Variant(w_), Variant(1)});
        const bool ukljucen = Ukljucen("obracun_doprinosa_iz");
        Currency ukupno;
        if (ukljucen) {
            const Variant ispostava = PoreznaIspostava();
            TTable* dop = g_.taDoprinosi;
            dop->SetIndexName("redbr");
            for (dop->First(); !dop->Eof(); dop->Next()) {
                TField* tip = dop->FieldByName("Tip_doprinosa");
                if (tip->IsNull() || tip->AsInteger() != 1) continue;
                TField* skupina = dop->FieldByName("Skupina_rada");
                // A contribution without a work group, or with a group that has no pay rows, gets
                // a zero base and is skipped. A group sum of 5000 at rate 20 gives a row of 1000.
                const Currency osnovica = skupina->IsNull() ? Currency() : skupine_[skupina->AsInteger()];
                if (osnovica <= Currency()) continue;
                const Currency iznos = Postotak(osnovica, Broj(dop, "Stopa"));
                DodajRedTablice(g_.taOpDoprinosi, [&](TTable* t) {
                    t->FieldByName("Razdoblje")->SetAsString(r_);
                    t->FieldByName("Radnik")->SetAsInteger(w_);
                    t->FieldByName("SifraDoprinosa")->SetAsInteger(dop->FieldByName("Sifra")->AsInteger());
                    t->FieldByName("Tip_doprinosa")->SetAsInteger(1);
                    Upisi(t, "Iznos", iznos);
                    if (!ispostava.IsNull()) t->FieldByName("Porezna_ispostava")->SetValue(ispostava);
                });
                ukupno += iznos;
            }
        }
        UrediSumu([&](TTable* s) {
            // With Brutto1 5000, contributions 1000 and BolPod 300, Netto1 is 4000 and Netto2 is
            // 4300. With the switch off nothing is subtracted.
            const Currency netto1 = ukljucen ? Iznos(s, "Brutto1") - ukupno : Iznos(s, "Brutto1");
            if (ukljucen) Upisi(s, "DoprinosiIz", ukupno);
            Upisi(s, "Netto1", netto1);
            Upisi(s, "Netto2", netto1 + Iznos(s, "BolPod") + Iznos(s, "BolFond"));
        });
    }

    // Step 10: union dues of a member.
    void Sindikat()
    {
        o_.sucelje.korak("Članarina sindikata...");
        if (!Ukljucen("obracun_clanarine_sindikata") || !Da(g_.taRadnici, "Sindikat")) return;
        const long double stopa = Broj(g_.taRazdoblja, "SindikatStopa");
        UrediSumu([&](TTable* s) {
            const Currency d = Postotak(Iznos(s, "Netto2"), stopa);
            // A zero or negative result is not written.
            if (d > Currency()) Upisi(s, "Sindikat", d);
        });
    }

    // The payment number in the period's code (its last two characters).
    int BrojIsplate() const
    {
        // Both places are checked before they are turned into a number: a code ending in 03 gives
        // 3. The cast is needed because isdigit is undefined for negative char values.
        if (r_.size() != 8 || !std::isdigit(static_cast<unsigned char>(r_[6])) ||
            !std::isdigit(static_cast<unsigned char>(r_[7])))
            throw Exception("Šifra obračunskog razdoblja \"" + r_ +
                            "\" nema broj isplate u mjesecu na 7. i 8. mjestu!");
        return (r_[6] - '0') * 10 + (r_[7] - '0');
    }

    // The codes of the earlier payments of the period's month.
    std::vector<std::string> RanijeIsplate()
    {
        std::vector<std::string> sifre;
        const Variant nacin = CitajPrekidacIzTablice("obracun_odbitaka", "broj", g_.taPrekid);
        // A missing setting counts as 0, the choice by payment number; any other number chooses by
        // pay date.
        const bool poSifri = nacin.IsNull() || nacin.AsInteger() == 0;
        if (poSifri) {
            // By payment number: 01 has none, a later one all numbers below it down to 00.
            const int m = BrojIsplate();
            // Number 03 gives 02, 01 and 00. The codes are only composed here and need not exist;
            // Porez skips those without a totals row.
            for (int i = m - 1; m > 1 && i >= 0; --i) {
                char broj[3];
                std::snprintf(broj, sizeof broj, "%02d", i);
                sifre.push_back(r_.substr(0, 6) + broj);
            }
            return sifre;
        }
        // By pay date: every other period paid in the same calendar month.
        TField* datum = g_.taRazdoblja->FieldByName("DatumIsplate");
        if (datum->IsNull()) return sifre;
        const TDateTime isplata = datum->AsDateTime();
        // The scan uses the auxiliary table, so the main one stays on the period being calculated.
        TTable* raz = p_.taRazdoblja;
        raz->SetIndexName("");
        for (raz->First(); !raz->Eof(); raz->Next()) {
            const std::string sifra = raz->FieldByName("Sifra")->AsString();
            TField* d = raz->FieldByName("DatumIsplate");
            if (sifra == r_ || d->IsNull()) continue;
            const TDateTime druga = d->AsDateTime();
            if (YearOf(druga) == YearOf(isplata) && MonthOf(druga) == MonthOf(isplata)) sifre.push_back(sifra);
        }
        return sifre;
    }

    // The brackets' tax on the month's cumulative base, rounded after each bracket.
    Currency PorezPoRazredima(Currency osnovica, long double odbitak)
    {
        const long double t = osnovica.ToLongDouble();
        Currency porez;
        TTable* pd = g_.taPorDohodak;
        pd->SetIndexName("");
        for (pd->First(); !pd->Eof(); pd->Next()) {
            // Bracket limits are stored as multiples of the allowance: with an allowance of 1000,
            // a limit of 2 means 2000.
            const long double l = Broj(pd, "PrekoIznosa") * odbitak, u = Broj(pd, "DoIznosa") * odbitak;
            if (!(t > l)) continue;
            const long double gornja = t <= u ? t : u;
            // Normally only the slice inside the bracket is taxed; StopaNaSve taxes everything up
            // to its upper end. With an allowance of 1000 and brackets 0 to 2 at 15 and 2 to 5 at
            // 25, a base of 3000 gives 300 + 250 = 550.
            const long double dio = Da(pd, "StopaNaSve") ? gornja : gornja - l;
            porez = Zaokruzeno(porez.ToLongDouble() + Broj(pd, "Pausal") + dio * Broj(pd, "Stopa") / 100);
        }
        return porez;
    }

    // Step 11: income tax, the allowance and the brackets shared by the month's payments.
    void Porez()
    {
        o_.sucelje.korak("Obračun poreza na dohodak...");
        // Zeros are posted before the switch is tested, so the row holds a defined zero tax and
        // surtax when the tax is off or the result is not positive.
        UrediSumu([](TTable* s) {
            for (const char* polje : {"Faktor_odbitaka", "Iznos_odbitaka", "OsnovicaZaPorez", "Porez", "Prirez"})
                Upisi(s, polje, Currency());
        });
        if (!Ukljucen("obracun_poreza_na_dohodak")) return;
        TTable* rd = g_.taRadnici;
        const long double faktor = Broj(rd, "Faktor_odbitaka");
        UrediSumu([&](TTable* s) { s->FieldByName("Faktor_odbitaka")->SetAsFloat(static_cast<double>(faktor)); });
        const long double odbitak = Broj(g_.taRazdoblja, "OsobniOdbitak");
        Currency a = Zaokruzeno(odbitak * faktor);

        Currency pa, pb, pt;
        TTable* ps = p_.taOpSuma;
        ps->SetIndexName("");
        for (const std::string& sifra : RanijeIsplate()) {
            if (!ps->FindKey({Variant(sifra), Variant(w_)})) continue;
            pa += Iznos(ps, "Iznos_odbitaka");
            pb += Iznos(ps, "OsnovicaZaPorez");
            pt += Iznos(ps, "Porez");
        }
        // The allowance belongs to the whole month: of 1400, with 1000 used by earlier payments,
        // 400 is left. If they used it all, this payment gets none.
        a = a > pa ? a - pa : Currency();

        suma_->SetIndexName("");
        if (!suma_->FindKey({Variant(r_), Variant(w_)}))
            throw Exception("Zbirni red obračuna djelatnika " + std::to_string(w_) + " više ne postoji!");
        Currency b = Iznos(suma_, "Dohodak") - Iznos(suma_, "DoprinosiIz") - a;
        // Income 1500, contributions 300 and allowance 1400 give -200, so the allowance shrinks to
        // 1200 and the base becomes 0. If the contributions alone exceed the income, the allowance
        // becomes 0 and the base stays negative, which lowers the cumulative base of a later
        // payment.
        if (b < Currency()) {
            // The allowance used never exceeds the income.
            if (a >= -b) {
                a += b;
                b = Currency();
            } else {
                b += a;
                a = Currency();
            }
        }
        UrediSumu([&](TTable* s) {
            Upisi(s, "Iznos_odbitaka", a);
            Upisi(s, "OsnovicaZaPorez", b);
        });

        // A disabled employee of the second category: the brackets on twice the base, the tax
        // halved before the earlier payments' tax (itself halved) is subtracted.
        const bool invalid2 = Da(rd, "Invalid2");
        const Currency t = invalid2 ? Zaokruzeno(2 * pb.ToLongDouble() + 2 * b.ToLongDouble()) : pb + b;
        Currency porez = PorezPoRazredima(t, odbitak);
        if (invalid2) porez = Zaokruzeno(porez.ToLongDouble() * 0.5L);
        // The brackets taxed the month's whole base, so the tax of earlier payments comes off: 550
        // less 300 leaves 250 for this one.
        porez -= pt;
        if (porez > Currency()) UrediSumu([&](TTable* s) { Upisi(s, "Porez", porez); });
    }

    // Step 12: surtax of the municipality of residence.
    void Prirez()
    {
        o_.sucelje.korak("Obračun prireza na porez na dohodak...");
        // When the tax is off, the surtax stays at the zero posted by Porez.
        if (!Ukljucen("obracun_poreza_na_dohodak")) return;
        TField* opcina = g_.taRadnici->FieldByName("Opcina_stan");
        UrediSumu([&](TTable* s) {
            const Currency porez = Iznos(s, "Porez");
            Currency prirez;
            TTable* pr = g_.taPrirez;
            pr->SetIndexName("");
            // Without a municipality the loop never starts and the surtax is 0. Several rates for
            // the same municipality add up, each rounded by itself.
            for (pr->First(); !opcina->IsNull() && !pr->Eof(); pr->Next()) {
                TField* o = pr->FieldByName("Opcina");
                if (!o->IsNull() && o->AsInteger() == opcina->AsInteger()) prirez += Postotak(porez, Broj(pr, "Stopa"));
            }
            Upisi(s, "Prirez", prirez);
        });
    }

    // Step 13: the amount paid out.
    void ZaIsplatu()
    {
        o_.sucelje.korak("Obračun netto iznosa za isplatu...");
        UrediSumu([](TTable* s) {
            // Brutto1 5000 less contributions 1000, tax 250 and surtax 25 leaves 3725 when the
            // other fields are zero. The result has no lower limit, so large deductions can make
            // it negative.
            const Currency iznos = Iznos(s, "Brutto1") - Iznos(s, "DoprinosiIz") + Iznos(s, "BolPod") +
                                   Iznos(s, "BolFond") - Iznos(s, "Porez") - Iznos(s, "Prirez") - Iznos(s, "Sindikat") -
                                   Iznos(s, "Akontacije") + Iznos(s, "MaterTros") + Iznos(s, "Regres") -
                                   Iznos(s, "Krediti");
            Upisi(s, "IznosZaIsplatu", iznos);
        });
    }

    ObracunDjelatnika& o_;
    // Members are initialised in the order of declaration, and suma_ is taken through g_, so g_
    // must stay above it.
    TData& g_;
    TData& p_;
    const std::string r_;
    const int w_;
    TTable* suma_;
    // The pay rows' sums by work group, the contributions' bases.
    std::map<std::int64_t, Currency> skupine_;
};

}  // namespace

// A new object for each call means the work group sums start empty and never carry over from one
// employee to the next.
void ZavrsetakObracuna(ObracunDjelatnika& obracun)
{
    Zavrsetak(obracun).Izvedi();
}

}  // namespace kontaro
