#pragma once
// The business partners (`partneri`, "Poslovni partneri - poduzeća"):
// register and picker of every firm the suite knows, lock-taking saves under
// `_lockSkupne`, a side grid with the contact persons of the partner the grid
// stands on, all names in capitals at once ("Velika slova") and the list
// reports through "Izvještaji".

#include "kontaro/common/Registar.h"
#include "platform/vcl/DBRichEdit.h"

#include <string>

namespace kontaro {

// A name in capitals (č, ć, đ, š, ž too), its first "D.O.O." put back as "d.o.o.".
std::string NazivVelikimSlovima(const std::string& naziv);

class Tfm1500100Partneri : public TfmRegistar {
public:
    explicit Tfm1500100Partneri(TComponent* AOwner);

    void Pokreni(const UlazForme& ulaz) override;

    void bbSuradniciClick(TObject* Sender);
    void btVelikaSlovaClick(TObject* Sender);

    TBitBtn* bbSuradnici;
    TBitBtn* btVelikaSlova;
    TPanel* paSuradnici;
    TDBGrid* DBGrid2;  // the contact persons of the browsing partner
    TDBRichEdit* reMemo;
    PoljeSifre zemlja, djelatnost, banka, opcina, porezniObveznik;

    // The contact persons' cursor of the side grid.
    TTable* Suradnici() const { return pregled_.taSuradnici; }

protected:
    void Zadano() override;
    void Provjere() override;
    void NakonStanja(bool uredjuje) override;
    void Redoslijed(int izbor) override;
    void Trazi(const std::string& tekst) override;
    void NakonAktiviranja() override;
    void Ispis() override;

private:
    void IzracunajPartnera();
    void IzracunajSuradnika();
    void NapraviPolja();
    void Prijenos();
    // While the bank field has this window as its own picker.
    void ZavrsiBiranjeBanke(bool uzmi);
    bool biraBanku_ = false;
    TCustomForm* pozivateljPrije_ = nullptr;
    std::string naslovPrije_;
};

}  // namespace kontaro
