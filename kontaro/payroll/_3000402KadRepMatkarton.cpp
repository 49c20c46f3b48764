// The personnel record cards.
#include "kontaro/payroll/_3000402KadRepMatkarton.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/payroll/DjelatniciIspisa.h"
#include "kontaro/payroll/SifrePlace.h"
#include "kontaro/payroll/_3000401KadRepRadnicipop.h"
#include "platform/db/Table.h"
#include "platform/report/RichText.h"

namespace kontaro {

using namespace report;

namespace {
// Lays out a one-page card for an employee as blocks of label and content rows in two columns,
// with the notes in a frame below. The constructor calls Blok for each block; Blok places the
// labels and stores in polja_ a content label together with the function that gives its text. When
// a card is due, the row callback runs those functions against the current employee row and sets
// the captions. Positions are thus fixed once, while texts are fetched anew for each card. The
// summary band at the end is changed to print on a page of its own.
constexpr double kRed = 4.6;    // a row of a block, mm
constexpr double kStupac = 93;  // the width of a column of blocks
constexpr double kNatpis = 45;  // the labels' width
constexpr double kVisinaKartona = 255;
// The blocks must end above this. The longest column now ends at 156.8: 15 rows from 16 reach 85,
// then 13 rows from 97 add 59.8. That leaves room for four more rows of 4.6.
constexpr double kVrhZabiljeske = 178;
}  // namespace

// Returns the y just below the last row, from which the caller places the next block. The heading
// and its line take 6 mm, so 8 rows from y = 10 end at 16 + 36.8 = 52.8.
double Tfm3000402KadRepMatkarton::Blok(double x, double y, const char* naslov, std::vector<Red> redovi)
{
    auto& d = *detalj_;
    auto& n = TekstTrake(d, std::string("qrlBlok") + std::to_string(polja_.size()), x, y, kStupac, naslov);
    n.Font = TReportFont{"Arial CE", 9, true};
    CrtaTrake(d, y + 5, 0);
    // The line just drawn is taken to be the band's last control and is cut down to the column's
    // width. Nothing may be added to the band between the two steps.
    if (auto* crta = dynamic_cast<TQRShape*>(d.Controls().back().get())) {
        crta->Left = x;
        crta->Width = kStupac;
    }
    y += 6;
    for (auto& r : redovi) {
        // The count runs on across the blocks, which keeps the control names apart: after a first
        // block of 15 rows the next one starts at 15.
        const std::string ime = std::to_string(polja_.size());
        TekstTrake(d, "qrlNatpis" + ime, x, y, kNatpis, r.natpis);
        // Content starts 1 mm after the label and gets 93 - 45 - 1 = 47 mm.
        auto& sadrzaj = TekstTrake(d, "qrlSadrzaj" + ime, x + kNatpis + 1, y, kStupac - kNatpis - 1);
        polja_.emplace_back(&sadrzaj, std::move(r.sadrzaj));
        y += kRed;
    }
    return y;
}

Tfm3000402KadRepMatkarton::Tfm3000402KadRepMatkarton(const KriterijiIspisa& k) : TObrazacPlace(k.naslov, k.kopije)
{
    TTable* r = podaci_.taRadnici;
    TTable* jedinice = podaci_.taJedinice;
    TTable* poslovi = podaci_.taPoslovi;
    TTable* vri = podaci_.taVri_sif;
    TTable* opcine = podaci_.taOpcine;
    OtvoriTablice({r, jedinice, poslovi}, PutSkupnePar);
    OtvoriTablice({vri, opcine}, PutSkupne);
    // Kept for the summary page at the end, where it is printed under the forced page break.
    const std::string kriterij = OdaberiDjelatnike(r, k);
    okvir.naslov->Enabled = false;  // the title is on every card

    auto& d = Detalj(r, kVisinaKartona);
    d.ForceNewPage = true;
    auto& naslov = TekstTrake(d, "qrlNaslovKartona", 0, 0, okvir.sirina, k.naslov);
    naslov.Font = TReportFont{"Arial CE", 12, true};
    naslov.Alignment = TAlignment::taCenter;
    naslov.Height = 7;

    // These helpers return functions that run long after the constructor, so they capture by
    // value. The field names are held as bare pointers, which is sound for string literals but not
    // for temporary strings.
    const auto polje = [r](const char* ime) { return [r, ime] { return r->FieldByName(ime)->AsString(); }; };
    const auto datum = [r](const char* ime) { return [r, ime] { return TekstDatuma(r->FieldByName(ime)); }; };
    // `inace` stands in when the code list yields no name, as "-" does for the type of employment.
    const auto popis = [r, vri](const char* ime, const char* sifrarnik, std::string inace = {}) {
        return [r, vri, ime, sifrarnik, inace] {
            const std::string naziv = NazivSifre(vri, sifrarnik, r->FieldByName(ime));
            return naziv.empty() ? inace : naziv;
        };
    };
    const auto sifraINaziv = [r](TTable* t, const char* ime, std::string nema) {
        return [r, t, ime, nema] { return SifraINaziv(t, r->FieldByName(ime), nema); };
    };
    const auto daNe = [r](const char* ime, const char* da, const char* ne) {
        return [r, ime, da, ne] { return std::string(r->FieldByName(ime)->AsBoolean() ? da : ne); };
    };

    const double lijevo = 0, desno = okvir.sirina - kStupac;
    // The second row of blocks starts below the longer of these two, here 85 against 52.8. The
    // language leaves open which argument is built first; that can change the numbers in the
    // control names but not the positions, since each block gets its own x and y.
    const double dolje = std::max(Blok(lijevo,
                                       10,
                                       "Osobni podaci",
                                       {{"Matični broj", polje("Sifra")},
                                        {"Prezime", [r] { return ImeDjelatnika(r, false); }},
                                        {"Ime", polje("Ime")},
                                        {"Funkcija", polje("Funkcija")},
                                        {"Spol", popis("Spol", "spol")},
                                        {"Ime oca", polje("Ime_oca")},
                                        {"Djevojačko prezime", polje("Djev_prezime")},
                                        {"Mjesto rođenja", polje("Mjesto_rodjenja")},
                                        {"Općina rođenja", sifraINaziv(opcine, "Opcina_rodjenja", " ???")},
                                        {"Datum rođenja", datum("Datum_rodjenja")},
                                        {"Državljanstvo", popis("Drzavljanstvo", "drzavljanstvo")},
                                        {"Nacionalnost", popis("Nacionalnost", "nacionalnosti")},
                                        {"Broj djece", polje("Broj_djece")},
                                        {"Obiteljsko stanje", popis("Obiteljsko_stanje", "obiteljsko_stanje")},
                                        {"Faktor odbitaka", polje("Faktor_odbitaka")}}),
                                  Blok(desno,
                                       10,
                                       "Podaci o dokumentima",
                                       {{"JMBG", polje("Jmbg")},
                                        {"Broj osobne iskaznice", polje("Broj_osobne")},
                                        {"Broj radne knjižice", polje("Broj_radne")},
                                        {"Općina izdavanja radne knjižice", sifraINaziv(opcine, "Opcina_radne", "")},
                                        {"Osobni broj osiguranika", polje("Broj_osig")},
                                        {"Način isplate plaće", popis("Nacin_isplate", "nacini_isplate_place")},
                                        {"Broj tekućeg računa", polje("Broj_racuna_tek")},
                                        {"Broj štedne knjižice", polje("Broj_racuna_knj")}}));
    const double drugi = dolje + 6;
    Blok(lijevo,
         drugi,
         "Podaci o poslu",
         {{"Zanimanje", polje("Zanimanje")},
          {"Kvalifikacija", popis("Kvalifikacija", "kvalifikacije")},
          {"Završena škola", polje("Skola")},
          {"Poslovna jedinica", sifraINaziv(jedinice, "Jedinica", " ???")},
          {"Šifra posla 1", sifraINaziv(poslovi, "Posao", " ???")},
          {"Šifra posla 2", [r, poslovi] { return NazivIliInace(poslovi, r->FieldByName("Posao2"), std::string()); }},
          {"Prvo zaposlenje", datum("Prvo_zaposlenje")},
          {"Staž prije",
           [r] {
               return "Mjes: " + r->FieldByName("Staz_prije_mjes")->AsString() +
                      " Dani: " + r->FieldByName("Staz_prije_dani")->AsString();
           }},
          {"Vojna obveza", daNe("Vojska", "REGULIRAO", "nije regulirao")},
          {"Tip radnog odnosa", popis("Radni_odnos", "radni_odnos", "-")},
          {"Prestao raditi", daNe("Prestao", "PRESTAO RADITI", "-")},
          {"Datum prestanka", datum("Prestao_datum")},
          {"Način prestanka", popis("Prestao_nacin", "prest_radnog_odnosa", "-")}});
    const double ostalo = Blok(desno,
                               drugi,
                               "Podaci o stanovanju",
                               {{"Mjesto", polje("Mjesto_stan")},
                                {"Adresa", polje("Adresa_stan")},
                                {"Telefon", polje("Telefon_stan")},
                                {"Općina", sifraINaziv(opcine, "Opcina_stan", " ???")}});
    Blok(desno,
         ostalo + 6,
         "Ostalo",
         {{"Član sindikata", daNe("Sindikat", "DA", "-")},
          {"Djelatnik na čekanju", daNe("Cekanje", "DA", "-")},
          {"Invalid 2. kategorije", daNe("Invalid2", "DA", "-")},
          {"Invalid 3. kategorije", daNe("Invalid3", "DA", "-")}});

    // The notes: their formatted text in a frame across the bottom.
    auto& zabiljeska = TekstTrake(d, "qrlZabiljeska", 0, kVrhZabiljeske, okvir.sirina, "Zabilješka");
    zabiljeska.Font = TReportFont{"Arial CE", 9, true};
    // The frame runs from 184 to 254, 1 mm short of the card's end. The text inside keeps 2 mm
    // from it on each side, from 186 to 252.
    auto& okvirZabiljeske =
        d.Add<TQRShape>("qrsZabiljeska", 0, kVrhZabiljeske + 6, okvir.sirina, kVisinaKartona - kVrhZabiljeske - 7);
    okvirZabiljeske.Shape = TShapeType::qrsRectangle;
    auto* tekst = &d.Add<TQRRichText>(
        "qrrZabiljeska", 2, kVrhZabiljeske + 8, okvir.sirina - 4, kVisinaKartona - kVrhZabiljeske - 11);
    tekst->Font = TReportFont{"Arial CE", 9};
    tekst->AutoStretch = false;  // the card keeps its one page; the frame holds the notes

    // The row test comes first, so a skipped employee costs no lookups. The callback uses polja_
    // through `this`, so the form has to live until printing is done.
    PrijeRetka([this, r, k, tekst] {
        if (!IspisujeSe(r, k)) return false;
        for (auto& [oznaka, sadrzaj] : polja_) oznaka->Caption = sadrzaj();
        tekst->Lines = r->FieldByName("Zabiljeska")->AsString();
        return true;
    });

    // After two or more cards, a page of its own with the criterion line and the count.
    auto& zbroj = Zbroj("Ukupno djelatnika u izvještaju: ");
    zbroj.ForceNewPage = true;
    zbroj.KeepWithPrevious = false;
    // Makes room for two lines: the criterion at 2 and the count, moved down to 8.
    zbroj.Height = 14;
    // The count label was made by Zbroj and is found by its name, which must stay the same in both
    // places.
    for (auto& c : zbroj.Controls())
        if (c->Name == "lbUkupnoStavaka") c->Top = 8;
    TekstTrake(zbroj, "lbKriterijKartona", 0, 2, okvir.sirina, kriterij);
    // Zbroj's own handler is saved before it is replaced, and is called from the new one so that
    // its work is still done.
    auto prije = zbroj.BeforePrint;
    zbroj.BeforePrint = [this, prije](TQRCustomBand& b, bool& ispisi) {
        // A single card, or none, gets no summary page.
        ispisi = BrojStavaka > 1;
        if (ispisi) prije(b, ispisi);
    };
}

}  // namespace kontaro
