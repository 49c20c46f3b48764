#pragma once
// The yearly posting card of each employee ("Kartica knjiženja
// djelatnika"): 35 quantities by the twelve months of the period codes and
// the year, in four sections over two pages, or one summary card of all the
// employees of the selection.

#include "kontaro/common/_0010000Func.h"
#include "kontaro/payroll/ObrazacPlace.h"
#include "platform/base/Currency.h"

#include <array>
#include <string>
#include <unordered_map>

class TTable;

namespace kontaro {

struct KriterijiKartice {
    std::string naslov;  // the tab's title edit
    std::string godina;  // the year as typed
    int kriterij = 0;    // 0 the whole firm by surname, 1 one unit, 2 one employee
    int jedinica = 0, radnik = 0;
    bool sumarna = false;  // only the summary card of the selection
    int kopije = 1;
};

// The card's matrix: rows 1 to 35 (row 4 unused), columns 0 to 11 the months
// and 12 the year; hours and amounts alike on the ten-thousandths grid.
struct KarticaDjelatnika {
    static constexpr int kRedova = 35, kGodina = 12;
    std::array<std::array<Currency, 13>, kRedova + 1> redovi{};
    Currency Vrijednost(int red, int stupac) const
    {
        return redovi[static_cast<std::size_t>(red)][static_cast<std::size_t>(stupac)];
    }
    void Dodaj(int red, int mjesec, double iznos);
    // Column 12 := the sum of the months.
    void ZbrojiGodinu();
    KarticaDjelatnika& operator+=(const KarticaDjelatnika& k);
};

// The sums of an employee's year from his totals rows (`OpSuma`) and pay rows
// (`opVrsteRada`) of the periods whose code begins with the year, each in the
// month of its code; the work types' kinds read once.
class ZbrojKartice {
public:
    explicit ZbrojKartice(TData& d);
    // `zadnje`: the code of his last period counted in the year (empty without one).
    KarticaDjelatnika Djelatnik(int radnik, const std::string& godina, std::string* zadnje = nullptr);

private:
    void RedoviRada(KarticaDjelatnika& k, const std::string& razdoblje, int radnik, int mjesec);
    TData& d_;
    std::unordered_map<std::int64_t, std::int64_t> tipovi_;  // work type -> its kind
};

class Tfm3101308OpRepKardj : public TObrazacPlace {
public:
    explicit Tfm3101308OpRepKardj(const KriterijiKartice& k);
    ~Tfm3101308OpRepKardj() override;
    // The matrix printed last (the summary card in summary mode).
    const KarticaDjelatnika& Kartica() const { return ispis_; }

private:
    void Glava();
    void Odjeljak(int broj);
    void Sazetak(const std::string& kriterij);
    std::string VrijednostBoda(const std::string& razdoblje);

    const KriterijiKartice k_;
    ZbrojKartice zbroj_;
    KarticaDjelatnika kartica_, ukupno_, ispis_;
    std::array<int, 4> redak_{};  // each section's next line: 0 to 11 the months, then done
    int zadnji_ = 0;              // the code of the selection's last employee
    std::string zadnjeGodine_;    // the year's last period
    report::TQRLabel *lbNaslov = nullptr, *lbRadnik2 = nullptr;
};

}  // namespace kontaro
