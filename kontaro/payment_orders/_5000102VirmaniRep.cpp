// The payment-order report: one form area per order on 210 x 304.8 mm paper, the order's texts at
// the coordinates of the active set in `obrasci`.
#include "kontaro/payment_orders/_5000102VirmaniRep.h"

#include "kontaro/common/_0002000Preview.h"
#include "kontaro/payment_orders/_5000101VirmaniRepUpit.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using report::LayoutUnitsToMm;


namespace {
// Turns orders into printed forms: the constructor opens the tables, picks the orders, builds one
// detail band with a text box per field and moves the boxes to the stored coordinates. The texts
// come later, while printing: before each band the handler looks at the order under the cursor and
// either skips it or fills the boxes from it. The table cursor is thus shared between the report,
// which walks it, and the handlers, which read it. Box names tie the layout table, the rows of
// `obrasci` and the filling of texts together.
constexpr int kVisinaObrasca = 382;  // layout units: one form area
constexpr int kVisinaPolja = 16;
}  // namespace

// Built once, at the first call, and shared by reference. A name here serves as the box's name in
// the band and as the second part of its key in `obrasci`, so renaming one means changing
// `PostaviTekstove` and the stored rows too. The numbers are layout units from the corner of the
// form area: "jedinica" at 31, 30 stands about 8.2 mm from the left and 7.9 mm from the top.
const std::vector<PoljeVirmana>& PoljaVirmana()
{
    static const std::vector<PoljeVirmana> polja = {
        {"jedinica", 31, 30, 196, report::TAlignment::taCenter},
        {"nateret1", 180, 58, 141, report::TAlignment::taLeftJustify},
        {"nateret2", 24, 77, 299, report::TAlignment::taCenter},
        {"nateret3", 24, 96, 299, report::TAlignment::taCenter},
        {"zironateret", 337, 78, 224, report::TAlignment::taLeftJustify},
        {"nacinizvr", 583, 78, 32, report::TAlignment::taLeftJustify},
        {"pozbrojzad1", 370, 111, 28, report::TAlignment::taLeftJustify},
        {"pozbrojzad2", 410, 111, 227, report::TAlignment::taLeftJustify},
        {"svrha1", 109, 140, 226, report::TAlignment::taLeftJustify},
        {"svrha2", 26, 159, 311, report::TAlignment::taLeftJustify},
        {"svrha3", 26, 177, 311, report::TAlignment::taLeftJustify},
        {"sif1", 514, 154, 22, report::TAlignment::taLeftJustify},
        {"sif2", 550, 154, 25, report::TAlignment::taLeftJustify},
        {"sif3", 583, 155, 21, report::TAlignment::taLeftJustify},
        {"iznos", 422, 186, 192, report::TAlignment::taLeftJustify},
        {"ukorist1", 88, 220, 239, report::TAlignment::taLeftJustify},
        {"ukorist2", 29, 238, 300, report::TAlignment::taCenter},
        {"ukorist3", 29, 255, 298, report::TAlignment::taCenter},
        {"ziroukorist", 342, 237, 237, report::TAlignment::taLeftJustify},
        {"pozbrojodo1", 379, 266, 32, report::TAlignment::taLeftJustify},
        {"pozbrojodo2", 419, 267, 264, report::TAlignment::taLeftJustify},
        {"mjestodatum", 395, 313, 236, report::TAlignment::taLeftJustify},
    };
    return polja;
}

// A switch that is null counts as 0, and a number other than 1 or 2 gives "", just as 0 does. The
// coordinate editor asks here as well, so both work on the same set.
std::string AktivniSkupKoordinata(TTable* prekid)
{
    const Variant v = CitajPrekidacIzTablice("virmani_koordinate", "broj", prekid);
    const std::int64_t broj = v.IsNull() ? 0 : v.AsInteger();
    if (broj == 1) return "virmani_tip1";
    if (broj == 2) return "virmani_tip2";
    return "";
}

