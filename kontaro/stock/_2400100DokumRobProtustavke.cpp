// The stock document window's general-ledger counter-lines: the panel, the
// line's check, save, delete and renumbering under `_lockRob`, the totals
// with their balance, and the exit that waits for debit to equal credit.
#include "kontaro/common/Registar.h"
#include "kontaro/common/StavkaTemeljnice.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/stock/_2400100DokumRob.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {

constexpr int kSirinaPanela = 770;
// Starting text of PorukaGreske for a save; it stays in place when the save fails without a more
// specific reason being set.
const char* const kNijeSpremljena = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";

// True while the table holds a record that is being changed or added and has not yet been posted
// or cancelled.
bool Otvoren(TTable* t)
{
    return t->State() == dsEdit || t->State() == dsInsert;
}

// Moves the focus only where the control can take it: SetFocus on a hidden or disabled control
// raises an exception in the VCL. A null control is accepted and ignored, so callers can pass on
// whatever ActiveControl gave them.
void Fokus(TWinControl* c)
{
    if (c && c->CanFocus()) c->SetFocus();
}

}  // namespace

// Builds the panel once, at fixed positions from top to bottom: the fields end at 79, the buttons
// take 84 to 120, the totals start at 124 and the grid takes 164 to 294 of the panel's 300. A
// taller row therefore means shifting everything below it. What is enabled is not decided here but
// in PostaviStanjeProtustavaka and, for the exit button, in PrikaziProtustavke.
void Tfm2400100DokumRob::NapraviProtustavke()
{
    paProtustavke = MakeControl<TPanel>(this, sbEkran, "paProtustavke", 0, 534, kSirinaPanela, 300);
    paProtustavke->SetCaption("");
    // The label sits 3 lower than the given y, so that a label and an edit created with the same y
    // line up by their text.
    const auto natpis = [&](const char* ime, const char* tekst, int x, int y, int w = 110) {
        auto* l = MakeControl<TLabel>(this, paProtustavke, ime, x, y + 3, w, 13);
        l->SetCaption(tekst);
        return l;
    };
    const auto polje = [&](const char* ime, const char* polje, int x, int y, int w) {
        auto* e = MakeControl<TDBEdit>(this, paProtustavke, ime, x, y, w, 21);
        e->SetDataField(polje);
        return e;
    };
    natpis("lbKonto", "Konto", 8, 6);
    deKonto = polje("deKonto", "Konto", 120, 6, 90);
    btKonto = MakeControl<TButton>(this, paProtustavke, "btKonto", 212, 6, 21, 21);
    btKonto->SetCaption("...");
    btKonto->TabStop = false;
    edKonto = MakeControl<TEdit>(this, paProtustavke, "edKonto", 236, 6, 330, 21);
    edKonto->ReadOnly = true;
    edKonto->TabStop = false;
    natpis("lbRedbrProtustavke", "Red br.", 590, 6, 45);
    TDBEdit* redbr = polje("deRedbrProtustavke", "Redbr", 640, 6, 40);
    // The number is given by bbUnosProtustavkeClick and changed by renumbering, so the user can
    // see it but neither type over it nor tab into it.
    redbr->ReadOnly = true;
    redbr->TabStop = false;
    natpis("lbDuguje", "Duguje", 8, 32);
    deDuguje = polje("deDuguje", "Duguje", 120, 32, 110);
    natpis("lbPotrazuje", "Potražuje", 250, 32, 70);
    dePotrazuje = polje("dePotrazuje", "Potrazuje", 330, 32, 110);
    lbJedinica = natpis("lbJedinica", "Poslovna jedinica", 8, 58);
    deJedinica = polje("deJedinica", "Jedinica", 120, 58, 60);
    btJedinica = MakeControl<TButton>(this, paProtustavke, "btJedinica", 182, 58, 21, 21);
    btJedinica->SetCaption("...");
    btJedinica->TabStop = false;
    edJedinica = MakeControl<TEdit>(this, paProtustavke, "edJedinica", 206, 58, 280, 21);
    edJedinica->ReadOnly = true;
    edJedinica->TabStop = false;

    TTable* konta = pregled_.taKonta;
    // Ties the account edit, its "..." button and the read-only name beside it together. The last
    // function turns a typed account into the shown text; an empty or unknown account gives an
    // empty text rather than an error, as refusing it is left to ProvjeriProtustavku.
    PoveziPoljeSifre(
        deKonto,
        btKonto,
        edKonto,
        [](const std::string&) { Pozovi1500300Konta(""); },
        [konta](const std::string& sifra) -> std::string {
            const std::string k = Trim(sifra);
            if (k.empty() || !konta->FindKey({Variant(k)})) return "";
            return konta->FieldByName("Sintetika_analitika")->AsString() + " " +
                   konta->FieldByName("Naziv")->AsString();
        });
    deKonto->OnKeyPress = [](TObject*, TChar& tipka) { FiltarKonta(tipka); };
    TTable* jedinice = pregled_.taJedinice;
    PoveziPoljeSifre(
        deJedinica,
        btJedinica,
        edJedinica,
        [](const std::string& nacin) { Pozovi1500500Jedinice(nacin); },
        [jedinice](const std::string& sifra) -> std::string {
            std::int64_t s = 0;
            // The unit's key is a number, so text that does not convert is treated like an unknown
            // unit and shows no name.
            if (!TryStrToInt64(Trim(sifra), s) || !jedinice->FindKey({Variant(s)})) return "";
            return jedinice->FieldByName("Naziv")->AsString();
        });
    deDuguje->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(deDuguje, k, 2); };
    dePotrazuje->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(dePotrazuje, k, 2); };

    paTipkeProtustavke = MakeControl<TPanel>(this, paProtustavke, "paTipkeProtustavke", 0, 84, kSirinaPanela, 36);
    paTipkeProtustavke->SetCaption("");
    int x = 6;
    // Each call places its button and moves x on by 85, the width of 82 plus a gap of 3, so the
    // order of the calls is the order on the screen. The eight buttons start at 6 and the last
    // ends at 6 + 7 * 85 + 82 = 683, inside the panel's 770.
    const auto tipka = [&](const char* ime, const char* tekst) {
        auto* b = MakeControl<TBitBtn>(this, paTipkeProtustavke, ime, x, 4, 82, 27);
        b->SetCaption(tekst);
        x += 85;
        return b;
    };
    bbUnosProtustavke = tipka("bbUnosProtustavke", "&Unos");
    bbIzmjenaProtustavke = tipka("bbIzmjenaProtustavke", "&Izmjena");
    bbBrisanjeProtustavke = tipka("bbBrisanjeProtustavke", "&Brisanje");
    bbSljedeciProtustavke = tipka("bbSljedeciProtustavke", "Sljedeći");
    bbSpremiProtustavke = tipka("bbSpremiProtustavke", "&Spremi");
    bbOdustaniProtustavke = tipka("bbOdustaniProtustavke", "&Odustani");
    bbRenumProtustavaka = tipka("bbRenumProtustavaka", "&Renumeriraj");
    bbIzlazProtustavke = tipka("bbIzlazProtustavke", "I&zlaz");
    bbUnosProtustavke->OnClick = [this](TObject* s) { bbUnosProtustavkeClick(s); };
    bbIzmjenaProtustavke->OnClick = [this](TObject* s) { bbIzmjenaProtustavkeClick(s); };
    bbBrisanjeProtustavke->OnClick = [this](TObject* s) { bbBrisanjeProtustavkeClick(s); };
    bbSljedeciProtustavke->OnClick = [this](TObject* s) { bbSljedeciProtustavkeClick(s); };
    bbSpremiProtustavke->OnClick = [this](TObject* s) { bbSpremiProtustavkeClick(s); };
    bbOdustaniProtustavke->OnClick = [this](TObject* s) { bbOdustaniProtustavkeClick(s); };
    bbRenumProtustavaka->OnClick = [this](TObject* s) { bbRenumProtustavakaClick(s); };
    bbIzlazProtustavke->OnClick = [this](TObject* s) { bbIzlazProtustavkeClick(s); };

    natpis("lbUkupnoProtustavki", "Ukupno", 8, 124, 60);
    natpis("lbSaldoProtustavki", "Saldo", 8, 142, 60);
    const auto iznos = [&](const char* ime, int xx, int y) {
        auto* l = MakeControl<TLabel>(this, paProtustavke, ime, xx, y, 110, 13);
        l->SetCaption("");
        l->Alignment = taRightJustify;
        // With a fixed width the right alignment has an edge to work against, so the amounts of
        // both rows stay in column as their length changes.
        l->AutoSize = false;
        l->Font().Style = fsBold;
        return l;
    };
    lbUkupnoDuguje = iznos("lbUkupnoDuguje", 120, 127);
    lbUkupnoPotrazuje = iznos("lbUkupnoPotrazuje", 240, 127);
    lbUkupnoSaldoD = iznos("lbUkupnoSaldoD", 120, 145);
    lbUkupnoSaldoP = iznos("lbUkupnoSaldoP", 240, 145);

    grdProtustavkeEkran = MakeControl<TDBGrid>(this, paProtustavke, "grdProtustavkeEkran", 0, 164, kSirinaPanela, 130);
    // The grid follows the editing set and not the browsing one, so the row selected in it is the
    // record that the change and delete buttons act on.
    grdProtustavkeEkran->SetDataSource(uredjivanje_.dsTemrob);
    // Whole rows are selected and typing into cells is switched off: a line is changed only
    // through the edits above, where the state and the old values are kept.
    grdProtustavkeEkran->Options = (grdProtustavkeEkran->Options | dgRowSelect) & ~unsigned(dgEditing);
    grdProtustavkeEkran->TabStop = false;
    grdProtustavkeEkran->NewRowsAtEnd = true;
    for (auto [polje, naslov, sirina] : {std::tuple{"Redbr", "Rbr", 32},
                                         std::tuple{"cfKontaNaziv", "Konto", 280},
                                         std::tuple{"Duguje", "Duguje", 100},
                                         std::tuple{"Potrazuje", "Potražuje", 100},
                                         std::tuple{"cfJediniceNaziv", "Poslovna jedinica", 180}}) {
        TColumn* c = grdProtustavkeEkran->Columns().Add();
        c->FieldName = polje;
        c->Title.SetCaption(naslov);
        c->SetWidth(sirina);
        c->ReadOnly = true;
    }
}

