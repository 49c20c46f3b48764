// The statement of open items ("Izvod otvorenih stavaka"): a letter to each chosen partner with
// something open on the date.
#include "kontaro/subledger_reports/IzvjestajIzvoda.h"

#include "kontaro/subledger_reports/OtvoreneStavke.h"
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

constexpr std::uint32_t kSrebrna = 0xC0C0C0;
constexpr double kSirina = 189.8;  // the page body
// Both amount columns fit beside each other at this width: the left one runs from 128.8 to 158.8,
// and the right one from 159.5 to 189.5, just inside the 189.8 of the page body.
constexpr double kSirinaIznosa = 30;
// The balance word is the same on both sides of the ledger in the letter.
constexpr const char* kNenaplaceno = "Nenaplaćeno";

TQRLabel& Natpis(TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh, double sirina,
                 const TReportFont& font = {"Arial CE", 8})
{
    auto& l = TekstTrake(traka, ime, lijevo, vrh, sirina);
    l.Font = font;
    return l;
}

TQRRichText& BogatiTekst(TQRCustomBand& traka, const std::string& ime, double vrh, double visina,
                         const std::string& rtf)
{
    auto& t = traka.Add<TQRRichText>(ime, 0, vrh, kSirina, visina);
    t.Font = TReportFont{"Arial CE", 8};
    t.Lines = rtf;
    return t;
}

}  // namespace

std::string TIzvjestajIzvoda::Tekst(const std::string& popis, int sifra)
{
    return PoljeSifrarnika(sifre_, popis, sifra, "Tekst");
}

// Keeps the bands and labels that DodajAdrese returns, because PocetakStranice later switches the
// two address bands and refills the addressee for each new page of a letter. It needs partneri_
// and sifre_ to be set already, and must run before the title band is made, since that hangs on
// rbAdresa2.
void TIzvjestajIzvoda::DodajAdreseIzvoda()
{
    AdreseDokumenta a = DodajAdrese(qrReport, *okvir.zaglavlje, partneri_, sifre_, false);
    rbAdresa1 = a.rbAdresa1;
    rbAdresa2 = a.rbAdresa2;
    primalac_ = a.primalac;
    lbMjestoDatum = a.lbMjestoDatum;
    // This is the day the report object is made; the date the items are open on stands in the
    // title instead.
    lbMjestoDatum->Caption = a.mjestoFirme + ", " + DateToStr(Date());
}

// The left edges and widths repeat those of the row labels in the constructor (26.3 for the date,
// 62.3 for the description), so a column moved here has to be moved there too. The two amount
// headings follow xRacuna_ and xUplata_.
void TIzvjestajIzvoda::DodajStupce()
{
    auto& b = qrReport.AddBand(TQRBandType::rbColumnHeader, "rbColumnHeader", 9.7);
    const TReportFont font{"Arial CE", 9, true};
    Natpis(b, "qrlDokument", 0.5, 5.1, 25, font).Caption = "Dokument";
    Natpis(b, "qrlDatum", 26.3, 5.1, 16, font).Caption = "Datum";
    Natpis(b, "qrlDospIzvod", 43.1, 5.1, 18.5, font).Caption = "Dosp./izvod";
    Natpis(b, "qrlOpis", 62.3, 5.1, 63, font).Caption = "Opis knjiženja";
    auto& rn = Natpis(b, "qrlIznosRn", xRacuna_, 5.1, kSirinaIznosa, font);
    rn.Caption = "Iznos računa";
    auto& pl = Natpis(b, "qrlIznosPl", xUplata_, 5.1, kSirinaIznosa, font);
    pl.Caption = strana_.dobavljaci ? "Iznos isplata" : "Iznos uplata";
    rn.Alignment = pl.Alignment = TAlignment::taRightJustify;
    CrtaTrake(b, 9.4, kSirina);
}

// Makes the three labels empty; Saldo::Popuni gives them their text while the report prints. The
// suffix keeps the label names apart between the places that use it, so "Par" gives lbTekstPar,
// lbSaldoRnPar and lbSaldoPlPar.
TIzvjestajOtvorenih::Saldo TIzvjestajIzvoda::DodajSaldo(TQRCustomBand& traka, const std::string& sufiks, double vrh,
                                                        double lijevoTeksta, double sirinaTeksta)
{
    Saldo s{&TekstTrake(traka, "lbTekst" + sufiks, lijevoTeksta, vrh, sirinaTeksta, "", true),
            &TekstTrake(traka, "lbSaldoRn" + sufiks, xRacuna_, vrh, kSirinaIznosa, "", true),
            &TekstTrake(traka, "lbSaldoPl" + sufiks, xUplata_, vrh, kSirinaIznosa, "", true)};
    return s;
}