// The format has sections for positive, negative and zero, parted by semicolons. The quoted "=" is
// printed literally, the comma asks for thousands separators, and the last section is one blank,
// so a zero amount leaves its box empty.
std::string IznosVirmana(double iznos)
{
    return FormatFloat("\"=\",0.00;; ", iznos);
}

Tfm5000102VirmaniRep::Tfm5000102VirmaniRep(const Tfm5000101VirmaniRepUpit& upit)
{
    OtvoriTablicu(podaci_.taVirmani, PutSkupnePar);
    OtvoriTablice({podaci_.taObrasci, podaci_.taPrekid}, PutSkupne);

    qrVirmani.ReportTitle = "Ispis virmana";
    qrVirmani.Page.PaperSize = report::TQRPaperSize::Custom;
    qrVirmani.Page.Width = 210;
    qrVirmani.Page.Length = 304.8;
    qrVirmani.Page.TopMargin = qrVirmani.Page.BottomMargin = 0;
    qrVirmani.Page.LeftMargin = qrVirmani.Page.RightMargin = 0;
    qrVirmani.PrinterSettings.Copies = upit.BrojKopija();
    qrVirmani.PrintIfEmpty = false;  // no order found: no empty form goes through the printer

    TTable* virmani = podaci_.taVirmani;
    // The range works on the current index, so "sifra" is chosen before `SetRange`. With the same
    // code at both ends the report sees that order alone. For marked orders no range is set: the
    // whole table is walked and the band's handler leaves out the unmarked ones.
    virmani->CancelRange();
    virmani->SetIndexName("sifra");
    samoOznaceni_ = !upit.SamoTekuci();
    if (!samoOznaceni_) {
        const std::string sifra = upit.edVirmaniSifra->Text();
        virmani->SetRange({sifra}, {sifra});
    }
    // The report gets a plain pointer to this adapter; `redovi_` owns it and must live as long as
    // the report prints.
    redovi_ = std::make_unique<report::TDataSetReportData>(virmani);
    qrVirmani.DataSet = redovi_.get();

    qrbDetalj = &qrVirmani.AddBand(report::TQRBandType::rbDetail, "qrbDetalj", LayoutUnitsToMm(kVisinaObrasca));
    // Single forms take a new page per order. In a strip the bands follow one another: 382 units
    // are about 101.07 mm, so three take 303.2 mm of the 304.8 mm page and a fourth goes to the
    // next page.
    qrbDetalj->ForceNewPage = !upit.UTraci();
    qrbDetalj->Font = report::TReportFont{"Arial CE", 9};
    for (const PoljeVirmana& p : PoljaVirmana()) {
        auto& okvir = qrbDetalj->Add<report::TQRLabel>(p.polje,
                                                       LayoutUnitsToMm(p.lijevo),
                                                       LayoutUnitsToMm(p.vrh),
                                                       LayoutUnitsToMm(p.sirina),
                                                       LayoutUnitsToMm(kVisinaPolja));
        okvir.Alignment = p.poravnanje;
        // The box keeps its size whatever the length of the text, so a long text cannot shift the
        // layout of the printed form.
        okvir.WordWrap = true;
        okvir.AutoSize = false;
        okvir.AutoStretch = false;
    }

    // Comes after the loop, because `PostaviKoordinate` finds the boxes by name in the finished
    // band.
    skup_ = AktivniSkupKoordinata(podaci_.taPrekid);
    PostaviKoordinate();

    // Rewinds the cursor, so a print starts at the first order wherever the table was left.
    qrVirmani.BeforePrint = [this](report::TQuickRep&, bool&) { podaci_.taVirmani->First(); };
    // Runs with the cursor on the order about to be printed. Among orders marked 0, 1, 1 the first
    // gives no form and the others one each. With a single chosen order the mark is not looked at.
    // The boxes are reused, so the texts have to be set again for each printed order.
    qrbDetalj->BeforePrint = [this](report::TQRCustomBand&, bool& ispisi) {
        if (samoOznaceni_ && podaci_.taVirmaniOznacen->AsInteger() == 0) {
            ispisi = false;
            return;
        }
        PostaviTekstove();
    };
    // Captures nothing of this object: the preview shares ownership of the finished pages and can
    // keep them after the report is gone.
    qrVirmani.OnPreview = [](report::TQuickRep& izvjestaj, std::shared_ptr<report::TPreparedPages> stranice) {
        Pozovi0002000Preview(std::move(stranice), izvjestaj.ReportTitle);
    };
}

