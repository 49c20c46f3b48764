// The shared run of the letter-like document prints: selection, the page
// numbers of each document, the recapitulation page and the run's reset.
#include "kontaro/invoicing/IspisPisma.h"

#include "kontaro/common/AdreseDokumenta.h"
#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

TIspisPisma::TIspisPisma(int kopije) : TObrazacIzvjestaja("", kopije) {}

TQRLabel& TIspisPisma::Natpis(TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh, double sirina,
                              const std::string& tekst, bool desno, bool podebljano)
{
    auto& l = TekstTrake(traka, ime, lijevo, vrh, sirina, tekst, desno);
    l.Font = TReportFont{"Arial CE", 8, podebljano};
    return l;
}

TQRRichText& TIspisPisma::BogatiTekst(TQRCustomBand& traka, const std::string& ime, double lijevo, double sirina)
{
    auto& t = traka.Add<TQRRichText>(ime, lijevo, 0.5, sirina, 3.5);
    t.Font = TReportFont{"Arial CE", 8};
    return t;
}

// Runs the step and stops a std::exception here, so a failed step costs a message and not the run.
// Whatever the step changed before it threw stays changed. Exceptions of other types still pass
// through.
void TIspisPisma::Javi(const std::function<void()>& korak)
{
    try {
        korak();
    } catch (const std::exception&) {
        PorukaDlg({"Obavijest"}, {"Izlaz"}, "Greška u kreiranju izvještaja!");
    }
}

// A zero never reaches the pattern: the summary passes " " as `nula`, so a total of zero prints as
// blank and not as "0,00".
std::string TIspisPisma::Iznos(const char* uzorak, Currency iznos, const char* nula)
{
    return iznos.IsZero() ? std::string(nula) : FormatCurr(uzorak, iznos);
}

// Must run before NapraviRekapitulaciju, which copies the criteria caption set here into its own
// label, and before the first page starts, since the page handler reads `glave_`.
void TIspisPisma::OdaberiDokumente(TTable* glave, const RasponDokumenata& r, const std::string& naziv,
                                   const std::string& svi)
{
    glave_ = glave;
    glave->CancelRange();
    std::string naslov = naziv + " br. ";
    std::string kriterij;
    // One document is tested before `svi`, so kriterij 0 prints a single document even while `svi`
    // keeps its default of true. Its criteria line stays empty.
    if (r.kriterij == 0) {
        glave->SetIndexName("god_broj");
        glave->SetRange({Variant(r.godina), Variant(r.broj)}, {Variant(r.godina), Variant(r.broj)});
        naslov += "  " + r.brojTekst + "/" + r.godinaTekst;
    } else if (r.svi) {
        naslov = svi;
        if (r.kriterij == 1) {
            glave->SetIndexName("god_broj");
            kriterij = "Kriterij ispisa: Svi dokumenti po broju";
        } else {
            glave->SetIndexName("datum");
            kriterij = "Kriterij ispisa: Svi dokumenti po datumu";
        }
    } else if (r.kriterij == 1) {
        glave->SetIndexName("god_broj");
        // The year is the same in both bounds, so a range of numbers 5 to 9 stays inside that one
        // year.
        glave->SetRange({Variant(r.godina), Variant(r.brojOd)}, {Variant(r.godina), Variant(r.brojDo)});
        naslov += " od " + r.brojOdTekst + " do " + r.brojDoTekst;
        kriterij = "Kriterij ispisa: brojevi dokumenata od " + r.brojOdTekst + " do " + r.brojDoTekst;
    } else {
        glave->SetIndexName("datum");
        // The bounds are dates alone, so `godina` plays no part here and a range may run across
        // the end of a year.
        glave->SetRange({Variant(r.datumOd)}, {Variant(r.datumDo)});
        naslov += " od " + r.datumOdTekst + " do " + r.datumDoTekst;
        kriterij = "Kriterij ispisa: datumi dokumenata od " + r.datumOdTekst + " do " + r.datumDoTekst;
    }
    qrReport.ReportTitle = naslov;
    okvir.kriterij->Caption = kriterij;
}

