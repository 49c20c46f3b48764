#pragma once
// "Robno knjigovodstvo - izvještaji": the request dialog of every stock
// report, twelve tabs on rows of tabs over the panel every request shares.
//
// What the dialog promises:
// - One dialog; IzaberiIzvjestaj(n) shows tab n (0 to 11, other numbers
//   change nothing) and the help context follows the tab: "2401000" and the
//   tab's index in two digits.
// - Every tab starts with its defaults: the first warehouse (type 2), the
//   year's first day and today, the titles with the year; tabs 3 and 4 the
//   highest voucher of the chosen type (again with the title when the type
//   changes), tab 10 the last document of warehouse, kind and year (again
//   when either changes), tab 11 the last calculation.
// - Code edits show the name of what they name, open their pickers on a
//   letter, Ctrl+Enter or "...", and take the pick back on activation.
// - "Is&pis" checks the tab's criteria (a message, the focus back, nothing
//   made), hands them to a new report form as one record and sends it to the
//   preview or the printer; the form lives until its preview goes. While a
//   report is prepared for the screen "I&zlaz" is disabled and closing only
//   minimises.

#include "kontaro/common/ZahtjevIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/KriterijiRobe.h"

namespace kontaro {

// The warehouse edit with its picker button and name (six tabs have one).
struct KontroleSkladista {
    TEdit* edSifra = nullptr;
    TButton* btIzbor = nullptr;
    TEdit* edNaziv = nullptr;
};

// A document-kind edit with its picker button and name (tabs 0 to 2).
struct KontroleVrste {
    TCheckBox* cbSamo = nullptr;
    TEdit* edSifra = nullptr;
    TButton* btIzbor = nullptr;
    TEdit* edNaziv = nullptr;
};

// The blocks of tabs 1 and 2 (the names carry "Kartice" or "Prometi").
struct KontroleKartica {
    KontroleSkladista skladiste;
    TCheckBox* cbSvaSkl = nullptr;
    TRadioGroup* rgRedoslijedRoba = nullptr;
    TCheckBox* cbRobaSvi = nullptr;
    TEdit *edRobaSifraOd = nullptr, *edRobaSifraDo = nullptr;
    TEdit *edRobaAbecOd = nullptr, *edRobaAbecDo = nullptr;
    TCheckBox* cbRobaNaziv = nullptr;
    TEdit* edRobaNaziv = nullptr;
    TLabel* lbRobaNaziv = nullptr;
    KontroleVrste dokument;
    TRadioGroup* rgRedoslijedKnj = nullptr;
    TCheckBox* cbKnjSvi = nullptr;
    TEdit *edKnjizenjeOd = nullptr, *edKnjizenjeDo = nullptr;
    TEdit *edDatumOd = nullptr, *edDatumDo = nullptr;
    TCheckBox* cbNovaStrana = nullptr;  // tab 1
    TCheckBox* cbStanjeNula = nullptr;  // tab 2
    TEdit* edNaslov = nullptr;
    int sifraArtikla = 0;  // the article the name edit last found
};

// The bounds of tabs 6 and 7 (articles by name, code or classification).
struct KontroleArtikala {
    TRadioGroup* rgRedoslijed = nullptr;
    TCheckBox* cbSvi = nullptr;
    TEdit *edNazivOd = nullptr, *edNazivDo = nullptr;
    TEdit *edSifraOd = nullptr, *edSifraDo = nullptr;
    TEdit *edKlasOd = nullptr, *edKlasDo = nullptr;
};

// The criterion block of tabs 8 to 11, the dialog's own controls filled when it is made.
struct KontroleRaspona {
    TRadioGroup*& rgKriterij;
    TCheckBox*& cbSvi;
    TEdit *&edBrojOd, *&edBrojDo, *&edDatumOd, *&edDatumDo;
};

// Its names and texts: the edits are "ed" + stem + "BrojOd" and the like.
struct OpisRaspona {
    std::string stem, kriterij, naslovKriterija, svi, tekstSvi, natpisBroja, natpisDatuma;
    std::string Polja(const char* sto) const { return "ed" + stem + sto; }
};

class Tfm2401000RobRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm2401000RobRepUpit(TComponent* AOwner);
    ~Tfm2401000RobRepUpit() override;

