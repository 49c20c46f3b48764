// The automatic matching run: the walk over partners, passes and documents,
// and each partner's payments held with their open amounts.
#include "kontaro/subledgers/AutomatskoZatvaranje.h"

#include "kontaro/subledgers/IzracunDokumenta.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"

#include <deque>
#include <map>
#include <vector>

namespace kontaro {

namespace {

// Walks the selected partners and matches their documents with their payments, keeping the open
// payment amounts in memory. Pokreni hands a document to IstiIznos or Redom, which works out its
// open amount and has UcitajUplate read the partner's payments when the first document needs them.
// Zatvori posts the matching and lowers the payment's amount in memory, so later documents of that
// partner see the rest without another read. The partner cursor must arrive with its index and
// range set; the other indexes and ranges are set here as needed.
struct Uplata {
    IdentitetDokumenta id;
    Currency slobodno;  // amount less every matching, not clamped
};

// Payments in their order from one that may still have something open: the
// ones before it have nothing open, and a payment with nothing open (or less)
// is never matched again, so it never has anything open again.
struct Skupina {
    // Positions in UplatePartnera::sve, in the order the payments were read.
    std::vector<int> redom;
    // Counts places in `redom`, not in `sve`.
    std::size_t prvi = 0;
};

// The groups hold positions into one shared vector, so an amount lowered through one group is seen
// through the others. Positions also stay valid while the vector grows during reading, which
// pointers would not.
struct UplatePartnera {
    // Tells a partner whose payments were not read yet from one who has none.
    bool ucitane = false;
    std::vector<Uplata> sve;
    std::map<std::string, Skupina> poOznaci;            // the reference rule, by lower-cased reference
    Skupina redom;                                      // the in-order rule
    std::map<std::int64_t, std::deque<int>> netaknute;  // equal amounts: payments without matchings, by amount
};

class Setnja {
public:
    Setnja(const TabliceZatvaranja& t, PraviloZatvaranja pravilo, TTijekZatvaranja& tijek, RezultatZatvaranja& r)
        : t_(t),
          pravilo_(pravilo),
          tijek_(tijek),
          r_(r)
    {}

    void Pokreni()
    {
        r_ = RezultatZatvaranja();
        tijek_.Zatvoreno(Currency());
        // Set once for the whole run, since this cursor serves just the cancellation look-ups.
        t_.storno->SetIndexName("brojstorknj");
        TTable* p = t_.partneri;
        const int partnera = p->RecordCount();
        tijek_.Partneri(0, partnera);
        for (p->First(); !p->Eof(); p->Next()) {
            const Variant sifra = p->FieldByName("Sifra")->Value();
            const std::string naziv = p->FieldByName("Naziv")->AsString();
            // Dropped per partner but kept over both passes, so what the notices used up is no
            // longer open for the invoices.
            uplate_ = UplatePartnera();
            for (int vrsta : {2, 1}) {
                tijek_.Partner(naziv);
                Provjeri();
                TTable* rn = t_.racuni;
                rn->CancelRange();
                rn->SetIndexName("par_dokument_godina_broj");
                rn->SetRange({sifra, Variant(vrsta)}, {sifra, Variant(vrsta)});
                // Counted in the first of the two passes, so a partner with both kinds of document
                // counts once.
                if (vrsta == 2) tijek_.Partneri(++r_.partnera, partnera);
                tijek_.ObradiPoruke();
                rn->First();
                const int dokumenata = rn->RecordCount();
                tijek_.Dokumenti(0, dokumenata);
                tijek_.Uplate(0, 0);
                for (int redni = 1; !rn->Eof(); ++redni, rn->Next()) {
                    // Messages go first, so a stop clicked during the previous document is noticed
                    // before this one is touched.
                    tijek_.ObradiPoruke();
                    Provjeri();
                    tijek_.Dokumenti(redni, dokumenata);
                    // Counted before the rule decides, so a document that is skipped or finds no
                    // payment is in the count as well.
                    ++r_.dokumenata;
                    if (pravilo_ == pzIstiIznosi)
                        IstiIznos(sifra);
                    else
                        Redom(sifra);
                }
            }
        }
    }

private:
    void Provjeri()
    {
        // Thrown between matchings, not inside Zatvori, so a posting and its counts stay together.
        if (tijek_.Prekinuto()) throw EAbort();
    }

    // The index decides whose matchings are summed: "knjizenjeRn" for a document, "knjizenjePl"
    // for a payment. Both uses share one cursor, so it is set on every call. The result can fall
    // below zero: 100 with 120 matched gives -20.
    Currency Slobodno(const char* indeks, std::int64_t knjizenje, Currency iznos)
    {
        t_.zbrojevi->SetIndexName(indeks);
        return iznos - ZbrojZatvaranja(t_.zbrojevi, knjizenje);
    }

    void UcitajUplate(const Variant& sifra)
    {
        if (uplate_.ucitane) return;
        uplate_.ucitane = true;
        TTable* u = t_.uplate;
        u->CancelRange();
        u->SetIndexName("par_dokument_godina_broj");
        u->SetRange({sifra, Variant(3)}, {sifra, Variant(3)});
        for (u->First(); !u->Eof(); u->Next()) {
            Uplata up;
            up.id = IdentitetReda(u);
            // Cancelled payments get no position, so the total shown for payments leaves them out
            // too.
            if (Storniran(t_.storno, up.id.knjizenje)) continue;
            const Currency iznos = IznosPolja(u->FieldByName("Iznos"));
            up.slobodno = Slobodno("knjizenjePl", up.id.knjizenje, iznos);
            const int i = int(uplate_.sve.size());
            uplate_.sve.push_back(up);
            uplate_.redom.redom.push_back(i);
            uplate_.poOznaci[AnsiLowerCase(u->FieldByName("Zatvaranje")->AsString())].redom.push_back(i);
            // Equality means the matched sum is zero. The raw integer value is the key, so amounts
            // are compared exactly.
            if (up.slobodno == iznos) uplate_.netaknute[iznos.Raw()].push_back(i);
        }
    }

