// The catalogue of articles and services as the request asks: by code, name or classification, all
// or a range, copies as requested.
#include "kontaro/registers/_1501002RobaRep.h"

#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/registers/_1501001RobaRepUpit.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Lays out the article list on a TIspisPopisa and ties each row to the data behind it. The
// constructor picks the index, opens the tables, applies the range and adds the columns; the
// request form is read only there. Texts that need a lookup or a calculation are produced later,
// by handlers that run as each article prints and read the current row of taRoba. Those handlers
// hold pointers to this object and its tables, so it must neither be copied nor destroyed before
// printing ends.
constexpr int kArtikl = 1, kUsluga = 6;
constexpr double kRed = 5;

// The criteria line of a range, or of every article.
std::string Kriterij(int redoslijed, const std::string& od, const std::string& doo)
{
    // The order is used as an array index without a check here, so the caller must pass 0 to 2.
    // Order 0 with limits 10 and 20 gives "Šifre: od 10 do 20".
    static const char* const vrste[] = {"Šifre", "Nazivi", "Klasifikacije"};
    return std::string(vrste[redoslijed]) + ": od " + od + " do " + doo;
}
}  // namespace

// ispis is built from podaci_.taRoba, which works because the class declares podaci_ before ispis;
// members are initialised in declaration order.
Tfm1501002RobaRep::Tfm1501002RobaRep(const Tfm1501001RobaRepUpit& upit)
    : ispis(upit.edRobaNaslov->Text(), podaci_.taRoba)
{
    using namespace report;
    TTable* roba = podaci_.taRoba;
    // Bounded because the value indexes the arrays of indexes, limits and criteria, each with
    // three entries.
    const int redoslijed = std::clamp(upit.Redoslijed(), 0, 2);
    static const char* const indeksi[] = {"", "naziv", "klas_naziv"};
    roba->SetIndexName(indeksi[redoslijed]);
    OtvoriTablicu(roba, PutSkupnePar);
    // The lookup tables must be open before printing starts, since Jedinica, Tarifa and
    // Proizvodjac search them for every article.
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPorPromet, podaci_.taPartneri}, PutSkupne);
    if (upit.cbRobaSve->Checked()) {
        ispis.DodajKriterij("Svi artikli, usluge");
    } else {
        const TEdit* const od[] = {upit.edRobaSifraOd, upit.edRobaNazivOd, upit.edRobaKlasOd};
        const TEdit* const doo[] = {upit.edRobaSifraDo, upit.edRobaNazivDo, upit.edRobaKlasDo};
        const std::string odTekst = Trim(od[redoslijed]->Text()), doTekst = Trim(doo[redoslijed]->Text());
        // Only codes are passed as numeric limits; names and classifications go as text. The same
        // trimmed texts feed the criteria line, so the printed limits match the applied ones.
        OgraniciRaspon(roba, redoslijed == 0, odTekst, doTekst);
        ispis.DodajKriterij(Kriterij(redoslijed, odTekst, doTekst));
    }

    // Replaces the column's own value just before it prints. The function is captured by copy
    // because this lambda and its argument are gone by then.
    const auto tekst = [](TQRDBText* t, std::function<std::string()> izracun) {
        t->OnPrint = [izracun](TQRCustomText&, std::string& vrijednost) { vrijednost = izracun(); };
    };
    ispis.DodajStupac("Sifra", "Šifra", 12);
    ispis.DodajStupac("Naziv", "Naziv", 54);
    tekst(ispis.DodajStupac("Jedmj", "Jed.mj.", 14).tekst, [this] { return Jedinica(); });
    // Types other than 1 and 6 print as a blank.
    tekst(ispis.DodajStupac("Tip", "Tip", 14).tekst, [roba] {
        const int tip = roba->FieldByName("Tip")->AsInteger();
        return std::string(tip == kArtikl ? "artikl" : tip == kUsluga ? "usluga" : "");
    });
    ispis.DodajStupac("Katbroj", "Kataloški broj", 30);
    tekst(ispis.DodajStupac("Porez", "Porez", 24).tekst, [this] { return Tarifa(); });
    // The column is bound to Minz alone, so the handler reads Maxz as well and joins both, each
    // with three decimals.
    tekst(ispis.DodajStupac("Minz", "Min/max zalihe", 28).tekst, [roba] {
        return FormatFloat("0.000", roba->FieldByName("Minz")->AsFloat()) + " - " +
               FormatFloat("0.000", roba->FieldByName("Maxz")->AsFloat());
    });
    // The short print ends here and qrbProsireni stays null.
    if (!upit.cbRobaProsireni->Checked()) return;

    // The extended print: a second row of captions and a band under each article.
    ispis.qrbStupci->Height = 2 * kRed + 2;
    // Captions and fields share these offsets, which keeps them aligned. Each field ends 2 before
    // the next begins: the producer is 60 wide and the bar code starts at 62, and the description
    // takes the remaining 190 - 136 = 54.
    const double stupci[] = {0, 62, 94, 136};
    const char* const natpisi[] = {"Proizvođač", "EAN13 kod", "Klasifikacija", "Dugi opis"};
    for (int i = 0; i < 4; ++i)
        ispis.qrbStupci->AddLabel("qrlProsireni" + std::to_string(i), stupci[i], kRed + 1, natpisi[i]);
    qrbProsireni = &ispis.qrIspis.AddChildBand(*ispis.qrbDetalj, "qrbProsireni", kRed);
    auto& proizvodjac = qrbProsireni->Add<TQRLabel>("qrlProizvodjac", stupci[0], 0, 60, kRed);
    proizvodjac.AutoSize = false;
    auto& ean = qrbProsireni->Add<TQRLabel>("qrlEan13", stupci[1], 0, 30, kRed);
    auto& klas = qrbProsireni->Add<TQRLabel>("qrlKlas", stupci[2], 0, 40, kRed);
    klas.AutoSize = false;
    auto* izvor = ispis.qrIspis.DataSet;
    auto& opis = qrbProsireni->Add<TQRDBRichText>("qrdbOpis", stupci[3], 0, 190 - stupci[3], kRed);
    opis.DataSet = izvor;
    opis.DataField = "Opis";
    opis.AutoStretch = true;
    // Sits in the same place as the description; the handler below enables exactly one of the two
    // for each article.
    auto& bezOpisa = qrbProsireni->Add<TQRLabel>("qrlBezOpisa", stupci[3], 0, 10, kRed);
    bezOpisa.Caption = ".";
    // Plain labels are not bound to a field, so they are filled here before each band. The
    // captured references refer to the controls themselves, not to the constructor's local names,
    // so they remain usable after it returns.
    qrbProsireni->BeforePrint = [this, roba, &proizvodjac, &ean, &klas, &opis, &bezOpisa](TQRCustomBand&, bool&) {
        proizvodjac.Caption = Proizvodjac();
        ean.Caption = roba->FieldByName("Ean13")->AsString();
        klas.Caption = roba->FieldByName("Klas")->AsString();
        const bool imaOpis = !Trim(roba->FieldByName("Opis")->AsString()).empty();
        opis.Enabled = imaOpis;
        bezOpisa.Enabled = !imaOpis;
    };
}

