// The list of contact persons.
#include "kontaro/registers/_1500201SuradniciRep.h"

#include "kontaro/common/OkvirIzvjestaja.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

// Prints the list of contact persons and composes the text of its lines. The constructor opens the
// tables, sets order and range, and lays out the bands; the captions are filled later by handlers,
// as the report moves through the rows. The detail handler builds the two lines with RedSuradnika
// and AdresaSuradnika and counts the person, and the summary prints that count. The handlers keep
// pointers to this object and its table, so it must neither move nor be destroyed while the report
// runs.
std::string RedSuradnika(const std::string& titula, const std::string& prezime, const std::string& ime,
                         const std::string& funkcija)
{
    std::string red = titula.empty() ? std::string() : titula + " ";
    red += prezime + " " + ime;
    if (!funkcija.empty()) red += ", " + funkcija;
    return red;
}

std::string AdresaSuradnika(const std::string& ulica, const std::string& ptt, const std::string& mjesto,
                            const std::string& telefon, const std::string& firma)
{
    std::string red;
    if (!Trim(ulica).empty()) red += ulica + ", ";
    // With both parts empty the joined text is a single space, which Trim removes, so no stray
    // comma is printed. With only the town, the leading space is cut by the final Trim if no
    // street stands before it.
    if (!Trim(ptt + " " + mjesto).empty()) red += ptt + " " + mjesto + ", ";
    red += telefon;
    if (!Trim(firma).empty()) red += " (" + Trim(firma) + ")";
    return Trim(red);
}

std::string SlovoGrupe(const std::string& naziv)
{
    std::size_t pos = 0;
    char32_t slovo = 0;
    // Moves pos past the first whole character, however many bytes it takes. For "Šarić" pos
    // becomes 2, so the cut gives "Š" and not half of it.
    if (!NextUtf8(naziv, pos, slovo)) return "";
    return AnsiUpperCase(naziv.substr(0, pos));
}

