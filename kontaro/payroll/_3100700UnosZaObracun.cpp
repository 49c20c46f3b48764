// Pay entry: the rows of work types per period and employee, their checks and running sums.
#include "kontaro/payroll/_3100700UnosZaObracun.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Records what each employee worked or earned in a period, one row per work type. The work type's
// calculation type decides which of the five value fields apply: PoljaPoTipuObracuna holds that
// rule, used both to enable the edits and to demand values before saving. Changes in the period or
// employee edit recompute the sums, and a change of work type switches the value fields. A locked
// period is guarded twice: on the stored row before editing or deleting, and on the entered period
// before saving.
const bool registrirana = RegistrirajKlasu<Tfm3100700UnosZaObracun>("Tfm3100700UnosZaObracun");

constexpr int kPolje = 160;  // left edge of the edits
constexpr int kRed = 28;     // one line of the screen page

const char* const kZakljucano = "Razdoblje je zaključano za izmjene!";

OpisRegistra OpisUnosa()
{
    OpisRegistra o;
    o.tablica = "OpVrsteRada";
    o.put = PutSkupnePar;
    o.naslov = "Unos podataka za obračun plaća";
    o.primarni = {"Record"};
    // The key is `Record`, which has no field on the screen. The same employee can therefore have
    // several rows in a period, and lookups of a particular row go by this key.
    o.numerira = false;
    o.indeks = "razd_radnik";
    o.trazenje = {{"razdoblje;prezime djelatnika", "razd_radnik"}};
    o.redoslijed = {{"Razdoblju i djelatniku", "razd_radnik"}};
    o.brava = "_lockOp";
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.helpContext = 310000013;
    return o;
}

std::string Datum(const TField* f)
{
    // An empty date gives empty text, not the calendar's zero date.
    return f->IsNull() ? std::string() : DateToStr(f->AsDateTime());
}

// The period's dates ("1.1.2024 - 31.1.2024"), or nothing when there is no such period.
std::string OpisRazdoblja(TTable* razdoblja, const std::string& sifra)
{
    // The period code is looked up as text, while employees and work types are looked up as
    // numbers. A caller must trim it first, since it is used here as given.
    if (sifra.empty() || !NadjiPoIndeksu(razdoblja, "", {Variant(sifra)})) return "";
    return Datum(razdoblja->FieldByName("Pocetak")) + " - " + Datum(razdoblja->FieldByName("Kraj"));
}

// The code typed in an edit as a number; false when it is none.
bool SifraIzTeksta(const std::string& tekst, std::int64_t& sifra)
{
    // Surrounding spaces are tolerated; empty text or letters give false, and callers then skip
    // the lookup.
    return TryStrToInt64(Trim(tekst), sifra);
}
}  // namespace

PoljaUnosa PoljaPoTipuObracuna(int tipObracuna)
{
    // Starts with no field in use, and each case switches on what its type needs. Type 3 gives
    // hours and points for work, type 52 gives hours and amount, type 50 gives all five. An
    // unlisted type leaves everything off, so it has no enabled value field and no required value.
    PoljaUnosa p;
    switch (tipObracuna) {
        case 1:
        case 2:
        case 4:
        case 6:
        case 54: p.sati = true; break;
        case 3:
            p.sati = true;
            p.bodovaZaRad = true;
            break;
        case 9: p.stopa = true; break;
        case 50: p = {true, true, true, true, true}; break;
        case 51:
            p.bodovaPoSatu = true;
            p.bodovaZaRad = true;
            p.iznos = true;
            break;
        case 52:
            p.sati = true;
            p.iznos = true;
            break;
        case 53: p.iznos = true; break;
        default: break;
    }
    return p;
}

