#pragma once
// "Rekapitulacija prodaje po artiklima" (Tfm2500506FakRepRekapart): per
// article of the register what the year's invoices sold, on A4 portrait.
//
// What the recapitulation promises:
// - The articles by name, code or classification and name, all or a range
//   (codes from one to the other inclusive, names and classifications up to
//   every one beginning with the upper bound); the invoices of the year or of
//   a range of dates, narrowed by warehouse, customer, salesperson and
//   revenue unit; the three criteria lines name them.
// - Per article sold its code, name, unit, quantity, purchase value, sales
//   and margin after discount and its last undiscounted unit price, the sums
//   as ProdajaArtikala gathers them; an article whose quantity comes to 0
//   (never sold, returned in full, or only on invoices left out) is not
//   printed and counts for nothing.
// - In classification order every classification of the range its heading
//   (NaslovKlasifikacije) and its three totals, also where none of its
//   articles printed; at the end "Ukupno artikala i usluga u izvještaju: "
//   with the count and the three report totals. Every run starts from zero.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/invoicing/KriterijiFakturiranja.h"
#include "kontaro/invoicing/ProdajaArtikala.h"
#include "platform/base/Currency.h"
#include "platform/report/ReportData.h"

#include <array>

namespace kontaro {

class Tfm2500506FakRepRekapart : public TObrazacIzvjestaja {
public:
    explicit Tfm2500506FakRepRekapart(const KriterijiRekapitulacije& k);
    ~Tfm2500506FakRepRekapart() override;

    // purchase value, sales after discount, margin after discount
    using Zbrojevi = std::array<Currency, 3>;
    // Of the last run.
    const Zbrojevi& UkupnoIzvjestaja() const { return ukupno_; }
    int BrojArtikala() const { return brojArtikala_; }
    const ProdajaPoArtiklima& Prodaja() const { return prodaja_; }

    report::TQRLabel *lbKriterij1 = nullptr, *lbKriterij2 = nullptr, *lbKriterij3 = nullptr;

private:
    void NapraviRed();
    void NapraviGrupu();
    void NapraviZbroj();
    void Red(bool& ispisi);

    const KriterijiRekapitulacije k_;
    TData podaci_;
    report::TDataSetReportData artikli_;
    ProdajaPoArtiklima prodaja_;
    int brojArtikala_ = 0;
    Zbrojevi ukupno_{}, grupa_{};
    std::array<report::TQRLabel*, 8> red_{};  // the detail line's cells in column order
    std::array<report::TQRLabel*, 3> G_{}, U_{};
    report::TQRLabel *lbKlasifikacija = nullptr, *lbBrojArtikala = nullptr;
};

}  // namespace kontaro