// Sets the panel from stanje_ alone. State 31 enables new, change, delete and renumber; 32 and 33
// enable the fields with save, next and cancel; outside 31 to 33 the whole panel is disabled and
// its buttons are hidden. The exit button is left out on purpose of this list, because it depends
// on the balance.
void Tfm2400100DokumRob::PostaviStanjeProtustavaka()
{
    const bool panel = UProtustavkama();
    const bool unos = UredjujeProtustavku();
    paProtustavke->SetEnabled(panel);
    paTipkeProtustavke->SetVisible(panel);
    for (TControl* c :
         std::initializer_list<TControl*>{deKonto, btKonto, deDuguje, dePotrazuje, deJedinica, btJedinica})
        c->SetEnabled(unos);
    for (TControl* c : std::initializer_list<TControl*>{
             bbUnosProtustavke, bbIzmjenaProtustavke, bbBrisanjeProtustavke, bbRenumProtustavaka})
        c->SetEnabled(stanje_ == 31);
    for (TControl* c :
         std::initializer_list<TControl*>{bbSpremiProtustavke, bbSljedeciProtustavke, bbOdustaniProtustavke})
        c->SetEnabled(unos);
    // While a line is being edited the grid is locked, so that a click cannot move the table off
    // the record whose fields are open.
    grdProtustavkeEkran->SetEnabled(panel && !unos);
    // Enter must press one "next" button only, so the items' button gives up the default whenever
    // the counter-lines take it.
    bbSljedeciStavke->Default = !panel;
    bbSljedeciProtustavke->Default = panel;
}

