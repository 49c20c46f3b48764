// Firms and business years of the installation.
#include "kontaro/shell/_0005000PromjenaPartnera.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/data/Shema.h"
#include "kontaro/shell/_0002500Indeksi.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/db/ServerSettings.h"
#include "platform/db/TableUpkeep.h"
#include "platform/vcl/Application.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <random>

namespace kontaro {

namespace fs = std::filesystem;

namespace {

// Both limits are themselves valid years. The range also shuts out 0, which GodinaIzUpita returns
// for text that is not a number.
constexpr int kNajranijaGodina = 1900;
constexpr int kNajkasnijaGodina = 2500;

// Makes a control through MakeControl and sets a caption only when one is given. Where a control
// must show no text at all, as with paTipke and paUpit, the caller clears the caption itself.
template <class T>
T* Kontrola(TComponent* vlasnik, TWinControl* roditelj, const char* ime, int l, int t, int w, int h,
            const std::string& natpis = {})
{
    T* k = MakeControl<T>(vlasnik, roditelj, ime, l, t, w, h);
    if (!natpis.empty()) k->SetCaption(natpis);
    return k;
}

TColumn* Stupac(TDBGrid* grid, const char* polje, const char* naslov, int sirina)
{
    TColumn* c = grid->Columns().Add();
    c->FieldName = polje;
    c->Title.SetCaption(naslov);
    c->SetWidth(sirina);
    c->ReadOnly = true;
    return c;
}

// Runs its work when a handler ends, however it ends.
struct PoIzlasku {
    std::function<void()> posao;
    // A destructor may not let an exception out, so the work given here must not throw, and posao
    // must not be left empty.
    ~PoIzlasku() { posao(); }
};

// Closes the wait window when a handler ends, however it ends.
struct ZatvoriCekanje {
    ~ZatvoriCekanje()
    {
        // The test is needed because Poruka and PreuzmiNadzor may already have closed the wait
        // window before the handler ends.
        if (CekajOtvoren) CekajProzor("zatvori", {});
    }
};

// Closes the wait window before showing the message, so handlers can report from the middle of
// their work without closing it first. A wait window that is needed after the message has to be
// opened again.
void Poruka(const std::vector<std::string>& naslov, const std::string& tekst)
{
    if (CekajOtvoren) CekajProzor("zatvori", {});
    PorukaDlg(naslov, {"OK"}, tekst);
}

void Greska(const std::string& tekst)
{
    Poruka({"Greška", "greska"}, tekst);
}

// A name in the temporary directory that no table there has: "TMPfirme" + 0..99999.
std::string SlobodnoIme(TTable* t, const std::string& osnova)
{
    // Seeded once for the whole program run; later calls carry on the same sequence.
    static std::mt19937 slucajno{std::random_device{}()};
    std::uniform_int_distribution<int> broj(0, 99999);
    for (;;) {
        // The name is set on the table object itself, so on return t already bears the free name.
        // KreirajRadneTablice relies on this and ignores the returned string.
        t->SetTableName(osnova + std::to_string(broj(slucajno)));
        if (!t->Exists()) return t->TableName();
    }
}

std::string Disk(const std::string& put)
{
    return MapPath(put);
}

// Removes a directory made here with everything in it (its tables on a server too).
void Ukloni(const std::string& mapa)
{
    try {
        // Both steps are best effort. An exception from the first is swallowed so that the second
        // still runs, and its error code is not looked at. Callers are already reporting a failure
        // of their own.
        DeleteDataDirectory(Disk(mapa));
    } catch (const std::exception&) {}
    std::error_code greska;
    fs::remove_all(Disk(mapa), greska);
}

// The line that tells why a copy failed, where the person can mend it: a
// full disk (or a file bigger than the disk or the account allows).
std::string UzrokGreske(const std::error_code& greska)
{
    // std::errc has no constant for an exceeded quota, so EDQUOT is compared by its plain number.
    if (greska == std::errc::no_space_on_device || greska == std::errc::file_too_large || greska.value() == EDQUOT)
        return "\r\nNa disku nema dovoljno mjesta.";
    return {};
}

// Every plain file of a template copied into a directory that this call
// makes; on failure `uzrok` gets the line that tells why, where one can.
bool KopirajPredlozak(const std::string& predlozak, const std::string& mapa, std::string* uzrok = nullptr)
{
    // A failed CreateDir leaves uzrok untouched. If copying fails later, the partly filled
    // directory stays behind, and the caller has to remove it with Ukloni.
    if (!CreateDir(mapa)) return false;
    try {
        CopyDataDirectory(Disk(predlozak), Disk(mapa));
        return true;
    } catch (const fs::filesystem_error& greska) {
        if (uzrok) *uzrok = UzrokGreske(greska.code());
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// Where a new firm or year is built: beside its place, moved in whole once
// every copy succeeded. On a server the directories' paths name their
// tables, so there it is built in place and removed again on failure.
std::string MjestoIzrade(const std::string& konacno, const std::string& roditelj, const std::string& vrsta)
{
    // For firm 12 and process 4321 the result is "novaFirma12-4321" inside the data directory. The
    // process number keeps two running programs apart, and since the name does not begin with
    // "partner" or "godina", a leftover is not picked up as a firm or year by UcitajFirme and
    // UcitajGodine.
    if (DirectoryOnServer(Disk(roditelj))) return konacno;
    return roditelj + "\\" + vrsta + "-" + std::to_string(::getpid());
}

bool Premjesti(const std::string& izrada, const std::string& konacno)
{
    // Equal paths mean that the directory was built in place, as MjestoIzrade chooses on a server,
    // so there is nothing to move.
    if (izrada == konacno) return true;
    std::error_code greska;
    // Both paths have the same parent directory, so this is a plain change of name: the new firm
    // or year appears under its final name complete, not file by file.
    fs::rename(Disk(izrada), Disk(konacno), greska);
    return !greska;
}

// The first table of a directory of this kind that does not open there (a
// template missing its data file, or a damaged one); empty when all open.
std::string NeotvorenaTablica(const std::string& mapa, int vrsta)
{
    // Opens the tables one after another and stops at the first that throws. The cause of the
    // exception is dropped; the caller gets just the table's name for its message.
    for (const OpisTablice* opis : TabliceDirektorija(vrsta)) {
        try {
            TTable t;
            t.SetDatabaseName(mapa);
            t.SetTableName(std::string(opis->tablica));
            t.Open();
        } catch (const std::exception&) {
            return std::string(opis->tablica);
        }
    }
    return {};
}

std::string NeOtvaraSe(const std::string& tablica)
{
    return "Kreiranje poslovne godine nije uspjelo !\r\nTablica nove godine se ne može otvoriti: " + tablica;
}

// Surrounding blanks are allowed. The returned number means something only when ispravan comes
// back true, so callers test that first.
int BrojIzTeksta(const std::string& tekst, bool& ispravan)
{
    int broj = 0;
    ispravan = TryStrToInt(Trim(tekst), broj);
    return broj;
}

}  // namespace

bool IspravnaPoslovnaGodina(int godina)
{
    return godina >= kNajranijaGodina && godina <= kNajkasnijaGodina;
}

// Builds the controls, connects the handlers, then opens the data. The order at the end matters:
// the working tables must exist and be filled before the grids are bound to them, and the data
// change handlers come last, so PrikaziStanje does not run for the rows added while loading.
Tfm0005000PromjenaPartnera::Tfm0005000PromjenaPartnera(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Matične firme i poslovne godine");
    HelpContext = 500000;
    SetBounds(0, 0, 760, 520);

    gbTekuca = Kontrola<TGroupBox>(this, this, "gbTekuca", 8, 8, 400, 58, "Aktivna firma i godina");
    lbPartnerTekuci = Kontrola<TLabel>(this, gbTekuca, "lbPartnerTekuci", 10, 18, 380, 16);
    lbGodinaTekuca = Kontrola<TLabel>(this, gbTekuca, "lbGodinaTekuca", 10, 36, 380, 16);
    gbStalna = Kontrola<TGroupBox>(
        this, this, "gbStalna", 8, 72, 400, 58, "Aktivna firma i poslovna godina kod svakog ulaska u program");
    lbPartnerStalni = Kontrola<TLabel>(this, gbStalna, "lbPartnerStalni", 10, 18, 380, 16);
    lbGodinaStalna = Kontrola<TLabel>(this, gbStalna, "lbGodinaStalna", 10, 36, 380, 16);
    for (auto [lijevo, vrh, tekst] :
         std::initializer_list<std::tuple<int, int, const char*>>{{8, 140, "Ukupno otvorenih firmi-partnera"},
                                                                  {8, 158, "Ukupno poslovnih godina za firmu"},
                                                                  {8, 176, "Ukupno godina za sve firme"}})
        Kontrola<TLabel>(this, this, "", lijevo, vrh, 230, 16, tekst);
    lbBrojFirmi = Kontrola<TLabel>(this, this, "lbBrojFirmi", 250, 140, 80, 16);
    lbBrojGodina = Kontrola<TLabel>(this, this, "lbBrojGodina", 250, 158, 80, 16);
    lbBrojGodinaSvi = Kontrola<TLabel>(this, this, "lbBrojGodinaSvi", 250, 176, 80, 16);

    dgFirme = Kontrola<TDBGrid>(this, this, "dgFirme", 8, 200, 290, 230);
    dgGodine = Kontrola<TDBGrid>(this, this, "dgGodine", 304, 200, 104, 230);
    // Whole rows are selected and editing is off, since the grids serve just to choose a firm and
    // a year.
    for (TDBGrid* g : {dgFirme, dgGodine}) g->Options = (g->Options | dgRowSelect) & ~unsigned(dgEditing);

    bbIzlaz = Kontrola<TBitBtn>(this, this, "bbIzlaz", 640, 8, 108, 26, "I&zlaz");
    paTipke = Kontrola<TPanel>(this, this, "paTipke", 420, 40, 332, 390);
    paTipke->SetCaption("");
    const struct {
        int vrh;
        const char* naslov;
    } skupine[] = {{8, " PROMJENA "}, {128, " OTVARANJE "}, {248, " BRISANJE !!!"}};
    for (const auto& s : skupine)
        Kontrola<TLabel>(this, paTipke, "", 12, s.vrh, 300, 16, s.naslov)->Font().Style = fsBold;
    bbPromjena = Kontrola<TBitBtn>(this, paTipke, "bbPromjena", 12, 28, 150, 30, "&Trenutna promj.");
    bbStalnaPromjena = Kontrola<TBitBtn>(this, paTipke, "bbStalnaPromjena", 170, 28, 150, 30, "Stalna promj.");
    bbOtvoriGodinu = Kontrola<TBitBtn>(this, paTipke, "bbOtvoriGodinu", 12, 148, 150, 30, "Otvori godinu");
    bbOtvoriFirmu = Kontrola<TBitBtn>(this, paTipke, "bbOtvoriFirmu", 170, 148, 150, 30, "Otvori firmu");
    bbObrisiGodinu = Kontrola<TBitBtn>(this, paTipke, "bbObrisiGodinu", 12, 268, 150, 30, "Obriši godinu");
    bbObrisiFirmu = Kontrola<TBitBtn>(this, paTipke, "bbObrisiFirmu", 170, 268, 150, 30, "Obriši firmu");

    // The request for a new firm or year, centred in the button panel; hidden at first.
    paUpit = Kontrola<TPanel>(this, paTipke, "paUpit", 8, 70, 316, 250);
    paUpit->SetCaption("");
    paUpit->BevelOuter = bvRaised;
    Kontrola<TLabel>(this, paUpit, "", 10, 10, 280, 16, "Partner za otvaranje");
    dePartner = Kontrola<TEdit>(this, paUpit, "dePartner", 10, 28, 80, 22);
    btPartner = Kontrola<TButton>(this, paUpit, "btPartner", 94, 28, 24, 22, "...");
    edPartner = Kontrola<TEdit>(this, paUpit, "edPartner", 122, 28, 168, 22);
    edPartner->ReadOnly = true;
    edPartner->TabStop = false;
    Kontrola<TLabel>(this, paUpit, "", 10, 60, 280, 16, "Poslovna godina za otvaranje");
    deGodina = Kontrola<TEdit>(this, paUpit, "deGodina", 10, 78, 80, 22);
    bbOtvaranje = Kontrola<TBitBtn>(this, paUpit, "bbOtvaranje", 10, 200, 140, 30, "&Otvaranje");
    bbOdustani = Kontrola<TBitBtn>(this, paUpit, "bbOdustani", 166, 200, 140, 30, "O&dustani");
    paUpit->SetVisible(false);

    lbUpozorenje = Kontrola<TLabel>(this, this, "lbUpozorenje", 8, 440, 740, 16, "Upozorenje");
    lbUpozorenje->Font().Style = fsBold;
    lbUpozorenje->Font().Color = clRed;
    Kontrola<TLabel>(this,
                     this,
                     "",
                     8,
                     458,
                     740,
                     16,
                     "Bilo kakve operacije na partnerima i godinama možete raditi samo ako nemate otvorenih drugih "
                     "prozora");

    bbIzlaz->OnClick = [this](TObject* s) { bbIzlazClick(s); };
    bbPromjena->OnClick = [this](TObject* s) { bbPromjenaClick(s); };
    bbStalnaPromjena->OnClick = [this](TObject* s) { bbStalnaPromjenaClick(s); };
    bbOtvoriGodinu->OnClick = [this](TObject* s) { bbOtvoriGodinuClick(s); };
    bbOtvoriFirmu->OnClick = [this](TObject* s) { bbOtvoriFirmuClick(s); };
    bbOtvaranje->OnClick = [this](TObject* s) { bbOtvaranjeClick(s); };
    bbOdustani->OnClick = [this](TObject* s) { bbOdustaniClick(s); };
    bbObrisiGodinu->OnClick = [this](TObject* s) { bbObrisiGodinuClick(s); };
    bbObrisiFirmu->OnClick = [this](TObject* s) { bbObrisiFirmuClick(s); };
    dePartner->OnChange = [this](TObject* s) { dePartnerChange(s); };
    dePartner->OnKeyPress = [this](TObject* s, TChar& k) { dePartnerKeyPress(s, k); };
    btPartner->OnClick = [this](TObject* s) { btPartnerClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    // The exit button doubles as the flag for closing. PrikaziUpit disables it while the request
    // panel is shown, so the window cannot be closed by other means either until the request is
    // finished or given up.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled(); };
    // The window is freed on closing, which runs the destructor and with it the removal of the
    // working tables.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };

    CekajProzor("otvori", {"Pričekajte", "Pripremam podatke..."});
    ZatvoriCekanje zatvori;
    // Two sets of table objects work on the same two working tables. prikaz_ feeds the grids, and
    // its years are limited to the selected firm. provjera_ has no such link, so it is used to add
    // rows, look up keys and count over all firms without moving the grids.
    prikaz_ = std::make_unique<TData>();
    provjera_ = std::make_unique<TData>();
    OtvoriTablicu(prikaz_->taPartneri, PutSkupne);
    OtvoriTablicu(prikaz_->taSistem, PutSistem);
    KreirajRadneTablice();
    UcitajFirme();

    Firme()->SetIndexName("naziv");
    Firme()->First();
    // From here on Godine() holds just the years of the firm selected in dgFirme. Code that needs
    // the years of every firm has to go through provjera_.
    Godine()->SetMasterSource(prikaz_->dsMaticneFirme);
    Godine()->SetMasterFields("sifra");
    dgFirme->SetDataSource(prikaz_->dsMaticneFirme);
    dgGodine->SetDataSource(prikaz_->dsMaticneGodine);
    Stupac(dgFirme, "sifra", "Šira", 60);
    Stupac(dgFirme, "naziv", "Naziv", 200);
    Stupac(dgGodine, "godina", "Poslovna godina", 90);
    for (TDataSource* izvor : {prikaz_->dsMaticneFirme, prikaz_->dsMaticneGodine})
        izvor->OnDataChange = [this](TDataSource&, TField*) { PrikaziStanje(); };
}

Tfm0005000PromjenaPartnera::~Tfm0005000PromjenaPartnera()
{
    // The order is to drop the pending choice, delete the working tables, then release the
    // supervision. An exception must not leave a destructor, hence the catch, and the last step
    // still runs after a failed delete.
    ZaboraviIzborZa(this);
    try {
        ObrisiRadneTablice();
    } catch (const std::exception&) {
        // the working tables of a window that goes are of no use to anyone
    }
    OtpustiNadzor();
}

TTable* Tfm0005000PromjenaPartnera::Firme() const
{
    return prikaz_->taMaticneFirme;
}
TTable* Tfm0005000PromjenaPartnera::Godine() const
{
    return prikaz_->taMaticneGodine;
}

// Makes two tables in the temporary directory under free random names, so several windows or
// programs can each have their own. Names, fields and indexes must be set before CreateTable, and
// both tables must exist before provjera_ opens them by the same names.
void Tfm0005000PromjenaPartnera::KreirajRadneTablice()
{
    TTable* firme = prikaz_->taMaticneFirme;
    TTable* godine = prikaz_->taMaticneGodine;
    for (TTable* t : {firme, godine}) t->SetDatabaseName(PutTemp);
    SlobodnoIme(firme, "TMPfirme");
    firme->FieldDefs().Add("sifra", ftInteger);
    firme->FieldDefs().Add("naziv", ftString, 60);
    firme->IndexDefs().Add("", "sifra", TIndexOptions(ixPrimary | ixUnique));
    firme->IndexDefs().Add("naziv", "naziv", ixCaseInsensitive);
    firme->CreateTable();
    SlobodnoIme(godine, "TMPgodine");
    godine->FieldDefs().Add("sifra", ftInteger);
    godine->FieldDefs().Add("godina", ftInteger);
    // The unique pair lets one firm have many years but each year once. It is also the key that
    // NovaGodina searches with FindKey({sifra, godina}).
    godine->IndexDefs().Add("", "sifra;godina", TIndexOptions(ixPrimary | ixUnique));
    godine->CreateTable();
    for (TTable* t : {firme, godine}) t->Open();

    provjera_->taMaticneFirme->SetTableName(firme->TableName());
    provjera_->taMaticneGodine->SetTableName(godine->TableName());
    OtvoriTablice({provjera_->taMaticneFirme, provjera_->taMaticneGodine}, PutTemp);
}

// Writes through provjera_, so the row is not certain to show in the grid until the caller
// refreshes Firme(). The same holds for DodajGodinu and Godine().
void Tfm0005000PromjenaPartnera::DodajFirmu(int sifra, const std::string& naziv)
{
    TTable* firme = provjera_->taMaticneFirme;
    firme->Append();
    firme->FieldByName("sifra")->SetAsInteger(sifra);
    firme->FieldByName("naziv")->SetAsString(naziv);
    firme->Post();
}

void Tfm0005000PromjenaPartnera::DodajGodinu(int sifra, int godina)
{
    TTable* godine = provjera_->taMaticneGodine;
    godine->Append();
    godine->FieldByName("sifra")->SetAsInteger(sifra);
    godine->FieldByName("godina")->SetAsInteger(godina);
    godine->Post();
}

// The list of firms comes from the directories on disk, not from a table. "partner12" loses its
// first 7 characters and gives firm 12, while a name whose rest is not a number is skipped. A firm
// whose partner record is gone is still listed under a substitute name, so its books stay
// reachable.
void Tfm0005000PromjenaPartnera::UcitajFirme()
{
    for (const std::string& ime : PopisMapa(PutPrograma + "data\\partner*")) {
        bool broj = false;
        const int sifra = BrojIzTeksta(ime.substr(7), broj);
        if (!broj) continue;  // not a firm's directory
        std::string naziv;
        if (prikaz_->taPartneri->FindKey({sifra})) {
            naziv = prikaz_->taPartneri->FieldByName("Naziv")->AsString();
        } else {
            PorukaDlg({"", "greska_velika"}, {"OK"}, "Obrisali ste partnera, za kojeg vodite knjige, iz popisa !");
            naziv = "Ovog partnera ste obrisali iz popisa";
        }
        DodajFirmu(sifra, naziv);
        UcitajGodine(sifra, PutPrograma + "data\\" + ime);
    }
    Firme()->Refresh();
    Godine()->Refresh();
}

void Tfm0005000PromjenaPartnera::UcitajGodine(int firma, const std::string& mapaFirme)
{
    // "godina" has 6 characters, so "godina2024" gives 2024. Directories with another ending are
    // left out of the list.
    for (const std::string& ime : PopisMapa(mapaFirme + "\\godina*")) {
        bool broj = false;
        const int godina = BrojIzTeksta(ime.substr(6), broj);
        if (broj) DodajGodinu(firma, godina);
    }
}

// Moves taPartneri to the record found, so code that still needs its current record must read it
// before calling this. Text that is not a number, an empty one included, and an unknown code give
// the text of the setting "nema_podatka".
std::string Tfm0005000PromjenaPartnera::NazivPartnera(const std::string& sifra)
{
    bool broj = false;
    const int s = BrojIzTeksta(sifra, broj);
    if (broj && prikaz_->taPartneri->FindKey({s})) return prikaz_->taPartneri->FieldByName("Naziv")->AsString();
    return CitajSistem("nema_podatka");
}

void Tfm0005000PromjenaPartnera::PrikaziStanje()
{
    // Runs on data changes in either grid's source, which can also come while a table is not open;
    // the counts below need both open.
    if (!Firme()->Active() || !Godine()->Active()) return;
    const std::string stalni = CitajSistem("tekuci_partner");
    lbPartnerTekuci->SetCaption(TekuciPartner + " - " + NazivPartnera(TekuciPartner));
    lbGodinaTekuca->SetCaption(TekucaGodina);
    lbPartnerStalni->SetCaption(stalni + " - " + NazivPartnera(stalni));
    lbGodinaStalna->SetCaption(CitajSistem("tekuca_godina"));
    lbBrojFirmi->SetCaption(std::to_string(Firme()->RecordCount()));
    // Godine() counts the years of the selected firm, while provjera_ in the next line counts
    // those of all firms. With firms of 2 and 3 years, the first shows 2 or 3 and the second 5.
    lbBrojGodina->SetCaption(std::to_string(Firme()->IsEmpty() ? 0 : Godine()->RecordCount()));
    lbBrojGodinaSvi->SetCaption(std::to_string(provjera_->taMaticneGodine->RecordCount()));
}

// Both sets of objects are closed before anything is deleted, because each working table is open
// twice. Tables without a name or not on disk are passed over.
void Tfm0005000PromjenaPartnera::ObrisiRadneTablice()
{
    for (TData* d : {provjera_.get(), prikaz_.get()})
        for (TTable* t : {d->taMaticneGodine, d->taMaticneFirme})
            if (t->Active()) t->Close();
    for (TTable* t : {prikaz_->taMaticneGodine, prikaz_->taMaticneFirme})
        if (!t->TableName().empty() && t->Exists()) t->DeleteTable();
}

void Tfm0005000PromjenaPartnera::FormShow(TObject*)
{
    PrikaziStanje();
    bool broj = false;
    const int firma = BrojIzTeksta(TekuciPartner, broj);
    // The firm is located before the year, since moving to the firm decides which years Godine()
    // holds.
    if (broj) Firme()->Locate("sifra", std::vector<Variant>{firma});
    const int godina = BrojIzTeksta(TekucaGodina, broj);
    if (broj) Godine()->Locate("godina", std::vector<Variant>{godina});
}

// Changes are allowed when there is no main window, when this is the main window, or when the main
// window is not an MDI one. Otherwise exactly one child window may count as open, normally this
// one; a second visible window makes it 2 and blocks the changes.
bool Tfm0005000PromjenaPartnera::IzmjeneDozvoljene() const
{
    TCustomForm* glavna = Application->MainForm();
    if (!glavna || glavna == this || glavna->FormStyle() != fsMDIForm) return true;
    // A window closed is hidden first and freed later, and a picker handing
    // back its code closes right after: neither counts.
    int otvoreni = 0;
    for (int i = 0; i < glavna->MDIChildCount(); ++i) {
        const TCustomForm* dijete = glavna->MDIChildren(i);
        if (dijete->Visible() && dijete != IzbornikNaZatvaranju) ++otvoreni;
    }
    return otvoreni == 1;
}

// The six main buttons and bbOtvaranje are never enabled together: the former need the request
// panel hidden, the latter needs it shown. Both also need dozvoljeno.
void Tfm0005000PromjenaPartnera::OmoguciTipke(bool dozvoljeno)
{
    for (TBitBtn* b : {bbPromjena, bbStalnaPromjena, bbOtvoriGodinu, bbOtvoriFirmu, bbObrisiGodinu, bbObrisiFirmu})
        b->SetEnabled(dozvoljeno && !upitVidljiv_);
    bbOtvaranje->SetEnabled(dozvoljeno && upitVidljiv_);
    lbUpozorenje->SetCaption(dozvoljeno ? "Upozorenje" : "Upozorenje: NISU DOZVOLJENE IZMJENE");
}

// Activation is the moment when a picker's choice is taken over. The buttons are worked out again
// here because other windows may have been opened or closed in the meantime.
void Tfm0005000PromjenaPartnera::FormActivate(TObject*)
{
    PreuzmiIzabranuVrijednost(this);
    OmoguciTipke(IzmjeneDozvoljene());
}

void Tfm0005000PromjenaPartnera::PrikaziUpit(bool prikazi)
{
    // The flag has to be set before OmoguciTipke, which reads it to decide which buttons to
    // enable.
    upitVidljiv_ = prikazi;
    paUpit->SetVisible(prikazi);
    bbIzlaz->SetEnabled(!prikazi);
    OmoguciTipke(IzmjeneDozvoljene());
}

void Tfm0005000PromjenaPartnera::bbIzlazClick(TObject*)
{
    Close();
}

// Switches the firm and year for this run of the program and leaves the stored settings alone. If
// the selection is already current it returns without a message, which bbStalnaPromjenaClick
// depends on.
void Tfm0005000PromjenaPartnera::bbPromjenaClick(TObject*)
{
    if (Firme()->IsEmpty() || Godine()->IsEmpty()) return;
    const std::string sifra = Firme()->FieldByName("sifra")->AsString();
    const std::string godina = Godine()->FieldByName("godina")->AsString();
    if (sifra == TekuciPartner && godina == TekucaGodina) return;
    CekajProzor("otvori", {"Pričekajte", "Promjena u toku..."});
    ZatvoriCekanje zatvori;
    // PostaviFirmuIGodinu takes no arguments, so both globals are set before it is called.
    TekuciPartner = sifra;
    TekucaGodina = godina;
    PostaviFirmuIGodinu();
    PrikaziStanje();
    Poruka({"Obavijest", "spremanje_podataka"},
           Firme()->FieldByName("naziv")->AsString() + " god. " + godina +
               " su postavljeni kao aktivni do izlaska iz programa!");
}

void Tfm0005000PromjenaPartnera::bbStalnaPromjenaClick(TObject* Sender)
{
    if (Firme()->IsEmpty() || Godine()->IsEmpty()) return;
    // After this call the globals equal the selected pair, whether it had to switch or not, so the
    // loop below can store them. The wait window is opened again because the call closes its own.
    bbPromjenaClick(Sender);
    CekajProzor("otvori", {"Pričekajte", "Promjena u toku..."});
    ZatvoriCekanje zatvori;
    TTable* sistem = prikaz_->taSistem;
    // The names are the keys of the settings table. The two values stored here are also the ones
    // that the delete handlers compare with to protect the start-up firm and year.
    for (auto [naziv, vrijednost] : {std::pair{"tekuci_partner", TekuciPartner}, {"tekuca_godina", TekucaGodina}}) {
        if (!sistem->FindKey({naziv})) continue;  // only a setting that exists is written
        sistem->Edit();
        sistem->FieldByName("vrijednost")->SetAsString(vrijednost);
        sistem->Post();
    }
    PrikaziStanje();
    Poruka({"Obavijest", "spremanje_podataka"},
           Firme()->FieldByName("naziv")->AsString() + " god. " + TekucaGodina +
               " će biti stalan partner i godina kod svakog ulaska u program!");
}

void Tfm0005000PromjenaPartnera::bbOtvoriGodinuClick(TObject*)
{
    PrikaziUpit(true);
    dePartner->SetText(TekuciPartner);
    // Locks the request to the current firm. The disabled field also tells bbOtvaranjeClick that a
    // year, not a firm, is to be opened.
    dePartner->SetEnabled(false);
    btPartner->SetEnabled(false);
    bool broj = false;
    const int godina = BrojIzTeksta(TekucaGodina, broj);
    // Offers the year after the current one, such as 2025 when 2024 is active, or an empty field
    // if the current year is not a number.
    deGodina->SetText(broj ? std::to_string(godina + 1) : "");
    deGodina->SetFocus();
}

void Tfm0005000PromjenaPartnera::bbOtvoriFirmuClick(TObject*)
{
    PrikaziUpit(true);
    // An enabled partner field is what makes bbOtvaranjeClick choose NovaFirma, so it must be set
    // on each opening: the previous request may have disabled it.
    dePartner->SetEnabled(true);
    btPartner->SetEnabled(true);
    dePartner->SetText("");
    deGodina->SetText(TekucaGodina);
    dePartner->SetFocus();
}

void Tfm0005000PromjenaPartnera::bbOdustaniClick(TObject*)
{
    PrikaziUpit(false);
}

void Tfm0005000PromjenaPartnera::dePartnerChange(TObject*)
{
    bool broj = false;
    BrojIzTeksta(dePartner->Text(), broj);
    // Text that is not a number is cleared as a whole, so "12a" becomes empty. The test for empty
    // text keeps the change caused by the clearing from clearing again.
    if (!broj && !dePartner->Text().empty()) dePartner->SetText("");
    edPartner->SetText(NazivPartnera(dePartner->Text()));
}

void Tfm0005000PromjenaPartnera::dePartnerKeyPress(TObject*, TChar& Key)
{
    // Works on a copy, so the typed key in Key is passed on unchanged to the picker as its first
    // search character. Key 10, the line feed, does not open it.
    TChar tipka = Key;
    if (tipka == 10 || !TipkaOtvaraIzbornik(tipka) || !FormaPostoji("Tfm1500100Partneri")) return;
    std::string znak;
    AppendUtf8(znak, Key);
    Pozovi1500100Partneri(znak);
}

void Tfm0005000PromjenaPartnera::btPartnerClick(TObject*)
{
    dePartner->SetFocus();
    Pozovi1500100Partneri("");
}

// Gives 0 for text that is not a number; IspravnaPoslovnaGodina refuses it, so callers need one
// check for both cases.
int Tfm0005000PromjenaPartnera::GodinaIzUpita()
{
    bool broj = false;
    const int godina = BrojIzTeksta(deGodina->Text(), broj);
    return broj ? godina : 0;
}

// Closes the wait window as well, so the delete handlers open theirs after this call. The result
// is kept in nadzor_, and a caller that gets false must stop.
bool Tfm0005000PromjenaPartnera::PreuzmiNadzor()
{
    if (CekajOtvoren) CekajProzor("zatvori", {});
    nadzor_ = PreuzmiNadzorNadProgramom();
    return nadzor_;
}

// Can be called repeatedly: once nadzor_ is false it does nothing. Handlers therefore release
// early, and the guard or the destructor may safely call it again.
void Tfm0005000PromjenaPartnera::OtpustiNadzor()
{
    if (nadzor_) OtpustiNadzorNadProgramom();
    nadzor_ = false;
}

void Tfm0005000PromjenaPartnera::bbOtvaranjeClick(TObject*)
{
    bbOtvaranje->Default = true;
    if (dePartner->Enabled())
        NovaFirma();
    else
        NovaGodina();
}

// Checks the input, takes the supervision, builds the firm with its first year and shared
// directory, moves it into place, tests the tables and then records it in the working tables. Each
// failure after the building has begun removes what was made, so no half firm remains listed.
void Tfm0005000PromjenaPartnera::NovaFirma()
{
    CekajProzor("otvori", {"", "Kreiranje poslovnog partnera i tekuće godine!"});
    ZatvoriCekanje zatvori;
    bool broj = false;
    const int sifra = BrojIzTeksta(dePartner->Text(), broj);
    if (!broj || !prikaz_->taPartneri->FindKey({sifra})) {
        Greska("Partner ne postoji u popisu !");
        dePartner->SetFocus();
        return;
    }
    if (provjera_->taMaticneFirme->FindKey({sifra})) {
        Greska("Partner je već otvoren !");
        dePartner->SetFocus();
        return;
    }
    const int godina = GodinaIzUpita();
    if (!IspravnaPoslovnaGodina(godina)) {
        Greska("Neispravna poslovna godina !");
        deGodina->SetFocus();
        return;
    }
    if (!PreuzmiNadzor()) return;
    PoIzlasku otpusti{[this] { OtpustiNadzor(); }};

    const std::string kod = std::to_string(sifra);
    const std::string data = PutPrograma + "data";
    const std::string firma = data + "\\partner" + kod;
    const std::string izrada = MjestoIzrade(firma, data, "novaFirma" + kod);
    // The test for an existing directory must come before any building. On a server izrada is the
    // final path itself, and a later Ukloni would otherwise delete data that was there before.
    // This branch removes nothing for the same reason.
    if (DirectoryExists(firma) || !CreateDir(izrada)) {
        Poruka({"Greška", "greska_velika"}, "Kreiranje direktorija za poslovnog partnera nije uspjelo !");
        return;
    }
    // KreirajGodinu reports its own failure first; the message here adds what that means for the
    // firm.
    if (!KreirajGodinu(kod, izrada + "\\godina" + std::to_string(godina))) {
        Ukloni(izrada);
        Poruka({"", "greska_velika"}, "Partner je obrisan jer se nije mogla kreirati poslovna godina za njega !");
        return;
    }
    std::string uzrok;
    // The move stands last in the condition, so it is tried only after the copy has succeeded. If
    // the move fails, uzrok is still empty and the message has no added line.
    if (!KopirajPredlozak(PutPrograma + "data\\praznePar", izrada + "\\skupnepar", &uzrok) ||
        !Premjesti(izrada, firma)) {
        Ukloni(izrada);
        Poruka({"Greška", "greska_velika"}, "Kreiranje direktorija za poslovnog partnera nije uspjelo !" + uzrok);
        return;
    }
    // Tested at the final place, after the move, so what has to be removed on failure is firma and
    // no longer izrada.
    if (const std::string tablica = NeotvorenaTablica(firma + "\\godina" + std::to_string(godina), vdGodina);
        !tablica.empty()) {
        Ukloni(firma);
        Greska(NeOtvaraSe(tablica));
        Poruka({"", "greska_velika"}, "Partner je obrisan jer se nije mogla kreirati poslovna godina za njega !");
        return;
    }

    // Reads the name from the record that FindKey found at the start. It has to be read before the
    // refreshes below, because they can set off PrikaziStanje, which moves taPartneri to other
    // partners.
    DodajFirmu(sifra, prikaz_->taPartneri->FieldByName("Naziv")->AsString());
    DodajGodinu(sifra, godina);
    Firme()->Refresh();
    Godine()->Refresh();
    Firme()->Locate("sifra", std::vector<Variant>{sifra});
    TekuciPartner = kod;
    TekucaGodina = std::to_string(godina);
    // Released before the new firm and year are set up; the guard otpusti then finds nothing left
    // to release.
    OtpustiNadzor();
    PostaviFirmuIGodinu();
    PrikaziStanje();
    PrikaziUpit(false);
    Poruka({""}, "Poslovni partner i poslovna godina su uspješno otvoreni !");
}

// Works like NovaFirma, but for the current firm, whose code bbOtvoriGodinuClick put into the
// locked field. The year is looked up in provjera_, because Godine() follows the firm selected in
// the grid, which need not be the current one.
void Tfm0005000PromjenaPartnera::NovaGodina()
{
    CekajProzor("otvori", {"", "Kreiranje poslovne godine za tekućeg partnera!"});
    ZatvoriCekanje zatvori;
    const int godina = GodinaIzUpita();
    if (!IspravnaPoslovnaGodina(godina)) {
        Greska("Neispravna poslovna godina !");
        deGodina->SetFocus();
        return;
    }
    bool broj = false;
    const int sifra = BrojIzTeksta(dePartner->Text(), broj);
    if (provjera_->taMaticneGodine->FindKey({sifra, godina})) {
        Greska("Poslovna godina je već evidentirana za tog partnera!");
        deGodina->SetFocus();
        return;
    }
    if (!PreuzmiNadzor()) return;
    PoIzlasku otpusti{[this] { OtpustiNadzor(); }};

    const std::string firma = PutPrograma + "data\\partner" + TekuciPartner;
    const std::string konacno = firma + "\\godina" + std::to_string(godina);
    const std::string izrada = MjestoIzrade(konacno, firma, "novaGodina" + std::to_string(godina));
    // Must precede the building: on a server the year is built at this very path, and the clean-up
    // after a failure would remove the existing directory.
    if (DirectoryExists(konacno)) {  // a year's directory left on disk without its row
        Greska("Kreiranje poslovne godine nije uspjelo !");
        return;
    }
    if (!KreirajGodinu(TekuciPartner, izrada)) {
        Ukloni(izrada);
        return;
    }
    if (!Premjesti(izrada, konacno)) {
        Ukloni(izrada);
        Greska("Kreiranje poslovne godine nije uspjelo !");
        return;
    }
    if (const std::string tablica = NeotvorenaTablica(konacno, vdGodina); !tablica.empty()) {
        Ukloni(konacno);
        Greska(NeOtvaraSe(tablica));
        return;
    }
    DodajGodinu(sifra, godina);
    Godine()->Refresh();
    Godine()->Locate("godina", std::vector<Variant>{godina});
    TekucaGodina = std::to_string(godina);
    OtpustiNadzor();
    PostaviFirmuIGodinu();
    PrikaziStanje();
    PrikaziUpit(false);
    Poruka({""}, "Poslovna godina je uspješno otvorena !");
}

bool Tfm0005000PromjenaPartnera::KreirajGodinu(const std::string&, const std::string& mapaGodine)
{
    std::string uzrok;
    // The year is a copy of the template prazneGod. On failure the message is shown here, but
    // removing the partial copy is left to the caller.
    if (KopirajPredlozak(PutPrograma + "data\\prazneGod", mapaGodine, &uzrok)) return true;
    Greska("Kreiranje poslovne godine nije uspjelo !" + uzrok);
    return false;
}

// Deletes a year's or the shared directory and, for a year, its row in the working table. On a
// server the whole is left to DeleteDataDirectory; on disk a file that cannot be deleted does not
// stop the others, but the directory and the row then stay.
bool Tfm0005000PromjenaPartnera::ObrisiDirektorij(const std::string& mapa)
{
    const std::string disk = Disk(mapa);
    bool uspjeh = true;
    if (DirectoryOnServer(disk)) {
        try {
            DeleteDataDirectory(disk);
        } catch (const std::exception&) {
            uspjeh = false;
        }
    } else {
        std::error_code greska;
        for (const fs::directory_entry& e : fs::directory_iterator(disk, greska)) {
            // Only plain files are deleted. A subdirectory stays, and fs::remove below then fails
            // on the directory because it is not empty.
            if (!e.is_regular_file()) continue;
            std::error_code g;
            if (!fs::remove(e.path(), g)) uspjeh = false;
        }
        if (greska) uspjeh = false;
        std::error_code g;
        if (uspjeh && !fs::remove(disk, g)) uspjeh = false;
    }
    if (!uspjeh) return false;
    // The row deleted is the one Godine() stands on, not one looked up from mapa, so the caller
    // must have the right firm selected. Deleting a firm with godina2023, godina2024 and skupnepar
    // removes two rows, as the shared directory has none.
    if (AnsiUpperCase(ExtractFileName(mapa)) != "SKUPNEPAR" && !Godine()->IsEmpty()) Godine()->Delete();
    return true;
}

void Tfm0005000PromjenaPartnera::bbObrisiGodinuClick(TObject*)
{
    if (Firme()->IsEmpty() || Godine()->IsEmpty()) return;
    const std::string sifra = Firme()->FieldByName("sifra")->AsString();
    const std::string godina = Godine()->FieldByName("godina")->AsString();
    if (sifra == TekuciPartner && godina == TekucaGodina) {
        Greska("Ne možete obrisati godinu u kojoj se nalazite !");
        return;
    }
    if (sifra == CitajSistem("tekuci_partner") && godina == CitajSistem("tekuca_godina")) {
        Greska("Ne možete obrisati godinu koja je aktivna kod ulaska u program!");
        return;
    }
    // Counted through provjera_, row by row over all firms. A firm must keep at least one year, so
    // 2 is the smallest count that allows a deletion.
    int godinaFirme = 0;
    TTable* sve = provjera_->taMaticneGodine;
    for (sve->First(); !sve->Eof(); sve->Next())
        if (sve->FieldByName("sifra")->AsString() == sifra) ++godinaFirme;
    if (godinaFirme < 2) {
        Greska("Ne možete obrisati jedinu godinu partnera!\r\nPostupak: otvorite drugu godinu pa obrišite ovu, ili "
               "obrišite cijelu firmu!");
        return;
    }
    const std::string naziv = Firme()->FieldByName("naziv")->AsString();
    // The result is the number of the button, counted from 1, so 2 is "&Brisanje". Any other
    // answer leaves the data untouched.
    if (PorukaDlg({"Brisanje godine", "upozorenje_veliko"},
                  {"O&dustani", "&Brisanje"},
                  "Brisanje svih podataka u svim modulima poslovne godine " + godina + " , firme " + naziv + " !") != 2)
        return;
    if (!PreuzmiNadzor()) return;
    CekajProzor("otvori", {"", "Brisanje selektirane poslovne godine u toku ..."});
    ZatvoriCekanje zatvori;
    const bool uspjeh = ObrisiDirektorij(PutPrograma + "data\\partner" + sifra + "\\godina" + godina);
    OtpustiNadzor();
    // The row was deleted through prikaz_, so provjera_ is refreshed before PrikaziStanje counts
    // all years.
    sve->Refresh();
    PrikaziStanje();
    if (uspjeh)
        Poruka({"", "brisanje_vise_zapisa"}, "Brisanje poslovne godine je uspješno završeno!");
    else
        Greska("Brisanje poslovne godine je neuspjelo!");
}

// Deletes a firm with its years and shared directory. Neither the current firm nor the one set for
// start-up may go, so another has to be made active first.
void Tfm0005000PromjenaPartnera::bbObrisiFirmuClick(TObject*)
{
    if (Firme()->IsEmpty()) return;
    const std::string sifra = Firme()->FieldByName("sifra")->AsString();
    if (sifra == TekuciPartner) {
        Greska("Ne možete obrisati partnera u kojem se nalazite!");
        return;
    }
    if (sifra == CitajSistem("tekuci_partner")) {
        Greska("Ne možete obrisati partnera koji je aktivan kod ulaska u program!");
        return;
    }
    const std::string naziv = Firme()->FieldByName("naziv")->AsString();
    if (PorukaDlg({"Brisanje partnera", "upozorenje_veliko"},
                  {"O&dustani", "&Brisanje"},
                  "Brisanje svih podataka u svim modulima, svih poslovnih godina, u firmi " + sifra + " - " + naziv +
                      " !") != 2)
        return;
    if (!PreuzmiNadzor()) return;
    CekajProzor("otvori", {"", "Brisanje selektiranog partnera i svih njegovih poslovnih godina u toku ..."});
    ZatvoriCekanje zatvori;
    const std::string firma = PutPrograma + "data\\partner" + sifra;
    bool uspjeh = true;
    std::error_code greska;
    std::vector<fs::directory_entry> unosi;
    // The entries are gathered before any is deleted, so the directory does not change while it is
    // being read.
    for (const fs::directory_entry& e : fs::directory_iterator(Disk(firma), greska)) unosi.push_back(e);
    for (const fs::directory_entry& e : unosi) {
        const std::string ime = e.path().filename().string();
        if (e.is_directory()) {
            // Continues after a failure, so as much as possible is deleted. Each year's directory
            // that goes also takes a row from Godine().
            if (!ObrisiDirektorij(firma + "\\" + ime)) uspjeh = false;
        } else {
            std::error_code g;
            if (!fs::remove(e.path(), g)) uspjeh = false;
        }
    }
    if (greska) uspjeh = false;
    std::error_code g;
    // Tried only when everything inside was deleted, since fs::remove does not remove a directory
    // that still has contents.
    if (uspjeh && !fs::remove(Disk(firma), g)) uspjeh = false;
    OtpustiNadzor();
    provjera_->taMaticneGodine->Refresh();
    if (uspjeh) {
        // The firm's row goes last, after its years and directory. If anything failed it stays in
        // the list, and the deletion can be started again.
        Firme()->Delete();
        provjera_->taMaticneFirme->Refresh();
        PrikaziStanje();
        Poruka({"", "brisanje_vise_zapisa"}, "Brisanje poslovnog partnera je uspješno završeno!");
    } else {
        PrikaziStanje();
        Greska("Brisanje poslovnog partnera je neuspjelo!");
    }
}

namespace {
// Runs when the program's static objects are initialised and ties the class name to a function
// that makes the window. The window is allocated here and handed to its owner.
const bool registrirana = RegistrirajFormu("Tfm0005000PromjenaPartnera", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm0005000PromjenaPartnera(vlasnik);
});
}  // namespace

}  // namespace kontaro
