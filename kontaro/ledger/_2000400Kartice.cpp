// The account cards browser.
#include "kontaro/ledger/_2000400Kartice.h"

#include "kontaro/common/PanelPrometa.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

// Browses ledger accounts in an upper grid and the items of the current account in a lower one,
// tied to it by a master link on Konto. Moving to another account raises the data change of
// dsKonta, which adds up that account's turnover when the automatic box is ticked. Three table
// sets keep the work apart: pregled_ feeds the grids, promet_ is walked for sums and filtar_ is
// probed by the account filter, so summing and probing leave the rows on screen where they are.
Tfm2000400Kartice::Tfm2000400Kartice(TComponent* AOwner) : TForm(AOwner)
{
    // The controls must exist first, because the table handlers set below read the check boxes and
    // write the turnover labels.
    NapraviProzor();
    TTable* konta = Konta();
    TTable* kartica = Kartica();
    konta->ReadOnly = true;
    kartica->ReadOnly = true;
    // The index has to start with Konto, since the master link narrows the card by that field
    // alone.
    kartica->SetIndexName("konto_knjizenje");
    kartica->SetMasterFields("Konto");
    kartica->SetMasterSource(pregled_.dsKonta);
    // With the same index here, a search by account alone lands on the first item of that account.
    filtar_.taStavGk->SetIndexName("konto_knjizenje");
    kartica->OnCalcFields = [this](TDataSet&) { IzracunajDokument(); };
    // A null polje means that the whole record changed, not one field, so the sums are run when
    // the account in hand changes.
    pregled_.dsKonta->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje && cbAutoPrometKartice->Checked()) bbPrometKarticeClick(bbPrometKartice);
    };
    // Decides which accounts the upper grid lists. With the turnover box off only those marked "A"
    // pass; with it on the mark is not looked at and an account passes if it has at least one
    // item.
    konta->OnFilterRecord = [this](TDataSet& d, bool& prihvati) {
        const std::string konto = d.FieldByName("Konto")->AsString();
        if (!cbSamoKarticePromet->Checked()) {
            prihvati = d.FieldByName("Sintetika_analitika")->AsString() == "A";
            return;
        }
        TTable* f = filtar_.taStavGk;
        // The nearest item at or after the account is fetched and then compared. With items on
        // 1000 and 1200 only, account 1100 lands on 1200, differs and is left out.
        f->FindNearest({Variant(konto)});
        prihvati = !f->Eof() && f->FieldByName("Konto")->AsString() == konto;
    };
    OtvoriTablice({kartica, pregled_.taDneGk, promet_.taStavGk, filtar_.taStavGk}, PutGodine);
    OtvoriTablice({pregled_.taVri_sif, konta}, PutSkupne);
    SetCaption("Glavna knjiga - pregled kartica");
    // The filter is switched on only after the tables are open, because its handler searches
    // filtar_.taStavGk for the accounts it tests.
    konta->SetFiltered(true);
    konta->First();
    // edTraziChange ignores typing unless item 0 is selected, so the search needs this starting
    // choice.
    cbTrazi->SetItemIndex(0);
    if (Screen->Width() < 810) VelicinaForme(this, 3);
}

Tfm2000400Kartice::~Tfm2000400Kartice()
{
    // The handler captures this form and uses promet_ and the labels. Members are destroyed after
    // this body, so a late data change must no longer reach it.
    pregled_.dsKonta->OnDataChange = nullptr;
}

