#pragma once
// The VAT-book windows: the output book `ira` (Tfm3200100Ira) and the input
// book `ura` (Tfm3200200Ura), kept by hand, one window per menu call, each
// showing one book kind and captioned with that kind's name.
//
// What a book window promises:
// - The register pattern over the book's rows, limited to its kind (`Tip`),
//   ordered by row number or date; search by row number or date.
// - A new row proposes the book's last row number + 1; a row keeping the
//   proposed number takes the last + 1 again inside the save, under
//   `_lockPorev`, so two workstations starting rows together end distinct.
// - The row check: row number, invoice number, name and amount not empty,
//   then the amount columns against the invoice amount, at four decimals.
// - Saves and deletions hold `_lockPorev`.
// - Picker use hands the row number back.

#include "kontaro/common/Registar.h"

namespace kontaro {

// What the two books differ in.
struct OpisKnjige {
    bool ulazna;
    const char* klasa;      // "Tfm3200100Ira"
    const char* tablica;    // "Ira"
    const char* sifrarnik;  // "tip_ira"
    int helpContext;
};

class TfmKnjigaPdv : public TfmRegistar, public IProzorVrste {
public:
    ~TfmKnjigaPdv() override;
    Variant KljucVrste() const override { return Variant(tip_); }
    void PokreniVrstu(const Variant& kljuc, const UlazForme& ulaz) override;
    int Tip() const { return tip_; }
    // Re-reads the browse and the edit copy (the renumbering calls it).
    void OsvjeziTablice();

    TBitBtn* bbRenumeracija;

protected:
    TfmKnjigaPdv(TComponent* AOwner, const OpisKnjige& knjiga);

    Variant NoviKljuc() override;
    void Zadano() override;
    void Provjere() override;
    void Trazi(const std::string& tekst) override;
    void Redoslijed(int izbor) override;
    void Ispis() override;
    Variant IzabraniKljuc() override;
    TWinControl* PoljeNaziva() const override;

private:
    void NapraviIzlaznu();
    void NapraviUlaznu();
    void PartnerPromijenjen();
    // The renumbering dialog of this book, modally.
    void Renumeracija();
    int SljedeciRed();
    void OgraniciNaKnjigu(TTable* t);

    const OpisKnjige& knjiga_;
    int tip_ = 0;
    Variant predlozeni_;  // the row number a new row was given
};

class Tfm3200100Ira : public TfmKnjigaPdv {
public:
    explicit Tfm3200100Ira(TComponent* AOwner);
};

class Tfm3200200Ura : public TfmKnjigaPdv {
public:
    explicit Tfm3200200Ura(TComponent* AOwner);
};

}  // namespace kontaro
