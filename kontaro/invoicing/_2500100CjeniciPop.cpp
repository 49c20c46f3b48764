// The firm's price lists (`cjeniciPop`, "Popis cjenika artikala i usluga").
#include "kontaro/invoicing/_2500100CjeniciPop.h"

#include "kontaro/common/Cjenici.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Sets up the register of price lists from a description of its table, orders and lock, and adds
// what a plain register lacks: the prices that belong to each list. Two price cursors are kept
// apart, the browsing one for deleting a list and the editing one for moving prices during a save.
// Provjere checks the code and the name and, as its last step, moves the prices; the delete
// handler runs its own lock and transaction.
const bool registrirana = RegistrirajKlasu<Tfm2500100CjeniciPop>("Tfm2500100CjeniciPop");

OpisRegistra OpisCjenika()
{
    OpisRegistra o;
    o.tablica = "CjeniciPop";
    o.put = PutSkupnePar;
    o.naslov = "Popis cjenika artikala i usluga";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Naziv";
    o.trazenje = {{"šifru", ""}, {"naziv ", "naziv"}};
    o.redoslijed = {{"šifri", ""}, {"nazivu", "naziv"}};
    o.imeRedoslijeda = "rgRedoslijed";
    o.brava = "_lockSkupnePar";
    // the list's row and its prices moved to a new code are one change
    o.transakcija = true;
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.velicina = 1;
    o.helpContext = 250010000;
    return o;
}
}  // namespace

Tfm2500100CjeniciPop::Tfm2500100CjeniciPop(TComponent* AOwner) : TfmRegistar(AOwner, OpisCjenika())
{
    TTable* cjenici = pregled_.taCjenici;
    cjenici->SetIndexName("sifra_artikl");
    OtvoriTablicu(cjenici, PutSkupnePar);
    uredjivanje_.taCjenici->SetIndexName("sifra_artikl");
    OtvoriTablicu(uredjivanje_.taCjenici, PutSkupnePar);

    DodajStupac("Sifra", "Cjenik");
    DodajStupac("Naziv", "Naziv");
    DodajPolje("Sifra", "Šifra", 140, 12, 60)->MaxLength = 9;
    DodajPolje("Naziv", "Naziv", 140, 40, 420)->MaxLength = 150;
    // Replaces the click handler of the register's delete button, so the prices go along with the
    // list's row.
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeCjenikaClick(s); };
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

void Tfm2500100CjeniciPop::Provjere()
{
    TTable* u = Uredjivanje();
    TField* sifra = u->FieldByName("Sifra");
    TDBEdit* deSifra = Polje("Sifra");
    const bool novi = u->State() == dsInsert;
    if (sifra->IsNull() || Trim(deSifra->Text()).empty())
        Odbij("Neispravan unos u polje šifra, niste upisali podatak", deSifra);
    // For a new list the code counts as changed; for an existing one only if it differs from the
    // code held when editing began.
    const bool promijenjena = novi || !(sifra->Value() == StaraSifra);
    // List 0 typed over with 5 gets its 0 back in the field before the refusal.
    if (!novi && promijenjena && StaraSifra.AsInteger() == 0) {
        sifra->SetAsInteger(0);
        Odbij("Šifra osnovnog cjenika 0 se ne može mijenjati...", deSifra);
    }
    TTable* t = Trazenje();
    if (promijenjena && PostojiKljuc(t, "", {sifra->Value()})) {
        // The empty index name selects the order by code, so Last stands on the highest one: with
        // lists 0, 1 and 7, a second 1 is refused and 8 is put in the field.
        t->SetIndexName("");
        t->Last();
        sifra->SetAsInteger(int(t->FieldByName("Sifra")->AsInteger()) + 1);
        Odbij("Šifra već postoji, stavljam sljedeću veću...", deSifra);
    }
    TDBEdit* deNaziv = Polje("Naziv");
    const std::string naziv = u->FieldByName("Naziv")->AsString();
    if (Trim(naziv).empty()) Odbij("Neispravan unos, niste upisali podatak", deNaziv);
    const std::string stari = novi || StariNaziv.IsNull() ? std::string() : StariNaziv.AsString();
    // Compared without regard to case, so turning "Akcija" into "AKCIJA" on the same list does not
    // trip over its own entry.
    if (AnsiUpperCase(naziv) != AnsiUpperCase(stari) && PostojiKljuc(t, "naziv", {Variant(naziv)}))
        Odbij("Naziv već postoji", deNaziv);
    // A renumbered list keeps its prices: they move with it in this save.
    if (!novi && promijenjena)
        PremjestiCijene(uredjivanje_.taCjenici, int(StaraSifra.AsInteger()), int(sifra->AsInteger()));
}

void Tfm2500100CjeniciPop::bbBrisanjeCjenikaClick(TObject*)
{
    TTable* p = Pregled();
    if (p->IsEmpty() || p->FieldByName("Sifra")->AsInteger() == 0) return;
    if (PorukaDlg({"", "obavijest"},
                  {"&Odustani", "&Briši"},
                  "Brisanje tekućeg cjenika iz popisa zajedno sa svim cijenama?!") != 2)
        return;
    if (!ZakljucajTablice({Brava()})) return;
    bool uspjelo = true;
    try {
        // the list and its prices go together or stay together
        Transakcija brisanje(p);
        // Holding the row first makes a list that is in use elsewhere fail before its prices are
        // touched.
        p->Edit();
        ObrisiCijene(pregled_.taCjenici, int(p->FieldByName("Sifra")->AsInteger()));
        p->Delete();
        brisanje.Potvrdi();
    } catch (const std::exception&) {
        uspjelo = false;
        if (p->State() != dsBrowse) p->Cancel();
    }
    // Freed before the rereads and the message, so other users do not wait until the dialog is
    // closed.
    OtkljucajTablice({Brava()});
    pregled_.taCjenici->Refresh();
    p->Refresh();
    if (!uspjelo) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return;
    }
    PustiZvuk("brisanje_jednog_zapisa");
}

void Tfm2500100CjeniciPop::Ispis()
{
    Pozovi2500500FakRepUpit(6);
}

}  // namespace kontaro
