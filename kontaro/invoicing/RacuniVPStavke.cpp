// Invoice items: the items panel, choosing an article (its tax, its stock
// price and the margin or price of the invoice's price list), the price
// fields converting into one another, the item check and the save, deletion
// and renumbering under `_lockFakt`.
#include "kontaro/invoicing/_2500300RacuniVP.h"

#include "kontaro/common/NavigatorPregleda.h"
#include "kontaro/common/RacunStavke.h"
#include "kontaro/common/Registar.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/invoicing/OkvirDokumenta.h"
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/UredjivanjeDokumenta.h"
#include "kontaro/invoicing/_2500301RacuniVpRabat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

#include <memory>

namespace kontaro {

namespace {

// At least two and at most six decimals, with thousands grouped: 12.5 is shown with two decimals,
// 0.1234567 is rounded to six. Text written this way is read back by Iznos, so a rate or price
// that passes through a box carries six decimals at most.
const char* const kFormatCijene = ",0.00####";

std::string Cijena(long double v)
{
    return FormatFloat(kFormatCijene, double(v));
}

// For the boxes that are plain edits with no table field behind them: both rates and both selling
// prices exist only as text, while Nc, Marza, Rabat and PorezStopa are read from the record.
double Iznos(const TCustomEdit* e)
{
    return TekstUIznos(e->Text()).ToDouble();
}

}  // namespace

// Builds the item part of the screen below the header's buttons, each block placed from the
// heights of those above it. The handlers for the amounts and codes are attached at the end, when
// the controls they use exist.
void Tfm2500300RacuniVP::NapraviStavke()
{
    const int vrh = paTipkeGlava->Top() + paTipkeGlava->Height();
    paStavke = MakeControl<TPanel>(this, sbEkran, "paStavke", 0, vrh, 760, 198);
    TWinControl* g = paStavke;
    lbStavke = MakeControl<TLabel>(this, g, "lbStavke", 8, 4, 500, 13);
    lbStavke->SetCaption(std::string("Stavke ") + Dokumenta());
    const int x = 130;
    deRedbr = Polje(g, "Redbr", "Red br.", x, 22, 40);
    deRedbr->TabStop = false;
    lbArtiklUsluga = MakeControl<TLabel>(this, g, "lbArtiklUsluga", 190, 25, 70, 13);
    lbArtiklUsluga->SetCaption("Artikl-usluga");
    deSifra = Polje(g, "Sifra", "", 264, 22, 60);
    btSifra = MakeControl<TButton>(this, g, "btSifra", 326, 22, 21, 21);
    btSifra->SetCaption("...");
    btSifra->TabStop = false;
    edSifra = MakeControl<TEdit>(this, g, "edSifra", 350, 22, 300, 21);
    edSifra->ReadOnly = true;
    edSifra->TabStop = false;
    // A header that can't be read doesn't block the article list: the value that failed, and any
    // after it, is passed as 0.
    const auto otvoriArtikle = [this](const std::string& nacin) {
        int skladiste = 0, cjenik = 0;
        try {
            skladiste = int(Glava()->FieldByName("Skladiste")->AsInteger());
            cjenik = int(Glava()->FieldByName("Cjenik")->AsInteger());
        } catch (const std::exception&) {}
        Pozovi2500101Cjenici(nacin, skladiste, cjenik);
    };
    PoveziIzbornikSifre(deSifra, btSifra, otvoriArtikle);
    deKolicina = Polje(g, "Kolicina", "Količina", x, 46, 90);
    edJedmj = MakeControl<TEdit>(this, g, "edJedmj", x + 94, 46, 50, 21);
    edJedmj->ReadOnly = true;
    edJedmj->TabStop = false;
    edJedmj->Color = clBtnFace;
    lbStanjeZalihe = MakeControl<TLabel>(this, g, "lbStanjeZalihe", x + 150, 49, 250, 13);

    paNcMarza = MakeControl<TPanel>(this, g, "paNcMarza", 0, 70, 760, 26);
    deNc = Polje(paNcMarza, "Nc", "Nabavna cijena", x, 2, 100);
    auto* lbMarza = MakeControl<TLabel>(this, paNcMarza, "lbMarza", 250, 5, 40, 13);
    lbMarza->SetCaption("Marža");
    edMarzaStopa = MakeControl<TEdit>(this, paNcMarza, "edMarzaStopa", 294, 2, 70, 21);
    auto* lbPosto1 = MakeControl<TLabel>(this, paNcMarza, "lbPostoMarze", 366, 5, 12, 13);
    lbPosto1->SetCaption("%");
    deMarza = Polje(paNcMarza, "Marza", "", 382, 2, 100);

    // Has the same top as paNcMarza, so the two fit only with that strip hidden, or after
    // UkljuciMarzu has moved this panel down by the strip's height.
    paCijene = MakeControl<TPanel>(this, g, "paCijene", 0, 70, 760, 124);
    TWinControl* c = paCijene;
    auto* lbPc1 = MakeControl<TLabel>(this, c, "lbPc1", 8, 5, 118, 13);
    lbPc1->SetCaption("Prodajna cijena");
    edPc1 = MakeControl<TEdit>(this, c, "edPc1", x, 2, 100, 21);
    auto* lbRabat = MakeControl<TLabel>(this, c, "lbRabat", 8, 29, 60, 13);
    lbRabat->SetCaption("Rabat");
    cbFiksnaStopaRabata = MakeControl<TCheckBox>(this, c, "cbFiksnaStopaRabata", 100, 28, 20, 17);
    cbFiksnaStopaRabata->SetHint("Oznaka da li je fiksna stopa rabata kod kalkuliranja");
    cbFiksnaStopaRabata->ShowHint = true;
    // On by default: the discount rate leads and PreracunajCijene works out the amount again from
    // each new price.
    cbFiksnaStopaRabata->SetChecked(true);
    edRabatStopa = MakeControl<TEdit>(this, c, "edRabatStopa", x, 26, 70, 21);
    auto* lbPosto2 = MakeControl<TLabel>(this, c, "lbPostoRabata", x + 72, 29, 12, 13);
    lbPosto2->SetCaption("%");
    deRabat = Polje(c, "Rabat", "", x + 88, 26, 100);
    dePorezTb = Polje(c, "PorezTb", "Porez TB", x, 50, 40);
    btPorezTb = MakeControl<TButton>(this, c, "btPorezTb", x + 42, 50, 21, 21);
    btPorezTb->SetCaption("...");
    btPorezTb->TabStop = false;
    PoveziIzbornikSifre(dePorezTb, btPorezTb, [](const std::string&) { Pozovi1500400PorPromet(""); });
    dePorezStopa = Polje(c, "PorezStopa", "", x + 66, 50, 60);
    dePorezStopa->ReadOnly = true;
    dePorezStopa->TabStop = false;
    dePorezStopa->Color = clBtnFace;
    auto* lbPosto3 = MakeControl<TLabel>(this, c, "lbPostoPoreza", x + 128, 53, 12, 13);
    lbPosto3->SetCaption("%");
    lbPorez = MakeControl<TLabel>(this, c, "lbPorez", x + 150, 53, 120, 13);
    auto* lbPc2 = MakeControl<TLabel>(this, c, "lbPc2", 8, 77, 118, 13);
    lbPc2->SetCaption("Prodajna cijena s porezom");
    edPc2 = MakeControl<TEdit>(this, c, "edPc2", x, 74, 100, 21);
    auto* lbIznos = MakeControl<TLabel>(this, c, "lbIznos", 8, 101, 118, 13);
    lbIznos->SetCaption("Iznos stavke");
    lbIznosStavke = MakeControl<TLabel>(this, c, "lbIznosStavke", x, 101, 150, 13);

    paTipkeStavke = MakeControl<TPanel>(this, sbEkran, "paTipkeStavke", 0, vrh + 198, 760, 62);
    NapraviTipkeStavakaProzora(this, paTipkeStavke);
    bbRabat = TipkaStavaka(this,
                           paTipkeStavke,
                           "bbRabat",
                           "Rabat",
                           478,
                           4,
                           predracun_ ? "Izračun rabata za cijeli predračun" : "Izračun rabata za cijeli račun");

    // 198 and 62 repeat the heights of paStavke and paTipkeStavke above, so the three have to be
    // changed together.
    const int ispod = vrh + 198 + 62;
    auto* lbUkupno = MakeControl<TLabel>(this, sbEkran, "lbUkupnoEkr", 8, ispod + 6, 130, 13);
    lbUkupno->SetCaption(std::string("Ukupan iznos ") + Dokumenta());
    lbIznosGlaveEkr1 = MakeControl<TLabel>(this, sbEkran, "lbIznosGlaveEkr1", 150, ispod + 6, 100, 13);
    lbIznosGlaveEkr2 = MakeControl<TLabel>(this, sbEkran, "lbIznosGlaveEkr2", 260, ispod + 6, 100, 13);
    for (TLabel* l : {lbIznosGlaveEkr1, lbIznosGlaveEkr2}) l->Alignment = taRightJustify;
    NavigatorStavkeEkran = NavigatorPregleda(this, sbEkran, "NavigatorStavkeEkran", 420, ispod);
    grdStavkeEkran = MakeControl<TDBGrid>(this, sbEkran, "grdStavkeEkran", 0, ispod + 26, 760, 160);

    bbRabat->OnClick = [this](TObject* s) { bbRabatClick(s); };
    // The two codes react to each change of their text, the price fields only when they are left.
    // PreracunajCijene writes into those same price boxes and would overwrite a number still being
    // typed.
    deSifra->OnChange = [this](TObject*) { ArtiklPromijenjen(); };
    dePorezTb->OnChange = [this](TObject*) { PorezPromijenjen(); };
    deKolicina->OnChange = [this](TObject*) { PrikaziIznosStavke(); };
    // PreracunajCijene doesn't set the item's amount itself; the label follows from the change of
    // this box.
    edPc2->OnChange = [this](TObject*) { PrikaziIznosStavke(); };
    deKolicina->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(deKolicina, k, 3); };
    for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{
             deNc, deMarza, edMarzaStopa, edPc1, edRabatStopa, deRabat, dePorezStopa, edPc2}) {
        // The pointer is captured by value because the handlers outlive the loop variable.
        e->OnKeyPress = [e](TObject*, TChar& k) { FiltarIznosa(e, k, 6); };
        e->OnExit = [this, e](TObject*) { IzlazIzPolja(e); };
    }
    // Kept out of the loop because it holds a code and not an amount, so it takes no amount
    // filter, yet leaving it must bring the prices in line with the new rate.
    dePorezTb->OnExit = [this](TObject*) { IzlazIzPolja(dePorezTb); };
}

