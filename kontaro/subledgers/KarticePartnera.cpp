// The partner cards of a ledger.
#include "kontaro/subledgers/KarticePartnera.h"

#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/subledgers/OkvirPregleda.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Shows the partners beside the card of the one selected, with turnover sums and a search. Three
// sets of tables keep the work apart: pregled_ feeds the grids, promet_ is walked for the sums,
// and trazi_ serves the search and the partner filter, so none of these moves what the user sees.
// A move in the partner list drives the card through the master link and the turnover through
// OnDataChange. Both form classes are registered during static initialization, and differ only in
// the side they pass to the shared base.
const bool registrirane = RegistrirajKlasu<Tfm2100500KarticeKup>("Tfm2100500KarticeKup") &&
                          RegistrirajKlasu<Tfm2200500KarticeDob>("Tfm2200500KarticeDob");

}  // namespace

TTable* TfmKarticePartnera::Kartica() const
{
    // The table name is built from the side's own, so the same code reaches the customers' or the
    // suppliers' documents.
    return pregled_.Tablica("ta" + strana_.dokumenti);
}

TfmKarticePartnera::TfmKarticePartnera(TComponent* AOwner, const StranaSaldakonti& strana)
    : TForm(AOwner),
      strana_(strana)
{
    PostaviFormuPregleda(
        this, strana, "fm2100500KarticeKup", "fm2200500KarticeDob", "pregled kartica", 210050000, 1160, 640);
    // The controls come first, because the handlers below read the check boxes and the turnover
    // labels.
    NapraviVrh();
    NapraviGridove();

    TTable* partneri = Partneri();
    TTable* kartica = Kartica();
    partneri->ReadOnly = true;
    kartica->ReadOnly = true;
    kartica->SetIndexName("partner_knjizenje");
    // The link follows the partner at the head of the card's index, so the index has to begin with
    // the partner number.
    kartica->SetMasterFields("Sifra");
    kartica->SetMasterSource(pregled_.dsPartneri);
    // Kind 0 with all columns: the card mixes kinds, so each row is worked out by its own kind and
    // on its own side of the matchings.
    izracun_ = std::make_unique<TIzracunDokumenta>(strana, 0, true);
    kartica->OnCalcFields = [this](TDataSet& d) { izracun_->Izracunaj(d); };
    TTable* filtar = trazi_.Tablica("ta" + strana.dokumenti);
    // Accepts a partner when the nearest document at or after its number is its own. For partner
    // 120, landing on a document of 120 keeps it; landing on one of 131, or past the end, hides
    // it. One key search per partner replaces a scan of the documents.
    partneri->OnFilterRecord = [filtar](TDataSet& d, bool& prihvati) {
        const Variant sifra = d.FieldByName("Sifra")->Value();
        filtar->FindNearest({sifra});
        prihvati = !filtar->Eof() && filtar->FieldByName("Partner")->AsInteger() == sifra.AsInteger();
    };
    pregled_.dsPartneri->OnDataChange = [this](TDataSource&, TField* polje) {
        // A null field means that the record changed rather than a single field, so an edit of one
        // field does not set off the sum.
        if (!polje && cbAutoPrometKartice->Checked()) bbPrometKarticeClick(nullptr);
    };
    // The registers live in the shared directory, the documents and matchings in the business
    // year's.
    OtvoriTablice({pregled_.taVri_sif, partneri, trazi_.taPartneri}, PutSkupne);
    OtvoriTablice(
        {kartica, pregled_.Tablica("ta" + strana.zatvaranja), promet_.Tablica("ta" + strana.dokumenti), filtar},
        PutGodine);
    // The filter function searches by partner number, so this index has to be in place before
    // filtering is switched on below.
    filtar->SetIndexName("partner_knjizenje");
    partneri->SetIndexName("naziv");
    trazi_.taPartneri->SetIndexName("naziv");
    partneri->SetFiltered(cbSamoKarticePromet->Checked());
    partneri->First();
    if (Screen->Width() < 810) VelicinaForme(this, 3);
}

// The members are destroyed before the form base that owns the controls. Grids, navigator and
// handlers are therefore detached first, or they could reach tables, the calculator or the filter
// cursor after these are gone.
TfmKarticePartnera::~TfmKarticePartnera()
{
    pregled_.dsPartneri->OnDataChange = nullptr;
    grdStavke->SetDataSource(nullptr);
    grdGlava->SetDataSource(nullptr);
    DBNavigator1->SetDataSource(nullptr);
    Kartica()->OnCalcFields = nullptr;
    Partneri()->OnFilterRecord = nullptr;
}

