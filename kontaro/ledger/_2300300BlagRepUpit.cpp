// The request window of the cash reports.
#include "kontaro/ledger/_2300300BlagRepUpit.h"

#include "kontaro/common/NavigatorPregleda.h"
#include "kontaro/common/Registar.h"
#include "kontaro/ledger/Blagajna.h"
#include "kontaro/ledger/PoljeKonta.h"
#include "platform/base/DateFormat.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// Builds a request window with five tabs and turns the fields of one tab into criteria for one of
// five cash reports. The constructor opens the tables, lays out the tabs through Polje, Naslov and
// PopisDnevnika, and binds the four journal lists to the same data source, so a row chosen on one
// tab is the current row on the others. NapraviIzvjestaj checks the fields the report will use,
// has Uvjeti convert them, builds the report from the result and passes it to Izvjesti. The checks
// have to come first, because Uvjeti converts text without checking it.
const bool registrirana = RegistrirajFormu(
    "Tfm2300300BlagRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2300300BlagRepUpit(vlasnik); });

constexpr int kSirina = 780;
constexpr int kVisina = 300;

}  // namespace

Tfm2300300BlagRepUpit::Tfm2300300BlagRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Blagajničko poslovanje - izvještaji", kSirina, kVisina)
{
    (void)registrirana;
    HelpContext = 230030000;
    OtvoriTablice({podaci_.taVri_sif, podaci_.taKonta}, PutSkupne);
    OtvoriTablice({podaci_.taJedinice}, PutSkupnePar);
    OtvoriTablice({podaci_.taDneblag}, PutGodine);
    TTable* blag = podaci_.taBlag;
    blag->SetIndexName("sifblag_brdnev");
    // Set before blag is opened, so rows read on opening already get their name. Desk 3 with the
    // short name Glavna shows as "3 Glavna"; a desk that CitajBlagajnu does not find gets an empty
    // text. An exception in the lookup is swallowed here, so it does not stop the list.
    blag->OnCalcFields = [this](TDataSet& t) {
        try {
            const int sifblag = int(t.FieldByName("Sifblag")->AsInteger());
            const SifraBlagajne b = CitajBlagajnu(podaci_.taVri_sif, sifblag);
            t.FieldByName("cfsifblagnaziv")->SetAsString(b.postoji ? std::to_string(sifblag) + " " + b.skrNaziv : "");
        } catch (const std::exception&) {}
    };
    OtvoriTablice({blag}, PutGodine);
    const std::string godina = TekucaGodina;

    tsDnevnik = DodajStranicu("tsDnevnik", "Blagajnički dnevnik");
    edNaslovDnevnik = Naslov(tsDnevnik, "edNaslovDnevnik", "Blagajnički dnevnik god. " + godina);
    PopisDnevnika(tsDnevnik, 36);

    tsDokumenti = DodajStranicu("tsDokumenti", "Uplatnice i isplatnice");
    // This tab has no title field, so its list starts at 8 instead of 36.
    PopisDnevnika(tsDokumenti, 8);
    cbSviDokumenti = MakeControl<TCheckBox>(this, tsDokumenti, "cbSviDokumenti", 8, 160, 320, 20);
    cbSviDokumenti->SetCaption("Uključi sve dokumente selektiranog dnevnika");
    cbSviDokumenti->SetChecked(true);
    cbSviDokumenti->TabStop = true;
    edOd = Polje(tsDokumenti, "edOd", "Od", 360, 160, 60);
    edDo = Polje(tsDokumenti, "edDo", "Do", 460, 160, 60);

    tsTemrek = DodajStranicu("tsTemrek", "Temeljnice za glavnu knjigu");
    edNaslovTemrek = Naslov(tsTemrek, "edNaslovTemrek", "Blagajničko poslovanje - temeljnica god. " + godina);
    PopisDnevnika(tsTemrek, 36);

    tsTemspec = DodajStranicu("tsTemspec", "Specifikacija temeljnica ");
    edNaslovTemspec =
        Naslov(tsTemspec, "edNaslovTemspec", "Blagajničko poslovanje - specifikacija temeljnice god. " + godina);
    PopisDnevnika(tsTemspec, 36);

    tsKontospec = DodajStranicu("tsKontospec", "Specifikacije dokumenata po kontima");
    edNaslovKontospec = Naslov(tsKontospec, "edNaslovKontospec", "Specifikacija dokumenata po kontima god. " + godina);
    cbSvaKonta = MakeControl<TCheckBox>(this, tsKontospec, "cbSvaKonta", 8, 40, 360, 20);
    cbSvaKonta->SetCaption("Specifikacija za sva konta koja su imala knjiženja");
    cbSvaKonta->SetChecked(true);
    cbSvaKonta->TabStop = true;
    // The account and the dates stand further right: "Datumi dokumenata od" needs the room.
    edKontospecKonto = Polje(tsKontospec, "edKontospecKonto", "Konto", 150, 68, 70, 136);
    btKontospecKonto = MakeControl<TButton>(this, tsKontospec, "btKontospecKonto", 222, 68, 22, 21);
    btKontospecKonto->SetCaption("...");
    btKontospecKonto->TabStop = false;
    edKontospecKontoNaziv = MakeControl<TEdit>(this, tsKontospec, "edKontospecKontoNaziv", 248, 68, 360, 21);
    edKontospecKontoNaziv->ReadOnly = true;
    edKontospecKontoNaziv->TabStop = false;
    edKontospecKontoNaziv->Color = clBtnFace;
    PoveziPoljeKonta(edKontospecKonto, btKontospecKonto, edKontospecKontoNaziv, podaci_.taKonta);
    edOdDatuma = Polje(tsKontospec, "edOdDatuma", "Datumi dokumenata od", 150, 96, 90, 136);
    edDoDatuma = Polje(tsKontospec, "edDoDatuma", "do", 280, 96, 90, 30);
    // Uvjeti parses these fields with StrToDate, so both defaults are written with DateToStr: for
    // the year 2024, from 1 January 2024 to today.
    edOdDatuma->SetText(DateToStr(EncodeDate(TekstUBroj(godina), 1, 1)));
    edDoDatuma->SetText(DateToStr(Date()));
    cbSamoUkupno = MakeControl<TCheckBox>(this, tsKontospec, "cbSamoUkupno", 8, 128, 480, 20);
    cbSamoUkupno->SetCaption("U izvještaj uključi samo ukupni iznos za konto bez dokumenata");
    cbSamoUkupno->TabStop = true;

    PageControl->SetActivePage(tsDnevnik);
    blag->Last();
    // Turnovers saved meanwhile show whenever the window comes to the front.
    const auto aktivacija = OnActivate;
    // The handler found in OnActivate is kept and run first; assigning without it would drop
    // whatever it does.
    OnActivate = [this, aktivacija](TObject* s) {
        if (aktivacija) aktivacija(s);
        try {
            podaci_.taBlag->Refresh();
        } catch (const std::exception&) {}
    };
}

