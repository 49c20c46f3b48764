// The open-item cards ("Kartice zatvaranja").
#include "kontaro/subledger_reports/IzvjestajZatvaranja.h"

#include "kontaro/subledger_reports/OtvoreneStavke.h"
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

constexpr double kSirinaIznosa = 27;

// The cards' page header is one line: the page number at the left, then the
// firm line, the time of printing at the right.
void ZaglavljeKartica(const OkvirIzvjestaja& okvir, TQRLabel& stranica)
{
    constexpr double kSirinaBroja = 25, kSirinaVremena = 55;
    stranica.Left = 0;
    stranica.Width = kSirinaBroja;
    stranica.Alignment = TAlignment::taLeftJustify;
    if (auto* firma = dynamic_cast<TQRCustomText*>(okvir.zaglavlje->FindControl("qrlFirma"))) {
        firma->Left = kSirinaBroja;
        firma->Top = 0;
        firma->Width = okvir.sirina - kSirinaBroja - kSirinaVremena;
        // A long firm line goes on below rather than under the time.
        firma->WordWrap = firma->AutoStretch = true;
    }
    if (auto* ispisano = dynamic_cast<TQRCustomText*>(okvir.zaglavlje->FindControl("qrsIspisano"))) {
        ispisano->Left = okvir.sirina - kSirinaVremena;
        ispisano->Top = 0;
        ispisano->Width = kSirinaVremena;
        ispisano->AutoSize = false;
        ispisano->Alignment = TAlignment::taRightJustify;
    }
    okvir.zaglavlje->Height = 7;
}

std::string Kriterij(const KriterijiZatvaranja& k)
{
    return k.naDan ? "Kriterij ispisa stavaka na dan: " + k.datumTekst
                   : std::string("Kriterij ispisa stavaka po datumu: Svi datumi");
}

}  // namespace

TIzvjestajZatvaranja::Saldo TIzvjestajZatvaranja::DodajSaldo(TQRCustomBand& traka, const std::string& ime, double vrh)
{
    const double lijevo = std::min(xRacuna_, xUplata_);
    return {&TekstTrake(traka, "lbTekst" + ime, lijevo - 40, vrh, 38, "", true),
            &TekstTrake(traka, "lbSaldoRn" + ime, xRacuna_, vrh, kSirinaIznosa, "", true),
            &TekstTrake(traka, "lbSaldoPl" + ime, xUplata_, vrh, kSirinaIznosa, "", true)};
}

TQRBand& TIzvjestajZatvaranja::DodajUkupno(TQRBandType vrsta, const std::string& ime, const std::string& natpis,
                                           const std::string& sufiks, Saldo& saldo, TQRLabel*& racuni,
                                           TQRLabel*& uplate)
{
    auto& traka = qrReport.AddBand(vrsta, ime, 12);
    traka.KeepWithPrevious = true;  // a total never heads a page alone
    CrtaTrake(traka, 0.5, okvir.sirina);
    TekstTrake(traka, "qrl" + ime, 0, 1.5, 60, natpis);
    racuni = &TekstTrake(traka, "lbPromRn" + sufiks, xRacuna_, 1.5, kSirinaIznosa, "", true);
    uplate = &TekstTrake(traka, "lbPromPl" + sufiks, xUplata_, 1.5, kSirinaIznosa, "", true);
    saldo = DodajSaldo(traka, sufiks, 6.5);
    for (TQRLabel* l : {saldo.tekst, saldo.racuni, saldo.uplate}) l->Font = TReportFont{"Arial CE", 8, true};
    return traka;
}

