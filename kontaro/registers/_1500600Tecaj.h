#pragma once
// The exchange rates (`tecaj`, "Tečajne liste"): kuna for a number of units
// of a currency, by rate list and date. The lists and the currencies are
// chosen in two grids beside the rates of the chosen pair.

#include "kontaro/common/Registar.h"

namespace kontaro {

class Tfm1500600Tecaj : public TfmRegistar {
public:
    explicit Tfm1500600Tecaj(TComponent* AOwner);

    TDBGrid* dgListe;
    TDBGrid* dgValute;
    PoljeSifre lista, valuta;
    TButton* btDatum;

    TTable* Liste() const { return liste_.taVri_sif; }
    TTable* Valute() const { return valute_.taVri_sif; }
    void btDatumClick(TObject* Sender);

protected:
    void Zadano() override;
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void NakonStanja(bool uredjuje) override;
    void PregledNaSpremljeni() override;
    void Ispis() override;
    Variant IzabraniKljuc() override;
    TWinControl* PoljeNaziva() const override { return lista.sifra; }

private:
    void OgraniciNaPar();
    void RasporediMreze();
    std::string NazivIzPopisa(const std::string& sifrarnik, const Variant& sifra) const;

    TData liste_, valute_;
    // The list, currency and date the record had when its edit began (0, 0 and today for a new one).
    int staraLista_ = 0, staraValuta_ = 0;
    TDateTime stariDatum_ = 0;
    bool zapamceno_ = false;
};

}  // namespace kontaro
