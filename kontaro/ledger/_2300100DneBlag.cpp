// The cash journal window: its controls, tables, calculated columns, the
// bottom panel's turnover, the document kind and journal number typed, dates.
#include "kontaro/ledger/_2300100DneBlag.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/ledger/Blagajna.h"
#include "kontaro/ledger/PoljeKonta.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Enters and browses the items of cash desk journals on top of the general register form, which
// OpisDnevnika tells the table, key and search choices. Moving through the grid refreshes the
// bottom panel with the turnover of the journal and the desk, while a change of Dokument in the
// record being edited proposes a number and swaps the two amount fields. Browsing, editing,
// searching and totals use separate table sets, so looking up a last number or a sum does not move
// the grid. NakonStanja switches the controls between browsing and editing, and the destructor
// detaches the handlers before the controls go.
const bool registrirana = RegistrirajFormu(
    "Tfm2300100DneBlag", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2300100DneBlag(vlasnik); });

// Describes the register for the base form. The order of the search choices is fixed by the switch
// in Trazi, which goes by their index.
OpisRegistra OpisDnevnika()
{
    OpisRegistra o;
    o.tablica = "Dneblag";
    o.put = PutGodine;
    o.naslov = "Blagajnički dnevnici";
    o.primarni = {"Sifblag", "Dokument", "Broj"};
    // Numbering is off here; rgDokumentChange and deBrdnevChange propose the numbers, since they
    // depend on the desk, journal and document kind.
    o.numerira = false;
    o.naziv = "Opis";
    o.indeks = "sifblag_brdnev_redbr";
    o.trazenje = {{"broj isplatnice (za tekuću blagajnu)", "sifblag_dokument_broj"},
                  {"broj uplatnice (za tekuću blagajnu)", "sifblag_dokument_broj"},
                  {"dnevnik (za tekuću blagajnu); redni broj", "sifblag_brdnev_redbr"},
                  {"blagajnu po nazivu", "sifblag_dokument_broj"},
                  {"blagajnu po šifri", "sifblag_dokument_broj"}};
    o.brava = "_lockBlag";
    o.velicina = 0;
    o.odabirSve = true;
    o.transakcija = true;
    return o;
}

int Broj(const std::string& tekst)
{
    // Trimmed first, so that " 12 " and "12" give the same number.
    return TekstUBroj(Trim(tekst));
}

}  // namespace

Tfm2300100DneBlag::Tfm2300100DneBlag(TComponent* AOwner) : TfmRegistar(AOwner, OpisDnevnika())
{
    (void)registrirana;
    SetBounds(0, 0, 860, 600);
    Font().Name = "Arial CE";
    Font().Size = 8;
    OtvoriTablice({pregled_.taVri_sif, pregled_.taKonta, uredjivanje_.taVri_sif}, PutSkupne);
    OtvoriTablice({pregled_.taJedinice}, PutSkupnePar);
    OtvoriTablice({pregled_.taDneGk, uredjivanje_.taBlag, trazenje_->taBlag, ukupno_.taBlag}, PutGodine);
    // PrikaziPromet looks a journal up by desk and number, and that two-part key needs this index.
    ukupno_.taBlag->SetIndexName("sifblag_brdnev");
    uredjivanje_.taBlag->SetIndexName("sifblag_brdnev");

    // Read before NapraviUnos, which hides the business unit controls when the switch is off.
    jedinice_ = CitajPrekidac("gk_jedinice", "").AsBoolean();
    NapraviUnos();
    NapraviPromet();
    StupciPregleda(DBGrid1,
                   {{"cfSifblagNaziv", "Blagajna", 80},
                    {"Brdnev", "Dnevnik", 50},
                    {"Redbr", "R.br.", 40},
                    {"cfDokumentNaziv", "Dokument", 80},
                    {"Datum", "Datum", 70},
                    {"cfKontoNaziv", "Konto", 160},
                    {"Primitak", "Primitak", 80},
                    {"Izdatak", "Izdatak", 80},
                    {"Opis", "Opis", 160},
                    {"Blagajnik", "Blagajnik", 90},
                    {"Upla_prim", "Uplatio/primio", 90},
                    {"Jedinica", "Jedinica", 50}});

    pregled_.taDneblag->OnCalcFields = [this](TDataSet&) { IzracunajStavku(); };
    // A null polje means another record, and only then can the panel's desk and journal differ.
    Izvor(pregled_)->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) PrikaziPrometPregleda();
    };
    // The opposite of the browsing source: moves between records are ignored, and only a change of
    // the Dokument field is followed.
    Izvor(uredjivanje_)->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) return;
        if (SameText(polje->FieldName(), "Dokument")) rgDokumentChange();
    };
    // The calculated columns got their handler just above, so the rows are read again to have them
    // filled.
    pregled_.taDneblag->Refresh();
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
    PrikaziPrometPregleda();
    if (Screen->Width() < 810) {
        try {
            VelicinaForme(this, 3);
        } catch (const EAbort&) {
            return;  // maximised: the set-up ends here
        }
    }
    // Starts browsing at the last record of the current order.
    pregled_.taDneblag->Last();
}