Tfm2300300BlagRepUpit::~Tfm2300300BlagRepUpit()
{
    // The grids and navigators belong to the form and outlive podaci_, because members are
    // destroyed before the base class. They are detached here so that none still points at dsBlag
    // once it is gone.
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* g = dynamic_cast<TDBGrid*>(Components(i))) g->SetDataSource(nullptr);
        if (auto* n = dynamic_cast<TDBNavigator*>(Components(i))) n->SetDataSource(nullptr);
    }
    podaci_.taBlag->OnCalcFields = nullptr;
}

TEdit* Tfm2300300BlagRepUpit::Polje(TTabSheet* s, const std::string& ime, const std::string& natpis, int x, int y,
                                    int sirina, int sirinaNatpisa)
{
    // The label takes its name from the field's, "edOd" giving "lbOd", so ime needs its two-letter
    // prefix. It ends 4 pixels before the field: edDoDatuma at 280 with a caption 30 wide puts it
    // from 246 to 276.
    auto* l = MakeControl<TLabel>(this, s, "lb" + ime.substr(2), x - sirinaNatpisa - 4, y + 3, sirinaNatpisa, 16);
    l->SetCaption(natpis);
    l->Alignment = taRightJustify;
    auto* e = MakeControl<TEdit>(this, s, ime, x, y, sirina, 21);
    e->TabStop = true;
    l->FocusControl = e;
    return e;
}

TEdit* Tfm2300300BlagRepUpit::Naslov(TTabSheet* s, const std::string& ime, const std::string& tekst)
{
    TEdit* e = Polje(s, ime, "Naslov izvještaja", 120, 8, kSirina - 150);
    e->SetText(tekst);
    return e;
}

