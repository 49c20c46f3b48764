// The counter-items and the subledger payments of a bank statement.
#include "kontaro/ledger/Izvod.h"

#include "kontaro/common/UpisDokumenta.h"
#include "kontaro/common/_0010000Func.h"

#include <map>
#include <tuple>
#include <vector>

namespace kontaro {

namespace {

constexpr int kUplata = 3;  // the subledgers' payment document

struct Stavka {
    std::string konto, opis, zatvaranje;
    Currency duguje, potrazuje;
    std::int64_t redbr = 0, jedinica = 0, partner = 0;
    int tip = 0;
    Variant datum;
};

// Reads the posting's items into memory in `Redbr` order, before a caller writes anything.
// UpisiProtustavke appends rows to the same posting afterwards, and a loop still walking the table
// could meet those new rows.
std::vector<Stavka> StavkeKnjizenja(TTable* s, std::int64_t knjizenje)
{
    s->CancelRange();
    s->SetIndexName("knjizenje_redbr");
    s->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
    std::vector<Stavka> stavke;
    // An empty number counts as 0, so an item with no `Kd_tip` is neither a customer's nor a
    // supplier's for the callers below.
    const auto broj = [s](const char* polje) {
        const TField* f = s->FieldByName(polje);
        return f->IsNull() ? std::int64_t(0) : f->AsInteger();
    };
    for (s->First(); !s->Eof(); s->Next()) {
        Stavka st;
        st.konto = s->FieldByName("Konto")->AsString();
        st.opis = s->FieldByName("Opis")->AsString();
        st.zatvaranje = s->FieldByName("Kd_zatvaranje")->AsString();
        st.duguje = IznosPolja(s->FieldByName("Duguje"));
        st.potrazuje = IznosPolja(s->FieldByName("Potrazuje"));
        st.redbr = broj("Redbr");
        st.jedinica = broj("Jedinica");
        st.partner = broj("Kd_partner");
        st.tip = int(broj("Kd_tip"));
        st.datum = s->FieldByName("Datum")->Value();
        stavke.push_back(std::move(st));
    }
    s->CancelRange();
    return stavke;
}

// The last value of a field on a cursor limited to a range (none: no range); 0 when empty.
std::int64_t Zadnji(TTable* t, const std::string& indeks, const std::vector<Variant>& raspon, const char* polje)
{
    // Any earlier range is dropped and the rows are read afresh, because the callers add 1 to the
    // result and a row written a moment ago has to count. The last row holds the highest value
    // only when the index orders the range by `polje`. With a last number of 41 the next document
    // takes 42; an empty range gives 0, so numbering starts at 1.
    t->CancelRange();
    t->Refresh();
    t->SetIndexName(indeks);
    if (!raspon.empty()) t->SetRange(raspon, raspon);
    std::int64_t zadnji = 0;
    if (!t->IsEmpty()) {
        t->Last();
        zadnji = t->FieldByName(polje)->AsInteger();
    }
    t->CancelRange();
    return zadnji;
}

using KljucUplate =
    std::tuple<std::int64_t, std::int64_t, std::string, std::string>;  // partner, amount, reference, text

// The payments a statement has written already, by what identifies their item.
std::map<KljucUplate, int> PostojeceUplate(TTable* t, const GlavaIzvoda& g)
{
    // The map counts equal payments instead of just noting them: two payments with the same
    // partner, amount, reference and text give 2, so they can account for two equal items of the
    // statement.
    std::map<KljucUplate, int> uplate;
    t->CancelRange();
    t->Refresh();
    t->SetIndexName("dokument_godina_broj");
    // The index narrows the rows to payments of the statement's year; the statement itself is not
    // part of the index, so its code and number are compared row by row.
    t->SetRange({Variant(kUplata), Variant(g.godina)}, {Variant(kUplata), Variant(g.godina)});
    for (t->First(); !t->Eof(); t->Next()) {
        if (t->FieldByName("NacinPlacanja")->AsInteger() != g.dokument ||
            t->FieldByName("BrojIzvoda")->AsInteger() != g.broj)
            continue;
        // The amount enters the key as its raw fixed-point integer, so equality is exact and no
        // rounding of a double can make a known payment look new.
        ++uplate[{t->FieldByName("Partner")->AsInteger(),
                  IznosPolja(t->FieldByName("Iznos")).Raw(),
                  t->FieldByName("Zatvaranje")->AsString(),
                  t->FieldByName("OpisKnj")->AsString()}];
    }
    t->CancelRange();
    return uplate;
}

}  // namespace

ProtuIznos ProtustavkaIznosi(Currency duguje, Currency potrazuje, int kdTip)
{
    // A customer item with debit -100 gives a bank item with debit 100, so both cancel on the
    // debit side. The same amounts with `kdTip` 0 are swapped instead, giving credit -100. An
    // ordinary credit of 100 gives debit 100 in either case.
    if (kdTip > 0 && (duguje < Currency() || potrazuje < Currency())) return {-duguje, -potrazuje};
    return {potrazuje, duguje};
}

// Works in two passes over the same list: the first counts the bank account's existing items, the
// second pairs each other item with one of them or writes the missing counter-item. Running it
// again on an unchanged posting therefore writes nothing.
int UpisiProtustavke(TTable* stavke, TTable* nove, std::int64_t knjizenje, const std::string& kontoBanke)
{
    const std::vector<Stavka> sve = StavkeKnjizenja(stavke, knjizenje);
    std::int64_t redbr = 0;
    std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t>, int> naBanci;  // unit, debit, credit
    for (const Stavka& s : sve) {
        // The maximum covers the bank account's items too, so the numbers given out below do not
        // collide with a counter-item already there.
        redbr = std::max(redbr, s.redbr);
        if (s.konto == kontoBanke) ++naBanci[{s.jedinica, s.duguje.Raw(), s.potrazuje.Raw()}];
    }
    int upisano = 0;
    for (const Stavka& s : sve) {
        // The bank account's own items get no counter-item; without this skip each run would
        // answer the counter-items of the run before.
        if (s.konto == kontoBanke) continue;
        const ProtuIznos iznos = ProtustavkaIznosi(s.duguje, s.potrazuje, s.tip);
        auto postoji = naBanci.find({s.jedinica, iznos.duguje.Raw(), iznos.potrazuje.Raw()});
        // Each existing bank item is used up by one match. With two items of credit 100 in one
        // unit and a single bank item of debit 100, the first item takes it and the second gets a
        // new row.
        if (postoji != naBanci.end() && postoji->second > 0) {
            --postoji->second;
            continue;
        }
        nove->Append();
        nove->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        nove->FieldByName("Redbr")->SetAsInteger(++redbr);
        nove->FieldByName("Datum")->SetValue(s.datum);
        nove->FieldByName("Opis")->SetAsString(s.opis);
        nove->FieldByName("Konto")->SetAsString(kontoBanke);
        nove->FieldByName("Jedinica")->SetAsInteger(s.jedinica);
        // Type 0 keeps the bank item out of PrenesiUplate, which takes types 1 and 2.
        nove->FieldByName("Kd_tip")->SetAsInteger(0);
        nove->FieldByName("Duguje")->SetAsFloat(iznos.duguje.ToDouble());
        nove->FieldByName("Potrazuje")->SetAsFloat(iznos.potrazuje.ToDouble());
        nove->Post();
        ++upisano;
    }
    return upisano;
}

// Looks up each customer or supplier item among the payments already there and writes a document
// for those not found. The two maps are filled once, before the loop, and are not extended with
// what the loop writes; two identical items on a first run therefore both become payments.
PrijenosUplata PrenesiUplate(TTable* stavke, const GlavaIzvoda& glava, TTable* dnekup, TTable* trazenjeKup,
                             TTable* dnedob, TTable* trazenjeDob, int godinaBrojeva)
{
    PrijenosUplata p;
    std::map<KljucUplate, int> kupci = PostojeceUplate(trazenjeKup, glava);
    std::map<KljucUplate, int> dobavljaci = PostojeceUplate(trazenjeDob, glava);
    for (const Stavka& s : StavkeKnjizenja(stavke, glava.knjizenje)) {
        if (s.tip != 1 && s.tip != 2) continue;
        const bool kupac = s.tip == 1;
        // A customer pays on the credit side and a supplier is paid on the debit side. A negative
        // amount is copied as it stands; zero alone is counted as having no amount.
        const Currency iznos = kupac ? s.potrazuje : s.duguje;
        if (iznos == Currency()) {
            ++p.bezIznosa;
            continue;
        }
        std::map<KljucUplate, int>& vec = kupac ? kupci : dobavljaci;
        auto postoji = vec.find({s.partner, iznos.Raw(), s.zatvaranje, s.opis});
        if (postoji != vec.end() && postoji->second > 0) {
            // Taking one off the count lets a second identical item through when a single payment
            // exists for the pair.
            --postoji->second;
            ++p.vecPreneseno;
            continue;
        }
        TTable* trazenje = kupac ? trazenjeKup : trazenjeDob;
        // Both numbers are looked up again for each item, since the document written for the
        // previous item has taken the last ones. `Knjizenje` runs over the whole table, `broj`
        // within the payments of `godinaBrojeva`.
        const std::int64_t knjizenje = Zadnji(trazenje, "", {}, "Knjizenje") + 1;
        const std::int64_t broj =
            Zadnji(trazenje, "dokument_godina_broj", {Variant(kUplata), Variant(godinaBrojeva)}, "Broj") + 1;
        GlavaDokumenta d;
        d.knjizenje = knjizenje;
        d.dokument = kUplata;
        d.godina = glava.godina;
        d.broj = broj;
        d.datum = glava.datum;
        d.partner = s.partner;
        d.opis = s.opis;
        d.iznos = iznos.ToDouble();
        d.zatvaranje = s.zatvaranje;
        // The statement's code and number are what PostojeceUplate filters on in a later run; a
        // payment stored without them would not be recognised and its item would be copied again.
        d.nacinPlacanja = glava.dokument;
        d.brojIzvoda = glava.broj;
        d.dokumTem = kupac ? 52 : 54;
        d.brojTemeljnice = 1;
        UpisiDokument(kupac ? dnekup : dnedob, nullptr, d);
        ++p.preneseno;
    }
    return p;
}

std::string PorukaPrijenosa(const PrijenosUplata& p)
{
    std::string poruka = p.preneseno == 0
                             ? std::string("Nije bilo prijenosa stavaka izvoda u saldakonti...")
                             : "Bilo je " + std::to_string(p.preneseno) + " prijenosa stavaka izvoda u saldakonti...";
    // The extra lines appear just for counts above zero. When all payments were there already, the
    // text says that nothing was copied and this line gives the reason.
    if (p.vecPreneseno > 0)
        poruka += "\r\nStavaka već prenesenih u saldakonti (nisu ponovo prenesene): " + std::to_string(p.vecPreneseno);
    if (p.bezIznosa > 0) poruka += "\r\nStavaka bez iznosa uplate (nisu prenesene): " + std::to_string(p.bezIznosa);
    return poruka;
}

}  // namespace kontaro