Tfm3100700UnosZaObracun::Tfm3100700UnosZaObracun(TComponent* AOwner) : TfmRegistar(AOwner, OpisUnosa())
{
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    OtvoriTablicu(pregled_.taVrsteRada, PutSkupne);
    OtvoriTablicu(pregled_.taRadnici, PutSkupnePar);
    OtvoriTablicu(pregled_.taRazdoblja, PutSkupnePar);
    // The search data has its own employee table because Trazi moves through it by surname, while
    // the browse instance is used for looking up names by code.
    OtvoriTablicu(trazenje_->taRadnici, PutSkupnePar);
    TTable* radnici = pregled_.taRadnici;
    TTable* vrste = pregled_.taVrsteRada;
    // Names are worked out per row from the two lookup tables. A missing employee or work type
    // leaves its text empty, and both are cut to 50 characters.
    Pregled()->OnCalcFields = [radnici, vrste](TDataSet& d) {
        std::string djelatnik, vrsta;
        if (NadjiPoIndeksu(radnici, "", {Variant(SifraPolja(d.FieldByName("Radnik")))}))
            djelatnik = radnici->FieldByName("Prezime")->AsString() + " " + radnici->FieldByName("Ime")->AsString();
        const std::int64_t sifra = SifraPolja(d.FieldByName("VrstaRada"));
        if (NadjiPoIndeksu(vrste, "", {Variant(sifra)}))
            vrsta = std::to_string(sifra) + " " + vrste->FieldByName("Naziv")->AsString();
        d.FieldByName("cfRadnik")->SetAsString(Copy(djelatnik, 1, 50));
        d.FieldByName("cfVrstaRada")->SetAsString(Copy(vrsta, 1, 50));
    };
    Pregled()->Refresh();

    DodajStupac("Razdoblje", "Razdoblje");
    DodajStupac("Radnik", "Šifra");
    DodajStupac("cfRadnik", "Djelatnik");
    DodajStupac("cfVrstaRada", "Vrsta rada");
    DodajStupac("StopaNaIznos", "Stopa");
    DodajStupac("SatiRada", "Broj sati");
    DodajStupac("BodovaPoSatu", "Bodova po satu");
    DodajStupac("BodovaZaRad", "Bodova za rad");
    DodajStupac("Iznos", "Iznos");

    // The search's and the single order's texts read whole.
    cbTrazi->SetWidth(170);
    // The edit follows the widened list: 170 for the list and a gap of 4.
    edTrazi->SetLeft(cbTrazi->Left() + 174);
    // The group of orders may be absent, so it is tested before being resized.
    if (gbRedoslijed) {
        gbRedoslijed->Columns = 1;
        gbRedoslijed->SetBounds(edTrazi->Left() + 170, gbRedoslijed->Top(), 180, gbRedoslijed->Height());
    }

    // The left edge is 4 + 64 * 9 = 580, one step after nine 64-wide places on the button panel.
    bbObracun = MakeControl<TBitBtn>(this, paTipke, "bbObracun", 4 + 64 * 9, 4, 80, 25);
    bbObracun->SetCaption("&Obračun");
    bbObracun->SetHint("Pozivanje prozora za obračun plaća");
    bbObracun->ShowHint = true;
    bbObracun->OnClick = [](TObject*) { Pozovi3101100ObracunPlace(); };

    // The controls must exist before the data source is given to the page. The sums come last,
    // when the last row is current and its period and employee stand in the edits.
    NapraviEkran();
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    Pregled()->Last();
    PostaviStanje();
    PrikaziZbrojeve();
}

Tfm3100700UnosZaObracun::~Tfm3100700UnosZaObracun()
{
    // The data instances go after this window's part: their last change of the edits finds nothing to do.
    for (TDBEdit* e : {razdoblje.sifra, radnik.sifra, vrstaRada.sifra})
        if (e) e->OnChange = nullptr;
}

