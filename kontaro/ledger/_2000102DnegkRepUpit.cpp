// The request window of the general-ledger reports: six tabs of criteria,
// their defaults, code look-ups and pickers, and the checks before a report.
#include "kontaro/ledger/_2000102DnegkRepUpit.h"

#include "kontaro/ledger/_2000101DnegkRepDnevnik.h"
#include "kontaro/ledger/_2000103DnegkRepKartice.h"
#include "kontaro/ledger/_2000104DnegkRepIzvod.h"
#include "kontaro/ledger/_2000105DnegkRepBilanca.h"
#include "kontaro/ledger/_2000106DnegkRepPrihtros.h"
#include "kontaro/ledger/_2000107DnegkRepKorisnik.h"

#include "kontaro/common/Registar.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// Builds the request window for six general-ledger reports and turns what is typed on the active
// tab into a criteria object for the chosen report. Small helpers make the recurring rows of
// controls and hand the edits back through references to the window's members. Later
// NapraviIzvjestaj reads those edits through checking helpers, fills the criteria and runs the
// report. A failed check warns, puts the focus on the field and throws EAbort, so no report is
// made from half-checked input. The tables are opened first, because setting the default codes
// already looks up names.
constexpr int kSirina = 720;
constexpr int kVisina = 330;
constexpr int kPolje = 250;  // where the edits of a row begin

}  // namespace

Tfm2000102DnegkRepUpit::Tfm2000102DnegkRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Glavna knjiga - izvještaji", kSirina, kVisina),
      godina_(TekucaGodina)
{
    OtvoriTablice({podaci_.taVri_sif, podaci_.taTecaj}, PutSkupne);
    OtvoriTablice({podaci_.taJedinice}, PutSkupnePar);
    NapraviDnevnik();
    NapraviKartice();
    NapraviIzvod();
    NapraviBilancu();
    NapraviPrihtros();
    NapraviKorisnik();
    PageControl->OnChange = [this](TObject* s) { PageControlChange(s); };
    PageControl->SetActivePage(pgDnevnik);
    // Called directly so that the help topic is set at the start whether or not selecting the page
    // raised OnChange.
    PageControlChange(PageControl);
    // The defaults come after all six pages, since they write to edits on each of them and the
    // change handlers reach other edits.
    PostaviPocetno();
}

void Tfm2000102DnegkRepUpit::IzaberiIzvjestaj(int izvjestaj)
{
    TfmZahtjevIzvjestaja::IzaberiIzvjestaj(izvjestaj);
    // Once the base class has chosen the report, the help topic is worked out again from the page
    // now active.
    PageControlChange(PageControl);
}

void Tfm2000102DnegkRepUpit::PageControlChange(TObject*)
{
    // Each tab has its own topic in tab order: the third, index 2, gives 200010102. A negative
    // index, when no page is active, counts as 0.
    HelpContext = 200010100 + std::max(0, PageControl->ActivePageIndex());
}

// --- building -----------------------------------------------------------------------------

TEdit* Tfm2000102DnegkRepUpit::Polje(TTabSheet* s, const std::string& ime, int x, int y, int sirina)
{
    auto* e = MakeControl<TEdit>(this, s, ime, x, y, sirina, 21);
    e->TabStop = true;
    return e;
}

TLabel* Tfm2000102DnegkRepUpit::Natpis(TTabSheet* s, const std::string& ime, const std::string& tekst, int x, int y,
                                       int sirina)
{
    // The label is 16 high and the edits 21, so it sits three pixels lower to line up with the
    // edit in its row.
    auto* l = MakeControl<TLabel>(this, s, ime, x, y + 3, sirina, 16);
    l->SetCaption(tekst);
    return l;
}

