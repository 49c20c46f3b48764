// The code-list import TPrArt.
#include "brissa/pos/ImportForm.h"

#include "brissa/components/FormRegistry.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/TableList.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/pos/CodeListImport.h"
#include "brissa/pos/FormOpeners.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/Login.h"
#include "platform/base/Errors.h"
#include "platform/vcl/Application.h"

namespace brissa {

// Runs the whole import from one button. bKopiranjeClick closes the open tables, asks its
// questions and calls Prenesi, which checks both files of the medium, copies them and then merges
// the copied articles into ART_RN.DB. The notebook page shows which step is running. Errors of the
// copying and the merge end in a message here, and the window closes after a failed run as well as
// after a good one.
TPrArt* PrArt = nullptr;

namespace {

constexpr const char* GreskaArtikala = "Greška kod prijenosa šifarnika artikli.";
constexpr const char* GreskaPoreza = "Greška kod prijenosa šifarnika poreza.";

// A page's text as two labels laid over each other, the lower one a shade off.
void Natpis(TMyFormX* form, TPage* page, const char* name, const char* text)
{
    // The grey label is made first and the navy one after it, one pixel further right and down.
    for (int i = 0; i < 2; ++i) {
        auto* l = MakeControl<TLabel>(form, page, std::string(name) + (i ? "2" : "1"), 10 + i, 26 + i, 264, 24);
        l->SetCaption(text);
        l->Alignment = taCenter;
        l->Font().Size = 12;
        l->Font().Style = fsBold;
        l->Font().Color = i ? clNavy : clGray;
        l->Transparent = true;
    }
}

std::unique_ptr<TMyTable> Tablica(const char* name, const char* file, const char* index)
{
    auto t = std::make_unique<TMyTable>();
    t->Name = name;
    t->SetDatabaseName("lokal");
    t->SetTableName(file);
    // An empty index name sets no order; tArt2 is opened that way.
    if (*index) t->SetIndexFieldNames(index);
    t->FreeToModify = true;
    return t;
}

}  // namespace

TPrArt::TPrArt(TComponent* AOwner) : TMyFormX(AOwner)
{
    SetName("PrArt");
    SetCaption("Prijenos šifarnika ..");
    BorderStyle = bsDialog;
    BorderIcons = 0;
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 292, 98);
    Notebook = MakeControl<TNotebook>(this, this, "Notebook", 0, 0, 292, 90);
    Notebook->Align = alClient;
    TPage* gumb = Notebook->AddPage("Button");
    Notebook->AddPage("kopiranje");
    Notebook->AddPage("Unos");
    bKopiranje = MakeControl<TMyBitBtn>(this, gumb, "bKopiranje", 46, 26, 200, 34);
    bKopiranje->SetCaption("Kopiranje šifarnika ...");
    bKopiranje->OnClick = [this](TObject* s) { bKopiranjeClick(s); };
    Natpis(this, Notebook->Pages(1), "lKopiranje", "Kopiranje u toku ...");
    Natpis(this, Notebook->Pages(2), "lUnos", "Prijenos u šifarnik");
    Notebook->SetPageIndex(0);
    tArt = Tablica("tArt", "ART_RN.DB", "Code");
    tArt2 = Tablica("tArt2", "DUDE_ART.DB", "");
    ZavrsiKreiranje();
}

TPrArt::~TPrArt()
{
    // The comparison keeps the destructor from clearing a pointer that already belongs to another
    // form.
    if (PrArt == this) PrArt = nullptr;
}

void TPrArt::bKopiranjeClick(TObject*)
{
    // No form may hold the tables about to be replaced.
    ZatvoriBaze(false);
    bool spajanje = PitajDaNe(
        "Želite li ostaviti unesene podatke,\r\nte samo nadodati nove šifre\r\nbez brisanja sadašnjih šifarnika ?");
    // A zero drive letter means that the medium is no diskette, and the question is skipped. The
    // answer No leaves the window open on page 0, ready for another click.
    if (char pogon = DisketniPogon(Medij))
        if (!PitajDaNe(std::string("Ubacite disketu sa šifarnicima\r\nu disketni pogon ") + pogon + ":")) return;
    Prenesi(spajanje);
    Notebook->SetPageIndex(0);
    Close();
}

// Returns false when the run stops before the merge: tables in use, a file that fails the check,
// or a failed copy. ART_RN.DB is still untouched then, though DUDE_ART.DB may already be copied
// when POR_RN.DB fails.
bool TPrArt::Prenesi(bool spajanje)
{
    Notebook->SetPageIndex(1);
    // Lets the window draw the new page before the long work, during which no messages are handled
    // here.
    Application->ProcessMessages();
    if (SifarnikeDrziDrugaKopija()) {
        Poruka("Šifarnike artikala i poreza koristi druga kasa.\r\nPrijenos šifarnika sada nije moguć.");
        return false;
    }
    // Both files read and checked before the register's code lists change.
    const std::string mapa = MapaMedija(Medij);
    for (auto [datoteka, greska] : {std::pair{"DUDE_ART.DB", GreskaArtikala}, {"POR_RN.DB", GreskaPoreza}})
        if (std::string razlog = ProvjeriTablicuMedija(mapa, datoteka); !razlog.empty()) {
            Poruka(std::string(greska) + "\r\n" + razlog);
            return false;
        }
    for (auto [datoteka, baza, greska] :
         {std::tuple{"DUDE_ART.DB", "LOKAL", GreskaArtikala}, {"POR_RN.DB", "GLOBAL", GreskaPoreza}}) {
        try {
            PrenesiTablicuMedija(mapa, datoteka, baza);
        } catch (const std::exception& e) {
            PorukaGreske(greska, e);
            return false;
        }
    }
    Notebook->SetPageIndex(2);
    Application->ProcessMessages();
    try {
        // Comes after both copies, so a failed copy cannot cost the register its present articles.
        if (!spajanje) {
            // The medium's articles replace the register's.
            BrisiTablicu("ART_RN.DB", "LOKAL");
            ObnoviTablicu("ART_RN.DB", "LOKAL");
        }
        tArt->Open();
        tArt2->Open();
        SpojiArtikle(*tArt, *tArt2);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        if (!JeTihiPrekid(e)) PorukaGreske("", e);
    }
    // Reached after an error too, so the tables are not left open for the next run.
    tArt->Close();
    tArt2->Close();
    return true;
}

void PrikaziPrijem(TForm* caller)
{
    // A refused login ends here, before the form is made.
    if (!PrijavaOvlastenog()) return;
    OtvoriRadnuFormu(PrArt, caller);
}

}  // namespace brissa
