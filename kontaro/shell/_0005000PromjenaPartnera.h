#pragma once
// The firms whose books the installation keeps and their business years: the
// lists rebuilt from the data tree each time the window opens, the current
// firm and year for this run or for every start, a new firm with its first
// year or a further year made from the templates, and a year or a whole firm
// deleted. Creating and deleting need the installation to itself.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <string>

namespace kontaro {

class Tfm0005000PromjenaPartnera : public TForm {
public:
    explicit Tfm0005000PromjenaPartnera(TComponent* AOwner);
    ~Tfm0005000PromjenaPartnera() override;

    TGroupBox* gbTekuca;
    TLabel* lbPartnerTekuci;
    TLabel* lbGodinaTekuca;
    TGroupBox* gbStalna;
    TLabel* lbPartnerStalni;
    TLabel* lbGodinaStalna;
    TLabel* lbBrojFirmi;
    TLabel* lbBrojGodina;
    TLabel* lbBrojGodinaSvi;
    TDBGrid* dgFirme;
    TDBGrid* dgGodine;
    TPanel* paTipke;
    TBitBtn* bbIzlaz;
    TBitBtn* bbPromjena;
    TBitBtn* bbStalnaPromjena;
    TBitBtn* bbOtvoriGodinu;
    TBitBtn* bbOtvoriFirmu;
    TBitBtn* bbObrisiGodinu;
    TBitBtn* bbObrisiFirmu;
    TLabel* lbUpozorenje;
    TPanel* paUpit;
    TEdit* dePartner;
    TButton* btPartner;
    TEdit* edPartner;
    TEdit* deGodina;
    TBitBtn* bbOtvaranje;
    TBitBtn* bbOdustani;

    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void bbIzlazClick(TObject* Sender);
    void bbPromjenaClick(TObject* Sender);
    void bbStalnaPromjenaClick(TObject* Sender);
    void bbOtvoriGodinuClick(TObject* Sender);
    void bbOtvoriFirmuClick(TObject* Sender);
    void bbOtvaranjeClick(TObject* Sender);
    void bbOdustaniClick(TObject* Sender);
    void bbObrisiGodinuClick(TObject* Sender);
    void bbObrisiFirmuClick(TObject* Sender);
    void dePartnerChange(TObject* Sender);
    void dePartnerKeyPress(TObject* Sender, TChar& Key);
    void btPartnerClick(TObject* Sender);

    // The browsing cursors of the two lists (firms by name, the years of the selected firm).
    TTable* Firme() const;
    TTable* Godine() const;

private:
    void KreirajRadneTablice();
    void UcitajFirme();
    void UcitajGodine(int firma, const std::string& mapaFirme);
    void DodajFirmu(int sifra, const std::string& naziv);  // rows of the lists, through the second cursors
    void DodajGodinu(int sifra, int godina);
    void PrikaziStanje();
    void ObrisiRadneTablice();
    void PrikaziUpit(bool prikazi);
    void OmoguciTipke(bool omoguci);
    bool IzmjeneDozvoljene() const;
    bool PreuzmiNadzor();
    void OtpustiNadzor();
    void NovaFirma();
    void NovaGodina();
    bool KreirajGodinu(const std::string& firma, const std::string& mapaGodine);
    bool ObrisiDirektorij(const std::string& mapa);
    std::string NazivPartnera(const std::string& sifra);
    int GodinaIzUpita();

    std::unique_ptr<TData> prikaz_;    // partneri, sistem.DB and the browsing cursors
    std::unique_ptr<TData> provjera_;  // second cursors on the lists' primary indexes
    bool upitVidljiv_ = false;
    bool nadzor_ = false;
};

// The business year a request holds; false for a year outside 1900..2500.
bool IspravnaPoslovnaGodina(int godina);

}  // namespace kontaro