void TIspisPisma::NapraviZaglavljeStranice()
{
    // The page header carries the page number of a document's later pages only.
    TQRBand& z = *okvir.zaglavlje;
    z.Name = "rbPageHeader";
    z.Height = 7;
    // Switches off what the band already holds. It has to come before lbStranica is added, or the
    // page number would be switched off as well.
    for (const auto& c : z.Controls()) c->Enabled = false;
    lbStranica = &Natpis(z, "lbStranica", 0, 1, kSirina);
    lbStranica->Alignment = report::TAlignment::taCenter;
    okvir.naslov->Enabled = false;
    okvir.podnozje->Name = "rbPageFooter";
    okvir.podnozje->Height = 6;
    for (const auto& c : okvir.podnozje->Controls())
        if (auto* l = dynamic_cast<TQRLabel*>(c.get())) {
            l->Name = "lbCRight";
            l->Left = 0;
            l->Top = 2;
            l->Font = TReportFont{"Arial CE", 5};
        }
    // `glave_` is read when a page starts, not when the handler is set, so the handler follows the
    // latest selection. Javi lets the run go on if reading the head fails.
    qrReport.OnStartPage = [this](TQuickRep&) { Javi([this] { PocetakStranice(glave_); }); };
}

// Counts pages by watching the head's Record. With the mark at 99999999, a first page on Record 7
// gives page 1 and no header; a second page on 7 gives "Stranica 2" with the header; a first page
// on Record 8 starts again at 1. A document must therefore begin on a new page for its count to be
// right.
void TIspisPisma::PocetakStranice(TTable* glave)
{
    // The summary page goes on the last document's count.
    const int zapis = glave->Eof() ? zapamceni_ : int(glave->FieldByName("Record")->AsInteger());
    if (zapis != zapamceni_) {
        stranica_ = 1;
        zapamceni_ = zapis;
    } else {
        ++stranica_;
    }
    lbStranica->Caption = "Stranica " + std::to_string(stranica_);
    // Set both ways on each page, because the same band serves the whole run and would otherwise
    // stay on for the next document's first page.
    okvir.zaglavlje->Enabled = stranica_ > 1;
}

// The band and its labels are made even when `ukljucena` is false, and only Enabled differs. The
// count and the total are left blank here, as they are not known until the documents have been
// printed.
void TIspisPisma::NapraviRekapitulaciju(bool ukljucena)
{
    auto& s = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 26);
    s.ForceNewPage = true;
    s.Enabled = ukljucena;
    CrtaTrake(s, 0.3, kSirina);
    auto& naslov = Natpis(s, "lbRekapitulacija", 0, 2, kSirina, "Rekapitulacija ispisanih dokumenata", false, true);
    naslov.Font.Underline = true;
    lbKriterijIspisa = &Natpis(s, "lbKriterijIspisa", 0, 8, kSirina, okvir.kriterij->Caption);
    lbBrojDokumenata = &Natpis(s, "lbBrojDokumenata", 0, 13, kSirina);
    // The width is 189.8 - 24 - 82 = 83.8, so the right-aligned text ends at 163.8, 2 mm before
    // the amount column at 165.8.
    Natpis(s, "lbSveukupno", 80, 19, kSirina - kIznos - 82, "Sveukupno za izvještaj", true, true);
    iznosIzvjestaja = &Natpis(s, "iznosIzvjestaja", kSirina - kIznos, 19, kIznos, "", true, true);
    s.BeforePrint = [this](TQRCustomBand&, bool&) {
        iznosIzvjestaja->Caption = Iznos(",0.00", ukupnoIzvjestaja_, " ");
        lbBrojDokumenata->Caption = "Ispisano dokumenata: " + std::to_string(ispisano_);
    };
}

// For amounts held as double; DodajUIzvjestaj takes a Currency. Both feed the one total that the
// summary prints.
void TIspisPisma::DodajIznosUIzvjestaj(double iznos)
{
    ukupnoIzvjestaja_ = Dodano(ukupnoIzvjestaja_, iznos);
}

