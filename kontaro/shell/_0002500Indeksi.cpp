// The index rebuild window and its work.
#include "kontaro/shell/_0002500Indeksi.h"

#include "platform/db/DbErrors.h"

#include "kontaro/data/Indeksi.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/Errors.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TableUpkeep.h"
#include "platform/vcl/Application.h"

#include <algorithm>
#include <filesystem>

namespace kontaro {

namespace {
// The user's stop ends the work at the next table; the run reports it itself.
struct PrekidRada {};

// Added to the window's height while progress is shown: 340 + 64 = 404, and 340 without it.
constexpr int kVisinaProgresa = 64;
constexpr int kVisinaOkvira = 340;

// The form owns the control and frees it, while the parent decides where it is shown; the bounds
// count from the parent's corner. Separate arguments let a button sit in the group box and still
// belong to the form.
template <class T>
T* Kontrola(TForm* forma, TWinControl* roditelj, const char* ime, int l, int t, int w, int h, const std::string& natpis)
{
    T* k = new T(forma);
    k->SetName(ime);
    k->SetParent(roditelj);
    k->SetBounds(l, t, w, h);
    k->SetCaption(natpis);
    return k;
}
}  // namespace

Tfm0002500Indeksi::Tfm0002500Indeksi(TComponent* AOwner) : TForm(AOwner)
{
    HelpContext = 250000;
    Position = poScreenCenter;
    BorderStyle = bsDialog;
    BorderIcons = biSystemMenu;
    SetBounds(0, 0, 470, kVisinaOkvira + kVisinaProgresa);

    lbUpozorenje = Kontrola<TLabel>(this, this, "lbUpozorenje", 16, 10, 438, 18, "UPOZORENJE");
    lbUpozorenje->Font().Style = fsBold;
    lbUpozorenje->Font().Color = clRed;
    lbTekst = Kontrola<TLabel>(this,
                               this,
                               "lbTekst",
                               16,
                               30,
                               438,
                               34,
                               "Kod pokretanja ove akcije svi ostali prozori moraju biti zatvoreni. Isto tako svi "
                               "korisnici na mreži moraju zatvoriti program.");
    lbTekst->WordWrap = true;
    lbTekst->AutoSize = false;

    gbKriterij = Kontrola<TGroupBox>(this, this, "gbKriterij", 16, 70, 320, 230, "Odabir kriterija za indeksiranje");
    // Each row holds the address of a member pointer, so the loop both creates the button and
    // fills the field that bbIndeksirajClick reads. The order of rows is the order on screen.
    const struct {
        TRadioButton** rb;
        const char *ime, *natpis;
    } izbori[] = {
        {&rbSveProgram, "rbSveProgram", "Sve datoteke u svim matičnim firmama"},
        {&rbSistem, "rbSistem", "Sistemske datoteke"},
        {&rbSkupneProgram, "rbSkupneProgram", "Skupne datoteke za program"},
        {&rbSkupneTekucaFirma, "rbSkupneTekucaFirma", "Skupne datoteke za tekuću firmu"},
        {&rbTekucaGodina, "rbTekucaGodina", "Datoteke tekuće godine za tekuću firmu"},
        {&rbSveFirma, "rbSveFirma", "Sve datoteke u tekućoj matičnoj firmi"},
        {&rbPraznePar, "rbPraznePar", "Prazne datoteke skupne za partnera"},
        {&rbPrazneGod, "rbPrazneGod", "Prazne datoteke za godinu"},
    };
    // Buttons stand 25 apart from 22, so the eighth starts at 22 + 7 * 25 = 197 and ends at 217,
    // inside the box's height of 230. A ninth would need a taller box.
    int top = 22;
    for (const auto& izbor : izbori) {
        *izbor.rb = Kontrola<TRadioButton>(this, gbKriterij, izbor.ime, 12, top, 296, 20, izbor.natpis);
        (*izbor.rb)->TabStop = true;
        top += 25;
    }
    // One choice is checked from the start, so the chain in bbIndeksirajClick has a branch to
    // take.
    rbSveProgram->SetChecked(true);

    bbIndeksiraj = Kontrola<TButton>(this, this, "bbIndeksiraj", 352, 78, 100, 25, "&Indeksiraj");
    bbPrekid = Kontrola<TButton>(this, this, "bbPrekid", 352, 110, 100, 25, "&Prekid");
    bbIzlaz = Kontrola<TButton>(this, this, "bbIzlaz", 352, 142, 100, 25, "I&zlaz");
    bbIndeksiraj->OnClick = [this](TObject* s) { bbIndeksirajClick(s); };
    bbPrekid->OnClick = [this](TObject* s) { bbPrekidClick(s); };
    bbIzlaz->OnClick = [this](TObject* s) { bbIzlazClick(s); };

    lbIndeksiranje = Kontrola<TLabel>(this, this, "lbIndeksiranje", 16, 312, 438, 18, "");
    lbIndeksiranje->Font().Style = fsBold;

    paProgres = Kontrola<TPanel>(this, this, "paProgres", 0, kVisinaOkvira, 470, kVisinaProgresa, "");
    paProgres->BevelOuter = bvLowered;
    lbSkupina = Kontrola<TLabel>(this, paProgres, "lbSkupina", 12, 4, 446, 16, "");
    lbDatoteka = Kontrola<TLabel>(this, paProgres, "lbDatoteka", 12, 22, 446, 16, "");
    ProgBar = Kontrola<TProgressBar>(this, paProgres, "ProgBar", 12, 42, 446, 16, "");
    ProgBar->Step = 1;
    ProgBar->SetRange(0, 100);
}

Tfm0002500Indeksi::~Tfm0002500Indeksi() = default;

// The height changes by a difference, so a repeated call with the same state must return early;
// otherwise hiding twice would take 64 off twice.
void Tfm0002500Indeksi::PrikaziProgres(bool prikazi)
{
    if (prikazi == progresVidljiv_) return;
    paProgres->SetVisible(prikazi);
    SetHeight(Height() + (prikazi ? kVisinaProgresa : -kVisinaProgresa));
    progresVidljiv_ = prikazi;
}

// Sets the mode and the starting state of the buttons, so it has to run before the window is
// shown. Popravak is kept because bbIndeksirajClick reads it later.
void Tfm0002500Indeksi::Pokreni(bool popravak)
{
    Popravak = popravak;
    if (!Popravak) {
        SetCaption("Kreiranje indeksa");
        TCustomForm* glavna = Application->MainForm();
        // With any child window open in the main form, only the exit button is left working, since
        // rebuilding needs the tables for itself. The main form may be null, hence the first test.
        if (glavna && glavna != this && glavna->MDIChildCount() > 0) {
            bbIndeksiraj->SetEnabled(false);
            bbPrekid->SetEnabled(false);
            bbIzlaz->SetEnabled(true);
            lbIndeksiranje->SetCaption("");
            PrikaziProgres(false);
            return;
        }
    } else {
        // Start-up opens repair mode before it sets the application's title, so the product name
        // stands in for an empty one.
        SetCaption(std::string(Application->Title.empty() ? kNazivProizvoda : Application->Title) +
                   " - POPRAVAK INDEKSNIH DATOTEKA");
    }
    bbIndeksiraj->SetEnabled(true);
    bbIzlaz->SetEnabled(true);
    bbPrekid->SetEnabled(false);
    lbIndeksiranje->SetCaption("");
    PrikaziProgres(false);
    ProgBar->Step = 1;
}

void Tfm0002500Indeksi::bbIndeksirajClick(TObject*)
{
    // Outside repair mode the work starts only after control of the program is granted. The
    // release at the end of the method has the same test on Popravak, and the two must stay
    // paired.
    if (!Popravak && !PreuzmiNadzorNadProgramom()) return;
    lbIndeksiranje->SetCaption("");
    // ObrisiIndekse lets window messages through during the work. With these two buttons disabled,
    // a click can't start a second run inside the first or close the window under it.
    bbIndeksiraj->SetEnabled(false);
    bbIzlaz->SetEnabled(false);
    bbPrekid->SetEnabled(true);
    // Cleared for each run, or a stop from the previous one would end this one at its first table.
    Prekid = false;
    Uspjeh = false;
    PrikaziProgres(true);
    lbSkupina->SetCaption("");
    lbDatoteka->SetCaption("");
    try {
        // The full run takes the system and common tables, then each firm's common tables followed
        // by its years, and last the two folders of empty tables. The first error or stop leaves
        // the whole chain, so later folders stay untouched.
        if (rbSveProgram->Checked()) {
            IndeksirajSistem();
            IndeksirajSkupne();
            PopisMapaFirmi(PutPrograma + "data\\partner*");
            // The loop goes over a copy of the list, so it doesn't depend on the member staying
            // unchanged during the work.
            for (const std::string& firma : std::vector<std::string>(MapeFirmi)) {
                // For a firm folder partner7 this gives data\partner7, its common tables in
                // data\partner7\skupnePar, and its years from the folders matching
                // data\partner7\godina*.
                RadniPutFirme = PutPrograma + "data\\" + firma;
                RadniPutSkupnePar = RadniPutFirme + "\\skupnePar";
                IndeksirajSkupnePar();
                PopisMapaGodina(RadniPutFirme + "\\godina*");
                for (const std::string& godina : std::vector<std::string>(MapeGodina)) {
                    RadniPutGodine = RadniPutFirme + "\\" + godina;
                    IndeksirajGodinu();
                }
            }
            RadniPutSkupnePar = PutPrograma + "data\\praznePar";
            IndeksirajSkupnePar();
            RadniPutGodine = PutPrograma + "data\\prazneGod";
            IndeksirajGodinu();
        } else if (rbSistem->Checked()) {
            IndeksirajSistem();
        } else if (rbSkupneProgram->Checked()) {
            IndeksirajSkupne();
        } else if (rbSkupneTekucaFirma->Checked()) {
            RadniPutSkupnePar = PutSkupnePar;
            IndeksirajSkupnePar();
        } else if (rbTekucaGodina->Checked()) {
            RadniPutGodine = PutGodine;
            IndeksirajGodinu();
        } else if (rbSveFirma->Checked()) {
            // Same steps as for one firm in the full run, but with the paths of the firm now open.
            RadniPutSkupnePar = PutSkupnePar;
            IndeksirajSkupnePar();
            PopisMapaGodina(PutFirme + "\\godina*");
            for (const std::string& godina : std::vector<std::string>(MapeGodina)) {
                RadniPutGodine = PutFirme + "\\" + godina;
                IndeksirajGodinu();
            }
        } else if (rbPraznePar->Checked()) {
            RadniPutSkupnePar = PutPrograma + "data\\praznePar";
            IndeksirajSkupnePar();
        } else if (rbPrazneGod->Checked()) {
            RadniPutGodine = PutPrograma + "data\\prazneGod";
            IndeksirajGodinu();
        }
        // Reached only when no step threw, so a partly finished run is never reported as a
        // success.
        Uspjeh = true;
    } catch (...) {
        // Tables may still be open and exclusive when the work breaks off, so they are released
        // here. podaci_ is null if the very first Indeksiraj refused its folder. Each table has
        // its own try, so one that fails to close doesn't keep the rest locked.
        if (podaci_)
            for (TTable* t : podaci_->Tablice()) {
                try {
                    if (t->Active()) t->Close();
                    t->Exclusive = false;
                } catch (...) {}
            }
        // A stop and a real error arrive in the same catch; the flag set by the stop button
        // chooses the message.
        if (Prekid)
            PorukaDlg({"Upozorenje", "obavijest"}, {"Prekid"}, "Indeksiranje je prekinuto od strane korisnika!");
        else
            PorukaDlg({"Greška", "greska"}, {"Prekid"}, "Indeksiranje nije kompletno uspjelo!");
    }
    if (Uspjeh) {
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Indeksiranje je uspješno završeno!");
        lbIndeksiranje->SetCaption("Kraj indeksiranja, popravka datoteka");
    } else {
        lbIndeksiranje->SetCaption("Nepotpuno indeksiranje...");
    }
    bbIndeksiraj->SetEnabled(true);
    bbIzlaz->SetEnabled(true);
    bbPrekid->SetEnabled(false);
    PrikaziProgres(false);
    if (!Popravak) OtpustiNadzorNadProgramom();
}

// Only sets the flag. The click is delivered by ProcessMessages in ObrisiIndekse, which tests the
// flag right after, so a table whose rebuild has begun is finished first.
void Tfm0002500Indeksi::bbPrekidClick(TObject*)
{
    Prekid = true;
}

void Tfm0002500Indeksi::bbIzlazClick(TObject*)
{
    SetModalResult(mrOk);
}

void Tfm0002500Indeksi::IndeksirajSistem()
{
    Indeksiraj(vdSistem, PutSistem);
}
void Tfm0002500Indeksi::IndeksirajSkupne()
{
    Indeksiraj(vdSkupne, PutSkupne);
}
void Tfm0002500Indeksi::IndeksirajSkupnePar()
{
    Indeksiraj(vdSkupnePar, RadniPutSkupnePar);
}
void Tfm0002500Indeksi::IndeksirajGodinu()
{
    Indeksiraj(vdGodina, RadniPutGodine);
}

// Works in two passes: first all tables of the group are pointed at the folder and made exclusive,
// then each is rebuilt in turn. Any failure leaves by exception, and bbIndeksirajClick does the
// releasing.
void Tfm0002500Indeksi::Indeksiraj(int vrsta, const std::string& direktorij)
{
    // In repair mode no firm or year is chosen: their choices have no folder to
    // work on, and an empty one would be the program's own folder.
    if (direktorij.empty()) RaiseDirectoryNotFound(direktorij);
    // A fresh set of table objects for each folder replaces the previous one; the pointers
    // collected in objekti belong to it. It is a member so that the catch in bbIndeksirajClick can
    // still reach the tables.
    podaci_ = std::make_unique<TData>();
    const std::vector<const OpisTablice*> tablice = TabliceZaIndeksiranje(vrsta);
    std::vector<TTable*> objekti;
    for (const OpisTablice* opis : tablice) {
        TTable* t = podaci_->Tablica(opis->komponenta);
        // A described table without a component in the data module is skipped and doesn't count
        // towards the progress.
        if (!t) continue;
        // The folder and exclusive use can be changed only on a closed table.
        if (t->Active()) t->Close();
        t->SetDatabaseName(direktorij);
        t->Exclusive = true;
        objekti.push_back(t);
    }
    if (vrsta == vdSkupnePar || vrsta == vdGodina) lbSkupina->SetCaption(direktorij);
    // At least 1, so that a group without tables still gives the bar a valid range.
    ProgBar->SetRange(0, std::max<int>(1, int(objekti.size())));
    ProgBar->SetPosition(0);
    for (TTable* t : objekti) {
        // The old index files go before the table is opened, so that it opens without them. A stop
        // is also noticed here, before anything of this table is deleted.
        ObrisiIndekse(t);
        // Exclusive use: nobody else may have the table open while its indexes are rebuilt.
        t->Open();
        t->Close();
        const OpisTablice* opis = OpisPoTablici(t->TableName());
        // The indexes are made anew from the table's description, not from what was on disk, so an
        // index missing from the description is not recreated.
        for (const OpisIndeksa& i : opis->indeksi) t->AddIndex(std::string(i.ime), std::string(i.polja), i.opcije);
        ProgBar->StepIt();
    }
    for (TTable* t : objekti) {
        if (t->Active()) t->Close();
        t->Exclusive = false;
    }
}

// The captions are set before the messages are processed, so the user sees the table's name before
// the work on it. The stop is tested before the deletion, which leaves a table not yet begun with
// its old indexes.
void Tfm0002500Indeksi::ObrisiIndekse(TTable* tablica)
{
    lbSkupina->SetCaption(AnsiUpperCase(tablica->DatabaseName()));
    lbDatoteka->SetCaption(AnsiUpperCase(tablica->TableName()));
    Application->ProcessMessages();
    if (Prekid) throw PrekidRada{};
    // The index files of the table go; its data and memo stay.
    DeleteIndexFiles(tablica->Directory(), tablica->TableName());
}

void Tfm0002500Indeksi::PopisMapaFirmi(const std::string& uzorak)
{
    MapeFirmi = PopisMapa(uzorak);
}
void Tfm0002500Indeksi::PopisMapaGodina(const std::string& uzorak)
{
    MapeGodina = PopisMapa(uzorak);
}

// The form is a local object and is destroyed on return, so it must be shown modally. Pokreni
// comes first because it decides the caption and which buttons work.
void Pozovi0002500Indeksi(bool Popravak)
{
    Screen->SetCursor(crHourGlass);
    Tfm0002500Indeksi forma(Application);
    forma.SetName("fm0002500Indeksi");
    forma.Pokreni(Popravak);
    forma.ShowModal();
    Screen->SetCursor(crDefault);
}

namespace {
// The menu item is enabled: the window exists (it is opened by its own routine above).
const bool registrirana = RegistrirajFormu(
    "Tfm0002500Indeksi", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0002500Indeksi(vlasnik); });
}  // namespace

}  // namespace kontaro
