// The ledgers' report request dialog: its tabs, initial criteria, checks,
// look-ups and the road of one request to its report.
#include "kontaro/subledger_reports/UpitSaldakonti.h"

#include "kontaro/common/StavkaTemeljnice.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/subledger_reports/IzvjestajDnevnik.h"
#include "kontaro/subledger_reports/IzvjestajIzvoda.h"
#include "kontaro/subledger_reports/IzvjestajKartice.h"
#include "kontaro/subledger_reports/IzvjestajKontospec.h"
#include "kontaro/subledger_reports/IzvjestajPrometi.h"
#include "kontaro/subledger_reports/IzvjestajRocnosti.h"
#include "kontaro/subledger_reports/IzvjestajZatvaranja.h"
#include "kontaro/subledger_reports/IzvjestajiTemeljnice.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Puts up the nine-tab dialog in which a user asks for a ledger report, and turns one tab's
// controls into one report. One class serves both ledgers, and the description given to the
// constructor decides the tables, captions and report classes. The controls are made first and
// then given their starting values. A request enters NapraviIzvjestaj with the tab's number,
// passes that tab's checks, is gathered into a criteria object and goes through Izradi to the
// report of the right ledger. The two constants register the dialogs by class name during static
// initialisation.
const bool kupci = RegistrirajFormu("Tfm2100800KupciRepUpit",
                                    [](TComponent* v) -> TCustomForm* { return new Tfm2100800KupciRepUpit(v); });
const bool dobavljaci = RegistrirajFormu("Tfm2200800DobavRepUpit",
                                         [](TComponent* v) -> TCustomForm* { return new Tfm2200800DobavRepUpit(v); });

constexpr int kSirina = 620, kVisina = 330;

// The parse result is not reported from here. NapraviIzvjestaj runs ProvjeriDatum on the date
// fields in use before the criteria are gathered.
TDateTime Datum(const std::string& tekst)
{
    TDateTime d = 0;
    TryStrToDate(Trim(tekst), d);
    return d;
}
}  // namespace

TfmUpitSaldakonti::TfmUpitSaldakonti(TComponent* AOwner, const StranaIzvjestaja& strana)
    : TfmZahtjevIzvjestaja(AOwner, strana.naslovUpita, kSirina, kVisina),
      strana_(strana)
{
    // These controls already exist once the base constructor has run; here they only receive the
    // names this dialog uses.
    bbIzlaz->SetName("bbPrekid");
    edKopije->SetName("edBrojKopija");
    udKopije->SetName("upDownBrojKopija");
    bbIspis->SetHint("Ispis izvještaja na tekuću lokaciju");
    // FormCreate writes into the controls that NapraviStranice makes, so the tabs have to be built
    // first.
    NapraviStranice();
    FormCreate();
}

TfmUpitSaldakonti::~TfmUpitSaldakonti() = default;

void TfmUpitSaldakonti::FormCreate()
{
    OtvoriTablice({podaci_.taVri_sif, podaci_.taKonta, podaci_.taTecaj, podaci_.taPartneri}, PutSkupne);
    OtvoriTablicu(podaci_.taJedinice, PutSkupnePar);
    // The voucher lines must be open before ZadnjaTemeljnica, further down, looks for the last
    // voucher in them.
    OtvoriTablicu(podaci_.Tablica(strana_.stavke), PutGodine);
    PageControl->SetActivePage(pgZatOtv);
    // The handler is attached after the starting tab has been chosen, and PageControlChange is
    // then called once by hand, so the help number fits that tab from the start.
    PageControl->OnChange = [this](TObject*) { PageControlChange(); };
    PageControlChange();

    const std::string godina = TekucaGodina;
    TDateTime danas = Date();
    // std::stoi throws on empty text, so a missing year falls back to 2000. With year "2024" the
    // ranges start on 1 January 2024 and end today.
    const std::string prvi = DateToStr(EncodeDate(std::stoi(godina.empty() ? std::string("2000") : godina), 1, 1));
    const std::string sad = DateToStr(danas);
    // The order must match the titles in StranaIzvjestaja and the report numbers: entry 6, for
    // example, is the matching cards. The stored titles end in a space, so adding the year "2024"
    // gives "Kartice kupaca god. 2024".
    TEdit* naslovi[9] = {edNaslovDnevnik,
                         edNaslovKartice,
                         edNaslovPrometi,
                         edNaslovTemrek,
                         edNaslovTemspec,
                         edNaslovKontospec,
                         edNaslovZatotv,
                         edNaslovRocnost,
                         edNaslovZatizv};
    for (int i = 0; i < 9; ++i) naslovi[i]->SetText(strana_.naslovi[i] + godina);
    // All three item groups start with every posting included and the date option chosen. The
    // ranges are filled in as well but stay unused until cbSvi is cleared, because Stavke returns
    // before reading them.
    for (KontroleStavaka* k : {&dnevnik, &karticeStavke, &prometiStavke}) {
        k->rgRedoslijed->SetItemIndex(1);
        k->cbSvi->SetChecked(true);
        k->edOdKnjizenje->SetText("1");
        k->edDoKnjizenje->SetText("999999");
        k->edOdDatum->SetText(prvi);
        k->edDoDatum->SetText(sad);
    }
    for (KontrolePartnera* k : {&kartice, &prometi, &zatotv, &rocnost, &zatizv}) {
        k->rgRedoslijed->SetItemIndex(0);
        k->cbSvi->SetChecked(true);
    }
    // Only these two tabs start with a number range; on the other three partner tabs the range
    // fields start empty.
    for (KontrolePartnera* k : {&kartice, &prometi}) {
        k->edOdSifra->SetText("0");
        k->edDoSifra->SetText("999999");
    }
    cbKarticeNovaStrana->SetChecked(true);
    ZadnjaTemeljnica();
    cbKontospecSvakonta->SetChecked(true);
    edOdKontospecDatum->SetText(prvi);
    edDoKontospecDatum->SetText(sad);
    cbZatotvNovaStrana->SetChecked(true);
    // While this is ticked the tab's date is neither checked nor read, which is why
    // edDoZatotvDatum can start empty.
    cbZatotvStavSvi->SetChecked(true);
    edRocnostDatum->SetText(sad);
    cbRocnostNovaStrana->SetChecked(true);
    edDoZatizvDatum->SetText(sad);
}