    void Zatvori(const IdentitetDokumenta& racun, Uplata& uplata, Currency iznos)
    {
        // Posting comes first: if it throws, neither the payment's rest nor the counts include a
        // matching that was not written.
        UpisiZatvaranje(t_.upis, racun, uplata.id, iznos);
        uplata.slobodno = uplata.slobodno - iznos;
        ++r_.zatvaranja;
        r_.iznos = r_.iznos + iznos;
        tijek_.Zatvoreno(r_.iznos);
    }

    // The reference rule and the in-order rule.
    void Redom(const Variant& sifra)
    {
        TTable* rn = t_.racuni;
        const std::string oznaka = rn->FieldByName("Zatvaranje")->AsString();
        // Without this, documents without a reference would meet the payments without one, which
        // are grouped under the empty key.
        if (pravilo_ == pzOznake && oznaka.empty()) return;
        const IdentitetDokumenta racun = IdentitetReda(rn);
        if (Storniran(t_.storno, racun.knjizenje)) return;
        Currency o = Slobodno("knjizenjeRn", racun.knjizenje, IznosPolja(rn->FieldByName("Iznos")));
        if (o == Currency()) return;
        UcitajUplate(sifra);
        Skupina* s = &uplate_.redom;
        if (pravilo_ == pzOznake) {
            auto it = uplate_.poOznaci.find(AnsiLowerCase(oznaka));
            if (it == uplate_.poOznaci.end()) return;
            s = &it->second;
        }
        const int uplata = int(uplate_.sve.size());
        // The place is kept in the group, so the next document resumes here. With payments of 60
        // and 70, a document of 100 uses up the 60, takes 40 from the 70 and returns without
        // advancing; the next document starts at that payment's remaining 30.
        for (; s->prvi < s->redom.size(); ++s->prvi) {
            Provjeri();
            Uplata& u = uplate_.sve[s->redom[s->prvi]];
            if (u.slobodno <= Currency()) continue;
            tijek_.Uplate(s->redom[s->prvi] + 1, uplata);
            if (u.slobodno >= o) {
                Zatvori(racun, u, o);
                return;  // the document is matched; the payment may keep an open rest
            }
            // Copied because Zatvori lowers u.slobodno through the reference.
            const Currency m = u.slobodno;
            o = o - m;
            Zatvori(racun, u, m);
        }
    }

    // The equal-amounts rule.
    void IstiIznos(const Variant& sifra)
    {
        TTable* rn = t_.racuni;
        const IdentitetDokumenta racun = IdentitetReda(rn);
        if (Storniran(t_.storno, racun.knjizenje)) return;
        const Currency iznos = IznosPolja(rn->FieldByName("Iznos"));
        const Currency o = Slobodno("knjizenjeRn", racun.knjizenje, iznos);
        // A difference means something is already matched, and this rule takes whole documents.
        if (o != iznos) return;
        UcitajUplate(sifra);
        auto it = uplate_.netaknute.find(o.Raw());
        // The first untouched payment of that amount ends the search; nothing
        // of zero or less is matched.
        if (it == uplate_.netaknute.end() || it->second.empty() || o <= Currency()) return;
        const int i = it->second.front();
        // Removed so that a second document of 250 gets the next payment of 250, if there is one.
        it->second.pop_front();
        tijek_.Uplate(i + 1, int(uplate_.sve.size()));
        Zatvori(racun, uplate_.sve[i], o);
    }

    const TabliceZatvaranja& t_;
    const PraviloZatvaranja pravilo_;
    TTijekZatvaranja& tijek_;
    // The caller's own object, so the counts reached so far survive an exception.
    RezultatZatvaranja& r_;
    UplatePartnera uplate_;
};

}  // namespace

void ZatvoriAutomatski(const TabliceZatvaranja& tablice, PraviloZatvaranja pravilo, TTijekZatvaranja& tijek,
                       RezultatZatvaranja& rezultat)
{
    Setnja(tablice, pravilo, tijek, rezultat).Pokreni();
}

std::string PorukaZatvaranja(KrajZatvaranja kraj, const RezultatZatvaranja& r)
{
    // A completed run gets no lead sentence; the text then begins with the results.
    std::string t;
    if (kraj == kzPrekinuto) t = "Prekikinuto zatvaranje od strane korisnika!\r\n\r\n";
    if (kraj == kzNeuspjelo) t = "Neuspješno zatvaranje stavaka!\r\n\r\n";
    t += "Rezultati zatvaranja\r\n\r\nUkupan broj partnera: " + std::to_string(r.partnera);
    t += "\r\nUkupni broj računa i ok: " + std::to_string(r.dokumenata);
    t += "\r\nUkupno zatvorenih stavaka: " + std::to_string(r.zatvaranja);
    t += "\r\nUkupni iznos zatvaranja: " + FormatZbroja(r.iznos);
    return t;
}

}  // namespace kontaro
