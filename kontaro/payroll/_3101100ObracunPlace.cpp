// The payroll run window: period, criterion, checks, question, the run over the
// employees with progress and stop, and the period's notes.
#include "kontaro/payroll/_3101100ObracunPlace.h"

#include "kontaro/common/Registar.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/payroll/ObracunDjelatnika.h"
#include "platform/base/DateFormat.h"
#include "platform/base/DateTime.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace kontaro {

namespace {
// Runs the payroll for a chosen period over the firm, one unit or one employee, and separately the
// contributions on pay for the whole firm. Both buttons follow one path: checks, a question, then
// a body run through Izvedi that takes the taLockOp lock, and finally notes, unlocking and a
// closing message. The calculation of one employee is left to obracun_, which reports back through
// callbacks. The table cursors are shared state: the checks leave them on the chosen rows, and the
// code after them reads those rows.
const bool registrirana = RegistrirajKlasu<Tfm3101100ObracunPlace>("Tfm3101100ObracunPlace");

constexpr int kSirina = 520;
constexpr int kKriteriji = 380;
constexpr int kTipke = 44;

void Obavijest(const std::string& tekst)
{
    PorukaDlg({"Obavijest", ""}, {"Izlaz"}, tekst);
}

// A null date gives empty text instead of a formatted zero date.
std::string Datum(TTable* t, const char* polje)
{
    TField* f = t->FieldByName(polje);
    return f->IsNull() ? std::string() : DateToStr(f->AsDateTime());
}

// The employee as the status line shows him.
std::string ImeDjelatnika(TTable* radnici)
{
    return radnici->FieldByName("Prezime")->AsString() + " " + radnici->FieldByName("Ime")->AsString();
}
}  // namespace

