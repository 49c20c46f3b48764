// Rows of the shared directory: the code-list catalogue with the codes the
// program reads by number, the users, the demo firm and the payment-order
// coordinates.
#include "kontaro/data/Lozinke.h"
#include "kontaro/data/PocetniPodaci.h"
#include "kontaro/data/VrsteDokumenataRobe.h"

namespace kontaro {

namespace {

// A catalogue entry: the key under which a list's values are stored, its title, and four flags
// about the fields its values use. UpisiSifrarnike copies the flags to the catalogue but does not
// consult them when it writes the values.
struct Sifrarnik {
    // The kljuc must be spelled exactly as in the value rows, here and in the payroll's data,
    // because the text is the only link between a list and its values.
    const char *kljuc, *naziv;
    // The table below fills these by position, so two exchanged flags would compile unnoticed. For
    // dokum_gk the values true, true, false, true mean a short name, an account, no text and a
    // type.
    bool skrNaziv, konto, tekst, tip;
};

// Every list the program uses; the title is its menu caption.
const Sifrarnik kSifrarnici[] = {
    {"auto_konta", "Konta za automatsko kontiranje", false, true, false, false},
    {"djelatnost", "Popis djelatnosti", false, false, false, false},
    {"dokum_blag", "Blagajničko poslovanje", true, false, false, false},
    {"dokum_dob", "Saldakonti dobavljača", true, false, false, false},
    {"dokum_gk", "Glavna knjiga", true, true, false, true},
    {"dokum_kup", "Saldakonti kupaca", true, false, false, false},
    {"dokum_rob", "Robno poslovanje", true, false, false, false},
    {"drzavljanstvo", "Državljanstvo", false, false, false, false},
    {"jedinice_mjera", "Jedinice mjera", true, false, false, false},
    {"kvalifikacije", "Kvalifikacije djelatnika", true, false, false, false},
    {"modeli_pozivnih_oznaka", "Osnovni modeli pozivnih oznaka", false, false, false, false},
    {"nacini_isplate_place", "Načini isplate plaće", false, false, false, false},
    {"nacini_placanja", "Načini plačanja", false, false, false, false},
    {"nacionalnosti", "Nacionalnosti", false, false, false, false},
    {"naziv_predracuna", "Naziv predračuna kod ispisa", false, false, false, false},
    {"obiteljsko_stanje", "Obiteljsko stanje", false, false, false, false},
    {"osnove_placanja", "Osnove plaćanja", false, false, false, false},
    {"porezne_ispostave", "Ispostave poreznih uprava", false, false, false, false},
    {"porezni_obveznik", "Porezni obveznik prema PDV-u", false, false, false, false},
    {"prest_radnog_odnosa", "Način prestanka radnog odnosa", false, false, false, false},
    {"radni_odnos", "Tip radnog odnosa", false, false, false, false},
    {"skupina_rada", "Skupine rada", false, false, false, false},
    {"spol", "Spol", false, false, false, false},
    {"tekst_adresa_posiljaoca", "Tekst adrese pošiljoca na dokumentima", false, false, true, false},
    {"tekst_cjenici", "Tekstovi na cjenicima", false, false, true, false},
    {"tekst_izvod_saldakonti", "Tekstovi na izvodima otvorenih stavaka", false, false, true, false},
    {"tekst_narudzba", "Tekstovi na narudžbama", false, false, true, false},
    {"tekst_racunivp", "Tekstovi na računima i predračunima", false, false, true, false},
    {"tekst_radninalog", "Tekstovi na radnim nalozima", false, false, true, false},
    {"tekst_skladdok", "Tekstovi na kraju ispisa skladišnih dokumenata", false, false, true, false},
    {"tip_doprinosa", "Tipovi doprinosa", false, false, false, false},
    {"tip_ira", "Tipovi knjiga I-RA", false, false, false, false},
    {"tip_ira_unos", "Načini automatskog unosa u I-RA", false, false, false, false},
    {"tip_korisnika", "Tip korisnika programa", false, false, false, false},
    {"tip_obracuna", "Tipovi obračuna", false, false, false, false},
    {"tip_rada", "Tipovi vrsta rada", false, false, false, false},
    {"tip_ura", "Tipovi knjiga U-RA", false, false, false, false},
    {"tip_ura_unos", "Načini automatskog unosa u U-RA", false, false, false, false},
    {"tipirnv", "Tipovi izlaznog računa za kontiranje prihoda", false, true, false, false},
    {"tipovi_kamatnih_stopa", "Tipovi kamatnih stopa", false, false, false, false},
    {"tipzavrac", "Tipovi korisničkih izvještaja", false, false, false, false},
    {"valuta", "Popis valuta", true, false, false, false},
    {"vezne_oznake_virmana", "Vezne oznake virmana", false, false, false, false},
    {"vrste_tecaja", "Vrste tečaja", false, false, false, false},
    {"zemlja", "Popis zemalja", false, false, false, false},
    {"zupanije", "Popis županija", false, false, false, false},
};

// One value of a code list, with the extra fields some lists use. The payroll's data has its own
// struct of the same name; both sit in unnamed namespaces, so they do not clash as long as the two
// sources are compiled separately.
struct Vrijednost {
    const char* kljuc;
    // Unique only within its kljuc. Gaps are allowed: dokum_gk goes from 2 to 10, then to 20 and
    // 51.
    int sifra;
    const char* naziv;
    // An empty string, not a null pointer, stands for no short name, so the field is written for
    // every row.
    const char* skrNaziv;
    // Zero except for the bank statement, dokum_gk number 20, which has 1.
    int tip;
    // The account number as text, empty where the value has none. For example, dokum_gk number 10,
    // Blagajna, carries "1020" and number 1, Početno stanje, carries nothing.
    const char* konto;
};

// Codes the program reads by number come protected; the rest are a start users may change.
const Vrijednost kVrijednosti[] = {
    {"dokum_gk", 1, "Početno stanje", "PS", 0, ""},
    {"dokum_gk", 2, "Temeljnica", "TEM", 0, ""},
    {"dokum_gk", 10, "Blagajna", "BLA", 0, "1020"},
    {"dokum_gk", 20, "Izvod banke", "IZV", 1, "1000"},
    {"dokum_gk", 51, "Izlazni računi i obavijesti kupcima", "IRA", 0, ""},
    {"dokum_gk", 52, "Plaćanja kupaca", "PLK", 0, ""},
    {"dokum_gk", 53, "Ulazni računi i obavijesti dobavljača", "URA", 0, ""},
    {"dokum_gk", 54, "Plaćanja dobavljačima", "PLD", 0, ""},
    {"dokum_gk", 55, "Ulaz robe", "UL", 0, ""},
    {"dokum_gk", 56, "Izlaz robe", "IZ", 0, ""},
    {"dokum_blag", 1, "Uplatnica", "UPL", 0, ""},
    {"dokum_blag", 2, "Isplatnica", "ISP", 0, ""},
    {"auto_konta", 1, "Kupci u zemlji", "", 0, "1200"},
    {"auto_konta", 7, "Obveza za PDV", "", 0, "2400"},
    {"tipirnv", 1, "Prihod od prodaje robe", "", 0, "7600"},
    {"tipirnv", 2, "Prihod od usluga", "", 0, "7500"},
    {"tipirnv", 3, "Ostali prihodi", "", 0, "7800"},
    {"naziv_predracuna", 1, "Predračun", "", 0, ""},
    {"tekst_adresa_posiljaoca", 1, "Adresa pošiljaoca 1", "", 0, ""},
    {"tekst_adresa_posiljaoca", 2, "Adresa pošiljaoca 2", "", 0, ""},
    {"tekst_cjenici", 1, "Tekst prije cjenika", "", 0, ""},
    {"tekst_cjenici", 2, "Tekst iza cjenika", "", 0, ""},
    {"tekst_izvod_saldakonti", 1, "Kupci: tekst prije stavaka", "", 0, ""},
    {"tekst_izvod_saldakonti", 2, "Kupci: tekst iza stavaka", "", 0, ""},
    {"tekst_izvod_saldakonti", 3, "Dobavljači: tekst prije stavaka", "", 0, ""},
    {"tekst_izvod_saldakonti", 4, "Dobavljači: tekst iza stavaka", "", 0, ""},
    {"tekst_narudzba", 1, "Tekst prije stavaka narudžbe", "", 0, ""},
    {"tekst_narudzba", 2, "Tekst iza stavaka narudžbe", "", 0, ""},
    {"tekst_racunivp", 1, "Tekst prije stavaka", "", 0, ""},
    {"tekst_racunivp", 2, "Tekst iza stavaka", "", 0, ""},
    {"tekst_radninalog", 1, "Opis radnog naloga", "", 0, ""},
    {"tekst_skladdok", 11, "Potpisi na računu", "", 0, ""},
    {"tip_korisnika", 1, "Projektant", "", 0, ""},
    {"tip_korisnika", 2, "Korisnik programa", "", 0, ""},
    {"nacini_isplate_place", 1, "Gotovina", "", 0, ""},
    {"nacini_isplate_place", 2, "Tekući račun", "", 0, ""},
    {"nacini_isplate_place", 3, "Štedna knjižica", "", 0, ""},
    {"radni_odnos", 1, "Stalni radni odnos", "", 0, ""},
    {"spol", 1, "Muški", "M", 0, ""},
    {"spol", 2, "Ženski", "Ž", 0, ""},
    {"porezni_obveznik", 1, "Obveznik PDV-a", "", 0, ""},
    {"porezni_obveznik", 2, "Nije obveznik PDV-a", "", 0, ""},
    {"tip_ira", 1, "Za isporučena dobra i usluge", "", 0, ""},
    {"tip_ira", 2, "Za primljene predujmove", "", 0, ""},
    {"tip_ira", 3, "Za vlastitu potrošnju", "", 0, ""},
    {"tip_ira_unos", 1, "Osnovica i porez po stopi", "", 0, ""},
    {"tip_ira_unos", 2, "Osnovica i porez na potrošnju", "", 0, ""},
    {"tip_ira_unos", 3, "Nepodložno oporezivanju", "", 0, ""},
    {"tip_ira_unos", 4, "Oslobođeno - izvoz", "", 0, ""},
    {"tip_ira_unos", 5, "Oslobođeno - ostalo", "", 0, ""},
    {"tip_ura", 1, "Za primljena dobra i usluge", "", 0, ""},
    {"tip_ura", 2, "Za dane predujmove", "", 0, ""},
    {"tip_ura", 3, "Za uvezena dobra", "", 0, ""},
    {"tip_ura", 4, "Za vlastitu potrošnju", "", 0, ""},
    {"tip_ura_unos", 1, "Osnovica i porez po stopi", "", 0, ""},
    {"tip_ura_unos", 2, "Osnovica i porez koji se ne može odbiti", "", 0, ""},
    {"dokum_kup", 1, "Račun", "Račun", 0, ""},
    {"dokum_kup", 2, "Knjižna obavijest", "OKI", 0, ""},
    {"dokum_kup", 3, "Uplata", "Uplata", 0, ""},
    {"dokum_kup", 4, "Storno", "Storno", 0, ""},
    {"dokum_dob", 1, "Račun", "Račun", 0, ""},
    {"dokum_dob", 2, "Knjižna obavijest", "OKu", 0, ""},
    {"dokum_dob", 3, "Isplata", "Isplata", 0, ""},
    {"dokum_dob", 4, "Storno", "Storno", 0, ""},
    {"valuta", 1, "Euro", "EUR", 0, ""},
    {"valuta", 2, "Američki dolar", "USD", 0, ""},
    {"vrste_tecaja", 1, "Srednji tečaj", "", 0, ""},
    {"zemlja", 1, "Hrvatska", "HR", 0, ""},
    {"nacini_placanja", 1, "Virman", "", 0, ""},
    {"nacini_placanja", 2, "Gotovina", "", 0, ""},
    {"jedinice_mjera", 1, "komad", "kom", 0, ""},
    {"jedinice_mjera", 2, "kilogram", "kg", 0, ""},
    {"jedinice_mjera", 3, "metar", "m", 0, ""},
    {"jedinice_mjera", 4, "litra", "l", 0, ""},
    {"jedinice_mjera", 5, "sat", "h", 0, ""},
};

}  // namespace

// Fills the catalogue from kSifrarnici, then the values from kVrijednosti, and last the stock
// document kinds from VrsteDokumenataRobe. The payroll's lists get only their catalogue rows here;
// their values come from UpisiPodatkePlace. Rows are appended without a check for existing ones,
// so a repeated run would try to add them again.
void UpisiSifrarnike(const std::string& direktorij)
{
    // vri serves both value loops below. UpisiPodatkePlace writes to a table of the same name, but
    // under other keys, so the two sets of rows do not overlap.
    TablicaZaUpis pop(direktorij, "pop_sif.db"), vri(direktorij, "vri_sif.db");
    // A list can be in the catalogue without any starting values: djelatnost gets a row here and
    // none from kVrijednosti. The protection flags, Korisnik_prvi and HelpContext are the same for
    // every list, which is why they are not part of Sifrarnik.
    for (const Sifrarnik& s : kSifrarnici)
        pop.Red({{"Sifrarnik", s.kljuc},
                 {"Naziv", s.naziv},
                 {"Lskr_naziv", s.skrNaziv},
                 {"Lkonto", s.konto},
                 {"Ltekst", s.tekst},
                 {"LTip", s.tip},
                 {"Korisnik_prvi", 1},
                 {"Zasticen_unos", false},
                 {"Zasticen_izmjena", false},
                 {"Zasticen_brisanje", false},
                 {"HelpContext", 0}});
    // Nothing checks that v.kljuc is in the catalogue; a misspelled key would store values under a
    // list the catalogue does not have. The rows for dokum_rob are absent from kVrijednosti on
    // purpose of keeping one source for them, and adding them there as well would duplicate the
    // numbers written by the next loop.
    for (const Vrijednost& v : kVrijednosti)
        vri.Red({{"Sifrarnik", v.kljuc},
                 {"Sifra", v.sifra},
                 {"Naziv", v.naziv},
                 {"Skr_naziv", v.skrNaziv},
                 {"Tip", v.tip},
                 {"Konto", v.konto},
                 {"Zasticen", true}});
    // The stock document kinds, by their own table: the windows and prints read them by number.
    for (const VrstaDokumentaRobe& v : VrsteDokumenataRobe())
        vri.Red({{"Sifrarnik", "dokum_rob"},
                 {"Sifra", v.vrsta},
                 {"Naziv", std::string(v.naziv)},
                 {"Skr_naziv", std::string(v.skrNaziv)},
                 {"Tip", 0},
                 {"Konto", ""},
                 {"Zasticen", true}});
}

// Writes the two starting users, with passwords taken from the installation settings, and the demo
// firm as a partner. Several fields hold numbers from the code lists written by UpisiSifrarnike,
// so those lists and these rows have to agree.
void UpisiKorisnikeIPartnere(const std::string& direktorij, const PostavkeInstalacije& postavke)
{
    TablicaZaUpis korisnici(direktorij, "korisnici");
    // The user's number and the user's type are separate numberings. User 0 has type 1, Projektant
    // in the tip_korisnika list, and user 1 below has type 2, Korisnik programa.
    korisnici.Red({{"Sifra", 0},
                   {"Tip_korisnika", 1},
                   {"Naziv", "Projektant"},
                   {"Lozinka", SazetakLozinke(postavke.lozinkaProjektanta)}});
    // The Lozinka field receives the result of SazetakLozinke, as for the first user, so whatever
    // compares passwords later must work with that form and not with the text from the settings.
    korisnici.Red({{"Sifra", 1},
                   {"Tip_korisnika", 2},
                   {"Naziv", "Korisnik"},
                   {"Lozinka", SazetakLozinke(postavke.lozinkaKorisnika)}});

    // The firm's number comes from kDemoFirma instead of a literal, so this row follows the
    // constant if it changes.
    TablicaZaUpis partneri(direktorij, "partneri");
    // Zemlja 1 is Hrvatska in the zemlja list and Porezni_obveznik 1 is Obveznik PDV-a in its own
    // list; renumbering either list would change what this row says. The postal code, registration
    // number and account are text, which keeps leading zeros and the hyphen.
    partneri.Red({{"Sifra", kDemoFirma},
                  {"Naziv", "Demo d.o.o."},
                  {"Ptt", "10000"},
                  {"Mjesto", "Zagreb"},
                  {"Ulica", "Ilica 1"},
                  {"Zemlja", 1},
                  {"Telefon", "01 1234 567"},
                  {"Maticni_broj", "1234567"},
                  {"Ziro_racun1", "2360000-1101234567"},
                  {"Rabat", 0.0},
                  {"Porezni_obveznik", 1}});
}

// Writes one row per form field for each of two coordinate sets: 22 fields in 2 sets make 44 rows.
// The starting positions are equal, but each set has its own rows, so one can be adjusted without
// moving the other.
void UpisiKoordinateVirmana(const std::string& direktorij)
{
    // Both sets start at the form's layout positions (left, top).
    struct Polje {
        // Goes to the Polje field and has to be unique within the list, since together with the
        // set's name it identifies a row.
        const char* ime;
        // Left comes before top here, while the row below names Top first. The entry for jedinica,
        // 31 and 30, is stored as Left 31 and Top 30.
        int lijevo, vrh;
    };
    // Fields meant to share a line may still differ slightly in height: sif2 has top 154 and sif3
    // has 155.
    const Polje polja[] = {
        {"jedinica", 31, 30},      {"nateret1", 180, 58},     {"nateret2", 24, 77},      {"nateret3", 24, 96},
        {"zironateret", 337, 78},  {"nacinizvr", 583, 78},    {"pozbrojzad1", 370, 111}, {"pozbrojzad2", 410, 111},
        {"svrha1", 109, 140},      {"svrha2", 26, 159},       {"svrha3", 26, 177},       {"sif1", 514, 154},
        {"sif2", 550, 154},        {"sif3", 583, 155},        {"iznos", 422, 186},       {"ukorist1", 88, 220},
        {"ukorist2", 29, 238},     {"ukorist3", 29, 255},     {"ziroukorist", 342, 237}, {"pozbrojodo1", 379, 266},
        {"pozbrojodo2", 419, 267}, {"mjestodatum", 395, 313},
    };
    TablicaZaUpis obrasci(direktorij, "obrasci.db");
    // Sifra holds the set's name as text in this table, not a number as in the code lists.
    for (const char* skup : {"virmani_tip1", "virmani_tip2"})
        for (const Polje& p : polja)
            obrasci.Red({{"Sifra", skup}, {"Polje", p.ime}, {"Top", p.vrh}, {"Left", p.lijevo}});
}

}  // namespace kontaro
