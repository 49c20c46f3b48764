#pragma once
// The calculation lists of invoices (Tfm2500504FakRepRacunkalk) and of
// pro-forma invoices (Tfm2500505FakRepPredkalk), one design on A4 landscape:
// the calculation behind every item of the chosen documents of the year.
//
// What a calculation list promises:
// - The documents of one number, a range of numbers within the typed year, a
//   range of dates or all of them; invoices further narrowed by warehouse,
//   customer, salesperson and revenue unit (the filter line names them). A
//   document the filters leave out leaves no trace: no head row, items,
//   footer, nor any part of the totals or the recapitulation.
// - Per document its head row (number/year, dates, customer, warehouse, and
//   for an invoice the last delivery note in force), its items (purchase
//   price, margin rate, selling price, discount rate, price after discount,
//   "Tb n t%", unit tax, the price with tax P rounded to four decimals, q x P)
//   and its six totals. Without items the head rows are white with a line
//   above and there are no item captions; without heads neither rows nor
//   footers print, the totals are still those of every item.
// - At the end the six report totals (not for one document) and the tax by
//   tariff in order of first appearance, every tariff its line (tariff 0 and
//   any number of tariffs included), each with the rate of its first item
//   rounded to a whole percent. Every run starts from zero.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/invoicing/KriterijiFakturiranja.h"
#include "platform/base/Currency.h"
#include "platform/report/ReportData.h"

#include <array>
#include <string>
#include <vector>

namespace kontaro {

class TKalkulacijaDokumenata : public TObrazacIzvjestaja {
public:
    ~TKalkulacijaDokumenata() override;

    // purchase value, margin, selling value, discount, tax, selling value with tax
    using Zbrojevi = std::array<Currency, 6>;
    const Zbrojevi& UkupnoIzvjestaja() const { return ukupno_; }
    struct Tarifa {
        int sifra = 0;
        Currency porez;
        Currency stopa;
    };
    const std::vector<Tarifa>& Tarife() const { return tarife_; }

protected:
    TKalkulacijaDokumenata(const KriterijiKalkulacije& k, bool predracun);

private:
    void PostaviOdabir();
    void NapraviZaglavlje();
    void NapraviGlavu();
    void NapraviStavke();
    void NapraviZbrojeve();
    void Glava(bool& ispisi);
    void Stavka(bool& ispisi);

    const KriterijiKalkulacije k_;
    const bool predracun_;
    TData podaci_;
    TData storno_;
    TTable *glave_, *stavke_;
    report::TDataSetReportData dokumenti_, redovi_;
    bool prosao_ = false;
    Zbrojevi dokument_{}, ukupno_{};
    std::vector<Tarifa> tarife_;

    report::TQRLabel *racun = nullptr, *datum = nullptr, *dospjece = nullptr, *lbKupac = nullptr,
                     *lbSkladiste = nullptr, *otpremnica = nullptr;
    std::vector<report::TQRLabel*> stavka_;  // the item's cells in column order
    std::array<report::TQRLabel*, 6> K_{};   // the document's totals
    std::array<report::TQRLabel*, 6> U_{};   // the report's
    report::TQRLabel *lbPorez = nullptr, *iznosPorez = nullptr;
};

class Tfm2500504FakRepRacunkalk : public TKalkulacijaDokumenata {
public:
    explicit Tfm2500504FakRepRacunkalk(const KriterijiKalkulacije& k) : TKalkulacijaDokumenata(k, false) {}
};

class Tfm2500505FakRepPredkalk : public TKalkulacijaDokumenata {
public:
    explicit Tfm2500505FakRepPredkalk(const KriterijiKalkulacije& k) : TKalkulacijaDokumenata(k, true) {}
};

}  // namespace kontaro
