// The users of the program (`korisnici`, "Korisnici programa"): register and picker in the direct
// style, on the primary index.
#include "kontaro/registers/_1500800Korisnici.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/data/Lozinke.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Keeps the user records: a grid with the type's name and a masked password, an editor, and the
// checks before a record is saved or deleted. Three free functions decide from the logged-in code
// and the record's code who may edit, delete or change login data; the form uses them to enable
// its fields and asks again when it checks the data. StaraSifra, StariNaziv and stariTip_ hold the
// values from before editing. Provjere compares the record with them, so they must be set before
// the user can type.
const bool registrirana = RegistrirajFormu(
    "Tfm1500800Korisnici", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500800Korisnici(vlasnik); });

constexpr const char* kMaska = "**********";
constexpr const char* kNemaPodatka = "Neispravan unos, niste upisali podatak";
constexpr const char* kSifraVecaOdNule = "Neispravan unos u polje šifra, šifra > 0";
constexpr const char* kPrijavuMijenjaProjektant = "Naziv i šifru drugog korisnika mijenja samo projektant!";

OpisRegistra OpisKorisnika()
{
    OpisRegistra o;
    o.tablica = "Korisnici";
    o.put = PutSkupne;
    o.naslov = "Korisnici programa";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Naziv";
    // Each pair is a label and the index searched; an empty index name means the primary one, by
    // code. The constructor preselects item 1, so the name has to stay second.
    o.trazenje = {{"šifru", ""}, {"naziv", "naziv"}};
    o.velicina = 1;
    return o;
}
}  // namespace

// Opening a record is the wider right: user 5 may open user 7 but not user 0. What he may then
// change there is narrowed by SmijePostavitiLozinku.
bool SmijeMijenjatiKorisnika(int tekuciKorisnik, int sifra)
{
    return tekuciKorisnik == 0 || sifra >= 1;
}

// The code is tested first, so code 0 is out of reach even for the designer: (0, 0) gives false,
// (0, 7) true, (5, 5) true and (5, 7) false.
bool SmijeBrisatiKorisnika(int tekuciKorisnik, int sifra)
{
    return sifra >= 1 && (tekuciKorisnik == 0 || sifra == tekuciKorisnik);
}

bool SmijePostavitiLozinku(int tekuciKorisnik, const Variant& sifra)
{
    // Null stands for a new record and is tested before the conversion to a number; whoever adds a
    // user sets his login data.
    return tekuciKorisnik == 0 || sifra.IsNull() || sifra.AsInteger() == tekuciKorisnik;
}

Tfm1500800Korisnici::Tfm1500800Korisnici(TComponent* AOwner) : TfmRegistar(AOwner, OpisKorisnika())
{
    cbTrazi->SetItemIndex(1);
    // Opened before the calculated fields are hooked up, because NazivTipa gives an empty name
    // while this table is closed.
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    pregled_.taKorisnici->OnCalcFields = [this](TDataSet&) {
        TData& d = pregled_;
        d.taKorisnicicfTip_korisnika->SetAsString(NazivTipa(d.taKorisniciTip_korisnika->Value()));
        d.taKorisnicicfLozinka->SetAsString(kMaska);
    };
    // Rows read before the handler was set are read again, now with their calculated fields.
    pregled_.taKorisnici->Refresh();
    DodajStupac("Sifra", "Šifra");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("cfTip_korisnika", "Tip korisnika");
    DodajStupac("cfLozinka", "Lozinka");
    DodajPolje("Sifra", "Šifra", 140, 12, 60);
    tipKorisnika = DodajSifruPopisa("Tip_korisnika", "Tip korisnika", 140, 40, "tip_korisnika");
    DodajPolje("Naziv", "Naziv", 140, 68, 320);
    lbLozinka = MakeControl<TLabel>(this, sbEkran, "lbLozinka", 16, 99, 120, 13);
    lbLozinka->SetCaption("Lozinka");
    edLozinka = MakeControl<TEdit>(this, sbEkran, "edLozinka", 140, 96, 160, 21);
    edLozinka->PasswordChar = '*';
    // The login's password field has the same limit; a longer password accepted here could not be
    // typed there.
    edLozinka->MaxLength = kDuljinaLozinke;
    edLozinka->TabStop = true;
    PostaviStanje();
}

// Finds the type in the shared code table by list name and code together, and moves that table's
// cursor to it. A null or unknown type gives an empty cell, not an error.
std::string Tfm1500800Korisnici::NazivTipa(const Variant& tip)
{
    if (tip.IsNull() || !pregled_.taVri_sif->Active()) return "";
    return NadjiPoIndeksu(pregled_.taVri_sif, "", {Variant("tip_korisnika"), tip})
               ? pregled_.taVri_sif->FieldByName("Naziv")->AsString()
               : std::string();
}

void Tfm1500800Korisnici::NakonStanja(bool uredjuje)
{
    // Emptied at each change of state, so that a password typed for one record cannot be saved
    // into the next.
    edLozinka->Clear();
    lbLozinka->SetVisible(uredjuje);
    edLozinka->SetVisible(uredjuje);
    const bool smije = uredjuje && SmijePostavitiLozinku(TekuciKorisnik, StaraSifra);
    edLozinka->SetEnabled(smije);
    // Renamed or given another code, a user's old name or code would be free
    // for a new user with a password of someone else's choosing.
    for (const char* polje : {"Sifra", "Naziv"}) {
        Polje(polje)->SetEnabled(smije);
        Polje(polje)->SetHint(smije ? "" : kPrijavuMijenjaProjektant);
        Polje(polje)->ShowHint = uredjuje && !smije;
    }
    // The hint about leaving the field empty suits only an edit: Provjere refuses a new user
    // without a password.
    const bool izmjena = Stanje() == dsEdit;
    edLozinka->SetHint(!smije    ? "Lozinku drugog korisnika mijenja samo projektant"
                       : izmjena ? "Nova lozinka; prazno polje zadržava dosadašnju"
                                 : "");
    edLozinka->ShowHint = uredjuje && (!smije || izmjena);
}

