// The program cards browser.
#include "kontaro/shell/_0005900KarticeProg.h"

#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

// Browses partners as cards: the upper grid lists them by name with their memo, and the lower one
// shows the journal entries of the selected partner. The two shown cursors are linked as master
// and detail, so moving in the upper grid is enough to change the entries below. The trazenje_
// cursors serve two separate jobs, the partner one for the typed search and the journal one for
// the filter that hides partners without entries. Both shown tables are read-only; nothing is
// edited here.
Tfm0005900KarticeProg::Tfm0005900KarticeProg(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Pregled kartica programa");
    HelpContext = 210050000;
    SetBounds(0, 0, 820, 580);

    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 820, 56);
    paVrh->Align = alTop;
    paVrh->SetCaption("");
    MakeControl<TLabel>(this, paVrh, "lbTrazi", 8, 6, 60, 16)->SetCaption("Traži");
    cbTrazi = MakeControl<TComboBox>(this, paVrh, "cbTrazi", 8, 24, 110, 22);
    cbTrazi->Items().Add("naziv firme");
    cbTrazi->Items().Add("šifru firme");
    cbTrazi->SetItemIndex(0);
    edTrazi = MakeControl<TEdit>(this, paVrh, "edTrazi", 122, 24, 150, 22);
    rgRedoslijed = MakeControl<TRadioGroup>(this, paVrh, "rgRedoslijed", 284, 2, 150, 48);
    rgRedoslijed->SetCaption("Redoslijed stavaka po");
    rgRedoslijed->Items().Add("datumu");
    rgRedoslijed->SetItemIndex(0);
    cbSamoKarticePromet = MakeControl<TCheckBox>(this, paVrh, "cbSamoKarticePromet", 444, 6, 300, 20);
    cbSamoKarticePromet->SetCaption("Prikaz samo onih kartica koje imaju stavke");
    DBNavigator1 = MakeControl<TDBNavigator>(this, paVrh, "DBNavigator1", 444, 28, 150, 25);
    DBNavigator1->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                    NavButton(nbRefresh));
    DBNavigator1->SetDataSource(prikaz_.dsPartneri);

    auto* paDno = MakeControl<TPanel>(this, this, "paDno", 0, 540, 820, 40);
    paDno->Align = alBottom;
    paDno->SetCaption("");
    bbIspis = MakeControl<TBitBtn>(this, paDno, "bbIspis", 560, 6, 120, 28);
    bbIspis->SetCaption("Iz&vještaji");
    bbIzlaz = MakeControl<TBitBtn>(this, paDno, "bbIzlaz", 690, 6, 120, 28);
    bbIzlaz->SetCaption("I&zlaz");
    // Checked once while the form is built, so a window that is already open doesn't notice a
    // later change.
    bbIspis->SetEnabled(FormaPostoji("Tfm0005901ProgramRepUpit"));  // the cards' print, once it exists

    auto* paStavke = MakeControl<TPanel>(this, this, "paStavke", 0, 300, 820, 240);
    paStavke->Align = alBottom;
    paStavke->SetCaption("");
    grdStavke = MakeControl<TDBGrid>(this, paStavke, "grdStavke", 4, 4, 400, 232);
    grdStavke->SetDataSource(prikaz_.dsDneprog);
    StupciPregleda(grdStavke, {{"Datum", "Datum", 90}, {"Predmet", "Predmet", 280}});
    deOpis = MakeControl<TDBRichEdit>(this, paStavke, "deOpis", 410, 4, 406, 232);
    deOpis->SetDataSource(prikaz_.dsDneprog);
    deOpis->SetDataField("Opis");
    deOpis->ReadOnly = true;

    auto* paGlava = MakeControl<TPanel>(this, this, "paGlava", 0, 56, 820, 244);
    paGlava->Align = alClient;
    paGlava->SetCaption("");
    grdGlava = MakeControl<TDBGrid>(this, paGlava, "grdGlava", 4, 4, 560, 236);
    grdGlava->SetDataSource(prikaz_.dsPartneri);
    StupciPregleda(grdGlava,
                   {{"Sifra", "Šifra", 50},
                    {"Naziv", "Naziv", 160},
                    {"Mjesto", "Mjesto", 90},
                    {"Ulica", "Ulica", 100},
                    {"Telefon", "Telefon", 80},
                    {"Rabat", "Rabat", 50},
                    {"Filter", "Filter", 80}});
    deMemo = MakeControl<TDBRichEdit>(this, paGlava, "deMemo", 570, 4, 246, 236);
    deMemo->SetDataSource(prikaz_.dsPartneri);
    deMemo->SetDataField("Memo");
    deMemo->ReadOnly = true;

    TTable* partneri = Partneri();
    // The mode and the index are set before opening, so the list starts out sorted by name and
    // closed to changes.
    partneri->ReadOnly = true;
    partneri->SetIndexName("naziv");
    OtvoriTablicu(partneri, PutSkupne);
    TTable* stavke = Stavke();
    stavke->ReadOnly = true;
    stavke->SetIndexName("partner_datum");
    // The link compares the partner's Sifra with the first field of the detail's current index, so
    // that index must begin with the partner. Its second field puts each partner's entries in date
    // order.
    stavke->SetMasterFields("Sifra");
    stavke->SetMasterSource(prikaz_.dsPartneri);
    OtvoriTablicu(stavke, PutSistem);
    OtvoriTablicu(trazenje_.taPartneri, PutSkupne);
    // The filter needs a journal cursor that isn't tied to the selected partner, because it has to
    // look at the entries of every partner in turn.
    trazenje_.taDneprog->SetIndexName("partner_datum");
    OtvoriTablicu(trazenje_.taDneprog, PutSistem);
    // Only partners with at least one journal entry pass while the box is ticked.
    partneri->OnFilterRecord = [this](TDataSet& d, bool& prihvati) {
        const int sifra = d.FieldByName("Sifra")->AsInteger();
        TTable* dnevnik = trazenje_.taDneprog;
        // Only the partner part of the key is given, so the cursor stops at that partner's first
        // entry or, without one, at the next higher partner. If only 3 and 7 have entries, 3 stops
        // on its own row and passes, 5 stops on 7 and is rejected, and 8 ends at Eof and is
        // rejected.
        dnevnik->FindNearest({Variant(sifra)});
        prihvati = !dnevnik->Eof() && dnevnik->FieldByName("Partner")->AsInteger() == sifra;
    };

    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    cbSamoKarticePromet->OnClick = [this](TObject* s) { cbSamoKarticePrometClick(s); };
    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbIzlaz->OnClick = [this](TObject* s) { bbIzlazClick(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

Tfm0005900KarticeProg::~Tfm0005900KarticeProg() = default;

void Tfm0005900KarticeProg::FormActivate(TObject*)
{
    // The partners are refreshed first because the selected one decides which entries belong
    // below.
    Partneri()->Refresh();
    Stavke()->Refresh();
}

void Tfm0005900KarticeProg::edTraziChange(TObject*)
{
    try {
        TTable* trazi = trazenje_.taPartneri;
        // Index 1 is "šifru firme", the second item added in the constructor; the order of the
        // items there and this test must stay in step.
        if (cbTrazi->ItemIndex() == 1) {
            int sifra = 0;
            // Text that isn't a whole number, including an empty box, leaves the selection where
            // it is. Surrounding spaces don't matter: " 12 " searches for 12.
            if (!TryStrToInt(Trim(edTrazi->Text()), sifra)) return;
            // The empty index name stands for the table's primary index, where the number is the
            // key; the search by name needs the index "naziv".
            NadjiNajblizi(trazi, "", {Variant(sifra)});
        } else {
            NadjiNajblizi(trazi, "naziv", {Variant(edTrazi->Text())});
        }
        // The search runs on a cursor without the filter, so it may stop at a partner that the
        // ticked box hides. Locate then finds no such row in the shown list.
        if (!trazi->Eof()) Partneri()->Locate("Sifra", {trazi->FieldByName("Sifra")->Value()});
    } catch (const std::exception&) {}
}

void Tfm0005900KarticeProg::rgRedoslijedClick(TObject*)
{
    // Any order added to the group later needs an index that also starts with the partner, or the
    // link to the upper grid is lost.
    Stavke()->SetIndexName("partner_datum");
}

void Tfm0005900KarticeProg::cbSamoKarticePrometClick(TObject*)
{
    CekajProzor("otvori", {"Pričekajte", "Filtriranje partnera..."});
    // The filter handler is attached from the start but has an effect only while this is on. Each
    // partner tested costs a search in the journal, hence the wait window around the call.
    Partneri()->SetFiltered(cbSamoKarticePromet->Checked());
    CekajProzor("zatvori", {});
}

void Tfm0005900KarticeProg::bbIspisClick(TObject*)
{
    Pozovi0005901ProgramRepUpit(0);
}

void Tfm0005900KarticeProg::bbIzlazClick(TObject*)
{
    Close();
}

namespace {
// Runs during static initialization and makes the form available by its class name; each call of
// the function creates a new form for the given owner.
const bool registrirana = RegistrirajFormu(
    "Tfm0005900KarticeProg", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0005900KarticeProg(vlasnik); });
}  // namespace

}  // namespace kontaro