TIzvjestajZatvaranja::TIzvjestajZatvaranja(const StranaIzvjestaja& strana, const KriterijiZatvaranja& k)
    : TIzvjestajOtvorenih(strana, k.naslov, k.partneri, kRadneZatvaranja),
      k_(k),
      xRacuna_(strana.dobavljaci ? 163 : 136),
      xUplata_(strana.dobavljaci ? 136 : 163)
{
    TOtvoreneStavke stavke(strana, k.naDan, k.datum, k.zatvorene, *radne_);
    Pripremi(
        {"", "Priprema izvještaja..."},
        [&](int sifra, const std::string& naziv) { stavke.Partner(sifra, naziv); },
        [&] { stavke.Dovrsi(); });

    ZaglavljeKartica(okvir, VlastitiBrojStranica(stranica_));
    auto& naslov = NaslovStranice(k.naslov, kriterijPartnera_, Kriterij(k), false);
    // The heading on the first page only, or on every page of a card a page.
    naslov.AfterPrint = [this](TQRCustomBand& b, bool) { b.Enabled = k_.novaStrana; };

    Stupci({{{"Dokument", 0, 30, false},
             {"Datum", 30, 18, false},
             {"Dosp./izvod", 48, 28, false},
             {"Opis knjiženja", 76, 58, false},
             {"Iznos računa", xRacuna_, kSirinaIznosa, true},
             {strana.dobavljaci ? "Iznos isplata" : "Iznos uplata", xUplata_, kSirinaIznosa, true}}});

    // The partner's line, then its rows.
    DodajPartnera(k.novaStrana);
    auto& sub = DodajStavke(4.5);
    stupci_ = {&TekstTrake(sub, "dokument", 0, 0, 30),
               &TekstTrake(sub, "datum", 30, 0, 18),
               &TekstTrake(sub, "dospIzvod", 48, 0, 28),
               &TekstTrake(sub, "opisKnj", 76, 0, 58),
               &TekstTrake(sub, "iznosRn", xRacuna_, 0, kSirinaIznosa, "", true),
               &TekstTrake(sub, "iznosPl", xUplata_, 0, kSirinaIznosa, "", true)};
    stupci_.dokument->Font = TReportFont{"Arial CE", 8, true};
    // A document gone since the build is left out, and not summed.
    sub.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { ispisi = PopuniStavku(stupci_, rnGrupe_, plGrupe_); };

    // The invoice's group: its rows, then the balance line.
    auto& grupa = DodajGrupuRacuna(sub, "rbGroup2");
    auto& podnozjeRn = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter2", 5.5);
    podnozjeRn.KeepWithPrevious = true;  // a total never heads a page alone
    grupa.FooterBand = &podnozjeRn;
    CrtaTrake(podnozjeRn, 0.3, okvir.sirina);
    saldoRn_ = DodajSaldo(podnozjeRn, "Rn", 0.8);
    podnozjeRn.BeforePrint = [this](TQRCustomBand&, bool&) {
        saldoRn_.Popuni(strana_.nenaplaceno, rnGrupe_, plGrupe_);
        rnPartnera_ += rnGrupe_;
        plPartnera_ += plGrupe_;
        rnGrupe_ = plGrupe_ = Currency();
    };

    // The partner's total after its last row.
    auto& podnozjePar = DodajUkupno(
        TQRBandType::rbGroupFooter, "rbGroupFooter1", "Ukupno za partnera", "Par", saldoPar_, lbPromRnPar, lbPromPlPar);
    sub.FooterBand = &podnozjePar;
    podnozjePar.BeforePrint = [this](TQRCustomBand&, bool&) {
        lbPromRnPar->Caption = TekstIznosa(rnPartnera_, kFormatSaldaPotrazuje);
        lbPromPlPar->Caption = TekstIznosa(plPartnera_, kFormatSaldaPotrazuje);
        saldoPar_.Popuni(strana_.nenaplaceno, rnPartnera_, plPartnera_);
        rnIzvjestaja_ += rnPartnera_;
        plIzvjestaja_ += plPartnera_;
        rnPartnera_ = plPartnera_ = Currency();
        if (k_.novaStrana) stranica_ = 0;
    };

    // The grand total; a one-partner report has none.
    auto& ukupno = DodajUkupno(
        TQRBandType::rbSummary, "rbSummary", "Sveukupno za izvještaj", "Izv", saldoIzv_, lbPromRnIzv, lbPromPlIzv);
    ukupno.ForceNewPage = k.novaStrana;
    ukupno.Enabled = !k.partneri.samoJedan;
    ukupno.BeforePrint = [this](TQRCustomBand&, bool&) {
        // Not a card: on a page of its own it counts on from the whole report's pages.
        if (k_.novaStrana) stranica_ = qrReport.PageNumber();
        lbPromRnIzv->Caption = TekstIznosa(rnIzvjestaja_, kFormatSaldaPotrazuje);
        lbPromPlIzv->Caption = TekstIznosa(plIzvjestaja_, kFormatSaldaPotrazuje);
        saldoIzv_.Popuni(strana_.nenaplaceno, rnIzvjestaja_, plIzvjestaja_);
    };

    qrReport.DataSet = redoviPartnera_.get();
    qrReport.PrintIfEmpty = true;
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        stranica_ = 0;
        rnGrupe_ = plGrupe_ = rnPartnera_ = plPartnera_ = rnIzvjestaja_ = plIzvjestaja_ = Currency();
    };
}

}  // namespace kontaro
