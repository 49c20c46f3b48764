// The stock cards: articles, an article's card in a warehouse, its turnover
// and automatic stock.
#include "kontaro/stock/_2400200KarticeRob.h"

#include "kontaro/common/OkvirPregleda.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/TablePass.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Lets the user walk the articles and shows the card, turnover and stock of the one in hand for a
// single warehouse. The constructor builds the controls, opens the tables and then sets spreman_;
// from there a move in the article table reaches PrikaziArtikl through dsRoba's data change.
// pregled_ feeds the grids, while promet_ and trazi_ bring cursors of their own, so sums, filter
// look-ups and searches don't move what is shown. Methods that move the article table in several
// steps clear spreman_ first and call PrikaziArtikl once at the end.
const bool registrirana = RegistrirajKlasu<Tfm2400200KarticeRob>("Tfm2400200KarticeRob");

// The sections are positive, negative and zero: the empty middle one lets negatives use the first
// with a minus sign, and a zero shows as "-".
constexpr const char* kFormatKolicine = ",0.000;;-";
// Amounts start at 104 and are 116 wide, so they end at 220, inside the panel's 230.
constexpr int kSirinaPanela = 230, kLijevoIznosa = 104, kSirinaIznosa = 116;

}  // namespace

// The order matters: the controls exist before events are wired to them, the calculated columns
// and the filter are set before the tables open, and the warehouse is known before the filter that
// reads it is switched on.
Tfm2400200KarticeRob::Tfm2400200KarticeRob(TComponent* AOwner) : TForm(AOwner)
{
    PostaviPregled(this, "fm2400200KarticeRob", "Robno knjigovodstvo - pregled kartica", 240020000, 1000, 640);
    NapraviVrh();
    NapraviKartice();

    TTable* roba = Roba();
    TTable* kartica = Kartica();
    // Set while the tables are still closed, since ReadOnly can't be changed on an open table.
    roba->ReadOnly = true;
    kartica->ReadOnly = true;
    izracun_ = std::make_unique<TIzracunRobe>();
    roba->OnCalcFields = [this](TDataSet& d) { IzracunajArtikl(d, pregled_.taVri_sif, pregled_.taPorPromet); };
    kartica->OnCalcFields = [this](TDataSet& d) { izracun_->IzracunajStavkuKartice(d); };
    // An article shows with the filter on when the warehouse has a line of it (a keyed look-up).
    TTable* filtar = trazi_.taStavrob;
    roba->OnFilterRecord = [this, filtar](TDataSet& d, bool& prihvati) {
        const Variant sifra = d.FieldByName("Sifra")->Value();
        // Refused until proven otherwise, so a record without a code leaves by the return below as
        // not accepted.
        prihvati = false;
        if (sifra.IsNull()) return;
        filtar->FindNearest({Variant(skladiste_), sifra});
        // FindNearest stops at the first line at or after the key, so both parts are compared
        // again. With warehouse 3 and article 40 having no lines it may stop at (3, 41) or (4, 1),
        // and the article is refused.
        prihvati = !filtar->Eof() && filtar->FieldByName("Skladiste")->AsInteger() == skladiste_ &&
                   filtar->FieldByName("Sifra")->AsInteger() == sifra.AsInteger();
    };
    // A null field means that the record changed, not just one value in it. Until spreman_ is set,
    // the moves made while loading are ignored.
    pregled_.dsRoba->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje && spreman_) PrikaziArtikl();
    };
    // The look-ups of the calculated columns first: opening the articles computes them.
    OtvoriTablice({pregled_.taVri_sif, pregled_.taPorPromet, pregled_.taPrekid}, PutSkupne);
    OtvoriTablice({kartica, pregled_.taZalrob, promet_.taStavrob, filtar}, PutGodine);
    OtvoriTablice({pregled_.taJedinice, roba, trazi_.taRoba}, PutSkupnePar);
    // PrikaziZalihu gives FindKey the warehouse and then the article, so the index has to begin
    // with those two in that order.
    pregled_.taZalrob->SetIndexName("skladiste_sifra");
    kartica->SetIndexName("skl_sifra_knjizenje");
    // The filter's look-up key (warehouse, article) is the beginning of this index; under another
    // index the values would be compared with the wrong fields.
    filtar->SetIndexName("skl_sifra_knjizenje");
    roba->SetIndexName("naziv");
    rgRedoslijedGlava->SetItemIndex(1);

    // The search preselected by "inicijalno_trazenje_artikala": 0 the name, 1 the catalogue number, else none.
    const Variant trazenje = CitajPrekidacIzTablice("inicijalno_trazenje_artikala", "broj", pregled_.taPrekid);
    const int izbor = trazenje.IsNull() ? 0 : int(trazenje.AsInteger());
    // The setting's numbers are not the list's positions: the list is name, code, catalogue
    // number, so 1 becomes position 2. A value such as 7 gives -1, nothing chosen, and a missing
    // setting counts as 0.
    cbTrazi->SetItemIndex(izbor == 0 ? 0 : izbor == 1 ? 2 : -1);

    if (!NapuniSkladista(cbSkladiste, pregled_.taJedinice)) {
        // Release() frees the form only later, through the message queue, so a caller may still
        // show it; this hides it at once. spreman_ stays false on this path, so no article is ever
        // displayed.
        OnShow = [this](TObject*) { Hide(); };
        Release();
        return;
    }
    skladiste_ = OdabranoSkladiste(cbSkladiste);
    // Filtering and the move to the first article run with spreman_ still false; the single
    // PrikaziArtikl below then fills the card, instead of one call for every move.
    roba->SetFiltered(cbSamoKarticePromet->Checked());
    roba->First();
    spreman_ = true;
    PrikaziArtikl();

    // izracun_ is renewed before the tables, because refreshing the card computes its calculated
    // columns through it. The stock labels come last, from the refreshed rows.
    PonasanjePregleda(this, edTrazi, [this] {
        izracun_->Osvjezi();
        pregled_.taZalrob->Refresh();
        trazi_.taStavrob->Refresh();
        Roba()->Refresh();
        Kartica()->Refresh();
        PrikaziZalihu();
    });
    if (Screen->Width() < 810) VelicinaForme(this, 3);
}