void TfmKarticePartnera::NapraviVrh()
{
    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, Width(), 62);
    paVrh->Align = alTop;
    paVrh->SetCaption("");
    bbIspis = TipkaPregleda(this, paVrh, "bbIspis", "Iz&vještaji", 8, 4, "Poziv prozora sa popisom izvještaja");
    bbIzlaz = TipkaPregleda(this, paVrh, "bbIzlaz", "I&zlaz", 8, 32, "Prekid rada i izlaz iz prozora");
    // The order of the captions matters: rgRedoslijedClick takes index 1 as ordering by date.
    rgRedoslijed = RedoslijedPregleda(this, paVrh, "Redoslijed stavaka po", {"knjiženju", "datumu"}, 96, 4, 170);
    cbAutoPrometKartice = MakeControl<TCheckBox>(this, paVrh, "cbAutoPrometKartice", 276, 8, 270, 20);
    cbAutoPrometKartice->SetCaption("Automatski izračun prometa kartice");
    cbAutoPrometKartice->SetChecked(true);
    cbSamoKarticePromet = MakeControl<TCheckBox>(this, paVrh, "cbSamoKarticePromet", 276, 32, 270, 20);
    cbSamoKarticePromet->SetCaption("Prikaz samo onih kartica koje imaju promet");
    bbRacuni = TipkaPregleda(this, paVrh, "bbRacuni", "Računi", 556, 4, "Knjiga računa");
    bbUplate = TipkaPregleda(this, paVrh, "bbUplate", "Plaćanja", 640, 4, "Knjiga plaćanja");
    bbObavijesti = TipkaPregleda(this, paVrh, "bbObavijesti", "Obavijesti", 556, 32, "Knjiga knjižnih obavijesti");
    bbStorna = TipkaPregleda(this, paVrh, "bbStorna", "Storna", 640, 32, "Knjiga storna");

    auto* paTrazi = MakeControl<TPanel>(this, this, "paTrazi", 0, 62, Width(), 34);
    paTrazi->Align = alTop;
    paTrazi->SetCaption("");
    auto* lbTrazi = MakeControl<TLabel>(this, paTrazi, "lbTrazi", 8, 10, 40, 13);
    lbTrazi->SetCaption("&Traži:");
    edTrazi = MakeControl<TEdit>(this, paTrazi, "edTrazi", 50, 6, 200, 21);
    edTrazi->SetHint("Upisivanjem pojedinih znakova će se pretraživati podaci");
    edTrazi->ShowHint = true;
    lbTrazi->FocusControl = edTrazi;
    cbTrazi = MakeControl<TComboBox>(this, paTrazi, "cbTrazi", 256, 6, 120, 21);
    cbTrazi->Style = csDropDownList;
    // edTraziChange relies on this order: item 1 searches by code, anything else by name.
    cbTrazi->Items().Add("naziv firme");
    cbTrazi->Items().Add("šifru firme");
    cbTrazi->SetItemIndex(0);
    DBNavigator1 = MakeControl<TDBNavigator>(this, paTrazi, "DBNavigator1", 390, 4, 125, 25);
    DBNavigator1->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                    NavButton(nbRefresh));
    DBNavigator1->SetDataSource(pregled_.dsPartneri);

    // The handlers are attached after the initial states are set, so building the form does not
    // start a search or a filtering.
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    cbSamoKarticePromet->OnClick = [this](TObject* s) { cbSamoKarticePrometClick(s); };
    bbIspis->OnClick = [this](TObject*) { IzvjestajiSaldakonti(strana_, 1); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    // Copied into the handlers below, where it picks the supplier or the customer window.
    const bool dob = strana_.dobavljaci;
    bbRacuni->OnClick = [dob](TObject*) { dob ? Pozovi2200100RacunDob("meni") : Pozovi2100100RacunKup("meni"); };
    bbObavijesti->OnClick = [dob](TObject*) {
        dob ? Pozovi2200200ObavijestDob("meni") : Pozovi2100200ObavijestKup("meni");
    };
    bbUplate->OnClick = [dob](TObject*) { dob ? Pozovi2200300UplataDob("meni") : Pozovi2100300UplataKup("meni"); };
    bbStorna->OnClick = [dob](TObject*) { dob ? Pozovi2200400StornoDob("meni") : Pozovi2100400StornoKup("meni"); };
    PonasanjePregleda(this, edTrazi, [this] {
        // Partners are refreshed before the card, which depends on the selected partner.
        Partneri()->Refresh();
        Kartica()->Refresh();
    });
}

