// The frame the list reports share.
#include "kontaro/common/OkvirIzvjestaja.h"

#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/db/Table.h"

namespace kontaro {

// Lays the shared bands into a report and returns pointers to them, so that callers can adjust or
// fill them; the bands themselves belong to the report. The two range functions serve the same
// lists: PostaviRaspon picks the order, limits the rows through OgraniciRaspon and returns the
// text for the criteria line. That text is not placed here, so the caller puts it into the frame.
OkvirIzvjestaja DodajOkvirIzvjestaja(report::TQuickRep& izvjestaj, const std::string& naslov, bool a5, int kopije)
{
    using namespace report;
    OkvirIzvjestaja o;
    o.sirina = a5 ? 128 : 190;  // the paper less the margins
    const double sirina = o.sirina;
    izvjestaj.Font = TReportFont{"Arial CE", 9};
    izvjestaj.PrinterSettings.Copies = kopije;
    if (a5) izvjestaj.Page.PaperSize = TQRPaperSize::A5;
    izvjestaj.ReportTitle = naslov;
    o.zaglavlje = &izvjestaj.AddBand(TQRBandType::rbPageHeader, "PageHeaderBand1", 12);
    // The firm line has the page's whole width below the date and the page
    // number, and a line that is longer still goes on below.
    auto& firma = o.zaglavlje->Add<TQRLabel>("qrlFirma", 0, 6, sirina, 5);
    firma.Caption = ZaglavljeFirme();
    firma.AutoSize = false;
    firma.WordWrap = true;
    firma.AutoStretch = true;
    firma.Font.Italic = true;
    // Positions count from the right edge: the number starts at 150 on A4 and at 88 on A5.
    auto& stranica = o.zaglavlje->Add<TQRSysData>("qrsStranica", sirina - 40, 0, 40, 5);
    stranica.Data = TQRSysDataType::qrsPageNumber;
    stranica.Text = "Stranica: ";
    stranica.Alignment = report::TAlignment::taRightJustify;
    auto& ispisano = o.zaglavlje->Add<TQRSysData>("qrsIspisano", 0, 0, 70, 5);
    ispisano.Data = TQRSysDataType::qrsDateTime;
    ispisano.Text = "Ispisano: ";

    o.naslov = &izvjestaj.AddBand(TQRBandType::rbTitle, "TitleBand1", 17);
    o.tekstNaslova = &o.naslov->Add<TQRLabel>("qrlNaslov", 0, 1, sirina, 8);
    o.tekstNaslova->Font = TReportFont{"Arial CE", 14, true};
    o.tekstNaslova->Alignment = report::TAlignment::taCenter;
    o.tekstNaslova->AutoSize = false;
    o.tekstNaslova->Caption = naslov;
    o.kriterij = &o.naslov->Add<TQRLabel>("qrlKriterij", 0, 11, sirina, 5);
    // The criteria label starts empty and keeps the full width whatever text is put in later.
    o.kriterij->AutoSize = false;

    o.podnozje = &izvjestaj.AddBand(TQRBandType::rbPageFooter, "PageFooterBand1", 7);
    const std::string cright = CitajSistem("cright_report");
    // The marker for a missing setting is turned into an empty footer text.
    o.podnozje->AddLabel("qrlCright", 0, 1, cright == kNemaZapisa ? std::string() : cright);

    // A default way out; a caller that needs the preview window sets its own handler after this
    // call.
    izvjestaj.OnPreview = [](TQuickRep& r, std::shared_ptr<TPreparedPages> stranice) {
        Pozovi0002000Preview(std::move(stranice), r.ReportTitle);
    };
    return o;
}

void OgraniciRaspon(TTable* t, bool brojevi, const std::string& od, const std::string& doo)
{
    // Codes are compared as numbers, so 9 to 10 is a valid range, which as texts would be
    // reversed.
    if (brojevi)
        t->SetRange({Variant(TekstUBroj(od))}, {Variant(TekstUBroj(doo))});
    else
        t->SetRange({Variant(od)}, {Variant(doo + "ž")});
}

std::string PostaviRaspon(TTable* t, const std::string& indeksNaziva, bool poSifri, bool svi, const std::string& od,
                          const std::string& doo, const std::string& sviTekst)
{
    // The order comes first because the range applies to the key of the current index; the empty
    // name selects the primary one, by code.
    t->SetIndexName(poSifri ? "" : indeksNaziva);
    // No range is set or removed here, and both bounds are ignored.
    if (svi) return sviTekst;
    // poSifri also decides how the bounds are read: numbers by code, texts by name.
    OgraniciRaspon(t, poSifri, od, doo);
    return std::string(poSifri ? "Kriterij ispisa prema šifri: od " : "Kriterij ispisa prema abecedi: od ") + od +
           " do " + doo;
}

}  // namespace kontaro
