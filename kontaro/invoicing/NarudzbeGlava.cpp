// Order heads: the new order with its proposed number and texts, change, the
// head check inside every post, the save under `_lockRob` (a new year or
// number carrying the items in the same transaction) and deletion.
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/StavkeDokumenta.h"
#include "kontaro/invoicing/UredjivanjeDokumenta.h"
#include "kontaro/invoicing/_2500200Narudzbe.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// The bounds name only year and number, leaving the item number open, so any item of the order
// falls in the range. IsEmpty is evaluated before `vrati` is destroyed, so the answer belongs to
// this range.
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
    // A null old key marks a new order: ProvjeriGlavu then treats the key as new and has no items
    // to carry.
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
        // Proposes 1 for an empty table, otherwise the last row's number plus one, so 41 gives 42.
        // It is only a proposal, and ProvjeriGlavu looks for a free number again.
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
    // The form supplies only its tables, the old key and two state changes: one opens the head for
    // editing, the other returns to kPregled.
    IzmijeniGlavu(
        trazenje_.taNaru,
        Glave(),
        Glava(),
        {staraGodina_, stariBroj_},
        [this] {
            PostaviStanje(kIzmjenaGlave);
            PageControl->SetActivePage(pgEkran);
            FokusNa(deVeza);
            ZbrojUredjivanja();
        },
        [this] { PostaviStanje(kPregled); });
}

void Tfm2500200Narudzbe::bbOdustaniClick(TObject*)
{
    PostaviStanje(kPregled);
}

// --- head check ---------------------------------------------------------------------

void Tfm2500200Narudzbe::ProvjeriGlavu()
{
    // The key is settled first, then the partner, and the items are moved last, because moving
    // them changes other rows.
    TTable* u = Glava();
    PageControl->SetActivePage(pgEkran);
    TTable* l = trazenje_.taNaru;
    l->Refresh();
    const int godina = int(u->FieldByName("Godina")->AsInteger());
    const int broj = int(u->FieldByName("Broj")->AsInteger());
    // The null test comes first so that an empty old key is never read as a number. Changing
    // 2024/15 to 2024/18 makes the key new; leaving it at 2024/15 skips the search, which would
    // otherwise meet the order's own row.
    const bool noviKljuc =
        staraGodina_.IsNull() || godina != staraGodina_.AsInteger() || broj != stariBroj_.AsInteger();
    if (noviKljuc) {
        const int slobodan = SlobodanBrojRacuna(l, godina, broj);
        if (slobodan != broj) {
            // The free number is written before the refusal, so the field already shows it when
            // the message appears.
            u->FieldByName("Broj")->SetAsInteger(slobodan);
            OdbijUnos("Godina i broj dokumenta su već evidentirani, stavljam sljedeći veći broj!", deBroj);
        }
    }
    TField* partner = u->FieldByName("Partner");
    // A missing partner is refused before FindKey is tried, with the same message as an unknown
    // code.
    if (partner->IsNull() || !pregled_.taPartneri->FindKey({partner->Value()}))
        OdbijUnos("Šifra partnera ne postoji!", dePartner);
    // Only a head that passes carries its items, in the save's transaction.
    if (noviKljuc && !staraGodina_.IsNull())
        PrenesiStavkeDokumenta(trazenje_.taNaruSt, staraGodina_, stariBroj_, godina, broj);
}

// --- save ---------------------------------------------------------------------------

void Tfm2500200Narudzbe::bbSpremiGlavuClick(TObject*)
{
    // When the save reports false, nothing below runs and the form's state is left alone.
    if (!SpremiGlavu(Glava(), pregled_.taLockRob, trazenje_.taNaruSt, Glave(), Stavka(), {staraGodina_, stariBroj_}))
        return;
    ZbrojUredjivanja();
    // The test needs staraGodina_ and stariBroj_ to hold the saved head's key by now. An order
    // without items goes straight to entering its first one; any other shows its item list.
    if (BezStavki(trazenje_.taNaruSt, staraGodina_, stariBroj_))
        bbUnosStavkeClick(nullptr);
    else
        PostaviStanje(kPregledStavaka);
    sbEkran->ScrollTo(0, bevTopStavke->Top());
}

// --- delete -------------------------------------------------------------------------

void Tfm2500200Narudzbe::bbBrisanjeClick(TObject*)
{
    // Uses the same lock table as the save. The question is the same for every order, so the
    // lambda ignores the year and number it is given.
    ObrisiDokument(
        Glave(), Glava(), trazenje_.taNaruSt, Stavke(), pregled_.taLockRob, [](const Variant&, const Variant&) {
            return std::string("Brisanje tekuće narudžbe sa stavkama?!");
        });
}

}  // namespace kontaro