void Tfm3100700UnosZaObracun::NapraviEkran()
{
    int y = 12;
    TTable* razdoblja = pregled_.taRazdoblja;
    TTable* radnici = pregled_.taRadnici;
    TTable* vrste = pregled_.taVrsteRada;
    // The two functions given to each code field open its picker and turn the typed code into the
    // description shown beside it.
    razdoblje = DodajPoljeSifre(
        "Razdoblje",
        "Obračunsko razdoblje",
        kPolje,
        y,
        [](const std::string& nacin) { Pozovi3100100Razdoblja(nacin); },
        [razdoblja](const std::string& s) { return OpisRazdoblja(razdoblja, Trim(s)); });
    razdoblje.sifra->MaxLength = 8;
    y += kRed;
    radnik = DodajPoljeSifre(
        "Radnik",
        "Djelatnik",
        kPolje,
        y,
        [](const std::string& nacin) { Pozovi3000100Radnici(nacin); },
        [radnici](const std::string& s) -> std::string {
            std::int64_t sifra = 0;
            if (!SifraIzTeksta(s, sifra) || !NadjiPoIndeksu(radnici, "", {Variant(sifra)})) return "";
            return radnici->FieldByName("Prezime")->AsString() + " " + radnici->FieldByName("Ime")->AsString();
        });
    y += kRed;
    vrstaRada = DodajPoljeSifre(
        "VrstaRada",
        "Vrsta rada",
        kPolje,
        y,
        [](const std::string& nacin) { Pozovi3100500VrsteRada(nacin); },
        [vrste](const std::string& s) -> std::string {
            std::int64_t sifra = 0;
            if (!SifraIzTeksta(s, sifra) || !NadjiPoIndeksu(vrste, "", {Variant(sifra)})) return "";
            return vrste->FieldByName("Naziv")->AsString();
        });
    y += kRed + 8;
    // The sums follow the period and the employee, the value fields the work type.
    for (TDBEdit* e : {razdoblje.sifra, radnik.sifra}) {
        // DodajPoljeSifre may already have set a handler that shows the name. It is copied and
        // called first, because assigning OnChange replaces it; without this the description would
        // stop following the code.
        auto naziv = e->OnChange;
        e->OnChange = [this, naziv](TObject* s) {
            if (naziv) naziv(s);
            PrikaziZbrojeve();
        };
    }
    {
        // Wrapped in the same way, so the work type's name is refreshed before the value fields
        // are switched.
        auto naziv = vrstaRada.sifra->OnChange;
        vrstaRada.sifra->OnChange = [this, naziv](TObject* s) {
            if (naziv) naziv(s);
            OmoguciVrijednosti();
        };
    }

    // Adds one value field and moves `y` down a line, so the order of the calls below is the order
    // on the screen. The last argument limits the decimals that can be typed: none for hours, two
    // for the amount, three for the others.
    const auto vrijednost = [&](const char* polje, const char* natpis, int decimala) {
        TDBEdit* e = DodajPolje(polje, natpis, kPolje, y, 100);
        e->OnKeyPress = [e, decimala](TObject*, TChar& tipka) { FiltarIznosa(e, tipka, decimala); };
        y += kRed;
    };
    vrijednost("StopaNaIznos", "Stopa na iznos", 3);
    vrijednost("SatiRada", "Broj sati", 0);
    vrijednost("BodovaPoSatu", "Bodova po satu", 3);
    vrijednost("BodovaZaRad", "Bodova za rad", 3);
    vrijednost("Iznos", "Iznos", 2);

    // The employee's rows in the period: a heading over each sum.
    y += 8;
    auto* naslov = MakeControl<TLabel>(this, sbEkran, "lbZbrojevi", 16, y, 400, 13);
    naslov->SetCaption("Ukupno za djelatnika u razdoblju:");
    naslov->Font().Style |= fsBold;
    y += 20;
    int x = 16;
    // Adds a heading with its sum below and moves 108 to the right: the six pairs start at 16,
    // 124, 232, 340, 448 and 556.
    const auto zbroj = [&](const char* ime, const char* natpis) {
        auto* l = MakeControl<TLabel>(this, sbEkran, std::string("lb") + ime, x, y, 100, 13);
        l->SetCaption(natpis);
        auto* s = MakeControl<TLabel>(this, sbEkran, ime, x, y + 18, 100, 13);
        // With automatic sizing the label would shrink to its text and right alignment would have
        // no effect; the fixed width of 100 keeps the figures in columns.
        s->AutoSize = false;
        s->Alignment = taRightJustify;
        s->Font().Style |= fsBold;
        x += 108;
        return s;
    };
    sumVrstaRada = zbroj("sumVrstaRada", "Redova");
    sumStopaNaIznos = zbroj("sumStopaNaIznos", "Stopa na iznos");
    sumSatiRada = zbroj("sumSatiRada", "Broj sati");
    sumBodovaPoSatu = zbroj("sumBodovaPoSatu", "Bodova po satu");
    sumBodovaZaRad = zbroj("sumBodovaZaRad", "Bodova za rad");
    sumIznos = zbroj("sumIznos", "Iznos");
}