// Shows or hides the purchase price strip and moves all that lies below it. Gives false when the
// strip is already as asked, which keeps the shift from being applied twice. With a strip 26 high,
// showing it moves paCijene from 70 to 96 and stretches paStavke from 198 to 224; hiding it takes
// the same 26 back.
bool Tfm2500300RacuniVP::UkljuciMarzu(bool vidljiva)
{
    if (paNcMarza->Visible() == vidljiva) return false;
    const int h = paNcMarza->Height() * (vidljiva ? 1 : -1);
    paNcMarza->SetVisible(vidljiva);
    paCijene->SetTop(paCijene->Top() + h);
    paStavke->SetHeight(paStavke->Height() + h);
    for (TControl* c : std::initializer_list<TControl*>{
             paTipkeStavke, grdStavkeEkran, NavigatorStavkeEkran, lbIznosGlaveEkr1, lbIznosGlaveEkr2})
        c->SetTop(c->Top() + h);
    // This label has no member of its own and is found by the name given in NapraviStavke, so the
    // two names must stay equal.
    if (auto* l = dynamic_cast<TControl*>(FindComponent("lbUkupnoEkr"))) l->SetTop(l->Top() + h);
    return true;
}

// --- new, change, choosing the article --------------------------------------------

void Tfm2500300RacuniVP::bbUnosStavkeClick(TObject*)
{
    const Variant godina = Glava()->FieldByName("Godina")->Value();
    const Variant broj = Glava()->FieldByName("Broj")->Value();
    TTable* s = StavkeU(trazenje_);
    // The next number is asked for before the new row is appended, and the range is lifted only
    // afterwards.
    const std::int64_t redbr = SljedeciRedbrStavke(s, godina, broj);
    s->CancelRange();  // the index stays on the items' order
    Stavka()->Append();
    PostaviStanje(kUnosStavke);
    Stavka()->FieldByName("Godina")->SetValue(godina);
    Stavka()->FieldByName("Broj")->SetValue(broj);
    Stavka()->FieldByName("Redbr")->SetAsInteger(redbr);
    // A new item starts with the buyer's discount rate from the header. The amount in Rabat
    // follows once the prices are calculated.
    edRabatStopa->SetText(Cijena(TekstUIznos(edRabatStopaKupac->Text()).ToLongDouble()));
    // These boxes aren't tied to the record, so appending a row doesn't blank them and the
    // previous item's prices would remain on the screen.
    for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edMarzaStopa, edPc1, edPc2}) e->SetText("");
    lbPorez->SetCaption("");
    lbIznosStavke->SetCaption("");
    PageControl->SetActivePage(pgEkran);
    FokusNa(deSifra);
}

