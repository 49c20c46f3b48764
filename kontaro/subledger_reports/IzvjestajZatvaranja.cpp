#include "kontaro/subledger_reports/IzvjestajZatvaranja.h"

#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/subledger_reports/OdabirPartnera.h"
#include "kontaro/subledger_reports/OtvoreneStavke.h"
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

using namespace report;

namespace {

constexpr double kSirinaIznosa = 27;

std::string Kriterij(const KriterijiZatvaranja& k)
{
    return k.naDan ? "Kriterij ispisa stavaka na dan: " + k.datumTekst
                   : std::string("Kriterij ispisa stavaka po datumu: Svi datumi");
}

// The wait window over the build, closed however the build ends.
struct Cekanje {
    Cekanje() { CekajProzor("otvori", {"", "Priprema izvještaja..."}); }
    ~Cekanje() { CekajProzor("zatvori", {}); }
};

}  // namespace

void TIzvjestajZatvaranja::Saldo::Popuni(const StranaIzvjestaja& s, Currency r, Currency p)
{
    racuni->Caption = r > p ? TekstIznosa(r - p, kFormatIznosa) : "";
    uplate->Caption = p > r ? TekstIznosa(p - r, kFormatSaldaPotrazuje) : "";
    tekst->Caption = r > p ? s.nenaplaceno : r == p ? "Zatvoreno" : "Avansirano";
}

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
    CrtaTrake(traka, 0.5, okvir.sirina);
    TekstTrake(traka, "qrl" + ime, 0, 1.5, 60, natpis);
    racuni = &TekstTrake(traka, "lbPromRn" + sufiks, xRacuna_, 1.5, kSirinaIznosa, "", true);
    uplate = &TekstTrake(traka, "lbPromPl" + sufiks, xUplata_, 1.5, kSirinaIznosa, "", true);
    saldo = DodajSaldo(traka, sufiks, 6.5);
    for (TQRLabel* l : {saldo.tekst, saldo.racuni, saldo.uplate}) l->Font = TReportFont{"Arial CE", 8, true};
    return traka;
}