void TfmUpitSaldakonti::IzaberiIzvjestaj(int izvjestaj)
{
    // The base class makes its choice first, because PageControlChange reads the active tab.
    TfmZahtjevIzvjestaja::IzaberiIzvjestaj(izvjestaj);
    PageControlChange();
}

void TfmUpitSaldakonti::PageControlChange()
{
    // The index can be -1 when no tab is active; clamping it keeps the help number from falling
    // below the first tab's.
    const int tab = std::max(0, PageControl->ActivePageIndex());
    HelpContext = 210080001 + tab;  // 210080001 for the first tab up to 210080009 for the ninth
}

// --- building the tabs ---------------------------------------------------------------

namespace {
// The request's radio groups come up with nothing chosen: the tab's set-up chooses.
TRadioGroup* Izbor(TForm* f, TWinControl* s, const std::string& ime, int x, int y, int w, const std::string& tekst,
                   const char* a, const char* b)
{
    auto* r = MakeControl<TRadioGroup>(f, s, ime, x, y, w, 42);
    r->SetCaption(tekst);
    r->Columns = 2;
    // The order of adding fixes what ItemIndex means: 0 is the first option and 1 the second. The
    // checks and the criteria functions depend on that.
    r->Items().Add(a);
    r->Items().Add(b);
    r->TabStop = true;
    return r;
}
}  // namespace

TEdit* TfmUpitSaldakonti::DodajNaslov(TTabSheet* s, const std::string& ime, int y, const std::string& naslov)
{
    // The label takes the field's name with its first two letters exchanged: "edNaslovKartice"
    // gives "lbNaslovKartice". The name must therefore have at least two characters.
    DodajNatpis(s, "lb" + ime.substr(2), 8, y, 120, "Naslov izvještaja");
    TEdit* e = DodajPolje(s, ime, 130, y, 460);
    e->SetText(naslov);
    return e;
}

KontroleStavaka TfmUpitSaldakonti::DodajStavke(TTabSheet* s, const std::string& stem, int y, const char* redoslijed,
                                               const char* poKnjizenju, const char* poDatumu)
{
    // The journal has no partner controls, so its names go without the infix. "Kartice" gives
    // "cbKarticeStavSvi", set apart from the partner tick "cbKarticeParSvi" on the same tab.
    const std::string stav = stem == "Dnevnik" ? "" : "Stav";
    // The document controls are left empty here. DodajDokument fills them in afterwards, on the
    // same structure.
    KontroleStavaka k{};
    k.rgRedoslijed = Izbor(this, s, "rgRedoslijed" + stem + stav, 8, 8, 300, redoslijed, poKnjizenju, poDatumu);
    k.cbSvi = DodajKvacicu(s, "cb" + stem + stav + "Svi", 8, y, 300, "Uključi sva knjiženja u ispis");
    DodajNatpis(s, "lb" + stem + "Knjizenje", 8, y + 24, 160, "Od do knjiženja:");
    k.edOdKnjizenje = DodajPolje(s, "edOd" + stem + "Knjizenje", 180, y + 24, 80);
    k.edDoKnjizenje = DodajPolje(s, "edDo" + stem + "Knjizenje", 266, y + 24, 80);
    DodajNatpis(s, "lb" + stem + "Datum", 8, y + 48, 160, "Od do datuma:");
    k.edOdDatum = DodajPolje(s, "edOd" + stem + "Datum", 180, y + 48, 80);
    k.edDoDatum = DodajPolje(s, "edDo" + stem + "Datum", 266, y + 48, 80);
    return k;
}