Tfm2300100DneBlag::~Tfm2300100DneBlag()
{
    // Nothing may answer the cursors' last events once the controls go.
    Izvor(pregled_)->OnDataChange = nullptr;
    Izvor(uredjivanje_)->OnDataChange = nullptr;
    // Unbinding the edits below can change their text, and deBrdnevChange would then run on a form
    // that is going away.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TCustomEdit*>(Components(i))) e->OnChange = nullptr;
    PostaviIzvorPodataka(nullptr, sbEkran);
    // This group was given its source separately in NapraviUnos, so it is released separately too.
    rgDokument->SetDataSource(nullptr);
}

// --- building ------------------------------------------------------------------------

void Tfm2300100DneBlag::NapraviUnos()
{
    const int x = 140;
    // Adds a read-only box for the name behind a code. The gap of 26 leaves room for the picker
    // button: a field at 140 with width 60 has its button from 202 to 223 and its name at 226.
    const auto naziv = [this](const std::string& ime, TControl* uz, int sirina) {
        auto* e = MakeControl<TEdit>(this, sbEkran, ime, uz->Left() + uz->Width() + 26, uz->Top(), sirina, 21);
        e->ReadOnly = true;
        e->TabStop = false;
        return e;
    };
    const auto gumb = [this](const std::string& ime, TControl* uz) {
        auto* b = MakeControl<TButton>(this, sbEkran, ime, uz->Left() + uz->Width() + 2, uz->Top(), 21, 21);
        b->SetCaption("...");
        b->TabStop = false;
        return b;
    };

    deSifblag = DodajPolje("Sifblag", "Blagajna", x, 8, 60);
    deSifblag->MaxLength = 5;
    btSifblag = gumb("btSifblag", deSifblag);
    edSifblag = naziv("edSifblag", deSifblag, 240);
    lbKtoBlag = MakeControl<TLabel>(this, sbEkran, "lbKtoBlag", edSifblag->Left() + 248, 11, 120, 13);
    TTable* vri = pregled_.taVri_sif;
    // Ties a code field to its picker and its name. The first function opens the code list, the
    // second turns the typed code into the name to show.
    PoveziPoljeSifre(
        deSifblag,
        btSifblag,
        edSifblag,
        [](const std::string& nacin) { Pozovi0001700Vri_sif("dokum_gk", nacin); },
        [this, vri](const std::string& sifra) -> std::string {
            // Blank text gives an empty description and is never parsed as a number.
            const SifraBlagajne b = Trim(sifra).empty() ? SifraBlagajne{} : CitajBlagajnu(vri, Broj(sifra));
            // The name lookup also refreshes the label with the desk's account, so the two change
            // together.
            lbKtoBlag->SetCaption(b.postoji ? "konto " + b.konto : "");
            return b.naziv;
        });

    deBrdnev = DodajPolje("Brdnev", "Dnevnik", x, 34, 60);
    deBrdnev->OnChange = [this](TObject*) { deBrdnevChange(); };

    auto* lbRazdoblje = MakeControl<TLabel>(this, sbEkran, "lbRazdoblje", x - 124, 63, 120, 26);
    lbRazdoblje->WordWrap = true;
    lbRazdoblje->SetCaption("Za razdoblje od do datuma");
    // The period belongs to the journal, not to the item, so these two are plain edits without a
    // data field; PrikaziPromet fills them while browsing.
    edPocetak = MakeControl<TEdit>(this, sbEkran, "edPocetak", x, 60, 80, 21);
    btPocetak = gumb("btPocetak", edPocetak);
    edKraj = MakeControl<TEdit>(this, sbEkran, "edKraj", x + 112, 60, 80, 21);
    btKraj = gumb("btKraj", edKraj);

    deRedbr = DodajPolje("Redbr", "Redni broj", x, 90, 60);
    // deBrdnevChange proposes the line number, so Tab passes over it.
    deRedbr->TabStop = false;

    rgDokument = MakeControl<TDBRadioGroup>(this, sbEkran, "rgDokument", x, 114, 220, 38);
    rgDokument->SetCaption("Dokument");
    rgDokument->Columns = 2;
    rgDokument->Items().Add("uplatnica");
    rgDokument->Items().Add("isplatnica");
    // The record stores 1 for uplatnica and 2 for isplatnica. rgDokumentChange and Trazi rely on
    // the same two values.
    rgDokument->Values().Add("1");
    rgDokument->Values().Add("2");
    rgDokument->SetDataField("Dokument");
    rgDokument->SetDataSource(Izvor(pregled_));

    deBroj = DodajPolje("Broj", "Broj", x, 158, 60);
    deDatum = DodajPolje("Datum", "Datum", x, 184, 80);
    btDatum = gumb("btDatum", deDatum);

    deKonto = DodajPolje("Konto", "Konto", x, 210, 60);
    btKonto = gumb("btKonto", deKonto);
    edKonto = naziv("edKonto", deKonto, 300);
    PoveziPoljeKonta(deKonto, btKonto, edKonto, pregled_.taKonta);

    deOpis = DodajPolje("Opis", "Opis stavke", x, 236, 480);
    dePrimitak = DodajPolje("Primitak", "&Primitak", x, 262, 100);
    deIzdatak = DodajPolje("Izdatak", "&Izdatak", x + 250, 262, 100);
    // The letter marked with & needs a control to jump to, so each amount label is tied to its own
    // field.
    if (auto* l = dynamic_cast<TLabel*>(FindComponent("lbPrimitak"))) l->FocusControl = dePrimitak;
    if (auto* l = dynamic_cast<TLabel*>(FindComponent("lbIzdatak"))) {
        // Puts the label just left of the second amount field: it runs from 320 to 386 and the
        // field starts at 390.
        l->SetBounds(x + 180, 265, 66, 13);
        l->FocusControl = deIzdatak;
    }
    dePrimitak->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(dePrimitak, k, 2); };
    deIzdatak->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(deIzdatak, k, 2); };
    deBlagajnik = DodajPolje("Blagajnik", "Blagajnik", x, 288, 200);
    deUpla_prim = DodajPolje("Upla_prim", "Uplatio/primio", x, 314, 200);

    deJedinica = DodajPolje("Jedinica", "Poslovna jedinica", x, 340, 60);
    lbJedinica = dynamic_cast<TLabel*>(FindComponent("lbJedinica"));
    btJedinica = gumb("btJedinica", deJedinica);
    edJedinica = naziv("edJedinica", deJedinica, 240);
    TTable* jedinice = pregled_.taJedinice;
    PoveziPoljeSifre(
        deJedinica,
        btJedinica,
        edJedinica,
        [](const std::string& nacin) { Pozovi1500500Jedinice(nacin); },
        [jedinice](const std::string& sifra) -> std::string {
            // Blank text is ruled out before parsing; a unit that is not found gives an empty
            // name.
            if (Trim(sifra).empty() || !NadjiPoIndeksu(jedinice, "", {Variant(Broj(sifra))})) return "";
            return jedinice->FieldByName("Naziv")->AsString();
        });
    // The unit controls are created even when the switch is off and are only hidden, because
    // NakonStanja enables btJedinica in either case.
    if (!jedinice_)
        for (TControl* c : std::initializer_list<TControl*>{lbJedinica, deJedinica, btJedinica, edJedinica})
            c->SetVisible(false);

    // The item's date is written through the table field, while the two period dates go straight
    // into their edits.
    btDatum->OnClick = [this](TObject*) { IzaberiDatum(Uredjivanje()->FieldByName("Datum"), deDatum); };
    btPocetak->OnClick = [this](TObject*) { IzaberiDatumPolja(edPocetak, edKraj); };
    btKraj->OnClick = [this](TObject*) { IzaberiDatumPolja(edKraj, edKraj); };
    // The window starts in browsing; NakonStanja opens the period for typing once editing begins.
    for (TEdit* e : {edPocetak, edKraj}) e->SetEnabled(false);

    // "Prijenos" stays the last of the row, so hiding it leaves no gap.
    bbPS = MakeControl<TBitBtn>(this, paTipke, "bbPS", bbPrijenos->Left(), 4, 90, 25);
    bbPrijenos->SetLeft(bbPS->Left() + 94);
    cbTrazi->SetWidth(250);
    edTrazi->SetLeft(cbTrazi->Left() + 256);
    bbPS->SetCaption("Počet. stanje");
    bbPS->OnClick = [this](TObject* s) { bbPSClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
}

