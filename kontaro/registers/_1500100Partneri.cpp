// The business partners (`partneri`, "Poslovni partneri - poduzeća").
#include "kontaro/registers/_1500100Partneri.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DBRichEdit.h"

namespace kontaro {

namespace {
// The constant exists for its initializer: it runs during static initialization, so the class name
// and the function that creates the window are registered before the program's main code starts.
// Nothing needs to read the value afterwards.
const bool registrirana = RegistrirajFormu(
    "Tfm1500100Partneri", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500100Partneri(vlasnik); });

// Builds the description that the constructor hands to TfmRegistar. The order of entries in
// `trazenje` and `redoslijed` matters: position 0 is the name and position 1 the code, and Trazi()
// and Redoslijed() test for 1. An empty index name stands for the order by code, so reordering
// either list means changing those methods too.
OpisRegistra OpisPartnera()
{
    OpisRegistra o;
    o.tablica = "Partneri";
    o.put = PutSkupne;
    o.naslov = "Poslovni partneri - poduzeća";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Naziv";
    o.indeks = "naziv";
    o.trazenje = {{"naziv", "naziv"}, {"šifru ", ""}};
    o.redoslijed = {{"nazivu", "naziv"}, {"šifri", ""}};
    o.brava = "_lockSkupne";
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.velicina = Screen->Width() >= 810 ? 2 : 3;
    return o;
}

// The code typed into a code field as a key; -1 when it is no number.
Variant KljucIzTeksta(const std::string& tekst)
{
    // Spaces around the number are dropped, so " 12 " gives 12, while "abc" or "12a" gives -1
    // instead of raising an exception in the middle of a name lookup.
    return Variant(StrToIntDef(Trim(tekst), -1));
}
}  // namespace

// The search runs on the capitalised text, so "d.o.o.", "D.o.o." and "D.O.O." are all recognised:
// "Alfa d.o.o." becomes "ALFA D.O.O." and then "ALFA d.o.o.". Applying it to its own result
// changes nothing, which lets btVelikaSlovaClick() skip names that are already converted.
std::string NazivVelikimSlovima(const std::string& naziv)
{
    std::string velika = AnsiUpperCase(naziv);
    const std::size_t doo = velika.find("D.O.O.");
    if (doo != std::string::npos) velika.replace(doo, 6, "d.o.o.");
    return velika;
}