void Tfm2000102DnegkRepUpit::Raspon(TTabSheet* s, const std::string& natpis, const std::string& od,
                                    const std::string& do_, int y, TEdit*& edOd, TEdit*& edDo)
{
    // The label's name is made from that of the first edit by cutting its four-letter prefix:
    // "edOdDnevnikDatum" gives "lbDnevnikDatum". A name passed here must therefore begin with such
    // a prefix.
    auto* l = Natpis(s, "lb" + od.substr(4), natpis, 12, y, kPolje - 20);
    edOd = Polje(s, od, kPolje, y, 100);
    edDo = Polje(s, do_, kPolje + 110, y, 100);
    l->FocusControl = edOd;
}

TCheckBox* Tfm2000102DnegkRepUpit::Kvacica(TTabSheet* s, const std::string& ime, const std::string& natpis, int x,
                                           int y, int sirina)
{
    auto* c = MakeControl<TCheckBox>(this, s, ime, x, y, sirina, 20);
    c->SetCaption(natpis);
    c->TabStop = true;
    return c;
}

TRadioGroup* Tfm2000102DnegkRepUpit::RedoslijedIspisa(TTabSheet* s, const std::string& ime)
{
    auto* rg = MakeControl<TRadioGroup>(this, s, ime, 12, 8, 200, 64);
    rg->SetCaption("Redoslijed ispisa po");
    // The order of these two entries matters: the index goes into redoslijed, where 1 selects the
    // date range.
    rg->Items().Add("knjiženju");
    rg->Items().Add("datumu");
    rg->SetItemIndex(0);
    rg->TabStop = true;
    return rg;
}

TEdit* Tfm2000102DnegkRepUpit::NaslovIzvjestaja(TTabSheet* s, const std::string& sufiks)
{
    Natpis(s, "lbNaslov" + sufiks, "Naslov izvještaja", 12, 224);
    return Polje(s, "edNaslov" + sufiks, 12, 244, kSirina - 44);
}

// Makes a row for a code: the edit, a button that opens the picker, and a read-only edit for the
// name. The list name decides both which picker opens and where the name is looked up.
void Tfm2000102DnegkRepUpit::SifraPopisa(TTabSheet* s, const std::string& popis, const std::string& sufiks,
                                         const std::string& natpis, int x, int y, TEdit*& sifra, TButton*& gumb,
                                         TEdit*& naziv, const std::string& imeGumba)
{
    if (!natpis.empty()) Natpis(s, "lb" + sufiks, natpis, x, y, kPolje - x - 10);
    // With a label the code edit begins at the common column 250; without one it begins at x
    // itself.
    const int px = natpis.empty() ? x : kPolje;
    sifra = Polje(s, "ed" + sufiks, px, y, 60);
    gumb = MakeControl<TButton>(this, s, imeGumba.empty() ? "bt" + sufiks : imeGumba, px + 62, y, 22, 21);
    gumb->SetCaption("...");
    gumb->TabStop = false;
    // The width makes each name edit end at 690 wherever the row begins: at 250 it is 352 wide
    // from 338, at 12 it is 590 wide from 100.
    naziv = MakeControl<TEdit>(this, s, "ed" + sufiks + "Naziv", px + 88, y, kSirina - px - 118, 21);
    naziv->ReadOnly = true;
    naziv->Color = clBtnFace;
    // The handler below outlives this call, so it keeps the two control pointers by value.
    TEdit* n = naziv;
    TEdit* e = sifra;
    // The two lambdas have different types, so each is wrapped in std::function to give the
    // conditional one common type.
    const std::function<void(const std::string&)> otvori =
        popis == "jedinice"
            ? std::function<void(const std::string&)>([](const std::string& nacin) { Pozovi1500500Jedinice(nacin); })
            : std::function<void(const std::string&)>(
                  [popis](const std::string& nacin) { Pozovi0001700Vri_sif(popis, nacin); });
    PoveziPoljeSifre(sifra, gumb, naziv, otvori, [](const std::string&) { return std::string(); });
    // The name follows the code; a text that is no key leaves it as it was.
    sifra->OnChange = [this, popis, e, n](TObject*) {
        std::string tekst;
        try {
            // This runs on each change of the text, so a failed look-up is swallowed and the old
            // name stays instead of an error interrupting the typing.
            if (!NazivSifre(popis, e->Text(), tekst)) return;
        } catch (const std::exception&) {
            return;
        }
        n->SetText(tekst);
        // The members are read when the event fires, not when the handler is made. The title edit
        // is created after this row, so the code must not change before the page is complete. A
        // name "Obrazac" in year 2024 gives the title "Obrazac god. 2024".
        if (e == edKorisnikTipzavrac) edNaslovKorisnik->SetText(tekst.empty() ? "" : tekst + " god. " + godina_);
    };
}