void Tfm2500300RacuniVP::bbIzmjenaStavkeClick(TObject*)
{
    // If the row can't be taken for change, the state stays as it was and the fields aren't
    // opened.
    if (Stavka()->IsEmpty() || !UzmiStavkuZaIzmjenu(Stavka())) return;
    PostaviStanje(kIzmjenaStavke);
    FokusNa(deSifra);
}

// Runs on each change of the article code, also while items are only being viewed. The name and
// unit are then filled in, but the record is written only during entry or change. In that case the
// order matters: tax first, then purchase price, then margin, and last the prices that are derived
// from all three.
void Tfm2500300RacuniVP::ArtiklPromijenjen()
{
    const bool uredjuje = stanje_ == kUnosStavke || stanje_ == kIzmjenaStavke;
    try {
        TTable* roba = trazenje_.taRoba;
        const std::string tekst = Trim(deSifra->Text());
        // An empty code counts as no article before any conversion is tried. Text that can't be
        // converted raises and ends in the catch below, which leaves the fields alone.
        const bool artikl = !tekst.empty() && roba->FindKey({Variant(CijeliBrojRacuna(tekst))});
        TField* st = Stavka()->FieldByName("Sifra");
        (void)st;
        if (!artikl) {
            edSifra->SetText("");
            edJedmj->SetText("");
            lbStanjeZalihe->SetCaption("");
            if (uredjuje) {
                // Without an article the tax, purchase price and margin go to zero, so that
                // nothing of the article chosen before stays in the record. The rate has to be
                // renewed before the prices that use it.
                Stavka()->FieldByName("PorezTb")->SetAsInteger(0);
                Stavka()->FieldByName("Nc")->SetAsFloat(0);
                Stavka()->FieldByName("Marza")->SetAsFloat(0);
                PorezPromijenjen();
                PreracunajCijene();
            }
            return;
        }
        const int sifra = int(roba->FieldByName("Sifra")->AsInteger());
        edSifra->SetText(roba->FieldByName("Naziv")->AsString());
        lbArtiklUsluga->SetCaption(roba->FieldByName("Tip")->AsInteger() == kUsluga ? "Usluga" : "Artikl");
        std::string jedmj;
        // An article without a unit, or with one missing from the code table, gets an empty unit
        // box and goes on.
        if (!roba->FieldByName("Jedmj")->IsNull() &&
            trazenje_.taVri_sif->FindKey({Variant("jedinice_mjera"), roba->FieldByName("Jedmj")->Value()}))
            jedmj = trazenje_.taVri_sif->FieldByName("Skr_naziv")->AsString();
        edJedmj->SetText(jedmj);
        if (!uredjuje) {
            lbStanjeZalihe->SetCaption("");
            return;
        }
        TTable* stavka = Stavka();
        const Variant porez = roba->FieldByName("Porez")->Value();
        // The article's tax code is taken over only if that tax still exists; otherwise 0 is
        // stored and ProvjeriStavku looks the code up again before the save.
        stavka->FieldByName("PorezTb")->SetAsInteger(
            !porez.IsNull() && trazenje_.taPorPromet->FindKey({porez}) ? porez.AsInteger() : 0);
        PorezPromijenjen();
        // Without stock keeping neither the stock price nor the price list is used: Nc and Marza
        // keep their values, and the prices are calculated when one of the price fields is left.
        if (MetodaZaliha == 0) return;
        TTable* zal = trazenje_.taZalrob;
        if (zal->IndexName() != "skladiste_sifra") zal->SetIndexName("skladiste_sifra");
        zal->Refresh();
        // Stays 0 when the warehouse has no row for the article; the price list is still read, so
        // the whole of Cijena1 then becomes margin.
        double nc = 0;
        if (zal->FindKey({Glava()->FieldByName("Skladiste")->Value(), Variant(sifra)})) {
            lbStanjeZalihe->SetCaption("Stanje zalihe: " + zal->FieldByName("Stanje")->AsString());
            nc = zal->FieldByName("Cijena")->AsFloat();
        } else {
            lbStanjeZalihe->SetCaption("Nema zalihe");
        }
        stavka->FieldByName("Nc")->SetAsFloat(nc);
        TTable* cj = trazenje_.taCjenici;
        cj->Refresh();
        if (cj->FindKey({Glava()->FieldByName("Cjenik")->Value(), Variant(sifra)})) {
            // A rate above zero on the price list wins over its price. With nc 80 and a rate of 25
            // the margin is 80 * 25 / 100 = 20. Without a rate, Cijena1 of 100 gives 100 - 80 = 20
            // as well, and Cijena1 of 70 gives a margin of -10.
            const double stopa = cj->FieldByName("MarzaStopa")->AsFloat();
            if (stopa > 0) {
                edMarzaStopa->SetText(Cijena(stopa));
                stavka->FieldByName("Marza")->SetAsFloat(nc * stopa / 100);
            } else {
                const double c1 = cj->FieldByName("Cijena1")->AsFloat();
                edPc1->SetText(Cijena(c1));
                stavka->FieldByName("Marza")->SetAsFloat(c1 - nc);
            }
        } else {
            // An article that isn't on the invoice's price list starts with no margin, so that the
            // previous article's margin isn't carried over.
            stavka->FieldByName("Marza")->SetAsFloat(0);
            edPc1->SetText("");
        }
        PreracunajCijene();
    } catch (const EAbort&) {
        // Passed on because EAbort asks for the running operation to stop; the handler below would
        // swallow it.
        throw;
    } catch (const std::exception&) {
        // a code being typed: the fields keep what they had
    }
}