// Sums the stored lines of one head and lets the user leave only when both sides are equal. With
// debits of 100.00 and 25.50 against a credit of 100.00, the debit balance shows 25.50 and the
// exit is disabled; a further credit of 25.50 blanks both balances and enables it. A null head, or
// one without lines, counts as 0 = 0 and may be left.
void Tfm2400100DokumRob::PrikaziProtustavke(const Variant& knjizenje)
{
    Currency duguje, potrazuje;
    if (!knjizenje.IsNull()) {
        // The sum runs over the checking set, so walking the rows does not move the selected row
        // of the grid or disturb a line in edit.
        TTable* t = provjera_.taTemrob;
        t->SetIndexName("knjizenje_redbr");
        t->Refresh();
        t->SetRange({knjizenje}, {knjizenje});
        for (t->First(); !t->Eof(); t->Next()) {
            duguje = duguje + IznosPolja(t->FieldByName("Duguje"));
            potrazuje = potrazuje + IznosPolja(t->FieldByName("Potrazuje"));
        }
        t->CancelRange();
    }
    lbUkupnoDuguje->SetCaption(FormatIznosa(duguje));
    lbUkupnoPotrazuje->SetCaption(FormatIznosa(potrazuje));
    lbUkupnoSaldoD->SetCaption(duguje > potrazuje ? FormatIznosa(duguje - potrazuje) : "");
    lbUkupnoSaldoP->SetCaption(potrazuje > duguje ? FormatIznosa(potrazuje - duguje) : "");
    // Equality is tested on Currency, which holds fixed decimals; floating-point sums could differ
    // by a tiny remainder and keep the user in.
    bbIzlazProtustavke->SetEnabled(duguje == potrazuje);
}