// The two sum labels go back through the reference parameters, because the caller fills them in
// its own BeforePrint, while the labels of the balance line come back as the result.
TIzvjestajOtvorenih::Saldo TIzvjestajIzvoda::DodajUkupno(TQRCustomBand& traka, const std::string& natpis,
                                                         const std::string& sufiks, double vrh, TQRLabel*& racuni,
                                                         TQRLabel*& uplate)
{
    // The smaller of the two positions is 128.8 on either side of the ledger, so the words start
    // at 68.8, are 58 wide and end at 126.8, 2 before the first amount.
    const double lijevi = std::min(xRacuna_, xUplata_);
    TekstTrake(traka, "qrl" + sufiks, lijevi - 60, vrh, 58, natpis, true);
    racuni = &TekstTrake(traka, "lbPromRn" + sufiks, xRacuna_, vrh, kSirinaIznosa, "", true);
    uplate = &TekstTrake(traka, "lbPromPl" + sufiks, xUplata_, vrh, kSirinaIznosa, "", true);
    Saldo s = DodajSaldo(traka, sufiks, vrh + 4.2, lijevi - 60, 58);
    for (TQRLabel* l : {s.tekst, s.racuni, s.uplate}) l->Font = TReportFont{"Arial CE", 8, true};
    return s;
}

// Decides at the start of a page what it carries. A partner's first page shows addresses, title
// and opening text, a later one the page number, and the recapitulation the title without column
// headings. It relies on the master row already standing on the partner whose page begins, and on
// rekapitulacija_ being set before the recapitulation page starts.
void TIzvjestajIzvoda::PocetakStranice()
{
    if (!rekapitulacija_) {
        const int sifra = PartnerReda();
        // The count goes on while the partner stays the same and starts again at 1 when the code
        // changes: pages for partners 7, 7, 9 are numbered 1, 2, 1.
        stranica_ = sifra == partnerStranice_ ? stranica_ + 1 : 1;
        partnerStranice_ = sifra;
        lbStranica->Caption = "Stranica " + std::to_string(stranica_);
        // FindKey moves the register to the partner before its address block is filled from that
        // record; when the code is not found, the block is not refilled.
        if (partneri_->FindKey({Variant(sifra)})) primalac_.Popuni(partneri_, sifre_);
    }
    const bool prva = stranica_ == 1 && !rekapitulacija_;
    // The header band holds just the page number here, so it is left out on a first page and on
    // the recapitulation.
    okvir.zaglavlje->Enabled = !prva && !rekapitulacija_;
    rbAdresa1->Enabled = rbAdresa2->Enabled = rbTekstPrije->Enabled = prva;
    rbNaslov->Enabled = prva || rekapitulacija_;
    qrReport.Band(TQRBandType::rbColumnHeader)->Enabled = !rekapitulacija_;
}

