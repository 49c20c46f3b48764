// The reversal of a stock document and of a transfer's two sides, in one transaction.
#include "kontaro/stock/StornoDokumentaRobe.h"

#include "kontaro/common/BrojeviRobe.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/UpisDokumenta.h"
#include "kontaro/common/UpisKnjizenja.h"
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "kontaro/stock/UpisDokumentaRobe.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <vector>

namespace kontaro {

namespace {

// What a reversal copies of the reversed head.
struct Glava {
    // Plain copies, because the cursor they come from soon moves on to the reversal's own head.
    int knjizenje, vrsta, skladiste, godina, broj;
    // Kept as variants so that a null in the reversed head is written to the reversal as null and
    // not as 0.
    Variant partner, mskl01, dokumTem;
};

// The values are listed in the order of Glava's fields; reordering either one alone would silently
// swap numbers of the same type.
Glava ProcitajGlavu(TTable* g)
{
    return {int(g->FieldByName("Knjizenje")->AsInteger()),
            int(g->FieldByName("Dokument")->AsInteger()),
            int(g->FieldByName("Skladiste")->AsInteger()),
            int(g->FieldByName("Godina")->AsInteger()),
            int(g->FieldByName("Broj")->AsInteger()),
            g->FieldByName("Partner")->Value(),
            g->FieldByName("Mskl01")->Value(),
            g->FieldByName("DokumTem")->Value()};
}

// A null amount counts as zero, and 12.50 becomes -12.50.
Currency Negirano(const TField* polje)
{
    return Currency::Zero() - Currency::FromDouble(polje->IsNull() ? 0.0 : polje->AsFloat());
}

// Writes the reversal of `h`; its movements undone in h's warehouse with h's kind.
void Storniraj(TData& d, TTable* dnegk, const Glava& h, const StornoRobe& storno)
{
    TTable* g = d.taDnerob;
    TTable* s = d.taStavrob;
    TTable* t = d.taTemrob;
    // The three numbers are fetched before Append, while `g` holds no half-filled record. For a
    // transfer's second side this runs after the first reversal's head is posted.
    const int knjizenje = SljedeceKnjizenjeRobe(g);
    const int broj = SljedeciBrojRobe(g, storno.skladiste, kStornoRobe, storno.godina);
    // A null voucher kind becomes 0 only for fetching the number; the head and the counter-lines
    // below still treat it as null.
    const int dokumTem = int(h.dokumTem.IsNull() ? 0 : h.dokumTem.AsInteger());
    const int temeljnica = SljedeciBroj(dnegk, dokumTem, storno.godina);

    g->SetIndexName("");
    g->Append();
    g->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
    g->FieldByName("Dokument")->SetAsInteger(kStornoRobe);
    g->FieldByName("Godina")->SetAsInteger(storno.godina);
    g->FieldByName("Broj")->SetAsInteger(broj);
    g->FieldByName("Datum")->SetAsDateTime(storno.datum);
    // The reversal stands in the reversed document's warehouse, though its number came from the
    // sequence of `storno.skladiste`. On a transfer's receiving side the two can differ.
    g->FieldByName("Skladiste")->SetAsInteger(h.skladiste);
    g->FieldByName("Partner")->SetValue(h.partner);
    // `nazivVrste` may be left unset, and calling an empty std::function would throw, so the name
    // is then simply left out.
    const std::string naziv = storno.nazivVrste ? storno.nazivVrste(h.vrsta) : std::string();
    // A kind named "Primka" with number 12 gives "Stornirano: Primka 12"; the text is cut to 80
    // characters.
    g->FieldByName("Opisknj")->SetAsString(Copy("Stornirano: " + naziv + " " + std::to_string(h.broj), 1, 80));
    g->FieldByName("Mskl01")->SetValue(h.mskl01);
    // This link is what StornirajDokumentRobe searches to refuse a second reversal, and what
    // ObrisiDokumentRobe follows to learn the kind of the reversed document.
    g->FieldByName("KnjStornirano")->SetAsInteger(h.knjizenje);
    g->FieldByName("DokumTem")->SetValue(h.dokumTem);
    g->FieldByName("BrojTemeljnice")->SetAsInteger(temeljnica);
    g->Post();

    // The reversed items, read before any reversal item is appended.
    struct Red {
        int redbr;
        KretanjeRobe k;
        // Held apart from `k`, where the old price is a plain amount, so that a null is copied as
        // null.
        Variant staraCijena;
    };
    std::vector<Red> stavke;
    Stavke(s, h.knjizenje);
    for (; !s->IsEmpty() && !s->Eof(); s->Next())
        stavke.push_back(
            {int(s->FieldByName("Redbr")->AsInteger()), KretanjeStavke(*s), s->FieldByName("StaraCijena")->Value()});
    // The range covers only the reversed document, so it is lifted before rows of another
    // `knjizenje` are appended.
    s->CancelRange();
    for (const Red& r : stavke) {
        s->Append();
        s->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        s->FieldByName("Redbr")->SetAsInteger(r.redbr);
        s->FieldByName("Sifra")->SetAsInteger(r.k.sifra);
        // The sign changes but the column does not: an Ulaz of 10 becomes an Ulaz of -10, not an
        // Izlaz of 10.
        s->FieldByName("Ulaz")->SetAsFloat((Currency::Zero() - r.k.ulaz).ToDouble());
        s->FieldByName("Izlaz")->SetAsFloat((Currency::Zero() - r.k.izlaz).ToDouble());
        s->FieldByName("Cijena")->SetAsFloat(r.k.cijena.ToDouble());
        s->FieldByName("StaraCijena")->SetValue(r.staraCijena);
        s->FieldByName("Skladiste")->SetAsInteger(h.skladiste);
        s->FieldByName("Datum")->SetAsDateTime(storno.datum);
        s->Post();
        // The stock gets the original movement with direction -1 and the original kind. Passing
        // the negated quantities here would turn the sign twice and repeat the movement. For an
        // Ulaz of 10 the stock quantity passed on is -10.
        if (!PomakniZalihu(d, h.vrsta, h.skladiste, r.k, -1)) throw OdbijenaZaliha(r.k.sifra);
    }

    // The counter-lines negated, each on its own side.
    std::vector<StavkaDokumenta> protustavke;
    Stavke(t, h.knjizenje);
    for (; !t->IsEmpty() && !t->Eof(); t->Next()) {
        StavkaDokumenta p;
        p.redbr = t->FieldByName("Redbr")->AsInteger();
        p.konto = t->FieldByName("Konto")->AsString();
        // Debit stays debit and credit stays credit: a Duguje of 100 becomes a Duguje of -100, so
        // the two documents sum to zero on each side.
        p.duguje = Negirano(t->FieldByName("Duguje")).ToDouble();
        p.potrazuje = Negirano(t->FieldByName("Potrazuje")).ToDouble();
        const TField* j = t->FieldByName("Jedinica");
        p.jedinica = j->IsNull() ? 0 : j->AsInteger();
        protustavke.push_back(p);
    }
    t->CancelRange();
    GlavaDokumenta glava;
    glava.knjizenje = knjizenje;
    // Set only when the reversed head has a voucher kind; otherwise the field keeps its default.
    if (!h.dokumTem.IsNull()) glava.dokumTem = dokumTem;
    glava.brojTemeljnice = temeljnica;
    UpisiStavkeDokumenta(t, glava, protustavke);
}

}  // namespace

bool StornirajDokumentRobe(TData& d, TTable* dnegk, int knjizenje, const StornoRobe& storno, std::string& poruka)
{
    TTable* g = d.taDnerob;
    TTable* s = d.taStavrob;
    TTable* t = d.taTemrob;
    VratiIndeks vg(g), vs(s), vt(t);
    // The message for the ways out that set none of their own, such as a document that is not
    // found.
    poruka = "Neuspjelo storniranje";
    try {
        // Read afresh so that a reversal made meanwhile on another workstation is seen by the
        // check that follows.
        g->Refresh();
        if (PostojiKljuc(g, "knjstornirano", {Variant(knjizenje)})) {
            poruka = "Dokument je već storniran!";
            return false;
        }
        g->SetIndexName("");
        if (!g->FindKey({Variant(knjizenje)})) return false;
        // A copy is needed because Storniraj moves `g`, while the search for the receiving side
        // still needs the issuing head's values.
        const Glava izdaje = ProcitajGlavu(g);
        // Mskl01 of 1 marks the receiving side. Reversing from there would leave out the issuing
        // document, since only the issuing side leads on to its partner.
        if (izdaje.vrsta == kMedjuskladisnica && izdaje.mskl01.AsInteger() == 1) {
            poruka = "Međuskladišnica se stornira preko međuskladišnice izlaza!";
            return false;
        }
        // Opened only after the refusals, so those return without having begun any write.
        Transakcija tr(g);
        s->Refresh();
        t->Refresh();
        Storniraj(d, dnegk, izdaje, storno);
        // The receiving head has the partner's warehouse with the same year and number.
        // NadjiPrijem leaves `g` on it, which is why ProcitajGlavu can read it at once. Without a
        // receiving document only the issuing one is reversed.
        if (izdaje.vrsta == kMedjuskladisnica && !izdaje.partner.IsNull() &&
            NadjiPrijem(g, int(izdaje.partner.AsInteger()), izdaje.godina, izdaje.broj))
            Storniraj(d, dnegk, ProcitajGlavu(g), storno);
        tr.Potvrdi();
    } catch (const std::exception& e) {
        // A refused movement is told apart from other failures by its type, so the user learns
        // which article stopped the reversal.
        const auto* odbijena = dynamic_cast<const OdbijenaZaliha*>(&e);
        poruka = odbijena ? "Dokument nije storniran.\r\n" + std::string(e.what())
                          : "Neuspjelo storniranje, pokušajte ponovo!";
        // The transaction is rolled back: the cursors read the store afresh.
        for (TTable* x : {d.taZalrob, s, t, g}) try {
                // A half-filled insert is dropped first, then the range, and only then is the
                // table read again.
                if (x->State() != dsBrowse) x->Cancel();
                x->CancelRange();
                x->Refresh();
            } catch (const std::exception&) {}
        return false;
    }
    // The reversal is already committed here, so a failed refresh is passed over and must not turn
    // the result into a failure.
    for (TTable* x : {s, t, g}) try {
            x->Refresh();
        } catch (const std::exception&) {}
    poruka = "Dokument je uspješno storniran!!";
    return true;
}

}  // namespace kontaro
