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
constexpr double kSirina = 189.8;           // the page body
constexpr double kPolaTrake = kSirina / 2;  // the addressee's move to the right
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

TQRShape& Pravokutnik(TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh, double sirina,
                      double visina, bool ispunjen)
{
    auto& p = traka.Add<TQRShape>(ime, lijevo, vrh, sirina, visina);
    p.Shape = TShapeType::qrsRectangle;
    p.PenColor = kSrebrna;
    if (ispunjen) p.BrushColor = kSrebrna;
    return p;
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

void TIzvjestajIzvoda::Adresa::Popuni(TTable* p, const std::string& zemljaNaziv)
{
    naziv->Caption = p->FieldByName("Naziv")->AsString();
    ulica->Caption = p->FieldByName("Ulica")->AsString();
    mjesto->Caption = p->FieldByName("Ptt")->AsString() + " " + p->FieldByName("Mjesto")->AsString();
    zemlja->Caption = zemljaNaziv;
    maticniBroj->Caption = "Matični broj: " + p->FieldByName("Maticni_broj")->AsString();
}

std::string TIzvjestajIzvoda::Zemlja(int sifra)
{
    return sifre_->FindKey({Variant("zemlja"), Variant(sifra)}) ? sifre_->FieldByName("Naziv")->AsString()
                                                                : std::string();
}

std::string TIzvjestajIzvoda::Tekst(const std::string& popis, int sifra)
{
    return sifre_->FindKey({Variant(popis), Variant(sifra)}) ? sifre_->FieldByName("Tekst")->AsString() : std::string();
}

void TIzvjestajIzvoda::DodajPosiljaoca()
{
    rbAdresa1 = &qrReport.AddChildBand(*okvir.zaglavlje, "rbAdresa1", 46.5);
    auto& b = *rbAdresa1;
    Pravokutnik(b, "shAdresa1", 0, 4.6, 95.2, 27.8, true);
    Adresa a{&Natpis(b, "lbNaziv1", 0.9, 5.7, 92.2, {"Arial CE", 12, true, true}),
             &Natpis(b, "lbUlica1", 0.9, 10.8, 92.2),
             &Natpis(b, "lbMjesto1", 0.9, 17.2, 92.2),
             &Natpis(b, "lbZemlja1", 0.9, 20.9, 92.2),
             &Natpis(b, "lbMaticniBroj1", 0.9, 26.9, 92.2)};
    a.naziv->Height = 5.5;
    auto& ziro = Natpis(b, "lbZiroRacun1", 96.6, 22.9, 92.2, {"Arial CE", 8, true});
    auto& telefon = Natpis(b, "lbTelefon1", 96.6, 27.3, 92.2);
    auto& crta = b.Add<TQRShape>("shCrta1", 0, 32.2, 189.6, 0.3);
    crta.Shape = TShapeType::qrsHorLine;
    crta.PenColor = kSrebrna;
    auto& tekst = BogatiTekst(b, "tekstAdresa1", 34.0, 11.5, "");
    tekst.Enabled = false;

    const int tip = int(CitajPrekidac("prog_tip_adrese_posiljaoca", "broj").AsInteger());
    if (tip == 0) {
        TTable* p = partneri_;
        if (p->FindKey({Variant(TekstUBroj(TekuciPartner))})) {
            a.Popuni(p, Zemlja(int(p->FieldByName("Zemlja")->AsInteger())));
            ziro.Caption = "Žiro-račun: " + p->FieldByName("Ziro_racun1")->AsString();
            telefon.Caption = "Tel. " + p->FieldByName("Telefon")->AsString();
        }
        return;
    }
    // A text of the code list in place of the register's record, or an empty block.
    for (const auto& c : b.Controls()) c->Enabled = false;
    if (tip != 1 && tip != 2) return;
    tekst.Enabled = true;
    tekst.Top = 0;
    tekst.Lines = Tekst("tekst_adresa_posiljaoca", tip);
    b.Height = tekst.Height;
}

void TIzvjestajIzvoda::DodajPrimaoca()
{
    rbAdresa2 = &qrReport.AddChildBand(*rbAdresa1, "rbAdresa2", 34.6);
    auto& b = *rbAdresa2;
    const bool desno = int(CitajPrekidac("prog_polozaj_adrese_primaoca", "broj").AsInteger()) == 1;
    const double x = desno ? kPolaTrake : 0;
    Pravokutnik(b, "shAdresa2", x, 0.9, 94.6, 27.6, false);
    primalac_ = {&Natpis(b, "lbNaziv2", x + 0.7, 1.5, 92.6, {"Arial CE", 12, true}),
                 &Natpis(b, "lbUlica2", x + 0.9, 6.6, 92.6),
                 &Natpis(b, "lbMjesto2", x + 0.9, 12.8, 92.6),
                 &Natpis(b, "lbZemlja2", x + 0.9, 17.0, 92.6),
                 &Natpis(b, "lbMaticniBroj2", x + 0.9, 23.4, 92.6)};
    primalac_.naziv->Height = 5.5;
    lbMjestoDatum = &Natpis(b, "lbMjestoDatum", desno ? 0 : 112.9, 25.4, 76.9, {"Arial CE", 8, true});
    std::string mjesto;
    if (partneri_->FindKey({Variant(TekstUBroj(TekuciPartner))})) mjesto = partneri_->FieldByName("Mjesto")->AsString();
    lbMjestoDatum->Caption = mjesto + ", " + DateToStr(Date());
}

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

TIzvjestajOtvorenih::Saldo TIzvjestajIzvoda::DodajSaldo(TQRCustomBand& traka, const std::string& sufiks, double vrh,
                                                        double lijevoTeksta, double sirinaTeksta)
{
    Saldo s{&TekstTrake(traka, "lbTekst" + sufiks, lijevoTeksta, vrh, sirinaTeksta, "", true),
            &TekstTrake(traka, "lbSaldoRn" + sufiks, xRacuna_, vrh, kSirinaIznosa, "", true),
            &TekstTrake(traka, "lbSaldoPl" + sufiks, xUplata_, vrh, kSirinaIznosa, "", true)};
    return s;
}

TIzvjestajOtvorenih::Saldo TIzvjestajIzvoda::DodajUkupno(TQRCustomBand& traka, const std::string& natpis,
                                                         const std::string& sufiks, double vrh, TQRLabel*& racuni,
                                                         TQRLabel*& uplate)
{
    const double lijevi = std::min(xRacuna_, xUplata_);
    TekstTrake(traka, "qrl" + sufiks, lijevi - 60, vrh, 58, natpis, true);
    racuni = &TekstTrake(traka, "lbPromRn" + sufiks, xRacuna_, vrh, kSirinaIznosa, "", true);
    uplate = &TekstTrake(traka, "lbPromPl" + sufiks, xUplata_, vrh, kSirinaIznosa, "", true);
    Saldo s = DodajSaldo(traka, sufiks, vrh + 4.2, lijevi - 60, 58);
    for (TQRLabel* l : {s.tekst, s.racuni, s.uplate}) l->Font = TReportFont{"Arial CE", 8, true};
    return s;
}

void TIzvjestajIzvoda::PocetakStranice()
{
    if (!rekapitulacija_) {
        const int sifra = PartnerReda();
        stranica_ = sifra == partnerStranice_ ? stranica_ + 1 : 1;
        partnerStranice_ = sifra;
        lbStranica->Caption = "Stranica " + std::to_string(stranica_);
        if (partneri_->FindKey({Variant(sifra)}))
            primalac_.Popuni(partneri_, Zemlja(int(partneri_->FieldByName("Zemlja")->AsInteger())));
    }
    const bool prva = stranica_ == 1 && !rekapitulacija_;
    okvir.zaglavlje->Enabled = !prva && !rekapitulacija_;
    rbAdresa1->Enabled = rbAdresa2->Enabled = rbTekstPrije->Enabled = prva;
    rbNaslov->Enabled = prva || rekapitulacija_;
    qrReport.Band(TQRBandType::rbColumnHeader)->Enabled = !rekapitulacija_;
}

TIzvjestajIzvoda::TIzvjestajIzvoda(const StranaIzvjestaja& strana, const KriterijiIzvoda& k)
    : TIzvjestajOtvorenih(strana, k.naslov + " na dan " + k.datumTekst, k.partneri, kRadneIzvoda),
      k_(k),
      xRacuna_(strana.dobavljaci ? 159.5 : 128.8),
      xUplata_(strana.dobavljaci ? 128.8 : 159.5)
{
    TOtvoreneStavke stavke(strana, true, k.datum, false, *radne_);
    Pripremi(
        {"Priprema izvještaja..."},
        [&](int sifra, const std::string& naziv) { stavke.Partner(sifra, naziv); },
        [&] { stavke.Dovrsi(); });

    OtvoriTablice({registar_.taPartneri, registar_.taVri_sif}, PutSkupne);
    partneri_ = registar_.taPartneri;
    sifre_ = registar_.taVri_sif;

    // The frame of a letter: 8 pt, the page number alone on a partner's later
    // pages, the copyright line small at the foot; no firm line, no list title.
    qrReport.Font = TReportFont{"Arial CE", 8};
    auto& zaglavlje = *okvir.zaglavlje;
    zaglavlje.Name = "rbPageheader";
    zaglavlje.Height = 9.9;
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

    DodajPosiljaoca();
    DodajPrimaoca();
    rbNaslov = &qrReport.AddChildBand(*rbAdresa2, "rbNaslov", 23.2);
    auto& naslov = Natpis(*rbNaslov, "lbNaslov", (kSirina - 162.7) / 2, 11.0, 162.7, {"Arial CE", 12, true});
    naslov.Caption = qrReport.ReportTitle;
    naslov.Alignment = TAlignment::taCenter;
    naslov.Height = 5.5;
    rbTekstPrije = &qrReport.AddChildBand(*rbNaslov, "rbTekstPrije", 3.5);
    BogatiTekst(*rbTekstPrije, "tekstPrije", 0, 3.5, Tekst("tekst_izvod_saldakonti", strana.tekstPrije));
    DodajStupce();

    // One letter a partner, each on its own pages.
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 0);
    detail.ForceNewPage = true;
    detail.BeforePrint = [this](TQRCustomBand&, bool&) { OgraniciNaPartnera(); };

    auto& sub = DodajStavke(5.1);
    stupci_ = {&TekstTrake(sub, "dokument", 0.5, 0.3, 25.0),
               &TekstTrake(sub, "datum", 26.3, 0.3, 16.0),
               &TekstTrake(sub, "dospIzvod", 43.1, 0.3, 18.5),
               &TekstTrake(sub, "opisKnj", 62.3, 0.3, 63.0),
               &TekstTrake(sub, "iznosRn", xRacuna_, 0.3, kSirinaIznosa, "", true),
               &TekstTrake(sub, "iznosPl", xUplata_, 0.3, kSirinaIznosa, "", true)};
    stupci_.dokument->Font = TReportFont{"Arial CE", 8, true};
    for (TQRLabel* l : {stupci_.dokument, stupci_.dospIzvod, stupci_.opisKnj}) l->WordWrap = l->AutoStretch = true;
    sub.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { ispisi = PopuniStavku(stupci_, rnGrupe_, plGrupe_); };

    // Under each invoice its balance.
    auto& grupa = DodajGrupuRacuna(sub, "rbGroupRacun");
    auto& podnozjeRn = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbFooterRacun", 6.4);
    grupa.FooterBand = &podnozjeRn;
    auto& siva = podnozjeRn.Add<TQRShape>("shCrtaRn", 0, 0.3, kSirina, 0.3);
    siva.Shape = TShapeType::qrsHorLine;
    siva.PenColor = kSrebrna;
    saldoRn_ = DodajSaldo(podnozjeRn, "Rn", 1.2, 73.5, 53.9);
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
    podnozjePar.BeforePrint = [this](TQRCustomBand&, bool&) {
        lbPromRnPar->Caption = TekstIznosa(rnPartnera_, kFormatSaldaPotrazuje);
        lbPromPlPar->Caption = TekstIznosa(plPartnera_, kFormatSaldaPotrazuje);
        saldoPar_.Popuni(kNenaplaceno, rnPartnera_, plPartnera_);
        rnIzvjestaja_ += rnPartnera_;
        plIzvjestaja_ += plPartnera_;
        rnPartnera_ = plPartnera_ = Currency();
    };
    rbTekstIza = &qrReport.AddChildBand(podnozjePar, "rbTekstIza", 3.5);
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
        rekapitulacija_ = true;
        lbPromRnIzv->Caption = TekstIznosa(rnIzvjestaja_, kFormatSaldaPotrazuje);
        lbPromPlIzv->Caption = TekstIznosa(plIzvjestaja_, kFormatSaldaPotrazuje);
        saldoIzv_.Popuni(kNenaplaceno, rnIzvjestaja_, plIzvjestaja_);
    };

    qrReport.DataSet = redoviPartnera_.get();
    qrReport.PrintIfEmpty = true;
    qrReport.OnStartPage = [this](TQuickRep&) { PocetakStranice(); };
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        rnGrupe_ = plGrupe_ = rnPartnera_ = plPartnera_ = rnIzvjestaja_ = plIzvjestaja_ = Currency();
        stranica_ = 0;
        partnerStranice_ = -1000;
        rekapitulacija_ = false;
    };
}

}  // namespace kontaro
