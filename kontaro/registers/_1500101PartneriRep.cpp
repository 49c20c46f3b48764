// The list of business partners.
#include "kontaro/registers/_1500101PartneriRep.h"

#include "kontaro/common/ZadovoljavaFilter.h"
#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/registers/_1500201SuradniciRep.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
constexpr double kStupacZabiljeske = 104;  // where the A4 note column begins
}  // namespace

// Builds the bands once and leaves the decisions to handlers that run during printing. For each
// partner rbDetailBeforePrint() sets ispisan_, and the note band and the contact rows follow that
// flag; the summary prints the count it has kept. The request is copied into upit_, so the
// caller's copy may go, but the handlers hold `this`, so the object must live while the report is
// being made.
Tfm1500101PartneriRep::Tfm1500101PartneriRep(const UpitPopisaPartnera& upit) : upit_(upit)
{
    using namespace report;
    TTable* p = podaci.taPartneri;
    TTable* s = podaci.taSuradnici;
    // Chosen before opening; rbSubDetailNeedData() sets its range on the partner code alone, so
    // that code must be the first field of this index.
    s->SetIndexName("partner_prezime_ime");
    OtvoriTablice({p, s}, PutSkupne);
    const std::string kriterij =
        PostaviRaspon(p, "naziv", upit_.poSifri, upit_.svi, upit_.od, upit_.doo, "Kriterij ispisa: Svi partneri");
    izvor_ = std::make_unique<TDataSetReportData>(p);

    qrReport.DataSet = izvor_.get();
    const OkvirIzvjestaja okvir = DodajOkvirIzvjestaja(qrReport, upit_.naslov, upit_.a5, upit_.kopije);
    const double sirina = okvir.sirina;
    qrbZaglavlje = okvir.zaglavlje;
    qrbNaslov = okvir.naslov;
    qrbPodnozje = okvir.podnozje;
    okvir.kriterij->Caption = kriterij;

    // Makes one line of the heading, hung below the band given, and returns it so that the next
    // line can hang below it. A criterion that was not set still gets its band, only disabled, so
    // the chain stays whole and the band pointers are always valid.
    const auto redKriterija = [this,
                               sirina](TQRCustomBand& iza, const char* ime, bool ukljucen, const std::string& tekst) {
        TQRChildBand& b = qrReport.AddChildBand(iza, ime, 6);
        b.Enabled = ukljucen;
        auto& l = b.Add<TQRLabel>(std::string(ime) + "Tekst", 0, 0, sirina, 5);
        l.AutoSize = false;
        l.Caption = tekst;
        return &b;
    };
    qrbDjelatnost = redKriterija(
        *qrbNaslov, "qrbDjelatnost", upit_.djelatnost.has_value(), "Djelatnost: " + upit_.nazivDjelatnosti);
    qrbFilter =
        redKriterija(*qrbDjelatnost, "qrbFilter", upit_.filter.has_value(), "Filter: " + upit_.filter.value_or(""));
    qrbSadrzi =
        redKriterija(*qrbFilter, "qrbSadrzi", upit_.sadrzi.has_value(), "Sadrži tekst: " + upit_.sadrzi.value_or(""));

    const bool stupacZabiljeski = !upit_.a5 && upit_.zabiljeske;
    // With the note column the partner's text gets 104 - 4 = 100, which leaves a gap of 4 before
    // the notes; without it the text takes the full width.
    const double sirinaPartnera = stupacZabiljeski ? kStupacZabiljeske - 4 : sirina;
    qrbStupci = &qrReport.AddBand(TQRBandType::rbColumnHeader, "ColumnHeaderBand1", 7);
    qrbStupci->Font.Bold = true;
    qrbStupci->AddLabel("qrlPartner", 0, 1, "Partner");
    qrbStupci->AddLabel("qrlZabiljeska", kStupacZabiljeske, 1, "Zabilješka").Enabled = stupacZabiljeski;

    // Letters make sense only in the order by name. In the list by code QRGroup1 stays null, so
    // code using it must test for that.
    if (!upit_.poSifri) {
        QRGroup1 = &qrReport.AddGroup("QRGroup1", 9, "");
        QRGroup1->KeyOf = [p] { return SlovoGrupe(p->FieldByName("Naziv")->AsString()); };
        auto& slovo = QRGroup1->Add<TQRLabel>("qrlSlovo", 0, 2, 20, 6);
        slovo.Font = TReportFont{"Arial CE", 12, true};
        slovo.OnPrint = [p](TQRCustomText&, std::string& tekst) {
            tekst = SlovoGrupe(p->FieldByName("Naziv")->AsString());
        };
        // a letter shows only above a partner that prints
        QRGroup1->BeforePrint = [this](TQRCustomBand&, bool& PrintBand) { PrintBand = NekiSaSlovom(); };
    }

    rbDetail = &qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 17);
    auto& crta = rbDetail->Add<TQRShape>("qrsCrta", 0, 0, sirina, 0.5);
    crta.Shape = TShapeType::qrsHorLine;
    const auto red = [this, sirinaPartnera](const char* ime, double vrh) {
        auto& l = rbDetail->Add<TQRLabel>(ime, 0, vrh, sirinaPartnera, 5);
        l.AutoSize = false;
        return &l;
    };
    qrlNaziv_ = red("qrlNaziv", 1);
    qrlNaziv_->Font.Bold = true;
    qrlAdresa_ = red("qrlAdresa", 6);
    qrlTelefon_ = red("qrlTelefon", 11);
    qrdbZabiljeska_ =
        &rbDetail->Add<TQRDBRichText>("qrdbZabiljeska", kStupacZabiljeske, 1, sirina - kStupacZabiljeske, 5);
    qrdbZabiljeska_->DataSet = izvor_.get();
    qrdbZabiljeska_->DataField = "Memo";
    qrdbZabiljeska_->AutoStretch = true;
    qrdbZabiljeska_->Enabled = stupacZabiljeski;
    rbDetail->BeforePrint = [this](TQRCustomBand&, bool& PrintBand) { rbDetailBeforePrint(PrintBand); };

    // A5: the note in a band of its own under the partner.
    rbZabiljeska = &qrReport.AddChildBand(*rbDetail, "rbZabiljeska", 5);
    rbZabiljeska->Enabled = upit_.a5 && upit_.zabiljeske;
    qrdbZabiljeskaA5_ = &rbZabiljeska->Add<TQRDBRichText>("qrdbZabiljeskaA5", 4, 0, sirina - 4, 5);
    qrdbZabiljeskaA5_->DataSet = izvor_.get();
    qrdbZabiljeskaA5_->DataField = "Memo";
    qrdbZabiljeskaA5_->AutoStretch = true;
    // This band decides for itself whether to print, so it checks ispisan_ to avoid showing the
    // note of a rejected partner, and it leaves no gap for a blank note.
    rbZabiljeska->BeforePrint = [this, p](TQRCustomBand&, bool& PrintBand) {
        PrintBand = ispisan_ && !Trim(p->FieldByName("Memo")->AsString()).empty();
    };

    // Its contact persons, row by row.
    rbSubDetail = &qrReport.AddSubDetail("rbSubDetail", 5, rbDetail);
    // Name and telephone share the partner's width. With 100 the name runs from 6 to 60 and the
    // telephone from 62 to 100.
    qrlSuradnik_ = &rbSubDetail->Add<TQRLabel>("qrlSuradnik", 6, 0, sirinaPartnera - 46, 5);
    qrlSuradnik_->AutoSize = false;
    qrlTelefonSuradnika_ = &rbSubDetail->Add<TQRLabel>("qrlTelefonSuradnika", sirinaPartnera - 38, 0, 38, 5);
    qrlTelefonSuradnika_->AutoSize = false;
    rbSubDetail->OnNeedData = [this](TQRSubDetail&, bool& MoreData) { rbSubDetailNeedData(MoreData); };

    SummaryBand1 = &qrReport.AddBand(TQRBandType::rbSummary, "SummaryBand1", 9);
    qrlUkupno_ = &SummaryBand1->Add<TQRLabel>("qrlUkupno", 0, 3, sirina, 5);
    qrlUkupno_->Font.Bold = true;
    // The caption is made only when the band prints, because the count is not complete before
    // that.
    SummaryBand1->BeforePrint = [this](TQRCustomBand&, bool&) {
        qrlUkupno_->Caption = "Ukupno ispisano partnera: " + std::to_string(ispisano_);
    };
    // Each run starts counting from zero, so preparing the pages again does not add to the earlier
    // count.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        ispisano_ = 0;
        ispisan_ = false;
    };
}

