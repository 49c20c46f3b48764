// The automatic matching window: criteria, the run under the ledger's lock
// with its progress display, and the result message.
#include "kontaro/subledgers/AutoZatvaranje.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/subledgers/IzracunDokumenta.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

#include <exception>

namespace kontaro {

namespace {

// Builds the window, turns the criteria into an index and a range on the partner cursor, and hands
// six cursors to ZatvoriAutomatski. While that call runs, it reports back through the overrides at
// the end, and ObradiPoruke pumps the message queue, which lets a click on the stop button arrive.
// The click sets prekinuto_, and the run reads it through Prekinuto and ends with EAbort. uToku_
// holds the window open meanwhile, and rezultat_ is filled by reference, so its counts can be
// shown however the run ends.
constexpr int kKriteriji = 262;  // height of the criteria

TLabel* Natpis(TComponent* vlasnik, TWinControl* roditelj, const std::string& ime, const std::string& tekst, int x,
               int y, int sirina)
{
    auto* l = MakeControl<TLabel>(vlasnik, roditelj, ime, x, y, sirina, 13);
    l->SetCaption(tekst);
    return l;
}

}  // namespace

// The controls have to exist before the rest of the body touches them, and NapraviStatus reads
// strana_, which the initialiser list has set by then.
TfmAutoZatvaranje::TfmAutoZatvaranje(TComponent* AOwner, const StranaSaldakonti& strana)
    : TForm(AOwner),
      strana_(strana),
      osnovniNaslov_("Automatsko zatvaranje " + strana.partnera)
{
    NapraviProzor();
    OtvoriTablice({prvi_.taPartneri, treci_.taPartneri}, PutSkupne);
    OtvoriTablice({TablicaDokumenata(prvi_),
                   TablicaZatvaranja(prvi_),
                   Brava(),
                   TablicaDokumenata(drugi_),
                   TablicaZatvaranja(drugi_),
                   TablicaDokumenata(treci_)},
                  PutGodine);
    // edParNazivChange searches this cursor by name, so it needs the name index; the index of the
    // first copy's partners is chosen later, in OdaberiPartnere.
    treci_.taPartneri->SetIndexName("naziv");
    rgTipZatvaranja->SetItemIndex(0);
    rgTipKriterija->SetItemIndex(2);
    // Called directly so that the title names the chosen rule from the start: index 0 adds " -
    // prema pozivnim oznakama".
    rgTipZatvaranjaClick(rgTipZatvaranja);
    for (TEdit* e : {edOdParAbec, edDoParAbec, edOdParSifra, edDoParSifra, edParNaziv}) e->SetText("");
    lbParNaziv->SetCaption("");
    izabraniPartner_ = 0;
    // The form was laid out with the status panel included, 262 + 41 + 180 = 483; taking off the
    // hidden panel's 180 leaves 303 for the criteria and the buttons.
    SetHeight(Height() - paStatus->Height());
}

void TfmAutoZatvaranje::NapraviProzor()
{
    HelpContext = 210100100;
    Font().Name = "Arial CE";
    Font().Size = 8;
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    SetBounds(0, 0, 580, kKriteriji + 41 + 180);
    ScrollBox1 = MakeControl<TScrollBox>(this, this, "ScrollBox1", 0, 0, 580, kKriteriji);
    ScrollBox1->Align = alClient;
    NapraviKriterije();
    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, kKriteriji, 580, 41);
    paTipke->Align = alBottom;
    // An empty hint text leaves ShowHint as it was, which is the case for bbIzlaz.
    const auto tipka = [this](const char* ime, const char* natpis, int x, int sirina, const char* savjet) {
        auto* t = MakeControl<TBitBtn>(this, paTipke, ime, x, 8, sirina, 25);
        t->SetCaption(natpis);
        if (*savjet) {
            t->SetHint(savjet);
            t->ShowHint = true;
        }
        return t;
    };
    bbZatvaranje = tipka("bbZatvaranje", "Zatvaranje", 8, 100, "Pokretanje procedure zatvaranja");
    bbZatvaranje->Default = true;
    bbIspis = tipka("bbIspis", "Iz&vještaji", 114, 100, "Poziv prozora sa popisom izvještaja");
    bbPregledZatvaranja = tipka("bbPregledZatvaranja",
                                "Pregled zatvaranja",
                                220,
                                130,
                                "Poziv prozora sa pregledom zatvaranja i ručnim zatvaranjem");
    bbIzlaz = tipka("bbIzlaz", "I&zlaz", 356, 100, "");
    NapraviStatus();