// Reads the text of the edit and not the stored field, so the answer follows the code while it is
// being typed. Unreadable text, an unknown work type or a failed lookup gives an empty set, which
// disables the value fields.
PoljaUnosa Tfm3100700UnosZaObracun::Omoguceno() const
{
    std::int64_t sifra = 0;
    TTable* vrste = pregled_.taVrsteRada;
    try {
        if (!SifraIzTeksta(vrstaRada.sifra->Text(), sifra) || !NadjiPoIndeksu(vrste, "", {Variant(sifra)})) return {};
        return PoljaPoTipuObracuna(int(SifraPolja(vrste->FieldByName("Tip_obracuna"))));
    } catch (const std::exception&) {
        return {};
    }
}

void Tfm3100700UnosZaObracun::OmoguciVrijednosti()
{
    const PoljaUnosa p = Omoguceno();
    // An edit is enabled only while a record is being edited or inserted and its type uses the
    // field. The label depends on the type alone, so while browsing it still shows which values
    // apply.
    const bool uredjuje = Stanje() == dsEdit || Stanje() == dsInsert;
    const std::pair<const char*, bool> polja[] = {{"StopaNaIznos", p.stopa},
                                                  {"SatiRada", p.sati},
                                                  {"BodovaPoSatu", p.bodovaPoSatu},
                                                  {"BodovaZaRad", p.bodovaZaRad},
                                                  {"Iznos", p.iznos}};
    for (const auto& [ime, da] : polja) {
        Polje(ime)->SetEnabled(uredjuje && da);
        // The cast gives null when no such label exists, and the line is then skipped.
        if (auto* l = dynamic_cast<TControl*>(FindComponent(std::string("lb") + ime))) l->SetEnabled(da);
    }
}

void Tfm3100700UnosZaObracun::NakonStanja(bool)
{
    // The same work type needs different enabling when the window moves between browsing and
    // editing, so the fields are set again after each change of state.
    OmoguciVrijednosti();
}

TWinControl* Tfm3100700UnosZaObracun::PoljeNaziva() const
{
    // Entry starts at the work type because Zadano already carries over the period and the
    // employee.
    return vrstaRada.sifra;
}

void Tfm3100700UnosZaObracun::Zadano()
{
    // The next row goes on with the period and employee of the row shown.
    TTable* p = Pregled();
    // Refreshed first so that the values copied below come from the current data.
    p->Refresh();
    TTable* u = Uredjivanje();
    // With no row to copy from, the period starts empty and the employee at 0, and the user fills
    // in both.
    const bool prazno = p->IsEmpty();
    u->FieldByName("Razdoblje")->SetAsString(prazno ? std::string() : p->FieldByName("Razdoblje")->AsString());
    u->FieldByName("Radnik")->SetAsInteger(prazno ? 0 : SifraPolja(p->FieldByName("Radnik")));
}

bool Tfm3100700UnosZaObracun::ZakljucanoRazdoblje()
{
    // Takes the period of the stored row, while Provjere takes the one entered. Together they keep
    // a row from being moved out of a locked period as well as into one.
    const std::string sifra = Pregled()->FieldByName("Razdoblje")->AsString();
    TTable* r = pregled_.taRazdoblja;
    if (!NadjiPoIndeksu(r, "", {Variant(sifra)}) || !r->FieldByName("Zakljucano")->AsBoolean()) return false;
    // The message is shown here, so callers only need to stop. A period that is not found counts
    // as unlocked and shows nothing.
    PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, kZakljucano);
    return true;
}

void Tfm3100700UnosZaObracun::bbIzmjenaClick(TObject* Sender)
{
    // The empty table is ruled out first, since there is then no row whose period could be looked
    // up.
    if (Pregled()->IsEmpty() || ZakljucanoRazdoblje()) return;
    TfmRegistar::bbIzmjenaClick(Sender);
}

