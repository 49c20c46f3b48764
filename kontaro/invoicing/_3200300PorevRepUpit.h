#pragma once
// "Porezne evidencije - izvještaji": the request window of the printed VAT
// books, one tab per book family ("Knjige izlaznih računa I-RA" tab 0, "Knjige
// ulaznih računa U-RA" tab 1) over the shared output panel.
//
// What the window promises:
// - The kind starts as "1" with its name from the code list; "Ispis svih
//   knjiga zajedno" sets the kind "0" with the name "Sve knjige I-RA" (U-RA),
//   forces the order to dates and disables kind and order; unticked, the kind
//   is "1" again.
// - A typed partner code ticks "U izvještaj uključi samo sljedećeg partnera",
//   an empty one unticks it.
// - The row-number buttons open the book window of the kind as a chooser
//   (nothing when the code list has no such kind); the date buttons the date
//   picker.
// - "Is&pis" checks the kind, the range of the chosen order and the partner
//   ("Neispravan broj!", "Neispravan datum!": the focus back, no report), then
//   prints the tab's book (_3200301PorevRepIra.h).
// - The help context is 3200300 followed by the tab's index in two digits.

#include "kontaro/common/ZahtjevIzvjestaja.h"
#include "kontaro/data/_0010000FuncPodaci.h"

namespace kontaro {

// The criteria of one tab (the names carry "Ira" or "Ura").
struct KriterijiKnjige {
    bool ulazna = false;
    TTabSheet* stranica = nullptr;
    TEdit* edTip = nullptr;
    TButton* btTip = nullptr;
    TEdit* edTipNaziv = nullptr;
    TCheckBox* cbSveKnjige = nullptr;
    TRadioGroup* rgRedoslijed = nullptr;  // 0 "rednom broju", 1 "datumu"
    TCheckBox* cbSvi = nullptr;
    TEdit *edRedbrOd = nullptr, *edRedbrDo = nullptr;
    TButton *btRedbrOd = nullptr, *btRedbrDo = nullptr;
    TEdit *edDatumOd = nullptr, *edDatumDo = nullptr;
    TButton *btDatumOd = nullptr, *btDatumDo = nullptr;
    TEdit* edPartner = nullptr;
    TButton* btPartner = nullptr;
    TEdit* edPartnerNaziv = nullptr;
    TCheckBox* cbSamoPartner = nullptr;
    TCheckBox* cbKumulativ = nullptr;
    TCheckBox* cbDatumIspisa = nullptr;
};

class Tfm3200300PorevRepUpit : public TfmZahtjevIzvjestaja {
public:
    explicit Tfm3200300PorevRepUpit(TComponent* AOwner);

    void IzaberiIzvjestaj(int izvjestaj) override;

    KriterijiKnjige ira, ura;
    TTabSheet *pgIra, *pgUra;

protected:
    void NapraviIzvjestaj(int izvjestaj) override;

private:
    void NapraviStranicu(KriterijiKnjige& k);
    void PostaviPomoc();
    void TipPromijenjen(KriterijiKnjige& k);
    void SveKnjige(KriterijiKnjige& k);
    void PartnerPromijenjen(KriterijiKnjige& k);
    void BirajRedniBroj(KriterijiKnjige& k, TEdit* edit);

    TData podaci_;
};

}  // namespace kontaro