// Stores only the rate that belongs to the tax code; the prices are left to the caller or to the
// field's exit handler. An empty or unknown code gives 0, while text that can't be converted
// raises and keeps the old rate.
void Tfm2500300RacuniVP::PorezPromijenjen()
{
    if (stanje_ != kUnosStavke && stanje_ != kIzmjenaStavke) return;
    try {
        const std::string tekst = Trim(dePorezTb->Text());
        double stopa = 0;
        if (!tekst.empty() && trazenje_.taPorPromet->FindKey({Variant(CijeliBrojRacuna(tekst))}))
            stopa = trazenje_.taPorPromet->FieldByName("Stopa")->AsFloat();
        Stavka()->FieldByName("PorezStopa")->SetAsFloat(stopa);
    } catch (const std::exception&) {}
}

// --- the price fields ----------------------------------------------------------------

void Tfm2500300RacuniVP::PreracunajCijene()
{
    try {
        TTable* s = Stavka();
        // The record is the source here and the boxes are the result. Whoever changes a price must
        // therefore put it into Marza or Rabat first and call this method afterwards.
        const StavkaRacuna st{s->FieldByName("Kolicina")->AsFloat(),
                              s->FieldByName("Nc")->AsFloat(),
                              s->FieldByName("Marza")->AsFloat(),
                              s->FieldByName("Rabat")->AsFloat(),
                              s->FieldByName("PorezStopa")->AsFloat()};
        // Where no rate can be given for this purchase price and margin, the box keeps its text.
        if (const auto stopa = StopaMarze(st.nc, st.marza)) edMarzaStopa->SetText(Cijena(*stopa));
        const double p1 = double(CijenaPrijeRabata(st));
        edPc1->SetText(Cijena(p1));
        double rabat = st.rabat;
        // When the box is ticked the rate is kept and the amount follows the price. When it isn't,
        // the stored amount is kept and the rate is only shown.
        if (cbFiksnaStopaRabata->Checked()) {
            rabat = RabatIzStope(p1, Iznos(edRabatStopa));
            s->FieldByName("Rabat")->SetAsFloat(rabat);
        } else if (const auto stopa = StopaRabata(p1, rabat)) {
            edRabatStopa->SetText(Cijena(*stopa));
        } else {
            // Without a rate the calculation stops here, and the tax and the price with tax keep
            // their earlier values.
            return;
        }
        // With p1 200, a discount of 20 and tax at 25 %, the net price is 180, the tax 180 * 25 *
        // 0.01 = 45 and the price with tax 1.25 * 180 = 225.
        const long double neto = static_cast<long double>(p1) - rabat;
        lbPorez->SetCaption(Cijena(neto * st.porezStopa * 0.01L));
        edPc2->SetText(Cijena((st.porezStopa * 0.01L + 1) * neto));
    } catch (const std::exception&) {
        // the fields after the failing step keep their values
    }
}

