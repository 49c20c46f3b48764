#pragma once
// The personnel record cards: one page an employee with the title on top,
// the blocks "Osobni podaci", "Podaci o dokumentima", "Podaci o poslu",
// "Podaci o stanovanju" and "Ostalo", and the notes' formatted text in a
// framed box across the bottom; after two or more cards a page with the
// criterion line and the count.

#include "kontaro/payroll/KriterijiIspisa.h"
#include "kontaro/payroll/ObrazacPlace.h"

#include <functional>
#include <vector>

namespace kontaro {

class Tfm3000402KadRepMatkarton : public TObrazacPlace {
public:
    explicit Tfm3000402KadRepMatkarton(const KriterijiIspisa& k);

private:
    // A block: its heading at (x, y) and one row a label, each row's content given by `sadrzaj`.
    struct Red {
        const char* natpis;
        std::function<std::string()> sadrzaj;
    };
    double Blok(double x, double y, const char* naslov, std::vector<Red> redovi);

    std::vector<std::pair<report::TQRLabel*, std::function<std::string()>>> polja_;
};

}  // namespace kontaro