bool Tfm3100700UnosZaObracun::MozeBrisati()
{
    // A row whose period is gone has no lock to respect: it may go.
    return !ZakljucanoRazdoblje();
}

void Tfm3100700UnosZaObracun::Provjere()
{
    TTable* u = Uredjivanje();
    TTable* razdoblja = pregled_.taRazdoblja;
    TTable* radnici = pregled_.taRadnici;
    TTable* vrste = pregled_.taVrsteRada;
    // This lookup and the next two also place the cursor on the row that later checks read: the
    // period's start and lock, the employee's leaving date and second job, the work type's
    // calculation type. A check must not be moved above its lookup.
    if (!NadjiPoIndeksu(razdoblja, "", {Variant(Trim(u->FieldByName("Razdoblje")->AsString()))}))
        Odbij("Razdoblje nije evidentirano", razdoblje.sifra);
    if (razdoblja->FieldByName("Zakljucano")->AsBoolean()) Odbij("Razdoblje je zaključano za izmjene", razdoblje.sifra);
    if (!NadjiPoIndeksu(radnici, "", {Variant(SifraPolja(u->FieldByName("Radnik")))}))
        Odbij("Djelatnik nije evidentiran", radnik.sifra);
    // Leaving on or after the period's first day still counts for the period.
    TField* pocetak = razdoblja->FieldByName("Pocetak");
    TField* prestao = radnici->FieldByName("Prestao_datum");
    // The dates are compared only when the employee is marked as having left and both dates are
    // filled in. If the period starts on the 1st, leaving on that day passes and leaving the day
    // before is refused.
    if (radnici->FieldByName("Prestao")->AsBoolean() && !pocetak->IsNull() && !prestao->IsNull() &&
        pocetak->AsDateTime() > prestao->AsDateTime())
        Odbij("Djelatniku je prestao radni odnos prije početka ovog razdoblja", radnik.sifra);
    if (!NadjiPoIndeksu(vrste, "", {Variant(SifraPolja(u->FieldByName("VrstaRada")))}))
        Odbij("Vrsta rada nije evidentirana", vrstaRada.sifra);
    const int tip = int(SifraPolja(vrste->FieldByName("Tip_obracuna")));
    // These types have no value fields in PoljaPoTipuObracuna, so without this refusal such a row
    // would pass the value checks below with nothing entered.
    if (tip == 5 || tip == 7 || tip == 10)
        Odbij("Za ovu vrstu rada nema unosa, program sam izračunava podatke za unos!", vrstaRada.sifra);
    // Type 2 needs the employee's second job, and a code of 0 there counts as none.
    if (tip == 2 && SifraPolja(radnici->FieldByName("Posao2")) == 0)
        Odbij("Za ovu vrstu rada djelatnik mora imati evidentiran posao 2 u matičnim podacima!!", vrstaRada.sifra);
    const PoljaUnosa p = PoljaPoTipuObracuna(tip);
    // The fields demanded are those the work type enables. For type 3 these are hours and points
    // for work; the rate and points per hour are not checked.
    const std::pair<const char*, bool> pozitivna[] = {{"StopaNaIznos", p.stopa},
                                                      {"SatiRada", p.sati},
                                                      {"BodovaPoSatu", p.bodovaPoSatu},
                                                      {"BodovaZaRad", p.bodovaZaRad}};
    for (const auto& [ime, da] : pozitivna)
        if (da && !(u->FieldByName(ime)->AsFloat() > 0)) Odbij("Obavezan unos veći od nule", Polje(ime));
    // The amount may be negative, so it is compared with zero and kept out of the list above: -150
    // passes and 0 is refused.
    if (p.iznos && IznosPolja(u->FieldByName("Iznos")) == Currency())
        Odbij("Obavezan unos različit od nule", Polje("Iznos"));
}

