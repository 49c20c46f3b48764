#pragma once
// The list of business partners: by name with letter groups or by code, all
// or a range, only those of one activity, those whose keywords satisfy a
// filter or whose name contains a text; each partner with its address,
// telephone, note (a column on A4, a band of its own on A5) and its contact
// persons; the count at the end. Made from the request's choices; Prikazi()
// hands the pages to the report preview, after which the object may go.

#include "kontaro/common/_0010000Func.h"
#include "platform/report/QuickRep.h"
#include "platform/report/RichText.h"

#include <memory>
#include <optional>
#include <string>

namespace kontaro {

// What the request asks of the list.
struct UpitPopisaPartnera {
    std::string naslov = "Popis poslovnih partnera - firmi";
    bool poSifri = false;  // else by name
    bool svi = true;       // else the range od..doo (letters, or codes by code)
    std::string od, doo;
    std::optional<int> djelatnost;  // only partners of this activity
    std::string nazivDjelatnosti;
    std::optional<std::string> filter;  // keywords the partner's must satisfy
    bool sviUvjeti = false;             // every keyword (else any)
    std::optional<std::string> sadrzi;  // a text the name contains (lower case)
    bool zaposleni = true;              // "Uključi popis zaposlenih"
    bool sifra = false;                 // "Uključi šifru partnera"
    bool zabiljeske = true;             // "Uključi zabilješke partnera"
    bool a5 = false;                    // "A5 za rokovnik"
    int kopije = 1;
};

class Tfm1500101PartneriRep {
public:
    explicit Tfm1500101PartneriRep(const UpitPopisaPartnera& upit);

    void Prikazi();
    int Ispisano() const { return ispisano_; }

    TData podaci;
    report::TQuickRep qrReport;
    report::TQRBand* qrbZaglavlje;
    report::TQRBand* qrbNaslov;
    report::TQRChildBand *qrbDjelatnost, *qrbFilter, *qrbSadrzi;
    report::TQRBand* qrbStupci;
    report::TQRGroup* QRGroup1 = nullptr;
    report::TQRBand* rbDetail;
    report::TQRChildBand* rbZabiljeska;
    report::TQRSubDetail* rbSubDetail;
    report::TQRBand* SummaryBand1;
    report::TQRBand* qrbPodnozje;

private:
    // Whether no criterion of the request rejects the partner `p` stands on.
    bool Prolazi(TTable* p) const;
    bool NekiSaSlovom();
    void rbDetailBeforePrint(bool& PrintBand);
    void rbSubDetailNeedData(bool& MoreData);
    UpitPopisaPartnera upit_;
    TData provjera_;  // looks ahead through a letter group
    std::unique_ptr<report::TDataSetReportData> izvor_;
    report::TQRLabel *qrlNaziv_, *qrlAdresa_, *qrlTelefon_, *qrlSuradnik_, *qrlTelefonSuradnika_, *qrlUkupno_;
    report::TQRDBRichText *qrdbZabiljeska_, *qrdbZabiljeskaA5_;
    bool ispisan_ = false;       // the current partner was printed
    bool prviSuradnik_ = false;  // its first contact person is still to be found
    int ispisano_ = 0;
};

}  // namespace kontaro
