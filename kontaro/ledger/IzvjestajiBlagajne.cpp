// The cash desk's reports.
#include "kontaro/ledger/IzvjestajiBlagajne.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/_0010200FuncSpec.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// Receipts ahead: the difference under "Primitak"; payments ahead: under "Izdatak", positive.
void SaldoNaStrani(Currency primitak, Currency izdatak, TQRLabel* lbPrimitak, TQRLabel* lbIzdatak)
{
    // Equal sums give zero on both sides, so at most one label carries a difference: 700 against
    // 1000 leaves the receipts side at zero and puts 300 under the payments.
    lbPrimitak->Caption = FormatIznosa(primitak > izdatak ? primitak - izdatak : Currency());
    lbIzdatak->Caption = FormatIznosa(izdatak > primitak ? izdatak - primitak : Currency());
}

}  // namespace

// --- the shared form ---------------------------------------------------------------------

TIzvjestajBlagajne::TIzvjestajBlagajne(const UvjetiBlagajne& u, const char* indeks)
    : TObrazacIzvjestaja(u.naslov, u.kopije),
      u_(u),
      stavke_(podaci_.taDneblag),
      redovi_(stavke_)
{
    OtvoriTablice({oznake_.taVri_sif, oznake_.taKonta, oznake_.taPartneri}, PutSkupne);
    OtvoriTablice({oznake_.taJedinice}, PutSkupnePar);
    // The year's tables are opened before the index is chosen. The derived constructors then set
    // their ranges, whose values follow the field order of that index, so an index name and its
    // range have to be changed together.
    OtvoriTablice({stavke_, podaci_.taBlag}, PutGodine);
    stavke_->SetIndexName(indeks);
    // Needs vri_sif already open. The result is kept for RedBlagajne and for the cash account line
    // of the recapitulation.
    blagajna_ = CitajBlagajnu(oznake_.taVri_sif, u.sifblag);
    qrReport.DataSet = &redovi_;
    // A selection without rows prints nothing, not even a title or a summary.
    qrReport.PrintIfEmpty = false;
}

TIzvjestajBlagajne::~TIzvjestajBlagajne() = default;

std::string TIzvjestajBlagajne::KontoINaziv(const std::string& konto)
{
    TTable* k = oznake_.taKonta;
    // An account missing from the chart still prints, by its code alone.
    return k->FindKey({Variant(konto)}) ? konto + " " + k->FieldByName("Naziv")->AsString() : konto;
}

std::string TIzvjestajBlagajne::Jedinica(int jedinica)
{
    // Zero means that the line has no unit, and the column stays blank. Callers turn a null field
    // into 0 first. A unit missing from the register prints as its number.
    if (jedinica == 0) return "";
    TTable* j = oznake_.taJedinice;
    return j->FindKey({Variant(jedinica)}) ? std::to_string(jedinica) + " " + j->FieldByName("Naziv")->AsString()
                                           : std::to_string(jedinica);
}

std::string TIzvjestajBlagajne::Dokument()
{
    const int vrsta = int(stavke_->FieldByName("Dokument")->AsInteger());
    const std::string kratko = SkraceniNazivDokumenta(oznake_.taVri_sif, vrsta);
    // The short name is used only if the kind is found in the list; otherwise the kind's number
    // takes its place, so kind 7 with number 12 would print as "7 12 od" and the date.
    const bool postoji = NadjiPoIndeksu(oznake_.taVri_sif, "", {Variant("dokum_blag"), Variant(vrsta)});
    return (postoji ? kratko : std::to_string(vrsta)) + " " + stavke_->FieldByName("Broj")->AsString() + " od " +
           stavke_->FieldByName("Datum")->AsString();
}

std::string TIzvjestajBlagajne::RedBlagajne(bool sKontom)
{
    return "Blagajna: " + std::to_string(u_.sifblag) + " " + blagajna_.naziv +
           (sKontom ? ", konto: " + blagajna_.konto : std::string());
}

// Reads from the row the report stands on at that moment, so it gives the right amount only inside
// a band's handler for that row.
Currency TIzvjestajBlagajne::Iznos(const char* polje) const
{
    return IznosPolja(stavke_->FieldByName(polje));
}

// --- the cash journal --------------------------------------------------------------------------

