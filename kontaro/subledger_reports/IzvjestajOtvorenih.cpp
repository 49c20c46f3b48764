// What the three open-item reports (the cards, the ageing and the statement letter) share.
#include "kontaro/subledger_reports/IzvjestajOtvorenih.h"

#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/subledger_reports/OdabirPartnera.h"
#include "kontaro/subledger_reports/TrakeIzvjestaja.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {

// The wait window over the build, closed however the build ends.
struct Cekanje {
    explicit Cekanje(const std::vector<std::string>& tekst) { CekajProzor("otvori", tekst); }
    ~Cekanje() { CekajProzor("zatvori", {}); }
};

}  // namespace

// Puts the register on the chosen partners and creates the work tables, still without rows. A
// derived constructor has to call Pripremi before it adds bands, since the data sets are null
// until then.
TIzvjestajOtvorenih::TIzvjestajOtvorenih(const StranaIzvjestaja& strana, const std::string& naslov,
                                         const RasponPartnera& partneri, const std::string& prefiks)
    : TIzvjestajSaldakonti(strana, naslov),
      partneri_(partneri)
{
    OtvoriTablicu(podaci_.taPartneri, PutSkupne);
    kriterijPartnera_ = OdaberiPartnere(podaci_.taPartneri, partneri);
    radne_ = std::make_unique<RadneTabliceZatvaranja>(PutTemp, prefiks);
}

void TIzvjestajOtvorenih::Pripremi(const std::vector<std::string>& cekanje,
                                   const std::function<void(int, const std::string&)>& partner,
                                   const std::function<void()>& kraj)
{
    {
        // Lives to the end of this inner block, so the window is gone before the tables are set up
        // for printing.
        Cekanje c(cekanje);
        TTable* p = podaci_.taPartneri;
        for (p->First(); !p->Eof(); p->Next())
            partner(int(p->FieldByName("Sifra")->AsInteger()), p->FieldByName("Naziv")->AsString());
        // Runs once after the last partner, also when none was chosen, and still under the wait
        // window.
        kraj();
    }
    redoviPar_ = radne_->partneri.Tablica();
    redovi_ = radne_->stavke.Tablica();
    // A single partner or order 1 prints by code, anything else by name.
    redoviPar_->SetIndexName(partneri_.samoJedan || partneri_.redoslijed == 1 ? "sifra" : "naziv");
    // Both the range by partner and the invoice groups rest on this order: the partner's code
    // leads the key, and the rows of one invoice lie together.
    redovi_->SetIndexName("sifra_god_broj");
    redoviPartnera_ = std::make_unique<report::TDataSetReportData>(redoviPar_);
    redoviStavaka_ = std::make_unique<report::TDataSetReportData>(redovi_);
    // The documents are opened in their own set of tables, so the lookups made for the rows do not
    // move a table of podaci_.
    OtvoriTablicu(dokumenti_.Tablica(strana_.dokumenti), PutGodine);
}

report::TQRBand& TIzvjestajOtvorenih::DodajPartnera(bool novaStrana)
{
    using namespace report;
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 7);
    detail.ForceNewPage = novaStrana;
    TQRLabel* partner = &TekstTrake(detail, "Partner", 0, 1.5, okvir.sirina);
    partner->Font = TReportFont{"Arial CE", 10, true};
    // The label is captured as a pointer by value, because the local variable is gone by the time
    // the band prints.
    detail.BeforePrint = [this, partner](TQRCustomBand&, bool&) {
        OgraniciNaPartnera();
        partner->Caption = std::to_string(PartnerReda()) + " " + redoviPar_->FieldByName("naziv")->AsString();
    };
    return detail;
}

report::TQRSubDetail& TIzvjestajOtvorenih::DodajStavke(double visina)
{
    auto& sub = qrReport.AddSubDetail("rbSubDetail", visina);
    sub.DataSet = redoviStavaka_.get();
    sub.Font = report::TReportFont{"Arial CE", 8};
    return sub;
}

