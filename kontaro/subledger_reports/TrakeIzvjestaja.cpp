// Pieces of bands the reports of the ledgers share.
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"

#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Builds label columns and totals on report bands and fills them while the report prints. The
// Dodaj functions place the labels once and return pointers to them, and the Popuni methods write
// a row or a pair of sums into those labels. The account group works through band callbacks
// instead: its header clears the account's sums, and its footer prints them and adds them to the
// report's total, which the summary band prints last. The sums are held by reference, so the
// caller's objects must outlive the printing.
StupciDokumenta StupciDokumenta::Dodaj(TQRCustomBand& t, double vrh, double sirinaRacuna)
{
    return {&TekstTrake(t, "knjizenje", 0, vrh, 11),
            &TekstTrake(t, "temeljnica", 12, vrh, 8),
            &TekstTrake(t, "datum", 20, vrh, 17),
            &TekstTrake(t, "dokument", 37, vrh, 29),
            &TekstTrake(t, "izvod", 66, vrh, 20),
            &TekstTrake(t, "iznos", 86, vrh, 24, "", true),
            &TekstTrake(t, "dospjece", 112, vrh, 17),
            &TekstTrake(t, "rnZaOk", 129, vrh, sirinaRacuna)};
}

void StupciDokumenta::Popuni(const RedDokumenta& r, TOznakeDokumenata& o, bool datumRacuna)
{
    dokument->Caption = o.Dokument(r);
    temeljnica->Caption = TOznakeDokumenata::Temeljnica(r.brojTemeljnice);
    knjizenje->Caption = std::to_string(r.knjizenje);
    datum->Caption = DateToStr(r.datum);
    izvod->Caption = o.Izvod(r);
    iznos->Caption = TekstIznosa(Currency::FromDouble(r.iznos));
    // A due date of 0 means none; the column then stays blank instead of showing the calendar's
    // zero date.
    dospjece->Caption = r.datumDosp == 0 ? std::string() : DateToStr(r.datumDosp);
    rnZaOk->Caption = o.RacunObavijesti(r, datumRacuna);
}

BlokSalda BlokSalda::Dodaj(TQRCustomBand& t, const StranaIzvjestaja& s, const std::string& prefiks, double sirina)
{
    CrtaTrake(t, 0.5, sirina);
    TekstTrake(t, "qrlNatpisDuguje", 60, 1.5, 40, s.natpisDuguje, true);
    TekstTrake(t, "qrlNatpisPotrazuje", 110, 1.5, 40, s.natpisPotrazuje, true);
    TekstTrake(t, "qrlPromet", 0, 6, 40, "Promet");
    TekstTrake(t, "qrlSaldo", 0, 11, 40, "Saldo");
    return {&TekstTrake(t, prefiks + "Duguje", 60, 6, 40, "", true),
            &TekstTrake(t, prefiks + "Potrazuje", 110, 6, 40, "", true),
            &TekstTrake(t, prefiks + "SaldoDuguje", 60, 11, 40, "", true),
            &TekstTrake(t, prefiks + "SaldoPotrazuje", 110, 11, 40, "", true)};
}

void BlokSalda::Popuni(const ZbrojStrana& z)
{
    duguje->Caption = TekstIznosa(z.duguje);
    potrazuje->Caption = TekstIznosa(z.potrazuje);
    // Both comparisons are strict, so at most one side shows a balance. Sums of 500 and 300 give a
    // debit balance of 200 and an empty credit label; equal sums leave both empty.
    saldoDuguje->Caption = z.duguje > z.potrazuje ? TekstIznosa(z.SaldoDuguje()) : "";
    saldoPotrazuje->Caption = z.potrazuje > z.duguje ? TekstIznosa(z.SaldoPotrazuje(), kFormatSaldaPotrazuje) : "";
}

GrupaKonta GrupaKonta::Dodaj(TQuickRep& r, TTable* stavke, TOznakeDokumenata& oznake, ZbrojStrana& konto,
                             ZbrojStrana& ukupno, double sirina)
{
    auto& grupa = r.AddGroup("rbGroup", 6, "");
    // The key is read from the table's current row, so the lines must arrive ordered by Konto;
    // otherwise one account would be split into several groups.
    grupa.KeyOf = [stavke] { return stavke->FieldByName("Konto")->AsString(); };
    grupa.Font = TReportFont{"Arial CE", 9, true};
    auto* naziv = &TekstTrake(grupa, "konto", 0, 1, sirina);
    grupa.BeforePrint = [stavke, &oznake, &konto, naziv](TQRCustomBand&, bool&) {
        const std::string k = stavke->FieldByName("Konto")->AsString();
        naziv->Caption = k + " " + oznake.NazivKonta(k);
        // Clearing here, before the account's first line, keeps the previous account's amounts out
        // of this one's footer.
        konto = {};
    };
    auto& detail = r.AddBand(TQRBandType::rbDetail, "rbDetail", 4.5);
    detail.Font = TReportFont{"Arial CE", 8};
    // Only the labels are made here: filling them and adding each line to konto is left to the
    // caller. The last column stays null until the caller adds a label for it.
    GrupaKonta g{&detail,
                 &TekstTrake(detail, "knjizenje", 0, 0, 18),
                 &TekstTrake(detail, "dokument", 20, 0, 68),
                 &TekstTrake(detail, "duguje", 90, 0, 30, "", true),
                 &TekstTrake(detail, "potrazuje", 120, 0, 30, "", true),
                 nullptr};
    auto& podnozje = r.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 6);
    podnozje.KeepWithPrevious = true;  // a total never heads a page alone
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8, true};
    TekstTrake(podnozje, "qrlUkupnoKonto", 20, 0.5, 60, "Ukupno konto");
    auto* dug = &TekstTrake(podnozje, "ktoDuguje", 90, 0.5, 30, "", true);
    auto* pot = &TekstTrake(podnozje, "ktoPotrazuje", 120, 0.5, 30, "", true);
    podnozje.BeforePrint = [&konto, &ukupno, dug, pot](TQRCustomBand&, bool&) {
        dug->Caption = TekstIznosa(konto.duguje);
        pot->Caption = TekstIznosa(konto.potrazuje);
        // The report's total grows only here, once per printed footer. Accounts with debits of 100
        // and 250 bring it to 350, so adding the lines to ukupno as well would count them twice.
        ukupno += konto;
    };
    return g;
}

void DodajUkupno(TQuickRep& r, const std::string& natpis, const ZbrojStrana& ukupno, double sirina)
{
    auto& summary = r.AddBand(TQRBandType::rbSummary, "rbSummary", 8);
    summary.KeepWithPrevious = true;  // a total never heads a page alone
    summary.Font = TReportFont{"Arial CE", 9, true};
    CrtaTrake(summary, 0.5, sirina);
    TekstTrake(summary, "qrlUkupno", 0, 2, 60, natpis);
    auto* dug = &TekstTrake(summary, "UkupnoDuguje", 90, 2, 30, "", true);
    auto* pot = &TekstTrake(summary, "UkupnoPotrazuje", 120, 2, 30, "", true);
    // The sums are read when the band prints, not when it is added, so this can be called while
    // ukupno is still zero.
    summary.BeforePrint = [&ukupno, dug, pot](TQRCustomBand&, bool&) {
        dug->Caption = TekstIznosa(ukupno.duguje);
        pot->Caption = TekstIznosa(ukupno.potrazuje);
    };
}

}  // namespace kontaro