Variant Tfm1500800Korisnici::NoviKljuc()
{
    // A new record has no code of its own yet: any code typed is checked for uniqueness.
    Variant kljuc = TfmRegistar::NoviKljuc();
    // Null also makes SmijePostavitiLozinku true for anyone, which opens the code, name and
    // password of the new record.
    StaraSifra = Variant::Null();
    // Provjere looks a type up only when it differs from stariTip_, so a new record may keep type
    // 0 without the list having it.
    stariTip_ = Variant(0);
    return kljuc;
}

void Tfm1500800Korisnici::bbIzmjenaClick(TObject* Sender)
{
    TTable* p = Pregled();
    // An empty register and a record the user may not open both end the click without a message.
    if (p->IsEmpty()) return;
    if (!SmijeMijenjatiKorisnika(TekuciKorisnik, int(p->FieldByName("Sifra")->AsInteger()))) return;
    TfmRegistar::bbIzmjenaClick(Sender);
    // The base may not have started the edit, hence the test of the state. The old type is taken
    // here, before the user can change it.
    if (Stanje() == dsEdit) stariTip_ = Uredjivanje()->FieldByName("Tip_korisnika")->Value();
}

void Tfm1500800Korisnici::Provjere()
{
    TTable* u = Uredjivanje();
    TField* sifra = u->FieldByName("Sifra");
    // Holds the data to the same rule as the disabled fields. When user 5 edits user 7, code and
    // name must equal the old ones and only the type may differ; the focus goes to the type
    // because the other two fields are disabled.
    const bool svoj = SmijePostavitiLozinku(TekuciKorisnik, StaraSifra);
    if (!svoj && !(sifra->Value() == StaraSifra && u->FieldByName("Naziv")->Value() == StariNaziv))
        Odbij(kPrijavuMijenjaProjektant, tipKorisnika.sifra);
    if (sifra->IsNull()) Odbij(kSifraVecaOdNule, Polje("Sifra"));
    if (sifra->AsInteger() < 1) {
        if (TekuciKorisnik != 0) Odbij(kSifraVecaOdNule, Polje("Sifra"));
        PorukaDlg({"", "upozorenje"}, {"OK"}, kSifraVecaOdNule);  // the designer stores it all the same
    }
    // An unchanged code would be found as the record's own, so only a changed one is looked up.
    if (!(sifra->Value() == StaraSifra) && PostojiKljuc(Trazenje(), "", {sifra->Value()})) {
        TTable* t = Trazenje();
        t->SetIndexName("");
        // On the primary index the last record has the highest code: with 1, 2 and 9 stored, a
        // second 2 becomes 10. The save is still refused, so the user sees the new code first.
        t->Last();
        sifra->SetAsInteger(int(t->FieldByName("Sifra")->AsInteger()) + 1);
        Odbij("Šifra već postoji, stavljam sljedeću veću...", Polje("Sifra"));
    }
    TField* tip = u->FieldByName("Tip_korisnika");
    // An unchanged type is not looked up, so a user whose type has since left the list can still
    // be saved.
    if (!(tip->Value() == stariTip_) &&
        (tip->IsNull() || !PostojiKljuc(uredjivanje_.taVri_sif, "", {Variant("tip_korisnika"), tip->Value()})))
        Odbij("Neispravan unos u polje tip korisnika, ne postoji", tipKorisnika.sifra);
    const std::string naziv = u->FieldByName("Naziv")->AsString();
    if (naziv.empty()) Odbij(kNemaPodatka, Polje("Naziv"));
    const std::string stari = StariNaziv.IsNull() ? std::string() : StariNaziv.AsString();
    // Compared in upper case, a change from "ana" to "Ana" is no new name and skips a lookup that
    // could find the user's own record.
    if (AnsiUpperCase(naziv) != AnsiUpperCase(stari) && PostojiKljuc(Trazenje(), "naziv", {Variant(naziv)}))
        Odbij("Naziv korisnika već postoji", Polje("Naziv"));
    // For another user's record the password counts as empty, which leads to the branch that keeps
    // the stored digest.
    const std::string lozinka = svoj ? edLozinka->Text() : "";
    TField* zapis = u->FieldByName("Lozinka");
    if (lozinka.empty()) {
        if (u->State() == dsInsert || zapis->AsString().empty()) Odbij(kNemaPodatka, edLozinka);
        return;
    }
    zapis->SetAsString(SazetakLozinkeZaPolje(lozinka, zapis->Size()));
}

bool Tfm1500800Korisnici::MozeBrisati()
{
    const int sifra = int(Pregled()->FieldByName("Sifra")->AsInteger());
    // Comes before the question of rights, so the designer too gets this refusal for a code below
    // 1.
    if (sifra < 1) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return false;
    }
    // Deleting a user and adding him again would set his password: for
    // another user only the designer may.
    if (SmijeBrisatiKorisnika(TekuciKorisnik, sifra)) return true;
    PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Drugog korisnika briše samo projektant!");
    return false;
}

void Tfm1500800Korisnici::Ispis()
{
    // The window is opened by its registered name; the text must match the one given to
    // RegistrirajFormu there.
    pozivi::JedanProzor("Tfm1500802KorisniciRepUpit");
}

}  // namespace kontaro