// Builds the bottom panel as two rows, the journal at 22 and the whole desk at 40, under three
// amount columns. The amounts are right-aligned with a width of 110, so they end at 410, 530 and
// 650 whatever their length. The labels stay empty until PrikaziPromet fills them.
void Tfm2300100DneBlag::NapraviPromet()
{
    paPromet = MakeControl<TPanel>(this, this, "paPromet", 0, 0, 860, 62);
    paPromet->Align = alBottom;
    const auto oznaka =
        [this](const std::string& ime, const std::string& tekst, int x, int y, int sirina, bool desno = true) {
            auto* l = MakeControl<TLabel>(this, paPromet, ime, x, y, sirina, 13);
            l->SetCaption(tekst);
            if (desno) l->Alignment = taRightJustify;
            return l;
        };
    oznaka("lbNaslovPrimitak", "Primitak", 300, 4, 110);
    oznaka("lbNaslovIzdatak", "Izdatak", 420, 4, 110);
    oznaka("lbNaslovSaldo", "Saldo", 540, 4, 110);
    lbDnevnik = oznaka("lbDnevnik", "", 8, 22, 280, false);
    lbPrometDnevPrim = oznaka("lbPrometDnevPrim", "", 300, 22, 110);
    lbPrometDnevIzda = oznaka("lbPrometDnevIzda", "", 420, 22, 110);
    lbSaldoDnev = oznaka("lbSaldoDnev", "", 540, 22, 110);
    lbBlagajna = oznaka("lbBlagajna", "", 8, 40, 280, false);
    lbPrometBlagPrim = oznaka("lbPrometBlagPrim", "", 300, 40, 110);
    lbPrometBlagIzda = oznaka("lbPrometBlagIzda", "", 420, 40, 110);
    lbSaldoBlag = oznaka("lbSaldoBlag", "", 540, 40, 110);
    lbSaldoBlag->Font().Style = fsBold;
    bbUsklad = MakeControl<TBitBtn>(this, paPromet, "bbUsklad", 680, 18, 160, 25);
    bbUsklad->SetCaption("Usklađivanje prometa");
    bbUsklad->OnClick = [this](TObject* s) { bbUskladClick(s); };
}

