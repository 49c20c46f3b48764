// The firm's employees in five sections, with their register and the picker of employee codes.
#include "kontaro/payroll/_3000100Radnici.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/DBRichEdit.h"

namespace kontaro {

namespace {
// Shows the firm's employees in a grid and edits one of them on a single long scrolling page with
// five sections. The constructor sets up the tables, columns and section bar, then NapraviEkran
// lays out the fields from top to bottom and records where each section begins, which the section
// buttons use for scrolling. Entering a new or existing record stores the old first name, and
// Provjere later compares against it to find duplicates. Deleting is refused for an employee who
// has payroll rows.
const bool registrirana = RegistrirajKlasu<Tfm3000100Radnici>("Tfm3000100Radnici");

constexpr int kNatpis = 16;  // left edge of the labels
constexpr int kPolje = 250;  // left edge of the edits
constexpr int kRed = 26;     // one line of the screen page
constexpr int kSirinaCrte = 640;

OpisRegistra OpisRadnika()
{
    OpisRegistra o;
    o.tablica = "Radnici";
    o.put = PutSkupnePar;
    o.naslov = "Popis djelatnika";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Prezime";
    o.indeks = "prezime_ime";
    // The second part of each pair is an index name, and the empty one is the primary index by
    // code. The constructor preselects entry 1, the surname.
    o.trazenje = {{"šifru", ""}, {"prezime", "prezime_ime"}};
    o.redoslijed = {{"šifri", ""}, {"prezimenu", "prezime_ime"}};
    o.brava = "_lockSkupnePar";
    o.zauzetKljuc = ZauzetKljuc::SljedeciOdbij;
    o.porukaZauzetKljuc = "Šifra već postoji, stavljam sljedeću veću...";
    o.vrstaZakljucan = "upozorenje";
    o.vrstaBrisanja = "upozorenje";
    o.pitanjeBrisanja = "Brisanje djelatnika iz evidencije?!\r\n"
                        "Ako djelatnik više nije u radnom odnosu, ne brišite ga nego označite da je prestao sa "
                        "radom!!!";
    o.odbijanjeNakonPitanja = true;
    o.zvukBrisanja = false;
    o.velicina = 2;
    return o;
}

const char* const kPogresanUnos = "Neispravan unos!";
const char* const kNemaPodatka = "Neispravan unos, niste upisali podatak";
}  // namespace

Tfm3000100Radnici::Tfm3000100Radnici(TComponent* AOwner) : TfmRegistar(AOwner, OpisRadnika())
{
    // These code tables are opened before NapraviEkran, whose code fields look up names in them.
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    OtvoriTablicu(uredjivanje_.taOpcine, PutSkupne);
    OtvoriTablicu(pregled_.taJedinice, PutSkupnePar);
    OtvoriTablicu(pregled_.taPoslovi, PutSkupnePar);
    // The edits allow 30 characters of surname and 20 of first name, which with the space makes
    // 51, so the joined name is cut to 50.
    Pregled()->OnCalcFields = [](TDataSet& d) {
        d.FieldByName("cfPrezime_ime")
            ->SetAsString(Copy(d.FieldByName("Prezime")->AsString() + " " + d.FieldByName("Ime")->AsString(), 1, 50));
    };
    // Rows read before the handler was set get their calculated name through this refresh.
    Pregled()->Refresh();
    cbTrazi->SetItemIndex(1);

    DodajStupac("Sifra", "Šifra");
    DodajStupac("Titula", "Titula");
    DodajStupac("cfPrezime_ime", "Prezime, ime");
    DodajStupac("Funkcija", "Funkcija");
    DodajStupac("Mjesto_stan", "Mjesto stanovanja");
    DodajStupac("Adresa_stan", "Adresa stanovanja");

    // The section bar above the pages: the jump buttons and the employee shown.
    paOdjeljci = MakeControl<TPanel>(this, this, "paOdjeljci", 0, 46, 700, 30);
    paOdjeljci->Align = alTop;
    paOdjeljci->BevelOuter = bvNone;
    int x = 8;
    // The position is shared by reference and moves 86 for each button, 84 of width and a gap of
    // 2. The click handler outlives this constructor, so it keeps its own copy of the section
    // number instead of a reference.
    const auto gumb = [this, &x](const char* ime, const char* natpis, int odjeljak) {
        auto* b = MakeControl<TButton>(this, paOdjeljci, ime, x, 3, 84, 24);
        b->SetCaption(natpis);
        b->TabStop = false;
        b->OnClick = [this, odjeljak](TObject*) { PrikaziOdjeljak(odjeljak); };
        x += 86;
        return b;
    };
    btOsobniTop = gumb("btOsobniTop", "&1 Osobni", 0);
    btStanovanjeTop = gumb("btStanovanjeTop", "&2 Stan", 1);
    btPosaoTop = gumb("btPosaoTop", "&3 Posao", 2);
    btDokumentiTop = gumb("btDokumentiTop", "&4 Dokumenti", 3);
    btOstaloTop = gumb("btOstaloTop", "&5 Ostalo", 4);
    lbPrezimeIme = MakeControl<TPanel>(this, paOdjeljci, "lbPrezimeIme", x + 8, 3, 260, 24);
    lbPrezimeIme->BevelOuter = bvLowered;
    lbPrezimeIme->Alignment = taLeftJustify;

    NapraviEkran();
    // The page's controls must exist by now, because the data source is handed to what stands on
    // the scroll box.
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

void Tfm3000100Radnici::NapraviEkran()
{
    // The running top of the next line. The helpers below share it by reference and move it on, so
    // the order of their calls is the order on the screen, and inserting a field shifts everything
    // after it.
    int y = 8;
    // The label ends 6 short of the edits' left edge and sits 3 lower than its line, to stand
    // level with the text in the edit.
    const auto natpis = [this](const std::string& polje, const std::string& tekst, int vrh) {
        auto* l = MakeControl<TLabel>(this, sbEkran, "lb" + polje, kNatpis, vrh + 3, kPolje - kNatpis - 6, 13);
        l->SetCaption(tekst);
        return l;
    };
    const auto polje = [&](const std::string& ime, const std::string& tekst, int sirina, int duljina) {
        natpis(ime, tekst, y);
        TDBEdit* e = DodajPolje(ime, "", kPolje, y, sirina);
        if (duljina > 0) e->MaxLength = duljina;
        y += kRed;
        return e;
    };
    const auto popis = [&](const std::string& ime, const std::string& tekst, const std::string& sifrarnik) {
        natpis(ime, tekst, y);
        PoljeSifre p = DodajSifruPopisa(ime, "", kPolje, y, sifrarnik);
        y += kRed;
        return p;
    };
    const auto sifra = [&](const std::string& ime,
                           const std::string& tekst,
                           std::function<void(const std::string&)>
                               otvori,
                           TTable* tablica) {
        natpis(ime, tekst, y);
        // Gives the name shown beside a code. An empty text, one that is not a whole number and a
        // code not in the table all give an empty name. The table pointer is copied into the
        // function, which is used long after this method has returned.
        PoljeSifre p = DodajPoljeSifre(ime, "", kPolje, y, std::move(otvori), [tablica](const std::string& s) {
            std::int64_t broj = 0;
            if (s.empty() || !TryStrToInt64(s, broj) || !NadjiPoIndeksu(tablica, "", {Variant(broj)}))
                return std::string();
            return tablica->FieldByName("Naziv")->AsString();
        });
        y += kRed;
        return p;
    };
    const auto opcina = [&](const std::string& ime, const std::string& tekst) {
        return sifra(
            ime, tekst, [](const std::string& n) { Pozovi1501100Opcine(n); }, uredjivanje_.taOpcine);
    };
    // Starts a section and, when asked, leaves a hidden marker whose top is the place to scroll
    // to. The three-letter prefix is dropped for the other names: bevPosao gives lbPosaoNaslov and
    // bvPosaoCrta. The first section needs no marker, as it begins at position 0.
    const auto odjeljak = [&](const std::string& ime, const std::string& naslov, TBevel** oznaka) {
        if (y > 8) y += 10;
        if (oznaka) {
            // A little above the heading, so that the heading shows whole at the top.
            *oznaka = MakeControl<TBevel>(this, sbEkran, ime, 0, y - 6, 2, 2);
            (*oznaka)->SetVisible(false);
        }
        auto* l = MakeControl<TLabel>(this, sbEkran, "lb" + ime.substr(3) + "Naslov", 8, y, 300, 16);
        l->SetCaption(naslov);
        l->Font().Style |= fsBold;
        auto* crta = MakeControl<TBevel>(this, sbEkran, "bv" + ime.substr(3) + "Crta", 8, y + 18, kSirinaCrte, 2);
        crta->Shape = bsTopLine;
        y += 26;
    };
    const auto kvacica = [&](const std::string& ime, const std::string& tekst, int lijevo, int vrh) {
        auto* c = MakeControl<TDBCheckBox>(this, sbEkran, "cb" + ime, lijevo, vrh, 230, 20);
        c->SetCaption(tekst);
        c->SetDataField(ime);
        return c;
    };

    odjeljak("bevOsobni", "Osobni podaci", nullptr);
    polje("Sifra", "Šifra", 80, 9)->TabStop = false;
    polje("Prezime", "Prezime", 240, 30)->OnChange = [this](TObject*) { OsvjeziZaglavlje(); };
    polje("Ime", "Ime", 160, 20)->OnChange = [this](TObject*) { OsvjeziZaglavlje(); };
    polje("Titula", "Titula", 160, 20);
    polje("Funkcija", "Funkcija", 380, 50);
    spol = popis("Spol", "Spol", "spol");
    {
        // The name box as every code field, then the maiden-name rule.
        auto prikazNaziva = spol.sifra->OnChange;
        // The earlier handler must run first: PrimijeniSpol judges by the name box, which would
        // otherwise still show the name of the previous code. It is copied because the assignment
        // replaces it.
        spol.sifra->OnChange = [this, prikazNaziva](TObject* s) {
            if (prikazNaziva) prikazNaziva(s);
            PrimijeniSpol();
        };
    }
    polje("Ime_oca", "Ime oca", 160, 20);
    polje("Djev_prezime", "Djevojačko prezime", 240, 30);
    polje("Mjesto_rodjenja", "Mjesto rođenja", 160, 20);
    opcinaRodjenja = opcina("Opcina_rodjenja", "Općina rođenja");
    polje("Datum_rodjenja", "Datum rođenja", 90, 10);
    drzavljanstvo = popis("Drzavljanstvo", "Državljanstvo", "drzavljanstvo");
    nacionalnost = popis("Nacionalnost", "Nacionalnost", "nacionalnosti");
    // The line is remembered because the next call already moves on; the button has to stand
    // beside the number of children.
    const int redDjece = y;
    polje("Broj_djece", "Broj djece", 60, 3);
    btDjeca = MakeControl<TButton>(this, sbEkran, "btDjeca", kPolje + 70, redDjece - 1, 120, 23);
    btDjeca->SetCaption("Djeca djelatnika");
    btDjeca->TabStop = false;
    btDjeca->OnClick = [this](TObject*) {
        // While browsing, the code comes from the grid's row; during an edit or a new entry it
        // comes from the record being edited. An empty code is passed as 0.
        TTable* t = Stanje() == dsBrowse ? Pregled() : Uredjivanje();
        Pozovi3000300Djeca("meni", int(SifraPolja(t->FieldByName("Sifra"))));
    };
    obiteljskoStanje = popis("Obiteljsko_stanje", "Obiteljsko stanje", "obiteljsko_stanje");
    polje("Faktor_odbitaka", "Faktor odbitaka kod plaće", 80, 12);

    odjeljak("bevStanovanje", "Podaci o stanovanju", &bevStanovanje);
    polje("Mjesto_stan", "Mjesto", 160, 20);
    polje("Adresa_stan", "Adresa", 240, 30);
    opcinaStan = opcina("Opcina_stan", "Općina");
    polje("Telefon_stan", "Telefon", 130, 15);

    odjeljak("bevPosao", "Podaci o poslu", &bevPosao);
    polje("Zanimanje", "Zanimanje", 320, 40);
    kvalifikacija = popis("Kvalifikacija", "Kvalifikacija", "kvalifikacije");
    polje("Skola", "Završena škola", 320, 40);
    jedinica = sifra(
        "Jedinica", "Poslovna jedinica", [](const std::string& n) { Pozovi1500500Jedinice(n); }, pregled_.taJedinice);
    posao = sifra(
        "Posao", "Radno mjesto 1", [](const std::string& n) { Pozovi3000200Poslovi(n); }, pregled_.taPoslovi);
    posao2 = sifra(
        "Posao2", "Radno mjesto 2", [](const std::string& n) { Pozovi3000200Poslovi(n); }, pregled_.taPoslovi);
    polje("Prvo_zaposlenje", "Datum prvog zaposlenja uopće", 90, 10);
    {
        // Two edits share one line here, so they are placed by hand and the running top moves only
        // once.
        natpis("Staz_prije_mjes", "Prethodni staž", y);
        auto* mj = MakeControl<TLabel>(this, sbEkran, "lbMjeseci", kPolje, y + 3, 50, 13);
        mj->SetCaption("Mjeseci");
        DodajPolje("Staz_prije_mjes", "", kPolje + 54, y, 50)->MaxLength = 4;
        auto* dani = MakeControl<TLabel>(this, sbEkran, "lbStaz_prije_dani", kPolje + 116, y + 3, 34, 13);
        dani->SetCaption("Dani");
        DodajPolje("Staz_prije_dani", "", kPolje + 152, y, 50)->MaxLength = 3;
        y += kRed;
    }
    polje("Datum_zaposlenja", "Datum zaposlenja u sadašnjoj firmi", 90, 10);
    kvacica("Vojska", "Regulirao vojnu obvezu", kPolje, y);
    y += kRed;
    radniOdnos = popis("Radni_odnos", "Tip radnog odnosa", "radni_odnos");
    kvacica("Prestao", "Prestao sa radnim odnosom", kPolje, y);
    y += kRed;
    prestaoNacin = popis("Prestao_nacin", "Način prestanka radnog odnosa", "prest_radnog_odnosa");
    polje("Prestao_datum", "Datum prestanka", 90, 10);

    odjeljak("bevDokumenti", "Podaci o dokumentima", &bevDokumenti);
    polje("Jmbg", "JMBG", 130, 13);
    polje("Broj_osobne", "Registarski broj osobne iskaznice", 90, 8);
    polje("Broj_radne", "Broj radne knjižice", 90, 7);
    opcinaRadne = opcina("Opcina_radne", "Općina izdavanja radne knjižice");
    polje("Broj_osig", "Osobni broj osiguranika", 110, 11);
    nacinIsplate = popis("Nacin_isplate", "Način isplate  plaće", "nacini_isplate_place");
    polje("Broj_racuna_tek", "Broj tekućeg računa", 110, 10);
    polje("Broj_racuna_knj", "Broj štedne knjižice", 110, 10);

    odjeljak("bevOstalo", "Ostalo", &bevOstalo);
    kvacica("Sindikat", "Član  sindikata", kNatpis, y);
    kvacica("Invalid2", "Invalid 2. kategorije", kPolje, y);
    y += kRed;
    kvacica("Cekanje", "Djelatnik na čekanju", kNatpis, y);
    kvacica("Invalid3", "Invalid 3. kategorije", kPolje, y);
    y += kRed;
    natpis("Zabiljeska", "Zabilješke", y);
    y += 18;
    deZabiljeska = MakeControl<TDBRichEdit>(this, sbEkran, "deZabiljeska", kNatpis, y, kSirinaCrte - 8, 240);
    deZabiljeska->SetDataField("Zabiljeska");
    // Room below the notes, so that the last section's heading can come to the top.
    y += 240;
    auto* kraj = MakeControl<TBevel>(this, sbEkran, "bvKraj", 0, y, 2, 360);
    kraj->Shape = bsSpacer;

    // The entries follow the numbers given to the section buttons, 0 to 4. They are read once all
    // is laid out, so a section added in between needs a place here and a button with the matching
    // number.
    PolozajiOdjeljaka = {0, bevStanovanje->Top(), bevPosao->Top(), bevDokumenti->Top(), bevOstalo->Top()};
}

void Tfm3000100Radnici::PrikaziOdjeljak(int odjeljak)
{
    // A number outside the sections is ignored instead of reading past the end of the list.
    if (odjeljak < 0 || odjeljak >= int(PolozajiOdjeljaka.size())) return;
    // The page is brought up first, since the request may come while the grid is showing.
    PageControl->SetActivePage(tsEkran);
    sbEkran->ScrollTo(0, PolozajiOdjeljaka[std::size_t(odjeljak)]);
}

// Runs on each change of the surname or first name, so the header follows the typing. An error
// here is swallowed so that it cannot interrupt the entry or the change of state that called it.
void Tfm3000100Radnici::OsvjeziZaglavlje()
{
    try {
        lbPrezimeIme->SetCaption(Polje("Sifra")->Text() + " " + Polje("Prezime")->Text() + " " + Polje("Ime")->Text());
    } catch (const std::exception&) {
        // the header is only a help
    }
}

void Tfm3000100Radnici::PrimijeniSpol()
{
    // The maiden name is for code 2 of "spol"; a code not in the list changes nothing.
    if (spol.naziv->Text().empty() || Stanje() == dsBrowse) return;
    // Another listed code only disables the field; a maiden name already in it is not erased.
    Polje("Djev_prezime")->SetEnabled(Trim(spol.sifra->Text()) == "2");
}

void Tfm3000100Radnici::NakonStanja(bool uredjuje)
{
    // The notes are switched here by hand. The maiden-name rule is applied again on entering an
    // edit, since it does nothing while browsing.
    deZabiljeska->ReadOnly = !uredjuje;
    if (uredjuje) PrimijeniSpol();
    OsvjeziZaglavlje();
}

void Tfm3000100Radnici::Zadano()
{
    // With an empty old first name, any first name entered counts as changed, so Provjere looks
    // for a duplicate on every new record.
    StaroIme = Variant(std::string());
    TTable* u = Uredjivanje();
    // Provjere requires listed codes for sex, type of employment and way of payment, and an empty
    // field would count as code 0. Code 1 in each spares the user from filling them in, and for
    // sex it also keeps the maiden name disabled.
    u->FieldByName("Spol")->SetAsInteger(1);
    u->FieldByName("Vojska")->SetAsBoolean(true);
    u->FieldByName("Radni_odnos")->SetAsInteger(1);
    for (const char* zastavica : {"Prestao", "Sindikat", "Cekanje", "Invalid2", "Invalid3"})
        u->FieldByName(zastavica)->SetAsBoolean(false);
    u->FieldByName("Nacin_isplate")->SetAsInteger(1);
    sbEkran->ScrollTo(0, 0);
}

void Tfm3000100Radnici::bbIzmjenaClick(TObject* Sender)
{
    // The scroll position and active page are noted before the base class acts, because starting
    // the edit may move them. An edit begun on the screen page then continues at the same place.
    const int polozaj = sbEkran->VertPosition();
    const bool naEkranu = PageControl->ActivePage() == tsEkran;
    TfmRegistar::bbIzmjenaClick(Sender);
    // If the edit did not start, the old first name and the scroll position are left alone.
    if (Stanje() != dsEdit) return;
    StaroIme = Uredjivanje()->FieldByName("Ime")->Value();
    if (naEkranu) sbEkran->ScrollTo(0, polozaj);
}

// Checks the record before it is saved, first the key and names, then the codes and dates. Each
// refusal is given the control where the correction belongs, so a new check should name its own
// field.
void Tfm3000100Radnici::Provjere()
{
    TTable* u = Uredjivanje();
    ProvjeriKljuc("Neispravan unos u polje šifra, niste upisali podatak");
    const std::string prezime = Trim(Polje("Prezime")->Text());
    const std::string ime = Trim(Polje("Ime")->Text());
    if (prezime.empty()) Odbij(kNemaPodatka, Polje("Prezime"));
    if (ime.empty()) Odbij(kNemaPodatka, Polje("Ime"));
    // A name changed only in its letters' case is the same employee's name.
    const auto tekst = [](const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); };
    // The search runs only when the surname or the first name really differs from the old one;
    // otherwise the record would find itself and be refused. Changing Horvat to HORVAT is no
    // change, while a new first name under the same surname is searched for.
    if ((AnsiUpperCase(prezime) != AnsiUpperCase(tekst(StariNaziv)) ||
         AnsiUpperCase(ime) != AnsiUpperCase(tekst(StaroIme))) &&
        PostojiKljuc(Trazenje(), "prezime_ime", {Variant(prezime), Variant(ime)}))
        Odbij("Prezime i ime već postoje", Polje("Prezime"));

    TTable* vri = uredjivanje_.taVri_sif;
    const auto popis = [&](const char* sifrarnik, const char* ime, const PoljeSifre& p) {
        // An empty code is looked up as 0, so the field is in effect required unless the list has
        // an entry 0.
        if (!UnosPopisa(vri, sifrarnik, SifraPolja(u->FieldByName(ime)))) Odbij(kPogresanUnos, p.sifra);
    };
    const auto datum = [&](const char* ime) {
        // Both the stored value and the visible text must be present, so a date cleared in the
        // edit is refused too.
        if (u->FieldByName(ime)->IsNull() || Trim(Polje(ime)->Text()).empty()) Odbij(kNemaPodatka, Polje(ime));
    };
    const auto sifra = [&](TTable* t, const char* ime, const PoljeSifre& p) {
        if (!PostojiSifra(t, SifraPolja(u->FieldByName(ime)))) Odbij(kPogresanUnos, p.sifra);
    };
    popis("spol", "Spol", spol);
    popis("radni_odnos", "Radni_odnos", radniOdnos);
    popis("nacini_isplate_place", "Nacin_isplate", nacinIsplate);
    datum("Datum_rodjenja");
    TField* faktor = u->FieldByName("Faktor_odbitaka");
    // The negated comparison refuses zero, negative and not-a-number values alike. The tax
    // calculation multiplies the monthly allowance by this factor: 1.4 with an allowance of 1000
    // gives 1400, while 0 would give none.
    if (faktor->IsNull() || !(faktor->AsFloat() > 0)) Odbij(kNemaPodatka, Polje("Faktor_odbitaka"));
    // The municipality of residence must exist because the payroll takes both the surtax rate and
    // the tax office from it.
    sifra(uredjivanje_.taOpcine, "Opcina_stan", opcinaStan);
    sifra(pregled_.taJedinice, "Jedinica", jedinica);
    datum("Datum_zaposlenja");
    // The way and date of leaving are demanded only when the employee is marked as having left.
    if (u->FieldByName("Prestao")->AsBoolean()) {
        popis("prest_radnog_odnosa", "Prestao_nacin", prestaoNacin);
        datum("Prestao_datum");
    }
    sifra(pregled_.taPoslovi, "Posao", posao);
    // The second post is optional: empty or 0 passes, but any other code must exist.
    if (SifraPolja(u->FieldByName("Posao2")) != 0) sifra(pregled_.taPoslovi, "Posao2", posao2);
}

bool Tfm3000100Radnici::MozeBrisati()
{
    // The official forms and the payroll lists go over the employees: one with
    // payroll rows must stay, or his paid wages and taxes drop out of them.
    const Variant sifra = Pregled()->FieldByName("Sifra")->Value();
    // A separate set of tables is opened for this test, so the search does not move the rows the
    // window is showing.
    TData placa;
    OtvoriTablicu(placa.taOpVrsteRada, PutSkupnePar);
    OtvoriTablicu(placa.taOpSuma, PutSkupnePar);
    // One row in either table is enough, in any period. The totals are searched only when no pay
    // row was found.
    const bool imaPlacu = placa.taOpVrsteRada->Locate("Radnik", {sifra}) || placa.taOpSuma->Locate("Radnik", {sifra});
    if (!imaPlacu) return true;
    PorukaDlg({"Upozorenje", "upozorenje"},
              {"OK"},
              "Djelatnik ima obračunate plaće i ne može se obrisati.\r\n"
              "Označite da je prestao sa radnim odnosom!");
    return false;
}

void Tfm3000100Radnici::Ispis()
{
    Pozovi3000400KadRepUpit(1);
}

}  // namespace kontaro
