#pragma once
// The index rebuild: deletes the index files of the tables of one directory
// kind (or of every firm and year) and creates their indexes anew. Opened from
// the system menu, or alone at start-up in repair mode.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <memory>
#include <string>
#include <vector>

namespace kontaro {

class Tfm0002500Indeksi : public TForm {
public:
    explicit Tfm0002500Indeksi(TComponent* AOwner);
    ~Tfm0002500Indeksi() override;

    TLabel* lbUpozorenje;
    TLabel* lbTekst;
    TGroupBox* gbKriterij;
    TRadioButton* rbSveProgram;
    TRadioButton* rbSistem;
    TRadioButton* rbSkupneProgram;
    TRadioButton* rbSkupneTekucaFirma;
    TRadioButton* rbTekucaGodina;
    TRadioButton* rbSveFirma;
    TRadioButton* rbPraznePar;
    TRadioButton* rbPrazneGod;
    TButton* bbIndeksiraj;
    TButton* bbPrekid;
    TButton* bbIzlaz;
    TLabel* lbIndeksiranje;
    TPanel* paProgres;
    TLabel* lbSkupina;
    TLabel* lbDatoteka;
    TProgressBar* ProgBar;

    bool Popravak = false;
    bool Prekid = false;
    bool Uspjeh = false;
    std::string RadniPutFirme, RadniPutSkupnePar, RadniPutGodine;
    std::vector<std::string> MapeFirmi, MapeGodina;

    void Pokreni(bool popravak);
    void bbIndeksirajClick(TObject* Sender);
    void bbPrekidClick(TObject* Sender);
    void bbIzlazClick(TObject* Sender);

    void IndeksirajSistem();
    void IndeksirajSkupne();
    void IndeksirajSkupnePar();
    void IndeksirajGodinu();
    void ObrisiIndekse(TTable* tablica);
    void PopisMapaFirmi(const std::string& uzorak);
    void PopisMapaGodina(const std::string& uzorak);

private:
    void Indeksiraj(int vrsta, const std::string& direktorij);
    void PrikaziProgres(bool prikazi);
    std::unique_ptr<TData> podaci_;
    bool progresVidljiv_ = true;
};

}  // namespace kontaro