    // Handlers are attached after NapraviStatus because bbPrekidKorisnika is created there.
    bbZatvaranje->OnClick = [this](TObject* s) { bbZatvaranjeClick(s); };
    bbPrekidKorisnika->OnClick = [this](TObject* s) { bbPrekidKorisnikaClick(s); };
    bbIspis->OnClick = [this](TObject*) {
        strana_.dobavljaci ? Pozovi2200800DobavRepUpit(6) : Pozovi2100800KupciRepUpit(6);
    };
    bbPregledZatvaranja->OnClick = [this](TObject*) {
        strana_.dobavljaci ? Pozovi2201000ZatvaranjeDob() : Pozovi2101000ZatvaranjeKup();
    };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    rgTipZatvaranja->OnClick = [this](TObject* s) { rgTipZatvaranjaClick(s); };
    edParNaziv->OnChange = [this](TObject* s) { edParNazivChange(s); };
    OnActivate = [this](TObject*) { PreuzmiIzabranuVrijednost(this); };
    // The run pumps messages, so a close request can arrive while ZatvoriAutomatski is still on
    // the stack. Closing frees the form, and the run would go on using its cursors and labels,
    // hence the refusal while uToku_ is set.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = !uToku_; };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

void TfmAutoZatvaranje::NapraviKriterije()
{
    TWinControl* s = ScrollBox1;
    rgTipZatvaranja = MakeControl<TRadioGroup>(this, s, "rgTipZatvaranja", 8, 6, 540, 78);
    rgTipZatvaranja->SetCaption("Odaberite tip automatskog zatvaranja");
    // The order of these items is a contract: rgTipZatvaranjaClick and bbZatvaranjeClick read the
    // index as 0 for references, 1 for equal amounts and 2 for in order.
    rgTipZatvaranja->Items().Add("automatsko zatvaranje istih POZIVNIH OZNAKA kod računa i plaćanja");
    rgTipZatvaranja->Items().Add("automatsko zatvaranje računa i plaćanja koje imaju IDENTIČNE IZNOSE");
    rgTipZatvaranja->Items().Add("automatsko zatvaranje SVIH RAČUNA i plaćanja unutar jednog partnera");
    rgTipKriterija = MakeControl<TRadioGroup>(this, s, "rgTipKriterija", 8, 92, 200, 78);
    rgTipKriterija->SetCaption("Odaberite tip zadavanja kriterija");
    // OdaberiPartnere switches on this order: 0 is a range of names, 1 a range of codes, and any
    // other index takes all partners.
    rgTipKriterija->Items().Add("partneri od do naziva");
    rgTipKriterija->Items().Add("partneri od do šifre");
    rgTipKriterija->Items().Add("svi partneri");
    auto* ln = Natpis(this, s, "lbNazivi", "Nazivi od - do:", 222, 98, 120);
    edOdParAbec = MakeControl<TEdit>(this, s, "edOdParAbec", 222, 114, 158, 21);
    edDoParAbec = MakeControl<TEdit>(this, s, "edDoParAbec", 388, 114, 158, 21);
    ln->FocusControl = edOdParAbec;
    auto* ls = Natpis(this, s, "lbSifre", "Šifre od - do:", 222, 140, 120);
    edOdParSifra = MakeControl<TEdit>(this, s, "edOdParSifra", 222, 156, 80, 21);
    edDoParSifra = MakeControl<TEdit>(this, s, "edDoParSifra", 308, 156, 80, 21);
    ls->FocusControl = edOdParSifra;
    cbParNaziv = MakeControl<TCheckBox>(this, s, "cbParNaziv", 8, 182, 300, 17);
    cbParNaziv->SetCaption("Uključi samo partnera sljedećeg naziva");
    edParNaziv = MakeControl<TEdit>(this, s, "edParNaziv", 8, 204, 200, 21);
    lbParNaziv = Natpis(this, s, "lbParNaziv", "", 216, 208, 330);
}

void TfmAutoZatvaranje::NapraviStatus()
{
    paStatus = MakeControl<TPanel>(this, this, "paStatus", 0, kKriteriji + 41, 580, 180);
    paStatus->Align = alBottom;
    // Stays hidden until PrikaziStatus swaps it with the button row.
    paStatus->SetVisible(false);
    TWinControl* p = paStatus;
    Natpis(this, p, "lbUToku", "Zatvaranje u toku...", 8, 8, 200)->Font().Style |= fsBold;
    Natpis(this, p, "lbZatvoreniIznos", "Zatvoreni iznos:", 8, 28, 100);
    lbIznosZatvaranja = Natpis(this, p, "lbIznosZatvaranja", "", 112, 28, 160);
    lbIznosZatvaranja->Font().Style |= fsBold;
    Natpis(this, p, "lbPartneri", "Partneri", 8, 52, 100);
    lbPartner = Natpis(this, p, "lbPartner", "", 112, 52, 436);
    // The bars start with an empty range; the totals arrive from the run together with the
    // positions.
    const auto traka = [this, p](const char* ime, int y) {
        auto* t = MakeControl<TProgressBar>(this, p, ime, 8, y, 540, 14);
        t->SetRange(0, 0);
        t->Step = 1;
        return t;
    };
    progrPartneri = traka("progrPartneri", 68);
    Natpis(this, p, "lbRacuni", "Računi i obavijesti", 8, 88, 200);
    progrRacuni = traka("progrRacuni", 104);
    lbUplate = Natpis(this, p, "lbUplate", strana_.uplateMn, 8, 124, 200);
    progrUplate = traka("progrUplate", 140);
    bbPrekidKorisnika = MakeControl<TBitBtn>(this, p, "bbPrekidKorisnika", 458, 4, 90, 25);
    bbPrekidKorisnika->SetCaption("Pre&kid");
}

void TfmAutoZatvaranje::rgTipZatvaranjaClick(TObject*)
{
    static const char* const nazivi[] = {"prema pozivnim oznakama", "prema istim iznosima", "sve po redu"};
    const int i = rgTipZatvaranja->ItemIndex();
    // With no item selected the index is -1, and the bounds check keeps it from reading outside
    // the array; the title then stays as it is.
    if (i >= 0 && i < 3) SetCaption(osnovniNaslov_ + " - " + nazivi[i]);
}

// Looks the partner up on each change of the text. FindNearest stops at the first name equal to or
// sorted after the text, so the partner found need not begin with what was typed; the label shows
// which one was taken.
void TfmAutoZatvaranje::edParNazivChange(TObject*)
{
    const std::string tekst = edParNaziv->Text();
    if (tekst.empty()) {
        lbParNaziv->SetCaption("");
        // The stored code is cleared together with the label, so the two keep telling the same
        // thing.
        izabraniPartner_ = 0;
        return;
    }
    try {
        TTable* p = treci_.taPartneri;
        p->FindNearest({Variant(tekst)});
        if (p->IsEmpty()) return;
        lbParNaziv->SetCaption(p->FieldByName("Sifra")->AsString() + " " + p->FieldByName("Naziv")->AsString());
        izabraniPartner_ = int(p->FieldByName("Sifra")->AsInteger());
    } catch (const std::exception&) {
        // the label keeps the last partner found
    }
}

// --- the run ----------------------------------------------------------------------------

void TfmAutoZatvaranje::OdaberiPartnere()
{
    // This is the cursor the run walks as tablice.partneri, so the index and range left here
    // decide both which partners are visited and in what order.
    TTable* p = prvi_.taPartneri;
    // A range from an earlier run belongs to the index of that time, so it is dropped before
    // another index is chosen.
    p->CancelRange();
    // The check box outranks the radio group: when it is ticked, the name and code boxes are not
    // even checked.
    if (cbParNaziv->Checked()) {
        p->SetIndexName("");
        p->SetRange({Variant(izabraniPartner_)}, {Variant(izabraniPartner_)});
        return;
    }
    switch (rgTipKriterija->ItemIndex()) {
        case 0:
            // An exception from either check leaves bbZatvaranjeClick before the question, the
            // lock and the status panel, so there is nothing to undo.
            ProvjeriUnos(edOdParAbec);
            ProvjeriUnos(edDoParAbec);
            p->SetIndexName("naziv");
            // Every name that begins with the upper text is inside, "Mažxy" for "Ma" too.
            p->SetRange({Variant(edOdParAbec->Text())},
                        {Variant(PrefixRangeEnd(*p->FieldByName("Naziv"), edDoParAbec->Text()))});
            break;
        case 1:
            ProvjeriBroj(edOdParSifra);
            ProvjeriBroj(edDoParSifra);
            p->SetIndexName("");
            // Both ends belong to the range: 10 and 20 take partners 10 and 20 too, and 12 and 12
            // take one partner.
            p->SetRange({Variant(StrToInt(Trim(edOdParSifra->Text())))},
                        {Variant(StrToInt(Trim(edDoParSifra->Text())))});
            break;
        // Needs no range, since CancelRange above already opened the whole table.
        default: p->SetIndexName(""); break;
    }
}

// The calls must come in pairs, because the height is changed relative to its current value. With
// the built sizes the difference is 180 - 41 = 139, so 303 grows to 442, which is the 262 of the
// criteria plus the 180 of the status panel, and shrinks back afterwards.
void TfmAutoZatvaranje::PrikaziStatus(bool prikazi)
{
    const int razlika = paStatus->Height() - paTipke->Height();
    SetHeight(Height() + (prikazi ? razlika : -razlika));
    paStatus->SetVisible(prikazi);
    paTipke->SetVisible(!prikazi);
    // Messages are processed during the run, so the criteria are disabled to keep them as they
    // were at the start.
    ScrollBox1->SetEnabled(!prikazi);
    uToku_ = prikazi;
}

void TfmAutoZatvaranje::bbZatvaranjeClick(TObject*)
{
    OdaberiPartnere();
    // A box closed without an answer starts nothing either.
    if (PorukaDlg({"Upozorenje"},
                  {"Prekid", "Zatvaranje"},
                  "Automatsko zatvaranje stavaka " + strana_.partnera + " prema navedenim kriterijima?!") != 2)
        return;
    // A stop left over from the previous run would otherwise end this one at its first check.
    prekinuto_ = false;
    rezultat_ = RezultatZatvaranja();
    PrikaziStatus(true);
    // Failure is the starting assumption: if the lock is not obtained, the message reports a
    // failed run with zero counts.
    KrajZatvaranja kraj = kzNeuspjelo;
    std::exception_ptr greska;
    // Taken before the first amount is read and held until the last matching is posted, because
    // the run works with open amounts it keeps in memory.
    const bool zakljucano = ZakljucajTablice({Brava()});
    if (zakljucano) {
        // The values follow the field order of TabliceZatvaranja. Separate cursors let the
        // look-ups, sums and appends move without losing the place of the two walks.
        const TabliceZatvaranja tablice{prvi_.taPartneri,
                                        TablicaDokumenata(prvi_),
                                        TablicaDokumenata(drugi_),
                                        TablicaDokumenata(treci_),
                                        TablicaZatvaranja(prvi_),
                                        TablicaZatvaranja(drugi_)};
        const int pravilo = rgTipZatvaranja->ItemIndex();
        try {
            ZatvoriAutomatski(tablice,
                              pravilo == 1   ? pzIstiIznosi
                              : pravilo == 2 ? pzRedom
                                             : pzOznake,
                              *this,
                              rezultat_);
            kraj = kzZavrseno;
        } catch (const EAbort&) {
            // EAbort without a stop request came from somewhere else and is reported as a failure.
            kraj = prekinuto_ ? kzPrekinuto : kzNeuspjelo;
        } catch (...) {
            kraj = kzNeuspjelo;
            // The error is kept for later, so that the unlocking, the restored buttons and the
            // result message still happen before it is thrown on.
            greska = std::current_exception();
        }
        // Both ways out of the try block lead here, since the handlers let nothing through.
        OtkljucajTablice({Brava()});
    }
    PrikaziStatus(false);
    PorukaDlg({"Obavijest", "kraj"}, {"OK"}, PorukaZatvaranja(kraj, rezultat_));
    if (greska) std::rethrow_exception(greska);
}

// --- what the run shows -------------------------------------------------------------------

void TfmAutoZatvaranje::Partner(const std::string& naziv)
{
    lbPartner->SetCaption(naziv);
}

void TfmAutoZatvaranje::Partneri(int pozicija, int ukupno)
{
    progrPartneri->SetRange(0, ukupno);
    progrPartneri->SetPosition(pozicija);
}

void TfmAutoZatvaranje::Dokumenti(int pozicija, int ukupno)
{
    progrRacuni->SetRange(0, ukupno);
    progrRacuni->SetPosition(pozicija);
}

void TfmAutoZatvaranje::Uplate(int pozicija, int ukupno)
{
    // A pass begins with 0 of 0, which empties the bar until a payment is used.
    progrUplate->SetRange(0, ukupno);
    progrUplate->SetPosition(pozicija);
}

void TfmAutoZatvaranje::Zatvoreno(Currency ukupno)
{
    // The run reports once right after resetting the counts, and that call takes FormatZbroja.
    // Zatvori raises the count before it reports, so the calls that follow a matching take
    // FormatIznosa.
    lbIznosZatvaranja->SetCaption(rezultat_.zatvaranja == 0 ? FormatZbroja(ukupno) : FormatIznosa(ukupno));
}

void TfmAutoZatvaranje::ObradiPoruke()
{
    // The click on the stop button is delivered here; the run then sees the flag at its next
    // check.
    Application->ProcessMessages();
}

}  // namespace kontaro
