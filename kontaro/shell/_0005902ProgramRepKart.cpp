// The program cards on A5.
#include "kontaro/shell/_0005902ProgramRepKart.h"

#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/common/ZadovoljavaFilter.h"
#include "kontaro/shell/_0005901ProgramRepUpit.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Prints one card per partner from two tables: the report walks the partners, and the journal
// cursor is steered by hand. The constructor opens the tables, sets the partner range and lays out
// the bands. For each partner rbDetailBeforePrint asks Prolazi, which narrows the journal to that
// partner, and rbSubDetailNeedData then walks the narrowed journal row by row. The two handlers
// share ispisan_, prvaStavka_ and the journal cursor, so the detail band must be decided before
// its lines are asked for.
constexpr double kRed = 5;
constexpr double kAdresa = 64;  // where the address column begins
constexpr double kPredmet = 24;
}  // namespace

Tfm0005902ProgramRepKart::Tfm0005902ProgramRepKart(const Tfm0005901ProgramRepUpit& upit) : upit_(upit)
{
    using namespace report;
    TTable* p = podaci_.taPartneri;
    TTable* d = podaci_.taDneprog;
    // Prolazi sets ranges of {code} or {code, date}, so the index in use must begin with the
    // partner and go on with the date.
    d->SetIndexName("partner_datum");
    OtvoriTablicu(p, PutSkupne);
    OtvoriTablicu(d, PutSistem);
    std::string kriterij = PostaviRaspon(p,
                                         "naziv",
                                         upit.PoSifri(),
                                         upit.cbKarticeSvi->Checked(),
                                         Trim(upit.edKarticeOd->Text()),
                                         Trim(upit.edKarticeDo->Text()),
                                         "Kriterij ispisa: Svi partneri");
    // The two dates stay 0 when this is false; Prolazi reads them under the same condition.
    if (upit.StavkeOdDo()) {
        datumOd_ = StrToDate(upit.edKarticeDatumOd->Text());
        datumDo_ = StrToDate(upit.edKarticeDatumDo->Text());
        kriterij += ", datumi od " + upit.edKarticeDatumOd->Text() + " - " + upit.edKarticeDatumDo->Text();
    }
    // The report and its rich texts hold plain pointers to these adapters, so members own them.
    // stavke_ only supplies the Opis field; rbSubDetailNeedData moves the rows.
    partneri_ = std::make_unique<TDataSetReportData>(p);
    stavke_ = std::make_unique<TDataSetReportData>(d);
    qrReport.DataSet = partneri_.get();
    qrReport.PrintIfEmpty = false;
    const OkvirIzvjestaja okvir = DodajOkvirIzvjestaja(qrReport, upit.edKarticeNaslov->Text(), true, upit.BrojKopija());
    const double sirina = okvir.sirina;
    okvir.kriterij->Caption = kriterij;
    // The second and third criteria lines, empty when their option is off.
    okvir.naslov->Height += 2 * kRed;
    const auto redKriterija = [&okvir, sirina](const char* ime, double vrh, const std::string& tekst) {
        auto& l = okvir.naslov->Add<TQRLabel>(ime, 0, vrh, sirina, kRed);
        l.AutoSize = false;
        l.Caption = tekst;
    };
    // The lines start at 16 and 21, one kRed apart, so the second begins where the first ends.
    redKriterija("qrlFilter", 16, upit.cbKarticeFilter->Checked() ? "Filter: " + upit.edKarticeFilter->Text() : "");
    redKriterija(
        "qrlSadrzi", 21, upit.cbKarticeSadrzi->Checked() ? "Sadrži tekst: " + upit.edKarticeSadrzi->Text() : "");

    auto& stupci = qrReport.AddBand(TQRBandType::rbColumnHeader, "ColumnHeaderBand1", 2 * kRed + 2);
    stupci.Font.Bold = true;
    stupci.AddLabel("qrlStupacPartner", 0, 1, "Partner - korisnik");
    stupci.AddLabel("qrlStupacAdresa", kAdresa, 1, "Adresa");
    // Datum and Predmet stand at the same offsets, 4 and kPredmet, as the sub-detail's labels, so
    // the headings line up with the entries.
    stupci.AddLabel("qrlStupacDatum", 4, kRed + 1, "Datum");
    stupci.AddLabel("qrlStupacPredmet", kPredmet, kRed + 1, "Predmet");

    rbDetail = &qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 2 * kRed + 2);
    auto& crta = rbDetail->Add<TQRShape>("qrsCrta", 0, 0, sirina, 0.5);
    crta.Shape = report::TShapeType::qrsHorLine;
    qrlPartner_ = &rbDetail->Add<TQRLabel>("qrlPartner", 0, 1, kAdresa - 2, kRed);
    qrlPartner_->AutoSize = false;
    qrlPartner_->Font.Bold = true;
    qrlAdresa_ = &rbDetail->Add<TQRLabel>("qrlAdresa", kAdresa, 1, sirina - kAdresa, kRed);
    qrlAdresa_->AutoSize = false;
    // The note is the lowest item of the band, so it can stretch downwards without running into
    // another one.
    auto& memo = rbDetail->Add<TQRDBRichText>("qrdbMemo", 0, kRed + 2, sirina, kRed);
    memo.DataSet = partneri_.get();
    memo.DataField = "Memo";
    memo.AutoStretch = true;
    rbDetail->BeforePrint = [this](TQRCustomBand&, bool& PrintBand) { rbDetailBeforePrint(PrintBand); };

    rbSubDetail = &qrReport.AddSubDetail("rbSubDetail", 2 * kRed, rbDetail);
    // The width is 24 - 6 = 18, so the date ends at 22 and leaves a gap of 2 before the subject.
    qrlDatum_ = &rbSubDetail->Add<TQRLabel>("qrlDatum", 4, 0, kPredmet - 6, kRed);
    qrlPredmet_ = &rbSubDetail->Add<TQRLabel>("qrlPredmet", kPredmet, 0, sirina - kPredmet, kRed);
    qrlPredmet_->AutoSize = false;
    auto& opis = rbSubDetail->Add<TQRDBRichText>("qrdbOpis", kPredmet, kRed, sirina - kPredmet, kRed);
    opis.DataSet = stavke_.get();
    opis.DataField = "Opis";
    opis.AutoStretch = true;
    rbSubDetail->OnNeedData = [this](TQRSubDetail&, bool& MoreData) { rbSubDetailNeedData(MoreData); };
    // A repeated run would otherwise start with the answer for the last partner of the run before.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { ispisan_ = false; };
}