void TfmUpitSaldakonti::DodajDokument(TTabSheet* s, KontroleStavaka& k, const std::string& stem, int y)
{
    k.cbDokument = DodajKvacicu(s, "cb" + stem + "Dokument", 8, y, 300, "U izvještaj uključi samo navedeni dokument");
    k.edDokument = DodajPolje(s, "ed" + stem + "Dokument", 320, y, 50);
    k.btDokument = MakeControl<TButton>(this, s, "bt" + stem + "Dokument", 372, y, 22, 21);
    k.btDokument->SetCaption("...");
    k.edNazivDokumenta = DodajPolje(s, "ed" + stem + "NazivDokumenta", 398, y, 192);
    k.edNazivDokumenta->ReadOnly = true;
    k.edNazivDokumenta->TabStop = false;
    // The handlers keep this address for as long as the controls live, so k must be a member of
    // the form and never a temporary. The callers pass dnevnik, karticeStavke and prometiStavke.
    KontroleStavaka* kk = &k;
    k.edDokument->OnChange = [this, kk](TObject*) { NazivDokumenta(*kk); };
    k.edDokument->OnKeyPress = [this](TObject*, TChar& tipka) {
        // The test runs on a copy, so a key that does not open the list reaches the field as
        // typed. One that does is handed to the list as its opening text, unless t is 0. Setting
        // tipka to 0 then swallows the keystroke, so it does not also land in the field.
        TChar t = tipka;
        if (!TipkaOtvaraIzbornik(t)) return;
        std::string nacin;
        if (t != 0) AppendUtf8(nacin, t);
        tipka = 0;
        Pozovi0001700Vri_sif(strana_.vrsteDokumenata, nacin);
    };
    k.btDokument->OnClick = [this, kk](TObject*) {
        // The code field has the focus when the list opens, just as it has when a key opens the
        // list.
        kk->edDokument->SetFocus();
        Pozovi0001700Vri_sif(strana_.vrsteDokumenata, "");
    };
}

// Adds a tab's partner choice: order, all partners, a range by number or by name, or one partner
// sought by name. Mind the radio group: index 0 is alphabetical and 1 is by number, whereas in the
// item groups index 0 is the posting number. The name field's own name is a parameter because
// "edzatizvparnaziv" does not follow the pattern of the others.
KontrolePartnera TfmUpitSaldakonti::DodajPartnere(TTabSheet* s, const std::string& stem, int y, const char* redoslijed,
                                                  const char* svi, bool malaSlova, const std::string& imeNaziva)
{
    KontrolePartnera k{};
    k.rgRedoslijed =
        Izbor(this, s, "rgRedoslijed" + stem + "Par", 316, 8, 280, redoslijed, "abecedi", "šifri partnera");
    k.cbSvi = DodajKvacicu(s, "cb" + stem + "ParSvi", 8, y, 300, svi);
    DodajNatpis(s, "lb" + stem + "ParSifra", 8, y + 24, 170, "Ispis partnera od do šifre");
    k.edOdSifra = DodajPolje(s, "edOd" + stem + "ParSifra", 180, y + 24, 80);
    k.edDoSifra = DodajPolje(s, "edDo" + stem + "ParSifra", 266, y + 24, 80);
    DodajNatpis(s, "lb" + stem + "ParAbec", 8, y + 48, 170, "Ispis partnera od do naziva");
    k.edOdAbec = DodajPolje(s, "edOd" + stem + "ParAbec", 180, y + 48, 150);
    k.edDoAbec = DodajPolje(s, "edDo" + stem + "ParAbec", 336, y + 48, 150);
    k.cbNaziv = DodajKvacicu(s, "cb" + stem + "ParNaziv", 8, y + 72, 260, "Uključi samo partnera sljedećeg naziva");
    k.edNaziv = DodajPolje(s, imeNaziva, 270, y + 72, 150);
    // The turnover tab is the only one that passes false and keeps the letters as typed.
    if (malaSlova) k.edNaziv->SetCharCase(ecLowerCase);
    k.lbNaziv = DodajNatpis(s, "lb" + stem + "ParNaziv", 426, y + 72, 170, "");
    return k;
}