// --- the line ---------------------------------------------------------------------

void Tfm2400100DokumRob::bbUnosProtustavkeClick(TObject*)
{
    TTable* g = GlavaUredjivanja();
    const Variant knjizenje = g->FieldByName("Knjizenje")->Value();
    int redbr = 1;
    TTable* k = provjera_.taTemrob;
    try {
        k->SetIndexName("knjizenje_redbr");
        k->Refresh();
        k->SetRange({knjizenje}, {knjizenje});
        k->Last();
        if (!k->IsEmpty()) redbr = int(k->FieldByName("Redbr")->AsInteger()) + 1;
    } catch (const std::exception&) {}
    k->CancelRange();
    // An empty value marks the line as new; old values left from an earlier change would make it
    // look like an edit of that line.
    staraProtustavka_.reset();
    TTable* t = ProtustavkaUredjivanja();
    t->Append();
    PostaviStanje(32);
    // The line carries the head's voucher fields and its Knjizenje. The latter is the key by which
    // the totals, the numbering and the renumbering find the lines of a document.
    t->FieldByName("DokumTem")->SetValue(g->FieldByName("DokumTem")->Value());
    t->FieldByName("BrojTemeljnice")->SetValue(g->FieldByName("BrojTemeljnice")->Value());
    t->FieldByName("Knjizenje")->SetValue(knjizenje);
    t->FieldByName("Redbr")->SetAsInteger(redbr);
    t->FieldByName("Konto")->SetAsString("");
    t->FieldByName("Duguje")->SetAsFloat(0.0);
    // Both amounts start at zero rather than null, and a unit of 0 means that none is given, which
    // is how ProvjeriProtustavku reads it.
    t->FieldByName("Potrazuje")->SetAsFloat(0.0);
    t->FieldByName("Jedinica")->SetAsInteger(0);
    PageControl->SetActivePage(tsEkran);
    sbEkran->ScrollInView(paProtustavke);
    Fokus(deKonto);
}

void Tfm2400100DokumRob::bbIzmjenaProtustavkeClick(TObject*)
{
    TTable* t = ProtustavkaUredjivanja();
    if (t->IsEmpty()) return;
    try {
        // Edit comes before anything else is changed. If the record is locked elsewhere, the
        // window stays in state 31 with no old values taken, and the user can simply try again.
        t->Edit();
    } catch (const std::exception&) {
        PorukaDlg({"", "greska"}, {"OK"}, "Zapis je zaključan !");
        return;
    }
    staraProtustavka_ = std::vector<Variant>{};
    // The order is fixed: the values are kept by position, as listed at the field's declaration,
    // so a reader of staraProtustavka_ depends on it.
    for (const char* polje : {"Redbr", "Konto", "Duguje", "Potrazuje", "Jedinica"})
        staraProtustavka_->push_back(t->FieldByName(polje)->Value());
    PostaviStanje(33);
    Fokus(deKonto);
}

// Checks the open line and returns quietly when it is in order. Otherwise it leaves the reason in
// PorukaGreske, puts the cursor in the field at fault and aborts; Abort raises an exception, so
// nothing after the call runs. The page is switched first because a field on a hidden page cannot
// take the focus.
void Tfm2400100DokumRob::ProvjeriProtustavku()
{
    PageControl->SetActivePage(tsEkran);
    TTable* t = ProtustavkaUredjivanja();
    const TField* j = t->FieldByName("Jedinica");
    const std::optional<Odbijanje> o = ProvjeriStavkuTemeljnice(pregled_.taKonta,
                                                                pregled_.taJedinice,
                                                                deKonto->Text(),
                                                                IznosPolja(t->FieldByName("Duguje")),
                                                                IznosPolja(t->FieldByName("Potrazuje")),
                                                                !j->IsNull() && j->AsInteger() != 0,
                                                                deJedinica->Text());
    if (!o) return;
    PorukaGreske = o->poruka;
    Fokus(o->polje == "Konto" ? deKonto : o->polje == "Duguje" ? deDuguje : deJedinica);
    Abort();
}

