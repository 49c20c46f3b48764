#pragma once
// The articles' register (ART_RN.DB): codes, names, bar codes, units, the
// tax tariff (POR_RN.DB) and the two prices. The retail price (MPC) is
// worked out from the wholesale price (VPC) and the tariff's VAT rate, or
// back; the tax per unit is what lies between them, so VPC + tax = MPC to
// the cent. A new article takes the tariff and unit of the one it was made
// from; check boxes choose which optional fields are entered.

#include "brissa/pos/CodeListForm.h"

namespace brissa {

class TDBKeyField;
class TDBVar;
class TDBName;
class TDBLookupField;

class TUN_Artikala : public TSifarnikForma {
public:
    explicit TUN_Artikala(TComponent* owner);
    TMyTable* tArtUn;
    std::unique_ptr<TMyTable> tPorez;
    std::unique_ptr<TDataSource> sPorez;
    TMyDBGrid* gArtUn;
    TDBKeyField* eSifra;
    TDBVar *eNaziv, *eNazivK, *eBarCode, *eJedMjere, *eCijena1, *eCijena2;
    TDBLookupField* cTarifaPoreza;
    TDBName* eTarifaIme;
    TDBVar *eStopaPDV, *eStopaPotrosnja;
    TMyCheckBox *xNazivK, *xBarCode, *xVPCijena, *xStope;

    void FormShow(TObject* Sender);
    void bNoviClick(TObject* Sender);
    void eCijena1ExitChanged(TObject* Sender);
    // Also the exit handler of eCijena2 and eStopaPDV.
    void cTarifaExitChanged(TObject* Sender);
    void cTarifaPorezaNew(TDataSet& DataSet);
    void xStopeClick(TObject* Sender);
    void xBarCodeClick(TObject* Sender);
    void xVPCijenaClick(TObject* Sender);
    void xNazivKClick(TObject* Sender);
    void tArtUnNewRecord(TDataSet& DataSet);

private:
    // The VAT rate of the article's tariff, 0 without one.
    double StopaPDV() const;
    void Zapisi();
    // False (the change cancelled, the message shown) for a price the receipt cannot show whole.
    bool CijenaStane(double cijena);
    int tarifa_ = 0;
    std::string jedMjere_;
};

extern TUN_Artikala* UN_Artikala;

// Opens the articles' register beside the caller.
void PrikaziArtikle(TForm* caller);

}  // namespace brissa
