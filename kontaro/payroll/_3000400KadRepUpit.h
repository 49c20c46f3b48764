#pragma once
// The staff report request window ("Kadrovska evidencija  - izvještaji"):
// four tabs (the list of employees, the personnel cards, the jobs, the
// children) over the shared bottom panel, working as the payroll request
// window does: IzaberiIzvjestaj(0..3) shows a tab, "Is&pis" checks the
// tab's range (only when its all-records box is off), copies the criteria
// and sends the print to the preview or the printer; while a preview started
// here is open "I&zlaz" is disabled and closing only minimises the window.

#include "kontaro/payroll/UpitPlace.h"

namespace kontaro {

// The criteria block of the two employee tabs.
struct KontroleDjelatnika {
    TEdit* edNaslov;
    TRadioGroup* rgRedoslijed;  // "šifri", "abecedi", "poslovnoj jedinici, abecedi"
    TCheckBox* cbSvi;
    TEdit *edNazivOd, *edNazivDo, *edSifraOd, *edSifraDo, *edJedinicaOd, *edJedinicaDo;
    TCheckBox *cbKojiRade, *cbOtisli;
};

class Tfm3000400KadRepUpit : public TfmUpitPlace {
public:
    explicit Tfm3000400KadRepUpit(TComponent* AOwner);

    TTabSheet *pgRadniciPop, *pgMatKarton, *pgPoslovi, *pgDjeca;
    KontroleDjelatnika radnicipop, matkarton;
    TEdit* edPosloviNaslov;
    TRadioGroup* rgPosloviRedoslijed;
    TCheckBox* cbPosloviSvi;
    TEdit *edPosloviNazivOd, *edPosloviNazivDo, *edPosloviSifraOd, *edPosloviSifraDo;
    TEdit* edDjecaNaslov;
    TCheckBox* cbDjecaSvi;
    TEdit *edDjecaSifraOd, *edDjecaSifraDo;

    KriterijiIspisa KriterijiDjelatnika(const KontroleDjelatnika& k) const;
    KriterijiIspisa KriterijiPoslova() const;
    KriterijiIspisa KriterijiDjece() const;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;

private:
    KontroleDjelatnika DodajDjelatnike(TTabSheet* s, const std::string& stem, const std::string& naslov,
                                       const std::string& jedinicaDo, const std::string& kojiRade);
    void ProvjeriDjelatnike(const KontroleDjelatnika& k);

    TData podaci_;
};

}  // namespace kontaro