TDBGrid* Tfm2300300BlagRepUpit::PopisDnevnika(TTabSheet* s, int vrh)
{
    // The tab's name without "ts" keeps the control names distinct on the four tabs: tsDnevnik
    // gives DBNavigatorDnevnik and DBGridDnevnik.
    const std::string n = s->Name().substr(2);
    // The list is read-only: the navigator only moves.
    TDBNavigator* navigator = NavigatorPregleda(this, s, ("DBNavigator" + n).c_str(), 8, vrh);
    navigator->SetDataSource(podaci_.dsBlag);
    // Both layouts end at 154, just above the check box that tsDokumenti places at 160: a list at
    // 8 has its grid at 34 with height 120, a list at 36 has it at 62 with height 92.
    auto* g = MakeControl<TDBGrid>(this, s, "DBGrid" + n, 8, vrh + 26, kSirina - 36, 120 - (vrh > 8 ? 28 : 0));
    StupciPregleda(g,
                   {{"cfsifblagnaziv", "Blagajna", 120},
                    {"Brdnev", "Dnevnik", 60},
                    {"Pocetak", "Početak", 80},
                    {"Kraj", "Kraj", 80},
                    {"PrometUlaza", "Primitak", 100},
                    {"PrometIzlaza", "Izdatak", 100}});
    g->SetDataSource(podaci_.dsBlag);
    return g;
}

UvjetiBlagajne Tfm2300300BlagRepUpit::Uvjeti(int izvjestaj) const
{
    UvjetiBlagajne u;
    u.kopije = BrojKopija();
    TTable* blag = podaci_.taBlag;
    // With no journals there is no row to read, so sifblag and brdnev keep the values
    // UvjetiBlagajne starts with.
    if (!blag->IsEmpty()) {
        u.sifblag = int(blag->FieldByName("Sifblag")->AsInteger());
        u.brdnev = int(blag->FieldByName("Brdnev")->AsInteger());
    }
    switch (izvjestaj) {
        case 0: u.naslov = edNaslovDnevnik->Text(); break;
        case 1:
            u.naslov = "Uplatnice i isplatnice";
            u.sviDokumenti = cbSviDokumenti->Checked();
            if (!u.sviDokumenti) {
                u.od = StrToInt(Trim(edOd->Text()));
                u.do_ = StrToInt(Trim(edDo->Text()));
            }
            break;
        case 2: u.naslov = edNaslovTemrek->Text(); break;
        case 3: u.naslov = edNaslovTemspec->Text(); break;
        default:
            u.naslov = edNaslovKontospec->Text();
            u.svaKonta = cbSvaKonta->Checked();
            // The account is copied even when svaKonta is set, and then it has not been checked,
            // so a report must look at svaKonta first.
            u.konto = Trim(edKontospecKonto->Text());
            u.odTekst = Trim(edOdDatuma->Text());
            u.doTekst = Trim(edDoDatuma->Text());
            u.odDatuma = StrToDate(u.odTekst);
            u.doDatuma = StrToDate(u.doTekst);
            u.samoUkupno = cbSamoUkupno->Checked();
            break;
    }
    return u;
}

void Tfm2300300BlagRepUpit::NapraviIzvjestaj(int izvjestaj)
{
    // Only fields that the chosen report uses are checked, so a leftover entry in edOd does not
    // block printing all documents. No result is tested here: a failed check has to leave by
    // exception to keep the report from being made.
    if (izvjestaj == 1 && !cbSviDokumenti->Checked()) {
        ProvjeriBroj(edOd);
        ProvjeriBroj(edDo);
    }
    if (izvjestaj == 4) {
        if (!cbSvaKonta->Checked()) ProvjeriBroj(edKontospecKonto);
        ProvjeriDatum(edOdDatuma);
        ProvjeriDatum(edDoDatuma);
    }
    const UvjetiBlagajne u = Uvjeti(izvjestaj);
    switch (izvjestaj) {
        // The case numbers follow the order in which the constructor adds the tabs, 0 for
        // tsDnevnik to 4 for tsKontospec, so moving a tab means changing this switch and the one
        // in Uvjeti. Each report is a local that lives until Izvjesti returns.
        case 0: {
            Tfm2300301BlagRepDnevnik r(u);
            Izvjesti(r);
            break;
        }
        case 1: {
            Tfm2300302BlagRepDokumenti r(u);
            Izvjesti(r);
            break;
        }
        case 2: {
            Tfm2300303BlagRepTemrek r(u);
            Izvjesti(r);
            break;
        }
        case 3: {
            Tfm2300304BlagRepTemspec r(u);
            Izvjesti(r);
            break;
        }
        default: {
            Tfm2300305BlagRepKontospec r(u);
            Izvjesti(r);
            break;
        }
    }
}

}  // namespace kontaro
