// The articles list and the automatic stock levels.
#include "kontaro/stock/_2401007RobRepArtikli.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/NaslovKlasifikacije.h"
#include "kontaro/common/OkvirIzvjestaja.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Builds two reports over the article table, a plain list and a stock valuation, on one shared
// base. The base constructor opens the tables, sets the sort index, narrows the range and writes
// the criteria line; each derived constructor then adds headings, calls Detail for the
// classification group and article band, and hangs its handlers on them. For each article the
// detail handler reads the row under the cursor of roba_, fills the labels and raises broj_, which
// the summary prints after the last article. The stock report also sums that article's rows in
// zalrob_ and may drop the line.
TIzvjestajArtikalaRobe::TIzvjestajArtikalaRobe(const KriterijiArtikalaRobe& k, const char* svi)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      k_(k),
      roba_(podaci_.taRoba),
      redovi_(roba_)
{
    OtvoriTablice({roba_, podaci_.taKlas}, PutSkupnePar);
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    static const char* const indeksi[] = {"naziv", "", "klas_naziv"};
    static const char* const kriteriji[] = {
        "Kriterij ispisa po nazivu: ", "Kriterij ispisa po šifri: ", "Kriterij ispisa po klasifikaciji: "};
    // The clamped value indexes both arrays above, so an order outside 0 to 2 cannot read past
    // them; -1, for instance, is taken as 0, by name.
    const int r = std::clamp(k.redoslijed, 0, 2);
    roba_->SetIndexName(indeksi[r]);
    // The range works on the index chosen just before, so the index has to be set first. The flag
    // is true for order by code alone.
    if (!k.svi) OgraniciRaspon(roba_, r == 1, k.od, k.doo);
    okvir.kriterij->Name = "lbKriterijArtikli";
    okvir.kriterij->Caption = kriteriji[r] + (k.svi ? std::string(svi) : "od " + k.od + " do " + k.doo);
}

TIzvjestajArtikalaRobe::~TIzvjestajArtikalaRobe() = default;

TQRBand& TIzvjestajArtikalaRobe::Detail(double visina)
{
    // The group is added for every order but enabled for order 2 alone. Its key is the
    // classification of the current article, so one heading per classification depends on the rows
    // arriving sorted by it.
    auto& grupa = qrReport.AddGroup("rbKlasifikacija", 7, "");
    grupa.Enabled = k_.redoslijed == 2;
    grupa.KeyOf = [this] { return roba_->FieldByName("Klas")->AsString(); };
    grupa.Font = TReportFont{"Arial CE", 9, true};
    auto* naslov = &TekstTrake(grupa, "lbKlasifikacija", 0, 1.5, okvir.sirina);
    // The heading label is captured by value because the local pointer is gone by the time the
    // report runs.
    grupa.BeforePrint = [this, naslov](TQRCustomBand&, bool&) {
        naslov->Caption = NaslovKlasifikacije(podaci_.taKlas, roba_->FieldByName("Klas")->AsString());
    };
    return TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", visina, 8);
}

std::string TIzvjestajArtikalaRobe::SifraArtikla() const
{
    return roba_->FieldByName("Sifra")->AsString();
}

std::string TIzvjestajArtikalaRobe::Jedmj()
{
    // The article stores a numeric unit code; the text printed is the Skr_naziv field of that code
    // in jedinice_mjera.
    return opis_.Sifrarnik("jedinice_mjera", int(roba_->FieldByName("Jedmj")->AsInteger()), "Skr_naziv");
}

Tfm2401007RobRepArtikli::Tfm2401007RobRepArtikli(const KriterijiArtikalaRobe& k)
    : TIzvjestajArtikalaRobe(k, "svi artikli i usluge")
{
    Stupci({{{"Šifra", 0, 16, false},
             {"Naziv", 17, 62, false},
             {"Klasifikacija", 80, 24, false},
             {"Jed.mj.", 105, 12, false},
             {"Kataloški broj", 118, 24, false},
             {"EAN13", 143, 25, false},
             {"Porez", 169, 21, false}}});
    auto& detail = Detail(4.5);
    auto* sifra = &TekstTrake(detail, "sifra", 0, 0, 16);
    auto* naziv = &Prelomljen(TekstTrake(detail, "naziv", 17, 0, 62));
    auto* klas = &TekstTrake(detail, "klas", 80, 0, 24);
    auto* jedmj = &TekstTrake(detail, "jedmj", 105, 0, 12);
    auto* katbroj = &TekstTrake(detail, "katbroj", 118, 0, 24);
    auto* ean13 = &TekstTrake(detail, "ean13", 143, 0, 25);
    auto* porez = &TekstTrake(detail, "porez", 169, 0, 21);
    // The label pointers are copied into the handler, since it runs long after the constructor has
    // returned; the captured this means the report object must stay where it is until printing
    // ends.
    detail.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        sifra->Caption = SifraArtikla();
        naziv->Caption = roba_->FieldByName("Naziv")->AsString();
        klas->Caption = roba_->FieldByName("Klas")->AsString();
        katbroj->Caption = roba_->FieldByName("Katbroj")->AsString();
        ean13->Caption = roba_->FieldByName("Ean13")->AsString();
        jedmj->Caption = Jedmj();
        const int tarifa = int(roba_->FieldByName("Porez")->AsInteger());
        porez->Caption = opis_.Porez(tarifa).value_or(std::to_string(tarifa) + " ???%");
        ++broj_;
    };
    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 8, 9, true);
    summary.KeepWithPrevious = true;
    CrtaTrake(summary, 0.5, okvir.sirina);
    auto* ukupno = &TekstTrake(summary, "lbUkupnoArtikala", 0, 2, okvir.sirina);
    summary.BeforePrint = [this, ukupno](TQRCustomBand&, bool&) {
        ukupno->Caption = "Ukupno artikala i usluga u izvještaju: " + std::to_string(broj_);
    };
    // Counting happens while printing, so the count is cleared at the start of each run; otherwise
    // a second run of the same object would add to the first.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { broj_ = 0; };
}