// The members are destroyed in reverse order, izracun_ and trazi_ before pregled_, so the handlers
// that use them are taken off pregled_'s tables first. Otherwise a table event during the teardown
// could reach an object already gone.
Tfm2400200KarticeRob::~Tfm2400200KarticeRob()
{
    spreman_ = false;
    pregled_.dsRoba->OnDataChange = nullptr;
    // This class doesn't delete the grids and the navigator, and pregled_ goes as soon as this
    // body ends, so they must let go of its data sources here.
    grdStavke->SetDataSource(nullptr);
    grdRoba->SetDataSource(nullptr);
    DBNavigator1->SetDataSource(nullptr);
    Roba()->OnCalcFields = nullptr;
    Roba()->OnFilterRecord = nullptr;
    Kartica()->OnCalcFields = nullptr;
}

void Tfm2400200KarticeRob::NapraviVrh()
{
    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, Width(), 64);
    paVrh->Align = alTop;
    paVrh->SetCaption("");
    const IzborSkladista skladiste = NapraviIzborSkladista(this, paVrh);
    cbSkladiste = skladiste.cbSkladiste;
    btSkladiste = skladiste.btSkladiste;
    rgRedoslijedGlava = RedoslijedPregleda(this, paVrh, "Redoslijed artikala po", {"šifri", "nazivu"}, 244, 4, 130);
    rgRedoslijedGlava->SetName("rgRedoslijedGlava");
    rgRedoslijedStavke = RedoslijedPregleda(this, paVrh, "Redoslijed stavaka po", {"knjiženju", "datumu"}, 380, 4, 150);
    rgRedoslijedStavke->SetName("rgRedoslijedStavke");
    cbAutoPrometKartice = MakeControl<TCheckBox>(this, paVrh, "cbAutoPrometKartice", 538, 8, 240, 20);
    cbAutoPrometKartice->SetCaption("Automatski izračun prometa kartice");
    // It has no handler of its own: PrikaziArtikl reads the box, so a tick takes effect with the
    // next article or warehouse, or at once through "Promet kartice".
    cbAutoPrometKartice->SetChecked(true);
    cbSamoKarticePromet = MakeControl<TCheckBox>(this, paVrh, "cbSamoKarticePromet", 538, 32, 240, 20);
    cbSamoKarticePromet->SetCaption("Prikaz samo kartica koje imaju promet");

    const TrakaTrazenja traka =
        NapraviTrakuTrazenja(this, 64, {"naziv artikla", "šifru artikla", "kataloški broj"}, pregled_.dsRoba);
    edTrazi = traka.edTrazi;
    cbTrazi = traka.cbTrazi;
    DBNavigator1 = traka.navigator;

    auto* paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 98, Width(), 32);
    paTipke->Align = alTop;
    paTipke->SetCaption("");
    bbPrimke = TipkaPregleda(this, paTipke, "bbPrimke", "Primke", 8, 4, "Skladišne primke");
    bbOtpremnice = TipkaPregleda(this, paTipke, "bbOtpremnice", "Otpremnice", 92, 4, "Otpremnice kupcima");
    bbIzdatnice = TipkaPregleda(this, paTipke, "bbIzdatnice", "Izdatnice", 176, 4, "Interne izdatnice");
    bbMedjuskladisnice =
        TipkaPregleda(this, paTipke, "bbMedjuskladisnice", "Međuskladišnice", 260, 4, "Međuskladišnice", 100);
    bbIspis = TipkaPregleda(this, paTipke, "bbIspis", "Iz&vještaji", 400, 4, "Poziv prozora sa popisom izvještaja");
    bbIzlaz = TipkaPregleda(this, paTipke, "bbIzlaz", "I&zlaz", 484, 4, "Prekid rada i izlaz iz prozora");

    cbSkladiste->OnChange = [this](TObject* s) { cbSkladisteChange(s); };
    rgRedoslijedGlava->OnClick = [this](TObject* s) { rgRedoslijedGlavaClick(s); };
    rgRedoslijedStavke->OnClick = [this](TObject* s) { rgRedoslijedStavkeClick(s); };
    cbSamoKarticePromet->OnClick = [this](TObject* s) { cbSamoKarticePrometClick(s); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    bbPrimke->OnClick = [](TObject*) { Pozovi2400100DokumRob("meni", 2); };
    bbOtpremnice->OnClick = [](TObject*) { Pozovi2400100DokumRob("meni", 11); };
    bbIzdatnice->OnClick = [](TObject*) { Pozovi2400100DokumRob("meni", 12); };
    bbMedjuskladisnice->OnClick = [](TObject*) { Pozovi2400100DokumRob("meni", 5); };
    bbIspis->OnClick = [](TObject*) { Pozovi2401000RobRepUpit(1); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
}

void Tfm2400200KarticeRob::NapraviKartice()
{
    // 130 is where the button panel ends: it starts at 98 and is 32 high.
    const int vrh = 130, visina = Height() - vrh - 30;
    auto* paKartice = MakeControl<TPanel>(this, this, "paKartice", 0, vrh, Width(), visina);
    paKartice->Align = alClient;
    paKartice->SetCaption("");
    paKartice->BevelOuter = bvNone;

    // The turnover panel: the card's values and quantities, then the automatic stock.
    TPanel* strana = PlocaPrometa(this, paKartice);
    const auto naslov = [&](const char* ime, const char* tekst, int y) {
        NatpisPrometa(this, strana, ime, tekst, 8, y, kSirinaPanela - 16)->Font().Style |= fsBold;
    };
    // Makes a row of two labels and returns the right one, whose caption changes later. The left
    // one is 84 wide from 16, so it ends at 100, four short of the amount.
    const auto red = [&](const std::string& ime, const char* natpis, int y) {
        NatpisPrometa(this, strana, ime + "Natpis", natpis, 16, y, kLijevoIznosa - 20);
        return NatpisPrometa(this, strana, ime, "", kLijevoIznosa, y, kSirinaIznosa, true);
    };
    naslov("lbUlaz", "Ulaz (duguje)", 8);
    lbIznosUlaz = red("lbIznosUlaz", "Iznos", 28);
    lbKolicinaUlaz = red("lbKolicinaUlaz", "Količina", 46);
    naslov("lbIzlaz", "Izlaz (potražuje)", 70);
    lbIznosIzlaz = red("lbIznosIzlaz", "Iznos", 90);
    lbKolicinaIzlaz = red("lbKolicinaIzlaz", "Količina", 108);
    naslov("lbSaldo", "Saldo", 132);
    lbIznosSaldo = red("lbIznosSaldo", "Iznos", 152);
    lbKolicinaSaldo = red("lbKolicinaSaldo", "Količina", 170);
    bbPrometKartice = MakeControl<TBitBtn>(this, strana, "bbPrometKartice", 8, 196, kSirinaPanela - 16, 27);
    bbPrometKartice->SetCaption("&Promet kartice");
    bbPrometKartice->OnClick = [this](TObject* s) { bbPrometKarticeClick(s); };
    naslov("lbZalihe", "Automatska evidencija stanja zaliha", 240);
    lbStanje = red("lbStanje", "Stanje", 260);
    lbCijena = red("lbCijena", "Cijena", 278);
    lbSaldoZalihe = red("lbSaldoZalihe", "Saldo", 296);

    // The grids beside the panel, the articles over the card.
    auto* paGridovi = MakeControl<TPanel>(this, paKartice, "paGridovi", 0, 0, Width() - kSirinaPanela, visina);
    paGridovi->Align = alClient;
    paGridovi->SetCaption("");
    paGridovi->BevelOuter = bvNone;
    grdRoba = MakeControl<TDBGrid>(this, paGridovi, "grdRoba", 0, 0, Width() - kSirinaPanela, 220);
    grdRoba->Align = alTop;
    grdRoba->SetDataSource(pregled_.dsRoba);
    StupciPregleda(grdRoba,
                   {{"Sifra", "Šifra", 55},
                    {"Katbroj", "Kataloški broj", 90},
                    {"Naziv", "Naziv", 220},
                    {"cfJedmj", "JedMj", 45},
                    {"cfTip", "Tip", 50},
                    {"Klas", "Klasifikacija", 90},
                    {"cfPorez", "Šifra poreza", 80},
                    {"Minz", "Min zalihe", 70},
                    {"Maxz", "Max zalihe", 70}});

    grdStavke = MakeControl<TDBGrid>(this, paGridovi, "grdStavke", 0, 220, Width() - kSirinaPanela, visina - 220);
    grdStavke->Align = alClient;
    grdStavke->SetDataSource(pregled_.dsStavrob);
    grdStavke->Options = (grdStavke->Options | dgRowSelect | dgAlwaysShowSelection) & ~unsigned(dgEditing);
    // Added on its own, before the others, because its font is coloured through the returned
    // column; this makes it column 0.
    StupacPregleda(grdStavke, "cfStorniran", "Storniran", 55)->Font().Color = clRed;
    // The word struct is needed: a function of the same name hides the type, and the loop's body
    // calls that function.
    for (const struct StupacPregleda& s :
         std::initializer_list<struct StupacPregleda>{{"Knjizenje", "Knjiženje", 60},
                                                      {"cfGodina", "Godina", 45},
                                                      {"Datum", "Datum", 70},
                                                      {"cfDokument", "Dokument", 150},
                                                      {"cfBroj", "Broj", 50},
                                                      {"cfPartner", "Kupac/dobavljač/jedinica", 180},
                                                      {"Ulaz", "Ulaz", 70},
                                                      {"Izlaz", "Izlaz", 70},
                                                      {"Cijena", "Cijena", 80},
                                                      {"cfIznos", "Iznos", 90},
                                                      {"cfOpisknj", "Opis", 200}})
        StupacPregleda(grdStavke, s.polje, s.naslov, s.sirina);
    // Counted with "cfStorniran" as column 0, "cfIznos" is number 10. A column added or moved
    // before it shifts this index.
    grdStavke->Columns()[10]->SetAlignment(taRightJustify);  // the value
}

// Null stands for no article, either because the table is closed or because nothing passes the
// filter; callers test for it before using the code.
Variant Tfm2400200KarticeRob::TekuciArtikl() const
{
    TTable* roba = Roba();
    return roba->Active() && !roba->IsEmpty() ? roba->FieldByName("Sifra")->Value() : Variant::Null();
}

void Tfm2400200KarticeRob::OgraniciKarticu()
{
    TTable* kartica = Kartica();
    const Variant sifra = TekuciArtikl();
    // Without an article the card shows nothing (no article has the code -1).
    const Variant kljuc = sifra.IsNull() ? Variant(-1) : sifra;
    // Equal lower and upper values on the first two index fields leave exactly one article's lines
    // in one warehouse. Both orders of the card begin with these fields, so this works under
    // either.
    kartica->SetRange({Variant(skladiste_), kljuc}, {Variant(skladiste_), kljuc});
    kartica->Last();
}

// Runs on every move through the articles, so an exception ends here and doesn't break the
// navigation. The range comes first; the turnover and stock read the article for themselves.
void Tfm2400200KarticeRob::PrikaziArtikl()
{
    try {
        OgraniciKarticu();
        if (cbAutoPrometKartice->Checked()) {
            bbPrometKarticeClick(nullptr);
        } else {
            // Without the automatic sum the labels are blanked, or they would go on showing the
            // previous article's turnover beside the new card.
            for (TLabel* l :
                 {lbIznosUlaz, lbIznosIzlaz, lbIznosSaldo, lbKolicinaUlaz, lbKolicinaIzlaz, lbKolicinaSaldo})
                l->SetCaption("");
        }
        PrikaziZalihu();
    } catch (const std::exception&) {
        // the card keeps what it showed
    }
}

void Tfm2400200KarticeRob::PrikaziZalihu()
{
    // Both stay 0 when there is no article or no stock row, so the labels don't keep the last
    // article's figures.
    double stanje = 0, cijena = 0;
    const Variant sifra = TekuciArtikl();
    if (!sifra.IsNull() && pregled_.taZalrob->FindKey({Variant(skladiste_), sifra})) {
        stanje = pregled_.taZalrob->FieldByName("Stanje")->AsFloat();
        cijena = pregled_.taZalrob->FieldByName("Cijena")->AsFloat();
    }
    lbStanje->SetCaption(FormatFloat(kFormatKolicine, stanje));
    lbCijena->SetCaption(FormatFloat(",0.00;;-", cijena));
    // The balance is worked out here from the two fields: a stock of 12.5 at a price of 4.20 gives
    // 52.50.
    lbSaldoZalihe->SetCaption(FormatIznosa(Currency::FromDouble(stanje * cijena)));
}

// Serves both the button and PrikaziArtikl, which passes a null sender. The sums are gathered in p
// over the whole range and the labels set only afterwards, so a failure midway leaves the former
// figures complete. Without an article p stays as constructed.
void Tfm2400200KarticeRob::bbPrometKarticeClick(TObject*)
{
    try {
        PrometKarticeRobe p;
        const Variant sifra = TekuciArtikl();
        if (!sifra.IsNull()) {
            // The pass goes over promet_'s table and not the card's, so the line selected in the
            // grid stays where it is.
            TTablePass stavke(*promet_.taStavrob, "skl_sifra_knjizenje");
            stavke.SetRange({Variant(skladiste_), sifra});
            // The field positions are looked up once, before the loop, and used for every line.
            const int knjizenje = stavke.Field("Knjizenje"), ulaz = stavke.Field("Ulaz"), izlaz = stavke.Field("Izlaz"),
                      cijena = stavke.Field("Cijena"), stara = stavke.Field("StaraCijena");
            while (stavke.Next()) {
                const Variant knj = stavke.Value(knjizenje);
                TTable* g = izracun_->Glava(knj);
                if (!g) continue;  // a line without its head belongs to no document
                // The line doesn't say what document it belongs to, so the kind comes from its
                // head and the reversal from izracun_; Dodaj needs both beside the quantities and
                // prices.
                p.Dodaj(int(g->FieldByName("Dokument")->AsInteger()),
                        izracun_->Storniran(knj),
                        stavke.Float(ulaz),
                        stavke.Float(izlaz),
                        stavke.Float(cijena),
                        stavke.Float(stara));
            }
        }
        lbIznosUlaz->SetCaption(FormatIznosa(p.vrijednostUlaza));
        lbIznosIzlaz->SetCaption(FormatIznosa(p.vrijednostIzlaza));
        // The balance is in minus out: 500.00 in and 320.00 out show 180.00, and more out than in
        // shows a negative amount.
        lbIznosSaldo->SetCaption(FormatIznosa(p.vrijednostUlaza - p.vrijednostIzlaza));
        lbKolicinaUlaz->SetCaption(FormatCurr(kFormatKolicine, p.kolicinaUlaza));
        lbKolicinaIzlaz->SetCaption(FormatCurr(kFormatKolicine, p.kolicinaIzlaza));
        lbKolicinaSaldo->SetCaption(FormatCurr(kFormatKolicine, p.kolicinaUlaza - p.kolicinaIzlaza));
    } catch (const std::exception&) {
        // the labels keep what they show
    }
}

void Tfm2400200KarticeRob::cbSkladisteChange(TObject*)
{
    if (cbSkladiste->ItemIndex() < 0) return;
    skladiste_ = OdabranoSkladiste(cbSkladiste);
    // Which articles pass the filter depends on the warehouse, so the list is filtered anew;
    // PonovoFiltriraj ends with PrikaziArtikl itself. Unfiltered, the list stays and only the card
    // changes.
    if (cbSamoKarticePromet->Checked()) {
        PonovoFiltriraj();
        return;
    }
    PrikaziArtikl();
}

void Tfm2400200KarticeRob::PonovoFiltriraj()
{
    TTable* roba = Roba();
    const Variant sifra = TekuciArtikl();
    // The filter looks lines up in this table, so it is refreshed before the articles are judged
    // again.
    trazi_.taStavrob->Refresh();
    spreman_ = false;
    // Switched off first so that the filter is applied afresh even if it was already on, as after
    // a change of warehouse.
    roba->SetFiltered(false);
    roba->SetFiltered(cbSamoKarticePromet->Checked());
    // The article in hand is kept if it still passes; otherwise the list starts from its first
    // one.
    if (sifra.IsNull() || !roba->Locate("Sifra", {sifra})) roba->First();
    spreman_ = true;
    PrikaziArtikl();
}

void Tfm2400200KarticeRob::rgRedoslijedGlavaClick(TObject*)
{
    TTable* roba = Roba();
    // Remembered before the index changes, so the same article can be found again in the new
    // order.
    const Variant sifra = TekuciArtikl();
    spreman_ = false;
    roba->SetIndexName(rgRedoslijedGlava->ItemIndex() == 1 ? "naziv" : "");
    if (!sifra.IsNull()) roba->Locate("Sifra", {sifra});
    spreman_ = true;
    PrikaziArtikl();
}

void Tfm2400200KarticeRob::rgRedoslijedStavkeClick(TObject*)
{
    TTable* kartica = Kartica();
    // "Record" marks the line to return to, because OgraniciKarticu moves the card to its last
    // line.
    const Variant zapis = kartica->IsEmpty() ? Variant::Null() : kartica->FieldByName("Record")->Value();
    kartica->SetIndexName(rgRedoslijedStavke->ItemIndex() == 1 ? "skl_sifra_datum" : "skl_sifra_knjizenje");
    // The range is set again after the index, since its values are matched against the fields of
    // the index in force.
    OgraniciKarticu();
    if (!zapis.IsNull()) kartica->Locate("Record", {zapis});
}

void Tfm2400200KarticeRob::edTraziChange(TObject*)
{
    // The search gets trazi_.taRoba beside the shown table. When the shown table moves, the data
    // change brings the card along.
    TraziArtikl(trazi_.taRoba, Roba(), cbTrazi->ItemIndex(), edTrazi->Text());
}

void Tfm2400200KarticeRob::cbSamoKarticePrometClick(TObject*)
{
    // PonovoFiltriraj reads the box itself, so the same call serves ticking and clearing it.
    FiltrirajArtikle([this] { PonovoFiltriraj(); });
}

}  // namespace kontaro
