#include "kontaro/subledger_reports/IzvjestajKartice.h"

#include "kontaro/subledger_reports/OdabirPartnera.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

using namespace report;

TIzvjestajKartice::TIzvjestajKartice(const StranaIzvjestaja& strana, const KriterijiKartica& k)
    : TIzvjestajSaldakonti(strana, k.naslov), k_(k), partneri_(podaci_.taPartneri),
      dokumenti_(podaci_.Tablica(strana.dokumenti)), redoviPartnera_(partneri_), redoviDokumenata_(dokumenti_)
{
    OtvoriTablicu(dokumenti_, PutGodine);
    OtvoriTablicu(partneri_, PutSkupne);
    const std::string kriterijPartnera = OdaberiPartnere(partneri_, k.partneri);
    const std::string kriterijStavaka = PostaviRedoslijedStavaka(dokumenti_, k.stavke, k.dokument);

    // The page number counts the pages of a card when every card has its own.
    auto* broj = dynamic_cast<TQRSysData*>(okvir.zaglavlje->FindControl("qrsStranica"));
    if (broj) broj->Enabled = false;
    lbStranica = &Tekst(*okvir.zaglavlje, "lbStranica", okvir.sirina - 40, 0, 40, "", true);
    qrReport.OnStartPage = [this](TQuickRep&) { lbStranica->Caption = "Stranica " + std::to_string(++stranica_); };

    // The heading is a child of the page header: on every page with a card a page.
    okvir.naslov->Enabled = false;
    auto& glava = qrReport.AddChildBand(*okvir.zaglavlje, "rbPageHeaderChild1", 27);
    auto& naslov = Tekst(glava, "qrlNaslovKartica", 0, 1, okvir.sirina, k.naslov);
    naslov.Font = TReportFont{"Arial CE", 12, true};
    naslov.Alignment = TAlignment::taCenter;
    naslov.Height = 7;
    Tekst(glava, "lbKriterijIspisaPar", 0, 10, okvir.sirina, kriterijPartnera);
    Tekst(glava, "lbKriterijIspisaStav", 0, 15, okvir.sirina, kriterijStavaka);
    Tekst(glava, "qrlLegenda", 0, 20, okvir.sirina, "* = stornirani dokument");
    glava.AfterPrint = [this](TQRCustomBand& b, bool) { b.Enabled = k_.novaStrana; };

    Stupci({{{"Knjiž.", 0, 11, false}, {"Tem", 12, 8, false}, {"Datum", 20, 17, false}, {"Dokument", 37, 29, false},
             {"Izvod", 66, 20, false}, {"Iznos", 86, 24, true}, {"Dospjeće", 112, 17, false},
             {"Rn za OK", 129, 20, false}, {"Opis knjiženja", 150, 40, false}}});

    qrReport.DataSet = &redoviPartnera_;
    qrReport.PrintIfEmpty = true;
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 7);
    detail.ForceNewPage = k.novaStrana;
    Partner = &Tekst(detail, "Partner", 0, 1.5, okvir.sirina);
    Partner->Font = TReportFont{"Arial CE", 10, true};
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& sub = qrReport.AddSubDetail("rbSubDetail", 4.5);
    sub.DataSet = &redoviDokumenata_;
    sub.Font = TReportFont{"Arial CE", 8};
    knjizenje_ = &Tekst(sub, "knjizenje", 0, 0, 11);
    temeljnica_ = &Tekst(sub, "temeljnica", 12, 0, 8);
    datum_ = &Tekst(sub, "datum", 20, 0, 17);
    dokument_ = &Tekst(sub, "dokument", 37, 0, 29);
    izvod_ = &Tekst(sub, "izvod", 66, 0, 20);
    iznos_ = &Tekst(sub, "iznos", 86, 0, 24, "", true);
    dospjece_ = &Tekst(sub, "dospjece", 112, 0, 17);
    rnZaOk_ = &Tekst(sub, "rnZaOk", 129, 0, 20);
    opisKnj_ = &Tekst(sub, "opisKnj", 150, 0, 40);
    sub.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbSubDetailBeforePrint(ispisi); };

    // The card's end: after the last document of each partner's run.
    auto& kraj = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 17);
    sub.FooterBand = &kraj;
    auto& crta = kraj.Add<TQRShape>("qrsCrtaKartice", 0, 0.5, okvir.sirina, 0.3);
    crta.Shape = TShapeType::qrsHorLine;
    Tekst(kraj, "qrlNatpisDuguje", 60, 1.5, 40, strana.natpisDuguje, true);
    Tekst(kraj, "qrlNatpisPotrazuje", 110, 1.5, 40, strana.natpisPotrazuje, true);
    Tekst(kraj, "qrlPromet", 0, 6, 40, "Promet");
    lbDuguje = &Tekst(kraj, "lbDuguje", 60, 6, 40, "", true);
    lbPotrazuje = &Tekst(kraj, "lbPotrazuje", 110, 6, 40, "", true);
    Tekst(kraj, "qrlSaldo", 0, 11, 40, "Saldo");
    lbSaldoDuguje = &Tekst(kraj, "lbSaldoDuguje", 60, 11, 40, "", true);
    lbSaldoPotrazuje = &Tekst(kraj, "lbSaldoPotrazuje", 110, 11, 40, "", true);
    kraj.BeforePrint = [this](TQRCustomBand&, bool&) { rbGroupFooterBeforePrint(); };

    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        stranica_ = 0;
        zbroj_ = {};
    };
}

void TIzvjestajKartice::rbDetailBeforePrint(bool& ispisi)
{
    zbroj_ = {};
    const int sifra = int(partneri_->FieldByName("Sifra")->AsInteger());
    Partner->Caption = std::to_string(sifra) + " " + partneri_->FieldByName("Naziv")->AsString();
    // A partner without documents in the range gets no card at all.
    ispisi = StavkePartnera(dokumenti_, sifra, k_.stavke);
}

void TIzvjestajKartice::rbSubDetailBeforePrint(bool& ispisi)
{
    const RedDokumenta r = RedDokumenta::Procitaj(dokumenti_);
    if (!k_.dokument.Propusta(r.dokument)) {
        ispisi = false;
        return;
    }
    dokument_->Caption = oznake_.Dokument(r);
    temeljnica_->Caption = TOznakeDokumenata::Temeljnica(r.brojTemeljnice);
    knjizenje_->Caption = std::to_string(r.knjizenje);
    datum_->Caption = DateToStr(r.datum);
    izvod_->Caption = oznake_.Izvod(r);
    opisKnj_->Caption = r.opis;
    zbroj_.Dodaj(StranaDokumenta(strana_, r.dokument, r.dokumTem), r.iznos);
    iznos_->Caption = TekstIznosa(Currency::FromDouble(r.iznos));
    dospjece_->Caption = r.datumDosp == 0 ? std::string() : DateToStr(r.datumDosp);
    rnZaOk_->Caption = oznake_.RacunObavijesti(r, false);
}

void TIzvjestajKartice::rbGroupFooterBeforePrint()
{
    lbDuguje->Caption = TekstIznosa(zbroj_.duguje);
    lbPotrazuje->Caption = TekstIznosa(zbroj_.potrazuje);
    lbSaldoDuguje->Caption = zbroj_.duguje > zbroj_.potrazuje ? TekstIznosa(zbroj_.SaldoDuguje()) : "";
    lbSaldoPotrazuje->Caption =
        zbroj_.potrazuje > zbroj_.duguje ? TekstIznosa(zbroj_.SaldoPotrazuje(), kFormatSaldaPotrazuje) : "";
    if (k_.novaStrana) stranica_ = 0;
}
