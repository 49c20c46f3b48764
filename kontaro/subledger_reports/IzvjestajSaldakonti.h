#pragma once
// The form every report of the ledgers stands on: A4 portrait with 10 mm
// margins, the shared frame (firm line, "Ispisano: ", "Stranica:", the title
// in 12 pt, the "cright_report" footer), the first data copy that drives the
// bands, the labels' look-ups on cursors of their own, and the preview the
// report is shown in. A report whose run fails closes the preview it had
// opened, so a half-made report is never left on the screen.

#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledger_reports/Konvencije.h"
#include "platform/report/QuickRep.h"

#include <string>

class Tfm0002000Preview;

class TIzvjestajSaldakonti {
public:
    virtual ~TIzvjestajSaldakonti();
    TIzvjestajSaldakonti(const TIzvjestajSaldakonti&) = delete;
    TIzvjestajSaldakonti& operator=(const TIzvjestajSaldakonti&) = delete;

    report::TQuickRep qrReport;
    OkvirIzvjestaja okvir;

    // Closes the preview of a run that did not end.
    void ZatvoriNedovrseniPregled();

protected:
    TIzvjestajSaldakonti(const StranaIzvjestaja& strana, const std::string& naslov);

    // The column captions over the body, one line per list of (caption, left, width, right-aligned).
    struct Stupac { const char* natpis; double lijevo, sirina; bool desno; };
    report::TQRBand& Stupci(std::initializer_list<std::initializer_list<Stupac>> redovi);
    // The title of the heading 12 pt and bold.
    void NaslovOd12();
    // The heading as a child of the page header: the title, the partner line,
    // the item line and, when asked, the storno legend.
    report::TQRChildBand& NaslovStranice(const std::string& naslov, const std::string& kriterijPartnera,
                                          const std::string& kriterijStavaka, bool legenda);
    // "Stranica " + the form's own page counter, which the caller may start again.
    void VlastitiBrojStranica(int& brojac);

    const StranaIzvjestaja& strana_;
    TData podaci_;
    TOznakeDokumenata oznake_;

private:
    Tfm0002000Preview* pregled_ = nullptr;
};