Tfm2300301BlagRepDnevnik::Tfm2300301BlagRepDnevnik(const UvjetiBlagajne& u)
    : TIzvjestajBlagajne(u, "sifblag_brdnev_redbr")
{
    const Variant s(u.sifblag), b(u.brdnev);
    // Two values on a three-field index take the whole journal of this cash desk, in Redbr order.
    stavke_->SetRange({s, b}, {s, b});
    okvir.tekstNaslova->Caption = u.naslov + " broj " + std::to_string(u.brdnev);
    okvir.kriterij->Name = "lbBlagajna";
    okvir.kriterij->Caption = RedBlagajne(true);
    std::string razdoblje = "Početno stanje";
    // Journal number 0 is the opening balance: it has no period to look up and prints without the
    // "Za razdoblje: " prefix.
    if (u.brdnev != 0 && NadjiPoIndeksu(podaci_.taBlag, "sifblag_brdnev", {s, b}))
        razdoblje = podaci_.taBlag->FieldByName("Pocetak")->AsString() + " do " +
                    podaci_.taBlag->FieldByName("Kraj")->AsString();
    RedKriterija("lbRazdoblje", 16, u.brdnev == 0 ? razdoblje : "Za razdoblje: " + razdoblje);

    Stupci({{{"Red.br.", 0, 12, false},
             {"Datum", 13, 20, false},
             {"Uplat", 34, 14, true},
             {"Ispla", 49, 14, true},
             {"Konto", 65, 16, false},
             {"Opis knjiženja", 82, 58, false},
             {"Primitak", 140, 25, true},
             {"Izdatak", 165, 25, true}}});
    auto& detail = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 4.5);
    auto* redbr = &TekstTrake(detail, "qrdRedbr", 0, 0, 12);
    auto* datum = &TekstTrake(detail, "qrdDatum", 13, 0, 20);
    auto* uplatnica = &TekstTrake(detail, "qrdUplat", 34, 0, 14, "", true);
    auto* isplatnica = &TekstTrake(detail, "qrdIspla", 49, 0, 14, "", true);
    auto* konto = &TekstTrake(detail, "qrdKonto", 65, 0, 16);
    auto* opis = &TekstTrake(detail, "qrdOpis", 82, 0, 58);
    auto* primitak = &TekstTrake(detail, "qrdPrimitak", 140, 0, 25, "", true);
    auto* izdatak = &TekstTrake(detail, "qrdIzdatak", 165, 0, 25, "", true);
    // The handlers run long after the constructor has returned, so the label pointers are captured
    // by value. The labels themselves belong to the band, not to these locals.
    detail.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        redbr->Caption = stavke_->FieldByName("Redbr")->AsString();
        datum->Caption = stavke_->FieldByName("Datum")->AsString();
        // Kind 1 is a receipt and puts its number under "Uplat"; other kinds put theirs under
        // "Ispla". The amounts do not depend on the kind: both fields are printed and summed as
        // stored.
        const bool uplata = stavke_->FieldByName("Dokument")->AsInteger() == 1;
        uplatnica->Caption = uplata ? stavke_->FieldByName("Broj")->AsString() : "";
        isplatnica->Caption = uplata ? "" : stavke_->FieldByName("Broj")->AsString();
        konto->Caption = stavke_->FieldByName("Konto")->AsString();
        opis->Caption = stavke_->FieldByName("Opis")->AsString();
        // The sums grow as the rows print, so the summary band can use them only because it comes
        // after the last row.
        primitak_ += Iznos("Primitak");
        izdatak_ += Iznos("Izdatak");
        primitak->Caption = FormatIznosa(Iznos("Primitak"));
        izdatak->Caption = FormatIznosa(Iznos("Izdatak"));
    };

    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 44, 8, true);
    CrtaTrake(summary, 0.5, okvir.sirina);
    struct Red {
        TQRLabel *primitak, *izdatak;
    };
    // Builds one summary row, a caption and two amount labels under the two amount columns, and
    // returns the labels for the handler to fill. The band is captured by reference, which holds
    // because the lambda is used only within this constructor.
    const auto red = [&summary, this](const std::string& ime, const std::string& natpis, double vrh) {
        TekstTrake(summary, "qrl" + ime, 82, vrh, 58, natpis);
        return Red{&TekstTrake(summary, "lb" + ime + "Primitak", 140, vrh, 25, "", true),
                   &TekstTrake(summary, "lb" + ime + "Izdatak", 165, vrh, 25, "", true)};
    };
    const Red promet = red("Promet", "Promet blagajničkog dnevnika", 2);
    const Red prethodni = red("Prethodni", "Prethodni saldo", 7);
    const Red ukupno = red("Ukupno", "Ukupni primitak/izdatak", 12);
    const Red novi = red("Novi", "Novi saldo", 17);
    TekstTrake(summary, "qrlBlagajnik", 10, 30, 60, "Blagajnik:");
    TekstTrake(summary, "qrlKontrolirao", 110, 30, 60, "Kontrolirao:");
    summary.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        promet.primitak->Caption = FormatIznosa(primitak_);
        promet.izdatak->Caption = FormatIznosa(izdatak_);
        // The journals before this one, the opening balance included.
        const PrometBlagajne prije = PrometDnevnika(podaci_.taBlag, u_.sifblag, u_.brdnev);
        // The earlier turnover is reduced to its difference before it is carried over. Earlier
        // receipts of 1000 and payments of 700 show as 300 under "Primitak".
        SaldoNaStrani(prije.primitak, prije.izdatak, prethodni.primitak, prethodni.izdatak);
        // With that 300 carried over and this journal's 500 received and 200 paid, the totals are
        // 800 and 200, and the new balance is 600 under "Primitak". Had 300 been overspent before,
        // the totals would be 500 and 500 and the new balance zero on both sides. The members stay
        // untouched because p and i are copies.
        Currency p = primitak_, i = izdatak_;
        if (prije.primitak > prije.izdatak) p += prije.primitak - prije.izdatak;
        if (prije.izdatak > prije.primitak) i += prije.izdatak - prije.primitak;
        ukupno.primitak->Caption = FormatIznosa(p);
        ukupno.izdatak->Caption = FormatIznosa(i);
        SaldoNaStrani(p, i, novi.primitak, novi.izdatak);
    };
    // Printing from the preview runs the same form object again; without this reset the second run
    // would add to the sums of the first.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { primitak_ = izdatak_ = {}; };
}