// --- calculated columns and the bottom panel -------------------------------------------

void Tfm2300100DneBlag::IzracunajStavku()
{
    TTable* s = pregled_.taDneblag;
    const auto polje = [s](const char* ime) { return s->FieldByName(ime); };
    try {
        const SifraBlagajne b = CitajBlagajnu(pregled_.taVri_sif, int(polje("Sifblag")->AsInteger()));
        // Desk 11 with the short name "Glavna" shows as "11 Glavna"; a desk missing from the code
        // list shows nothing.
        polje("cfSifblagNaziv")->SetAsString(b.postoji ? polje("Sifblag")->AsString() + " " + b.skrNaziv : "");
        const std::string dokument = SkraceniNazivDokumenta(pregled_.taVri_sif, int(polje("Dokument")->AsInteger()));
        // Without a name for the document kind the number is left out as well.
        polje("cfDokumentNaziv")->SetAsString(dokument.empty() ? "" : dokument + " " + polje("Broj")->AsString());
        const std::string konto = polje("Konto")->AsString();
        TTable* konta = pregled_.taKonta;
        // An account missing from the chart of accounts still shows its number, only without a
        // name.
        polje("cfKontoNaziv")
            ->SetAsString(NadjiPoIndeksu(konta, "", {Variant(konto)})
                              ? konto + " " + konta->FieldByName("Naziv")->AsString()
                              : konto);
    } catch (const std::exception&) {
        // a code the lists lack leaves its column empty
    }
}

