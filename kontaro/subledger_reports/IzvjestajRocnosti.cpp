// The ageing of open invoices ("Rokovi dospjeća plaćanja").
#include "kontaro/subledger_reports/IzvjestajRocnosti.h"

#include "kontaro/subledger_reports/OtvoreneStavke.h"
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

#include <cmath>

namespace kontaro {

using namespace report;

namespace {

constexpr double kSirinaIznosa = 27;
// 190 / 7 is about 27.14; the labels are made one unit narrower, which leaves a gap between
// neighbouring amounts.
constexpr double kKosarica = 190.0 / 7;  // the total and the six buckets across the body
constexpr const char* kNaslovi[7] = {
    "Ukup. nenaplaćeno", "Odmah", "8 dana", "15 dana", "30 dana", "60 dana", ">60 dana"};

}  // namespace

int KosaricaDospijeca(int dana)
{
    constexpr int granice[] = {0, 8, 15, 30, 60};
    // The comparison is strict, so a limit belongs to its own bucket: 8 days stop at k = 1, 9 days
    // go on to 2, and 61 pass all five limits and give 5. Zero and negative days never enter the
    // loop. Testing k < 5 first keeps the index inside granice.
    int k = 0;
    while (k < 5 && dana > granice[k]) ++k;
    return k;
}

int DanaDoDospijeca(TDateTime dospijece, TDateTime datum)
{
    // The time of day is dropped from both values before subtracting. A due date of 45001.0
    // against a report date of 45000.75 gives 45001 - 45000 = 1, where cutting the difference of
    // 0.25 to an integer would give 0.
    return int(std::floor(double(dospijece)) - std::floor(double(datum)));
}

std::array<TQRLabel*, 7> TIzvjestajRocnosti::DodajKosarice(TQRCustomBand& traka, const std::string& sufiks, double vrh)
{
    static const char* imena[7] = {"lbDanaSvi", "lbDana0", "lbDana8", "lbDana15", "lbDana30", "lbDana60", "lbDana61"};
    std::array<TQRLabel*, 7> l{};
    for (int i = 0; i < 7; ++i) {
        // The suffix keeps the names of the partner's labels apart from those of the report's,
        // since both rows are built here.
        l[i] = &TekstTrake(traka, imena[i] + sufiks, i * kKosarica, vrh, kKosarica - 1, "", true);
        l[i]->Font = TReportFont{"Arial CE", 8, true};
    }
    return l;
}

void TIzvjestajRocnosti::Popuni(const std::array<TQRLabel*, 7>& l, const Kosarice& k)
{
    Currency ukupno;
    // The total is summed from the same six buckets that are printed, so the line adds up by
    // construction. It takes label 0, which is why bucket i goes to label i + 1.
    for (const Currency& c : k) ukupno += c;
    l[0]->Caption = TekstIznosa(ukupno, kFormatIznosa);
    for (int i = 0; i < 6; ++i) l[i + 1]->Caption = TekstIznosa(k[i], kFormatIznosa);
}

TIzvjestajRocnosti::TIzvjestajRocnosti(const StranaIzvjestaja& strana, const KriterijiRocnosti& k)
    : TIzvjestajOtvorenih(strana, k.naslov, k.partneri, kRadneZatvaranja),
      k_(k)
{
    // The builder lives only as long as this constructor and the two lambdas hold it by reference,
    // so they must not be called after the constructor returns.
    TOtvoreneStavke stavke(strana, true, k.datum, false, *radne_);
    Pripremi(
        {"", "Priprema izvještaja..."},
        [&](int sifra, const std::string& naziv) { stavke.PartnerDospijeca(sifra, naziv); },
        [&] { stavke.Dovrsi(); });

    // One page count over the whole report.
    VlastitiBrojStranica(stranica_);
    auto& naslov = NaslovStranice(k.naslov, kriterijPartnera_, "Dospjeća plaćanja na dan: " + k.datumTekst, false);
    // The heading prints once and then switches itself off, unless novaStrana keeps it on. The
    // handler reads the copy k_, because it runs at printing, when the parameter k may be gone.
    naslov.AfterPrint = [this](TQRCustomBand& b, bool) { b.Enabled = k_.novaStrana; };

    auto& stupci = Stupci({{{"Dokument", 0, 30, false},
                            {"Datum", 30, 18, false},
                            {"Dospjeće", 48, 18, false},
                            {"Iznos računa", 66, kSirinaIznosa, true},
                            {strana.naplaceno.c_str(), 95, kSirinaIznosa, true},
                            {strana.nenaplaceno.c_str(), 124, kSirinaIznosa, true},
                            {"Kasni/dospijeva za dana", 156, 34, false}}});
    // The bucket headings under the columns.
    auto& kosarice = qrReport.AddChildBand(stupci, "ChildBand1", 7);
    kosarice.Font = TReportFont{"Arial CE", 8, true};
    for (int i = 0; i < 7; ++i)
        TekstTrake(kosarice, "qrlKosarica" + std::to_string(i), i * kKosarica, 1, kKosarica - 1, kNaslovi[i], true);
    CrtaTrake(kosarice, kosarice.Height - 0.5, okvir.sirina);

    DodajPartnera(k.novaStrana);
    auto& sub = DodajStavke(4.5);
    dokument = &TekstTrake(sub, "dokument", 0, 0, 30);
    dokument->Font = TReportFont{"Arial CE", 8, true};
    datum = &TekstTrake(sub, "datum", 30, 0, 18);
    dospjece = &TekstTrake(sub, "dospjece", 48, 0, 18);
    iznosRn = &TekstTrake(sub, "iznosRn", 66, 0, kSirinaIznosa, "", true);
    naplaceno = &TekstTrake(sub, "naplaceno", 95, 0, kSirinaIznosa, "", true);
    nenaplaceno = &TekstTrake(sub, "nenaplaceno", 124, 0, kSirinaIznosa, "", true);
    dospijevaZa = &TekstTrake(sub, "dospijevaZa", 156, 0, 34);
    sub.BeforePrint = [this](TQRCustomBand&, bool& ispisi) {
        RedDokumenta r;
        // A document gone since the build is left out, and changes no bucket.
        ispisi = DokumentReda(r);
        if (!ispisi) return;
        dokument->Caption = oznake_.Kratica(r.dokument) + " " + std::to_string(r.broj) + "/" + std::to_string(r.godina);
        datum->Caption = DateToStr(r.datum);
        // A missing due date prints as blank, but its days are still counted from day zero below;
        // the large negative result falls into "Odmah".
        dospjece->Caption = r.datumDosp == 0 ? std::string() : DateToStr(r.datumDosp);
        const Currency rn = Dodano(Currency(), IznosRn()), pl = Dodano(Currency(), IznosPl());
        iznosRn->Caption = TekstIznosa(rn, kFormatSaldaPotrazuje);
        naplaceno->Caption = TekstIznosa(pl, kFormatSaldaPotrazuje);
        nenaplaceno->Caption = TekstIznosa(rn - pl, kFormatSaldaPotrazuje);
        const int dana = DanaDoDospijeca(r.datumDosp, k_.datum);
        dospijevaZa->Caption = std::to_string(dana);
        // Only the open part is aged: an invoice of 1000 with 400 paid and 12 days to go adds 600
        // to bucket 2, "15 dana".
        partnera_[KosaricaDospijeca(dana)] += rn - pl;
    };

    // The partner's buckets after its last row.
    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter1", 7);
    podnozje.KeepWithPrevious = true;  // a total never heads a page alone
    CrtaTrake(podnozje, 0.5, okvir.sirina);
    lbPartnera_ = DodajKosarice(podnozje, "Par", 1.5);
    sub.FooterBand = &podnozje;
    podnozje.BeforePrint = [this](TQRCustomBand&, bool&) {
        Popuni(lbPartnera_, partnera_);
        // The order matters: the captions are filled first, then the buckets are carried into the
        // report's, and only then cleared for the next partner. Without the clearing, the next
        // partner would show and carry these amounts again.
        for (int i = 0; i < 6; ++i) izvjestaja_[i] += partnera_[i];
        partnera_ = {};
    };

    // The report's buckets; a one-partner report has none.
    auto& ukupno = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 12);
    ukupno.KeepWithPrevious = true;  // a total never heads a page alone
    CrtaTrake(ukupno, 0.5, okvir.sirina);
    TekstTrake(ukupno, "qrlUkupno", 0, 1.5, 80, "Ukupno svi partneri").Font = TReportFont{"Arial CE", 8, true};
    lbIzvjestaja_ = DodajKosarice(ukupno, "Izv", 6.5);
    ukupno.ForceNewPage = k.novaStrana;
    ukupno.Enabled = !k.partneri.samoJedan;
    ukupno.BeforePrint = [this](TQRCustomBand&, bool&) { Popuni(lbIzvjestaja_, izvjestaja_); };

    qrReport.DataSet = redoviPartnera_.get();
    qrReport.PrintIfEmpty = true;
    // A run starts from a zero page count and empty buckets, so printing again after a preview
    // does not add to the earlier sums.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        stranica_ = 0;
        partnera_ = izvjestaja_ = {};
    };
}

}  // namespace kontaro