// --- the slips ---------------------------------------------------------------------------------

Tfm2300302BlagRepDokumenti::Tfm2300302BlagRepDokumenti(const UvjetiBlagajne& u)
    : TIzvjestajBlagajne(u, "sifblag_brdnev_redbr")
{
    const Variant s(u.sifblag), b(u.brdnev);
    if (u.sviDokumenti)
        stavke_->SetRange({s, b}, {s, b});
    else
        stavke_->SetRange({s, b, Variant(u.od)}, {s, b, Variant(u.do_)});
    // The slips carry the firm themselves; the page header keeps the page and the time.
    if (auto* firma = okvir.zaglavlje->FindControl("qrlFirma")) firma->Enabled = false;
    // The title band is folded to no height and its texts are switched off, so the slips start
    // directly under the page header.
    okvir.naslov->Height = 0;
    okvir.tekstNaslova->Enabled = false;
    okvir.kriterij->Enabled = false;

    std::string naziv, ulica, mjesto;
    // The firm's own name and address come from the partner register, under the number held in
    // TekuciPartner. If it is not found, the three lines stay empty and the slips still print.
    if (NadjiPoIndeksu(oznake_.taPartneri, "", {Variant(TekstUBroj(TekuciPartner))})) {
        TTable* p = oznake_.taPartneri;
        naziv = p->FieldByName("Naziv")->AsString();
        ulica = p->FieldByName("Ulica")->AsString();
        mjesto = p->FieldByName("Ptt")->AsString() + " " + p->FieldByName("Mjesto")->AsString();
    }
    const std::string cright = CitajSistem("cright_report");

    auto& slip = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 92, 9);
    // Texts passed in here are the same on every slip. The labels kept in pointers are the ones
    // the handler fills anew for each row.
    auto& firma = TekstTrake(slip, "qrlFirmaNaziv", 0, 2, 120, naziv);
    firma.Font = TReportFont{"Arial CE", 10, true, true};
    TekstTrake(slip, "qrlFirmaUlica", 0, 7, 120, ulica);
    TekstTrake(slip, "qrlFirmaMjesto", 0, 12, 120, mjesto);
    auto* redni = &TekstTrake(slip, "lbRedniBroj", okvir.sirina - 20, 2, 20, "", true);
    redni->Font = TReportFont{"Arial CE", 7};
    auto* naslov = &TekstTrake(slip, "lbNaslov", 0, 20, okvir.sirina);
    naslov->Font = TReportFont{"Arial CE", 12, true};
    naslov->Alignment = TAlignment::taCenter;
    TekstTrake(slip, "lbBlagajna", 0, 28, okvir.sirina, RedBlagajne(true));
    TekstTrake(slip, "qrlUkorist", 0, 36, 40, "U korist računa:");
    auto* konto = &TekstTrake(slip, "lbKonto", 40, 36, okvir.sirina - 40);
    TekstTrake(slip, "qrlIznos", 0, 43, 40, "Na iznos:");
    auto* iznos = &TekstTrake(slip, "lbIznos", 40, 43, okvir.sirina - 40);
    TekstTrake(slip, "qrlOpis", 0, 50, 40, "Opis:");
    auto* opis = &TekstTrake(slip, "lbOpis", 40, 50, okvir.sirina - 40);
    TekstTrake(slip, "qrlDatum", 0, 57, 40, "Datum:");
    auto* datum = &TekstTrake(slip, "lbDatum", 40, 57, okvir.sirina - 40);
    TekstTrake(slip, "qrlLikvidator", 0, 70, 50, "Likvidator:");
    TekstTrake(slip, "qrlBlagajnik", 70, 70, 50, "Blagajnik:");
    TekstTrake(slip, "qrlUplatilac", 140, 70, 50, "Uplatilac:");
    // The marker for a setting without a record must not reach the paper, so it is replaced by an
    // empty text.
    auto& podnozje = TekstTrake(slip, "qrlCrightDokumenta", 0, 84, okvir.sirina, cright == kNemaZapisa ? "" : cright);
    podnozje.Font = TReportFont{"Arial CE", 5};
    CrtaTrake(slip, 90, okvir.sirina);

    slip.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        const int vrsta = int(stavke_->FieldByName("Dokument")->AsInteger());
        // The search moves the shared vri_sif cursor, so the name is read at once. A kind that is
        // not in the list leaves the title without its name.
        const std::string nazivVrste = NadjiPoIndeksu(oznake_.taVri_sif, "", {Variant("dokum_blag"), Variant(vrsta)})
                                           ? oznake_.taVri_sif->FieldByName("Naziv")->AsString()
                                           : std::string();
        redni->Caption = std::to_string(++redni_) + ".";
        naslov->Caption = nazivVrste + " br. " + stavke_->FieldByName("Broj")->AsString() + "/" + TekucaGodina;
        konto->Caption = KontoINaziv(stavke_->FieldByName("Konto")->AsString());
        // Kind 1 takes the amount from the receipts and other kinds take it from the payments.
        // Figures and words come from the same value, so the two cannot differ on a slip.
        const Currency na = vrsta == 1 ? Iznos("Primitak") : Iznos("Izdatak");
        // The first section puts "=" before the number and shows at least two decimals; the third
        // prints a zero amount as "-".
        iznos->Caption = FormatCurr("\"=\",0.00########;;-", na) + " " + IznosSlovima(na);
        opis->Caption = stavke_->FieldByName("Opis")->AsString();
        const TField* d = stavke_->FieldByName("Datum");
        // A missing date leaves the line blank; otherwise the weekday's name follows the date.
        datum->Caption = d->IsNull() ? "" : d->AsString() + ", " + FormatDateTime("dddd", d->AsDateTime());
    };
    // Restarts the numbering, so a print from the preview does not go on from the last number
    // shown there.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { redni_ = 0; };
}

