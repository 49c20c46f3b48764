// The request window of the printed VAT books.
#include "kontaro/invoicing/_3200300PorevRepUpit.h"

#include "kontaro/common/Registar.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/invoicing/_3200301PorevRepIra.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {

// Builds a request window with two pages of the same controls, one for output and one for input
// books, and starts the chosen report. NapraviStranicu stores each page's controls in its own
// KriterijiKnjige, ira or ura, and the handlers work on that record. NapraviIzvjestaj checks the
// criteria in force and then hands the whole window to the report. Initialising this constant
// registers the window under its class name.
const bool registrirana = RegistrirajFormu(
    "Tfm3200300PorevRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm3200300PorevRepUpit(vlasnik); });

constexpr int kSirina = 600;
constexpr int kVisina = 330;

// The same key serves the picker, the name lookup and the check in BirajRedniBroj, so all three
// look at one list of book kinds.
const char* Sifrarnik(const KriterijiKnjige& k)
{
    return k.ulazna ? "tip_ura" : "tip_ira";
}

}  // namespace

Tfm3200300PorevRepUpit::Tfm3200300PorevRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Porezne evidencije - izvještaji", kSirina, kVisina)
{
    (void)registrirana;
    // A preview keeps the window from leaving while it is on the screen.
    pregledDrziProzor = true;
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPartneri}, PutSkupne);
    OtvoriTablice({podaci_.taIra, podaci_.taUra}, PutGodine);
    // The flag must be set before the page is built, because NapraviStranicu takes control names,
    // captions and the code list from it.
    ura.ulazna = true;
    NapraviStranicu(ira);
    NapraviStranicu(ura);
    pgIra = ira.stranica;
    pgUra = ura.stranica;
    PageControl->OnChange = [this](TObject*) { PostaviPomoc(); };
    PageControl->SetActivePage(pgIra);
    // Called directly so that the help context is right even if selecting the page above did not
    // raise OnChange.
    PostaviPomoc();
    // The kinds are filled in last, when the lookups are connected and their tables open, so that
    // a change of text can already find the book's name.
    ira.edTip->SetText("1");
    ura.edTip->SetText("1");
}