    void IzaberiIzvjestaj(int izvjestaj) override;

    TTabSheet *pgDnevnik, *pgKartice, *pgPrometi, *pgTemrek, *pgTemspec, *pgKontospec, *pgArtikli, *pgZalrob,
        *pgPopisdok, *pgNalozi, *pgIspisdok, *pgKalk;

    // tab 0
    KontroleSkladista dnevnikSkladiste;
    TCheckBox* cbDnevnikSvaSkl;
    TRadioGroup* rgDnevnikRedoslijed;
    KontroleVrste dnevnikDokument;
    TCheckBox* cbDnevnikSvaKnj;
    TEdit *edDnevnikKnjizenjeOd, *edDnevnikKnjizenjeDo, *edDnevnikDatumOd, *edDnevnikDatumDo, *edDnevnikNaslov;
    // tabs 1 and 2
    KontroleKartica kartice, prometi;
    // tabs 3 and 4
    TRadioGroup *rgTemrekTip, *rgTemspecTip;
    TEdit *edTemrekBroj, *edTemrekNaslov, *edTemspecBroj, *edTemspecNaslov;
    // tab 5
    TEdit *edKontospecKonto, *edKontospecNazivkonta, *edKontospecDatumOd, *edKontospecDatumDo, *edKontospecNaslov;
    TButton* btKontospecKonto;
    TCheckBox *cbKontospecSvakonta, *cbKontospecSamoRekap;
    // tab 6
    KontroleArtikala artikli;
    TEdit* edArtikliNaslov;
    // tab 7
    KontroleSkladista zalrobSkladiste;
    TCheckBox* cbZalrobSvaSkladista;
    KontroleArtikala zalrob;
    TEdit* edZalrobNaslov;
    TLabel* lbMetodaZaliha;
    // tab 8
    KontroleSkladista popisdokSkladiste;
    TComboBox* cbPopisdokDokument;
    TRadioGroup* rgPopisdokKriterij;
    TCheckBox* cbPopisdokSvi;
    TEdit *edPopisdokBrojOd, *edPopisdokBrojDo, *edPopisdokDatumOd, *edPopisdokDatumDo, *edPopisDokNaslov;
    // tab 9
    TEdit *edNaloziGodina, *edNaloziNalog, *edNaloziPredmet;
    TButton* btNaloziNalog;
    TCheckBox *cbNaloziSamoNalog, *cbNaloziSvi, *cbNaloziPopisMaterijala, *cbNaloziDugiOpis;
    TRadioGroup* rgNaloziRedoslijed;
    TEdit *edNaloziBrojOd, *edNaloziBrojDo, *edNaloziDatumOd, *edNaloziDatumDo, *edNaloziNaslov;
    // tab 10
    KontroleSkladista ispisDokSkladiste;
    TComboBox* cbIspisdokDokument;
    TEdit *edIspisdokGodina, *edIspisdokBroj;
    TButton* btIspisdokBroj;
    TRadioGroup* rgIspisDokKriterij;
    TCheckBox *cbIspisdokSvi, *cbIspisdokVidljivaCijena;
    TEdit *edIspisDokBrojOd, *edIspisDokBrojDo, *edIspisDokDatumOd, *edIspisDokDatumDo;
    // tab 11
    TEdit *edKalkGodina, *edKalkBroj, *edKalkOpis;
    TButton* btKalkBroj;
    TRadioGroup* rgKalkKriterij;
    TCheckBox *cbKalkSve, *cbKalkBezStavaka;
    TEdit *edKalkBrojOd, *edKalkBrojDo, *edKalkDatumOd, *edKalkDatumDo, *edKalkNaslov;

