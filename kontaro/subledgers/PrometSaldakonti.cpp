// The turnover of a ledger's documents and its panel.
#include "kontaro/subledgers/PrometSaldakonti.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/NumberFormat.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// The interval counts documents added to the sums, not rows read: 10000 added documents report at
// 4096, at 8192 and once more at the end.
constexpr std::int64_t kKorakNapretka = 4096;

}  // namespace

// Works in two steps: the kind picks the invoice or the payment side, then the ledger turns that
// side into debit or credit. A supplier payment of 100 gives stranaRacuna false, which differs
// from dobavljaci true, so it adds 100 to the debit. A kind outside the four leaves both the sums
// and the count as they were.
void DodajDokument(const StranaSaldakonti& strana, PrometDokumenata& promet, int dokument, int dokumTem, Currency iznos)
{
    bool stranaRacuna;  // the side invoices and notices go to
    switch (dokument) {
        case vdRacun:
        case vdObavijest: stranaRacuna = true; break;
        case vdUplata: stranaRacuna = false; break;
        // A storno's kind doesn't tell what it cancels, so the voucher code decides: the ledger's
        // invoice voucher puts it on the invoice side, any other code on the payment side.
        case vdStorno: stranaRacuna = dokumTem == strana.temeljnicaRacuna; break;
        default: return;
    }
    // Customers' invoices are debit, suppliers' credit.
    if (stranaRacuna != strana.dobavljaci)
        promet.duguje = promet.duguje + iznos;
    else
        promet.potrazuje = promet.potrazuje + iznos;
    ++promet.dokumenata;
}

namespace {

// Walks whatever range and index the caller has set, so PrometPartnera and PrometDnevnika differ
// only in how they prepare the cursor. The cursor ends at Eof.
PrometDokumenata Zbroji(const StranaSaldakonti& strana, TTable* t,
                        const std::function<void(const PrometDokumenata&)>& napredak)
{
    PrometDokumenata promet;
    // The fields are looked up by name once, before the walk, and not again for every row.
    TField* dokument = t->FieldByName("Dokument");
    TField* tem = t->FieldByName("DokumTem");
    TField* iznos = t->FieldByName("Iznos");
    for (t->First(); !t->Eof(); t->Next()) {
        DodajDokument(strana, promet, int(dokument->AsInteger()), int(tem->AsInteger()), IznosPolja(iznos));
        if (napredak && promet.dokumenata % kKorakNapretka == 0) napredak(promet);
    }
    // The last call delivers the remainder after the last full interval, and the only figures of a
    // short year.
    if (napredak) napredak(promet);
    return promet;
}

}  // namespace

PrometDokumenata PrometPartnera(const StranaSaldakonti& strana, TTable* dokumenti, const Variant& partner)
{
    // The old range goes first, as it belongs to the index that may be replaced next. The new
    // range and the index stay set on the caller's cursor after the return.
    dokumenti->CancelRange();
    if (dokumenti->IndexName() != "partner_knjizenje") dokumenti->SetIndexName("partner_knjizenje");
    dokumenti->SetRange({partner}, {partner});
    return Zbroji(strana, dokumenti, {});
}

PrometDokumenata PrometDnevnika(const StranaSaldakonti& strana, TTable* dokumenti,
                                const std::function<void(const PrometDokumenata&)>& napredak)
{
    dokumenti->CancelRange();
    // The empty name selects the table's primary order.
    if (!dokumenti->IndexName().empty()) dokumenti->SetIndexName("");
    dokumenti->Refresh();
    return Zbroji(strana, dokumenti, napredak);
}

void PrikaziPromet(const PrometDokumenata& p, TLabel* duguje, TLabel* potrazuje, TLabel* saldoDug, TLabel* saldoPot)
{
    duguje->SetCaption(FormatIznosa(p.duguje));
    potrazuje->SetCaption(FormatIznosa(p.potrazuje));
    // The difference goes to the larger side only: debit 500 and credit 300 show 200 under
    // saldoDug and clear saldoPot. Equal sums clear both.
    saldoDug->SetCaption(p.duguje > p.potrazuje ? FormatIznosa(p.duguje - p.potrazuje) : "");
    saldoPot->SetCaption(p.potrazuje > p.duguje ? FormatCurr(",0.00########;;", p.potrazuje - p.duguje) : "");
}

PanelPrometa NapraviPanelPrometa(TComponent* vlasnik, TWinControl* roditelj, const StranaSaldakonti& strana,
                                 bool kartica)
{
    return NapraviPanelPrometa(
        vlasnik, roditelj, NatpisiPrometa{strana.natpisDuguje, strana.natpisPotrazuje, kartica, true});
}

void IzracunajPrometDnevnika(const StranaSaldakonti& strana, TTable* dokumenti, const PanelPrometa& panel)
{
    // Only the first button, "Izračun", gives 1; any other answer leaves the labels untouched.
    if (PorukaDlg({}, {"Izračun", "Prekid"}, "Postupak izračunavanja prometa cijelog dnevnika...?") != 1) return;
    CekajProzor("otvori", {"Izračun prometa dnevnika"});
    try {
        panel.lbDnevnikDuguje->SetCaption(FormatIznosa({}));
        panel.lbDnevnikPotrazuje->SetCaption(FormatIznosa({}));
        const PrometDokumenata p = PrometDnevnika(strana, dokumenti, [&panel](const PrometDokumenata& tekuci) {
            panel.lbDnevnikDuguje->SetCaption(FormatIznosa(tekuci.duguje));
            panel.lbDnevnikPotrazuje->SetCaption(FormatIznosa(tekuci.potrazuje));
            // The walk runs in the window's own thread, so the new captions are painted only when
            // the waiting messages are handled here.
            Application->ProcessMessages();
        });
        PrikaziPromet(
            p, panel.lbDnevnikDuguje, panel.lbDnevnikPotrazuje, panel.lbDnevnikSaldoDug, panel.lbDnevnikSaldoPot);
        CekajProzor("zatvori", {});
    } catch (const std::exception&) {
        // The wait window is closed on this path too, and before the message, so that it doesn't
        // stay open behind the dialog.
        CekajProzor("zatvori", {});
        PorukaDlg({}, {"OK"}, "Greška prilikom izračuna!");
    }
}

}  // namespace kontaro