// The base class is built first from OpisPartnera(); the rest adds what is particular to partners.
// The order counts: lookup tables open before the calculated fields that read them, the side
// grid's cursor is linked before it opens, and NapraviPolja() creates the controls, reMemo among
// them, that NakonStanja() uses before PostaviStanje() is called.
Tfm1500100Partneri::Tfm1500100Partneri(TComponent* AOwner) : TfmRegistar(AOwner, OpisPartnera())
{
    TData& p = pregled_;
    OtvoriTablicu(p.taVri_sif, PutSkupne);
    OtvoriTablicu(uredjivanje_.taOpcine, PutSkupne);
    p.taPartneri->OnCalcFields = [this](TDataSet&) { IzracunajPartnera(); };
    // The handler was attached only now, so the refresh makes the table read its rows again with
    // cfPorezni_obveznik filled in.
    p.taPartneri->Refresh();

    DodajStupac("Sifra", "Šifra");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("Telefon", "Telefon - fax");
    DodajStupac("Ulica", "Ulica");
    DodajStupac("Mjesto", "Mjesto");
    DodajStupac("Rabat", "Rabat");
    DodajStupac("cfPorezni_obveznik", "Porezni obveznik");
    DodajStupac("Filter", "Filter");

    // The contact persons of the partner the grid stands on, beside it.
    paSuradnici = MakeControl<TPanel>(this, tsTabela, "paSuradnici", 440, 0, 260, 348);
    paSuradnici->Align = alRight;
    paSuradnici->BevelOuter = bvNone;
    DBGrid2 = MakeControl<TDBGrid>(this, paSuradnici, "DBGrid2", 0, 25, 260, 323);
    DBGrid2->Align = alClient;
    // Whole rows are selected and the cell editor is switched off; the contact persons are only
    // looked at here.
    DBGrid2->Options = (DBGrid2->Options | dgRowSelect) & ~unsigned(dgEditing);
    DBGrid2->ReadOnly = true;
    DBGrid2->TabStop = false;
    DBGrid2->SetDataSource(p.dsSuradnici);
    TColumn* suradnik = DBGrid2->Columns().Add();
    suradnik->FieldName = "cfSuradnik";
    suradnik->Title.SetCaption("Suradnik");
    suradnik->SetWidth(170);
    TColumn* telefon = DBGrid2->Columns().Add();
    telefon->FieldName = "Ptelefon";
    telefon->Title.SetCaption("Telefon");
    p.taSuradnici->OnCalcFields = [this](TDataSet&) { IzracunajSuradnika(); };
    // The linked cursor shows only rows whose leading index field equals the partner's Sifra, so
    // the index has to begin with the partner. Within one partner the rows then follow surname and
    // first name. Index and link are set before the table opens.
    p.taSuradnici->SetIndexName("partner_prezime_ime");
    p.taSuradnici->SetMasterSource(p.dsPartneri);
    p.taSuradnici->SetMasterFields("Sifra");
    OtvoriTablicu(p.taSuradnici, PutSkupne);

    // The way to the partner's contact persons heads the side grid.
    bbSuradnici = MakeControl<TBitBtn>(this, paSuradnici, "bbSuradnici", 0, 0, 260, 25);
    bbSuradnici->Align = alTop;
    bbSuradnici->SetCaption("Poslovni suradnici - &fizičke osobe");
    bbSuradnici->OnClick = [this](TObject* s) { bbSuradniciClick(s); };
    // The top panel is found by its component name and cast without a check, so it must already
    // exist as a TPanel under exactly this name.
    auto* paVrh = static_cast<TPanel*>(FindComponent("paVrh"));
    btVelikaSlova = MakeControl<TBitBtn>(this, paVrh, "btVelikaSlova", 660, 10, 96, 25);
    btVelikaSlova->SetCaption("Velika slova");
    btVelikaSlova->SetHint("Svi nazivi partnera u velika slova");
    btVelikaSlova->ShowHint = true;
    btVelikaSlova->OnClick = [this](TObject* s) { btVelikaSlovaClick(s); };

    NapraviPolja();

    bbPrijenos->OnClick = [this](TObject*) { Prijenos(); };
    // A double click hands the partner over only when some window is waiting for one; otherwise it
    // does nothing here.
    DBGrid1->OnDblClick = [this](TObject*) {
        if (Pozivatelj()) Prijenos();
    };
    // Going back to the entry page by hand while a bank is being chosen counts as giving up the
    // choice.
    PageControl->OnChange = [this](TObject*) {
        if (biraBanku_ && PageControl->ActivePage() == tsEkran) ZavrsiBiranjeBanke(false);
    };
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

// Creates the entry page. DodajPolje() and its relatives make each field together with its label,
// and `oznaka` then moves that label, so it can be called for a field only after the field exists.
void Tfm1500100Partneri::NapraviPolja()
{
    // Finds the label as "lb" plus the field name and changes only its left edge and width; top
    // and height stay as they were, which keeps it level with its field.
    const auto oznaka = [this](const std::string& polje, int lijevo, int sirina) {
        auto* l = static_cast<TLabel*>(FindComponent("lb" + polje));
        l->SetBounds(lijevo, l->Top(), sirina, l->Height());
        return l;
    };
    // Names are looked up with the search cursor, so neither the browsing position nor the edited
    // record moves. A blank or unknown code gives an empty name.
    const auto nazivPartnera = [this](const std::string& sifra) -> std::string {
        if (Trim(sifra).empty() || !NadjiPoIndeksu(Trazenje(), "", {KljucIzTeksta(sifra)})) return "";
        return Trazenje()->FieldByName("Naziv")->AsString();
    };
    const auto nazivOpcine = [this](const std::string& sifra) -> std::string {
        TTable* o = uredjivanje_.taOpcine;
        if (Trim(sifra).empty() || !NadjiPoIndeksu(o, "", {KljucIzTeksta(sifra)})) return "";
        return o->FieldByName("Naziv")->AsString();
    };

    // Left: who and where the partner is.
    DodajPolje("Sifra", "Šifra", 176, 8, 80)->TabStop = false;
    DodajPolje("Naziv", "Naziv", 176, 36, 326);
    oznaka("Naziv", 8, 166)->Font().Style = fsBold;
    DodajPolje("Ptt", "Pošta", 176, 64, 50);
    DodajPolje("Mjesto", "Mjesto", 282, 64, 220);
    // Mjesto shares its row with Ptt, which ends at 176 + 50 = 226. Its label therefore takes 236
    // to 280, just before the field at 282, and the field is left out of the loop below that puts
    // labels at 8.
    oznaka("Mjesto", 236, 44);
    DodajPolje("Ulica", "Ulica", 176, 92, 326);
    zemlja = DodajSifruPopisa("Zemlja", "Zemlja", 176, 120, "zemlja");
    DodajPolje("Telefon", "Telefon i fax", 176, 148, 326);
    djelatnost = DodajSifruPopisa("Djelatnost", "Djelatnost", 176, 176, "djelatnost");
    // A bank is itself a partner, so the picker of this field is this same register. Pokreni()
    // recognises that case and ZavrsiBiranjeBanke() ends it.
    banka = DodajPoljeSifre(
        "Banka", "Banka", 176, 204, [](const std::string& nacin) { Pozovi1500100Partneri(nacin); }, nazivPartnera);
    opcina = DodajPoljeSifre(
        "Opcina", "Općina", 176, 232, [](const std::string& nacin) { Pozovi1501100Opcine(nacin); }, nazivOpcine);
    porezniObveznik =
        DodajSifruPopisa("Porezni_obveznik", "Porezni obveznik prema PDV-u", 176, 260, "porezni_obveznik");
    for (const char* polje :
         {"Sifra", "Naziv", "Ptt", "Ulica", "Zemlja", "Telefon", "Djelatnost", "Banka", "Opcina", "Porezni_obveznik"})
        oznaka(polje, 8, 166);

    // Right: accounts, tax and statistics numbers, the keywords.
    DodajPolje("Ziro_racun1", "Žiro-račun 1", 700, 8, 250);
    oznaka("Ziro_racun1", 516, 180);
    DodajPolje("Ziro_racun2", "Žiro-račun 2", 700, 36, 250);
    oznaka("Ziro_racun2", 516, 180);
    DodajPolje("Rabat", "Rabat u veleprodaji", 700, 64, 100);
    oznaka("Rabat", 516, 180);
    DodajPolje("Maticni_broj", "Matični (porezni) broj ili JMBG", 700, 92, 150);
    oznaka("Maticni_broj", 516, 180);
    DodajPolje("Sifra_djelat", "Šifra i naziv djelatnosti (statistika)", 700, 120, 70);
    oznaka("Sifra_djelat", 516, 180);
    // Has no caption because it continues the row of Sifra_djelat: that field ends at 700 + 70 =
    // 770 and this one starts at 774.
    DodajPolje("Naziv_djelat", "", 774, 120, 166);
    DodajPolje("Filter", "Filter", 700, 148, 250)->SetCharCase(ecLowerCase);
    oznaka("Filter", 516, 180);
    Polje("Filter")->SetHint("Ključne riječi za izvještaje, odvojene s \";\"");
    Polje("Filter")->ShowHint = true;

    auto* lbMemo = MakeControl<TLabel>(this, sbEkran, "lbMemo", 8, 295, 120, 13);
    lbMemo->SetCaption("Zabilješke");
    reMemo = MakeControl<TDBRichEdit>(this, sbEkran, "reMemo", 176, 292, 764, 110);
    reMemo->SetDataField("Memo");
    reMemo->WantTabs = true;
    lbMemo->FocusControl = reMemo;
}

// Turns the tax code of the current row into its name. The key has two parts, the name of the code
// list and the code itself. The result is assigned in every case, so a null or unknown code shows
// as an empty text and not as the name left from another row.
void Tfm1500100Partneri::IzracunajPartnera()
{
    TData& d = pregled_;
    std::string naziv;
    const Variant sifra = d.taPartneriPorezni_obveznik->Value();
    if (!sifra.IsNull() && NadjiPoIndeksu(d.taVri_sif, "", {Variant("porezni_obveznik"), sifra}))
        naziv = d.taVri_sif->FieldByName("Naziv")->AsString();
    d.taPartnericfPorezni_obveznik->SetAsString(naziv);
}

// Uses fields of the same contact row only, so no other table has to be open or positioned when
// the row is calculated.
void Tfm1500100Partneri::IzracunajSuradnika()
{
    TTable* s = pregled_.taSuradnici;
    const auto polje = [s](const char* ime) { return s->FieldByName(ime)->AsString(); };
    s->FieldByName("cfSuradnik")
        ->SetAsString(polje("Titula") + " " + polje("Prezime") + " " + polje("Ime") + " " + polje("Funkcija"));
}

// A new partner starts with code 1, because Provjere() does not accept a null Porezni_obveznik.
void Tfm1500100Partneri::Zadano()
{
    Uredjivanje()->FieldByName("Porezni_obveznik")->SetAsInteger(1);
}

void Tfm1500100Partneri::Provjere()
{
    TTable* u = Uredjivanje();
    // a code taken meanwhile at another workstation gives way to the next free one
    ProvjeriKljuc("Neispravan unos u polje šifra, niste upisali podatak");
    const std::string naziv = u->FieldByName("Naziv")->AsString();
    if (naziv.empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Naziv"));
    // A new record has no old name; the empty text in its place differs from the entered name, so
    // the name is always checked against the others.
    const std::string stari = StariNaziv.IsNull() ? std::string() : StariNaziv.AsString();
    // The comparison ignores case, so changing "Alfa" to "ALFA" skips the search for duplicates,
    // which could otherwise find the very record being saved and reject it.
    if (AnsiUpperCase(naziv) != AnsiUpperCase(stari) && PostojiKljuc(Trazenje(), "naziv", {Variant(naziv)}))
        Odbij("Naziv već postoji", Polje("Naziv"));
    // The tax code must be present in the code list under "porezni_obveznik"; the check uses the
    // editing set's own cursor and leaves the one used by IzracunajPartnera() alone.
    const Variant porezni = u->FieldByName("Porezni_obveznik")->Value();
    if (porezni.IsNull() || !PostojiKljuc(uredjivanje_.taVri_sif, "", {Variant("porezni_obveznik"), porezni}))
        Odbij("Šifra ne postoji", porezniObveznik.sifra);
}

void Tfm1500100Partneri::Redoslijed(int izbor)
{
    // the browsing cursor alone: a record being edited keeps its cursor as it is
    Pregled()->SetIndexName(izbor == 1 ? "" : "naziv");
}

// Searching takes two steps. The search cursor first goes to the nearest match under the index
// chosen in cbTrazi, then the browsing cursor is brought to the same record. The two orders may
// differ: a search by code in a list sorted by name finds the code first and then locates that
// record's name.
void Tfm1500100Partneri::Trazi(const std::string& tekst)
{
    const std::string indeks = cbTrazi->ItemIndex() == 1 ? "" : "naziv";
    TTable* t = Trazenje();
    NadjiNajblizi(t, indeks, {Variant(tekst)});
    // The browsing cursor finds the record under its own order (a seek, not a walk):
    // by the unique name, or by the code.
    TTable* p = Pregled();
    if (p->IndexName() == "naziv")
        p->Locate("Naziv", {t->FieldByName("Naziv")->Value()}, loCaseInsensitive);
    else
        p->Locate("Sifra", {t->FieldByName("Sifra")->Value()});
}

void Tfm1500100Partneri::NakonStanja(bool uredjuje)
{
    reMemo->ReadOnly = !uredjuje;
    // The choice of a bank makes sense only while a partner is being edited, so leaving that state
    // cancels it. The call clears biraBanku_, which is why the flag is tested again below.
    if (biraBanku_ && !uredjuje) ZavrsiBiranjeBanke(false);
    if (biraBanku_) {
        // choosing the bank: Enter hands the partner over instead of saving
        bbPrijenos->SetEnabled(true);
        bbSpremisljedeci->SetEnabled(false);
    }
}

void Tfm1500100Partneri::NakonAktiviranja()
{
    // Contact persons are entered in a window of their own, so the side grid is read again
    // whenever this one is activated.
    Suradnici()->Refresh();
}

void Tfm1500100Partneri::Ispis()
{
    Pozovi1500102PartneriRepUpit(0);
}

void Tfm1500100Partneri::Pokreni(const UlazForme& ulaz)
{
    const TDataSetState s = Stanje();
    // True only when this window is asked to be a picker by itself with a record in edit or
    // insert; every other call goes straight to the base class.
    if (!ObicnaUporaba(ulaz.nacin) && ulaz.pozivatelj == this && (s == dsEdit || s == dsInsert)) {
        // The bank field opened this very window as its picker.
        if (!biraBanku_) {
            // Caller and caption are saved only on the first request. If the picker is asked for
            // again during the choice, Pozivatelj() may already be this window, and saving it
            // would lose the real caller.
            pozivateljPrije_ = Pozivatelj();
            naslovPrije_ = Caption();
        }
        biraBanku_ = true;
        PageControl->SetActivePage(tsTabela);
    }
    TfmRegistar::Pokreni(ulaz);
}

void Tfm1500100Partneri::ZavrsiBiranjeBanke(bool uzmi)
{
    // The key is read before anything else, while the browsing cursor still stands on the chosen
    // bank. The flag is cleared next, so page or state changes set off by the steps below cannot
    // start this method again.
    const Variant sifra = uzmi ? IzabraniKljuc() : Variant::Null();
    biraBanku_ = false;
    // Puts the window back into the use it had before: with the earlier caller if there was one,
    // otherwise as opened from the menu. The saved caption goes back after Pokreni(), so whatever
    // that call sets does not remain.
    UlazForme ulaz;
    ulaz.nacin = pozivateljPrije_ ? "" : "meni";
    ulaz.pozivatelj = pozivateljPrije_;
    TfmRegistar::Pokreni(ulaz);
    SetCaption(naslovPrije_);
    PageControl->SetActivePage(tsEkran);
    FokusNa(banka.sifra);
    if (uzmi) {
        // The bank passes through the same shared variables as a choice made for another window,
        // with this window as the receiver. On a cancelled choice they are left alone and the bank
        // field keeps its value.
        IzabranaVrijednost = sifra;
        PrimateljIzbora = this;
        PreuzmiIzabranuVrijednost(this);
    }
}

// Decides where the chosen partner goes. During a bank choice it goes into the bank field, and an
// empty list leaves the choice open. For the window class named below it is left in the shared
// variables. In all other cases the base class handles it.
void Tfm1500100Partneri::Prijenos()
{
    if (biraBanku_) {
        if (!Pregled()->IsEmpty()) ZavrsiBiranjeBanke(true);
        return;
    }
    TCustomForm* pozivatelj = Pozivatelj();
    if (pozivatelj && JeProzorKlase(pozivatelj, "Tfm0005000PromjenaPartnera") && !Pregled()->IsEmpty()) {
        // the firms window takes the partner when it is active again; this window goes
        IzabranaVrijednost = IzabraniKljuc();
        PrimateljIzbora = pozivatelj;
        Close();
        return;
    }
    bbPrijenosClick(nullptr);
}

void Tfm1500100Partneri::bbSuradniciClick(TObject*)
{
    Pozovi1500200Suradnici("", Polje("Sifra")->Text());
}

void Tfm1500100Partneri::btVelikaSlovaClick(TObject*)
{
    // The answer is the button's position counted from 1, so only "Promjena", the second one, goes
    // on; any other answer leaves before a lock is taken.
    if (PorukaDlg({"Obavijest"}, {"Prekid", "Promjena"}, "Promjena svih naziva u velika slova!?") != 2) return;
    if (!ZakljucajTablice({Brava()})) return;
    CekajProzor("otvori", {"Pričekajte", "Zamjena u toku..."});
    TTable* t = Trazenje();
    bool uspjelo = true;
    try {
        // one change: a failure on the way leaves every name as it was
        Transakcija promjena(t);
        // The walk covers all partners in order of code. Under the name index, each saved name
        // could move its record within the order being walked, and records could be passed over or
        // met twice.
        t->CancelRange();
        t->SetIndexName("");
        t->Refresh();
        for (t->First(); !t->Eof(); t->Next()) {
            const std::string naziv = t->FieldByName("Naziv")->AsString();
            const std::string velika = NazivVelikimSlovima(naziv);
            // Names already in the final form are not written, so a second run over converted
            // names saves no record.
            if (velika == naziv) continue;
            t->Edit();
            t->FieldByName("Naziv")->SetAsString(velika);
            t->Post();
        }
        promjena.Potvrdi();
    } catch (const std::exception&) {
        // The Transakcija object was destroyed while leaving the try block, before this point.
        // What remains is a record possibly still in edit, which is cancelled so that the refresh
        // below starts from a browsing cursor.
        uspjelo = false;
        if (t->State() != dsBrowse) t->Cancel();
    }
    // Reached after success and after a caught failure alike, so the lock is released and the
    // waiting window closed before the message can hold the user up.
    OtkljucajTablice({Brava()});
    CekajProzor("zatvori", {});
    t->Refresh();
    // The names were changed through the search cursor; the browsing one has to read them again to
    // show them.
    Pregled()->Refresh();
    if (!uspjelo)
        PorukaDlg(
            {"", "greska"}, {"OK"}, "Promjena naziva u velika slova nije uspjela, nazivi su ostali nepromijenjeni!");
}

}  // namespace kontaro
