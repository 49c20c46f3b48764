#pragma once
// The ageing of open invoices ("Rokovi dospjeća plaćanja"): for every chosen
// partner each invoice open on the report date with its notices, their
// amounts, the part paid up to the date, the part open and the days until
// it falls due; the open parts spread over six buckets by those days
// ("Odmah" for everything due or overdue, "8 dana", "15 dana", "30 dana",
// "60 dana", ">60 dana"), a line of the buckets under each partner and one
// for the report. The rows come from the run's own pair of work tables.

#include "kontaro/subledger_reports/IzvjestajOtvorenih.h"

#include <array>

namespace kontaro {

// The bucket of a number of days until due: 0 "Odmah" (0 or less), 1 up to
// 8, 2 up to 15, 3 up to 30, 4 up to 60, 5 beyond.
int KosaricaDospijeca(int dana);
// Whole days from the report date to the due date; a missing due date (0)
// counts from the calendar's day zero.
int DanaDoDospijeca(TDateTime dospijece, TDateTime datum);

class TIzvjestajRocnosti : public TIzvjestajOtvorenih {
public:
    TIzvjestajRocnosti(const StranaIzvjestaja& strana, const KriterijiRocnosti& k);

private:
    using Kosarice = std::array<Currency, 6>;
    // The total and the six buckets, bold, under the bucket headings.
    std::array<report::TQRLabel*, 7> DodajKosarice(report::TQRCustomBand& traka, const std::string& sufiks, double vrh);
    static void Popuni(const std::array<report::TQRLabel*, 7>& l, const Kosarice& k);

    KriterijiRocnosti k_;
    int stranica_ = 0;
    Kosarice partnera_{}, izvjestaja_{};
    report::TQRLabel *dokument, *datum, *dospjece, *iznosRn, *naplaceno, *nenaplaceno, *dospijevaZa;
    std::array<report::TQRLabel*, 7> lbPartnera_{}, lbIzvjestaja_{};
};

class Tfm2100808KupciRepRocnost : public TIzvjestajRocnosti {
public:
    explicit Tfm2100808KupciRepRocnost(const KriterijiRocnosti& k) : TIzvjestajRocnosti(IzvjestajiKupci(), k) {}
};
class Tfm2200808DobavRepRocnost : public TIzvjestajRocnosti {
public:
    explicit Tfm2200808DobavRepRocnost(const KriterijiRocnosti& k) : TIzvjestajRocnosti(IzvjestajiDobavljaci(), k) {}
};

}  // namespace kontaro