// One routine builds both pages, with "Ira" or "Ura" inside the control names, such as edIraTip
// and edUraTip. The handlers keep a reference to k, so it must live as long as the controls; ira
// and ura are held by the window itself.
void Tfm3200300PorevRepUpit::NapraviStranicu(KriterijiKnjige& k)
{
    const std::string n = k.ulazna ? "Ura" : "Ira";
    const std::string oznaka = k.ulazna ? "U-RA" : "I-RA";
    TTabSheet* s = k.stranica = DodajStranicu(k.ulazna ? "pgUra" : "pgIra",
                                              k.ulazna ? "Knjige ulaznih računa U-RA" : "Knjige izlaznih računa I-RA");
    const auto natpis = [this, s](const std::string& ime, const std::string& tekst, int x, int y, int sirina) {
        auto* l = MakeControl<TLabel>(this, s, ime, x, y + 3, sirina, 16);
        l->SetCaption(tekst);
        return l;
    };
    const auto edit = [this, s](const std::string& ime, int x, int y, int sirina) {
        auto* e = MakeControl<TEdit>(this, s, ime, x, y, sirina, 21);
        e->TabStop = true;
        return e;
    };
    const auto gumb = [this, s](const std::string& ime, int x, int y) {
        auto* b = MakeControl<TButton>(this, s, ime, x, y, 22, 21);
        b->SetCaption("...");
        b->TabStop = false;
        return b;
    };
    const auto kvacica = [this, s](const std::string& ime, const std::string& tekst, int x, int y, int sirina) {
        auto* c = MakeControl<TCheckBox>(this, s, ime, x, y, sirina, 20);
        c->SetCaption(tekst);
        c->TabStop = true;
        return c;
    };
    const auto naziv = [this, s](const std::string& ime, int x, int y, int sirina) {
        auto* e = MakeControl<TEdit>(this, s, ime, x, y, sirina, 21);
        e->ReadOnly = true;
        e->TabStop = false;
        e->Color = clBtnFace;
        return e;
    };

    // One statement creates the label and the edit, stores the edit in k.edTip and makes it the
    // label's focus target. The partner line below is built the same way.
    natpis("lb" + n + "Tip", "Tip knjige " + oznaka, 8, 8, 110)->FocusControl = k.edTip =
        edit("ed" + n + "Tip", 124, 8, 40);
    k.btTip = gumb("bt" + n + "Tip", 166, 8);
    k.edTipNaziv = naziv("ed" + n + "TipNaziv", 192, 8, 380);
    k.cbSveKnjige = kvacica("cb" + n + "SveKnjige", "Ispis svih knjiga zajedno", 8, 36, 220);
    auto* napomena = MakeControl<TLabel>(this, s, "lb" + n + "Napomena", 232, 32, 340, 30);
    napomena->SetCaption("Napomena: kod uključene ove opcije moguć je redoslijed i kriterij samo po datumu");
    napomena->WordWrap = true;
    k.rgRedoslijed = MakeControl<TRadioGroup>(this, s, "rg" + n + "Redoslijed", 8, 62, 300, 40);
    k.rgRedoslijed->SetCaption("Redoslijed ispisa po");
    k.rgRedoslijed->Columns = 2;
    // The order of the items is relied on elsewhere: 0 is the row number and 1 the date, both when
    // all books are chosen and when the limits are checked.
    k.rgRedoslijed->Items().Add("rednom broju");
    k.rgRedoslijed->Items().Add("datumu");
    k.rgRedoslijed->SetItemIndex(0);
    k.rgRedoslijed->TabStop = true;
    k.cbSvi = kvacica("cb" + n + "Svi", "Ispis svih stavaka", 8, 110, 220);
    natpis("lb" + n + "Redbr", "Ispis od do rednog broja", 8, 136, 150);
    k.edRedbrOd = edit("ed" + n + "RedbrOd", 170, 136, 70);
    k.btRedbrOd = gumb("bt" + n + "RedbrOd", 242, 136);
    k.edRedbrDo = edit("ed" + n + "RedbrDo", 276, 136, 70);
    k.btRedbrDo = gumb("bt" + n + "RedbrDo", 348, 136);
    natpis("lb" + n + "Datum", "Ispis od do datuma", 8, 162, 150);
    k.edDatumOd = edit("ed" + n + "DatumOd", 170, 162, 70);
    k.btDatumOd = gumb("bt" + n + "DatumOd", 242, 162);
    k.edDatumDo = edit("ed" + n + "DatumDo", 276, 162, 70);
    k.btDatumDo = gumb("bt" + n + "DatumDo", 348, 162);
    natpis("lb" + n + "Partner", k.ulazna ? "Dobavljač" : "Kupac", 8, 190, 150)->FocusControl = k.edPartner =
        edit("ed" + n + "Partner", 170, 190, 70);
    k.btPartner = gumb("bt" + n + "Partner", 242, 190);
    k.edPartnerNaziv = naziv("ed" + n + "PartnerNaziv", 268, 190, 304);
    k.cbSamoPartner = kvacica("cb" + n + "SamoPartner", "U izvještaj uključi samo sljedećeg partnera", 8, 216, 400);
    k.cbKumulativ = kvacica("cb" + n + "Kumulativ", "Uključi kumulativ od početka knjige", 8, 242, 400);
    k.cbKumulativ->SetChecked(true);
    // The output page's name has a small "i" in "ispisa", so it cannot be put together from n like
    // the others.
    k.cbDatumIspisa =
        kvacica(k.ulazna ? "cbUraDatumIspisa" : "cbIraDatumispisa", "Uključi datum i vrijeme ispisa", 8, 268, 400);
    k.cbDatumIspisa->SetChecked(true);

    TTable* vri = podaci_.taVri_sif;
    const std::string sifrarnik = Sifrarnik(k);
    PoveziPoljeSifre(
        k.edTip,
        k.btTip,
        k.edTipNaziv,
        [sifrarnik](const std::string& nacin) { Pozovi0001700Vri_sif(sifrarnik, nacin); },
        [vri, sifrarnik](const std::string& sifra) -> std::string {
            // Spaces around the code are dropped first. Text that is not a number or a kind
            // missing from this book's list gives an empty name.
            int broj = 0;
            if (!TryStrToInt(Trim(sifra), broj) || !vri->FindKey({Variant(sifrarnik), Variant(broj)})) return "";
            return vri->FieldByName("Naziv")->AsString();
        });
    TTable* partneri = podaci_.taPartneri;
    PoveziPoljeSifre(
        k.edPartner,
        k.btPartner,
        k.edPartnerNaziv,
        [](const std::string& nacin) { Pozovi1500100Partneri(nacin); },
        [partneri](const std::string& sifra) -> std::string {
            int broj = 0;
            if (!TryStrToInt(Trim(sifra), broj) || !partneri->FindKey({Variant(broj)})) return "";
            return partneri->FieldByName("Naziv")->AsString();
        });
    // The lookup handler set by PoveziPoljeSifre is copied before being replaced and runs first,
    // so the partner's name is still filled in before the check box follows.
    k.edPartner->OnChange = [this, &k, prije = k.edPartner->OnChange](TObject* s) {
        if (prije) prije(s);
        PartnerPromijenjen(k);
    };
    k.cbSveKnjige->OnClick = [this, &k](TObject*) { SveKnjige(k); };
    k.btRedbrOd->OnClick = [this, &k](TObject*) { BirajRedniBroj(k, k.edRedbrOd); };
    k.btRedbrDo->OnClick = [this, &k](TObject*) { BirajRedniBroj(k, k.edRedbrDo); };
    k.btDatumOd->OnClick = [&k](TObject*) { IzaberiDatum(k.edDatumOd); };
    k.btDatumDo->OnClick = [&k](TObject*) { IzaberiDatum(k.edDatumDo); };
}