// The order matters: controls are built first, then the tables are opened, then the calculator
// gets them, then the handlers are attached. Only after that is a period put in the edit, because
// its change handler searches an open table.
Tfm3101100ObracunPlace::Tfm3101100ObracunPlace(TComponent* AOwner)
    : TfmOkvirObracuna(AOwner, kSirina, kKriteriji, kTipke)
{
    rgKriterij1 = MakeControl<TRadioGroup>(this, ScrollBox1, "rgKriterij1", 12, 8, 200, 84);
    rgKriterij1->SetCaption(" Obračun za: ");
    for (const char* s : {"Cijelo poduzeće", "Organizacijsku jedinicu", "Jednog djelatnika"})
        rgKriterij1->Items().Add(s);
    // No click handler is attached yet, so the call at the end of the constructor is what brings
    // the unit and employee fields into line with this choice.
    rgKriterij1->SetItemIndex(0);

    const auto natpis = [this](const char* ime, const char* tekst, int y) {
        auto* l = MakeControl<TLabel>(this, ScrollBox1, ime, 226, y, 280, 13);
        l->SetCaption(tekst);
        return l;
    };
    const auto sifra = [this](const char* ime, int y, int sirina) {
        auto* e = MakeControl<TEdit>(this, ScrollBox1, ime, 226, y, sirina, 21);
        return e;
    };
    const auto gumb = [this](const char* ime, int x, int y) {
        auto* b = MakeControl<TButton>(this, ScrollBox1, ime, x, y, 21, 21);
        b->SetCaption("...");
        b->TabStop = false;
        return b;
    };
    const auto naziv = [this](const char* ime, int x, int y) {
        // The width follows from x so that the name boxes end at the same right edge: x = 324
        // gives 176 and x = 304 gives 196, both ending at 500.
        auto* e = MakeControl<TEdit>(this, ScrollBox1, ime, x, y, kSirina - 20 - x, 21);
        e->ReadOnly = true;
        e->TabStop = false;
        return e;
    };
    lbRazdoblje = natpis("lbRazdoblje", "Obračunsko &razdoblje", 8);
    edRazdoblje = sifra("edRazdoblje", 24, 70);
    edRazdoblje->MaxLength = 8;
    btRazdoblje = gumb("btRazdoblje", 298, 24);
    edRazdobljeNaziv = naziv("edRazdobljeNaziv", 324, 24);
    lbRazdoblje->FocusControl = edRazdoblje;
    capJedinice = natpis("capJedinice", "Organizacijska &jedinica", 52);
    edJedinice = sifra("edJedinice", 68, 50);
    btJedinice = gumb("btJedinice", 278, 68);
    edJediniceNaziv = naziv("edJediniceNaziv", 304, 68);
    capJedinice->FocusControl = edJedinice;
    capRadnik = natpis("capRadnik", "&Djelatnik", 96);
    edRadnik = sifra("edRadnik", 112, 50);
    btRadnik = gumb("btRadnik", 278, 112);
    edRadnikNaziv = naziv("edRadnikNaziv", 304, 112);
    capRadnik->FocusControl = edRadnik;

    lbZabiljeske = MakeControl<TLabel>(this, ScrollBox1, "lbZabiljeske", 12, 142, 300, 13);
    lbZabiljeske->SetCaption("Zabilješke zadnjeg obračuna");
    // The memo takes the rest of the criteria area: 380 - 168 = 212 high from 160, so it ends at
    // 372, 8 above the bottom.
    edZabiljeske = MakeControl<TMemo>(this, ScrollBox1, "edZabiljeske", 12, 160, kSirina - 32, kKriteriji - 168);
    edZabiljeske->ReadOnly = true;

    const auto tipka = [this](const char* ime, const char* tekst, int x, int sirina) {
        auto* b = MakeControl<TBitBtn>(this, paTipke, ime, x, 8, sirina, 27);
        b->SetCaption(tekst);
        return b;
    };
    bbObracun = tipka("bbObracun", "&Obračun plaća", 8, 110);
    bbObracun->Default = true;
    bbObracunDoprinosa = tipka("bbObracunDoprinosa", "Obračun &doprinosa na plaće", 122, 170);
    bbIspis = tipka("bbIspis", "Iz&vještaji", 296, 100);
    bbIzlaz = tipka("bbIzlaz", "I&zlaz", kSirina - 116, 100);

    // The status panel: the employee on the left, the step on the right of the second line.
    lbDjelatnik = lbPoruka2;
    lbDjelatnik->SetWidth(kSirina / 2 - 20);
    lbVrstaRada = MakeControl<TLabel>(this, paStatus, "lbVrstaRada", kSirina / 2, 30, kSirina / 2 - 20, 16);
    lbVrstaRada->AutoSize = false;

    OtvoriTablice({PodaciObracun.taPartneri,
                   PodaciObracun.taPorDohodak,
                   PodaciObracun.taPrirez,
                   PodaciObracun.taDoprinosi,
                   PodaciObracun.taVrsteRada,
                   PodaciObracun.taZavisnosti,
                   PodaciObracun.taOpcine,
                   PodaciObracun.taPrekid,
                   PodaciObracun.taLockSkupne},
                  PutSkupne);
    OtvoriTablice({PodaciObracun.taJedinice,
                   PodaciObracun.taRadnici,
                   PodaciObracun.taPoslovi,
                   PodaciObracun.taRazdoblja,
                   PodaciObracun.taOpVrsteRada,
                   PodaciObracun.taOpDoprinosi,
                   PodaciObracun.taOpSuma,
                   PodaciObracun.taLockOp,
                   PodaciPomocni.taRazdoblja,
                   PodaciPomocni.taOpVrsteRada,
                   PodaciPomocni.taOpDoprinosi,
                   PodaciPomocni.taOpSuma},
                  PutSkupnePar);
    // The callbacks capture this form: the first adds a line to the notes, the other two set the
    // employee and step labels in the status panel.
    obracun_ = std::make_unique<ObracunDjelatnika>(
        PodaciObracun,
        PodaciPomocni,
        ObracunDjelatnika::Sucelje{[this](const std::string& s) { DodajZabiljesku(s); },
                                   [this](const std::string& s) { lbDjelatnik->SetCaption(s); },
                                   [this](const std::string& s) { lbVrstaRada->SetCaption(s); }});

    // The period: a code cut to 8 characters, its dates and its notes.
    PoveziIzbornikSifre(edRazdoblje, btRazdoblje, [](const std::string& nacin) { Pozovi3100100Razdoblja(nacin); });
    // Attached before the first period is set below, so that assignment also fills the dates and
    // the notes.
    edRazdoblje->OnChange = [this](TObject*) { PrikaziRazdoblje(); };
    TTable* jedinice = PodaciObracun.taJedinice;
    PoveziPoljeSifre(
        edJedinice,
        btJedinice,
        edJediniceNaziv,
        [](const std::string& nacin) { Pozovi1500500Jedinice(nacin); },
        [jedinice](const std::string& s) -> std::string {
            int sifra = 0;
            // Runs on text that may be half typed, so text that is no number gives an empty name
            // here instead of an exception.
            if (!TryStrToInt(Trim(s), sifra) || !jedinice->FindKey({Variant(sifra)})) return "";
            return jedinice->FieldByName("Naziv")->AsString();
        });
    TTable* radnici = PodaciObracun.taRadnici;
    PoveziPoljeSifre(
        edRadnik,
        btRadnik,
        edRadnikNaziv,
        [](const std::string& nacin) { Pozovi3000100Radnici(nacin); },
        [radnici](const std::string& s) -> std::string {
            int sifra = 0;
            if (!TryStrToInt(Trim(s), sifra) || !NadjiPoIndeksu(radnici, "", {Variant(sifra)})) return "";
            return ImeDjelatnika(radnici);
        });

    rgKriterij1->OnClick = [this](TObject* s) { rgKriterij1Click(s); };
    bbObracun->OnClick = [this](TObject* s) { bbObracunClick(s); };
    bbObracunDoprinosa->OnClick = [this](TObject* s) { bbObracunDoprinosaClick(s); };
    bbIspis->OnClick = [](TObject*) { Pozovi3101300OpRepUpit(4); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    OnActivate = [this](TObject*) { PreuzmiIzabranuVrijednost(this); };
    SetCaption("Obračun plaća djelatnika");

    // Opened on the last period with its notes.
    TTable* r = PodaciObracun.taRazdoblja;
    // The last row in the table's current order is taken; with no periods the edit stays empty and
    // the run's checks refuse to start.
    r->Last();
    if (!r->IsEmpty()) edRazdoblje->SetText(r->FieldByName("Sifra")->AsString());
    rgKriterij1Click(rgKriterij1);
}

Tfm3101100ObracunPlace::~Tfm3101100ObracunPlace() = default;

// Shows the dates and stored notes of the period typed in the edit. It moves the cursor of
// taRazdoblja, which is why both runs look the period up again themselves.
void Tfm3101100ObracunPlace::PrikaziRazdoblje()
{
    try {
        const std::string tekst = edRazdoblje->Text();
        if (CharCount(tekst) > 8) {
            // The cut is made on UTF-32 so that it counts characters and cannot split a multi-byte
            // letter. Setting the text fires this handler again, and that inner call does the
            // display, so the outer one returns.
            edRazdoblje->SetText(Utf32ToUtf8(Utf8ToUtf32(tekst).substr(0, 8)));  // comes back here cut
            return;
        }
        TTable* r = PodaciObracun.taRazdoblja;
        const std::string sifra = Trim(tekst);
        // An unknown code clears the dates only; the memo keeps the text it had.
        if (sifra.empty() || !NadjiPoIndeksu(r, "", {Variant(sifra)})) {
            edRazdobljeNaziv->SetText("");
            return;
        }
        edRazdobljeNaziv->SetText(Datum(r, "Pocetak") + " - " + Datum(r, "Kraj"));
        edZabiljeske->Lines().SetText(r->FieldByName("Zabiljeska")->AsString());
    } catch (const std::exception&) {
        // the name beside the code is a help; the run checks the period itself
    }
}

// Empties both codes so that none is left over from the previous criterion, then enables only the
// fields the choice needs: 1 the unit's, 2 the employee's, 0 neither.
void Tfm3101100ObracunPlace::rgKriterij1Click(TObject*)
{
    edJedinice->SetText("");
    edRadnik->SetText("");
    const int k = rgKriterij1->ItemIndex();
    for (TControl* c : std::initializer_list<TControl*>{capJedinice, edJedinice, btJedinice, edJediniceNaziv})
        c->SetEnabled(k == 1);
    for (TControl* c : std::initializer_list<TControl*>{capRadnik, edRadnik, btRadnik, edRadnikNaziv})
        c->SetEnabled(k == 2);
}

// Stops at the first failed check with a message. On success the cursors of taRazdoblja and,
// depending on the criterion, taJedinice or taRadnici stand on the chosen rows, and bbObracunClick
// reads them right afterwards.
bool Tfm3101100ObracunPlace::Provjere()
{
    TTable* r = PodaciObracun.taRazdoblja;
    const std::string sifra = Trim(edRazdoblje->Text());
    if (sifra.empty() || !NadjiPoIndeksu(r, "", {Variant(sifra)})) {
        Obavijest("Obračunsko razdoblje nije evidentirano!");
        return false;
    }
    // The payment number in the month (the last two characters) finds the month's earlier payments.
    const std::string kod = r->FieldByName("Sifra")->AsString();
    // Indexes 6 and 7 are the 7th and 8th characters: "20240102" passes with 02, "202401A2" does
    // not. The size is tested first so the indexes exist, and the cast is needed because isdigit
    // is undefined for negative char values.
    if (kod.size() != 8 || !std::isdigit(static_cast<unsigned char>(kod[6])) ||
        !std::isdigit(static_cast<unsigned char>(kod[7]))) {
        Obavijest("Šifra obračunskog razdoblja mora na 7. i 8. mjestu imati broj isplate u mjesecu!");
        return false;
    }
    if (r->FieldByName("DatumIsplate")->IsNull()) {
        Obavijest("Nije evidentiran datum isplate!");
        return false;
    }
    if (r->FieldByName("Zakljucano")->AsBoolean()) {
        Obavijest("Obračunsko razdoblje je zaključano!");
        return false;
    }
    // The jobs' points are divided by the period's fund of hours.
    TField* pmgfs = r->FieldByName("Pmgfs");
    // Null is refused together with zero and negative values, since the value serves as a divisor.
    if (pmgfs->IsNull() || pmgfs->AsInteger() <= 0) {
        Obavijest("Prosječni mjesečni godišnji fond sati razdoblja mora biti veći od nule!");
        return false;
    }
    const int k = rgKriterij1->ItemIndex();
    // The code is converted only when its criterion is chosen; otherwise the edit is empty and
    // StrToInt would raise.
    if (k == 1 && !PodaciObracun.taJedinice->FindKey({Variant(StrToInt(Trim(edJedinice->Text())))})) {
        Obavijest("Organizacijska jedinica ne postoji u evidenciji!");
        return false;
    }
    if (k == 2 && !NadjiPoIndeksu(PodaciObracun.taRadnici, "", {Variant(StrToInt(Trim(edRadnik->Text())))})) {
        Obavijest("Djelatnik nije evidentiran!");
        return false;
    }
    return true;
}

// Calculates the employee under the cursor of taRadnici and counts him only if the calculator
// answers true. On an exception his code and name are kept for the closing messages and the
// exception goes on, which ends the run at him.
void Tfm3101100ObracunPlace::ObracunajDjelatnika()
{
    TTable* rd = PodaciObracun.taRadnici;
    try {
        if (obracun_->Obracunaj()) ++BrojObracunatih;
    } catch (...) {
        neuspjeli_ = rd->FieldByName("Sifra")->AsString() + " " + ImeDjelatnika(rd);
        throw;
    }
}

// Writes notes to the period named by obracun_->razdoblje, so that must be set beforehand. With
// dodaj the text follows the stored notes, without it the text replaces them. A failure is
// swallowed after the open edit is cancelled, so lost notes do not stop the run or keep the caller
// from unlocking.
void Tfm3101100ObracunPlace::SpremiZabiljeske(const std::string& tekst, bool dodaj)
{
    TTable* r = PodaciObracun.taRazdoblja;
    try {
        if (!NadjiPoIndeksu(r, "", {Variant(obracun_->razdoblje)})) return;
        const std::string stare = dodaj ? r->FieldByName("Zabiljeska")->AsString() : std::string();
        r->Edit();
        r->FieldByName("Zabiljeska")->SetAsString(stare + tekst);
        r->Post();
    } catch (const std::exception&) {
        if (r->State() == dsEdit) r->Cancel();
    }
}

// The body passed to Izvedi does the work, and everything after it runs for each outcome:
// finished, interrupted, failed or lock not obtained. The flag zakljucano tells the later steps
// whether this run ever held the lock.
void Tfm3101100ObracunPlace::bbObracunClick(TObject*)
{
    if (UToku() || !Provjere()) return;
    // Answer 1 is the first button, "Obračun"; any other answer leaves without touching anything.
    if (PorukaDlg({"Upozorenje", ""}, {"Obračun", "Prekid"}, "Početak obračuna plaća!?") != 1) return;
    const int k = rgKriterij1->ItemIndex();
    TTable* raz = PodaciObracun.taRazdoblja;
    TTable* rd = PodaciObracun.taRadnici;
    // The codes are copied while the cursors still stand on the checked rows; the run finds its
    // rows again by these copies.
    const std::string sifra = raz->FieldByName("Sifra")->AsString();
    const int radnik = k == 2 ? static_cast<int>(rd->FieldByName("Sifra")->AsInteger()) : 0;
    const int jedinica = k == 1 ? StrToInt(Trim(edJedinice->Text())) : 0;
    const std::string nazivJedinice = k == 1 ? PodaciObracun.taJedinice->FieldByName("Naziv")->AsString() : "";
    obracun_->razdoblje = sifra;
    // The calculator's error count is kept across runs, so the state before is remembered and
    // compared: 3 before and 5 after means this run had errors.
    const int greskePrije = obracun_->Greske();
    neuspjeli_.clear();
    bool zakljucano = false;
    const Ishod ishod = Izvedi([&]() -> bool {
        // Without the lock the body ends before the memo is cleared or anything is calculated, and
        // zakljucano stays false, so the stored notes are not written and no unlock is tried.
        if (!ZakljucajTablice({PodaciObracun.taLockOp})) return false;
        zakljucano = true;
        lbDjelatnik->SetCaption("");
        lbVrstaRada->SetCaption("");
        BrojObracunatih = 0;
        edZabiljeske->Lines().Clear();
        if (edZabiljeske->CanFocus()) edZabiljeske->SetFocus();
        lbPoruka->SetCaption("Obračun plaća djelatnika u toku...");
        DodajZabiljesku("Datum i vrijeme obračuna plaća djelatnika: " + DateTimeToStr(Now()));
        if (!NadjiPoIndeksu(raz, "", {Variant(sifra)})) throw Exception("Obračunsko razdoblje nije evidentirano!");
        DodajZabiljesku("Obračunsko razdoblje: " + sifra + ", " + Datum(raz, "Pocetak") + "-" + Datum(raz, "Kraj"));
        // A single employee needs no range or index. This branch also leaves the period's stored
        // notes alone, so its own are added behind those of earlier runs.
        if (k == 2) {
            progres->SetRange(0, 1);
            progres->SetPosition(0);
            ProvjeriPrekid("Prekid obračuna???");
            if (!NadjiPoIndeksu(rd, "", {Variant(radnik)})) throw Exception("Djelatnik nije evidentiran!");
            lbDjelatnik->SetCaption(ImeDjelatnika(rd));
            DodajZabiljesku("*** Obračun za jednog djelatnika ***");
            ObracunajDjelatnika();
            progres->StepIt();
            return true;
        }
        // The old range goes before the index changes, because a range's values belong to the
        // index it was set on.
        rd->CancelRange();
        if (k == 1) {
            rd->SetIndexName("jedinica_sifra");
            // Equal lower and upper bounds keep only the rows of this one unit.
            rd->SetRange({Variant(jedinica)}, {Variant(jedinica)});
        } else {
            rd->SetIndexName("");
        }
        rd->First();
        // At least 1, so that the bar has a real range even when there are no employees.
        progres->SetRange(0, std::max(1, rd->RecordCount()));
        progres->SetPosition(0);
        // A run over the firm or a unit starts the stored notes afresh. The header lines added so
        // far are not lost, since they are in the memo and are saved at the end.
        SpremiZabiljeske("", false);
        DodajZabiljesku(k == 1 ? "*** Obračun za jedinicu: " + nazivJedinice + " ***"
                               : "*** Obračun za cijelo poduzeće ***");
        for (rd->First(); !rd->Eof(); rd->Next()) {
            // Asked before each employee, so a stop noticed here falls between two employees and
            // leaves those already calculated as they are.
            ProvjeriPrekid("Prekid obračuna???");
            lbDjelatnik->SetCaption(ImeDjelatnika(rd));
            ObracunajDjelatnika();
            progres->StepIt();
        }
        return true;
    });
    // Later lookups by employee code need the whole table in its default order, so range and index
    // are reset whatever the outcome.
    rd->CancelRange();
    rd->SetIndexName("");
    const bool zavrseno = ishod.kraj == Kraj::Zavrseno;
    const bool greske = obracun_->Greske() > greskePrije;
    if (!neuspjeli_.empty()) {
        DodajZabiljesku("GREŠKA: djelatnik " + neuspjeli_ + " nije obračunat, ništa od njegova obračuna nije upisano");
        DodajZabiljesku("Djelatnici iza njega zadržavaju ranije rezultate do ponovljenog obračuna");
    }
    // Added before the notes are saved, so the stored text also tells how the run ended.
    DodajZabiljesku(zavrseno ? "Kraj obračuna u " + TimeToStr(Now()) : "GREŠKA: prekid obračuna!!!");
    // Only the run that holds the lock writes the period: another workstation's run keeps its notes.
    if (zakljucano) {
        // Appending suits both cases: after a run over the firm or a unit the stored text was
        // emptied, after a single employee it still holds the earlier notes. The lock is released
        // only after this write.
        SpremiZabiljeske(edZabiljeske->Lines().Text(), true);
        OtkljucajTablice({PodaciObracun.taLockOp});
    }
    const std::string broj = "\nBroj obračunatih djelatnika: " + std::to_string(BrojObracunatih);
    std::string poruka;
    // The outcomes are told apart in order: finished with a count, finished with none, stopped by
    // the user, failed. A finished run with 0 calculated employees therefore does not claim
    // success.
    if (zavrseno && BrojObracunatih > 0)
        poruka =
            greske ? "Obračun je završen, ali zabilješke sadrže greške!" + broj : "Obračun je uspješno završen!" + broj;
    else if (zavrseno)
        poruka = "Nije bilo djelatnika za obračun!";
    else if (ishod.kraj == Kraj::Prekinuto)
        poruka = "Obračun prekinut od strane korisnika!";
    else
        poruka = "Obračun je završen neuspješno!" +
                 (neuspjeli_.empty() ? std::string()
                                     : "\nDjelatnik " + neuspjeli_ +
                                           " nije obračunat; djelatnici iza njega zadržavaju ranije rezultate "
                                           "do ponovljenog obračuna.");
    PorukaDlg({"Obavijest", "kraj"}, {"OK"}, poruka);
    // Passed on last, when the notes are stored, the lock is released and the user has seen the
    // message.
    if (ishod.greska) std::rethrow_exception(ishod.greska);
}

// Asks for less than Provjere: the contributions run reads neither the payment date nor the fund
// of hours nor the payment number, so an existing, unlocked period is enough. The cursor stays on
// that period for the caller.
bool Tfm3101100ObracunPlace::ProvjereDoprinosa()
{
    TTable* r = PodaciObracun.taRazdoblja;
    const std::string sifra = Trim(edRazdoblje->Text());
    if (sifra.empty() || !NadjiPoIndeksu(r, "", {Variant(sifra)})) {
        Obavijest("Obračunsko razdoblje nije evidentirano!");
        return false;
    }
    if (r->FieldByName("Zakljucano")->AsBoolean()) {
        Obavijest("Obračunsko razdoblje je zaključano!");
        return false;
    }
    return true;
}

// Takes the same path as the payroll run, but always for the whole firm and without a count of
// employees. The sums come from stored pay rows, so it has to follow the payroll run to reflect
// its results.
void Tfm3101100ObracunPlace::bbObracunDoprinosaClick(TObject*)
{
    if (UToku()) return;
    // The criterion is set to the whole firm before the checks, so the window shows what will
    // really be calculated.
    rgKriterij1->SetItemIndex(0);
    rgKriterij1Click(rgKriterij1);
    if (!ProvjereDoprinosa()) return;
    if (PorukaDlg({"Upozorenje", ""}, {"Obračun", "Prekid"}, "Početak obračuna doprinosa na plaću!?") != 1) return;
    TTable* raz = PodaciObracun.taRazdoblja;
    const std::string sifra = raz->FieldByName("Sifra")->AsString();
    bool zakljucano = false;
    const Ishod ishod = Izvedi([&]() -> bool {
        if (!ZakljucajTablice({PodaciObracun.taLockOp})) return false;
        zakljucano = true;
        lbDjelatnik->SetCaption("");
        lbVrstaRada->SetCaption("");
        edZabiljeske->Lines().Clear();
        if (edZabiljeske->CanFocus()) edZabiljeske->SetFocus();
        lbPoruka->SetCaption("Obračun doprinosa na plaće u toku...");
        // These notes are appended to the period's stored ones, and the dashes mark where they
        // begin.
        DodajZabiljesku(std::string(38, '-'));
        DodajZabiljesku("Datum i vrijeme obračuna doprinosa na plaće: " + DateTimeToStr(Now()));
        if (!NadjiPoIndeksu(raz, "", {Variant(sifra)})) throw Exception("Obračunsko razdoblje nije evidentirano!");
        DodajZabiljesku("Obračunsko razdoblje: " + sifra + ", " + Datum(raz, "Pocetak") + "-" + Datum(raz, "Kraj"));
        DodajZabiljesku("*** Obračun za cijelo poduzeće ***");
        ObracunDoprinosaNaPlace();
        return true;
    });
    const bool zavrseno = ishod.kraj == Kraj::Zavrseno;
    DodajZabiljesku(zavrseno ? "Kraj obračuna u " + TimeToStr(Now()) : "GREŠKA: prekid obračuna!!!");
    // The run's notes follow the period's stored ones.
    if (zakljucano) {
        if (NadjiPoIndeksu(raz, "", {Variant(sifra)})) {
            // SpremiZabiljeske finds the period through this field, which may still hold the
            // period of an earlier payroll run or nothing.
            obracun_->razdoblje = sifra;
            SpremiZabiljeske(edZabiljeske->Lines().Text(), true);
        }
        OtkljucajTablice({PodaciObracun.taLockOp});
    }
    PorukaDlg({"Obavijest", "kraj"},
              {"OK"},
              zavrseno                        ? "Obračun doprinosa na plaću je uspješno završen!"
              : ishod.kraj == Kraj::Prekinuto ? "Obračun doprinosa na plaću prekinut od strane korisnika!"
                                              : "Obračun doprinosa na plaću je završen NEUSPJEŠNO!");
    if (ishod.greska) std::rethrow_exception(ishod.greska);
}

// Works on the period under the cursor of taRazdoblja, which the caller has just found. It first
// sums pay per work group, then writes one firm row for each contribution of type 2 with a
// positive base. An exception, including a stop by the user, leaves before the confirmation at the
// end.
void Tfm3101100ObracunPlace::ObracunDoprinosaNaPlace()
{
    lbVrstaRada->SetCaption("Priprema za obračun...");
    TTable* raz = PodaciObracun.taRazdoblja;
    const std::string r = raz->FieldByName("Sifra")->AsString();

    // The tax office of the firm's municipality.
    Variant ispostava = Variant::Null();
    int firma = 0;
    TTable* partneri = PodaciObracun.taPartneri;
    // Each step must succeed: a numeric firm code, a known partner, a municipality and its row.
    // Otherwise ispostava stays null and the new rows get no tax office.
    if (TryStrToInt(Trim(TekuciPartner), firma) && NadjiPoIndeksu(partneri, "", {Variant(firma)})) {
        TField* opcina = partneri->FieldByName("Opcina");
        if (!opcina->IsNull() &&
            PodaciObracun.taOpcine->FindKey({Variant(static_cast<long long>(opcina->AsInteger()))}))
            ispostava = PodaciObracun.taOpcine->FieldByName("Porezna_ispostava")->Value();
    }

    TTable* dop = PodaciObracun.taDoprinosi;
    dop->SetIndexName("redbr");
    // The bar counts all contributions, and the loop steps before it skips other types, so it
    // still reaches the end.
    progres->SetRange(0, std::max(1, dop->RecordCount()));
    progres->SetPosition(0);
    lbDjelatnik->SetCaption("Obračun doprinosa na plaće...");

    // The earlier contributions on pay go with the new ones or stay whole.
    Transakcija transakcija(PodaciObracun.taOpDoprinosi);
    // Only rows of this period with type 2 are deleted; contributions of other types stay. Without
    // this a repeated run would add a second set.
    ObrisiRaspon(PodaciPomocni.taOpDoprinosi, "razd_tipdopr", {Variant(r), Variant(2)});

    // The period's pay rows by work group, read once for all contributions.
    std::map<std::int64_t, Currency> skupine;
    TTable* v = PodaciObracun.taVrsteRada;
    TTable* redovi = PodaciPomocni.taOpVrsteRada;
    redovi->SetIndexName("razd_radnik");
    redovi->SetRange({Variant(r)}, {Variant(r)});
    try {
        for (redovi->First(); !redovi->Eof(); redovi->Next()) {
            ProvjeriPrekid("Prekid obračuna???");
            // A row whose work type is unknown or has no group enters no base. Otherwise amounts
            // add up by group: 1000.00 and 500.00 in group 1 and 200.00 in group 2 give 1500.00
            // and 200.00.
            if (!v->FindKey({Variant(static_cast<long long>(redovi->FieldByName("VrstaRada")->AsInteger()))})) continue;
            TField* skupina = v->FieldByName("Skupina_rada");
            if (!skupina->IsNull()) skupine[skupina->AsInteger()] += IznosPolja(redovi->FieldByName("Iznos"));
        }
    } catch (...) {
        // A stop or an error must not leave the shared helper table limited to this period, so the
        // range is lifted before the exception goes on.
        redovi->CancelRange();
        throw;
    }
    redovi->CancelRange();

    Currency ukupno;
    for (dop->First(); !dop->Eof(); dop->Next()) {
        progres->StepIt();
        ProvjeriPrekid("Prekid obračuna???");
        TField* tip = dop->FieldByName("Tip_doprinosa");
        if (tip->IsNull() || tip->AsInteger() != 2) continue;
        const std::string naziv = dop->FieldByName("Sifra")->AsString() + " " + dop->FieldByName("Naziv")->AsString();
        lbVrstaRada->SetCaption(naziv);
        DodajZabiljesku(naziv);
        TField* skupina = dop->FieldByName("Skupina_rada");
        // A contribution without a group gets a zero base; so does a group with no pay rows,
        // because the map's operator[] creates a zero entry for it.
        const Currency osnovica = skupina->IsNull() ? Currency() : skupine[skupina->AsInteger()];
        // Its name is already in the notes by now, so a contribution can be listed there and still
        // have no row.
        if (osnovica <= Currency()) continue;
        TField* stopa = dop->FieldByName("Stopa");
        // A base of 1500.00 at a rate of 15.5 gives 232.50. A null rate counts as 0, and the row
        // is then still written, with amount 0.
        const Currency iznos = Zaokruzeno(osnovica.ToLongDouble() *
                                          (stopa->IsNull() ? 0.0L : static_cast<long double>(stopa->AsFloat())) / 100);
        DodajRedTablice(PodaciObracun.taOpDoprinosi, [&](TTable* op) {
            op->FieldByName("Razdoblje")->SetAsString(r);
            // Employee 0 marks the firm's own rows, which the results grid shows as "Za poduzeće".
            op->FieldByName("Radnik")->SetAsInteger(0);
            op->FieldByName("SifraDoprinosa")->SetAsInteger(dop->FieldByName("Sifra")->AsInteger());
            op->FieldByName("Tip_doprinosa")->SetAsInteger(2);
            op->FieldByName("Iznos")->SetAsFloat(iznos.ToDouble());
            if (!ispostava.IsNull()) op->FieldByName("Porezna_ispostava")->SetValue(ispostava);
        });
        // The rounded amounts are summed, so the total in the notes equals the sum of the written
        // rows.
        ukupno += iznos;
    }
    // Confirmed only after the last row, so the deletion and the new rows take effect together;
    // the total is noted after that.
    transakcija.Potvrdi();
    DodajZabiljesku("Ukupno obračunati doprinosi na plaće: " + FormatCurr(",0.00", ukupno));
}

}  // namespace kontaro
