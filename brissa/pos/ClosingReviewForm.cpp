// The reviews by closing and by day: one build, told apart by what the
// master rows are (closings or days) and what the details follow.

#include "brissa/pos/ClosingReviewForm.h"

#include "brissa/components/FormRegistry.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/pos/FormOpeners.h"
#include "brissa/pos/Konfiguracija.h"

namespace brissa {

// Drives a review window from one master table, whose rows are closings or days, with detail
// tables that follow the chosen row. The constructor links the tables through data sources, then
// builds the top grid and the pages over them. FormShow opens the master at its last row, and
// SadrzajIspisa turns the current row and its details into lines for the printer. After printing,
// NakonIspisa updates the saved settings in the day variant. The order in which pages are added
// matters, because printing picks its report by page number.
TPregledForm* PregledForm = nullptr;
TPregled2Form* Pregled2Form = nullptr;

namespace {

// The top grid starts 8 below the form's edge and so ends at 158; the base constructor receives
// 162, which leaves 4 between the two.
constexpr int VisinaZbirno = 150;

}  // namespace

// One constructor serves both reviews: dnevni picks the names, files, links and columns, while the
// members stay the same. tKorisnici, for example, is RN6.DB by day and RN5.DB by closing, so later
// code can use it without asking which review it is in.
TPregledZakljucaka::TPregledZakljucaka(TComponent* AOwner, bool dnevni)
    : TPregledBaza(AOwner, dnevni ? "Pregled2Form" : "PregledForm",
                   dnevni ? "Dnevni prometi blagajne" : "Blagajnička izvješća po zaključcima",
                   dnevni ? "Pregled dnevnog prometa:" : "Pregled zaključka:", VisinaZbirno + 12),
      Dnevni(dnevni)
{
    // The field that ties the details to the master. Each detail's index below begins with this
    // same field, as a master link needs an index that leads with the linked field; keep it first
    // when changing an index.
    const char* veza = dnevni ? "Sys_Datum" : "Prijenos";
    tRN4 = dnevni ? Tablica("tRN4", "lokal", "RN5S.DB", "Sys_Datum") : Tablica("tRN4", "lokal", "RN4.DB", "Prijenos");
    sRN4_ = std::make_unique<TDataSource>(tRN4.get());
    // Must run after sRN4_ is made, since it hands that source to each table. Moving to another
    // master row then narrows all six details at once.
    auto detalj = [&](const char* name, const char* table, const char* index) {
        auto t = Tablica(name, "lokal", table, index);
        t->SetMasterSource(sRN4_.get());
        t->SetMasterFields(veza);
        return t;
    };
    if (dnevni) {
        tKorisnici = detalj("tRN6", "RN6.DB", "Sys_Datum;Operater;Vrsta;Storno;Placanje");
        tRN3 = detalj("tRN3", "RN3.DB", "Sys_Datum");
        tRN4S = detalj("tRN4S", "RN4S.DB", "Sys_Datum");
        tArtikli = detalj("tRN6s", "RN6S.DB", "Sys_Datum;Vrsta;Artikl");
        tPorezi = detalj("tRN8", "RN8.DB", "Sys_Datum;Tarifa");
        tRN2 = detalj("tRN2", "RN2.DB", "Sys_Datum");
    } else {
        tKorisnici = detalj("tRN5", "RN5.DB", "Prijenos;Operater;Vrsta;Storno;Placanje");
        tRN3 = detalj("tRN3", "RN3.DB", "Prijenos;Sys_Datum;Operater;Vrsta;Storno;Placanje");
        tRN4S = detalj("tRN4S", "RN4S.DB", "Prijenos;Sys_Datum;Vrsta;Storno;Placanje");
        tArtikli = detalj("tRN3s", "RN3S.DB", "Prijenos;Vrsta;Artikl");
        tPorezi = detalj("tRN7", "RN7.DB", "Prijenos;Tarifa");
        tRN2 = detalj("tRN2", "RN2.DB", "Prijenos");
    }
    // A second level of linking: the lines follow the chosen document in tRN2, not the master row.
    // Their Broj is matched with the document's Code, and Stavka then keeps the lines of one
    // document in order. A new closing or day therefore changes the documents first and the lines
    // through them.
    sRN2_ = std::make_unique<TDataSource>(tRN2.get());
    tRN2s = Tablica("tRN2s", "lokal", "RN2S.DB", "Broj;Stavka");
    tRN2s->SetMasterSource(sRN2_.get());
    tRN2s->SetMasterFields("Code");
    PoljaPrometa(tKorisnici.get(), true);
    PoljaPrometa(tRN3.get(), true);
    // False only here among the turnover tables: the pages on tRN4S have no user column, while
    // those on the others do.
    PoljaPrometa(tRN4S.get(), false);
    PoljaArtikla(tArtikli.get());
    PoljeTarife(tPorezi.get());
    PoljaPrometa(tRN2.get(), true, true);
    PoljaArtikla(tRN2s.get(), "Naziv");

    gZbirno = Mreza(
        this,
        "gZbirno",
        tRN4.get(),
        {dnevni ? StupacPregleda{"Sys_Datum", "Datum", 90, true} : StupacPregleda{"Prijenos", "Zaključak", 80, true},
         {"RN", dnevni ? "Računi" : "Računa", 60},
         {"Porez3", "PDV", 100},
         {"Porez2", dnevni ? "Porez na potrošnju" : "Porez potrošnja", 120},
         {"Gotovina", "Plaćeno u gotovi", 110},
         {"Vrijednost", "Ukupna vrijednost", 120}},
        8,
        8,
        616,
        VisinaZbirno);

    const StupacPregleda &korisnik = StupacKorisnika, &racun = StupacRacuna, &platio = StupacPlacanja,
                         &rn = StupacBroja, &vrijednost = StupacVrijednosti, &datum = StupacDatuma,
                         &zakljucak = StupacZakljucka;
    // Pages count from 0 in the order of these calls, and SadrzajIspisa relies on 0 being users, 3
    // articles and 4 taxes. Both branches below add two pages, which keeps those numbers equal in
    // the two reviews.
    Stranica("Operater", "po &Korisnicima", tKorisnici.get(), {korisnik, racun, platio, rn, vrijednost}, 1);
    // These two pages break the turnover down by the key that the master row leaves open: closings
    // within a day, or dates within a closing.
    if (dnevni) {
        Stranica("Zaključak - Operater",
                 "K&orisnici po Zaključcima",
                 tRN3.get(),
                 {zakljucak, korisnik, racun, platio, rn, vrijednost},
                 2);
        Stranica("Zaključak", "po &Zaključcima", tRN4S.get(), {zakljucak, racun, platio, rn, vrijednost}, 2);
    } else {
        Stranica("Datum - Operater",
                 "K&orisnici po Datumima",
                 tRN3.get(),
                 {datum, korisnik, racun, platio, rn, vrijednost},
                 2);
        Stranica("Datum", "po Da&tumima", tRN4S.get(), {datum, racun, platio, rn, vrijednost}, 2);
    }
    Stranica("Artikli",
             "po &Artiklima",
             tArtikli.get(),
             {{"Sifra", "Šifra artikla", 70},
              {"Opis", "Naziv artikla", 140},
              {"Kolicina", "Količina", 60},
              {"Porez", nullptr, 56},
              {"RN", "St.", 30},
              {"Vrijednost", nullptr, 70}},
             1);
    Stranica("Porezi",
             "&Porezi",
             tPorezi.get(),
             {{"Tbr", "Tbr. poreza", 80},
              {"Porez3", "PDV", 90},
              {"Porez2", "Porez na Potrošnju", 120},
              {"Vrijednost", "MP Vrijednost prodaje", 130}},
             1);
    if (dnevni)
        Stranica("Dokumenti",
                 "&Dokumenti",
                 tRN2.get(),
                 {{"Sys_Time", "Vrijeme", 52},
                  zakljucak,
                  {"Broj", nullptr, 36},
                  korisnik,
                  racun,
                  {"Gotovina", nullptr, 56},
                  vrijednost},
                 2);
    else
        Stranica("Dokumenti",
                 "&Dokumenti",
                 tRN2.get(),
                 {datum,
                  {"Sys_Time", "Vrijeme", 52},
                  {"Broj", nullptr, 36},
                  korisnik,
                  racun,
                  {"Gotovina", nullptr, 56},
                  vrijednost},
                 2);
    // This page holds two grids. The 112 taken off the height is the 104 of the document grid
    // above the lines plus a gap of 8.
    TPage* stavke = Stranica("Stavke",
                             "&Stavke",
                             tRN2s.get(),
                             {{"Stavka", "Rbr.", 40},
                              {"Sifra", dnevni ? "Šifra artikla" : nullptr, 70},
                              {"Naziv", dnevni ? "Naziv artikla" : nullptr, 150},
                              {"Kolicina", "Količina", 60},
                              {"Cijena", nullptr, 70},
                              {"Vrijednost", nullptr, 76}},
                             0,
                             Book->Height() - 112);
    // Uses the same table as the documents page, so both show the same current document, and
    // choosing another one here refills the lines below.
    Mreza(stavke,
          "gDokument",
          tRN2.get(),
          {{"Broj", nullptr, 56}, datum, korisnik, racun, vrijednost},
          0,
          0,
          Book->Width(),
          104);

    OnShow = [this](TObject* s) { FormShow(s); };
    TForm::OnHide = [this](TObject*) { ZatvoriTabliceForme(this); };
    ZavrsiKreiranje();
}

// The global pointer is cleared only when it refers to this very object, so destroying another
// instance does not lose the registered one.
TPregledForm::~TPregledForm()
{
    if (PregledForm == this) PregledForm = nullptr;
}

TPregled2Form::~TPregled2Form()
{
    if (Pregled2Form == this) Pregled2Form = nullptr;
}

// Starts each showing on the last master row, the latest in the order of its index, which the
// details then follow.
void TPregledZakljucaka::FormShow(TObject*)
{
    SetActiveControl(gZbirno);
    AktivirajTablicu(tRN4.get());
    tRN4->Last();
    // The time columns depend on a setting that can change between two showings, so their
    // visibility is set anew each time, before RasporediMreze arranges the grids.
    for (TMyDBGrid* g : Mreze)
        if (g)
            for (int i = 0; i < g->Columns().Count(); ++i)
                if (g->Columns()[i]->FieldName == "Sys_Time") g->Columns()[i]->Visible = ImaVrijeme;
    RasporediMreze();
}

// Builds the text for one page from the current master row. An empty master, or a page other than
// 0, 3 and 4, gives an empty list.
std::vector<std::string> TPregledZakljucaka::SadrzajIspisa(int page)
{
    AktivirajTablicu(tRN4.get());
    if (tRN4->IsEmpty()) return {};
    const std::string oznaka = tRN4->FieldByName(Dnevni ? "Sys_Datum" : "Prijenos")->AsString();
    // The za text reaches only the day heading; a closing's heading ignores it.
    auto naslov = [&](const char* tekst, const char* za = "ZA DAN ") {
        return Dnevni ? NaslovDana(tekst, oznaka, za) : NaslovZakljucka(oznaka, tekst, false);
    };
    std::vector<std::string> lines;
    // The users' report makes its own heading instead of using naslov, because for a closing it
    // passes true where naslov passes false.
    if (page == 0) {
        lines = Dnevni ? NaslovDana("REKAPITULACIJA PO KORISNICIMA", oznaka)
                       : NaslovZakljucka(oznaka, "REKAPITULACIJA PO KORISNICIMA", true);
        lines = RekapitulacijaKorisnika(lines, RedoviKorisnika(tKorisnici.get()));
    } else if (page == 3) {
        lines = naslov(Dnevni ? "PREGLED DNEVNOG PROMETA" : "PREGLED PROMETA", "ZA ");
        lines.push_back("");
        lines = PregledArtikala(lines, RedoviArtikala(tArtikli.get()), Dnevni);
    } else if (page == 4) {
        lines = naslov("REKAPITULACIJA POREZA");
        lines.push_back("");
        // The two tax totals come from the master row, not from adding up the tariff rows.
        lines = RekapitulacijaPoreza(lines,
                                     RedoviPoreza(tPorezi.get()),
                                     TekstIznosa(tRN4->FieldByName("Porez3")),
                                     TekstIznosa(tRN4->FieldByName("Porez2")));
    }
    return lines;
}

// The settings are written only when the flag really changes, so printing further day reports does
// not save them again.
void TPregledZakljucaka::NakonIspisa()
{
    // A day's report is on the roll: it is new no longer.
    if (Dnevni && NovaTraka) {
        NovaTraka = false;
        SnimiKonfiguraciju();
    }
}

void OtvoriPregled()
{
    OtvoriRadnuFormu(PregledForm, nullptr);
}
void OtvoriPregled2()
{
    OtvoriRadnuFormu(Pregled2Form, nullptr);
}

}  // namespace brissa
