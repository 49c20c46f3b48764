// The stock journal of a warehouse: documents, their lines, the searches and
// the journal's turnover.
#include "kontaro/stock/_2400300DnevnikRob.h"

#include "kontaro/common/NazivIBroj.h"
#include "kontaro/common/OkvirPregleda.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Shows one warehouse's journal, with the document heads above and the lines of the head in hand
// below, tied by a master link on "Knjizenje". The warehouse choice sets skladiste_ and limits the
// heads through OgraniciGlave; the lines follow by themselves. Searches run on trazi_ and the
// turnover on promet_, each with its own cursor, so the grids move only when a match is carried
// over to Glave(). The turnover is summed only on request, because it walks the whole journal, and
// its labels are blanked when the warehouse changes.
const bool registrirana = RegistrirajKlasu<Tfm2400300DnevnikRob>("Tfm2400300DnevnikRob");

// The labels follow the walk every so many documents, and at its end.
constexpr std::int64_t kKorakNapretka = 256;

}  // namespace

Tfm2400300DnevnikRob::Tfm2400300DnevnikRob(TComponent* AOwner) : TForm(AOwner)
{
    PostaviPregled(this, "fm2400300DnevnikRob", "Robno knjigovodstvo - pregled dnevnika", 240030000, 1000, 640);
    const OkvirPregleda okvir = NapraviOkvirPregleda(
        this, {"knjiženje", "datum knjiženja", "dokument;broj"}, "grdGlave", pregled_.dsDnerob, 62);
    DBNavigator1 = okvir.navigator;
    cbTrazi = okvir.cbTrazi;
    edTrazi = okvir.edTrazi;
    grdGlave = okvir.grid;
    promet = NapraviPanelPrometa(this, okvir.pageTabela, {"Ulaz (duguje)", "Izlaz (potražuje)", false, false, true});
    promet.bbPrometDnevnika->OnClick = [this](TObject* s) { bbPrometDnevnikaClick(s); };
    NapraviTipke(okvir.paTipke);
    NapraviStavke(okvir.pageTabela);
    // The reversal mark is column 0 and is added separately, because its font is coloured through
    // the returned column.
    StupacPregleda(grdGlave, "cfStorniran", "Storniran", 55)->Font().Color = clRed;
    for (const struct StupacPregleda& s :
         std::initializer_list<struct StupacPregleda>{{"BrojTemeljnice", "Temeljnica", 65},
                                                      {"Knjizenje", "Knjiženje", 60},
                                                      {"Godina", "Godina", 45},
                                                      {"Datum", "Datum", 70},
                                                      {"cfDokument", "Dokument", 150},
                                                      {"Broj", "Broj", 50},
                                                      {"cfIznos", "Iznos", 90},
                                                      {"cfPartner", "Dobavljač/kupac/jedinica", 180},
                                                      {"Opisknj", "Opis", 200}})
        StupacPregleda(grdGlave, s.polje, s.naslov, s.sirina);
    // With "cfStorniran" as column 0, "cfIznos" is number 7; a column put before it shifts this
    // index.
    grdGlave->Columns()[7]->SetAlignment(taRightJustify);  // the value

    TTable* glave = Glave();
    TTable* stavke = Stavke();
    glave->ReadOnly = true;
    stavke->ReadOnly = true;
    izracun_ = std::make_unique<TIzracunRobe>();
    glave->OnCalcFields = [this](TDataSet& d) { izracun_->IzracunajGlavu(d); };
    stavke->OnCalcFields = [this](TDataSet& d) {
        // A line's calculation needs its document's kind, taken from the current head. This holds
        // because the master link shows only that head's lines.
        izracun_->IzracunajStavkuDokumenta(d, int(Glave()->FieldByName("DokumTem")->AsInteger()));
    };
    OtvoriTablice({trazi_.taVri_sif}, PutSkupne);
    OtvoriTablice({pregled_.taJedinice}, PutSkupnePar);
    glave->SetIndexName("skladiste_knjizenje");
    // The master link below filters through the index in force, so the index must begin with
    // "Knjizenje"; the line number after it gives the order within the document.
    stavke->SetIndexName("knjizenje_redbr");
    stavke->SetMasterFields("Knjizenje");
    stavke->SetMasterSource(pregled_.dsDnerob);
    // Opened only after the indexes, the link and the calculations are set, so the first records
    // already come in order and with their calculated columns.
    OtvoriTablice({glave, stavke, promet_.taDnerob, promet_.taStavrob, trazi_.taDnerob}, PutGodine);
    // The search by document looks up a register and a name in this table, in the order of this
    // index.
    trazi_.taVri_sif->SetIndexName("sifrarnik_naziv");
    OcistiPromet();

    if (!NapuniSkladista(cbSkladiste, pregled_.taJedinice)) {
        // Release() frees the form only later, so a caller may still show it, and it hides itself
        // then. The search box is not wired yet on this path.
        OnShow = [this](TObject*) { Hide(); };
        Release();
        return;
    }
    // Called directly to take over the preselected warehouse: until it has run, skladiste_ is not
    // set from the list and the heads are not limited.
    cbSkladisteChange(nullptr);

    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    PonasanjePregleda(this, edTrazi, [this] {
        izracun_->Osvjezi();
        Glave()->Refresh();
        Stavke()->Refresh();
    });
    if (Screen->Width() < 810) VelicinaForme(this, 3);
}