void Tfm2000102DnegkRepUpit::NapraviDnevnik()
{
    TTabSheet* s = pgDnevnik = DodajStranicu("pgDnevnik", "Dnevnik glavne knjige");
    rgRedoslijedDnevnik = RedoslijedIspisa(s, "rgRedoslijedDnevnik");
    cbDnevnikDokument = Kvacica(s, "cbDnevnikDokument", "U izvještaj uključi samo navedeni dokument", 12, 84);
    SifraPopisa(
        s, "dokum_gk", "DnevnikDokument", "", 12, 108, edDnevnikDokument, btDnevnikDokument, edDnevnikNazivDokumenta);
    // SifraPopisa has named this edit "edDnevnikDokumentNaziv"; the component gets the name of its
    // member instead.
    edDnevnikNazivDokumenta->SetName("edDnevnikNazivDokumenta");
    Raspon(s,
           "Od do knjiženja:",
           "edOdDnevnikKnjizenje",
           "edDoDnevnikKnjizenje",
           148,
           edOdDnevnikKnjizenje,
           edDoDnevnikKnjizenje);
    Raspon(s, "Od do datuma:", "edOdDnevnikDatum", "edDoDnevnikDatum", 176, edOdDnevnikDatum, edDoDnevnikDatum);
    edNaslovDnevnik = NaslovIzvjestaja(s, "Dnevnik");
}

void Tfm2000102DnegkRepUpit::NapraviKartice()
{
    TTabSheet* s = pgKartice = DodajStranicu("pgKartice", "Kartice glavne knjige");
    rgRedoslijedKartice = RedoslijedIspisa(s, "rgRedoslijedKartice");
    Raspon(s,
           "Konta kartica za ispis od do:",
           "edOdKarticeKonto",
           "edDoKarticeKonto",
           84,
           edOdKarticeKonto,
           edDoKarticeKonto);
    Raspon(s,
           "Od do knjiženja:",
           "edOdKarticeKnjizenje",
           "edDoKarticeKnjizenje",
           112,
           edOdKarticeKnjizenje,
           edDoKarticeKnjizenje);
    Raspon(s, "Od do datuma:", "edOdKarticeDatum", "edDoKarticeDatum", 140, edOdKarticeDatum, edDoKarticeDatum);
    cbKarticeNovaStrana = Kvacica(s, "cbKarticeNovaStrana", "Svaka kartica na novoj strani", 12, 172);
    edNaslovKartice = NaslovIzvjestaja(s, "Kartice");
}

void Tfm2000102DnegkRepUpit::NapraviIzvod()
{
    TTabSheet* s = pgIzvodizKnjigovodstva =
        DodajStranicu("pgIzvodizKnjigovodstva", "Izvod iz knjigovodstva glavne knjige");
    Raspon(s, "Konta od do:", "edOdIzvodKonto", "edDoIzvodKonto", 16, edOdIzvodKonto, edDoIzvodKonto);
    Raspon(s, "Od do datuma:", "edOdIzvodDatum", "edDoIzvodDatum", 44, edOdIzvodDatum, edDoIzvodDatum);
    edNaslovIzvod = NaslovIzvjestaja(s, "Izvod");
}