// Turns the field just left into the Marza or Rabat of the record, then has PreracunajCijene
// rewrite the other boxes from it. SpremiStavku also calls it with the active control, so that a
// value still being typed is counted in the save.
void Tfm2500300RacuniVP::IzlazIzPolja(TWinControl* polje)
{
    if (stanje_ != kUnosStavke && stanje_ != kIzmjenaStavke) return;
    try {
        // Text typed into a table field must reach the record before the values below are read
        // from it.
        if (auto* e = dynamic_cast<TDBEdit*>(polje)) e->UpdateRecord();
        TTable* s = Stavka();
        const double nc = s->FieldByName("Nc")->AsFloat();
        const StavkaRacuna st{s->FieldByName("Kolicina")->AsFloat(),
                              nc,
                              s->FieldByName("Marza")->AsFloat(),
                              s->FieldByName("Rabat")->AsFloat(),
                              s->FieldByName("PorezStopa")->AsFloat()};
        // Worked out with the margin as it stood before this change, which suits the two discount
        // branches that use it: they leave the margin alone.
        const double p1 = double(CijenaPrijeRabata(st));
        if (polje == edMarzaStopa && predracun_) {
            // a pro-forma takes the rate's margin at any purchase price, 0 at 0
            s->FieldByName("Marza")->SetAsFloat(Iznos(edMarzaStopa) * nc * 0.01);
        } else if (polje == edMarzaStopa) {
            // Unlike the pro-forma branch, this one keeps the old margin when no margin can be
            // worked out from the rate.
            if (const auto m = MarzaIzStope(nc, Iznos(edMarzaStopa))) s->FieldByName("Marza")->SetAsFloat(*m);
        } else if (polje == edPc1) {
            // A typed selling price is absorbed by the margin; the purchase price isn't touched.
            s->FieldByName("Marza")->SetAsFloat(MarzaIzCijene(nc, Iznos(edPc1)));
        } else if (polje == edRabatStopa) {
            // The amount is stored even if the rate isn't fixed, because PreracunajCijene then
            // takes the amount as given and would put the old rate back in the box.
            s->FieldByName("Rabat")->SetAsFloat(RabatIzStope(p1, Iznos(edRabatStopa)));
        } else if (polje == deRabat) {
            // The rate box must be brought in line first. With the fixed rate ticked,
            // PreracunajCijene would otherwise work out the amount from the old rate and overwrite
            // the one just typed.
            if (const auto r = StopaRabata(p1, st.rabat)) edRabatStopa->SetText(Cijena(*r));
        } else if (polje == edPc2) {
            // Goes backwards from the price with tax to the margin, by the fixed rate or the
            // stored discount amount as the box says. If no margin results, the record stays as it
            // is and the recalculation starts from the old values.
            if (const auto m =
                    MarzaIzCijeneSPorezom(Iznos(edPc2), st, cbFiksnaStopaRabata->Checked(), Iznos(edRabatStopa)))
                s->FieldByName("Marza")->SetAsFloat(*m);
        } else if (polje != deNc && polje != deMarza && polje != dePorezTb) {
            // The purchase price, the margin and the tax code are already in the record and need
            // only the recalculation. Anything else, such as the quantity or a button active
            // during a save, changes no unit price.
            return;
        }
        PreracunajCijene();
    } catch (const std::exception&) {}
}