// Shows the turnover for the grid's current record. With no record there is no desk to speak of,
// so the labels are cleared and do not show zeros.
void Tfm2300100DneBlag::PrikaziPrometPregleda()
{
    TTable* p = pregled_.taDneblag;
    if (!p->Active() || p->IsEmpty()) {
        for (TLabel* l : {lbDnevnik,
                          lbPrometDnevPrim,
                          lbPrometDnevIzda,
                          lbSaldoDnev,
                          lbBlagajna,
                          lbPrometBlagPrim,
                          lbPrometBlagIzda,
                          lbSaldoBlag})
            l->SetCaption("");
        return;
    }
    PrikaziPromet(int(p->FieldByName("Sifblag")->AsInteger()), int(p->FieldByName("Brdnev")->AsInteger()));
}

// Fills the bottom panel for one desk and one journal. The desk's amounts come from
// PrometDnevnika, the journal's from the totals stored in its own row; a journal without a row
// shows zero amounts.
void Tfm2300100DneBlag::PrikaziPromet(int sifblag, int brdnev)
{
    try {
        const PrometBlagajne blagajna = PrometDnevnika(ukupno_.taBlag, sifblag);
        PrometBlagajne dnevnik;
        TTable* b = ukupno_.taBlag;
        // The table has just been used for the desk's sum, and a range left on it could hide the
        // journal looked for below.
        b->CancelRange();
        if (b->FindKey({Variant(sifblag), Variant(brdnev)})) {
            dnevnik.primitak = IznosPolja(b->FieldByName("PrometUlaza"));
            dnevnik.izdatak = IznosPolja(b->FieldByName("PrometIzlaza"));
            // The period is overwritten only while browsing, so that dates being typed for a new
            // or changed record are kept.
            if (Stanje() == dsBrowse) {
                edPocetak->SetText(b->FieldByName("Pocetak")->AsString());
                edKraj->SetText(b->FieldByName("Kraj")->AsString());
            }
        } else if (Stanje() == dsBrowse) {
            edPocetak->SetText("");
            edKraj->SetText("");
        }
        lbPrometDnevPrim->SetCaption(FormatIznosa(dnevnik.primitak));
        lbPrometDnevIzda->SetCaption(FormatIznosa(dnevnik.izdatak));
        lbSaldoDnev->SetCaption(FormatIznosa(dnevnik.primitak - dnevnik.izdatak));
        lbPrometBlagPrim->SetCaption(FormatIznosa(blagajna.primitak));
        lbPrometBlagIzda->SetCaption(FormatIznosa(blagajna.izdatak));
        lbSaldoBlag->SetCaption(FormatIznosa(blagajna.primitak - blagajna.izdatak));
        // The nearest entry of the code list names the desk.
        TTable* vri = pregled_.taVri_sif;
        NadjiNajblizi(vri, "", {Variant("dokum_gk"), Variant(sifblag)});
        lbBlagajna->SetCaption(std::to_string(sifblag) + " " +
                               (vri->Eof() ? "" : vri->FieldByName("Naziv")->AsString()));
        // Journal number 0 is reserved for the desk's opening balance, as the help text in
        // bbPSClick explains.
        lbDnevnik->SetCaption(brdnev == 0 ? "Početno stanje" : "Dnevnik " + std::to_string(brdnev));
    } catch (const std::exception&) {
        // the panel keeps what it showed
    }
}

