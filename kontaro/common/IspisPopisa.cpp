// The list print of a register.
#include "kontaro/common/IspisPopisa.h"

#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

namespace {
// Builds a list report in steps: the constructor lays out the fixed bands, the Dodaj methods add
// columns, a group or a text band, and Prikazi opens the preview. Columns are placed from left to
// right by a running position, so the order of the calls is the order on paper. Rows come from the
// data set given at construction, or one by one through CitajRedom, which must be called before
// Prikazi.
constexpr double kSirinaStranice = 190;  // A4 less the margins
constexpr double kRed = 5;
}  // namespace

TIspisPopisa::TIspisPopisa(const std::string& naslov, TDataSet* podaci)
    : podaci_(std::make_unique<report::TDataSetReportData>(podaci)),
      izvor_(podaci)
{
    qrIspis.ReportTitle = naslov;
    qrIspis.DataSet = podaci_.get();
    // Prikazi reads this flag too: a print that sets it to true reaches the preview even without
    // rows.
    qrIspis.PrintIfEmpty = false;
    qrIspis.Font = report::TReportFont{"Arial CE", 9};

    qrbZaglavlje = &qrIspis.AddBand(report::TQRBandType::rbPageHeader, "qrbZaglavlje", 12);
    auto& ispisano = qrbZaglavlje->Add<report::TQRSysData>("qrsIspisano", 0, 0, 70, kRed);
    ispisano.Data = report::TQRSysDataType::qrsDateTime;
    ispisano.Text = "Ispisano:  ";
    auto& stranica = qrbZaglavlje->Add<report::TQRSysData>("qrsStranica", kSirinaStranice - 40, 0, 40, kRed);
    stranica.Data = report::TQRSysDataType::qrsPageNumber;
    stranica.Text = "Stranica: ";
    stranica.Alignment = report::TAlignment::taRightJustify;
    qrbZaglavlje->AddLabel("qrlFirma", 0, 6, ZaglavljeFirme());

    qrbNaslov = &qrIspis.AddBand(report::TQRBandType::rbTitle, "qrbNaslov", 12);
    qrbNaslov->Font = report::TReportFont{"Arial CE", 14, true};
    qrlNaslov = &qrbNaslov->Add<report::TQRLabel>("qrlNaslov", 0, 2, kSirinaStranice, 8);
    qrlNaslov->Alignment = report::TAlignment::taCenter;
    // The label keeps the full page width, which is what the centring is measured against.
    qrlNaslov->AutoSize = false;
    qrlNaslov->Caption = naslov;

    qrbStupci = &qrIspis.AddBand(report::TQRBandType::rbColumnHeader, "qrbStupci", 7);
    qrbStupci->Font.Bold = true;
    qrbDetalj = &qrIspis.AddBand(report::TQRBandType::rbDetail, "qrbDetalj", kRed);

    qrbPodnozje = &qrIspis.AddBand(report::TQRBandType::rbPageFooter, "qrbPodnozje", 7);
    const std::string cright = CitajSistem("cright_report");
    // A missing setting comes back as the kNemaZapisa marker, which must not be printed; the
    // footer text is then blank.
    qrbPodnozje->AddLabel("qrlCright", 0, 1, cright == kNemaZapisa ? std::string() : cright);

    // The handler captures nothing of this object and takes the title from the report at preview
    // time, so a later PostaviNaslov is respected.
    qrIspis.OnPreview = [](report::TQuickRep& izvjestaj, std::shared_ptr<report::TPreparedPages> stranice) {
        Pozovi0002000Preview(std::move(stranice), izvjestaj.ReportTitle);
    };
}

TIspisPopisa::Stupac TIspisPopisa::DodajStupac(const std::string& polje, const std::string& natpis, double sirina)
{
    Stupac s;
    s.natpis = &qrbStupci->Add<report::TQRLabel>("qrl" + polje, lijevo_, 1, sirina, kRed);
    s.natpis->Caption = natpis;
    s.natpis->AutoSize = false;
    s.tekst = &qrbDetalj->Add<report::TQRDBText>("qrdb" + polje, lijevo_, 0, sirina, kRed);
    s.tekst->DataSet = podaci_.get();
    s.tekst->DataField = polje;
    s.tekst->AutoSize = false;
    // A gap of 2 mm follows each column: widths 30 and 50 start at 0 and 32, and the next column
    // at 84. Nothing checks the sum against the page width.
    lijevo_ += sirina + 2;
    return s;
}

report::TQRGroup& TIspisPopisa::DodajGrupu(const std::string& polje)
{
    qrgGrupa = &qrIspis.AddGroup("qrgGrupa", 8, polje);
    qrgGrupa->Font.Bold = true;
    auto& tekst = qrgGrupa->Add<report::TQRDBText>("qrdbGrupa", 0, 2, 100, kRed);
    tekst.DataSet = podaci_.get();
    tekst.DataField = polje;
    return *qrgGrupa;
}

report::TQRChildBand& TIspisPopisa::DodajTekst(const std::string& polje)
{
    qrbTekst = &qrIspis.AddChildBand(*qrbDetalj, "qrbTekst", kRed);
    auto& tekst = qrbTekst->Add<report::TQRDBRichText>("qrdbTekst", 10, 0, kSirinaStranice - 10, kRed);
    tekst.DataSet = podaci_.get();
    tekst.DataField = polje;
    return *qrbTekst;
}

void TIspisPopisa::PostaviNaslov(const std::string& naslov)
{
    qrIspis.ReportTitle = naslov;
    qrlNaslov->Caption = naslov;
}

void TIspisPopisa::DodajKriterij(const std::string& kriterij)
{
    // The first call creates the line and raises the title band from 12 to 17 to hold it; later
    // calls only replace the text, so the band does not grow again.
    if (!qrlKriterij) {
        qrlKriterij = &qrbNaslov->Add<report::TQRLabel>("qrlKriterij", 0, 11, kSirinaStranice, kRed);
        qrlKriterij->Font = report::TReportFont{"Arial CE", 9};
        qrlKriterij->Alignment = report::TAlignment::taCenter;
        qrlKriterij->AutoSize = false;
        qrbNaslov->Height += kRed;
    }
    qrlKriterij->Caption = kriterij;
}

void TIspisPopisa::CitajRedom(TDataSet* podaci)
{
    // The report must have no data set of its own here, or it would not ask OnNeedData for the
    // rows.
    qrIspis.DataSet = nullptr;
    izvor_ = podaci;
    // Each run starts again at the first record, since the pages may be prepared more than once.
    qrIspis.BeforePrint = [this](report::TQuickRep&, bool&) { prviRed_ = true; };
    qrIspis.OnNeedData = [this, podaci](report::TQuickRep&, bool& josPodataka) {
        if (prviRed_)
            podaci->First();
        else
            podaci->Next();
        prviRed_ = false;
        // Tested after the move, so an empty table ends the run at the first request.
        josPodataka = !podaci->Eof();
    };
}

void TIspisPopisa::Prikazi()
{
    if (!qrIspis.PrintIfEmpty && izvor_ && izvor_->IsEmpty()) return;
    qrIspis.Preview();
}

}  // namespace kontaro
