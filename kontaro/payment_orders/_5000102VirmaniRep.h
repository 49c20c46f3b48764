#pragma once
// The payment-order report: one form area per order on 210 x 304.8 mm
// paper, the order's texts at the coordinates of the active set in
// `obrasci`. Made by the print request for every run, from its choices.

#include <memory>
#include <string>
#include <vector>

#include "kontaro/common/_0010000Func.h"
#include "platform/report/QuickRep.h"

namespace kontaro {

class Tfm5000101VirmaniRepUpit;

// One text box of the form area: its name in `obrasci`, and its layout
// position and width in layout units (96 per inch).
struct PoljeVirmana {
    const char* polje;
    int lijevo, vrh, sirina;
    report::TAlignment poravnanje;
};
// The 22 boxes, in the order of the form.
const std::vector<PoljeVirmana>& PoljaVirmana();

// The coordinate set the switch "virmani_koordinate" selects: "virmani_tip1",
// "virmani_tip2", or "" for none.
std::string AktivniSkupKoordinata(TTable* prekid);

// How the amount and the date print in their boxes: 1234.56 as "=1.234,56",
// zero as a blank.
std::string IznosVirmana(double iznos);

class Tfm5000102VirmaniRep {
public:
    // Reads the request's choices and the active coordinates.
    explicit Tfm5000102VirmaniRep(const Tfm5000101VirmaniRepUpit& upit);

    report::TQuickRep qrVirmani{"qrVirmani"};
    report::TQRBand* qrbDetalj = nullptr;
    // The text box of a field by its name (null when there is none).
    report::TQRLabel* Polje(const std::string& ime) const;

private:
    void PostaviKoordinate();
    void PostaviTekstove();

    TData podaci_;
    std::unique_ptr<report::TDataSetReportData> redovi_;
    bool samoOznaceni_ = false;
    std::string skup_;
};

}  // namespace kontaro
