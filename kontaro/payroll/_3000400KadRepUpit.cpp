// The staff report request window: its four tabs, their checks and the road
// of one request to its print.
#include "kontaro/payroll/_3000400KadRepUpit.h"

#include "kontaro/payroll/_3000401KadRepRadnicipop.h"
#include "kontaro/payroll/_3000402KadRepMatkarton.h"
#include "kontaro/payroll/_3000403KadRepPoslovi.h"
#include "kontaro/payroll/_3000404KadRepDjeca.h"

namespace kontaro {

namespace {
// Gathers the criteria for four staff reports and sends the chosen one to print. The constructor
// builds a page for each report, and NapraviIzvjestaj checks the range on the requested page,
// copies its controls into a KriterijiIspisa and passes that to the report class. The two employee
// pages share one builder, one check and one criteria method through KontroleDjelatnika. The
// selected print order decides which pair of range fields is checked and sent, so the check and
// the criteria method have to choose alike.
const bool registrirana = RegistrirajFormu(
    "Tfm3000400KadRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm3000400KadRepUpit(vlasnik); });

constexpr int kSirina = 619, kVisina = 384;
constexpr int kPolje = 200;
}  // namespace

Tfm3000400KadRepUpit::Tfm3000400KadRepUpit(TComponent* AOwner)
    : TfmUpitPlace(AOwner, "Kadrovska evidencija  - izvještaji", kSirina, kVisina, 300040000)
{
    OtvoriTablicu(podaci_.taVri_sif, PutSkupne);
    OtvoriTablicu(podaci_.taJedinice, PutSkupnePar);
    PageControl->TabHeight = 22;
    // The pages are added in the order of the report numbers 0 to 3 in NapraviIzvjestaj; a page
    // inserted between them would shift the ones after it.
    pgRadniciPop = DodajStranicu("pgRadniciPop", "Popis djelatnika - osnovni podaci");
    pgMatKarton = DodajStranicu("pgMatKarton", "Matični kartoni djelatnika - detaljni podaci");
    pgPoslovi = DodajStranicu("pgPoslovi", "   Popis poslova   ");
    pgDjeca = DodajStranicu("pgDjeca", "   Djeca djelatnika   ");

    // Two control names are passed whole because they do not follow the stem: "Radnicipop" would
    // give "edRadnicipopJedinicaDo", but the control is called "edRadniciPopJedinicaDo".
    radnicipop = DodajDjelatnike(pgRadniciPop,
                                 "Radnicipop",
                                 "Popis djelatnika - skraćeni podaci",
                                 "edRadniciPopJedinicaDo",
                                 "cbRadnicipopKojiRade");
    matkarton = DodajDjelatnike(
        pgMatKarton, "Matkarton", "Matični karton djelatnika", "edMatkartonJedinicaDo", "cbMatkartonKojirade");

    TTabSheet* s = pgPoslovi;
    edPosloviNaslov = Naslov(s, "edPosloviNaslov", 8, "Popis poslova");
    // The position of the items matters: 1 means by name in both KriterijiPoslova and
    // NapraviIzvjestaj, and anything else means by code.
    rgPosloviRedoslijed =
        Izbor(s, "rgPosloviRedoslijed", 8, 36, 572, 40, "Redoslijed ispisa po", {"šifri", "nazivu"}, 2);
    Natpis(s, "lbPosloviKriteriji", 8, 82, 300, "Upišite kriterije za ispis:");
    cbPosloviSvi = Kvacica(s, "cbPosloviSvi", 8, 104, 300, "Ispis svih poslova", true);
    Natpis(s, "lbPosloviNaziv", 8, 130, 190, "Ispis od do naziva");
    edPosloviNazivOd = Polje(s, "edPosloviNazivOd", kPolje, 130, 180);
    // The offset is the first field's width of 180 plus a gap of 6, so this field starts at 386.
    // The code fields are 90 wide and use 96 in the same way.
    edPosloviNazivDo = Polje(s, "edPosloviNazivDo", kPolje + 186, 130, 180);
    Natpis(s, "lbPosloviSifra", 8, 156, 190, "Ispis od do šifre");
    edPosloviSifraOd = Polje(s, "edPosloviSifraOd", kPolje, 156, 90);
    edPosloviSifraDo = Polje(s, "edPosloviSifraDo", kPolje + 96, 156, 90);

    s = pgDjeca;
    edDjecaNaslov = Naslov(s, "edDjecaNaslov", 8, "Djeca djelatnika");
    Natpis(s, "lbDjecaKriteriji", 8, 40, 300, "Upišite kriterije za ispis:");
    // This page offers no choice of order, so its one range is over the employees' codes.
    cbDjecaSvi = Kvacica(s, "cbDjecaSvi", 8, 62, 300, "Ispis djece svih djelatnika", true);
    Natpis(s, "lbDjecaSifra", 8, 88, 190, "Ispis od do šifre djelatnika");
    edDjecaSifraOd = Polje(s, "edDjecaSifraOd", kPolje, 88, 90);
    edDjecaSifraDo = Polje(s, "edDjecaSifraDo", kPolje + 96, 88, 90);

    // The first page is shown only once the controls of all four exist.
    IzaberiIzvjestaj(0);
}

KontroleDjelatnika Tfm3000400KadRepUpit::DodajDjelatnike(TTabSheet* s, const std::string& stem,
                                                         const std::string& naslov, const std::string& jedinicaDo,
                                                         const std::string& kojiRade)
{
    // The braces set every pointer to null, so a control added to the struct but not created here
    // does not hold a random address.
    KontroleDjelatnika k{};
    k.edNaslov = Naslov(s, "ed" + stem + "Naslov", 8, naslov);
    // KriterijiDjelatnika and ProvjeriDjelatnike rely on this order of items: 0 code, 1 surname, 2
    // unit.
    k.rgRedoslijed = Izbor(s,
                           "rg" + stem + "Redoslijed",
                           8,
                           36,
                           572,
                           40,
                           "Redoslijed ispisa po",
                           {"šifri", "abecedi", "poslovnoj jedinici, abecedi"},
                           3);
    Natpis(s, "lb" + stem + "Kriteriji", 8, 82, 300, "Upišite kriterije za ispis:");
    k.cbSvi = Kvacica(s, "cb" + stem + "Svi", 8, 104, 300, "Ispis svih djelatnika", true);
    Natpis(s, "lb" + stem + "Naziv", 8, 130, 190, "Ispis od do prezimena");
    k.edNazivOd = Polje(s, "ed" + stem + "NazivOd", kPolje, 130, 180);
    k.edNazivDo = Polje(s, "ed" + stem + "NazivDo", kPolje + 186, 130, 180);
    Natpis(s, "lb" + stem + "Sifra", 8, 156, 190, "Ispis od do šifre");
    k.edSifraOd = Polje(s, "ed" + stem + "SifraOd", kPolje, 156, 90);
    k.edSifraDo = Polje(s, "ed" + stem + "SifraDo", kPolje + 96, 156, 90);
    Natpis(s, "lb" + stem + "Jedinica", 8, 182, 190, "Ispis od do jedinice");
    k.edJedinicaOd = Polje(s, "ed" + stem + "JedinicaOd", kPolje, 182, 90);
    k.edJedinicaDo = Polje(s, jedinicaDo, kPolje + 96, 182, 90);
    // With the boxes as set here, a request includes employees who work and leaves out those who
    // have left.
    k.cbKojiRade = Kvacica(s, kojiRade, 8, 214, 400, "Uključi djelatnike u radnom odnosu", true);
    k.cbOtisli = Kvacica(s, "cb" + stem + "Otisli", 8, 238, 400, "Uključi djelatnike koji su otišli", false);
    return k;
}

KriterijiIspisa Tfm3000400KadRepUpit::KriterijiDjelatnika(const KontroleDjelatnika& k) const
{
    // With nothing selected the index is -1, which becomes 0 and so means order by code, as in the
    // default branch of ProvjeriDjelatnike.
    const int r = std::clamp(k.rgRedoslijed->ItemIndex(), 0, 2);
    // Only the pair that belongs to the order is passed on. With order 2 the unit fields are used,
    // and whatever stands in the surname and code fields is ignored.
    TEdit* od = r == 0 ? k.edSifraOd : r == 1 ? k.edNazivOd : k.edJedinicaOd;
    TEdit* doo = r == 0 ? k.edSifraDo : r == 1 ? k.edNazivDo : k.edJedinicaDo;
    KriterijiIspisa c = Kriteriji(k.edNaslov, k.cbSvi, r, od, doo);
    // The two employment boxes are copied even when all employees are asked for, so they work
    // independently of the range.
    c.kojiRade = k.cbKojiRade->Checked();
    c.otisli = k.cbOtisli->Checked();
    return c;
}

KriterijiIspisa Tfm3000400KadRepUpit::KriterijiPoslova() const
{
    // Compares with 1 alone, so an unselected group falls to the code range, just as it does in
    // the check made by NapraviIzvjestaj.
    return rgPosloviRedoslijed->ItemIndex() == 1
               ? Kriteriji(edPosloviNaslov, cbPosloviSvi, 1, edPosloviNazivOd, edPosloviNazivDo)
               : Kriteriji(edPosloviNaslov, cbPosloviSvi, 0, edPosloviSifraOd, edPosloviSifraDo);
}

KriterijiIspisa Tfm3000400KadRepUpit::KriterijiDjece() const
{
    return Kriteriji(edDjecaNaslov, cbDjecaSvi, 0, edDjecaSifraOd, edDjecaSifraDo);
}

void Tfm3000400KadRepUpit::ProvjeriDjelatnike(const KontroleDjelatnika& k)
{
    // With the all-employees box on, the range fields may stay empty, as they are not checked.
    if (k.cbSvi->Checked()) return;
    // The cases have to pick the same pair as KriterijiDjelatnika; otherwise one range would be
    // checked and another sent. Surnames are checked as text, units and codes as numbers.
    switch (k.rgRedoslijed->ItemIndex()) {
        case 1:
            ProvjeriUnos(k.edNazivOd);
            ProvjeriUnos(k.edNazivDo);
            break;
        case 2:
            ProvjeriBroj(k.edJedinicaOd);
            ProvjeriBroj(k.edJedinicaDo);
            break;
        default: ProvjeriBroj(k.edSifraOd); ProvjeriBroj(k.edSifraDo);
    }
}

void Tfm3000400KadRepUpit::NapraviIzvjestaj(int izvjestaj)
{
    switch (izvjestaj) {
        case 0:
            // The check comes first and returns nothing, so a refused range can keep Posalji from
            // running only by throwing.
            ProvjeriDjelatnike(radnicipop);
            Posalji<Tfm3000401KadRepRadnicipop>(KriterijiDjelatnika(radnicipop));
            break;
        case 1:
            ProvjeriDjelatnike(matkarton);
            Posalji<Tfm3000402KadRepMatkarton>(KriterijiDjelatnika(matkarton));
            break;
        case 2:
            // The jobs have their own fields outside KontroleDjelatnika, so their check is written
            // out here, with the same choice of pair as KriterijiPoslova.
            if (!cbPosloviSvi->Checked()) {
                if (rgPosloviRedoslijed->ItemIndex() == 1) {
                    ProvjeriUnos(edPosloviNazivOd);
                    ProvjeriUnos(edPosloviNazivDo);
                } else {
                    ProvjeriBroj(edPosloviSifraOd);
                    ProvjeriBroj(edPosloviSifraDo);
                }
            }
            Posalji<Tfm3000403KadRepPoslovi>(KriterijiPoslova());
            break;
        case 3:
            // The codes are required only when the box for all employees' children is off.
            if (!cbDjecaSvi->Checked()) {
                ProvjeriBroj(edDjecaSifraOd);
                ProvjeriBroj(edDjecaSifraDo);
            }
            Posalji<Tfm3000404KadRepDjeca>(KriterijiDjece());
            break;
        // A number outside 0 to 3 prints nothing and raises no message.
        default: break;
    }
}

}  // namespace kontaro