// --- the posting's recapitulation ---------------------------------------------------------------

Tfm2300303BlagRepTemrek::Tfm2300303BlagRepTemrek(const UvjetiBlagajne& u)
    : TIzvjestajBlagajne(u, "sifblag_brdnev_konto_jed")
{
    const Variant s(u.sifblag), b(u.brdnev);
    // The range fixes the cash desk and the journal, and the index orders the rest by account and
    // unit. Groups rely on this: rows of one account and unit have to be adjacent, or they would
    // print as several groups.
    stavke_->SetRange({s, b}, {s, b});
    okvir.tekstNaslova->Caption = u.naslov + " broj " + std::to_string(u.brdnev);
    okvir.kriterij->Name = "lbBlagajna";
    okvir.kriterij->Caption = RedBlagajne(false);
    Stupci({{{"Konto", 0, 90, false},
             {"Duguje", 90, 30, true},
             {"Potražuje", 120, 30, true},
             {"Jedinica", 152, 38, false}}});

    auto& grupa = qrReport.AddGroup("rbGroup", 0, "");
    grupa.KeyOf = [this] {
        // The separator keeps the two parts apart. Without it, account 12 with unit 34 and account
        // 123 with unit 4 would share the key 1234 and could merge into one group.
        return stavke_->FieldByName("Konto")->AsString() + '\x1f' + stavke_->FieldByName("Jedinica")->AsString();
    };
    // The band has no height: rows are only added up here, and the group footer prints one line
    // for them.
    auto& detail = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 0);
    detail.BeforePrint = [this](TQRCustomBand&, bool&) {
        // Account and unit are remembered because the footer can no longer read them from the
        // data.
        konto_ = stavke_->FieldByName("Konto")->AsString();
        jedinica_ = stavke_->FieldByName("Jedinica")->IsNull() ? 0 : int(stavke_->FieldByName("Jedinica")->AsInteger());
        // The accounts shown here are the other side of the cash account, so a payment goes to
        // their debit and a receipt to their credit.
        grupaDuguje_ += Iznos("Izdatak");
        grupaPotrazuje_ += Iznos("Primitak");
    };
    auto& podnozje = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbGroupFooter", 5);
    grupa.FooterBand = &podnozje;
    auto* konto = &TekstTrake(podnozje, "lbKonto", 0, 0.5, 90);
    auto* duguje = &TekstTrake(podnozje, "lbDuguje", 90, 0.5, 30, "", true);
    auto* potrazuje = &TekstTrake(podnozje, "lbPotrazuje", 120, 0.5, 30, "", true);
    auto* jedinica = &TekstTrake(podnozje, "lbJedinica", 152, 0.5, 38);
    // The footer prints when the data already stands on the next group: it shows what its own lines left.
    podnozje.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        konto->Caption = KontoINaziv(konto_);
        duguje->Caption = FormatIznosa(grupaDuguje_);
        potrazuje->Caption = FormatIznosa(grupaPotrazuje_);
        jedinica->Caption = Jedinica(jedinica_);
        // Group sums pass into the report's totals once, as the group closes, and are then
        // cleared. This report's group header has no handler that would clear them.
        duguje_ += grupaDuguje_;
        potrazuje_ += grupaPotrazuje_;
        grupaDuguje_ = grupaPotrazuje_ = {};
    };

    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 16, 8, true);
    summary.KeepWithPrevious = true;  // a total never heads a page alone
    auto* blagajna = &TekstTrake(summary, "lbKontoBlagajne", 0, 0.5, 90);
    auto* bDuguje = &TekstTrake(summary, "lbBlagajnaDuguje", 90, 0.5, 30, "", true);
    auto* bPotrazuje = &TekstTrake(summary, "lbBlagajnaPotrazuje", 120, 0.5, 30, "", true);
    CrtaTrake(summary, 6, okvir.sirina);
    TekstTrake(summary, "qrlUkupno", 0, 8, 60, "Ukupno");
    auto* uDuguje = &TekstTrake(summary, "lbUkupnoDuguje", 90, 8, 30, "", true);
    auto* uPotrazuje = &TekstTrake(summary, "lbUkupnoPotrazuje", 120, 8, 30, "", true);
    summary.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        // The cash account takes the receipts on its debit and the payments on its credit.
        blagajna->Caption = KontoINaziv(blagajna_.konto);
        // A payment of 200 on one account and a receipt of 500 on another leave duguje_ at 200 and
        // potrazuje_ at 500. The cash account then shows 500 in debit and 200 in credit.
        bDuguje->Caption = FormatIznosa(potrazuje_);
        bPotrazuje->Caption = FormatIznosa(duguje_);
        // With the cash account included, both columns come to the same sum, 700 in that example,
        // so one value serves both labels.
        uDuguje->Caption = uPotrazuje->Caption = FormatIznosa(duguje_ + potrazuje_);
    };
    // Group sums are cleared as well as totals, since a run that was broken off may have left a
    // group half added.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { grupaDuguje_ = grupaPotrazuje_ = duguje_ = potrazuje_ = {}; };
}