void Tfm2000102DnegkRepUpit::NapraviBilancu()
{
    // The spaces around the caption only widen the tab.
    TTabSheet* s = pgBilanca =
        DodajStranicu("pgBilanca", std::string(12, ' ') + "Brutto bilanca" + std::string(20, ' '));
    Raspon(s, "Konta od do:", "edOdBilancaKonto", "edDoBilancaKonto", 12, edOdBilancaKonto, edDoBilancaKonto);
    Raspon(s, "Od do datuma:", "edOdBilancaDatum", "edDoBilancaDatum", 40, edOdBilancaDatum, edDoBilancaDatum);
    cbBilancaSintetika = Kvacica(s, "cbBilancaSintetika", "Ispis sintetičkih konta tj. zbrojeva", 12, 70);
    cbBilancaAnalitika = Kvacica(s, "cbBilancaAnalitika", "Ispis analitičkih kartica", 12, 92);
    cbBilancaRekapitulacija = Kvacica(s, "cbBilancaRekapitulacija", "Ispis rekapitulacije po razredima", 12, 114);
    cbBilancaDevizna = Kvacica(s, "cbBilancaDevizna", "Da li želite deviznu brutto bilancu ?", 12, 140);
    // The list name given here is also the first part of the key under which NazivSifre searches
    // the code list.
    SifraPopisa(s,
                "vrste_tecaja",
                "BilancaTecaj",
                "Tečajna lista",
                32,
                164,
                edBilancaTecaj,
                btBilancaTecaj,
                edBilancaTecajNaziv);
    SifraPopisa(
        s, "valuta", "BilancaValuta", "Valuta", 32, 190, edBilancaValuta, btBilancaValuta, edBilancaValutaNaziv);
    edNaslovBilanca = NaslovIzvjestaja(s, "Bilanca");
}

void Tfm2000102DnegkRepUpit::NapraviPrihtros()
{
    TTabSheet* s = pgPrihtros = DodajStranicu("pgPrihtros", "Prihodi i troškovi za menadžere");
    Raspon(s, "Od do datuma:", "edOdPrihtrosDatum", "edDoPrihtrosDatum", 8, edOdPrihtrosDatum, edDoPrihtrosDatum);
    cbPrihtrosDevizni = Kvacica(s, "cbPrihtrosDevizni", "Da li želite izvještaj u devizama ?", 12, 36);
    SifraPopisa(s,
                "vrste_tecaja",
                "PrihtrosTecaj",
                "Tečajna lista",
                32,
                58,
                edPrihtrosTecaj,
                btPrihtrosTecaj,
                edPrihtrosTecajNaziv);
    SifraPopisa(
        s, "valuta", "PrihtrosValuta", "Valuta", 32, 82, edPrihtrosValuta, btPrihtrosValuta, edPrihtrosValutaNaziv);
    cbPrihtrosPrazan = Kvacica(s, "cbPrihtrosPrazan", "Ispis prihoda i troškova koji su nula", 12, 108);
    cbPrihtrosKonto = Kvacica(s, "cbPrihtrosKonto", "Ispis šifre konta ispred naziva prihoda i troška", 12, 130, 400);
    cbPrihtrosJedinice = Kvacica(s, "cbPrihtrosJedinice", "Uključi samo poslovnu jedinicu", 12, 152, 230);
    // An empty label puts the code edit at 250, just right of the check box that ends at 242. The
    // button's name is passed because the one built from the suffix would be "btPrihtrosJedinice".
    SifraPopisa(s,
                "jedinice",
                "PrihtrosJedinice",
                "",
                kPolje,
                152,
                edPrihtrosJedinice,
                btJedinice,
                edPrihtrosJediniceNaziv,
                "btJedinice");
    cbPrihtrosGraf = Kvacica(s, "cbPrihtrosGraf", "Grafički prikaz vrijednosti ", 12, 176);
    edNaslovPrihtros = NaslovIzvjestaja(s, "Prihtros");
}

