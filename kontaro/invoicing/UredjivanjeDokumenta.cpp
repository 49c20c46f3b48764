// The head's change, save and deletion and the items' renumbering that the
// invoicing document windows share, under their module locks.
#include "kontaro/invoicing/UredjivanjeDokumenta.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/invoicing/StavkeDokumenta.h"
#include "platform/base/Errors.h"
#include "platform/db/Table.h"

namespace kontaro {

// Changes, saves and deletes a document's head and renumbers its items, on cursors that the
// calling window passes in. For a change or a deletion the list cursor names the document, and the
// head is then sought again by year and number on the edit cursor, which does the writing. Save,
// deletion and renumbering write inside a transaction, free whatever lock they took on success and
// failure alike, and reread the lists last.
void IzmijeniGlavu(TTable* trazenje, TTable* glave, TTable* glava, KljucGlave kljuc,
                   const std::function<void()>& izmjena, const std::function<void()>& pregled)
{
    // A range left by earlier work would make IsEmpty below answer for that range and not for the
    // whole table.
    trazenje->CancelRange();
    trazenje->Refresh();
    if (trazenje->IsEmpty() || glave->IsEmpty()) return;
    try {
        glava->Refresh();
        if (!glava->Locate("Godina;Broj", {glave->FieldByName("Godina")->Value(), glave->FieldByName("Broj")->Value()}))
            throw Exception("Zapis nije nađen");
        kljuc.godina = glava->FieldByName("Godina")->Value();
        kljuc.broj = glava->FieldByName("Broj")->Value();
        glava->Edit();
        izmjena();
    } catch (const EAbort&) {
        // An abort raised on purpose goes on to the caller without Cancel, `pregled` or the
        // message, so this handler has to stand before the general one.
        throw;
    } catch (const std::exception&) {
        if (glava->State() != dsBrowse) glava->Cancel();
        pregled();
        PorukaDlg({"", "greska"}, {"OK"}, "Zapis je zaključan !");
    }
}

bool SpremiGlavu(TTable* glava, TTable* brava, TTable* stavkeTrazenja, TTable* glave, TTable* stavka, KljucGlave kljuc)
{
    if (glava->State() != dsInsert && glava->State() != dsEdit) return false;
    // Set before the post, so a failure that puts no text of its own here still has one to show.
    PorukaGreske = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";
    if (!ZakljucajTablice({brava})) return false;
    try {
        Transakcija t(glava);
        glava->Post();
        t.Potvrdi();
    } catch (const std::exception&) {
        try {
            stavkeTrazenja->Refresh();
        } catch (const std::exception&) {}
        OtkljucajTablice({brava});
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return false;
    }
    kljuc.godina = glava->FieldByName("Godina")->Value();
    kljuc.broj = glava->FieldByName("Broj")->Value();
    try {
        // The post ended the edit state; the head is taken again while `brava` is still held.
        glava->Edit();
    } catch (const std::exception&) {
        // held by nobody else a moment ago; the items go on without the hold
    }
    OtkljucajTablice({brava});
    try {
        glave->Refresh();
        glave->Locate("Godina;Broj", {kljuc.godina, kljuc.broj});
        stavka->Refresh();
    } catch (const std::exception&) {}
    return true;
}

void ObrisiDokument(TTable* glave, TTable* glava, TTable* stavkeTrazenja, TTable* stavke, TTable* brava,
                    const std::function<std::string(const Variant& godina, const Variant& broj)>& pitanje)
{
    if (glave->IsEmpty()) return;
    // Copied before the question and the refreshes, so the document named in the question is the
    // one deleted even if the list cursor moves.
    const Variant godina = glave->FieldByName("Godina")->Value();
    const Variant broj = glave->FieldByName("Broj")->Value();
    if (PorukaDlg({"", "obavijest"}, {"&Odustani", "&Briši"}, pitanje(godina, broj)) != 2) return;
    if (brava && !ZakljucajTablice({brava})) return;
    const auto otkljucaj = [brava] {
        if (brava) OtkljucajTablice({brava});
    };
    try {
        glava->Refresh();
        if (!glava->Locate("Godina;Broj", {godina, broj})) throw Exception("Zapis nije nađen");
        Transakcija t(glava);
        // Edit comes before the items are touched: a head that cannot be held throws here, with
        // nothing deleted yet.
        glava->Edit();
        ObrisiStavkeDokumenta(stavkeTrazenja, godina, broj);
        glava->Delete();
        t.Potvrdi();
    } catch (const std::exception&) {
        if (glava->State() != dsBrowse) glava->Cancel();
        otkljucaj();
        try {
            // The item deletion may have stopped halfway with its range still set on this cursor.
            stavkeTrazenja->CancelRange();
            glava->Refresh();
            glave->Refresh();
        } catch (const std::exception&) {}
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return;
    }
    otkljucaj();
    PustiZvuk("brisanje_jednog_zapisa");
    glave->Refresh();
    stavke->Refresh();
}

void RenumerirajStavke(TTable* brava, TTable* glava, TTable* stavkeTrazenja, TTable* stavke, TTable* stavka)
{
    if (!ZakljucajTablice({brava})) return;
    TTable* l = stavkeTrazenja;
    try {
        const Variant godina = glava->FieldByName("Godina")->Value(), broj = glava->FieldByName("Broj")->Value();
        Transakcija t(l);
        RenumerirajStavkeDokumenta(l, godina, broj);
        t.Potvrdi();
    } catch (const std::exception&) {
        // The transaction object is already gone here; the cursor is brought back to browsing and
        // to the whole table for its next user.
        if (l->State() != dsBrowse) l->Cancel();
        l->CancelRange();
    }
    OtkljucajTablice({brava});
    try {
        stavke->Refresh();
        stavka->Refresh();
    } catch (const std::exception&) {}
}

}  // namespace kontaro