// Undoes the links made in the constructor while everything still exists: first the controls from
// their data sources, then the lines from the heads, then the handlers that use izracun_.
Tfm2400300DnevnikRob::~Tfm2400300DnevnikRob()
{
    grdStavke->SetDataSource(nullptr);
    grdGlave->SetDataSource(nullptr);
    DBNavigator1->SetDataSource(nullptr);
    Stavke()->SetMasterSource(nullptr);
    Glave()->OnCalcFields = nullptr;
    Stavke()->OnCalcFields = nullptr;
}

void Tfm2400300DnevnikRob::NapraviTipke(TWinControl* panel)
{
    const IzborSkladista skladiste = NapraviIzborSkladista(this, panel);
    cbSkladiste = skladiste.cbSkladiste;
    btSkladiste = skladiste.btSkladiste;
    rgRedoslijed = RedoslijedPregleda(this, panel, "Redoslijed dokumenata po", {"knjiženju", "datumu"}, 244, 4, 170);
    bbPrimke = TipkaPregleda(this, panel, "bbPrimke", "Primke", 424, 4, "Skladišne primke");
    bbOtpremnice = TipkaPregleda(this, panel, "bbOtpremnice", "Otpremnice", 508, 4, "Otpremnice kupcima");
    bbIzdatnice = TipkaPregleda(this, panel, "bbIzdatnice", "Izdatnice", 424, 32, "Interne izdatnice");
    bbMedjuskladisnice =
        TipkaPregleda(this, panel, "bbMedjuskladisnice", "Međuskladišnice", 508, 32, "Međuskladišnice", 100);
    bbKartice = TipkaPregleda(this, panel, "bbKartice", "&Kartice", 612, 4, "Pregled robnih kartica");
    bbIspis = TipkaPregleda(this, panel, "bbIspis", "Iz&vještaji", 696, 4, "Poziv prozora sa popisom izvještaja");
    bbIzlaz = TipkaPregleda(this, panel, "bbIzlaz", "I&zlaz", 696, 32, "Prekid rada i izlaz iz prozora");

    cbSkladiste->OnChange = [this](TObject* s) { cbSkladisteChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    bbPrimke->OnClick = [](TObject*) { Pozovi2400100DokumRob("meni", 2); };
    bbOtpremnice->OnClick = [](TObject*) { Pozovi2400100DokumRob("meni", 11); };
    bbIzdatnice->OnClick = [](TObject*) { Pozovi2400100DokumRob("meni", 12); };
    bbMedjuskladisnice->OnClick = [](TObject*) { Pozovi2400100DokumRob("meni", 5); };
    bbKartice->OnClick = [](TObject*) { Pozovi2400200KarticeRob(); };
    bbIspis->OnClick = [](TObject*) { Pozovi2401000RobRepUpit(0); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
}

void Tfm2400300DnevnikRob::NapraviStavke(TWinControl* stranica)
{
    grdStavke = MakeControl<TDBGrid>(this, stranica, "grdStavke", 0, stranica->Height() - 170, 600, 170);
    grdStavke->Align = alBottom;
    grdStavke->SetDataSource(pregled_.dsStavrob);
    StupciPregleda(grdStavke,
                   {{"Redbr", "Rbr", 35},
                    {"cfSifra", "Artikl", 240},
                    {"Ulaz", "Ulaz", 80},
                    {"Izlaz", "Izlaz", 80},
                    {"cfJedmj", "Jed.mj.", 50},
                    {"Cijena", "Cijena", 90},
                    {"cfIznos", "Iznos", 100}});
    grdStavke->Columns()[6]->SetAlignment(taRightJustify);
}

void Tfm2400300DnevnikRob::OgraniciGlave()
{
    TTable* g = Glave();
    // Both orders of the heads begin with the warehouse, so one value as lower and upper bound is
    // enough for either index.
    g->SetRange({Variant(skladiste_)}, {Variant(skladiste_)});
}

void Tfm2400300DnevnikRob::OcistiPromet()
{
    for (TLabel* l : {promet.lbDnevnikDuguje, promet.lbDnevnikPotrazuje, promet.lbDnevnikSaldoDug}) l->SetCaption("");
}

void Tfm2400300DnevnikRob::cbSkladisteChange(TObject*)
{
    if (cbSkladiste->ItemIndex() < 0) return;
    skladiste_ = OdabranoSkladiste(cbSkladiste);
    OgraniciGlave();
    Glave()->Last();
    // The totals belonged to the former warehouse; they stay blank until the button sums the new
    // one.
    OcistiPromet();
}

// The document in hand is remembered by its "Knjizenje", the index is changed, the range is set
// again for it, and only then is the document looked for in the new order.
void Tfm2400300DnevnikRob::rgRedoslijedClick(TObject*)
{
    TTable* g = Glave();
    const Variant knjizenje = g->IsEmpty() ? Variant::Null() : g->FieldByName("Knjizenje")->Value();
    g->SetIndexName(rgRedoslijed->ItemIndex() == 1 ? "skladiste_datum" : "skladiste_knjizenje");
    OgraniciGlave();
    if (!knjizenje.IsNull()) g->Locate("Knjizenje", {knjizenje});
}

// Runs at every keystroke, so half-typed text is normal. The nearest record is sought in
// trazi_.taDnerob, and Glave() moves only once a match in the warehouse is certain.
void Tfm2400300DnevnikRob::edTraziChange(TObject*)
{
    try {
        if (Glave()->IsEmpty()) return;
        TTable* t = trazi_.taDnerob;
        // Brings in documents entered since the last search, which the grid could otherwise show
        // but the search miss.
        t->Refresh();
        const std::string tekst = edTrazi->Text();
        const Variant skladiste(skladiste_);
        switch (cbTrazi->ItemIndex()) {
            case 0: NadjiNajblizi(t, "skladiste_knjizenje", {skladiste, Variant(StrToInt(Trim(tekst)))}); break;
            case 1: NadjiNajblizi(t, "skladiste_datum", {skladiste, Variant(StrToDate(Trim(tekst)))}); break;
            case 2: {
                // The kind whose name is the nearest, in the current year.
                const NazivIBroj nb = RastaviNazivIBroj(tekst);
                TTable* v = trazi_.taVri_sif;
                // The text before the number need not be a full name: the first one at or after it
                // in the register is taken.
                v->FindNearest({Variant("dokum_rob"), Variant(nb.naziv)});
                // A name past the last document kind lands in the next register or at the end, and
                // neither gives a kind to search by.
                if (v->Eof() || v->FieldByName("Sifrarnik")->AsString() != "dokum_rob") return;
                // The key runs warehouse, kind, year, number. For number 15 the search aims at
                // document 15 of that kind in the current year, not at the same number of another
                // year.
                NadjiNajblizi(
                    t,
                    "skl_dok_god_broj",
                    {skladiste, v->FieldByName("Sifra")->Value(), Variant(StrToInt(TekucaGodina)), Variant(nb.broj)});
                break;
            }
            default: return;
        }
        // A key beyond the warehouse's last document can end on another warehouse's record, which
        // the range of Glave() doesn't hold, so the grid then stays put.
        if (!t->Eof() && t->FieldByName("Skladiste")->AsInteger() == skladiste_)
            Glave()->Locate("Knjizenje", {t->FieldByName("Knjizenje")->Value()});
    } catch (const std::exception&) {
        // a text that forms no number or date: the grid stays where it was
    }
}

void Tfm2400300DnevnikRob::bbPrometDnevnikaClick(TObject*)
{
    // "Izračun" is the first button and so answers 1; any other answer gives up before the wait
    // window opens.
    if (PorukaDlg(
            {}, {"Izračun", "Prekid"}, "Postupak izračunavanja prometa cijelog dnevnika za tekuće skladište...?") != 1)
        return;
    CekajProzor("otvori", {"", "Izračun prometa dnevnika"});
    // Shared by the start, the progress and the final result, so all three show the balance the
    // same way, as duguje less potrazuje.
    const auto prikazi = [this](const PrometDnevnikaRobe& p) {
        promet.lbDnevnikDuguje->SetCaption(FormatIznosa(p.duguje));
        promet.lbDnevnikPotrazuje->SetCaption(FormatIznosa(p.potrazuje));
        promet.lbDnevnikSaldoDug->SetCaption(FormatIznosa(p.duguje - p.potrazuje));
    };
    try {
        // Empty sums replace the previous result, so old totals can't be taken for progress.
        prikazi({});
        // The walk reads its own copies of the two tables, which are refreshed so that the total
        // includes the latest entries.
        promet_.taDnerob->Refresh();
        promet_.taStavrob->Refresh();
        prikazi(ZbrojiDnevnikRobe(
            *promet_.taDnerob, *promet_.taStavrob, skladiste_, [&prikazi](const PrometDnevnikaRobe& tekuci) {
                // With 600 documents the labels change at 256 and 512, and the outer call shows
                // the full sum at the end.
                if (tekuci.dokumenata % kKorakNapretka != 0) return;
                prikazi(tekuci);
                // Lets the window repaint during the long walk. Other messages are handled too,
                // but moving in the grids doesn't disturb the sums, as they run over promet_'s
                // tables.
                Application->ProcessMessages();
            }));
        CekajProzor("zatvori", {});
    } catch (const std::exception&) {
        // The wait window is closed on this path as well, and before the message, so it isn't left
        // open behind the question.
        CekajProzor("zatvori", {});
        PorukaDlg({}, {"OK"}, "Greška prilikom izračuna!");
    }
}

}  // namespace kontaro