// Reads the texts and not the record, so the amount follows the typing: a price of 225 and a
// quantity of 3 show 675.
void Tfm2500300RacuniVP::PrikaziIznosStavke()
{
    if (stanje_ != kUnosStavke && stanje_ != kIzmjenaStavke) return;
    lbIznosStavke->SetCaption(
        Cijena(TekstUIznos(edPc2->Text()).ToLongDouble() * TekstUIznos(deKolicina->Text()).ToLongDouble()));
}

// The viewing counterpart of PreracunajCijene: it fills the boxes from the stored item and writes
// nothing to the record. The discount rate is taken from the stored amount here, whether or not
// the fixed rate is ticked.
void Tfm2500300RacuniVP::PrikaziCijenePregleda()
{
    // The method can be called before NapraviStavke has made the boxes.
    if (!edMarzaStopa) return;
    // Emptied first, so that an empty item list or a failed reading shows blanks and not the
    // figures of another item.
    for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edMarzaStopa, edPc1, edRabatStopa, edPc2}) e->SetText("");
    lbPorez->SetCaption("");
    try {
        // The list view shows the item of its own table, the other states the one being worked on.
        TTable* s = stanje_ == kPregled ? Stavke() : Stavka();
        if (s->IsEmpty()) return;
        const StavkaRacuna st{s->FieldByName("Kolicina")->AsFloat(),
                              s->FieldByName("Nc")->AsFloat(),
                              s->FieldByName("Marza")->AsFloat(),
                              s->FieldByName("Rabat")->AsFloat(),
                              s->FieldByName("PorezStopa")->AsFloat()};
        if (const auto stopa = StopaMarze(st.nc, st.marza)) edMarzaStopa->SetText(Cijena(*stopa));
        const double p1 = double(CijenaPrijeRabata(st));
        edPc1->SetText(Cijena(p1));
        const auto stopa = StopaRabata(p1, st.rabat);
        // Without a rate the tax and the price with tax stay blank.
        if (!stopa) return;
        edRabatStopa->SetText(Cijena(*stopa));
        lbPorez->SetCaption(Cijena(PorezPoJedinici(st)));
        edPc2->SetText(Cijena(CijenaSPorezom(st)));
    } catch (const std::exception&) {}
}