void TfmUpitSaldakonti::NapraviStranice()
{
    // The tabs are added in the order of the report numbers that NapraviIzvjestaj switches on, 0
    // for the journal to 8 for the statement. Moving one means changing the switch, the titles and
    // the help numbers too.
    pgDnevnik = DodajStranicu("pgDnevnik", " Dnevnik ");
    pgKartice = DodajStranicu("pgKartice", " Kartice ");
    pgPrometi = DodajStranicu("pgPrometi", " Prometi i salda kartica ");
    pgTemRek = DodajStranicu("pgTemRek", "Temeljnice računa");
    pgTemSpec = DodajStranicu("pgTemSpec", "Specifikacija temeljnice računa");
    pgKontoSpec = DodajStranicu("pgKontoSpec", "Specifikacije dokumenata po kontima");
    pgZatOtv = DodajStranicu("pgZatOtv", "Kartice zatvaranja");
    pgRocnost = DodajStranicu("pgRocnost", "Rokovi dospjeća plaćanja");
    pgZatizv = DodajStranicu("pgZatizv", "Izvod otvorenih stavaka");

    // 0: the journal
    dnevnik = DodajStavke(pgDnevnik, "Dnevnik", 84, "Redoslijed ispisa po", "knjiženju", "datumu");
    // This has to follow the assignment from DodajStavke, which replaces the whole structure and
    // would wipe the document controls.
    DodajDokument(pgDnevnik, dnevnik, "Dnevnik", 56);
    // Titles are made empty here; FormCreate writes the ledger's own titles with the year.
    edNaslovDnevnik = DodajNaslov(pgDnevnik, "edNaslovDnevnik", 168, "");

    // 1 and 2: cards and turnovers
    karticeStavke = DodajStavke(pgKartice,
                                "Kartice",
                                152,
                                "Redoslijed ispisa stavaka kartica po",
                                "rednom broju knjiženja",
                                "datumu dokumenta");
    kartice = DodajPartnere(pgKartice,
                            "Kartice",
                            56,
                            "Redoslijed ispisa kartica po",
                            "Ispis svih partnera (kartica)",
                            true,
                            "edKarticeParNaziv");
    cbKarticeNovaStrana = DodajKvacicu(pgKartice, "cbKarticeNovaStrana", 8, 226, 300, "Svaka kartica na novoj strani");
    DodajDokument(pgKartice, karticeStavke, "Kartice", 250);
    edNaslovKartice = DodajNaslov(pgKartice, "edNaslovKartice", 280, "");

    prometiStavke = DodajStavke(
        pgPrometi, "Prometi", 152, "Tip filtera za uključivanje stavaka", "redni broj knjiženja", "datum dokumenta");
    prometi = DodajPartnere(pgPrometi,
                            "Prometi",
                            56,
                            "Redoslijed ispisa kartica po",
                            "Ispis svih partnera (kartica)",
                            false,
                            "edPrometiParNaziv");
    DodajDokument(pgPrometi, prometiStavke, "Prometi", 226);
    edNaslovPrometi = DodajNaslov(pgPrometi, "edNaslovPrometi", 256, "");

    // 3 and 4: one voucher
    DodajNatpis(pgTemRek, "lbTemrekBroj", 8, 8, 210, "Upišite broj temeljnice za ispis");
    edTemrekBroj = DodajPolje(pgTemRek, "edTemrekBroj", 220, 8, 80);
    edNaslovTemrek = DodajNaslov(pgTemRek, "edNaslovTemrek", 40, "");
    DodajNatpis(pgTemSpec, "lbTemspecBroj", 8, 8, 210, "Upišite broj temeljnice za ispis");
    edTemspecBroj = DodajPolje(pgTemSpec, "edTemspecBroj", 220, 8, 80);
    edNaslovTemspec = DodajNaslov(pgTemSpec, "edNaslovTemspec", 40, "");

    // 5: documents by account
    TTabSheet* s = pgKontoSpec;
    const RedKonta konto = DodajKonto(s, "Kontospec", 8);
    edKontospecKonto = konto.konto;
    btKontospecKonto = konto.gumb;
    edKontospecNazivkonta = konto.naziv;
    DodajNatpis(s, "lbKontospecIli", 8, 36, 20, "ili");
    cbKontospecSvakonta =
        DodajKvacicu(s, "cbKontospecSvakonta", 30, 36, 400, "Specifikacija za sva konta koja su imala knjiženja");
    DodajNatpis(s, "lbKontospecDatum", 8, 64, 200, "Uključi dokumente od do datuma");
    edOdKontospecDatum = DodajPolje(s, "edOdKontospecDatum", 210, 64, 80);
    edDoKontospecDatum = DodajPolje(s, "edDoKontospecDatum", 296, 64, 80);
    cbKontospecSamoRekap = DodajKvacicu(
        s, "cbKontospecSamoRekap", 8, 92, 500, "U izvještaj uključi samo ukupni iznos za konto bez dokumenata");
    edNaslovKontospec = DodajNaslov(s, "edNaslovKontospec", 124, "");
    // The name beside the account follows every change of the code, through NazivKonta.
    edKontospecKonto->OnChange = [this](TObject*) { NazivKonta(); };

    // 6: matching cards
    s = pgZatOtv;
    DodajNatpis(s, "lbDoZatotvDatum", 8, 8, 170, "Uključi dokumente na dan:");
    edDoZatotvDatum = DodajPolje(s, "edDoZatotvDatum", 180, 8, 80);
    cbZatotvNovaStrana = DodajKvacicu(s, "cbZatotvNovaStrana", 8, 34, 280, "Svaka kartica na novoj strani");
    cbZatotvStavSvi = DodajKvacicu(s, "cbZatotvStavSvi", 8, 58, 280, "Uključi sve dokumente u ispis");
    zatotv = DodajPartnere(s,
                           "Zatotv",
                           132,
                           "Redoslijed kartica zatvaranja po",
                           "Ispis svih partnera (kartica)",
                           true,
                           "edZatotvParNaziv");
    cbZatotvZatvorene =
        DodajKvacicu(s, "cbZatotvZatvorene", 8, 228, 400, "U ispis uključi i zatvorene i otvorene stavke");
    edNaslovZatotv = DodajNaslov(s, "edNaslovZatotv", 256, "");
    // Each click replaces the whole title, including one typed by hand, so that it says whether
    // closed items are printed too.
    cbZatotvZatvorene->OnClick = [this](TObject*) {
        edNaslovZatotv->SetText(
            (cbZatotvZatvorene->Checked() ? strana_.naslovZatotvSve : strana_.naslovZatotvOtvorene) + TekucaGodina);
    };

    // 7: ageing
    s = pgRocnost;
    DodajNatpis(s, "lbRocnostDatum", 8, 8, 170, "Rokovi dospjeća na dan:");
    edRocnostDatum = DodajPolje(s, "edRocnostDatum", 180, 8, 80);
    cbRocnostNovaStrana = DodajKvacicu(s, "cbRocnostNovaStrana", 8, 34, 280, "Svaki partner na novoj strani");
    rocnost = DodajPartnere(
        s, "Rocnost", 108, "Redoslijed ispisa partnera po", "Ispis svih partnera (kartica)", true, "edRocnostParNaziv");
    edNaslovRocnost = DodajNaslov(s, "edNaslovRocnost", 232, "");

    // 8: statement of open items
    s = pgZatizv;
    DodajNatpis(s, "lbDoZatizvDatum", 8, 8, 170, "Otvorene stavke na dan:");
    edDoZatizvDatum = DodajPolje(s, "edDoZatizvDatum", 180, 8, 80);
    zatizv =
        DodajPartnere(s, "Zatizv", 84, "Redoslijed dokumenata po:", "Ispis svih partnera ", true, "edzatizvparnaziv");
    bbPromjenaTeksta = MakeControl<TBitBtn>(this, s, "bbPromjenaTeksta", 8, 184, 220, 25);
    bbPromjenaTeksta->SetCaption("Promjena tekstova na dokumentu");
    bbPromjenaTeksta->OnClick = [](TObject*) { Pozovi0001700Vri_sif("tekst_izvod_saldakonti", "meni"); };
    edNaslovZatizv = DodajNaslov(s, "edNaslovZatizv", 232, "");

    // Attached once all five groups have been assigned. Each handler points at the member itself,
    // so the partner it finds is stored where Partneri later reads it.
    for (KontrolePartnera* k : {&kartice, &prometi, &zatotv, &rocnost, &zatizv})
        k->edNaziv->OnChange = [this, k](TObject*) { NadjiPartnera(*k); };
}