// --- kind, journal number, dates -------------------------------------------------------------

void Tfm2300100DneBlag::rgDokumentChange()
{
    try {
        TTable* u = Uredjivanje();
        const int dokument = int(u->FieldByName("Dokument")->AsInteger());
        // A number is proposed only for a new record whose desk is known; a saved document keeps
        // the one it has.
        if (u->State() == dsInsert && !u->FieldByName("Sifblag")->IsNull()) {
            const int brdnev = int(u->FieldByName("Brdnev")->AsInteger());
            // Journal 0 holds the opening balance, so its document gets 0. Otherwise the next
            // number within the desk and kind is taken: after isplatnica 41 comes 42.
            u->FieldByName("Broj")->SetAsInteger(
                brdnev == 0
                    ? 0
                    : ZadnjiBrojDokumenta(Trazenje(), int(u->FieldByName("Sifblag")->AsInteger()), dokument) + 1);
        }
        // Kind 2 is a payment out and shows Izdatak; any other value, also an empty one, shows
        // Primitak. This part runs outside inserting too, so the visible field matches the record
        // in hand.
        dePrimitak->SetVisible(dokument != 2);
        deIzdatak->SetVisible(dokument == 2);
        // The labels have no members of their own, so they are found by name and follow their
        // fields.
        for (const char* ime : {"lbPrimitak", "lbIzdatak"})
            if (auto* l = dynamic_cast<TLabel*>(FindComponent(ime)))
                l->SetVisible(std::string(ime) == "lbIzdatak" ? dokument == 2 : dokument != 2);
    } catch (const std::exception&) {
        // nothing changes
    }
}

void Tfm2300100DneBlag::deBrdnevChange()
{
    TTable* u = Uredjivanje();
    if (u->State() != dsInsert) return;
    try {
        // Both numbers are taken from the edits, because a data-bound edit normally passes its
        // text to the field only when it is left.
        const int sifblag = TekuciBroj(deSifblag);
        const int brdnev = TekuciBroj(deBrdnev);
        u->FieldByName("Redbr")->SetAsInteger(ZadnjiRedbr(Trazenje(), sifblag, brdnev) + 1);
        const int dokument = int(u->FieldByName("Dokument")->AsInteger());
        // Follows the same rule as rgDokumentChange, so the order in which journal and kind are
        // entered does not matter.
        u->FieldByName("Broj")->SetAsInteger(brdnev == 0 ? 0 : ZadnjiBrojDokumenta(Trazenje(), sifblag, dokument) + 1);
    } catch (const std::exception&) {
        // not a number yet
    }
}

void Tfm2300100DneBlag::IzaberiDatumPolja(TCustomEdit* polje, TWinControl* sljedece)
{
    IzaberiDatum(polje);
    // The start date's button sends the focus on to the end date; the end date's button passes its
    // own edit and stays there.
    FokusNa(sljedece);
}

// Switches the window between browsing and editing. The period and the picker buttons work only
// during editing, the opening balance help and the reconciliation only outside it.
void Tfm2300100DneBlag::NakonStanja(bool uredjuje)
{
    for (TEdit* e : {edPocetak, edKraj}) e->SetEnabled(uredjuje);
    for (TButton* b : {btSifblag, btPocetak, btKraj, btDatum, btKonto, btJedinica}) b->SetEnabled(uredjuje);
    bbPS->SetEnabled(!uredjuje);
    bbUsklad->SetEnabled(!uredjuje);
    // The record in hand may now be another one, so the amount field that fits its kind is shown
    // again.
    rgDokumentChange();
    // After editing, the panel is filled from the tables again, which also replaces any period
    // dates left in the edits.
    if (!uredjuje) PrikaziPrometPregleda();
}

