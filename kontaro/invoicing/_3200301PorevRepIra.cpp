// The printed output and input VAT books ("OBRAZAC I-RA", "OBRAZAC U-RA").
#include "kontaro/invoicing/_3200301PorevRepIra.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/invoicing/_3200300PorevRepUpit.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// Builds the printed VAT book out of report bands, one design whose table, amount fields and
// captions depend on ulazna. The constructor copies the criteria out of the request window,
// narrows two separate copies of the book table, one for the rows and one for the cumulative sums,
// and then lays out the bands. The figures arrive only while printing: the band handlers read the
// table, add to the totals and fill labels made earlier. The flags and the criteria line must be
// set before the bands are built, because the layout methods copy them.
constexpr double kSirina = 277;  // A4 landscape less the margins

// The order of these names is the order of the columns from left to right. Each name is both the
// table field to read and the ending of the label names. NapraviStupce matches its captions to
// them by position, so a change here needs the same change there, and in the test for eight fields
// that picks the column width.
const std::vector<const char*> kPoljaIra = {
    "IznosRn", "Nepodl", "OslIzvoz", "OslOstalo", "OsnObvez", "PorObvez", "OsnPotr", "PorPotr"};
const std::vector<const char*> kPoljaUra = {"IznosRn", "Osnovica", "PorUku", "PorOdbi", "PorNeodbi"};

KriterijiKnjige& Kriteriji(Tfm3200300PorevRepUpit& upit, bool ulazna)
{
    return ulazna ? upit.ura : upit.ira;
}

// A free function, since the title goes to the base class constructor, before the members of the
// report exist.
std::string NaslovKnjige(Tfm3200300PorevRepUpit& upit, bool ulazna)
{
    return Kriteriji(upit, ulazna).edTipNaziv->Text() + " za godinu " + TekucaGodina;
}

}  // namespace

// The members are initialised in the order of their declaration in the class: knjiga_ is taken out
// of podaci_ and redovi_ is made from knjiga_, so those declarations must keep their order. The
// window is read only during construction; the print handlers work from the copied members.
TIzvjestajKnjigePdv::TIzvjestajKnjigePdv(Tfm3200300PorevRepUpit& upit, bool ulazna)
    : TObrazacIzvjestaja(NaslovKnjige(upit, ulazna), upit.BrojKopija()),
      ulazna_(ulazna),
      polja_(ulazna ? kPoljaUra : kPoljaIra),
      knjiga_(ulazna ? podaci_.taUra : podaci_.taIra),
      kumulativnaKnjiga_(ulazna ? zbirni_.taUra : zbirni_.taIra),
      redovi_(knjiga_)
{
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPartneri}, PutSkupne);
    // Two table objects over the same book keep their own range and position, so the cumulative
    // walk does not move the table that feeds the rows.
    OtvoriTablice({knjiga_, kumulativnaKnjiga_}, PutGodine);
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    qrReport.Page.Orientation = TQROrientation::poLandscape;
    okvir.sirina = kSirina;

    KriterijiKnjige& k = Kriteriji(upit, ulazna);
    tip_ = static_cast<std::uint16_t>(StrToIntDef(Trim(k.edTip->Text()), 0));
    saKumulativom_ = k.cbKumulativ->Checked();
    sveKnjige_ = k.cbSveKnjige->Checked();
    samoPartner_ = k.cbSamoPartner->Checked();
    std::string redPartnera;
    if (samoPartner_) {
        // Text that is no number gives partner 0. The filter goes on both tables, so the
        // cumulative line covers the same partner as the rows.
        partner_ = StrToIntDef(Trim(k.edPartner->Text()), 0);
        redPartnera = "U izvještaj je uključen samo :" + k.edPartnerNaziv->Text();
        for (TTable* t : {knjiga_, kumulativnaKnjiga_}) {
            t->SetFilter("Partner = " + std::to_string(partner_));
            t->SetFiltered(true);
        }
    }
    // PostaviRaspone chooses between the date and the row number fields by this index, so it has
    // to be set first. Otherwise a window left on row numbers would have its numbers read as
    // dates.
    if (sveKnjige_) k.rgRedoslijed->SetItemIndex(1);
    PostaviRaspone(k);
    ukupno_.assign(polja_.size(), Currency());
    kumulativ_.assign(polja_.size(), Currency());

    NapraviZaglavlje(k.cbDatumIspisa->Checked());
    NapraviNaslov(redPartnera);
    NapraviStupce();
    NapraviRed();
    NapraviZbrojeve();
    // The detail band adds to these members as it prints. Without the reset, a book of 3 rows
    // would report 6 on its second run and double its totals.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        ispisano_ = 0;
        ukupno_.assign(polja_.size(), Currency());
        kumulativ_.assign(polja_.size(), Currency());
    };
}