// --- look-ups --------------------------------------------------------------------------

void TfmUpitSaldakonti::NazivDokumenta(const KontroleStavaka& k)
{
    try {
        TTable* t = podaci_.taVri_sif;
        const std::string tekst = Trim(k.edDokument->Text());
        int sifra = 0;
        // Only a whole number is looked up, together with the ledger's code list: typing 2 in the
        // customers' dialog seeks ("dokum_kup", 2). Blank text, other text or an unknown code
        // empties the name.
        const bool broj = !tekst.empty() && TryStrToInt(tekst, sifra);
        k.edNazivDokumenta->SetText(broj && t->FindKey({Variant(strana_.vrsteDokumenata), Variant(sifra)})
                                        ? t->FieldByName("Naziv")->AsString()
                                        : std::string());
    } catch (const std::exception&) {
        // the name keeps what it showed
    }
}

// Runs on each change of the name field and takes the first partner at or after the typed text in
// name order. With partners Adria and Brod, typing "Ba" picks Brod, so the match need not begin
// with what was typed. The label shows the number and name actually chosen.
void TfmUpitSaldakonti::NadjiPartnera(KontrolePartnera& k)
{
    TTable* p = podaci_.taPartneri;
    // FindNearest searches by the current index, so the name index must be set first. It stays set
    // afterwards.
    p->SetIndexName("naziv");
    p->FindNearest({Variant(k.edNaziv->Text())});
    if (p->IsEmpty() || p->Eof()) {
        k.lbNaziv->SetCaption("");
        // Past the last name, or with no partners at all, the number goes back to 0 so that an
        // earlier match does not linger.
        k.SifraPartnera = 0;
        return;
    }
    k.SifraPartnera = int(p->FieldByName("Sifra")->AsInteger());
    k.lbNaziv->SetCaption(std::to_string(k.SifraPartnera) + " " + p->FieldByName("Naziv")->AsString());
}