// The reset hangs on the report's BeforePrint, so it happens at each run and not once at
// construction. Without it, printing a one-document report again would find the same Record still
// remembered and carry on from its last page number. `dalje` may be empty; it is called after the
// shared counters are cleared. A second call replaces the handler of the first.
void TIspisPisma::PocinjeIspis(std::function<void()> dalje)
{
    qrReport.BeforePrint = [this, dalje = std::move(dalje)](TQuickRep&, bool&) {
        zapamceni_ = 99999999;
        stranica_ = 0;
        ispisano_ = 0;
        ukupnoIzvjestaja_ = Currency();
        if (dalje) dalje();
    };
}

// `stupci` must include "redbr", "sifra", "artikl" and "jedmj": Celija looks them up with at(),
// which throws for a missing name. Names must also differ, since a repeated one would replace the
// earlier cell in the map.
void TIspisPisma::NapraviTrakuStavaka(std::span<const StupacIspisa> stupci, std::function<bool()> sljedeca)
{
    auto& zaglavlje = qrReport.AddBand(TQRBandType::rbGroupHeader, "rbColumnHeader", 6);
    zaglavlje.Font = TReportFont{"Arial CE", 8, true};
    auto& stavka = qrReport.AddSubDetail("rbSubDetail", 4.5);
    stavka.HeaderBand = &zaglavlje;
    stavka.PrintIfEmpty = true;
    for (const StupacIspisa& s : stupci) {
        naslovi_[s.ime] = &Natpis(zaglavlje, std::string("lb") + s.ime, s.lijevo, 1, s.sirina, s.natpis, s.desno, true);
        celije_[s.ime] = &Natpis(stavka, s.ime, s.lijevo, 0.2, s.sirina, "", s.desno);
    }
    CrtaTrake(zaglavlje, 5.6, kSirina);
    redbr = Celija("redbr");
    sifra = Celija("sifra");
    artikl = &Prelomljen(*Celija("artikl"));
    jedmj = Celija("jedmj");
    // `sljedeca` both fills the cells and answers whether there was an item to fill them with; its
    // answer goes straight to the band as `jos`.
    stavka.OnNeedData = [sljedeca = std::move(sljedeca)](TQRSubDetail&, bool& jos) { jos = sljedeca(); };

    rbSubDetailOpis = &qrReport.AddChildBand(stavka, "rbSubDetailOpis", 4.5);
    Natpis(*rbSubDetailOpis, "lbOpis", 23, 0.5, 10, "Opis:");
    tekstOpis = &BogatiTekst(*rbSubDetailOpis, "tekstOpis", 33, kSirina - 33);
    rbSubDetailOpis->Enabled = false;
}

// Expects `stavka` on the item to print, and `roba` on its article when `nadjen` is true;
// otherwise `roba` and `vriSif` are not read.
void TIspisPisma::PrikaziArtikl(TTable* stavka, TTable* roba, bool nadjen, const std::string& ispred, TTable* vriSif,
                                bool opis)
{
    redbr->Caption = stavka->FieldByName("Redbr")->AsString();
    sifra->Caption = stavka->FieldByName("Sifra")->AsString();
    // Both stay empty when the article is not found. They are still assigned below, which clears
    // the unit and description left in the shared cells by the item before.
    std::string tekst, jedinica;
    if (nadjen) {
        artikl->Caption = ispred + roba->FieldByName("Naziv")->AsString();
        jedinica = PoljeSifrarnika(vriSif, "jedinice_mjera", int(roba->FieldByName("Jedmj")->AsInteger()), "Skr_naziv");
        tekst = roba->FieldByName("Opis")->AsString();
    } else {
        artikl->Caption = "Šifre nema u evidenciji artikala";
    }
    jedmj->Caption = jedinica;
    tekstOpis->Lines = tekst;
    // Formatted text can hold markup and yet show nothing, so the test is made on its plain text
    // with the blanks trimmed.
    rbSubDetailOpis->Enabled = opis && !Trim(RichTextPlain(tekst)).empty();
}

// Returns false so that a `sljedeca` function can end with this call. Switching the band off keeps
// the last item's description from staying enabled after the items run out.
bool TIspisPisma::KrajStavaka()
{
    rbSubDetailOpis->Enabled = false;
    return false;
}

}  // namespace kontaro
