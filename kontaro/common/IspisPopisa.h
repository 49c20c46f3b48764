#pragma once
// The list print of a register: an A4 portrait report over one table with
// the suite's page header ("Ispisano:  " date and time, "Stranica: " page,
// the firm line), a title band, a row of column captions, one detail row a
// record and the footer with the setting "cright_report". A register's print
// adds its columns (and, where it has them, a group header or a band under
// each row), then Prikazi() hands the pages to the report preview; the
// object may go as soon as Prikazi() returns.

#include "platform/db/DataSet.h"
#include "platform/report/QuickRep.h"
#include "platform/report/RichText.h"

#include <memory>
#include <string>

namespace kontaro {

class TIspisPopisa {
public:
    TIspisPopisa(const std::string& naslov, TDataSet* podaci);

    // A column: its caption in the caption row, the field's text in the detail row.
    struct Stupac {
        report::TQRLabel* natpis;
        report::TQRDBText* tekst;
    };
    Stupac DodajStupac(const std::string& polje, const std::string& natpis, double sirina);
    // A group header that breaks on the field and prints its text.
    report::TQRGroup& DodajGrupu(const std::string& polje);
    // A band under each row printing the field's formatted text (RTF or plain).
    report::TQRChildBand& DodajTekst(const std::string& polje);
    void PostaviNaslov(const std::string& naslov);
    // The criteria line under the title ("Konto: od 1 do 4").
    void DodajKriterij(const std::string& kriterij);
    std::string Naslov() const { return qrlNaslov->Caption; }
    // Without a data set: the report asks for each row itself, a run taking
    // the first record of `podaci`, each later request the next.
    void CitajRedom(TDataSet* podaci);

    // The report's pages into the preview; an empty selection shows nothing.
    void Prikazi();

    report::TQuickRep qrIspis;
    report::TQRBand* qrbZaglavlje;
    report::TQRBand* qrbNaslov;
    report::TQRBand* qrbStupci;
    report::TQRBand* qrbDetalj;
    report::TQRBand* qrbPodnozje;
    report::TQRLabel* qrlNaslov;
    report::TQRLabel* qrlKriterij = nullptr;
    report::TQRGroup* qrgGrupa = nullptr;
    report::TQRChildBand* qrbTekst = nullptr;

private:
    std::unique_ptr<report::TDataSetReportData> podaci_;
    TDataSet* izvor_ = nullptr;  // the rows the list reads
    double lijevo_ = 0;
    bool prviRed_ = true;
};

}  // namespace kontaro
