#pragma once
// The list of contact persons: by surname with letter groups or by code, all
// of them or a range, on A4 with the notes in a column or on A5 with each
// note under its person, and the count printed. Made from the request's
// choices; Prikazi() hands the pages to the report preview, after which the
// object may go.

#include "kontaro/common/_0010000Func.h"
#include "platform/report/QuickRep.h"
#include "platform/report/RichText.h"

#include <memory>
#include <string>

namespace kontaro {

// [titula + " "] + prezime + " " + ime + [", " + funkcija]: a person's line in both lists.
std::string RedSuradnika(const std::string& titula, const std::string& prezime, const std::string& ime,
                         const std::string& funkcija);
// The second line of the list: [ulica + ", "] + [ptt + " " + mjesto + ", "] + telefon, then
// " (" + firma + ")" when there is a firm part, the whole trimmed.
std::string AdresaSuradnika(const std::string& ulica, const std::string& ptt, const std::string& mjesto,
                            const std::string& telefon, const std::string& firma);
// The letter a group of names starts with, in capitals ("" for an empty name).
std::string SlovoGrupe(const std::string& naziv);

// What the request asks of the list.
struct UpitPopisaSuradnika {
    std::string naslov = "Popis poslovnih suradnika";
    bool poSifri = false;  // else by surname
    bool svi = true;       // else the range od..doo (letters, or codes by code)
    std::string od, doo;
    bool a5 = false;         // "A5 za rokovnik"
    bool zabiljeske = true;  // "Uključi zabilješke suradnika"
    int kopije = 1;
};

class Tfm1500201SuradniciRep {
public:
    explicit Tfm1500201SuradniciRep(const UpitPopisaSuradnika& upit);

    // Into the report preview (prepared while it shows).
    void Prikazi();
    int Ispisano() const { return ispisano_; }

    TData podaci;
    report::TQuickRep qrReport;
    report::TQRBand* qrbZaglavlje;
    report::TQRBand* qrbNaslov;
    report::TQRBand* qrbStupci;
    report::TQRGroup* QRGroup1;
    report::TQRBand* rbDetail;
    report::TQRChildBand* rbZabiljeska;
    report::TQRBand* SummaryBand1;
    report::TQRBand* qrbPodnozje;

private:
    void rbDetailBeforePrint(bool& PrintBand);
    UpitPopisaSuradnika upit_;
    std::unique_ptr<report::TDataSetReportData> izvor_;
    report::TQRLabel *qrlRed1_, *qrlRed2_, *qrlUkupno_;
    report::TQRDBText *qrdbZabiljeska_, *qrdbZabiljeskaA5_;
    int ispisano_ = 0;
};

}  // namespace kontaro