void Tfm3100700UnosZaObracun::PrikaziZbrojeve()
{
    std::vector<TLabel*> oznake = {
        sumVrstaRada, sumStopaNaIznos, sumSatiRada, sumBodovaPoSatu, sumBodovaZaRad, sumIznos};
    for (TLabel* l : oznake)
        if (!l) return;  // still building the window
    // Cleared before anything can return or fail, so sums of another employee do not stay on the
    // screen.
    for (TLabel* l : oznake) l->SetCaption("");
    TTable* t = Trazenje();
    try {
        std::int64_t sifra = 0;
        // While the employee's code is not a number the sums stay blank and the table is not
        // touched.
        if (!SifraIzTeksta(radnik.sifra->Text(), sifra)) return;
        const std::string sifraRazdoblja = Trim(razdoblje.sifra->Text());
        // A range belongs to the active index, so an old one is dropped before the index is chosen
        // and a new one is set.
        t->CancelRange();
        t->SetIndexName("razd_radnik");
        // Both ends are the same pair, which limits the pass to this employee's rows in this
        // period.
        t->SetRange({Variant(sifraRazdoblja), Variant(sifra)}, {Variant(sifraRazdoblja), Variant(sifra)});
        std::int64_t redova = 0, sati = 0;
        Currency stopa, poSatu, zaRad, iznos;
        for (t->First(); !t->Eof(); t->Next()) {
            ++redova;
            sati += SifraPolja(t->FieldByName("SatiRada"));
            // The sums are kept as Currency and not as floating point, so small binary errors do
            // not build up over many rows.
            stopa = Dodano(stopa, t->FieldByName("StopaNaIznos")->AsFloat());
            poSatu = Dodano(poSatu, t->FieldByName("BodovaPoSatu")->AsFloat());
            zaRad = Dodano(zaRad, t->FieldByName("BodovaZaRad")->AsFloat());
            iznos = Dodano(iznos, t->FieldByName("Iznos")->AsFloat());
        }
        // Trazi uses the same table; a range left on it would confine the next search to this
        // employee.
        t->CancelRange();
        // The third section of the format is a space and applies to zero: 3 rows show "3", none
        // show blank. The amounts below follow the same pattern with two decimals.
        sumVrstaRada->SetCaption(FormatFloat("0;; ", double(redova)));
        sumSatiRada->SetCaption(FormatFloat("0;; ", double(sati)));
        sumStopaNaIznos->SetCaption(TekstIznosa(stopa, ",0.00;; "));
        sumBodovaPoSatu->SetCaption(TekstIznosa(poSatu, ",0.00;; "));
        sumBodovaZaRad->SetCaption(TekstIznosa(zaRad, ",0.00;; "));
        sumIznos->SetCaption(TekstIznosa(iznos, ",0.00;; "));
    } catch (const std::exception&) {
        // The range is dropped on failure too. A second error is ignored, because the labels are
        // already blank and the sums are only informative.
        try {
            t->CancelRange();
        } catch (const std::exception&) {}
    }
}

void Tfm3100700UnosZaObracun::Trazi(const std::string& tekst)
{
    // "period;surname": the period's first row of the first employee at or after the surname.
    const std::size_t tocka = tekst.find(';');
    // Text without a semicolon serves as both the period and the surname. "A;B" looks for surname
    // B and then for period A.
    const std::string sifraRazdoblja = tocka == std::string::npos ? tekst : tekst.substr(0, tocka);
    const std::string prezime = tocka == std::string::npos ? tekst : tekst.substr(tocka + 1);
    TTable* radnici = trazenje_->taRadnici;
    NadjiNajblizi(radnici, "prezime_ime", {Variant(prezime)});
    // With no employees at all the code is 0, and the search then goes by the period with the
    // lowest position for the employee.
    const std::int64_t sifra = radnici->IsEmpty() ? 0 : SifraPolja(radnici->FieldByName("Sifra"));
    TTable* t = Trazenje();
    // The nearest row is taken, so if that employee has none in the period, the search stops at
    // the next one in order, which may be a higher employee code or a later period.
    NadjiNajblizi(t, "razd_radnik", {Variant(sifraRazdoblja), Variant(sifra)});
    // The search runs on its own table, and the shown row moves once, by key, when something was
    // found.
    if (!t->IsEmpty()) Pregled()->Locate("Record", KljucZapisa(t));
}

}  // namespace kontaro