void TfmKarticePartnera::NapraviGridove()
{
    const int vrh = 96, visina = Height() - vrh - 30;
    auto* paKartice = MakeControl<TPanel>(this, this, "paKartice", 0, vrh, Width(), visina);
    paKartice->Align = alClient;
    paKartice->SetCaption("");
    paKartice->BevelOuter = bvNone;
    promet = NapraviPanelPrometa(this, paKartice, strana_, true);
    promet.bbPrometKartice->OnClick = [this](TObject* s) { bbPrometKarticeClick(s); };
    promet.bbPrometDnevnika->OnClick = [this](TObject* s) { bbPrometDnevnikaClick(s); };
    grdGlava = MakeControl<TDBGrid>(this, paKartice, "grdGlava", 0, 0, 280, visina);
    grdGlava->Align = alLeft;
    grdGlava->SetDataSource(pregled_.dsPartneri);
    StupciPregleda(grdGlava,
                   {{"Sifra", "Šifra", 50},
                    {"Naziv", "Naziv", 200},
                    {"Mjesto", "Mjesto", 100},
                    {"Ulica", "Ulica", 120},
                    {"Telefon", "Telefon", 90},
                    {"Rabat", "Rabat", 50},
                    {"Filter", "Filter", 90}});
    grdStavke = MakeControl<TDBGrid>(this, paKartice, "grdStavke", 280, 0, Width() - 510, visina);
    grdStavke->Align = alClient;
    grdStavke->SetDataSource(pregled_.Izvor("ds" + strana_.dokumenti));
    // The card is for reading: whole rows are selected, the selection stays visible without focus,
    // and the editing option is taken out.
    grdStavke->Options = (grdStavke->Options | dgRowSelect | dgAlwaysShowSelection) & ~unsigned(dgEditing);
    StupciDokumenata(grdStavke);
}

void TfmKarticePartnera::rgRedoslijedClick(TObject*)
{
    TTable* kartica = Kartica();
    // The link is dropped while the index changes and restored afterwards, so the card is not tied
    // to the partner through an index that is being replaced. Both orders begin with the partner,
    // which keeps the link valid.
    kartica->SetMasterSource(nullptr);
    kartica->SetIndexName(rgRedoslijed->ItemIndex() == 1 ? "partner_datum" : "partner_knjizenje");
    kartica->SetMasterFields("Sifra");
    kartica->SetMasterSource(pregled_.dsPartneri);
}

void TfmKarticePartnera::edTraziChange(TObject*)
{
    try {
        // The search runs on its own cursor, which may change index freely while the visible list
        // stays ordered by name. The partner found is then located in that list by its code.
        TTable* t = trazi_.taPartneri;
        if (t->IsEmpty()) return;
        if (cbTrazi->ItemIndex() == 1) {
            if (t->IndexName() != "") t->SetIndexName("");
            // Finds the nearest code at or after the typed one: with codes 10 and 15 in the
            // register, typing 12 leads to 15. An empty text or letters raise, and the list stays
            // where it is.
            t->FindNearest({Variant(CijeliBroj(edTrazi->Text()))});
        } else {
            if (t->IndexName() != "naziv") t->SetIndexName("naziv");
            t->FindNearest({Variant(edTrazi->Text())});
        }
        // Past the last key there is no partner to go to, so the list does not move.
        if (!t->Eof()) Partneri()->Locate("Sifra", {t->FieldByName("Sifra")->Value()});
    } catch (const std::exception&) {
        // a code that is no number, or a partner the filter hides: the list stays
    }
}

void TfmKarticePartnera::cbSamoKarticePrometClick(TObject*)
{
    CekajProzor("otvori", {"Filtriranje partnera..."});
    try {
        // The filter's cursor is refreshed first, so that documents entered meanwhile count when
        // partners are accepted.
        trazi_.Tablica("ta" + strana_.dokumenti)->Refresh();
        // Switching the filter off and on again makes it run afresh over the partners even if it
        // was already on.
        Partneri()->SetFiltered(false);
        Partneri()->SetFiltered(cbSamoKarticePromet->Checked());
        Partneri()->First();
    } catch (...) {
        CekajProzor("zatvori", {});
        throw;
    }
    CekajProzor("zatvori", {});
}

// Runs from the button and, while the automatic sum is ticked, on each move in the partner list.
// Errors are swallowed so that moving through the list is not interrupted.
void TfmKarticePartnera::bbPrometKarticeClick(TObject*)
{
    try {
        // With no partner in the list an empty result is shown, so the labels do not keep the
        // previous partner's sums.
        const Variant partner = Partneri()->IsEmpty() ? Variant::Null() : Partneri()->FieldByName("Sifra")->Value();
        const PrometDokumenata p = partner.IsNull()
                                       ? PrometDokumenata{}
                                       : PrometPartnera(strana_, promet_.Tablica("ta" + strana_.dokumenti), partner);
        PrikaziPromet(
            p, promet.lbUkupnoDugujePregled, promet.lbUkupnoPotrazujePregled, promet.lbSaldoDug, promet.lbSaldoPot);
    } catch (const std::exception&) {
        // the labels keep what they show
    }
}

void TfmKarticePartnera::bbPrometDnevnikaClick(TObject*)
{
    // The sums for the whole journal use the same cursor as the card's turnover and are worked out
    // on the button alone, not while moving through the partners.
    IzracunajPrometDnevnika(strana_, promet_.Tablica("ta" + strana_.dokumenti), promet);
}

}  // namespace kontaro