TIzvjestajKnjigePdv::~TIzvjestajKnjigePdv() = default;

// Sets the index, the range and the criteria text together, so that the line printed in the title
// matches the rows. The printed range runs from Od to Do, while the cumulative one has no lower
// limit within the book. For book 2 and row numbers 5 to 10, the printed range is {2, 5} to {2,
// 10} and the cumulative one {2} to {2, 10}, which also takes in rows 1 to 4.
void TIzvjestajKnjigePdv::PostaviRaspone(KriterijiKnjige& k)
{
    const std::string od = Trim(k.rgRedoslijed->ItemIndex() == 1 ? k.edDatumOd->Text() : k.edRedbrOd->Text());
    const std::string doo = Trim(k.rgRedoslijed->ItemIndex() == 1 ? k.edDatumDo->Text() : k.edRedbrDo->Text());
    const bool svi = k.cbSvi->Checked();
    const bool poDatumu = sveKnjige_ || k.rgRedoslijed->ItemIndex() == 1;
    // The bounds of a range are values of the active index's columns, so the index must suit the
    // ranges below: the date alone for all books, the book followed by date or row number for one.
    const std::string indeks = sveKnjige_ ? "datum" : poDatumu ? "tip_datum" : "tip_redbr";
    for (TTable* t : {knjiga_, kumulativnaKnjiga_}) {
        t->CancelRange();
        t->SetIndexName(indeks);
    }
    const Variant tip{int(tip_)};
    // Called only where a bound is really used: when all items are asked for, the Od and Do fields
    // may be empty and are not converted.
    const auto granica = [poDatumu](const std::string& tekst) -> Variant {
        return poDatumu ? Variant(StrToDate(tekst)) : Variant(StrToInt(tekst));
    };
    if (sveKnjige_) {
        if (svi) {
            // CancelRange has already left both tables whole, so this case sets no range.
            kriterij_ = "Sve knjige i sve stavke po datumu";
            return;
        }
        knjiga_->SetRange({granica(od)}, {granica(doo)});
        // The empty lower bound lets the sum start at the earliest date in the table, whatever Od
        // says.
        kumulativnaKnjiga_->SetRange(std::vector<Variant>{}, {granica(doo)});
        kriterij_ = "Sve knjige sa stavkama po datumu od " + od + " do " + doo;
        return;
    }
    if (svi) {
        knjiga_->SetRange({tip}, {tip});
        kumulativnaKnjiga_->SetRange({tip}, {tip});
        kriterij_ = poDatumu ? "Sve stavke po datumu" : "Sve stavke po rednom broju";
        return;
    }
    knjiga_->SetRange({tip, granica(od)}, {tip, granica(doo)});
    kumulativnaKnjiga_->SetRange({tip}, {tip, granica(doo)});
    kriterij_ = std::string(poDatumu ? "Stavke po datumu od " : "Stavke po rednom broju od ") + od + " do " + doo;
}

// The columns are set flush to the right edge. Eight columns of 34 take 272 of the 277, so the
// first starts at 5 and the last at 243; five columns of 50 start at 27.
double TIzvjestajKnjigePdv::LijevoStupca(std::size_t i) const
{
    const double sirina = polja_.size() == 8 ? 34 : 50;
    return kSirina - double(polja_.size()) * sirina + double(i) * sirina;
}

// Makes one empty label for each amount field and returns them in the order of polja_, so that a
// handler can fill label i from field i. The name is the prefix with the field added, such as
// qrdIznosRn, and the width is 1 less than the column to keep neighbours apart.
std::vector<TQRLabel*> TIzvjestajKnjigePdv::Iznosi(TQRCustomBand& traka, const std::string& ime, double vrh)
{
    const double sirina = polja_.size() == 8 ? 34 : 50;
    std::vector<TQRLabel*> iznosi;
    for (std::size_t i = 0; i < polja_.size(); ++i)
        iznosi.push_back(&TekstTrake(traka, ime + polja_[i], LijevoStupca(i), vrh, sirina - 1, "", true));
    return iznosi;
}

void TIzvjestajKnjigePdv::NapraviZaglavlje(bool datumIspisa)
{
    TQRBand& z = *okvir.zaglavlje;
    z.Height = 7;
    // These controls are looked up by name in a header band made elsewhere, so one that is not
    // found is passed over.
    if (auto* firma = z.FindControl("qrlFirma")) firma->Enabled = false;
    if (auto* stranica = dynamic_cast<TQRSysData*>(z.FindControl("qrsStranica"))) {
        stranica->Left = 0;
        stranica->Text = "Stranica: ";
        stranica->Alignment = report::TAlignment::taLeftJustify;
    }
    if (auto* ispisano = dynamic_cast<TQRSysData*>(z.FindControl("qrsIspisano"))) {
        ispisano->Left = kSirina - 80;
        ispisano->Width = 80;
        ispisano->Alignment = report::TAlignment::taRightJustify;
        ispisano->Enabled = datumIspisa;
    }
}