    // What the last "Is&pis" stored: the tab, the output, the orders and the articles found by name.
    int Izvjestaj = 0;
    int LokacijaIspisa = 0;
    int RedoslijedKnjizenja = 0;
    int RedoslijedArtikala = 0;
    int SifraArtiklaKartice() const { return kartice.sifraArtikla; }
    int SifraArtiklaPrometi() const { return prometi.sifraArtikla; }
    // "metoda_zaliha" as read when the dialog was made.
    int MetodaZalihaUpita() const { return metoda_; }

    // The criteria of a tab as its report takes them (after the checks).
    KriterijiDnevnikaRobe KriterijiDnevnik() const;
    KriterijiKarticaRobe KriterijiKartica(bool prometi) const;
    KriterijiTemeljniceRobe KriterijiTemeljnice(bool specifikacija) const;
    KriterijiKontospecRobe KriterijiKontospec() const;
    KriterijiArtikalaRobe KriterijiArtikala(bool zalihe) const;
    KriterijiPopisaDokumenata KriterijiPopisdok() const;
    KriterijiNalogaRobe KriterijiNalozi() const;
    KriterijiIspisaDokumenata KriterijiIspisdok() const;
    KriterijiKalkulacija KriterijiKalk() const;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;

private:
    void NapraviStranice();
    void FormCreate();
    void PageControlChange();
    KontroleSkladista DodajSkladiste(TTabSheet* s, const std::string& stem, int y);
    KontroleVrste DodajVrstu(TTabSheet* s, const std::string& stem, int x, int y);
    void DodajKartice(TTabSheet* s, KontroleKartica& k, const std::string& stem, bool prometi);
    KontroleArtikala DodajArtikle(TTabSheet* s, const std::string& stem, int y, const char* redoslijed,
                                  const char* svi);
    // A label and two edits `polje` + "Od" and + "Do" of width w, `razmak` apart, on one row.
    std::pair<TEdit*, TEdit*> DodajOdDo(TTabSheet* s, const std::string& natpis, const std::string& tekst,
                                        const std::string& polje, int x, int xPolja, int y, int w, int razmak = 6);
    // The criterion, "all" and the bounds by number and by date of tabs 8 to 11, from `y` down.
    void DodajRaspon(TTabSheet* s, const OpisRaspona& o, int y, std::initializer_list<const char*> kriteriji,
                     KontroleRaspona k);
    TEdit* DodajNaslov(TTabSheet* s, const std::string& ime, int y);
    TComboBox* DodajPopisVrsta(TTabSheet* s, const std::string& ime, int y);

    // Look-ups and proposals.
    void NazivSkladista(const KontroleSkladista& k);
    void NazivVrste(const KontroleVrste& k);
    void NadjiArtikl(KontroleKartica& k);
    void NazivKonta();
    void PredmetNaloga();
    void OpisKalkulacije();
    void ZadnjaTemeljnica(bool specifikacija);
    void ZadnjiDokument();
    int VrstaIspisdok() const;
    // The one-or-range criteria of tabs 10 and 11, with the copies.
    void Raspon(RasponDokumenata& r, TRadioGroup* kriterij, TEdit* godina, TEdit* broj, TEdit* brojOd, TEdit* brojDo,
                TEdit* datumOd, TEdit* datumDo) const;

    // Checks: two numbers, or two dates.
    void ProvjeriOdDo(bool brojevi, TEdit* brojOd, TEdit* brojDo, TEdit* datumOd, TEdit* datumDo);
    void ProvjeriKartice(const KontroleKartica& k);
    void ProvjeriArtikle(const KontroleArtikala& k);
    void ProvjeriTemeljnicu(TRadioGroup* tip, TEdit* broj);

    TData podaci_;
    int metoda_ = 0;
};

}  // namespace kontaro