// --- the posting's itemised list by account ------------------------------------------------------------------

namespace {

// "Ukupno konto" under a group and the report's total under the last: their captions and sums.
struct ZbrojTrake {
    TQRLabel *duguje, *potrazuje;
};
// Draws the rule, the caption and two amount labels at 90 and 120, the positions the derived
// reports use for "Duguje" and "Potražuje", so the totals stand under their columns. The caller
// fills the returned labels when the band prints.
ZbrojTrake DodajZbroj(TQRCustomBand& traka, const std::string& ime, const std::string& natpis, double sirina)
{
    CrtaTrake(traka, 0.3, sirina);
    TekstTrake(traka, "qrl" + ime, 0, 1, 80, natpis);
    return {&TekstTrake(traka, "lb" + ime + "Duguje", 90, 1, 30, "", true),
            &TekstTrake(traka, "lb" + ime + "Potrazuje", 120, 1, 30, "", true)};
}

}  // namespace

// Builds the group by account, its subtotal and the report's total, and leaves detail_ without a
// handler. A derived report adds its labels there and must call Dodaj for each row, or the sums
// stay zero. The index has to keep an account's rows together within the range that the derived
// report sets.
TIzvjestajPoKontima::TIzvjestajPoKontima(const UvjetiBlagajne& u, const char* indeks, const std::string& natpisUkupno)
    : TIzvjestajBlagajne(u, indeks)
{
    auto& grupa = qrReport.AddGroup("rbGroup", 5, "");
    grupa.Font = TReportFont{"Arial CE", 8, true};
    grupa.KeyOf = [this] { return stavke_->FieldByName("Konto")->AsString(); };
    auto* glava = &TekstTrake(grupa, "lbKonto", 0, 0.5, 120);
    grupa.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        glava->Caption = KontoINaziv(stavke_->FieldByName("Konto")->AsString());
        // Account sums start at the group header, before the group's first row is added, so the
        // footer does not need to clear them.
        kontoDuguje_ = kontoPotrazuje_ = {};
    };
    detail_ = &TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 4.5);
    auto& podnozje = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbGroupFooter", 7, 8, true);
    podnozje.KeepWithPrevious = true;  // a total never heads a page alone
    grupa.FooterBand = &podnozje;
    const ZbrojTrake konto = DodajZbroj(podnozje, "UkupnoKonto", "Ukupno konto", okvir.sirina);
    podnozje.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        konto.duguje->Caption = FormatIznosa(kontoDuguje_);
        konto.potrazuje->Caption = FormatIznosa(kontoPotrazuje_);
        // The report's total is built from the account sums, one addition per footer. An account
        // therefore reaches the summary only after its footer has been prepared.
        duguje_ += kontoDuguje_;
        potrazuje_ += kontoPotrazuje_;
    };
    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 8, 8, true);
    summary.KeepWithPrevious = true;  // a total never heads a page alone
    const ZbrojTrake ukupno = DodajZbroj(summary, "Ukupno", natpisUkupno, okvir.sirina);
    summary.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        ukupno.duguje->Caption = FormatIznosa(duguje_);
        ukupno.potrazuje->Caption = FormatIznosa(potrazuje_);
    };
    // The four sums restart with the run, so a repeated print gives the same figures.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { kontoDuguje_ = kontoPotrazuje_ = duguje_ = potrazuje_ = {}; };
}