Tfm1500201SuradniciRep::Tfm1500201SuradniciRep(const UpitPopisaSuradnika& upit) : upit_(upit)
{
    using namespace report;
    TTable* s = podaci.taSuradnici;
    OtvoriTablice({s, podaci.taPartneri}, PutSkupne);
    // Sets the order and range on the table and returns the text describing them, which is printed
    // as the criterion once the frame exists.
    const std::string kriterij = PostaviRaspon(
        s, "prezime_ime", upit_.poSifri, upit_.svi, upit_.od, upit_.doo, "Kriterij ispisa: Svi suradnici");
    izvor_ = std::make_unique<TDataSetReportData>(s);

    qrReport.DataSet = izvor_.get();
    const OkvirIzvjestaja okvir = DodajOkvirIzvjestaja(qrReport, upit_.naslov, upit_.a5, upit_.kopije);
    const double sirina = okvir.sirina;
    qrbZaglavlje = okvir.zaglavlje;
    qrbNaslov = okvir.naslov;
    qrbPodnozje = okvir.podnozje;
    okvir.kriterij->Caption = kriterij;

    // Notes have two places that exclude each other: this column on A4, or the child band below
    // the person on A5. Without notes both are switched off.
    const bool stupacZabiljeski = !upit_.a5 && upit_.zabiljeske;
    // The person's part is 110 wide and the notes start at 114, which leaves a gap of 4. Without
    // the column the person's lines take the full width.
    const double sirinaOsobe = stupacZabiljeski ? 110 : sirina;
    qrbStupci = &qrReport.AddBand(TQRBandType::rbColumnHeader, "ColumnHeaderBand1", 7);
    qrbStupci->Font.Bold = true;
    qrbStupci->AddLabel("qrlSuradnik", 0, 1, "Suradnik");
    qrbStupci->AddLabel("qrlZabiljeska", 114, 1, "Zabilješka").Enabled = stupacZabiljeski;

    // Letter groups make sense only in surname order; by code the same letter would keep coming
    // back and open a new group each time.
    if (!upit_.poSifri) {
        QRGroup1 = &qrReport.AddGroup("QRGroup1", 9, "");
        // A new group starts when this key changes. As the letter is in capitals, "horvat" and
        // "Horvat" fall into the same group "H".
        QRGroup1->KeyOf = [s] { return SlovoGrupe(s->FieldByName("Prezime")->AsString()); };
        auto& slovo = QRGroup1->Add<TQRLabel>("qrlSlovo", 0, 2, 20, 6);
        slovo.Font = TReportFont{"Arial CE", 12, true};
        slovo.OnPrint = [s](TQRCustomText&, std::string& tekst) {
            tekst = SlovoGrupe(s->FieldByName("Prezime")->AsString());
        };
    } else {
        // The member has no initial value in the class, so it is set here; code using it must
        // allow for null when the list is ordered by code.
        QRGroup1 = nullptr;
    }

    rbDetail = &qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 12);
    qrlRed1_ = &rbDetail->Add<TQRLabel>("qrlRed1", 0, 1, sirinaOsobe, 5);
    qrlRed1_->Font.Bold = true;
    qrlRed1_->AutoSize = false;
    qrlRed2_ = &rbDetail->Add<TQRLabel>("qrlRed2", 0, 6, sirinaOsobe, 5);
    qrlRed2_->AutoSize = false;
    qrlRed2_->WordWrap = true;
    // The address line can wrap to several rows and stretch instead of being cut off at the given
    // height.
    qrlRed2_->AutoStretch = true;
    qrdbZabiljeska_ = &rbDetail->Add<TQRDBText>("qrdbZabiljeska", 114, 1, sirina - 114, 5);
    qrdbZabiljeska_->DataSet = izvor_.get();
    qrdbZabiljeska_->DataField = "Memo";
    qrdbZabiljeska_->AutoSize = false;
    qrdbZabiljeska_->WordWrap = true;
    qrdbZabiljeska_->AutoStretch = true;
    qrdbZabiljeska_->Enabled = stupacZabiljeski;
    auto& crta = rbDetail->Add<TQRShape>("qrsCrta", 0, 0, sirina, 0.5);
    crta.Shape = TShapeType::qrsHorLine;
    rbDetail->BeforePrint = [this](TQRCustomBand&, bool& PrintBand) { rbDetailBeforePrint(PrintBand); };

    // A5: the note under its person, only when there is one.
    rbZabiljeska = &qrReport.AddChildBand(*rbDetail, "rbZabiljeska", 5);
    rbZabiljeska->Enabled = upit_.a5 && upit_.zabiljeske;
    qrdbZabiljeskaA5_ = &rbZabiljeska->Add<TQRDBText>("qrdbZabiljeskaA5", 4, 0, sirina - 4, 5);
    qrdbZabiljeskaA5_->DataSet = izvor_.get();
    qrdbZabiljeskaA5_->DataField = "Memo";
    qrdbZabiljeskaA5_->AutoSize = false;
    qrdbZabiljeskaA5_->WordWrap = true;
    qrdbZabiljeskaA5_->AutoStretch = true;
    // A note of blanks only counts as none, and its band is left out for that person.
    rbZabiljeska->BeforePrint = [s](TQRCustomBand&, bool& PrintBand) {
        PrintBand = !Trim(s->FieldByName("Memo")->AsString()).empty();
    };

    SummaryBand1 = &qrReport.AddBand(TQRBandType::rbSummary, "SummaryBand1", 9);
    qrlUkupno_ = &SummaryBand1->Add<TQRLabel>("qrlUkupno", 0, 3, sirina, 5);
    qrlUkupno_->Font.Bold = true;
    // The caption is set this late because the count is complete only after the last person.
    SummaryBand1->BeforePrint = [this](TQRCustomBand&, bool&) {
        qrlUkupno_->Caption = "Ukupno ispisano suradnika: " + std::to_string(ispisano_);
    };
    // Starts the count anew for each run of the report. Without it, a list of 12 persons shown and
    // run again would print 24.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { ispisano_ = 0; };
}

void Tfm1500201SuradniciRep::rbDetailBeforePrint(bool&)
{
    TTable* s = podaci.taSuradnici;
    const auto polje = [s](const char* ime) { return s->FieldByName(ime)->AsString(); };
    qrlRed1_->Caption = RedSuradnika(polje("Titula"), polje("Prezime"), polje("Ime"), polje("Funkcija"));
    std::string firma;
    const Variant partner = s->FieldByName("Partner")->Value();
    // A missing or non-positive code means no firm and is not searched. The search moves only the
    // partners table, so the report's own row stays put.
    if (!partner.IsNull() && partner.AsInteger() > 0 && NadjiPoIndeksu(podaci.taPartneri, "", {partner}))
        firma = podaci.taPartneri->FieldByName("Naziv")->AsString();
    // Firm name, work phone and e-mail form one part. When all three are empty Trim leaves
    // nothing, and AdresaSuradnika then omits the brackets.
    firma = Trim(firma + " " + polje("Ptelefon") + " " + polje("Email"));
    qrlRed2_->Caption = AdresaSuradnika(polje("Ulica"), polje("Ptt"), polje("Mjesto"), polje("Stelefon"), firma);
    ++ispisano_;
}

void Tfm1500201SuradniciRep::Prikazi()
{
    qrReport.Preview();
}

}  // namespace kontaro