// The cast also gives null for a control of that name that is not a label.
report::TQRLabel* Tfm5000102VirmaniRep::Polje(const std::string& ime) const
{
    return dynamic_cast<report::TQRLabel*>(qrbDetalj->FindControl(ime));
}

// Changes the position and leaves width and height as laid out. A row of the active set with Top
// 190 and Left 430 puts its box at about 50.3 mm and 113.8 mm. With no set chosen, the positions
// of `PoljaVirmana` stand.
void Tfm5000102VirmaniRep::PostaviKoordinate()
{
    if (skup_.empty()) return;
    TTable* obrasci = podaci_.taObrasci;
    for (const PoljeVirmana& p : PoljaVirmana()) {
        if (!obrasci->FindKey({skup_, p.polje})) continue;  // no row: the box keeps its layout position
        report::TQRLabel* okvir = Polje(p.polje);
        okvir->Top = LayoutUnitsToMm(double(podaci_.taObrasciTop->AsInteger()));
        okvir->Left = LayoutUnitsToMm(double(podaci_.taObrasciLeft->AsInteger()));
    }
}

// Reads the order under the cursor, so the cursor must not move between the band's handler and
// this call. The box found by name is used without a null test: a name given to `postavi` must
// also be in `PoljaVirmana`.
void Tfm5000102VirmaniRep::PostaviTekstove()
{
    const TData& d = podaci_;
    const auto postavi = [this](const char* ime, std::string tekst) { Polje(ime)->Caption = std::move(tekst); };
    postavi("jedinica", d.taVirmaniJedinica->AsString());
    postavi("nateret1", d.taVirmaniNateret1->AsString());
    postavi("nateret2", d.taVirmaniNateret2->AsString());
    postavi("nateret3", d.taVirmaniNateret3->AsString());
    postavi("zironateret", d.taVirmaniZironateret->AsString());
    postavi("nacinizvr", d.taVirmaniNacinizvr->AsString());
    postavi("pozbrojzad1", d.taVirmaniPozbrojzad1->AsString());
    postavi("pozbrojzad2", d.taVirmaniPozbrojzad2->AsString());
    postavi("svrha1", d.taVirmaniSvrha1->AsString());
    postavi("svrha2", d.taVirmaniSvrha2->AsString());
    postavi("svrha3", d.taVirmaniSvrha3->AsString());
    postavi("sif1", d.taVirmaniSif1->AsString());
    postavi("sif2", d.taVirmaniSif2->AsString());
    postavi("sif3", d.taVirmaniSif3->AsString());
    postavi("iznos", IznosVirmana(d.taVirmaniIznos->AsFloat()));
    postavi("ukorist1", d.taVirmaniUkorist1->AsString());
    postavi("ukorist2", d.taVirmaniUkorist2->AsString());
    postavi("ukorist3", d.taVirmaniUkorist3->AsString());
    postavi("ziroukorist", d.taVirmaniZiroukorist->AsString());
    postavi("pozbrojodo1", d.taVirmaniPozbrojodo1->AsString());
    postavi("pozbrojodo2", d.taVirmaniPozbrojodo2->AsString());
    // A null date prints as nothing, but the comma after the place stays: "Zagreb, ".
    const std::string datum =
        d.taVirmaniDatum->IsNull() ? std::string() : FormatDateTime("dd.MM.yyyy", d.taVirmaniDatum->AsDateTime());
    postavi("mjestodatum", d.taVirmaniMjesto->AsString() + ", " + datum);
}

}  // namespace kontaro