void TfmUpitSaldakonti::NazivKonta()
{
    // If the look-up throws, the exception ends here and the name field keeps its last text, so
    // typing is not interrupted.
    try {
        edKontospecNazivkonta->SetText(SifraINazivKonta(podaci_.taKonta, edKontospecKonto->Text()));
    } catch (const std::exception&) {}
}

// Proposes the latest invoice voucher on both voucher tabs. The range fixes only the first index
// field, the voucher type, so the last row in it has the highest number: with vouchers 51/7, 51/12
// and 53/40, the customers' dialog offers 12. Without any such voucher both fields are left empty.
void TfmUpitSaldakonti::ZadnjaTemeljnica()
{
    TTable* t = podaci_.Tablica(strana_.stavke);
    t->SetIndexName("dokumTem_brojT_konto_oj");
    t->SetRange({Variant(strana_.temeljnicaRacuna)}, {Variant(strana_.temeljnicaRacuna)});
    t->Last();
    const std::string broj = t->IsEmpty() ? std::string() : t->FieldByName("BrojTemeljnice")->AsString();
    // Lifting the range makes the other voucher types visible again to whoever uses this table
    // next.
    t->CancelRange();
    edTemrekBroj->SetText(broj);
    edTemspecBroj->SetText(broj);
}

// --- checks ---------------------------------------------------------------------------

void TfmUpitSaldakonti::ProvjeriStavke(const KontroleStavaka& k)
{
    // With all postings included the range is not used, so whatever stands in its fields must not
    // hold up the report.
    if (k.cbSvi->Checked()) return;
    // Only the pair that Stavke will read is checked: posting numbers for index 0, dates
    // otherwise.
    if (k.rgRedoslijed->ItemIndex() == 0) {
        ProvjeriBroj(k.edOdKnjizenje);
        ProvjeriBroj(k.edDoKnjizenje);
    } else {
        ProvjeriDatum(k.edOdDatum);
        ProvjeriDatum(k.edDoDatum);
    }
}

void TfmUpitSaldakonti::ProvjeriPartnere(const KontrolePartnera& k)
{
    // A single named partner or all partners makes the range irrelevant. Otherwise only the pair
    // for the chosen order is checked: names when alphabetical, numbers when by number.
    if (k.cbNaziv->Checked() || k.cbSvi->Checked()) return;
    if (k.rgRedoslijed->ItemIndex() == 0) {
        ProvjeriUnos(k.edOdAbec);
        ProvjeriUnos(k.edDoAbec);
    } else {
        ProvjeriBroj(k.edOdSifra);
        ProvjeriBroj(k.edDoSifra);
    }
}

void TfmUpitSaldakonti::ProvjeriTemeljnicu(TEdit* ed)
{
    // The text is checked as a number before TekstUBroj converts it for the key.
    ProvjeriBroj(ed);
    // The key joins the ledger's invoice voucher type with the number, so a voucher of another
    // type with the same number does not count.
    if (!PostojiKljuc(podaci_.Tablica(strana_.stavke),
                      "dokumTem_brojT_konto_oj",
                      {Variant(strana_.temeljnicaRacuna), Variant(TekstUBroj(ed->Text()))})) {
        PorukaDlg({"Obavijest"}, {"OK"}, "Broj temeljnice nema knjiženih stavaka!");
        // Abort raises the silent exception, since the message has already been shown. It also
        // leaves NapraviIzvjestaj before a report is made.
        Abort();
    }
}

// --- criteria -------------------------------------------------------------------------