// Touches only the account's sums; the footer carries them into the total. It should be called
// once per row, since a second call would count the row twice.
void TIzvjestajPoKontima::Dodaj(Currency duguje, Currency potrazuje)
{
    kontoDuguje_ += duguje;
    kontoPotrazuje_ += potrazuje;
}

Tfm2300304BlagRepTemspec::Tfm2300304BlagRepTemspec(const UvjetiBlagajne& u)
    : TIzvjestajPoKontima(u, "sifblag_brdnev_konto_jed", "Ukupno temeljnica")
{
    const Variant s(u.sifblag), b(u.brdnev);
    // The first two index fields are fixed, so what remains is ordered by account and then unit,
    // as the grouping by account needs.
    stavke_->SetRange({s, b}, {s, b});
    okvir.tekstNaslova->Caption = u.naslov + " broj " + std::to_string(u.brdnev);
    okvir.kriterij->Name = "lbBlagajna";
    okvir.kriterij->Caption = RedBlagajne(false);
    // Two heading rows: the upper one names the account line of the group header, the lower one
    // the columns of the rows beneath it.
    Stupci({{{"Konto", 0, 90, false}},
            {{"Red.br.", 0, 14, false},
             {"Dokument", 16, 72, false},
             {"Duguje", 90, 30, true},
             {"Potražuje", 120, 30, true},
             {"Jedinica", 152, 38, false}}});

    TQRBand& detail = *detail_;
    auto* redbr = &TekstTrake(detail, "lbRedbr", 0, 0, 14);
    auto* dokument = &TekstTrake(detail, "lbDokument", 16, 0, 72);
    auto* duguje = &TekstTrake(detail, "lbDuguje", 90, 0, 30, "", true);
    auto* potrazuje = &TekstTrake(detail, "lbPotrazuje", 120, 0, 30, "", true);
    auto* jedinica = &TekstTrake(detail, "lbJedinica", 152, 0, 38);
    detail.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        redbr->Caption = stavke_->FieldByName("Redbr")->AsString();
        dokument->Caption = Dokument();
        duguje->Caption = FormatIznosa(Iznos("Izdatak"));
        potrazuje->Caption = FormatIznosa(Iznos("Primitak"));
        const TField* j = stavke_->FieldByName("Jedinica");
        // A null unit becomes 0, which Jedinica prints as blank.
        jedinica->Caption = Jedinica(j->IsNull() ? 0 : int(j->AsInteger()));
        // Payments are added as debit and receipts as credit, in the same order as the two columns
        // above; swapping the arguments would make the subtotals contradict their rows.
        Dodaj(Iznos("Izdatak"), Iznos("Primitak"));
    };
}