// A new group begins when the key built from partner, year and number changes. The partner belongs
// in it because two partners can have the same year and number, and the slashes keep the parts
// apart: 1/12 and 11/2 would otherwise both read 112.
report::TQRGroup& TIzvjestajOtvorenih::DodajGrupuRacuna(report::TQRSubDetail& stavke, const std::string& ime)
{
    auto& grupa = qrReport.AddGroup(ime, 0, "", &stavke);
    grupa.KeyOf = [this] {
        return redovi_->FieldByName("partner")->AsString() + "/" + redovi_->FieldByName("godinaRn")->AsString() + "/" +
               redovi_->FieldByName("brojRn")->AsString();
    };
    return grupa;
}

int TIzvjestajOtvorenih::PartnerReda() const
{
    return int(redoviPar_->FieldByName("sifra")->AsInteger());
}

// The same code at both ends leaves just that partner's rows. It must be called again whenever the
// master row moves.
void TIzvjestajOtvorenih::OgraniciNaPartnera()
{
    const Variant sifra(PartnerReda());
    redovi_->SetRange({sifra}, {sifra});
}

// When the document is not found, r is left as it was. Otherwise a filled Zatvaranje follows the
// description in brackets: "Uplata" with "15" becomes "Uplata (15)".
bool TIzvjestajOtvorenih::DokumentReda(RedDokumenta& r)
{
    TTable* d = dokumenti_.Tablica(strana_.dokumenti);
    if (!d->FindKey({Variant(redovi_->FieldByName("knjizenje")->AsInteger())})) return false;
    r = RedDokumenta::Procitaj(d);
    const std::string zatvaranje = d->FieldByName("Zatvaranje")->AsString();
    if (!zatvaranje.empty()) r.opis += " (" + zatvaranje + ")";
    return true;
}

double TIzvjestajOtvorenih::IznosRn() const
{
    return redovi_->FieldByName("iznosRn")->AsFloat();
}
double TIzvjestajOtvorenih::IznosPl() const
{
    return redovi_->FieldByName("iznosPl")->AsFloat();
}

// The document is looked up before any label or sum is touched, so a missing one leaves both
// unchanged. Kind 3 shows its statement and the payment amount; other kinds show the due date,
// blank when it is zero, and the invoice amount.
bool TIzvjestajOtvorenih::PopuniStavku(StupciStavke& s, Currency& racuni, Currency& uplate)
{
    RedDokumenta r;
    if (!DokumentReda(r)) return false;
    s.dokument->Caption = oznake_.Kratica(r.dokument) + " " + std::to_string(r.broj) + "/" + std::to_string(r.godina);
    s.datum->Caption = DateToStr(r.datum);
    s.dospIzvod->Caption =
        r.dokument == 3 ? oznake_.Izvod(r) : (r.datumDosp == 0 ? std::string() : DateToStr(r.datumDosp));
    s.opisKnj->Caption = r.opis;
    const double rn = IznosRn(), pl = IznosPl();
    s.iznosRn->Caption = r.dokument == 3 ? "" : TekstIznosa(Dodano(Currency(), rn), kFormatSaldaPotrazuje);
    s.iznosPl->Caption = r.dokument == 3 ? TekstIznosa(Dodano(Currency(), pl), kFormatSaldaPotrazuje) : "";
    // Both amounts of the row go into the sums, although just one of them is printed.
    racuni = Dodano(racuni, rn);
    uplate = Dodano(uplate, pl);
    return true;
}

// The smaller side is taken from the larger and the other column stays blank. Invoices of 100
// against payments of 30 give 70 under invoices with the caller's word; 30 against 100 give 70
// under payments and "Avansirano"; equal sums leave both blank with "Zatvoreno".
void TIzvjestajOtvorenih::Saldo::Popuni(const std::string& nenaplaceno, Currency r, Currency p)
{
    racuni->Caption = r > p ? TekstIznosa(r - p, kFormatIznosa) : "";
    uplate->Caption = p > r ? TekstIznosa(p - r, kFormatSaldaPotrazuje) : "";
    tekst->Caption = r > p ? nenaplaceno : r == p ? "Zatvoreno" : "Avansirano";
}

}  // namespace kontaro