// Besides answering, this leaves the journal ranged to the partner and standing on its first
// entry, which the sub-detail relies on. After an early false the range is still that of an
// earlier partner; ispisan_ then keeps its lines from printing.
bool Tfm0005902ProgramRepKart::Prolazi()
{
    TTable* p = podaci_.taPartneri;
    if (upit_.cbKarticeFilter->Checked() && !ZadovoljavaFilter(p->FieldByName("Filter")->AsString(),
                                                               upit_.edKarticeFilter->Text(),
                                                               upit_.rgKarticeTipFiltera->ItemIndex() == 1))
        return false;
    // A plain substring search: "rad" also finds "Gradnja".
    if (upit_.cbKarticeSadrzi->Checked() &&
        AnsiLowerCase(p->FieldByName("Naziv")->AsString()).find(AnsiLowerCase(upit_.edKarticeSadrzi->Text())) ==
            std::string::npos)
        return false;
    // Its journal entries, within the dates when they are limited: none, no card.
    TTable* d = podaci_.taDneprog;
    const Variant sifra = p->FieldByName("Sifra")->Value();
    // Both ends carry the same partner code, so the range cannot run into the next partner; the
    // dates at both ends are included.
    if (upit_.StavkeOdDo())
        d->SetRange({sifra, Variant(datumOd_)}, {sifra, Variant(datumDo_)});
    else
        d->SetRange({sifra}, {sifra});
    d->First();
    return !d->Eof();
}

void Tfm0005902ProgramRepKart::rbDetailBeforePrint(bool& PrintBand)
{
    // Kept in a member because the sub-detail is asked separately and must give no lines for a
    // partner that was left out.
    ispisan_ = Prolazi();
    PrintBand = ispisan_;
    prvaStavka_ = true;
    if (!ispisan_) return;
    TTable* p = podaci_.taPartneri;
    const auto polje = [p](const char* ime) { return p->FieldByName(ime)->AsString(); };
    qrlPartner_->Caption = polje("Sifra") + " " + polje("Naziv");
    // Trim drops the blanks left by an empty first or last part: with no street, what remains is
    // the postal code and the town.
    qrlAdresa_->Caption = Trim(polje("Ulica") + " " + polje("Ptt") + " " + polje("Mjesto"));
}

void Tfm0005902ProgramRepKart::rbSubDetailNeedData(bool& MoreData)
{
    // Set first, so that each early return below ends this partner's lines.
    MoreData = false;
    if (!ispisan_ || !upit_.cbKarticeStavke->Checked()) return;
    TTable* d = podaci_.taDneprog;
    // Calling Next on the first request would skip the first entry. The flag is set again for each
    // partner in rbDetailBeforePrint.
    if (prvaStavka_) {
        prvaStavka_ = false;
        d->First();
    } else {
        d->Next();
    }
    if (d->Eof()) return;
    // The labels are filled by hand, while the Opis text reads the same cursor through stavke_, so
    // the cursor has to stay on this row while the band prints.
    qrlDatum_->Caption = d->FieldByName("Datum")->AsString();
    qrlPredmet_->Caption = d->FieldByName("Predmet")->AsString();
    MoreData = true;
}

}  // namespace kontaro
