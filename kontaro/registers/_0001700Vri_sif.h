#pragma once
// The values of the code lists (`vri_sif`): one window per list, editor from
// the menus and picker for the code fields of every module; with no list,
// the values of all lists ("Svi šifrarnici", the designer's). A list's
// catalogue row (`pop_sif`) gives its title, its protections, the lowest
// code a user may give, and which of the short name, account, formatted text
// and document type its values use (the others are hidden).

#include "kontaro/common/Registar.h"
#include "platform/vcl/DBRichEdit.h"

namespace kontaro {

class Tfm0001700Vri_sif : public TfmRegistar, public IProzorVrste {
public:
    explicit Tfm0001700Vri_sif(TComponent* AOwner);

    // First entry of a new window: its list ("" all lists) and use.
    void PokreniSifrarnik(const std::string& Sifrarnik, const std::string& Nacin, TCustomForm* Pozivatelj);
    Variant KljucVrste() const override { return Variant(sifrarnik_); }
    void PokreniVrstu(const Variant& kljuc, const UlazForme& ulaz) override;

    const std::string& Sifrarnik() const { return sifrarnik_; }

    TLabel* lbSifrarnik;
    TDBRadioGroup* rgTip;
    TDBCheckBox* cbZasticen;
    TPanel* paTekst;
    TDBRichEdit* reTekst;

protected:
    Variant NoviKljuc() override;
    void Zadano() override;
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void Redoslijed(int izbor) override;
    void NakonStanja(bool uredjuje) override;
    bool MozeBrisati() override;
    void Ispis() override;
    TWinControl* PoljeNaziva() const override;

private:
    // The list's highest code + 1 (1 for an empty list), on the lookup cursor.
    int SljedecaSifra(const std::string& sifrarnik);
    std::string PopisZapisa() const;  // the list of the record being edited
    void OgraniciNaPopis(TTable* t);
    void Sakrij(const std::string& polje, bool vidljivo);

    std::string sifrarnik_;
    bool zasticenUnos_ = false, zasticenIzmjena_ = false, zasticenBrisanje_ = false;
    int korisnikPrvi_ = 0;
    bool fokusNaPopis_ = false;
    std::string noviPopis_;
};

// The print of the values: all lists grouped by list, or one list.
class Tfm0001701Vri_sifIspis {
public:
    Tfm0001701Vri_sifIspis();
    ~Tfm0001701Vri_sifIspis();
    void PostaviSifrarnik(const std::string& Sifrarnik);
    void Prikazi();
    class TIspisPopisa& Ispis() { return *ispis_; }

private:
    TData podaci_;
    std::unique_ptr<class TIspisPopisa> ispis_;
};

}  // namespace kontaro