void TIzvjestajKnjigePdv::NapraviNaslov(const std::string& partner)
{
    TQRBand& n = *okvir.naslov;
    n.Height = 46;
    okvir.tekstNaslova->Width = kSirina;
    okvir.kriterij->Top = 10;
    okvir.kriterij->Width = kSirina;
    okvir.kriterij->Alignment = report::TAlignment::taCenter;
    okvir.kriterij->Caption = kriterij_;
    auto& obrazac = TekstTrake(n, "qrlObrazac", kSirina - 60, 1, 60, ulazna_ ? "OBRAZAC U-RA" : "OBRAZAC I-RA", true);
    obrazac.Font = TReportFont{"Arial CE", 10, true};

    std::string naziv, adresa, djelatnost, porezni;
    TTable* partneri = podaci_.taPartneri;
    // If the current partner is not found, the four values stay empty and their captions still
    // print.
    if (partneri->FindKey({Variant(StrToIntDef(TekuciPartner, 0))})) {
        const auto polje = [partneri](const char* ime) { return partneri->FieldByName(ime)->AsString(); };
        naziv = polje("Naziv");
        adresa = polje("Ptt") + " " + polje("Mjesto") + " " + polje("Ulica");
        djelatnost = polje("Sifra_djelat") + " " + polje("Naziv_djelat");
        porezni = polje("Maticni_broj");
    }
    // The firm's lines stand at 17, 22, 27 and 32 and leave vrh at 37, so the partner line comes
    // at 38, inside the band's height of 46.
    double vrh = 17;
    int i = 0;
    for (const auto& [natpis, vrijednost] : {std::pair<const char*, std::string>{"Porezni obveznik", naziv},
                                             {"Adresa", adresa},
                                             {"Šifra djelatnosti NKD", djelatnost},
                                             {"Porezni broj", porezni}}) {
        ++i;
        TekstTrake(n, "qrlFirma" + std::to_string(i), 0, vrh, 45, natpis);
        TekstTrake(n, "qrlFirmaPodatak" + std::to_string(i), 46, vrh, kSirina - 46, vrijednost).Font.Bold = true;
        vrh += 5;
    }
    TekstTrake(n, "qrlPartner", 0, vrh + 1, kSirina, partner);
}

void TIzvjestajKnjigePdv::NapraviStupce()
{
    auto& traka = TrakaIzvjestaja(qrReport, TQRBandType::rbColumnHeader, "ColumnHeaderBand1", 17, 8, true);
    CrtaTrake(traka, 0.2, kSirina);
    TekstTrake(traka, "qrlRedbr", 0, 1, 15, "Red.br.");
    TekstTrake(traka, "qrlBrojrn", 16, 1, 34, "Broj računa");
    TekstTrake(traka, "qrlDatum", 51, 1, 20, "Datum");
    TekstTrake(
        traka, "qrlPartnerStupac", 72, 1, 100, ulazna_ ? "Naziv i sjedište dobavljača" : "Naziv i sjedište kupca");
    TekstTrake(traka, "qrlMatbroj", 174, 1, 30, "Porezni broj");
    TekstTrake(traka, "qrlNapomena", 206, 1, kSirina - 206, "Napomena");
    const double sirina = polja_.size() == 8 ? 34 : 50;
    // Centres a caption over a run of columns, both ends included. In the input book columns 2 to
    // 4 start at 127 and take 150, which ends at the right edge, 277.
    const auto skupina = [&](const std::string& ime, const char* natpis, std::size_t prvi, std::size_t zadnji) {
        auto& t = TekstTrake(traka, ime, LijevoStupca(prvi), 6, double(zadnji - prvi + 1) * sirina, natpis);
        t.Alignment = report::TAlignment::taCenter;
    };
    std::vector<const char*> natpisi;
    if (ulazna_) {
        skupina("qrlPretporez", "Pretporez", 2, 4);
        natpisi = {"Iznos s porezom", "Iznos bez poreza", "Ukupno", "Može se odbiti", "Ne može se odbiti"};
    } else {
        skupina("qrlOslobodjeno", "Oslobođeno poreza", 2, 3);
        skupina("qrlObveznici", "Oporezivo obveznici", 4, 5);
        skupina("qrlPotrosnja", "Oporezivo krajnja potrošnja", 6, 7);
        natpisi = {
            "Iznos s porezom", "Ne podliježe oporez.", "Izvoz", "Ostalo", "Osnovica", "Porez", "Osnovica", "Porez"};
    }
    for (std::size_t i = 0; i < natpisi.size(); ++i)
        TekstTrake(traka, std::string("qrlStupac") + polja_[i], LijevoStupca(i), 11, sirina - 1, natpisi[i], true);
    CrtaTrake(traka, traka.Height - 0.5, kSirina);
}