// The code list holds many lists in one table, so the search key is the list name plus the code. A
// successful search leaves the table on the found row, from which the short name is read.
std::string Tfm1501002RobaRep::Jedinica() const
{
    TField* jedmj = podaci_.taRoba->FieldByName("Jedmj");
    TTable* vri = podaci_.taVri_sif;
    if (jedmj->IsNull() || !NadjiPoIndeksu(vri, "", {Variant("jedinice_mjera"), jedmj->Value()})) return "";
    return vri->FieldByName("Skr_naziv")->AsString();
}

std::string Tfm1501002RobaRep::Tarifa() const
{
    TField* porez = podaci_.taRoba->FieldByName("Porez");
    TTable* t = podaci_.taPorPromet;
    if (porez->IsNull() || !NadjiPoIndeksu(t, "", {porez->Value()})) return "";
    return "TB" + t->FieldByName("Sifra")->AsString() + " " + t->FieldByName("Stopa")->AsString() + "%";
}

// A code that is not among the partners prints as a blank, not as the bare code.
std::string Tfm1501002RobaRep::Proizvodjac() const
{
    TField* sifra = podaci_.taRoba->FieldByName("Proizvodjac");
    TTable* p = podaci_.taPartneri;
    if (sifra->IsNull() || !NadjiPoIndeksu(p, "", {sifra->Value()})) return "";
    return sifra->AsString() + " " + p->FieldByName("Naziv")->AsString();
}

}  // namespace kontaro
