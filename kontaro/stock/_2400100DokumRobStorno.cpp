// The stock document window's "Storniraj": the question, the reversal under
// `_lockRob` with the wait window, and the message that closes it.
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "kontaro/stock/StornoDokumentaRobe.h"
#include "kontaro/stock/_2400100DokumRob.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

// Reverses the document in hand in Glave() after a confirmation, holding the lock on
// pregled_.taLockRob meanwhile. The result text starts as failure, so a refused lock or an
// exception ends in that same message. Once confirmed, whatever the outcome, the window is
// refreshed and put back on the document.
void Tfm2400100DokumRob::bbStornirajClick(TObject*)
{
    TTable* b = Glave();
    if (vrsta_ == kStornoRobe || b->IsEmpty()) return;
    // The answer is the button's position counted from 1, so 2 is "Storniraj" and anything else
    // leaves the document alone.
    if (PorukaDlg({""}, {"Prekid", "Storniraj"}, "Storniranje tekućeg dokumenta?!") != 2) return;
    std::string poruka = "Neuspjelo storniranje";
    TTable* brava = pregled_.taLockRob;
    if (ZakljucajTablice({brava})) {
        CekajProzor("otvori", {"", "Storniranje u toku..."});
        StornoRobe storno;
        storno.skladiste = skladiste_;
        storno.godina = int(StrToInt(TekucaGodina));
        storno.datum = Date();
        TTable* sifrarnik = pregled_.taVri_sif;
        storno.nazivVrste = [sifrarnik](int vrsta) -> std::string {
            // The register's name comes first, then the built-in kind's; a kind found in neither
            // gives an empty text.
            if (NadjiPoIndeksu(sifrarnik, "", {Variant("dokum_rob"), Variant(vrsta)}))
                return sifrarnik->FieldByName("Naziv")->AsString();
            const VrstaDokumentaRobe* v = VrstaRobe(vrsta);
            return v ? std::string(v->naziv) : std::string();
        };
        try {
            StornirajDokumentRobe(
                pomocni_, pregled_.taDneGk, int(b->FieldByName("Knjizenje")->AsInteger()), storno, poruka);
        } catch (const std::exception&) {
            poruka = "Neuspjelo storniranje";
        }
        OtkljucajTablice({brava});
    }
    PorukaDlg({"Obavijest"}, {"OK"}, poruka);
    // Taken before Osvjezi(), so that the Locate after it still knows which document to return to.
    const Variant knjizenje = b->FieldByName("Knjizenje")->Value();
    Osvjezi();
    try {
        b->Locate("Knjizenje", {knjizenje});
    } catch (const std::exception&) {}
}

}  // namespace kontaro
