// The review of the prepared X tables.
#include "brissa/pos/XReviewForm.h"

#include "brissa/components/TableRoutines.h"
#include "brissa/components/TextUtilities.h"
#include "brissa/components/FormRegistry.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"

namespace brissa {

// Shows the prepared X tables and supplies the text for two of the prints. The constructor opens
// up five tables through the base form, puts the XRN4 totals in frames on top and hangs a page on
// each of the other four. OtvoriPregledX makes the window once and opens its tables before each
// showing; hiding it closes them again. The order of the Stranica calls sets the page numbers that
// SadrzajIspisa answers to.
TPregledXForm* PregledXForm = nullptr;

namespace {

// Room for the frames: they start at 8 and are 46 high, so they end at 54 and leave 8 below.
constexpr int VisinaVrha = 62;

// Makes a lowered panel with a caption above a bound text and returns the text, not the panel. The
// inner controls are 12 narrower than the frame, 6 on each side: a width of 190 gives 178.
TDBText* Okvir(TPregledXForm* f, TDataSource* src, const char* name, const char* naslov, const char* field, int left,
               int width)
{
    auto* p = MakeControl<TPanel>(f, f, std::string("p") + name, left, 8, width, 46);
    p->SetCaption("");
    p->BevelOuter = bvLowered;
    MakeControl<TLabel>(f, p, std::string("l") + name, 6, 4, width - 12, 16)->SetCaption(naslov);
    auto* t = MakeControl<TDBText>(f, p, name, 6, 22, width - 12, 20);
    t->Font().Style = fsBold;
    t->Font().Size = 11;
    t->SetDataSource(src);
    t->SetDataField(field);
    return t;
}

}  // namespace

TPregledXForm::TPregledXForm(TComponent* AOwner)
    : TPregledBaza(AOwner, "PregledXForm", "Promet blagajne (X)", "Pregled prometa", VisinaVrha)
{
    tRN4 = Tablica("tRN4", "lokal", "XRN4.DB", "");
    tRN5 = Tablica("tRN5", "lokal", "XRN5.DB", "Operater;Vrsta;Storno;Placanje");
    tRN3 = Tablica("tRN3", "lokal", "XRN3.DB", "Sys_Datum;Operater;Vrsta;Storno;Placanje");
    tRN4S = Tablica("tRN4S", "lokal", "XRN4S.DB", "Sys_Datum;Vrsta;Storno;Placanje");
    tRN3s = Tablica("tRN3s", "lokal", "XRN3S.DB", "Vrsta;Artikl");
    // The flag is true for the two tables keyed by Operater and false for XRN4S, which has no such
    // key field.
    PoljaPrometa(tRN5.get(), true);
    PoljaPrometa(tRN3.get(), true);
    PoljaPrometa(tRN4S.get(), false);
    PoljaArtikla(tRN3s.get());

    // The frames below bind to this source, so it must exist first; the form owns it.
    sRN4_ = std::make_unique<TDataSource>(tRN4.get());
    tRacuna = Okvir(this, sRN4_.get(), "tRacuna", "Uneseno računa:", "RN", 8, 190);
    tGotovina = Okvir(this, sRN4_.get(), "tGotovina", "Naplaćeno u gotovini:", "Gotovina", 216, 200);
    tUkupno = Okvir(this, sRN4_.get(), "tUkupno", "Naplaćeno ukupno:", "Vrijednost", 424, 200);
    tGotovina->Alignment = tUkupno->Alignment = taRightJustify;

    const StupacPregleda &korisnik = StupacKorisnika, &racun = StupacRacuna, &platio = StupacPlacanja,
                         &rn = StupacBroja, &vrijednost = StupacVrijednosti, &datum = StupacDatuma;
    // These calls make pages 0 to 3 in this order. Moving one means changing the page numbers in
    // SadrzajIspisa.
    Stranica("Operater", "po &Korisnicima", tRN5.get(), {korisnik, racun, platio, rn, vrijednost}, 1);
    Stranica(
        "Datum - Operater", "K&orisnici po Datumima", tRN3.get(), {datum, korisnik, racun, platio, rn, vrijednost}, 2);
    Stranica("Datum", "po &Datumima", tRN4S.get(), {datum, racun, platio, rn, vrijednost}, 2);
    Stranica("Artikli",
             "po &Artiklima",
             tRN3s.get(),
             {{"Sifra", "Šifra artikla", 70},
              {"Opis", "Naziv artikla", 150},
              {"Kolicina", "Količina", 60},
              {"Porez", nullptr, 60},
              {"RN", "St.", 30},
              {"Vrijednost", nullptr, 70}},
             1);
    OnShow = [this](TObject* s) { FormShow(s); };
    TForm::OnHide = [this](TObject*) { ZatvoriTabliceForme(this); };
    ZavrsiKreiranje();
}

TPregledXForm::~TPregledXForm()
{
    // Only the window the global points to clears it, so the next opening makes a new one.
    if (PregledXForm == this) PregledXForm = nullptr;
}

void TPregledXForm::FormShow(TObject*)
{
    SetActiveControl(Radio[0]);
    // The totals table hangs on no page, so it is activated here for the frames.
    AktivirajTablicu(tRN4.get());
    RasporediMreze();
}

std::vector<std::string> TPregledXForm::SadrzajIspisa(int page)
{
    // Pages 0 and 3 have a print, with the title centred in 39 columns; the two date pages fall
    // through to an empty list.
    if (page == 0)
        return RekapitulacijaKorisnika({Centriraj("REKAPITULACIJA PO KORISNICIMA (X)", 39)},
                                       RedoviKorisnika(tRN5.get()));
    if (page == 3)
        return PregledArtikala({Centriraj("PREGLED PROMETA (X)", 39), ""}, RedoviArtikala(tRN3s.get()), false);
    return {};
}

void OtvoriPregledX()
{
    // Opened from the modal X window, it is modal over it: the form layer lets
    // no other window take input while a modal one is open.
    if (!PregledXForm) PregledXForm = CreateForm<TPregledXForm>(Application);
    // Hiding closed the tables, so they are opened again each time, and the window stays hidden if
    // that fails.
    if (OtvoriTabliceForme(PregledXForm)) PregledXForm->ShowModal();
}

}  // namespace brissa
