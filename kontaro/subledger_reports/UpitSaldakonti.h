#pragma once
// The report request dialog of a ledger ("Saldakonti kupaca - izvještaji",
// "Saldakonti dobavljača - izvještaji"): nine tabs of criteria, one per
// report, over the panel every request shares. One design serves both
// twins; `Tfm2100800KupciRepUpit` and `Tfm2200800DobavRepUpit` only name
// their side.
//
// What the dialog promises:
// - Opened anew it shows `pgZatOtv`; IzaberiIzvjestaj(n) shows tab n (0 to
//   8, other numbers change nothing) and the help context follows the tab:
//   "2100801" and the tab's index in two digits.
// - "Is&pis" checks what the tab's report reads (the shell's checks: a
//   message, the focus back, a silent stop; with the single-partner option
//   the item criteria are still checked), hands the criteria to a new report
//   as one record and sends it to the preview or the printer. A report that
//   fails while it is made or laid out says so and is neither previewed nor
//   printed; while one is prepared for the screen "I&zlaz" is disabled and
//   the dialog does not close.
// - The partner-name edits find the partner at or after the typed name; the
//   kind and account edits show the name of what was typed and open their
//   pickers on a letter, Ctrl+Enter or "...".

#include "kontaro/common/ZahtjevIzvjestaja.h"
#include "kontaro/subledger_reports/Kriteriji.h"
#include "kontaro/subledger_reports/StranaIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

class TIzvjestajSaldakonti;

// The partner block of the tabs 1, 2, 6, 7 and 8.
struct KontrolePartnera {
    TRadioGroup* rgRedoslijed;
    TCheckBox* cbSvi;
    TEdit *edOdSifra, *edDoSifra, *edOdAbec, *edDoAbec;
    TCheckBox* cbNaziv;
    TEdit* edNaziv;
    TLabel* lbNaziv;
    int SifraPartnera = 0;  // the partner the name edit last found
};

// The item criteria of the tabs 0 to 2.
struct KontroleStavaka {
    TRadioGroup* rgRedoslijed;
    TCheckBox* cbSvi;
    TEdit *edOdKnjizenje, *edDoKnjizenje, *edOdDatum, *edDoDatum;
    TCheckBox* cbDokument;
    TEdit* edDokument;
    TButton* btDokument;
    TEdit* edNazivDokumenta;
};

class TfmUpitSaldakonti : public TfmZahtjevIzvjestaja {
public:
    TfmUpitSaldakonti(TComponent* AOwner, const StranaIzvjestaja& strana);
    ~TfmUpitSaldakonti() override;

    void IzaberiIzvjestaj(int izvjestaj) override;
    const StranaIzvjestaja& Strana() const { return strana_; }

    TTabSheet *pgDnevnik, *pgKartice, *pgPrometi, *pgTemRek, *pgTemSpec, *pgKontoSpec, *pgZatOtv, *pgRocnost, *pgZatizv;
    // tab 0
    KontroleStavaka dnevnik;
    TEdit* edNaslovDnevnik;
    // tabs 1 and 2
    KontrolePartnera kartice, prometi;
    KontroleStavaka karticeStavke, prometiStavke;
    TCheckBox* cbKarticeNovaStrana;
    TEdit *edNaslovKartice, *edNaslovPrometi;
    // tabs 3 and 4
    TEdit *edTemrekBroj, *edNaslovTemrek, *edTemspecBroj, *edNaslovTemspec;
    // tab 5
    TEdit *edKontospecKonto, *edKontospecNazivkonta, *edOdKontospecDatum, *edDoKontospecDatum, *edNaslovKontospec;
    TButton* btKontospecKonto;
    TCheckBox *cbKontospecSvakonta, *cbKontospecSamoRekap;
    // tabs 6 to 8
    KontrolePartnera zatotv, rocnost, zatizv;
    TEdit *edDoZatotvDatum, *edNaslovZatotv, *edRocnostDatum, *edNaslovRocnost, *edDoZatizvDatum, *edNaslovZatizv;
    TCheckBox *cbZatotvNovaStrana, *cbZatotvStavSvi, *cbZatotvZatvorene, *cbRocnostNovaStrana;
    TBitBtn* bbPromjenaTeksta;

    // The criteria of a tab as its report takes them (after the checks).
    KriterijiDnevnika KriterijiDnevnik() const;
    KriterijiKartica KriterijiKartice(bool prometi) const;
    KriterijiZatvaranja KriterijiZatotv() const;
    KriterijiRocnosti KriterijiRocnost() const;
    KriterijiIzvoda KriterijiZatizv() const;
    KriterijiTemeljnice KriterijiTemeljnica(bool specifikacija) const;
    KriterijiKontospec KriterijiKontoSpec() const;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;

private:
    void FormCreate();
    void PageControlChange();
    void NapraviStranice();
    // Builders of the repeated blocks; `stem` gives the components' names ("Kartice").
    KontroleStavaka DodajStavke(TTabSheet* s, const std::string& stem, int y, const char* redoslijed,
                                const char* poKnjizenju, const char* poDatumu);
    void DodajDokument(TTabSheet* s, KontroleStavaka& k, const std::string& stem, int y);
    KontrolePartnera DodajPartnere(TTabSheet* s, const std::string& stem, int y, const char* redoslijed,
                                   const char* svi, bool malaSlova, const std::string& imeNaziva);
    TEdit* DodajNaslov(TTabSheet* s, const std::string& ime, int y, const std::string& naslov);

    // Checks.
    void ProvjeriStavke(const KontroleStavaka& k);
    void ProvjeriPartnere(const KontrolePartnera& k);
    void ProvjeriTemeljnicu(TEdit* ed);
    // Look-ups.
    void NazivDokumenta(const KontroleStavaka& k);
    void NadjiPartnera(KontrolePartnera& k);
    void NazivKonta();
    void ZadnjaTemeljnica();
    // Preview or print of one report; a run that fails leaves no preview.
    void Posalji(TIzvjestajSaldakonti& izvjestaj);
    template <class Kupci, class Dobavljaci, class Kriteriji>
    void Izradi(const Kriteriji& k);

    const StranaIzvjestaja& strana_;
    TData podaci_;
};

class Tfm2100800KupciRepUpit : public TfmUpitSaldakonti {
public:
    explicit Tfm2100800KupciRepUpit(TComponent* AOwner) : TfmUpitSaldakonti(AOwner, IzvjestajiKupci()) {}
};
class Tfm2200800DobavRepUpit : public TfmUpitSaldakonti {
public:
    explicit Tfm2200800DobavRepUpit(TComponent* AOwner) : TfmUpitSaldakonti(AOwner, IzvjestajiDobavljaci()) {}
};

}  // namespace kontaro
