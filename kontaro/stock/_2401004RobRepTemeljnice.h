#pragma once
// The stock voucher reports from the voucher lines `temrob`: the
// recapitulation of one voucher (a line per account and business unit, the
// pair being the group), its itemised list (the lines under their account
// with the document of each), and the documents by account (the lines of one
// account or all whose documents are dated within a range, optionally only
// the account totals). An empty selection prints nothing.

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/KriterijiRobe.h"
#include "kontaro/stock/OpisDokumentaRobe.h"
#include "platform/base/Currency.h"
#include "platform/report/QuickRep.h"

#include <string>
#include <unordered_map>

namespace kontaro {

// Debit and credit of a group or a report.
struct ZbrojTemeljnice {
    Currency duguje, potrazuje;
    void Dodaj(double dug, double pot);
    ZbrojTemeljnice& operator+=(const ZbrojTemeljnice& z);
};

class TIzvjestajTemeljniceRobe : public TObrazacIzvjestaja {
public:
    ~TIzvjestajTemeljniceRobe() override;
    const ZbrojTemeljnice& Ukupno() const { return ukupno_; }

protected:
    TIzvjestajTemeljniceRobe(const std::string& naslov, int kopije, const char* indeks);

    // "Konto Naziv" (the name empty when the account is missing from the chart).
    std::string TekstKonta(const std::string& konto);
    // "Jedinica Naziv"; the code alone when the unit is missing, empty for a missing 0.
    std::string TekstJedinice(int jedinica);
    // The line's document: short name (or kind code) + " year/number od date";
    // empty when its head is missing. Gives the head's date and warehouse.
    std::string TekstDokumenta(int knjizenje, TDateTime* datum = nullptr, int* skladiste = nullptr);
    // The group on the account: its heading, the line band and "Ukupno konto".
    struct TrakeKonta {
        report::TQRCustomBand* detail;
        report::TQRLabel *knjizenje, *dokument, *zadnji, *duguje, *potrazuje;
    };
    TrakeKonta GrupaKonta(const char* zadnji);
    void DodajUkupno(const std::string& natpis);
    double Duguje() const;
    double Potrazuje() const;

    TData podaci_;
    TTable* temrob_;
    report::TDataSetReportData redovi_;
    TOpisDokumentaRobe opis_;
    ZbrojTemeljnice grupa_, ukupno_;

private:
    std::unordered_map<std::string, std::string> konta_;
};

// "Temeljnice glavne knjige".
class Tfm2401004RobRepTemrek : public TIzvjestajTemeljniceRobe {
public:
    explicit Tfm2401004RobRepTemrek(const KriterijiTemeljniceRobe& k);

private:
    std::string konto_;
    int jedinica_ = 0;
};

// "Specifikacije temeljnica".
class Tfm2401005RobRepTemspec : public TIzvjestajTemeljniceRobe {
public:
    explicit Tfm2401005RobRepTemspec(const KriterijiTemeljniceRobe& k);
};

// "Specifikacije dokumenata po kontima".
class Tfm2401006RobRepKontospec : public TIzvjestajTemeljniceRobe {
public:
    explicit Tfm2401006RobRepKontospec(const KriterijiKontospecRobe& k);

private:
    void rbDetailBeforePrint(bool& ispisi);
    KriterijiKontospecRobe k_;
    TrakeKonta trake_{};
};

}  // namespace kontaro