// The order of the steps matters: the work tables are filled first, since the bands and data sets
// below print from them, then the register is opened for the addresses, and then the frame and
// bands are made from top to bottom. For customers the invoices take the left amount column
// (128.8) and the payments the right (159.5); for suppliers they change places.
TIzvjestajIzvoda::TIzvjestajIzvoda(const StranaIzvjestaja& strana, const KriterijiIzvoda& k)
    : TIzvjestajOtvorenih(strana, k.naslov + " na dan " + k.datumTekst, k.partneri, kRadneIzvoda),
      k_(k),
      xRacuna_(strana.dobavljaci ? 159.5 : 128.8),
      xUplata_(strana.dobavljaci ? 128.8 : 159.5)
{
    // This object is needed just for the build: the two lambdas hold it by reference, and Pripremi
    // calls them before it returns.
    TOtvoreneStavke stavke(strana, true, k.datum, false, *radne_);
    Pripremi(
        {"Priprema izvještaja..."},
        [&](int sifra, const std::string& naziv) { stavke.Partner(sifra, naziv); },
        [&] { stavke.Dovrsi(); });

    // A second set of tables, apart from podaci_, whose partner table carries the range and order
    // of the criteria; looking up an addressee here does not move that one.
    OtvoriTablice({registar_.taPartneri, registar_.taVri_sif}, PutSkupne);
    partneri_ = registar_.taPartneri;
    sifre_ = registar_.taVri_sif;

    // The frame of a letter: 8 pt, the page number alone on a partner's later
    // pages, the copyright line small at the foot; no firm line, no list title.
    qrReport.Font = TReportFont{"Arial CE", 8};
    auto& zaglavlje = *okvir.zaglavlje;
    zaglavlje.Name = "rbPageheader";
    zaglavlje.Height = 9.9;
    // Hides what the frame had put into the header. This has to come before lbStranica is added,
    // or the page number would be hidden as well.
    for (const auto& c : zaglavlje.Controls()) c->Enabled = false;
    lbStranica = &Natpis(zaglavlje, "lbStranica", 0, 1.1, kSirina);
    lbStranica->Alignment = TAlignment::taCenter;
    okvir.naslov->Enabled = false;
    okvir.podnozje->Name = "rbPageFooter";
    okvir.podnozje->Height = 6.6;
    for (const auto& c : okvir.podnozje->Controls())
        if (auto* l = dynamic_cast<TQRLabel*>(c.get())) {
            l->Left = 0;
            l->Top = 2.4;
            l->Font = TReportFont{"Arial CE", 4};
        }

    DodajAdreseIzvoda();
    // The title hangs on the second address band and the opening text on the title, which keeps
    // them in that order down the page.
    rbNaslov = &qrReport.AddChildBand(*rbAdresa2, "rbNaslov", 23.2);
    // Centred on the body: (189.8 - 162.7) / 2 leaves 13.55 on either side.
    auto& naslov = Natpis(*rbNaslov, "lbNaslov", (kSirina - 162.7) / 2, 11.0, 162.7, {"Arial CE", 12, true});
    naslov.Caption = qrReport.ReportTitle;
    naslov.Alignment = TAlignment::taCenter;
    naslov.Height = 5.5;
    rbTekstPrije = &qrReport.AddChildBand(*rbNaslov, "rbTekstPrije", 3.5);
    BogatiTekst(*rbTekstPrije, "tekstPrije", 0, 3.5, Tekst("tekst_izvod_saldakonti", strana.tekstPrije));
    DodajStupce();

    // One letter a partner, each on its own pages.
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 0);
    // The band has no height and prints nothing itself; it starts the partner's new page and,
    // through its handler, limits the rows that follow.
    detail.ForceNewPage = true;
    // The range has to be set before the sub-detail reads its rows, or the letter would list rows
    // of other partners.
    detail.BeforePrint = [this](TQRCustomBand&, bool&) { OgraniciNaPartnera(); };

    auto& sub = DodajStavke(5.1);
    // The labels are listed in the order in which StupciStavke declares its members; swapping two
    // here would put values into the wrong columns without a compile error.
    stupci_ = {&TekstTrake(sub, "dokument", 0.5, 0.3, 25.0),
               &TekstTrake(sub, "datum", 26.3, 0.3, 16.0),
               &TekstTrake(sub, "dospIzvod", 43.1, 0.3, 18.5),
               &TekstTrake(sub, "opisKnj", 62.3, 0.3, 63.0),
               &TekstTrake(sub, "iznosRn", xRacuna_, 0.3, kSirinaIznosa, "", true),
               &TekstTrake(sub, "iznosPl", xUplata_, 0.3, kSirinaIznosa, "", true)};
    stupci_.dokument->Font = TReportFont{"Arial CE", 8, true};
    // A long text in these columns wraps and makes the row taller instead of being cut at the
    // column's edge.
    for (TQRLabel* l : {stupci_.dokument, stupci_.dospIzvod, stupci_.opisKnj}) l->WordWrap = l->AutoStretch = true;
    // A printed row adds its amounts to the invoice's sums. From there they climb two levels: the
    // invoice footer moves them to the partner's sums, and the partner footer to those of the
    // whole run.
    sub.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { ispisi = PopuniStavku(stupci_, rnGrupe_, plGrupe_); };

    // Under each invoice its balance.
    auto& grupa = DodajGrupuRacuna(sub, "rbGroupRacun");
    auto& podnozjeRn = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbFooterRacun", 6.4);
    grupa.FooterBand = &podnozjeRn;
    auto& siva = podnozjeRn.Add<TQRShape>("shCrtaRn", 0, 0.3, kSirina, 0.3);
    siva.Shape = TShapeType::qrsHorLine;
    siva.PenColor = kSrebrna;
    saldoRn_ = DodajSaldo(podnozjeRn, "Rn", 1.2, 73.5, 53.9);
    // Print, carry up, clear, in that order. Invoice rows of 100 and payments of 30 print a
    // balance of 70, the partner's sums grow by 100 and 30, and the next invoice starts from zero;
    // without the clearing its footer would count them again.
    podnozjeRn.BeforePrint = [this](TQRCustomBand&, bool&) {
        saldoRn_.Popuni(kNenaplaceno, rnGrupe_, plGrupe_);
        rnPartnera_ += rnGrupe_;
        plPartnera_ += plGrupe_;
        rnGrupe_ = plGrupe_ = Currency();
    };

    // The partner's sums and balance, then the closing text.
    auto& podnozjePar = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbFooterPartner", 9.5);
    sub.FooterBand = &podnozjePar;
    CrtaTrake(podnozjePar, 0.2, kSirina);
    saldoPar_ = DodajUkupno(podnozjePar, "Sveukupno", "Par", 0.7, lbPromRnPar, lbPromPlPar);
    // The partner's sums are complete here because the footer of the last invoice has already
    // added its share. They are then passed to the totals of the run and cleared for the next
    // letter.
    podnozjePar.BeforePrint = [this](TQRCustomBand&, bool&) {
        lbPromRnPar->Caption = TekstIznosa(rnPartnera_, kFormatSaldaPotrazuje);
        lbPromPlPar->Caption = TekstIznosa(plPartnera_, kFormatSaldaPotrazuje);
        saldoPar_.Popuni(kNenaplaceno, rnPartnera_, plPartnera_);
        rnIzvjestaja_ += rnPartnera_;
        plIzvjestaja_ += plPartnera_;
        rnPartnera_ = plPartnera_ = Currency();
    };
    rbTekstIza = &qrReport.AddChildBand(podnozjePar, "rbTekstIza", 3.5);
    // The closing text is the entry right after the opening one, so the two must keep neighbouring
    // codes in the list.
    BogatiTekst(*rbTekstIza, "TekstIza", 0, 3.5, Tekst("tekst_izvod_saldakonti", strana.tekstPrije + 1));

    // The recapitulation of the run on a page of its own; a one-partner letter has none.
    auto& ukupno = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 25.4);
    ukupno.ForceNewPage = true;
    ukupno.Enabled = !k.partneri.samoJedan;
    CrtaTrake(ukupno, 0.2, kSirina);
    Natpis(ukupno, "qrlRekapitulacija", 0, 2.9, kSirina, {"Arial CE", 8, true}).Caption =
        "Rekapitulacija ispisanih dokumenata";
    Natpis(ukupno, "lbKriterijIspisaPar", 0, 7.5, kSirina).Caption = kriterijPartnera_;
    saldoIzv_ = DodajUkupno(ukupno, "Sveukupno za izvještaj", "Izv", 11.7, lbPromRnIzv, lbPromPlIzv);
    ukupno.BeforePrint = [this](TQRCustomBand&, bool&) {
        // Tells PocetakStranice that this page belongs to no partner, so the page count and the
        // addressee are left alone.
        rekapitulacija_ = true;
        lbPromRnIzv->Caption = TekstIznosa(rnIzvjestaja_, kFormatSaldaPotrazuje);
        lbPromPlIzv->Caption = TekstIznosa(plIzvjestaja_, kFormatSaldaPotrazuje);
        saldoIzv_.Popuni(kNenaplaceno, rnIzvjestaja_, plIzvjestaja_);
    };

    // The data set exists only after Pripremi has run, so this cannot move ahead of the build.
    qrReport.DataSet = redoviPartnera_.get();
    qrReport.PrintIfEmpty = true;
    qrReport.OnStartPage = [this](TQuickRep&) { PocetakStranice(); };
    // The sums and page counters are members and outlive one printing; without this reset,
    // printing the same object again would add to the totals of the previous time.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        rnGrupe_ = plGrupe_ = rnPartnera_ = plPartnera_ = rnIzvjestaja_ = plIzvjestaja_ = Currency();
        stranica_ = 0;
        partnerStranice_ = -1000;
        rekapitulacija_ = false;
    };
}

}  // namespace kontaro
