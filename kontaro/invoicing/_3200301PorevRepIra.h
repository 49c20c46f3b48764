#pragma once
// The printed VAT books, A4 landscape: the output book "OBRAZAC I-RA"
// (Tfm3200301PorevRepIra) and the input book "OBRAZAC U-RA"
// (Tfm3200302PorevRepUra), one design. A report reads its criteria from the
// request window's tab of its family while it is made.
//
// What a printed book promises:
// - The rows of one book or of all books together (then in date order, each
//   row number followed by " K" and its book: "12 K2"), by row numbers or
//   dates from Od to Do or all of them, only one partner's when asked; the
//   criteria line says which. No row, no page.
// - Page header "Stranica:" with the number, and "Ispisano: " with date and
//   time when asked; the title "<book name> za godinu Y" with the criteria
//   line, the form's name at the right, the firm's four lines and the partner
//   line; three lines of column captions; two lines per row.
// - "Ukupno za izvještaj" with "Ispisano stavaka: " and the totals of the
//   rows printed; with the cumulative line ("Kumulativ") the totals from the
//   book's first row to the end of the printed range. Every amount enters its
//   sum rounded to four decimals and prints ",0.00;;-". Each run starts from
//   zero, so printing from the preview repeats the same figures.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/Currency.h"
#include "platform/report/ReportData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kontaro {

class Tfm3200300PorevRepUpit;
struct KriterijiKnjige;

class TIzvjestajKnjigePdv : public TObrazacIzvjestaja {
public:
    ~TIzvjestajKnjigePdv() override;

    // The criteria line as the title band prints it.
    const std::string& Kriterij() const { return kriterij_; }
    int Ispisano() const { return ispisano_; }
    const std::vector<Currency>& Ukupno() const { return ukupno_; }
    const std::vector<Currency>& Kumulativ() const { return kumulativ_; }

protected:
    TIzvjestajKnjigePdv(Tfm3200300PorevRepUpit& upit, bool ulazna);

private:
    void PostaviRaspone(KriterijiKnjige& k);
    void NapraviZaglavlje(bool datumIspisa);
    void NapraviNaslov(const std::string& partner);
    void NapraviStupce();
    void NapraviRed();
    void NapraviZbrojeve();
    std::vector<report::TQRLabel*> Iznosi(report::TQRCustomBand& traka, const std::string& ime, double vrh);
    double LijevoStupca(std::size_t i) const;

    const bool ulazna_;
    const std::vector<const char*> polja_;  // the amount columns
    TData podaci_;                          // the rows printed, vri_sif, partneri
    TData zbirni_;                          // the cumulative copy
    TTable* knjiga_;
    TTable* kumulativnaKnjiga_;
    report::TDataSetReportData redovi_;
    std::uint16_t tip_ = 0;
    bool saKumulativom_ = false, sveKnjige_ = false, samoPartner_ = false;
    int partner_ = 0;
    std::string kriterij_;
    int ispisano_ = 0;
    std::vector<Currency> ukupno_, kumulativ_;
};

class Tfm3200301PorevRepIra : public TIzvjestajKnjigePdv {
public:
    explicit Tfm3200301PorevRepIra(Tfm3200300PorevRepUpit& upit) : TIzvjestajKnjigePdv(upit, false) {}
};

class Tfm3200302PorevRepUra : public TIzvjestajKnjigePdv {
public:
    explicit Tfm3200302PorevRepUra(Tfm3200300PorevRepUpit& upit) : TIzvjestajKnjigePdv(upit, true) {}
};

}  // namespace kontaro