void Tfm2000102DnegkRepUpit::NapraviKorisnik()
{
    TTabSheet* s = pgKorisnik = DodajStranicu("pgKorisnik", "Izvještaji-obrasci koje korisnik kreira");
    Raspon(s, "Od do datuma:", "edOdKorisnikDatum", "edDoKorisnikDatum", 12, edOdKorisnikDatum, edDoKorisnikDatum);
    SifraPopisa(s,
                "tipzavrac",
                "KorisnikTipzavrac",
                "Izvještaj",
                12,
                44,
                edKorisnikTipzavrac,
                btKorisnikTipzavrac,
                edKorisnikTipzavracNaziv);
    bbZavracUnosUpit = MakeControl<TBitBtn>(this, s, "bbZavracUnosUpit", 12, 84, 220, 27);
    bbZavracUnosUpit->SetCaption("Kreiranje obrazaca-izvještaja");
    bbZavracUnosUpit->TabStop = true;
    auto* l = Natpis(s,
                     "lbZavracNapomena",
                     "Mogućnost dodavanja novih izvještaja-obrazaca te izmjena postojećih",
                     240,
                     84,
                     kSirina - 272);
    // Automatic sizing is turned off before the height is set, so the label keeps room for the
    // wrapped text.
    l->AutoSize = false;
    l->WordWrap = true;
    l->SetHeight(34);
    // The forms editor is called first, and the request window closes when that call returns.
    bbZavracUnosUpit->OnClick = [this](TObject*) {
        Pozovi1500703ZavracUnosUpit();
        Close();
    };
    edNaslovKorisnik = NaslovIzvjestaja(s, "Korisnik");
}

void Tfm2000102DnegkRepUpit::PostaviPocetno()
{
    // The range starts on 1 January of the working year and ends on today's date, not on the
    // year's last day.
    const std::string odDatuma = DateToStr(EncodeDate(StrToInt(godina_), 1, 1));
    const std::string doDatuma = DateToStr(Date());
    for (TEdit* e :
         {edOdDnevnikDatum, edOdKarticeDatum, edOdIzvodDatum, edOdBilancaDatum, edOdPrihtrosDatum, edOdKorisnikDatum})
        e->SetText(odDatuma);
    for (TEdit* e :
         {edDoDnevnikDatum, edDoKarticeDatum, edDoIzvodDatum, edDoBilancaDatum, edDoPrihtrosDatum, edDoKorisnikDatum})
        e->SetText(doDatuma);
    for (TEdit* e : {edOdDnevnikKnjizenje, edOdKarticeKnjizenje}) e->SetText("1");
    for (TEdit* e : {edDoDnevnikKnjizenje, edDoKarticeKnjizenje}) e->SetText("999999");
    // Account codes are compared as text, so "0" to "99999999" takes in numeric codes of up to
    // eight digits.
    for (TEdit* e : {edOdKarticeKonto, edOdIzvodKonto, edOdBilancaKonto}) e->SetText("0");
    for (TEdit* e : {edDoKarticeKonto, edDoIzvodKonto, edDoBilancaKonto}) e->SetText("99999999");
    // The name edits are cleared along with the codes, because an empty code is no number and the
    // change handler would leave the old name standing.
    for (TEdit* e : {edDnevnikDokument, edDnevnikNazivDokumenta, edPrihtrosJedinice, edPrihtrosJediniceNaziv})
        e->SetText("");
    // Writing the code fires the change handler, which fills in the name beside it.
    for (TEdit* e : {edBilancaTecaj, edBilancaValuta, edPrihtrosTecaj, edPrihtrosValuta}) e->SetText("1");
    edNaslovDnevnik->SetText("Dnevnik glavne knjige god. " + godina_);
    edNaslovKartice->SetText("Glavna knjiga god. " + godina_ + " kartica: ");
    edNaslovIzvod->SetText("Izvod iz knjigovodstva glavne knjige god. " + godina_);
    edNaslovBilanca->SetText("Brutto bilanca glavne knjige god. " + godina_);
    edNaslovPrihtros->SetText("Prihodi i troškovi za menadžere god. " + godina_);
    edKorisnikTipzavrac->SetText("1");  // its change writes the statement's title
    std::string naziv;
    // The handler leaves the title alone when the look-up fails, so the title is cleared here if
    // code 1 has no name.
    if (!NazivSifre("tipzavrac", "1", naziv) || naziv.empty()) edNaslovKorisnik->SetText("");
}