// A new record starts at fokusNovog_ when one is set; in every other case the description field is
// used.
TWinControl* Tfm2300100DneBlag::PoljeNaziva() const
{
    return Stanje() == dsInsert && fokusNovog_ ? fokusNovog_ : deOpis;
}

Variant Tfm2300100DneBlag::IzabraniKljuc()
{
    // The same Record value is what Trazi uses to find a row in the grid.
    return Pregled()->FieldByName("Record")->Value();
}

void Tfm2300100DneBlag::Ispis()
{
    Pozovi2300300BlagRepUpit(0);
}

void Tfm2300100DneBlag::bbPSClick(TObject*)
{
    // Only shows instructions and writes nothing; the user enters journal 0 by hand, and the
    // numbering then proposes document 0.
    PorukaDlg({"Početno stanje - uputa"},
              {"OK"},
              "Na nivou blagajne napravite unos dnevnika sa brojem nula, a dokument uplatnica također treba imati "
              "broj nula. Nule stavljamo zato jer su to fiktivni dokumenti koji služe samo za unos početnog stanja, "
              "u uplatnicu nula unesite iznos početnog stanja blagajne!");
}

// --- search ------------------------------------------------------------------------------------

void Tfm2300100DneBlag::Trazi(const std::string& tekst)
{
    // The search runs on a cursor of its own, which may change its index freely. The grid's table
    // keeps its order and is only moved to the record found.
    TTable* t = Trazenje();
    TTable* p = Pregled();
    // The first three choices search within one desk, the one of the grid's current record.
    const Variant blagajna = p->FieldByName("Sifblag")->Value();
    // A range left by an earlier use would hide records, and the refresh brings in those added
    // since.
    t->CancelRange();
    t->Refresh();
    switch (cbTrazi->ItemIndex()) {
        case 0:
        case 1:
            // Choice 0 looks for isplatnica, kind 2, and choice 1 for uplatnica, kind 1. Typing 15
            // under choice 0 at desk 11 searches for 11, 2, 15.
            NadjiNajblizi(t,
                          "sifblag_dokument_broj",
                          {blagajna, Variant(cbTrazi->ItemIndex() == 0 ? 2 : 1), Variant(Broj(tekst))});
            break;
        case 2: {
            const std::vector<std::string> dijelovi = RastaviPopis(tekst, ';', false);
            std::vector<Variant> kljuc = {blagajna};
            // At most two parts join the desk in the key: at desk 11 "7;3" searches for 11, 7, 3
            // and "7" for the start of journal 7, while a third part is ignored.
            for (std::size_t i = 0; i < dijelovi.size() && i < 2; ++i) kljuc.push_back(Variant(Broj(dijelovi[i])));
            NadjiNajblizi(t, "sifblag_brdnev_redbr", kljuc);
            break;
        }
        case 3: {
            TTable* vri = pregled_.taVri_sif;
            // The name is looked up in the code list first, and the code found then leads to that
            // desk's first document.
            NadjiNajblizi(vri, "sifrarnik_naziv", {Variant("dokum_gk"), Variant(tekst)});
            if (vri->Eof()) return;
            NadjiNajblizi(t, "sifblag_dokument_broj", {vri->FieldByName("Sifra")->Value()});
            break;
        }
        case 4: NadjiNajblizi(t, "sifblag_dokument_broj", {Variant(Broj(tekst))}); break;
        default: return;
    }
    // Nothing lies at or after the key, so the grid stays on its row.
    if (t->Eof()) return;
    p->Locate("Record", {t->FieldByName("Record")->Value()});
}

}  // namespace kontaro