namespace {
RasponStavaka Stavke(const KontroleStavaka& k)
{
    RasponStavaka r;
    r.redoslijed = k.rgRedoslijed->ItemIndex() == 0 ? 0 : 1;
    r.svi = k.cbSvi->Checked();
    // With everything included, the bounds keep the defaults of RasponStavaka.
    if (r.svi) return r;
    if (r.redoslijed == 0) {
        // The bounds go along twice, converted for comparing and as the typed text.
        r.odKnjizenja = TekstUBroj(k.edOdKnjizenje->Text());
        r.doKnjizenja = TekstUBroj(k.edDoKnjizenje->Text());
        r.odTekst = k.edOdKnjizenje->Text();
        r.doTekst = k.edDoKnjizenje->Text();
    } else {
        r.odDatuma = Datum(k.edOdDatum->Text());
        r.doDatuma = Datum(k.edDoDatum->Text());
        r.odTekst = k.edOdDatum->Text();
        r.doTekst = k.edDoDatum->Text();
    }
    return r;
}
JedanDokument Dokument(const KontroleStavaka& k)
{
    JedanDokument d;
    d.samo = k.cbDokument->Checked();
    // The code is converted only when ticked, the same condition under which NapraviIzvjestaj
    // checks it.
    if (d.samo) {
        d.vrsta = TekstUBroj(k.edDokument->Text());
        d.naziv = k.edNazivDokumenta->Text();
    }
    return d;
}
RasponPartnera Partneri(const KontrolePartnera& k)
{
    RasponPartnera r;
    r.samoJedan = k.cbNaziv->Checked();
    // This is the partner found by NadjiPartnera, not the text in the field, and it is 0 when none
    // was found.
    r.sifraJednog = k.SifraPartnera;
    r.natpisJednog = k.lbNaziv->Caption();
    r.redoslijed = k.rgRedoslijed->ItemIndex() == 1 ? 1 : 0;
    r.svi = k.cbSvi->Checked();
    // The range is copied whatever the ticks say, though ProvjeriPartnere checks it only when
    // neither is set. Readers must look at samoJedan and svi before using od and doo.
    r.od = r.redoslijed == 1 ? k.edOdSifra->Text() : k.edOdAbec->Text();
    r.doo = r.redoslijed == 1 ? k.edDoSifra->Text() : k.edDoAbec->Text();
    return r;
}
}  // namespace

KriterijiDnevnika TfmUpitSaldakonti::KriterijiDnevnik() const
{
    return {edNaslovDnevnik->Text(), Stavke(dnevnik), Dokument(dnevnik)};
}

// Serves two reports with the same criteria: p picks the controls of the turnover tab, otherwise
// those of the cards. The page-per-card flag exists only for the cards and is false for turnovers.
KriterijiKartica TfmUpitSaldakonti::KriterijiKartice(bool p) const
{
    const KontroleStavaka& s = p ? prometiStavke : karticeStavke;
    return {p ? edNaslovPrometi->Text() : edNaslovKartice->Text(),
            Partneri(p ? prometi : kartice),
            Stavke(s),
            Dokument(s),
            !p && cbKarticeNovaStrana->Checked()};
}

KriterijiTemeljnice TfmUpitSaldakonti::KriterijiTemeljnica(bool specifikacija) const
{
    TEdit* broj = specifikacija ? edTemspecBroj : edTemrekBroj;
    TEdit* naslov = specifikacija ? edNaslovTemspec : edNaslovTemrek;
    // The voucher number is added to the title: for customers in 2024 with voucher 12, "Kupci -
    // temeljnica izlaznih računa god. 2024 broj 12".
    return {naslov->Text() + " broj " + broj->Text(), TekstUBroj(broj->Text())};
}

KriterijiKontospec TfmUpitSaldakonti::KriterijiKontoSpec() const
{
    KriterijiKontospec k;
    k.naslov = edNaslovKontospec->Text();
    k.svaKonta = cbKontospecSvakonta->Checked();
    // The account remains text and is copied even when all accounts are asked for, so svaKonta has
    // to be tested first.
    k.konto = Trim(edKontospecKonto->Text());
    k.odTekst = edOdKontospecDatum->Text();
    k.doTekst = edDoKontospecDatum->Text();
    k.odDatuma = Datum(k.odTekst);
    k.doDatuma = Datum(k.doTekst);
    k.samoRekap = cbKontospecSamoRekap->Checked();
    return k;
}

namespace {
// The title, the partners and (unless `naDan` is false) the date of an
// open-item tab (6 to 8).
template <class Kriteriji>
Kriteriji NaDan(const TEdit* naslov, const KontrolePartnera& partneri, const TEdit* datum, bool naDan = true)
{
    Kriteriji k;
    k.naslov = naslov->Text();
    k.partneri = Partneri(partneri);
    if (naDan) {
        k.datum = Datum(datum->Text());
        // The text is made anew from the parsed date, so the report shows it in the program's date
        // format however it was typed.
        k.datumTekst = DateToStr(k.datum);
    }
    return k;
}
}  // namespace

KriterijiZatvaranja TfmUpitSaldakonti::KriterijiZatotv() const
{
    // The tick means all documents, so a date limit applies only when it is cleared.
    // NapraviIzvjestaj checks the date field under the same condition.
    const bool naDan = !cbZatotvStavSvi->Checked();
    auto k = NaDan<KriterijiZatvaranja>(edNaslovZatotv, zatotv, edDoZatotvDatum, naDan);
    k.naDan = naDan;
    k.zatvorene = cbZatotvZatvorene->Checked();
    k.novaStrana = cbZatotvNovaStrana->Checked();
    return k;
}