// --- look-ups and checks ------------------------------------------------------------------

bool Tfm2000102DnegkRepUpit::NazivSifre(const std::string& popis, const std::string& sifra, std::string& naziv)
{
    int broj = 0;
    // False means only that the text is no whole number. A number not in the list gives true with
    // an empty name, so the caller clears a name that no longer fits.
    if (!TryStrToInt(Trim(sifra), broj)) return false;
    naziv.clear();
    if (popis == "jedinice") {
        TTable* j = podaci_.taJedinice;
        if (j->FindKey({Variant(broj)})) naziv = j->FieldByName("Naziv")->AsString();
        return true;
    }
    TTable* v = podaci_.taVri_sif;
    // The code list holds many lists in one table, so the key is the list's name followed by the
    // code.
    if (v->FindKey({Variant(popis), Variant(broj)})) naziv = v->FieldByName("Naziv")->AsString();
    return true;
}

void Tfm2000102DnegkRepUpit::Upozori(TEdit* polje, const std::string& poruka)
{
    PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, poruka);
    // Focus can't be given to a control that is hidden or disabled; SetFocus would raise an error
    // of its own in place of the warning.
    if (polje->CanFocus()) polje->SetFocus();
    // This function never returns normally. EAbort unwinds the whole request without a second
    // message, so callers need no test after it.
    throw EAbort();
}

int Tfm2000102DnegkRepUpit::Broj(TEdit* polje)
{
    // The field check comes first, so that bad text is reported at its field before StrToInt could
    // raise a conversion error.
    ProvjeriBroj(polje);
    return StrToInt(Trim(polje->Text()));
}

void Tfm2000102DnegkRepUpit::Postoji(TTable* t, const std::vector<Variant>& kljuc, TEdit* polje,
                                     const std::string& poruka)
{
    // The refresh lets the search see rows added since the table was opened, for example at
    // another workstation.
    t->Refresh();
    if (!t->FindKey(kljuc)) Upozori(polje, poruka);
}

void Tfm2000102DnegkRepUpit::ProvjeriTecaj(TEdit* tecaj, TEdit* valuta)
{
    ProvjeriBroj(tecaj);
    ProvjeriBroj(valuta);
    TTable* t = podaci_.taTecaj;
    t->Refresh();
    const int lista = StrToInt(Trim(tecaj->Text()));
    const int val = StrToInt(Trim(valuta->Text()));
    // The key gives only list and currency, so the search stops at the first row at or after that
    // pair. If list 1 has no rate for currency 3, it may stop at currency 4, hence the comparison
    // of both fields below.
    t->FindNearest({Variant(lista), Variant(val)});
    if (t->Eof() || t->FieldByName("Tecaj")->AsInteger() != lista || t->FieldByName("Valuta")->AsInteger() != val)
        Upozori(tecaj, "Za navedeni tečaj i valutu ne postoji niti jedan podatak!");
}

RasponDatuma Tfm2000102DnegkRepUpit::Datumi(TEdit* od, TEdit* do_)
{
    ProvjeriDatum(od);
    ProvjeriDatum(do_);
    // The typed text travels with the values, so the report's criteria line shows the dates just
    // as they were entered.
    return {StrToDate(od->Text()), StrToDate(do_->Text()), od->Text(), do_->Text()};
}

