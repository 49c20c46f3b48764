#pragma once
// The form a Kontaro report stands on: the report with the shared frame
// (firm line, "Ispisano: ", "Stranica:", title and criteria line, the
// "cright_report" footer), column captions over the body, the form's own page
// counter where a report numbers its pages itself, and the preview the report
// is shown in. A report whose run fails closes the preview it had opened, so a
// half-made report is never left on the screen.

#include "kontaro/common/OkvirIzvjestaja.h"
#include "platform/report/QuickRep.h"

#include <initializer_list>
#include <string>

namespace kontaro {

class Tfm0002000Preview;

class TObrazacIzvjestaja {
public:
    virtual ~TObrazacIzvjestaja();
    TObrazacIzvjestaja(const TObrazacIzvjestaja&) = delete;
    TObrazacIzvjestaja& operator=(const TObrazacIzvjestaja&) = delete;

    report::TQuickRep qrReport;
    OkvirIzvjestaja okvir;

    // Closes the preview of a run that did not end.
    void ZatvoriNedovrseniPregled();
    // The preview the report opened while it is still on the screen, else null.
    Tfm0002000Preview* OtvoreniPregled() const;

protected:
    TObrazacIzvjestaja(const std::string& naslov, int kopije = 1);

    // The column captions over the body, one line per list of (caption, left, width, right-aligned).
    struct Stupac {
        const char* natpis;
        double lijevo, sirina;
        bool desno;
    };
    report::TQRBand& Stupci(std::initializer_list<std::initializer_list<Stupac>> redovi);
    // "Stranica " + the form's own page counter, which the caller may start again.
    report::TQRLabel& VlastitiBrojStranica(int& brojac);
    // The page header on one line: "Stranica:" and the number at the left, the
    // firm line centred, "Ispisano: " with the date and time at the right.
    void ZaglavljeUJednomRedu();
    // A criteria line of the title band, below the others, `vrh` mm from its top.
    report::TQRLabel& RedKriterija(const std::string& ime, double vrh, const std::string& tekst);

private:
    Tfm0002000Preview* pregled_ = nullptr;
};

}  // namespace kontaro