TIzvjestajZatvaranja::TIzvjestajZatvaranja(const StranaIzvjestaja& strana, const KriterijiZatvaranja& k)
    : TIzvjestajSaldakonti(strana, k.naslov), k_(k), xRacuna_(strana.dobavljaci ? 163 : 136),
      xUplata_(strana.dobavljaci ? 136 : 163)
{
    // The partners, in the order and range of the criteria, drive the build.
    TTable* partneri = podaci_.taPartneri;
    OtvoriTablicu(partneri, PutSkupne);
    const std::string kriterijPartnera = OdaberiPartnere(partneri, k.partneri);
    radne_ = std::make_unique<RadneTabliceZatvaranja>(PutTemp);
    {
        Cekanje cekanje;
        TOtvoreneStavke stavke(strana, k.naDan, k.datum, k.zatvorene, *radne_);
        for (partneri->First(); !partneri->Eof(); partneri->Next())
            stavke.Partner(int(partneri->FieldByName("Sifra")->AsInteger()),
                           partneri->FieldByName("Naziv")->AsString());
    }
    TTable* redoviPar = radne_->partneri.Tablica();
    TTable* redovi = radne_->stavke.Tablica();
    redoviPar->SetIndexName(k.partneri.samoJedan || k.partneri.redoslijed == 1 ? "sifra" : "naziv");
    redovi->SetIndexName("sifra_god_broj");
    redoviPartnera_ = std::make_unique<TDataSetReportData>(redoviPar);
    redoviStavaka_ = std::make_unique<TDataSetReportData>(redovi);
    OtvoriTablicu(dokumenti_.Tablica(strana.dokumenti), PutGodine);

    VlastitiBrojStranica(stranica_);
    auto& naslov = NaslovStranice(k.naslov, kriterijPartnera, Kriterij(k), false);
    // The heading on the first page only, or on every page of a card a page.
    naslov.AfterPrint = [this](TQRCustomBand& b, bool) { b.Enabled = k_.novaStrana; };

    Stupci({{{"Dokument", 0, 30, false},
             {"Datum", 30, 18, false},
             {"Dosp./izvod", 48, 28, false},
             {"Opis knjiženja", 76, 58, false},
             {"Iznos računa", xRacuna_, kSirinaIznosa, true},
             {strana.dobavljaci ? "Iznos isplata" : "Iznos uplata", xUplata_, kSirinaIznosa, true}}});

    // The partner's line, then its rows.
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 7);
    detail.ForceNewPage = k.novaStrana;
    Partner = &TekstTrake(detail, "Partner", 0, 1.5, okvir.sirina);
    Partner->Font = TReportFont{"Arial CE", 10, true};
    detail.BeforePrint = [this, redoviPar, redovi](TQRCustomBand&, bool&) {
        const Variant sifra(redoviPar->FieldByName("sifra")->AsInteger());
        redovi->SetRange({sifra}, {sifra});
        Partner->Caption = sifra.AsString() + " " + redoviPar->FieldByName("naziv")->AsString();
    };

    auto& sub = qrReport.AddSubDetail("rbSubDetail", 4.5);
    sub.DataSet = redoviStavaka_.get();
    sub.Font = TReportFont{"Arial CE", 8};
    dokument = &TekstTrake(sub, "dokument", 0, 0, 30);
    dokument->Font = TReportFont{"Arial CE", 8, true};
    datum = &TekstTrake(sub, "datum", 30, 0, 18);
    dospIzvod = &TekstTrake(sub, "dospIzvod", 48, 0, 28);
    opisKnj = &TekstTrake(sub, "opisKnj", 76, 0, 58);
    iznosRn = &TekstTrake(sub, "iznosRn", xRacuna_, 0, kSirinaIznosa, "", true);
    iznosPl = &TekstTrake(sub, "iznosPl", xUplata_, 0, kSirinaIznosa, "", true);
    sub.BeforePrint = [this, redovi](TQRCustomBand&, bool& ispisi) {
        TTable* d = dokumenti_.Tablica(strana_.dokumenti);
        // A document gone since the build is left out, and not summed.
        ispisi = d->FindKey({Variant(redovi->FieldByName("knjizenje")->AsInteger())});
        if (!ispisi) return;
        const RedDokumenta r = RedDokumenta::Procitaj(d);
        dokument->Caption = oznake_.Kratica(r.dokument) + " " + std::to_string(r.broj) + "/" + std::to_string(r.godina);
        datum->Caption = DateToStr(r.datum);
        dospIzvod->Caption = r.dokument == 3 ? oznake_.Izvod(r)
                                             : (r.datumDosp == 0 ? std::string() : DateToStr(r.datumDosp));
        const std::string zatvaranje = d->FieldByName("Zatvaranje")->AsString();
        opisKnj->Caption = zatvaranje.empty() ? r.opis : r.opis + " (" + zatvaranje + ")";
        const double rn = redovi->FieldByName("iznosRn")->AsFloat();
        const double pl = redovi->FieldByName("iznosPl")->AsFloat();
        iznosRn->Caption = r.dokument == 3 ? "" : TekstIznosa(Dodano(Currency(), rn), kFormatSaldaPotrazuje);
        iznosPl->Caption = r.dokument == 3 ? TekstIznosa(Dodano(Currency(), pl), kFormatSaldaPotrazuje) : "";
        rnGrupe_ = Dodano(rnGrupe_, rn);
        plGrupe_ = Dodano(plGrupe_, pl);
    };

    // The invoice's group: its rows, then the balance line.
    auto& grupa = qrReport.AddGroup("rbGroup2", 0, "", &sub);
    grupa.KeyOf = [redovi] {
        return redovi->FieldByName("partner")->AsString() + "/" + redovi->FieldByName("godinaRn")->AsString() + "/" +
               redovi->FieldByName("brojRn")->AsString();
    };
    auto& podnozjeRn = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter2", 5.5);
    grupa.FooterBand = &podnozjeRn;
    CrtaTrake(podnozjeRn, 0.3, okvir.sirina);
    saldoRn_ = DodajSaldo(podnozjeRn, "Rn", 0.8);
    podnozjeRn.BeforePrint = [this](TQRCustomBand&, bool&) {
        saldoRn_.Popuni(strana_, rnGrupe_, plGrupe_);
        rnPartnera_ += rnGrupe_;
        plPartnera_ += plGrupe_;
        rnGrupe_ = plGrupe_ = Currency();
    };

    // The partner's total after its last row.
    auto& podnozjePar = DodajUkupno(TQRBandType::rbGroupFooter, "rbGroupFooter1", "Ukupno za partnera", "Par",
                                    saldoPar_, lbPromRnPar, lbPromPlPar);
    sub.FooterBand = &podnozjePar;
    podnozjePar.BeforePrint = [this](TQRCustomBand&, bool&) {
        lbPromRnPar->Caption = TekstIznosa(rnPartnera_, kFormatSaldaPotrazuje);
        lbPromPlPar->Caption = TekstIznosa(plPartnera_, kFormatSaldaPotrazuje);
        saldoPar_.Popuni(strana_, rnPartnera_, plPartnera_);
        rnIzvjestaja_ += rnPartnera_;
        plIzvjestaja_ += plPartnera_;
        rnPartnera_ = plPartnera_ = Currency();
        if (k_.novaStrana) stranica_ = 0;
    };

    // The grand total; a one-partner report has none.
    auto& ukupno = DodajUkupno(TQRBandType::rbSummary, "rbSummary", "Sveukupno za izvještaj", "Izv", saldoIzv_,
                               lbPromRnIzv, lbPromPlIzv);
    ukupno.ForceNewPage = k.novaStrana;
    ukupno.Enabled = !k.partneri.samoJedan;
    ukupno.BeforePrint = [this](TQRCustomBand&, bool&) {
        lbPromRnIzv->Caption = TekstIznosa(rnIzvjestaja_, kFormatSaldaPotrazuje);
        lbPromPlIzv->Caption = TekstIznosa(plIzvjestaja_, kFormatSaldaPotrazuje);
        saldoIzv_.Popuni(strana_, rnIzvjestaja_, plIzvjestaja_);
    };

    qrReport.DataSet = redoviPartnera_.get();
    qrReport.PrintIfEmpty = true;
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        stranica_ = 0;
        rnGrupe_ = plGrupe_ = rnPartnera_ = plPartnera_ = rnIzvjestaja_ = plIzvjestaja_ = Currency();
    };
}
