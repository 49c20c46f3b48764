// Order heads: the new order with its proposed number and texts, change, the
// head check inside every post, the save under `_lockRob` (a new year or
// number carrying the items in the same transaction) and deletion.
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/StavkeDokumenta.h"
#include "kontaro/invoicing/_2500200Narudzbe.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

bool BezStavki(TTable* stavke, const Variant& godina, const Variant& broj)
{
    VratiIndeks vrati(stavke);
    stavke->CancelRange();
    if (stavke->IndexName() != "god_broj_redbr") stavke->SetIndexName("god_broj_redbr");
    stavke->SetRange({godina, broj}, {godina, broj});
    return stavke->IsEmpty();
}

}  // namespace

void Tfm2500200Narudzbe::bbUnosClick(TObject*)
{
    staraGodina_ = stariBroj_ = Variant::Null();
    TTable* u = Glava();
    try {
        u->Append();
        PostaviStanje(kUnosGlave);
        TTable* zadnji = trazenje_.taNaru;
        zadnji->CancelRange();
        if (zadnji->IndexName() != "god_broj") zadnji->SetIndexName("god_broj");
        zadnji->Refresh();
        zadnji->Last();
        u->FieldByName("Godina")->SetAsInteger(TekstUBroj(TekucaGodina));
        u->FieldByName("Broj")->SetAsInteger(zadnji->IsEmpty() ? 1 : zadnji->FieldByName("Broj")->AsInteger() + 1);
        u->FieldByName("Datum")->SetAsDateTime(Date());
        for (auto [ime, sifra] : {std::pair{"TekstPrije", 1}, std::pair{"TekstIza", 2}})
            if (pregled_.taVri_sif->FindKey({Variant("tekst_narudzba"), Variant(sifra)}))
                u->FieldByName(ime)->SetAsString(pregled_.taVri_sif->FieldByName("Tekst")->AsString());
        PageControl->SetActivePage(pgEkran);
        ZbrojUredjivanja();
        FokusNa(deVeza);
        sbEkran->ScrollTo(0, 0);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        PostaviStanje(kPregled);
    }
}

void Tfm2500200Narudzbe::bbIzmjenaClick(TObject*)
{
    TTable* t = trazenje_.taNaru;
    t->CancelRange();
    t->Refresh();
    if (t->IsEmpty() || Glave()->IsEmpty()) return;
    TTable* u = Glava();
    try {
        u->Refresh();
        if (!u->Locate("Godina;Broj", {Glave()->FieldByName("Godina")->Value(), Glave()->FieldByName("Broj")->Value()}))
            throw Exception("Zapis nije nađen");
        staraGodina_ = u->FieldByName("Godina")->Value();
        stariBroj_ = u->FieldByName("Broj")->Value();
        u->Edit();
        PostaviStanje(kIzmjenaGlave);
        PageControl->SetActivePage(pgEkran);
        FokusNa(deVeza);
        ZbrojUredjivanja();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        if (u->State() != dsBrowse) u->Cancel();
        PostaviStanje(kPregled);
        PorukaDlg({"", "greska"}, {"OK"}, "Zapis je zaključan !");
    }
}

void Tfm2500200Narudzbe::bbOdustaniClick(TObject*)
{
    PostaviStanje(kPregled);
}

// --- head check ---------------------------------------------------------------------

void Tfm2500200Narudzbe::ProvjeriGlavu()
{
    TTable* u = Glava();
    PageControl->SetActivePage(pgEkran);
    TTable* l = trazenje_.taNaru;
    l->Refresh();
    const int godina = int(u->FieldByName("Godina")->AsInteger());
    const int broj = int(u->FieldByName("Broj")->AsInteger());
    const bool noviKljuc =
        staraGodina_.IsNull() || godina != staraGodina_.AsInteger() || broj != stariBroj_.AsInteger();
    if (noviKljuc) {
        const int slobodan = SlobodanBrojRacuna(l, godina, broj);
        if (slobodan != broj) {
            u->FieldByName("Broj")->SetAsInteger(slobodan);
            OdbijUnos("Godina i broj dokumenta su već evidentirani, stavljam sljedeći veći broj!", deBroj);
        }
    }
    TField* partner = u->FieldByName("Partner");
    if (partner->IsNull() || !pregled_.taPartneri->FindKey({partner->Value()}))
        OdbijUnos("Šifra partnera ne postoji!", dePartner);
    // Only a head that passes carries its items, in the save's transaction.
    if (noviKljuc && !staraGodina_.IsNull())
        PrenesiStavkeDokumenta(trazenje_.taNaruSt, staraGodina_, stariBroj_, godina, broj);
}

// --- save ---------------------------------------------------------------------------

void Tfm2500200Narudzbe::bbSpremiGlavuClick(TObject*)
{
    TTable* u = Glava();
    if (u->State() != dsInsert && u->State() != dsEdit) return;
    PorukaGreske = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";
    if (!ZakljucajTablice({pregled_.taLockRob})) return;
    try {
        Transakcija t(u);
        u->Post();
        t.Potvrdi();
    } catch (const std::exception&) {
        try {
            trazenje_.taNaruSt->Refresh();
        } catch (const std::exception&) {}
        OtkljucajTablice({pregled_.taLockRob});
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return;
    }
    staraGodina_ = u->FieldByName("Godina")->Value();
    stariBroj_ = u->FieldByName("Broj")->Value();
    try {
        u->Edit();
    } catch (const std::exception&) {
        // held by nobody else a moment ago; the items go on without the hold
    }
    OtkljucajTablice({pregled_.taLockRob});
    try {
        Glave()->Refresh();
        Glave()->Locate("Godina;Broj", {staraGodina_, stariBroj_});
        Stavka()->Refresh();
    } catch (const std::exception&) {}
    ZbrojUredjivanja();
    if (BezStavki(trazenje_.taNaruSt, staraGodina_, stariBroj_))
        bbUnosStavkeClick(nullptr);
    else
        PostaviStanje(kPregledStavaka);
    sbEkran->ScrollTo(0, bevTopStavke->Top());
}

// --- delete -------------------------------------------------------------------------

void Tfm2500200Narudzbe::bbBrisanjeClick(TObject*)
{
    TTable* p = Glave();
    if (p->IsEmpty()) return;
    const Variant godina = p->FieldByName("Godina")->Value();
    const Variant broj = p->FieldByName("Broj")->Value();
    if (PorukaDlg({"", "obavijest"}, {"&Odustani", "&Briši"}, "Brisanje tekuće narudžbe sa stavkama?!") != 2) return;
    if (!ZakljucajTablice({pregled_.taLockRob})) return;
    TTable* u = Glava();
    try {
        u->Refresh();
        if (!u->Locate("Godina;Broj", {godina, broj})) throw Exception("Zapis nije nađen");
        Transakcija t(u);
        u->Edit();
        ObrisiStavkeDokumenta(trazenje_.taNaruSt, godina, broj);
        u->Delete();
        t.Potvrdi();
    } catch (const std::exception&) {
        if (u->State() != dsBrowse) u->Cancel();
        OtkljucajTablice({pregled_.taLockRob});
        try {
            trazenje_.taNaruSt->CancelRange();
            u->Refresh();
            p->Refresh();
        } catch (const std::exception&) {}
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return;
    }
    OtkljucajTablice({pregled_.taLockRob});
    PustiZvuk("brisanje_jednog_zapisa");
    p->Refresh();
    Stavke()->Refresh();
}

}  // namespace kontaro