// Builds the window and attaches the control handlers at its end, after the initial ticks and
// selections, so that setting those does not run handlers on tables that are still closed.
void Tfm2000400Kartice::NapraviProzor()
{
    HelpContext = 200040000;
    SetBounds(0, 0, 860, 580);

    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 820, 58);
    paVrh->Align = alTop;
    paVrh->SetCaption("");
    auto* lbTrazi = NatpisPrometa(this, paVrh, "lbTrazi", "&Traži:", 8, 6, 60);
    cbTrazi = MakeControl<TComboBox>(this, paVrh, "cbTrazi", 8, 26, 100, 22);
    cbTrazi->Style = csDropDownList;
    cbTrazi->Items().Add("šifru konta");
    edTrazi = MakeControl<TEdit>(this, paVrh, "edTrazi", 112, 26, 110, 22);
    edTrazi->TabStop = true;
    lbTrazi->FocusControl = edTrazi;
    DBNavigator1 = MakeControl<TDBNavigator>(this, paVrh, "DBNavigator1", 230, 24, 130, 25);
    DBNavigator1->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                    NavButton(nbRefresh));
    DBNavigator1->SetDataSource(pregled_.dsKonta);
    rgRedoslijed = MakeControl<TRadioGroup>(this, paVrh, "rgRedoslijed", 370, 2, 150, 52);
    rgRedoslijed->SetCaption("Redoslijed stavaka po");
    rgRedoslijed->Items().Add("knjiženju");
    rgRedoslijed->Items().Add("datumu");
    rgRedoslijed->SetItemIndex(0);
    cbAutoPrometKartice = MakeControl<TCheckBox>(this, paVrh, "cbAutoPrometKartice", 530, 8, 286, 20);
    cbAutoPrometKartice->SetCaption("Automatski izračun prometa kartice");
    cbAutoPrometKartice->SetChecked(true);
    cbSamoKarticePromet = MakeControl<TCheckBox>(this, paVrh, "cbSamoKarticePromet", 530, 32, 286, 20);
    cbSamoKarticePromet->SetCaption("Prikaz samo onih kartica koje imaju promet");
    cbSamoKarticePromet->SetChecked(true);

    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 540, 820, 20);
    sb->Align = alBottom;
    sb->Panels().resize(1);
    auto* paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 500, 820, 40);
    paTipke->Align = alBottom;
    paTipke->SetCaption("");
    bbIspis = MakeControl<TBitBtn>(this, paTipke, "bbIspis", 8, 7, 110, 27);
    bbIspis->SetCaption("Iz&vještaji");
    bbIzlaz = MakeControl<TBitBtn>(this, paTipke, "bbIzlaz", 126, 7, 110, 27);
    bbIzlaz->SetCaption("I&zlaz");

    PageControl = MakeControl<TPageControl>(this, this, "PageControl", 0, 58, 820, 442);
    PageControl->Align = alClient;
    // This creates bbPrometKartice and bbPrometDnevnika, which get their handlers below, so it has
    // to come before them.
    NapraviStranicu();

    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    cbSamoKarticePromet->OnClick = [this](TObject* s) { cbSamoKarticePrometClick(s); };
    bbPrometKartice->OnClick = [this](TObject* s) { bbPrometKarticeClick(s); };
    bbPrometDnevnika->OnClick = [this](TObject* s) { bbPrometDnevnikaClick(s); };
    bbIspis->OnClick = [](TObject*) { Pozovi2000102DnegkRepUpit(1); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    OnShow = [this](TObject*) {
        if (edTrazi->CanFocus()) edTrazi->SetFocus();
    };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    // Closing frees the form; the VCL default for an ordinary form would only hide it.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

void Tfm2000400Kartice::NapraviStranicu()
{
    auto* stranica = MakeControl<TTabSheet>(this, PageControl, "tsTabelarni", 0, 0, 852, 414);
    stranica->SetCaption("T&abelarni prikaz");
    stranica->SetPageControl(PageControl);
    PageControl->SetActivePage(stranica);

    // The panel builder hands back its labels and buttons in a structure. They are copied to
    // members because the turnover handlers write to them later.
    const PanelPrometa promet = NapraviPanelPrometa(this, stranica, {});
    lbUkupnoDugujePregled = promet.lbUkupnoDugujePregled;
    lbUkupnoPotrazujePregled = promet.lbUkupnoPotrazujePregled;
    lbSaldoDug = promet.lbSaldoDug;
    lbSaldoPot = promet.lbSaldoPot;
    bbPrometKartice = promet.bbPrometKartice;
    lbDnevnikDuguje = promet.lbDnevnikDuguje;
    lbDnevnikPotrazuje = promet.lbDnevnikPotrazuje;
    bbPrometDnevnika = promet.bbPrometDnevnika;

    // The side panel takes the sheet's whole height; the two grids share the rest.
    auto* paGridovi = MakeControl<TPanel>(this, stranica, "paGridovi", 0, 0, 652, 414);
    paGridovi->Align = alClient;
    paGridovi->SetCaption("");
    paGridovi->BevelOuter = bvNone;
    // The item grid keeps its height at the bottom and grdGlava takes what is left, at first 414 -
    // 244 = 170, so a taller window lengthens the account list.
    grdStavke = MakeControl<TDBGrid>(this, paGridovi, "grdStavke", 0, 170, 622, 244);
    grdStavke->Align = alBottom;
    grdStavke->SetDataSource(pregled_.dsStavGk);
    StupciPregleda(grdStavke,
                   {{"Knjizenje", "Knjiž.", 50},
                    {"Datum", "Datum", 76},
                    {"cfDokument", "Dokument", 130},
                    {"Duguje", "Duguje", 90},
                    {"Potrazuje", "Potražuje", 90},
                    {"Opis", "Opis stavke", 100},
                    {"Jedinica", "Poslovna jedinica", 100}});
    grdGlava = MakeControl<TDBGrid>(this, paGridovi, "grdGlava", 0, 0, 652, 170);
    grdGlava->Align = alClient;
    grdGlava->SetDataSource(pregled_.dsKonta);
    StupciPregleda(grdGlava, {{"Konto", "Konto", 90}, {"Naziv", "Naziv", 520}});
}

// Fills the document column of the card row being read, in two lookups: the posting number finds
// its head, and the head's Dokument finds a name under "dokum_gk". A head with Dokument 3 and Broj
// 15 gives the code's name and "15", or "Šifra dokumenta 3 15" if the code is unknown.
void Tfm2000400Kartice::IzracunajDokument()
{
    std::string tekst;
    try {
        TTable* kartica = Kartica();
        TTable* glave = pregled_.taDneGk;
        if (glave->FindKey({kartica->FieldByName("Knjizenje")->Value()})) {
            const int dokument = glave->FieldByName("Dokument")->AsInteger();
            const std::string broj = glave->FieldByName("Broj")->AsString();
            TTable* sifre = pregled_.taVri_sif;
            if (sifre->FindKey({Variant("dokum_gk"), Variant(dokument)}))
                tekst = sifre->FieldByName("Naziv")->AsString() + " " + broj;
            else
                tekst = "Šifra dokumenta " + std::to_string(dokument) + " " + broj;
        }
    } catch (const std::exception&) {}
    // Set outside the try, so a row with no head or with a failed lookup gets an empty text.
    pregled_.taStavGkcfDokument->SetAsString(tekst);
}

// Rereads both tables whenever the window becomes active, so that items posted elsewhere in the
// meantime show up. A failed refresh is ignored.
void Tfm2000400Kartice::FormActivate(TObject*)
{
    try {
        Konta()->Refresh();
        Kartica()->Refresh();
    } catch (const std::exception&) {}
}

void Tfm2000400Kartice::rgRedoslijedClick(TObject*)
{
    TTable* kartica = Kartica();
    // The link is taken off while the index changes, because the detail range is built on the
    // active index; setting the source again builds it on the new one.
    kartica->SetMasterSource(nullptr);
    kartica->SetIndexName(rgRedoslijed->ItemIndex() == 1 ? "konto_datum" : "konto_knjizenje");
    kartica->SetMasterFields("Konto");
    kartica->SetMasterSource(pregled_.dsKonta);
}

void Tfm2000400Kartice::edTraziChange(TObject*)
{
    try {
        if (Konta()->IsEmpty() || cbTrazi->ItemIndex() != 0) return;
        // Runs at each keystroke, so a partial number already moves the list: "12" goes to the
        // first account at or after "12", for example 1200.
        Konta()->FindNearest({Variant(edTrazi->Text())});
    } catch (const std::exception&) {}
}

void Tfm2000400Kartice::cbSamoKarticePrometClick(TObject*)
{
    // The filter's condition lives in the check box, which the table does not watch. Switching the
    // filter off and on makes it test the accounts again.
    Konta()->SetFiltered(false);
    Konta()->SetFiltered(true);
    Konta()->First();
}

void Tfm2000400Kartice::bbPrometKarticeClick(TObject*)
{
    try {
        TTable* t = promet_.taStavGk;
        t->CancelRange();
        // bbPrometDnevnikaClick leaves this same table on another index, and the range below needs
        // one that starts with Konto.
        if (t->IndexName() != "konto_knjizenje") t->SetIndexName("konto_knjizenje");
        const Variant konto = Konta()->IsEmpty() ? Variant("") : Konta()->FieldByName("Konto")->Value();
        // Equal bounds limit the walk to the items of a single account.
        t->SetRange({konto}, {konto});
        Currency duguje, potrazuje;
        for (t->First(); !t->Eof(); t->Next()) {
            duguje = duguje + IznosPolja(t->FieldByName("Duguje"));
            potrazuje = potrazuje + IznosPolja(t->FieldByName("Potrazuje"));
        }
        lbUkupnoDugujePregled->SetCaption(FormatIznosa(duguje));
        lbUkupnoPotrazujePregled->SetCaption(FormatIznosa(potrazuje));
        // The balance stands only on the heavier side: debit 500 and credit 300 give 200 here and
        // a blank in lbSaldoPot. Equal sums leave both blank.
        lbSaldoDug->SetCaption(duguje > potrazuje ? FormatIznosa(duguje - potrazuje) : "");
        lbSaldoPot->SetCaption(potrazuje > duguje ? FormatCurr(",0.00########;;", potrazuje - duguje) : "");
    } catch (const std::exception&) {}
}

void Tfm2000400Kartice::bbPrometDnevnikaClick(TObject*)
{
    // The whole item table is about to be walked, so the user confirms first; only answer 1, the
    // first button, goes on.
    if (PorukaDlg({}, {"Izračun", "Prekid"}, "Postupak izračunavanja prometa cijelog dnevnika...?") != 1) return;
    CekajProzor("otvori", {"Izračun prometa dnevnika"});
    try {
        TTable* t = promet_.taStavGk;
        // Drops the single-account range that bbPrometKarticeClick leaves on this table; with it
        // the sum would cover one card instead of the journal.
        t->CancelRange();
        t->SetIndexName("");
        t->Refresh();
        // The field objects stay the same while the cursor moves, so they are looked up once and
        // not for every item.
        TField* d = t->FieldByName("Duguje");
        TField* p = t->FieldByName("Potrazuje");
        Currency duguje, potrazuje;
        int n = 0;
        for (t->First(); !t->Eof(); t->Next()) {
            duguje = duguje + IznosPolja(d);
            potrazuje = potrazuje + IznosPolja(p);
            lbDnevnikDuguje->SetCaption(FormatIznosa(duguje));
            lbDnevnikPotrazuje->SetCaption(FormatIznosa(potrazuje));
            // Lets the window repaint during a long walk; 1200 items cause it twice, after the
            // 500th and the 1000th.
            if (++n % 500 == 0) Application->ProcessMessages();
        }
        // An empty journal never enters the loop, so the zero totals are written here.
        lbDnevnikDuguje->SetCaption(FormatIznosa(duguje));
        lbDnevnikPotrazuje->SetCaption(FormatIznosa(potrazuje));
        CekajProzor("zatvori", {});
    } catch (const std::exception&) {
        // The wait window is closed on this path too, and before the message, so that it does not
        // stay up behind it.
        CekajProzor("zatvori", {});
        PorukaDlg({}, {"OK"}, "Greška prilikom izračuna!");
    }
}

namespace {
// The constant exists for its initialiser, which registers under the class name a function that
// creates the form.
const bool registrirana = RegistrirajFormu(
    "Tfm2000400Kartice", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2000400Kartice(vlasnik); });
}  // namespace

}  // namespace kontaro