// --- check and save ----------------------------------------------------------------

void Tfm2500300RacuniVP::ProvjeriStavku()
{
    TTable* s = Stavka();
    // Brought to the front before the checks, because the fields handed to OdbijUnos lie on this
    // page.
    PageControl->SetActivePage(pgEkran);
    TTable* roba = trazenje_.taRoba;
    int sifra = 0;
    try {
        sifra = CijeliBrojRacuna(deSifra->Text());
    } catch (const std::exception&) {
        OdbijUnos("Šifra artikla ne postoji!", deSifra);
    }
    if (!roba->FindKey({Variant(sifra)})) OdbijUnos("Šifra artikla ne postoji!", deSifra);
    const bool usluga = roba->FieldByName("Tip")->AsInteger() == kUsluga;
    {
        TTable* l = StavkeU(trazenje_);
        // The search for a duplicate walks the lookup table and not Stavka(), whose row is still
        // being edited. The range limits it to this document's items and is lifted again before
        // the result is used.
        l->CancelRange();
        if (l->IndexName() != "god_broj_redbr") l->SetIndexName("god_broj_redbr");
        l->Refresh();
        const Variant godina = s->FieldByName("Godina")->Value(), broj = s->FieldByName("Broj")->Value();
        l->SetRange({godina, broj}, {godina, broj});
        // A changed item must not count as its own duplicate, so its Record is left out of the
        // comparison. A new item has no stored row to leave out, and -1 stands for that.
        const std::int64_t zapis = s->State() == dsInsert ? -1 : s->FieldByName("Record")->AsInteger();
        bool dvaput = false;
        for (l->First(); !l->Eof() && !dvaput; l->Next())
            dvaput = l->FieldByName("Sifra")->AsInteger() == sifra && l->FieldByName("Record")->AsInteger() != zapis;
        l->CancelRange();
        if (dvaput)
            OdbijUnos(predracun_ ? "Artikl/usluga je već upisan za ovaj predračun!"
                                 : "Artikl/usluga je već upisan za ovaj račun!",
                      deSifra);
    }
    const double kolicina = s->FieldByName("Kolicina")->AsFloat();
    // Stock is checked under the same two settings under which leaving the items offers a delivery
    // note, and not for services or pro-formas. A missing stock row counts as too little; with 5
    // in stock a quantity of 5 passes and 6 is refused.
    if (!predracun_ && automatskaOtpremnica_ && MetodaZaliha != 0 && !usluga) {
        TTable* zal = trazenje_.taZalrob;
        if (zal->IndexName() != "skladiste_sifra") zal->SetIndexName("skladiste_sifra");
        zal->Refresh();
        if (!zal->FindKey({Glava()->FieldByName("Skladiste")->Value(), Variant(sifra)}) ||
            zal->FieldByName("Stanje")->AsFloat() < kolicina)
            OdbijUnos("Željene količine artikla nema na zalihi!", deKolicina);
    }
    // On an invoice a service may have a negative quantity, such as -1, but not 0. Articles, and
    // everything on a pro-forma, need more than 0.
    if (usluga && !predracun_ && kolicina == 0) OdbijUnos("Obavezan unos različit od nule!", deKolicina);
    if ((!usluga || predracun_) && !(kolicina > 0)) OdbijUnos("Obavezan unos VEĆI od nule!", deKolicina);
    const Variant tarifa = s->FieldByName("PorezTb")->Value();
    // The code is looked up again because ArtiklPromijenjen stores 0 when the article's tax isn't
    // found.
    if (tarifa.IsNull() || !trazenje_.taPorPromet->FindKey({tarifa})) OdbijUnos("Tarifa poreza ne postoji!", dePorezTb);
    // Tested on the box, since the price with tax is not among the record's fields used here.
    if (!(TekstUIznos(edPc2->Text()).Raw() > 0)) OdbijUnos("Cijena mora biti veća od nule!", edPc2);
}