RasponKnjizenja Tfm2000102DnegkRepUpit::Knjizenja(TEdit* od, TEdit* do_)
{
    // A braced list is evaluated from left to right, so the lower bound is checked, and warned
    // about, before the upper one.
    return {Broj(od), Broj(do_), Trim(od->Text()), Trim(do_->Text())};
}

RasponKonta Tfm2000102DnegkRepUpit::Konta(TEdit* od, TEdit* do_)
{
    // The codes must look like numbers but are handed on as text, since the account range is
    // compared as text.
    ProvjeriBroj(od);
    ProvjeriBroj(do_);
    return {Trim(od->Text()), Trim(do_->Text())};
}

Devize Tfm2000102DnegkRepUpit::Devizno(TCheckBox* da, TEdit* tecaj, TEdit* valuta, TEdit* nazivTecaja,
                                       TEdit* nazivValute)
{
    Devize d;
    d.da = da->Checked();
    // With the box off the rate list and currency are not even checked, so whatever stands in
    // those edits can't block a report in domestic currency.
    if (!d.da) return d;
    ProvjeriTecaj(tecaj, valuta);
    d.lista = StrToInt(Trim(tecaj->Text()));
    d.valuta = StrToInt(Trim(valuta->Text()));
    d.nazivListe = nazivTecaja->Text();
    d.nazivValute = nazivValute->Text();
    return d;
}

// Fills the part that the criteria types share through their base, UvjetiIzvjestaja; the caller
// adds the fields of its own report.
template <class Uvjeti>
Uvjeti Tfm2000102DnegkRepUpit::Opci(TEdit* naslov) const
{
    Uvjeti u;
    u.naslov = naslov->Text();
    u.kopije = BrojKopija();
    return u;
}

// The report type is named by the caller and the criteria type follows from the argument. The
// report is a local object, so it lives only until Izvjesti returns.
template <class Izvjestaj, class Uvjeti>
void Tfm2000102DnegkRepUpit::Ispisi(const Uvjeti& u)
{
    Izvjestaj r(u);
    Izvjesti(r);
}

// Reads and checks only the range that matches the chosen order. The other range keeps its
// defaults, so a bad date does not stop a listing by posting number. The caller must set
// redoslijed beforehand.
template <class Uvjeti>
void Tfm2000102DnegkRepUpit::DatumiIliKnjizenja(Uvjeti& u, TEdit* odKnjizenja, TEdit* doKnjizenja, TEdit* odDatuma,
                                                TEdit* doDatuma)
{
    if (u.redoslijed == 1)
        u.datumi = Datumi(odDatuma, doDatuma);
    else
        u.knjizenja = Knjizenja(odKnjizenja, doKnjizenja);
}