void TIzvjestajKnjigePdv::NapraviRed()
{
    auto& red = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "DetailBand1", 9.5);
    auto* redbr = &TekstTrake(red, "qrdRedbr", 0, 0, 15);
    auto* brojrn = &TekstTrake(red, "qrdBrojrn", 16, 0, 34);
    auto* datum = &TekstTrake(red, "qrdDatum", 51, 0, 20);
    auto* partner = &TekstTrake(red, "qrdPartner", 72, 0, 100);
    auto* matbroj = &TekstTrake(red, "qrdMatbroj", 174, 0, 30);
    auto* napomena = &TekstTrake(red, "qrdNapomena", 206, 0, kSirina - 206);
    const std::vector<TQRLabel*> iznosi = Iznosi(red, "qrd", 4.5);
    // Runs before each row is printed and reads the record the table stands on. The label pointers
    // and the list of amounts are captured by value, because the locals of this method are gone by
    // then.
    red.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        TTable* t = knjiga_;
        const auto tekst = [t](const char* polje) { return t->FieldByName(polje)->AsString(); };
        redbr->Caption = sveKnjige_ ? tekst("Redbr") + " K" + tekst("Tip") : tekst("Redbr");
        brojrn->Caption = tekst("Brojrn");
        datum->Caption = tekst("Datum");
        partner->Caption = tekst("Partner") + " " + tekst("Naziv");
        matbroj->Caption = tekst("Matbroj");
        napomena->Caption = tekst("Napomena");
        for (std::size_t i = 0; i < polja_.size(); ++i) {
            TField* f = t->FieldByName(polja_[i]);
            // An empty field counts as zero. The label's amount goes through the same Dodano as
            // the sum, so the figure printed and the figure added are rounded alike.
            const double iznos = f->IsNull() ? 0.0 : f->AsFloat();
            ukupno_[i] = Dodano(ukupno_[i], iznos);
            iznosi[i]->Caption = TekstIznosa(Dodano(Currency(), iznos));
        }
        ++ispisano_;
    };
}

void TIzvjestajKnjigePdv::NapraviZbrojeve()
{
    auto& ukupno = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "SummaryBand1", 11, 8, true);
    CrtaTrake(ukupno, 0.5, kSirina);
    TekstTrake(ukupno, "qrlUkupno", 0, 1.5, 60, "Ukupno za izvještaj");
    auto* ispisano = &TekstTrake(ukupno, "qrlIspisano", 72, 1.5, 100);
    const std::vector<TQRLabel*> zbrojevi = Iznosi(ukupno, "qrlUkupno", 6);
    // The totals are read here and not when the labels are made, since they are complete only
    // after the last row has passed through the detail band.
    ukupno.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        ispisano->Caption = "Ispisano stavaka: " + std::to_string(ispisano_);
        for (std::size_t i = 0; i < polja_.size(); ++i) zbrojevi[i]->Caption = TekstIznosa(ukupno_[i]);
    };

    // Attached to the summary band as its child, so the cumulative line follows the totals of the
    // report.
    auto& kumulativ = qrReport.AddChildBand(ukupno, "ChildBandKumulativ", 11);
    kumulativ.Font = TReportFont{"Arial CE", 8, true};
    kumulativ.Enabled = saKumulativom_;
    CrtaTrake(kumulativ, 0.5, kSirina);
    TekstTrake(kumulativ, "qrlKumulativ", 0, 1.5, 60, "Kumulativ");
    const std::vector<TQRLabel*> kumulativi = Iznosi(kumulativ, "qrlKumulativ", 6);
    kumulativ.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        // Summed afresh from the second table each time, so a repeated run does not add to the
        // earlier figure. Only the range and the partner filter set in the constructor limit this
        // walk.
        kumulativ_.assign(polja_.size(), Currency());
        TTable* t = kumulativnaKnjiga_;
        // The fields are looked up by name once, before the walk, and not again for every record.
        std::vector<TField*> polja;
        for (const char* p : polja_) polja.push_back(t->FieldByName(p));
        for (t->First(); !t->Eof(); t->Next())
            for (std::size_t i = 0; i < polja.size(); ++i)
                kumulativ_[i] = Dodano(kumulativ_[i], polja[i]->IsNull() ? 0.0 : polja[i]->AsFloat());
        for (std::size_t i = 0; i < polja_.size(); ++i) kumulativi[i]->Caption = TekstIznosa(kumulativ_[i]);
    };
}

}  // namespace kontaro
