#pragma once
// What the official tax forms of the payroll (ID, PK) share: the header with
// the form's name at the right and no firm line, the employer's data from the
// firm's partner record, and the column heads with their numbers in a
// framed strip over rows printed column by column.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/report/QuickRep.h"

#include <span>
#include <string>

namespace kontaro {

// A column of a form: the row's field, its head, its number, its place (mm).
struct StupacObrasca {
    const char* polje;
    const char* natpis;
    const char* broj;
    double lijevo, sirina;
    bool desno;
};

// The employer as the forms print him.
struct Poslodavac {
    std::string naziv, adresa, maticni, ziro, djelatnost;
};
// The current firm's partner record (empty texts when it is missing).
Poslodavac PodaciPoslodavca(TData& d);

// The page header holds only `naziv` (the label `ime`) in bold at the right
// margin of `sirina`; the footer's "cright_report" in 6 points.
void ZaglavljeObrasca(TObrazacIzvjestaja& obrazac, const std::string& ime, const std::string& naziv, double sirina);
// A text of a form's band, bold when asked.
report::TQRLabel& TekstObrasca(report::TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh,
                               double sirina, const std::string& natpis = "", bool podebljano = false);
// The heads (bold, centred, wrapped over two lines) at `vrh`, then their
// numbers in a framed strip below them; gives the strip's bottom.
double GlaveStupaca(report::TQRCustomBand& traka, std::span<const StupacObrasca> stupci, double vrh, double sirina);
// The row's texts of `podaci` in the columns of a band.
void StupciRetka(report::TQRCustomBand& traka, std::span<const StupacObrasca> stupci, report::TReportData* podaci);

}  // namespace kontaro