// A criterion that was not set lets every partner through, and those that are set must all hold. A
// partner without an activity fails as soon as one is asked for. The cursor is a parameter because
// NekiSaSlovom() also tests rows of its own look-ahead cursor.
bool Tfm1500101PartneriRep::Prolazi(TTable* p) const
{
    const auto polje = [p](const char* ime) { return p->FieldByName(ime)->AsString(); };
    if (upit_.djelatnost &&
        (p->FieldByName("Djelatnost")->IsNull() || p->FieldByName("Djelatnost")->AsInteger() != *upit_.djelatnost))
        return false;
    if (upit_.filter && !ZadovoljavaFilter(polje("Filter"), *upit_.filter, upit_.sviUvjeti)) return false;
    // Only the name is put in lower case here, so the searched text must arrive in lower case:
    // "alfa" finds "Alfa d.o.o.", "Alfa" would not.
    if (upit_.sadrzi && AnsiLowerCase(polje("Naziv")).find(*upit_.sadrzi) == std::string::npos) return false;
    return true;
}

// Tells whether a letter heading has a partner to stand above. If the current one is rejected, a
// second cursor looks further through the same letter, so the report's own cursor does not move.
// With Alfa rejected and Astra accepted the answer is true at Astra; reaching the next letter or
// the end gives false.
bool Tfm1500101PartneriRep::NekiSaSlovom()
{
    TTable* p = podaci.taPartneri;
    if (Prolazi(p)) return true;
    if (!upit_.djelatnost && !upit_.filter && !upit_.sadrzi) return true;
    TTable* t = provjera_.taPartneri;
    // Opened at the first need and then kept open, so reports that never look ahead do not open a
    // second cursor.
    if (!t->Active()) {
        t->SetIndexName("naziv");
        OtvoriTablicu(t, PutSkupne);
    }
    const std::string slovo = SlovoGrupe(p->FieldByName("Naziv")->AsString());
    if (!t->FindKey({p->FieldByName("Naziv")->Value()})) return false;
    for (; !t->Eof() && SlovoGrupe(t->FieldByName("Naziv")->AsString()) == slovo; t->Next())
        if (Prolazi(t)) return true;
    return false;
}