// Posts the open line under the common lock and returns whether it was stored. On failure the
// state and the old values are left as they were, so the user can correct the line and save again;
// only success leads back to state 31.
bool Tfm2400100DokumRob::SpremiProtustavku()
{
    PorukaGreske = kNijeSpremljena;
    TTable* brava = pregled_.taLockRob;
    if (!ZakljucajTablice({brava})) {
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return false;
    }
    TTable* t = ProtustavkaUredjivanja();
    bool spremljena = false;
    try {
        // Enter or a shortcut key can press the button without the focus leaving the edit, so its
        // typed text is written to the field here; otherwise Post would store the former value.
        if (auto* db = dynamic_cast<TDBEdit*>(ActiveControl())) db->UpdateRecord();
        t->Post();
        spremljena = true;
    } catch (const std::exception&) {}
    // Reached after success and failure alike, since the exception is caught above. The lock is
    // given back before the message, so other workstations do not wait for the user to close it.
    OtkljucajTablice({brava});
    if (!spremljena) {
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return false;
    }
    staraProtustavka_.reset();
    PostaviStanje(31);
    try {
        // The line is already stored at this point, so a failed refresh of the browsing set must
        // not turn the result into a failure.
        Protustavke()->Refresh();
    } catch (const std::exception&) {}
    Fokus(bbUnosProtustavke);
    return true;
}

void Tfm2400100DokumRob::bbSpremiProtustavkeClick(TObject*)
{
    SpremiProtustavku();
}

void Tfm2400100DokumRob::bbSljedeciProtustavkeClick(TObject* s)
{
    // The focused field and the kind of work are noted before the save, which moves the focus to
    // the "new" button and sets the state to 31.
    TWinControl* polje = ActiveControl();
    const bool izmjena = stanje_ == 33;
    if (!SpremiProtustavku() || stanje_ != 31) return;
    // After a new line another new one is begun. After a change the following line is opened, with
    // the cursor in the same field, so one column can be corrected down the document; after the
    // last line the window stays in state 31.
    if (!izmjena) {
        bbUnosProtustavkeClick(s);
        return;
    }
    TTable* t = ProtustavkaUredjivanja();
    t->Next();
    if (t->Eof()) return;
    bbIzmjenaProtustavkeClick(s);
    // The next line may be locked by someone else; then the state is still 31 and its fields are
    // disabled.
    if (stanje_ == 33) Fokus(polje);
}

void Tfm2400100DokumRob::bbOdustaniProtustavkeClick(TObject*)
{
    PostaviStanje(31);
    Fokus(bbUnosProtustavke);
}

// --- the document's lines -----------------------------------------------------------

void Tfm2400100DokumRob::bbBrisanjeProtustavkeClick(TObject*)
{
    TTable* t = ProtustavkaUredjivanja();
    if (t->IsEmpty()) return;
    // Under the lock a save takes: another workstation's renumbering cannot run beside it.
    TTable* brava = pregled_.taLockRob;
    if (!ZakljucajTablice({brava})) return;
    const bool obrisana = ObrisiProtustavkuRobe(t);
    // Released before the refresh and the message, so the lock is not held while the user reads.
    OtkljucajTablice({brava});
    Osvjezi();
    if (!obrisana) PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
}

void Tfm2400100DokumRob::bbRenumProtustavakaClick(TObject*)
{
    TTable* brava = pregled_.taLockRob;
    if (!ZakljucajTablice({brava})) return;
    // Renumbering works through the helper set, so the tables on the screen learn of the new
    // numbers only by the refresh that follows.
    RenumerirajProtustavkeRobe(pomocni_, int(GlavaUredjivanja()->FieldByName("Knjizenje")->AsInteger()));
    OtkljucajTablice({brava});
    Osvjezi();
}

void Tfm2400100DokumRob::bbIzlazProtustavkeClick(TObject*)
{
    // The handler can also be called directly, so it repeats the balance condition through the
    // button's state, as PrikaziProtustavke last set it.
    if (!bbIzlazProtustavke->Enabled()) return;
    // The key is read before state 0, in which the head's edit ends; it is needed below to find
    // the same document again in the refreshed grid.
    const Variant knjizenje = GlavaUredjivanja()->FieldByName("Knjizenje")->Value();
    if (Otvoren(ProtustavkaUredjivanja())) ProtustavkaUredjivanja()->Cancel();
    PostaviStanje(0);
    try {
        Glave()->Refresh();
        Glave()->Locate("Knjizenje", {knjizenje});
    } catch (const std::exception&) {}
    sbEkran->ScrollTo(0, 0);
    PageControl->SetActivePage(tsTabela);
}

}  // namespace kontaro