void Tfm2000102DnegkRepUpit::NapraviIzvjestaj(int izvjestaj)
{
    Izvjestaj = izvjestaj;
    Lokacija = rgLokacija->ItemIndex();
    // The cases follow the order in which the tabs were added. Within a case the order of the
    // reads decides which faulty field is reported first.
    switch (izvjestaj) {
        case 0: {
            auto u = Opci<UvjetiDnevnika>(edNaslovDnevnik);
            Redoslijed = u.redoslijed = rgRedoslijedDnevnik->ItemIndex();
            u.samoDokument = cbDnevnikDokument->Checked();
            // The code is read only when the box is ticked; otherwise an empty field would fail
            // the number check.
            if (u.samoDokument) {
                u.dokument = Broj(edDnevnikDokument);
                u.nazivDokumenta = edDnevnikNazivDokumenta->Text();
            }
            DatumiIliKnjizenja(u, edOdDnevnikKnjizenje, edDoDnevnikKnjizenje, edOdDnevnikDatum, edDoDnevnikDatum);
            return Ispisi<Tfm2000101DnegkRepDnevnik>(u);
        }
        case 1: {
            auto u = Opci<UvjetiKartica>(edNaslovKartice);
            Redoslijed = u.redoslijed = rgRedoslijedKartice->ItemIndex();
            u.konta = Konta(edOdKarticeKonto, edDoKarticeKonto);
            DatumiIliKnjizenja(u, edOdKarticeKnjizenje, edDoKarticeKnjizenje, edOdKarticeDatum, edDoKarticeDatum);
            u.novaStrana = cbKarticeNovaStrana->Checked();
            return Ispisi<Tfm2000103DnegkRepKartice>(u);
        }
        case 2: {
            auto u = Opci<UvjetiIzvoda>(edNaslovIzvod);
            u.konta = Konta(edOdIzvodKonto, edDoIzvodKonto);
            u.datumi = Datumi(edOdIzvodDatum, edDoIzvodDatum);
            return Ispisi<Tfm2000104DnegkRepIzvod>(u);
        }
        case 3: {
            auto u = Opci<UvjetiBilance>(edNaslovBilanca);
            u.konta = Konta(edOdBilancaKonto, edDoBilancaKonto);
            u.datumi = Datumi(edOdBilancaDatum, edDoBilancaDatum);
            u.sintetika = cbBilancaSintetika->Checked();
            u.analitika = cbBilancaAnalitika->Checked();
            u.rekapitulacija = cbBilancaRekapitulacija->Checked();
            // Checked after accounts and dates, so a fault in those is shown before a missing
            // exchange rate.
            u.devize =
                Devizno(cbBilancaDevizna, edBilancaTecaj, edBilancaValuta, edBilancaTecajNaziv, edBilancaValutaNaziv);
            return Ispisi<Tfm2000105DnegkRepBilanca>(u);
        }
        case 4: {
            auto u = Opci<UvjetiPrihtros>(edNaslovPrihtros);
            u.datumi = Datumi(edOdPrihtrosDatum, edDoPrihtrosDatum);
            u.devize = Devizno(
                cbPrihtrosDevizni, edPrihtrosTecaj, edPrihtrosValuta, edPrihtrosTecajNaziv, edPrihtrosValutaNaziv);
            u.samoJedinica = cbPrihtrosJedinice->Checked();
            if (u.samoJedinica) {
                u.jedinica = Broj(edPrihtrosJedinice);
                // The unit must exist at this moment, since the name beside the code may be left
                // from an earlier look-up.
                Postoji(podaci_.taJedinice,
                        {Variant(u.jedinica)},
                        edPrihtrosJedinice,
                        "Poslovna jedinica nije evidentirana!");
                u.nazivJedinice = edPrihtrosJediniceNaziv->Text();
            }
            u.prazni = cbPrihtrosPrazan->Checked();
            u.sifraKonta = cbPrihtrosKonto->Checked();
            u.grafovi = cbPrihtrosGraf->Checked();
            return Ispisi<Tfm2000106DnegkRepPrihtros>(u);
        }
        case 5: {
            auto u = Opci<UvjetiObrasca>(edNaslovKorisnik);
            u.datumi = Datumi(edOdKorisnikDatum, edDoKorisnikDatum);
            u.tipZavrac = Broj(edKorisnikTipzavrac);
            // The statement's code is the only choice on this tab besides the dates, so it is
            // checked against the list before the report is made.
            Postoji(podaci_.taVri_sif,
                    {Variant("tipzavrac"), Variant(u.tipZavrac)},
                    edKorisnikTipzavrac,
                    "Navedeni izvještaj ne postoji u popisu!");
            return Ispisi<Tfm2000107DnegkRepKorisnik>(u);
        }
        // An index outside 0 to 5 makes no report and gives no message.
        default: return;
    }
}

namespace {
// The constant exists for its initializer, which registers the window under its class name during
// static initialization. The factory hands the owner on to the new form.
const bool registrirana = RegistrirajFormu(
    "Tfm2000102DnegkRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2000102DnegkRepUpit(vlasnik); });
}  // namespace

}  // namespace kontaro