Tfm2401009RobRepZalrob::Tfm2401009RobRepZalrob(const KriterijiArtikalaRobe& k)
    : TIzvjestajArtikalaRobe(k, "svi artikli"),
      zalrob_(podaci_.taZalrob)
{
    OtvoriTablicu(zalrob_, PutGodine);
    // The index must agree with the key that rbDetailBeforePrint passes to SetRange: the article
    // code alone over all warehouses, or warehouse followed by code for a single one.
    zalrob_->SetIndexName(k.svaSkladista ? "sifra" : "skladiste_sifra");
    RedKriterija("lbKriterijSkladiste",
                 16,
                 k.svaSkladista ? std::string("Skladište: SVA SKLADIŠTA")
                                : "Skladište: " + k.skladisteTekst + " " + k.skladisteNaziv);
    auto& metoda = TekstTrake(*okvir.naslov, "lbMetoda", 0, 16, okvir.sirina, k.metoda, true);
    metoda.Font.Italic = true;

    Stupci({{{"Šifra", 0, 16, false},
             {"Naziv", 17, 70, false},
             {"Jed.mj.", 88, 14, false},
             {"Stanje", 102, 28, true},
             {"Nabavna cijena", 130, 30, true},
             {"Iznos nabave", 160, 30, true}}});
    auto& detail = Detail(4.5);
    // These labels are members, not locals, because a separate method fills them for each article.
    sifra_ = &TekstTrake(detail, "sifra", 0, 0, 16);
    naziv_ = &Prelomljen(TekstTrake(detail, "naziv", 17, 0, 70));
    jedmj_ = &TekstTrake(detail, "jedmj", 88, 0, 14);
    stanje_ = &TekstTrake(detail, "stanje", 102, 0, 28, "", true);
    cijena_ = &TekstTrake(detail, "cijena", 130, 0, 30, "", true);
    iznos_ = &TekstTrake(detail, "iznos", 160, 0, 30, "", true);
    // The print flag is handed on by reference so that the method can suppress the line of an
    // article without stock.
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 8, 9, true);
    summary.KeepWithPrevious = true;
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlUkupno", 0, 2, 40, "Ukupno za izvještaj");
    auto* broj = &TekstTrake(summary, "lbUkupnoArtikala", 40, 2, 90);
    auto* iznos = &TekstTrake(summary, "ukuIznos", 140, 2, 50, "", true);
    summary.BeforePrint = [this, broj, iznos](TQRCustomBand&, bool&) {
        broj->Caption = "Ukupno artikala u izvještaju: " + std::to_string(broj_);
        iznos->Caption = TekstIznosa(ukupno_, kFormatCijene);
    };
    // The count and total build up during printing and must both start from zero in each run.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        broj_ = 0;
        ukupno_ = Currency();
    };
}

void Tfm2401009RobRepZalrob::rbDetailBeforePrint(bool& ispisi)
{
    // The same value serves as the lower and upper bound, so the range holds just this article's
    // stock rows.
    const Variant sifra(roba_->FieldByName("Sifra")->AsInteger());
    // A new range replaces the last article's (and starts at its first row).
    if (k_.svaSkladista)
        zalrob_->SetRange({sifra}, {sifra});
    else
        zalrob_->SetRange({Variant(k_.skladiste), sifra}, {Variant(k_.skladiste), sifra});
    Currency kolicina, vrijednost;
    TField *stanje = zalrob_->FieldByName("Stanje"), *cijena = zalrob_->FieldByName("Cijena");
    for (; !zalrob_->Eof(); zalrob_->Next()) {
        // Quantity and value are summed separately over the rows; with all warehouses, one article
        // may have several, each at its own price.
        kolicina = Dodano(kolicina, stanje->AsFloat());
        vrijednost = Dodano(vrijednost, cijena->AsFloat() * stanje->AsFloat());
    }
    // Covers an article with no stock rows as well as one whose rows cancel out, such as 5 in one
    // warehouse and -5 in another. Leaving here keeps it out of the count and the total, whatever
    // its value, and protects the division below from a zero quantity.
    if (kolicina == Currency()) {
        ispisi = false;
        return;
    }
    sifra_->Caption = SifraArtikla();
    naziv_->Caption = roba_->FieldByName("Naziv")->AsString();
    jedmj_->Caption = Jedmj();
    stanje_->Caption = TekstIznosa(kolicina, ",0.###");
    // The average is weighted by quantity: 10 at 2.00 and 30 at 4.00 give a value of 140 over 40
    // pieces, so 3.50 and not the plain mean of 3.00.
    cijena_->Caption = FormatFloat(kFormatCijene, vrijednost.ToDouble() / kolicina.ToDouble());
    iznos_->Caption = TekstIznosa(vrijednost, kFormatCijene);
    // Reached for printed articles only, so the total equals the sum of the listed amounts.
    ukupno_ += vrijednost;
    ++broj_;
}

}  // namespace kontaro
