#pragma once
// The prices form ("Cjenici artikala i usluga"): every article with its stock,
// purchase price, margin, tax and prices under one price list and one
// warehouse; a margin rate or a fixed price stated per article and saved under
// `_lockSkupnePar`; one or all prices of the list deleted; the copy and
// coefficient dialogs; in picker use it hands an article's code back.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm2500101Cjenici : public TfmRegistar {
public:
    explicit Tfm2500101Cjenici(TComponent* AOwner);
    ~Tfm2500101Cjenici() override;

    // Arguments: the warehouse and the price list to show.
    void Pokreni(const UlazForme& ulaz) override;

    void cbCjeniciChange(TObject* Sender);
    void cbSkladisteChange(TObject* Sender);
    void cbSamoArtikliCijenaClick(TObject* Sender);
    void bbBrisanjeCijeneClick(TObject* Sender);
    void bbBrisanjeSviClick(TObject* Sender);
    void bbKopiranjeClick(TObject* Sender);
    void bbPovecanjeClick(TObject* Sender);
    void btArtikliClick(TObject* Sender);
    void edMarzaStopaChange(TObject* Sender);
    void edCijena1Change(TObject* Sender);

    int Cjenik() const { return cjenik_; }
    int Skladiste() const { return skladiste_; }

    TPanel* paCjenikSkladiste;
    TComboBox* cbCjenici;
    TComboBox* cbSkladiste;
    TButton* btSkladiste;
    TButton* Button1;
    TCheckBox* cbSamoArtikliCijena;
    TBitBtn *bbBrisanjeSvi, *bbKopiranje, *bbPovecanje, *btArtikli;
    TLabel *lbStanje, *lbNC, *lbPorezStopa, *lbPorez, *lbCijena2, *lbMarza, *lbJedMj;
    TEdit* edMarzaStopa;
    TEdit* edCijena1;
    TPanel* paZadano;
    TCheckBox* cbZadanoMarza;
    TCheckBox* cbZadanoCijena;

protected:
    void Provjere() override;
    void NakonStanja(bool uredjuje) override;
    void NakonAktiviranja() override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override;

private:
    void NapraviVrh();
    void NapraviPanel();
    void Izracunaj();
    void Prikazi();
    // The panel rule: the derived value and the tax from the stated one (steps 1-2 by `marza`).
    void PravilaPanela(bool marza);
    // A value typed in the focused edit states it (`marza`: the margin) and derives the other.
    void Upisano(bool marza, TEdit* edit);
    void PromjenaIzbora(int& sifra, TComboBox* box);
    bool Zatvori(const std::string& poruka);
    int cjenik_ = 0;
    int skladiste_ = 0;
};

}  // namespace kontaro
