#pragma once
// "Cjenik artikala-usluga" (Tfm2500509FakRepCjenici): one price list as a
// table of articles and services with their prices without tax, on A4
// portrait, internal (for the firm) or external (for customers).
//
// What the price list promises:
// - An article prints only with a row in the list that states a margin rate
//   or a price; its stock and purchase price are those of one warehouse (0
//   without a row there) or of all of them (the stock summed, the price the
//   stock's value over it); its margin and selling price as
//   IzracunajCijenuIspisa gives them. Left out when asked: zero stock
//   (services stay), no selling price.
// - The columns "Stanje zaliha", "Nabavna cijena", the margin (rate and unit
//   margin) and "Prodajna cijena" as included: the name column takes the
//   width of those left out, the others keep their order and end at the right
//   margin, and the totals stay under their columns.
// - Internal: the page header on every page, in classification order the
//   group totals ("Ukupno klasifikacija", left out when all three are zero),
//   and "Sumarno za izvještaj" with the stock's purchase, margin and selling
//   values. External: the sender's block (the invoice print's), the
//   customer's block when asked, the place and date, "Stranica:" alone from
//   page two, no totals. Both: the texts before and after the items when
//   asked; once the summary or the text after the items prints, the column
//   captions no longer head a new page. Every run starts from zero.

#include "kontaro/common/AdreseDokumenta.h"
#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/invoicing/KriterijiFakturiranja.h"
#include "platform/base/Currency.h"
#include "platform/report/ReportData.h"

#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kontaro {

class Tfm2500509FakRepCjenici : public TObrazacIzvjestaja {
public:
    explicit Tfm2500509FakRepCjenici(const KriterijiCjenika& k);
    ~Tfm2500509FakRepCjenici() override;

    // The value of the stock: purchase, margin, selling.
    using Zbrojevi = std::array<Currency, 3>;
    // Of the last run.
    const Zbrojevi& UkupnoIzvjestaja() const { return ukupno_; }
    int RedniBroj() const { return redniBroj_; }

    // A column as laid out: its left edge and width (mm); width 0 when left out.
    struct Polozaj {
        double lijevo = 0, sirina = 0;
    };
    // red. broj, šifra, naziv, jed. mjere, stanje, nabavna cijena, stopa marže, jedinična marža, prodajna cijena
    const std::array<Polozaj, 9>& Stupci() const { return stupci_; }

    report::TQRLabel *lbKriterij1 = nullptr, *lbKriterij2 = nullptr, *lbKriterij3 = nullptr;

private:
    void RasporediStupce();
    void NapraviNaslov();
    void NapraviStupce();
    void NapraviGrupu();
    void NapraviRed();
    void NapraviZbroj();
    void PripremiPodatke();
    void Red(bool& ispisi);
    // The three totals into their labels, under the purchase, margin and selling columns.
    std::array<report::TQRLabel*, 3> Zbroj(report::TQRCustomBand& traka, const std::string& natpis,
                                           const std::string& ime);

    const KriterijiCjenika k_;
    TData podaci_;
    report::TDataSetReportData artikli_;
    AdreseDokumenta adrese_;
    std::array<Polozaj, 9> stupci_{};

    // Of one run: the list's rows (margin rate, price) and the stock (quantity, value or price) per article.
    std::unordered_map<int, std::pair<double, double>> cijene_;
    struct Zaliha {
        Currency stanje, vrijednost, cijena;
    };
    std::unordered_map<int, Zaliha> zalihe_;
    int redniBroj_ = 0;
    Zbrojevi ukupno_{}, grupa_{};
    bool bezStupaca_ = false;  // the column captions no longer head a page

    std::array<report::TQRLabel*, 9> red_{};  // the detail line's cells in column order
    report::TQRCustomBand* opis_ = nullptr;   // the long description under the name
    report::TQRPrintable* crtaReda_ = nullptr;
    std::array<report::TQRLabel*, 3> G_{}, U_{};
    report::TQRLabel* lbKlasifikacija = nullptr;
};

}  // namespace kontaro