KriterijiRocnosti TfmUpitSaldakonti::KriterijiRocnost() const
{
    auto k = NaDan<KriterijiRocnosti>(edNaslovRocnost, rocnost, edRocnostDatum);
    k.novaStrana = cbRocnostNovaStrana->Checked();
    return k;
}

KriterijiIzvoda TfmUpitSaldakonti::KriterijiZatizv() const
{
    return NaDan<KriterijiIzvoda>(edNaslovZatizv, zatizv, edDoZatizvDatum);
}

// --- the request ------------------------------------------------------------------------

void TfmUpitSaldakonti::Posalji(TIzvjestajSaldakonti& izvjestaj)
{
    Izvjesti(static_cast<TObrazacIzvjestaja&>(izvjestaj));
}

// Chooses the report class by ledger: the first template argument is the customers' report, the
// second the suppliers', and both must accept the same criteria type. The report is a local
// object, so everything that needs it has to be finished when Posalji returns.
template <class Kupci, class Dobavljaci, class Kriteriji>
void TfmUpitSaldakonti::Izradi(const Kriteriji& k)
{
    if (strana_.dobavljaci) {
        Dobavljaci izvjestaj(k);
        Posalji(izvjestaj);
    } else {
        Kupci izvjestaj(k);
        Posalji(izvjestaj);
    }
}

// Every case keeps the same order: check the fields, gather the criteria, make the report. The
// criteria functions convert text without checking it again, so a check moved after them would
// come too late. A failed voucher check leaves by exception, and Izradi is never reached.
void TfmUpitSaldakonti::NapraviIzvjestaj(int izvjestaj)
{
    switch (izvjestaj) {
        case 0:
            if (dnevnik.cbDokument->Checked()) ProvjeriBroj(dnevnik.edDokument);
            ProvjeriStavke(dnevnik);
            Izradi<Tfm2100801KupciRepDnevnik, Tfm2200801DobavRepDnevnik>(KriterijiDnevnik());
            return;
        case 1:
        case 2: {
            const bool p = izvjestaj == 2;
            const KontroleStavaka& s = p ? prometiStavke : karticeStavke;
            ProvjeriPartnere(p ? prometi : kartice);
            // Also with the single-partner option: the report reads the item criteria.
            ProvjeriStavke(s);
            if (s.cbDokument->Checked()) ProvjeriBroj(s.edDokument);
            if (p)
                Izradi<Tfm2100803KupciRepPrometi, Tfm2200803DobavRepPrometi>(KriterijiKartice(true));
            else
                Izradi<Tfm2100802KupciRepKartice, Tfm2200802DobavRepKartice>(KriterijiKartice(false));
            return;
        }
        case 3:
            // The two voucher tabs share this check but each has its own number field, so they can
            // ask for different vouchers.
            ProvjeriTemeljnicu(edTemrekBroj);
            Izradi<Tfm2100804KupciRepTemrek, Tfm2200804DobavRepTemrek>(KriterijiTemeljnica(false));
            return;
        case 4:
            ProvjeriTemeljnicu(edTemspecBroj);
            Izradi<Tfm2100805KupciRepTemspec, Tfm2200805DobavRepTemspec>(KriterijiTemeljnica(true));
            return;
        case 5:
            // The account matters only when not all accounts are asked for, while both dates
            // always limit the documents.
            if (!cbKontospecSvakonta->Checked()) ProvjeriBroj(edKontospecKonto);
            ProvjeriDatum(edOdKontospecDatum);
            ProvjeriDatum(edDoKontospecDatum);
            Izradi<Tfm2100806KupciRepKontospec, Tfm2200806DobavRepKontospec>(KriterijiKontoSpec());
            return;
        case 6:
            ProvjeriPartnere(zatotv);
            if (!cbZatotvStavSvi->Checked()) ProvjeriDatum(edDoZatotvDatum);
            Izradi<Tfm2100807KupciRepZatotv, Tfm2200807DobavRepZatotv>(KriterijiZatotv());
            return;
        case 7:
            ProvjeriPartnere(rocnost);
            ProvjeriDatum(edRocnostDatum);
            Izradi<Tfm2100808KupciRepRocnost, Tfm2200808DobavRepRocnost>(KriterijiRocnost());
            return;
        case 8:
            ProvjeriPartnere(zatizv);
            ProvjeriDatum(edDoZatizvDatum);
            Izradi<Tfm2100809KupciRepZatizv, Tfm2200809DobavRepZatizv>(KriterijiZatizv());
            return;
        // A number outside 0 to 8 does nothing and gives no message.
        default: return;
    }
}

}  // namespace kontaro