// --- the documents by account ------------------------------------------------------------------------

Tfm2300305BlagRepKontospec::Tfm2300305BlagRepKontospec(const UvjetiBlagajne& u)
    : TIzvjestajPoKontima(u, "konto_sifblag_brdnev", "Ukupno izvještaj")
{
    // Every account whose code begins with the typed digits.
    if (!u.svaKonta) stavke_->SetRange({Variant(u.konto)}, {Variant(u.konto + "ž")});
    // Works on top of the account range and applies the period. Both end dates are included, and a
    // row without a date is left out. The bounds come from the report's own copy u_, because the
    // constructor's argument may be gone when rows are read during printing.
    stavke_->OnFilterRecord = [this](TDataSet& t, bool& prihvati) {
        const TField* d = t.FieldByName("Datum");
        prihvati = !d->IsNull() && d->AsDateTime() >= u_.odDatuma && d->AsDateTime() <= u_.doDatuma;
    };
    stavke_->SetFiltered(true);
    okvir.kriterij->Name = "lbKriterijKonto";
    // The heading names the typed beginning of the code, not one account, since the range also
    // takes the longer codes under it.
    okvir.kriterij->Caption =
        u.svaKonta ? std::string("Specifikacija za sva konta") : "Specifikacija za konto " + u.konto;
    RedKriterija("lbKriterijDatum", 16, "Datumi dokumenata od " + u.odTekst + " do " + u.doTekst);
    Stupci({{{"Konto", 0, 90, false}},
            {{"Blag/dnev", 0, 18, false},
             {"Dokument", 20, 68, false},
             {"Duguje", 90, 30, true},
             {"Potražuje", 120, 30, true},
             {"Uplatio/primio", 152, 38, false}}});

    TQRBand& detail = *detail_;
    auto* dnevnik = &TekstTrake(detail, "lbBlagDnev", 0, 0, 18);
    auto* dokument = &TekstTrake(detail, "lbDokument", 20, 0, 68);
    auto* duguje = &TekstTrake(detail, "lbDuguje", 90, 0, 30, "", true);
    auto* potrazuje = &TekstTrake(detail, "lbPotrazuje", 120, 0, 30, "", true);
    auto* uplatio = &TekstTrake(detail, "lbUpla_prim", 152, 0, 38);
    detail.BeforePrint = [=, this](TQRCustomBand&, bool& ispisi) {
        // Adding comes before the decision to print. With samoUkupno the row is suppressed, but
        // its amounts still have to reach the account's subtotal and the total.
        Dodaj(Iznos("Izdatak"), Iznos("Primitak"));
        ispisi = !u_.samoUkupno;
        // A suppressed row needs no captions, which also spares the register search in Dokument.
        if (!ispisi) return;
        dnevnik->Caption =
            stavke_->FieldByName("Sifblag")->AsString() + "/" + stavke_->FieldByName("Brdnev")->AsString();
        dokument->Caption = Dokument();
        duguje->Caption = FormatIznosa(Iznos("Izdatak"));
        potrazuje->Caption = FormatIznosa(Iznos("Primitak"));
        uplatio->Caption = stavke_->FieldByName("Upla_prim")->AsString();
    };
}

}  // namespace kontaro
