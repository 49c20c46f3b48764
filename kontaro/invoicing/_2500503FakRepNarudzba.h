#pragma once
// The printed order to a supplier (Tfm2500503FakRepNarudzba, naru and naruSt)
// on A4 portrait, as the letter the supplier receives.
//
// What a printed order promises:
// - One order, a range of numbers within the typed year, a range of dates or
//   every order of the year, each on pages of its own numbered from its
//   second page ("Stranica n"); a run of several ends with the
//   recapitulation page (IspisPisma.h). No order, no page.
// - The issuer's block and the supplier's box (kontaro/common/AdreseDokumenta.h,
//   the box empty for a partner missing from the register), the place and
//   date, "Narudžba br. 12/2001", "Veza: " and the reference when there is
//   one, the text before the items, the items (quantity ",0.###;;-", price and
//   amount ",0.00;; " so a zero prints blank, an article missing from the
//   register "Šifre nema u evidenciji artikala"), the long description under
//   an item when asked, "SVEUKUPNO NARUDŽBA" with the total (each amount added
//   at four decimals) and "Slovima: " only for a total other than 0, the text
//   after the items and the two signature captions.

#include "kontaro/common/AdreseDokumenta.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/invoicing/IspisPisma.h"
#include "platform/report/ReportData.h"

namespace kontaro {

class Tfm2500503FakRepNarudzba : public TIspisPisma {
public:
    explicit Tfm2500503FakRepNarudzba(const KriterijiDokumenta& k);
    ~Tfm2500503FakRepNarudzba() override;

private:
    void NapraviGlavu();
    void NapraviStavke();
    void NapraviPodnozje();
    void PripremiNarudzbu();
    bool SljedecaStavka();

    const KriterijiDokumenta k_;
    TData podaci_;
    report::TDataSetReportData narudzbe_;
    AdreseDokumenta adrese_;
    report::TQRLabel *lbNaslov = nullptr, *lbVeza = nullptr;
    report::TQRRichText *tekstPrije = nullptr, *TekstIza = nullptr;
    report::TQRLabel *kolicina = nullptr, *cijena = nullptr, *iznosStavke = nullptr;
    report::TQRLabel *iznosNaru = nullptr, *lbSlovima = nullptr;
    Currency ukupnoNaru_;
};

}  // namespace kontaro