void Tfm1500101PartneriRep::rbDetailBeforePrint(bool& PrintBand)
{
    TTable* p = podaci.taPartneri;
    const auto polje = [p](const char* ime) { return p->FieldByName(ime)->AsString(); };
    const bool prolazi = Prolazi(p);
    // Set before the early return, so that a rejected partner also suppresses its note band and
    // its contact rows.
    ispisan_ = prolazi;
    PrintBand = prolazi;
    if (!prolazi) return;
    qrlNaziv_->Caption = (upit_.sifra ? polje("Sifra") + " " : std::string()) + polje("Naziv");
    // street, then post code and place, each when there is one
    std::string adresa = Trim(polje("Ulica"));
    // Trim removes the joining space when post code or place is missing. Street "S" with "1" and
    // "M" gives "S, 1 M"; without a street the result is "1 M", with no leading comma.
    const std::string mjesto = Trim(polje("Ptt") + " " + polje("Mjesto"));
    if (!mjesto.empty()) adresa += (adresa.empty() ? "" : ", ") + mjesto;
    qrlAdresa_->Caption = adresa;
    qrlTelefon_->Caption = polje("Telefon");
    // Tells rbSubDetailNeedData() to set its range anew for this partner instead of moving on from
    // the previous one's rows.
    prviSuradnik_ = true;
    ++ispisano_;
}

// Called once for each contact row. The first call after a printed partner limits the cursor to
// that partner and goes to the first row, later calls go one row on, and MoreData stays false when
// none is left. A rejected partner, or a list without contact persons, ends at the first call.
void Tfm1500101PartneriRep::rbSubDetailNeedData(bool& MoreData)
{
    MoreData = false;
    if (!ispisan_ || !upit_.zaposleni) return;
    TTable* s = podaci.taSuradnici;
    if (prviSuradnik_) {
        prviSuradnik_ = false;
        const Variant sifra = podaci.taPartneri->FieldByName("Sifra")->Value();
        s->SetRange({sifra}, {sifra});
        s->First();
    } else {
        s->Next();
    }
    if (s->Eof()) return;
    const auto polje = [s](const char* ime) { return s->FieldByName(ime)->AsString(); };
    qrlSuradnik_->Caption = RedSuradnika(polje("Titula"), polje("Prezime"), polje("Ime"), polje("Funkcija"));
    qrlTelefonSuradnika_->Caption = polje("Ptelefon");
    MoreData = true;
}

void Tfm1500101PartneriRep::Prikazi()
{
    qrReport.Preview();
}

}  // namespace kontaro