// The help context is set again here, so it also matches when the report is chosen by a call and
// not by a click on a tab.
void Tfm3200300PorevRepUpit::IzaberiIzvjestaj(int izvjestaj)
{
    TfmZahtjevIzvjestaja::IzaberiIzvjestaj(izvjestaj);
    PostaviPomoc();
}

void Tfm3200300PorevRepUpit::PostaviPomoc()
{
    // With no active page the index is below zero and is raised to 0. The second page gives
    // 320030001.
    const int tab = std::max(0, PageControl->ActivePageIndex());
    HelpContext = 320030000 + tab;
}

// All books together means kind 0 and order by date, with those controls disabled. The name is
// written after the kind, since a lookup raised by the "0" could otherwise overwrite it. Unticking
// goes back to kind 1, but the order stays by date until the user changes it.
void Tfm3200300PorevRepUpit::SveKnjige(KriterijiKnjige& k)
{
    const bool sve = k.cbSveKnjige->Checked();
    if (sve) {
        k.edTip->SetText("0");
        k.rgRedoslijed->SetItemIndex(1);
        k.edTipNaziv->SetText(k.ulazna ? "Sve knjige U-RA" : "Sve knjige I-RA");
    } else {
        k.edTip->SetText("1");
        // The handler is called directly to replace the "all books" text with the name of book 1,
        // whether or not setting the text raised it.
        if (k.edTip->OnChange) k.edTip->OnChange(k.edTip);
    }
    k.edTip->SetEnabled(!sve);
    k.btTip->SetEnabled(!sve);
    k.rgRedoslijed->SetEnabled(!sve);
}

void Tfm3200300PorevRepUpit::PartnerPromijenjen(KriterijiKnjige& k)
{
    // Typing a partner ticks the box and emptying the field clears it. The user may untick it and
    // keep the code, but the next change of the code ticks it again.
    k.cbSamoPartner->SetChecked(!k.edPartner->Text().empty());
}

void Tfm3200300PorevRepUpit::BirajRedniBroj(KriterijiKnjige& k, TEdit* edit)
{
    // The calls below are not told which edit asked, so focus is moved to it before the book
    // window opens.
    if (edit->CanFocus()) edit->SetFocus();
    int tip = 0;
    // Text that is not a number, or a kind missing from the code list, ends the call silently and
    // no book window opens.
    if (!TryStrToInt(Trim(k.edTip->Text()), tip)) return;
    TTable* vri = podaci_.taVri_sif;
    if (!vri->FindKey({Variant(Sifrarnik(k)), Variant(tip)})) return;
    k.ulazna ? Pozovi3200200Ura(tip, "") : Pozovi3200100Ira(tip, "");
}

void Tfm3200300PorevRepUpit::NapraviIzvjestaj(int izvjestaj)
{
    // Any value other than 1 selects the output book.
    KriterijiKnjige& k = izvjestaj == 1 ? ura : ira;
    if (!k.cbSveKnjige->Checked()) ProvjeriBroj(k.edTip);
    // Only the limits that match the chosen order are checked. When ordering by date, text left in
    // the row number fields does not matter; with all books chosen the order is by date, so the
    // dates are the ones checked. Printing all rows skips both pairs.
    if (!k.cbSvi->Checked()) {
        if (k.rgRedoslijed->ItemIndex() == 0) {
            ProvjeriBroj(k.edRedbrOd);
            ProvjeriBroj(k.edRedbrDo);
        } else {
            ProvjeriDatum(k.edDatumOd);
            ProvjeriDatum(k.edDatumDo);
        }
    }
    // The partner code is checked only when the box is ticked, so a leftover code does not block a
    // report for all partners.
    if (k.cbSamoPartner->Checked()) ProvjeriBroj(k.edPartner);
    if (k.ulazna) {
        // The local report hides the parameter of the same name and lives until the end of this
        // block, so Izvjesti has to finish with it before returning.
        Tfm3200302PorevRepUra izvjestaj(*this);
        Izvjesti(izvjestaj);
    } else {
        Tfm3200301PorevRepIra izvjestaj(*this);
        Izvjesti(izvjestaj);
    }
}

}  // namespace kontaro