// Gives false when the save under `_lockFakt` didn't succeed, and the item then stays open in its
// present state. After a save, a failed refresh of the list is ignored because the item is already
// stored.
bool Tfm2500300RacuniVP::SpremiStavku()
{
    if (!SpremiPodBravom(this, pregled_.taLockFakt, Stavka(), [this] { IzlazIzPolja(ActiveControl()); })) return false;
    PostaviStanje(kPregledStavaka);
    ZbrojeviUredjivanja();
    try {
        Stavke()->Refresh();
    } catch (const std::exception&) {}
    FokusNa(bbUnosStavke);
    return true;
}

void Tfm2500300RacuniVP::bbSpremiStavkeClick(TObject*)
{
    if (stanje_ == kUnosStavke || stanje_ == kIzmjenaStavke) SpremiStavku();
}

void Tfm2500300RacuniVP::bbSljedeciStavkeClick(TObject*)
{
    if (stanje_ != kUnosStavke && stanje_ != kIzmjenaStavke) return;
    // Whether this is an entry or a change is settled here, before SpremiStavku sets the state
    // back to kPregledStavaka.
    SpremiISljedecu(
        this,
        stanje_ == kUnosStavke,
        Stavka(),
        [this] { return SpremiStavku(); },
        [this] { bbUnosStavkeClick(nullptr); },
        [this] { bbIzmjenaStavkeClick(nullptr); });
}

void Tfm2500300RacuniVP::bbOdustaniStavkeClick(TObject*)
{
    PostaviStanje(kPregledStavaka);
    FokusNa(bbUnosStavke);
}

void Tfm2500300RacuniVP::bbRabatClick(TObject*)
{
    TTable* g = Glava();
    if (g->IsEmpty() && g->State() != dsEdit) return;
    const int godina = int(g->FieldByName("Godina")->AsInteger()), broj = int(g->FieldByName("Broj")->AsInteger());
    // The dialog is owned here and destroyed on return, after ShowModal has ended.
    std::unique_ptr<Tfm2500301RacuniVpRabat> dijalog;
    if (predracun_)
        dijalog = std::make_unique<Tfm2500401PredracuniRabat>(this, this);
    else
        dijalog = std::make_unique<Tfm2500301RacuniVpRabat>(this, this);
    dijalog->Pokreni(godina, broj);
    dijalog->ShowModal();
}

// --- delete and renumber ----------------------------------------------------------------

void Tfm2500300RacuniVP::bbBrisanjeStavkeClick(TObject*)
{
    // The question comes before the lock, so that `_lockFakt` isn't held while the user decides.
    if (PorukaDlg({"Obavijest"}, {"&Brisanje", "&Prekid"}, "Brisanje tekuće stavke!") == 2) return;
    if (Stavka()->IsEmpty()) return;
    if (!ZakljucajTablice({pregled_.taLockFakt})) return;
    try {
        Stavka()->Delete();
    } catch (const std::exception&) {
        // held by another workstation: nothing deleted
        OtkljucajTablice({pregled_.taLockFakt});
        return;
    }
    // The lock covers only the deletion; the refresh and the new totals need none.
    OtkljucajTablice({pregled_.taLockFakt});
    try {
        Stavke()->Refresh();
        Stavka()->Refresh();
    } catch (const std::exception&) {}
    ZbrojeviUredjivanja();
}

void Tfm2500300RacuniVP::bbRenumStavakaClick(TObject*)
{
    // The lock table is handed over and not locked here.
    RenumerirajStavke(pregled_.taLockFakt, Glava(), StavkeU(trazenje_), Stavke(), Stavka());
}

}  // namespace kontaro
