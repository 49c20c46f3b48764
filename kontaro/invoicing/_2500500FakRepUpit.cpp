// The request window of the invoicing prints: its nine tabs, their defaults,
// the linked boxes, the checks of "Is&pis" and the road to each print.
#include "kontaro/invoicing/_2500500FakRepUpit.h"

#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/Registar.h"
#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/invoicing/_2500501FakRepRacun.h"
#include "kontaro/invoicing/_2500503FakRepNarudzba.h"
#include "kontaro/invoicing/_2500504FakRepRacunkalk.h"
#include "kontaro/invoicing/_2500506FakRepRekapart.h"
#include "kontaro/invoicing/_2500507FakRepCjenicipop.h"
#include "kontaro/invoicing/_2500508FakRepNarupop.h"
#include "kontaro/invoicing/_2500509FakRepCjenici.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <memory>

namespace kontaro {

namespace {

// Collects what the user wants printed and starts the matching invoicing report. The constructor
// opens the tables, builds the tabs through the Napravi methods and fills in defaults; linked
// controls then keep codes, names and "all" boxes in step. On printing, NapraviIzvjestaj picks a
// case by the report's number, runs the Provjeri checks for that tab, gathers the controls into a
// criteria structure and hands it to Ispisi, which creates the report and keeps it alive while its
// preview is open. The checks must come before the gathering, because the gathering turns
// unreadable numbers into 0.
const bool registrirana = RegistrirajFormu(
    "Tfm2500500FakRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2500500FakRepUpit(vlasnik); });

constexpr int kSirina = 700;
constexpr int kVisina = 470;
constexpr int kPomoc = 250050000;

int Broj(const TEdit* e)
{
    // Blanks around the number are dropped, and empty or unreadable text gives 0: " 12 " becomes
    // 12, "abc" becomes 0. A 0 is therefore no proof that the user typed one; the Provjeri methods
    // have to catch a bad entry first.
    return StrToIntDef(Trim(e->Text()), 0);
}

}  // namespace

// --- building ---------------------------------------------------------------------------

namespace {

// The small factories of a tab's controls.
struct Tvornica {
    // The form is passed as the owner of the controls and the tab sheet as their parent, so
    // positions given to this factory count from the corner of the sheet.
    TForm* forma;
    TTabSheet* s;
    TLabel* Natpis(const std::string& ime, const std::string& tekst, int x, int y, int sirina = 150) const
    {
        // The label sits 3 pixels lower than the y it is given, so that a label and an edit
        // created with the same y have their texts level.
        auto* l = MakeControl<TLabel>(forma, s, ime, x, y + 3, sirina, 16);
        l->SetCaption(tekst);
        return l;
    }
    TEdit* Edit(const std::string& ime, int x, int y, int sirina) const
    {
        auto* e = MakeControl<TEdit>(forma, s, ime, x, y, sirina, 21);
        e->TabStop = true;
        return e;
    }
    TEdit* Naziv(const std::string& ime, int x, int y, int sirina) const
    {
        auto* e = MakeControl<TEdit>(forma, s, ime, x, y, sirina, 21);
        // Shows a looked-up name only. It cannot be typed into, is skipped by the Tab key and has
        // the colour of the background, so the user does not take it for an input.
        e->ReadOnly = true;
        e->TabStop = false;
        e->Color = clBtnFace;
        return e;
    }
    TButton* Gumb(const std::string& ime, int x, int y) const
    {
        auto* b = MakeControl<TButton>(forma, s, ime, x, y, 22, 21);
        b->SetCaption("...");
        b->TabStop = false;
        return b;
    }
    TCheckBox* Kvacica(const std::string& ime, const std::string& tekst, int x, int y, int sirina = 300,
                       bool ukljucena = false) const
    {
        auto* c = MakeControl<TCheckBox>(forma, s, ime, x, y, sirina, 20);
        c->SetCaption(tekst);
        c->TabStop = true;
        c->SetChecked(ukljucena);
        return c;
    }
    // A classification code's edit with its picker button, which focuses the edit first.
    TEdit* Klasifikacija(const std::string& ime, const std::string& gumb, int x, int y, int sirina) const
    {
        TEdit* e = Edit(ime, x, y, sirina);
        // The handler holds the edit's pointer alone and not the factory, which is a local of the
        // building method and long gone when the button is clicked.
        Gumb(gumb, x + sirina + 2, y)->OnClick = [e](TObject*) {
            if (e->CanFocus()) e->SetFocus();
            Pozovi1500900Klas("");
        };
        return e;
    }
    TRadioGroup* Izbor(const std::string& ime, const std::string& tekst, std::initializer_list<const char*> stavke,
                       int x, int y, int sirina, int stupci = 1) const
    {
        // The height follows the number of rows, rounded up: three choices in one column give 22 +
        // 20 * 3 = 82, three choices in three columns give (3 + 3 - 1) / 3 = 1 row and so 42.
        // NapraviDokument moves its next row by this height.
        auto* r =
            MakeControl<TRadioGroup>(forma,
                                     s,
                                     ime,
                                     x,
                                     y,
                                     sirina,
                                     22 + 20 * int((stavke.size() + std::size_t(stupci) - 1) / std::size_t(stupci)));
        r->SetCaption(tekst);
        r->Columns = stupci;
        for (const char* st : stavke) r->Items().Add(st);
        // The first choice is preselected, so a group has a valid index from the start. The checks
        // and criteria depend on the order of the items, not on their texts.
        r->SetItemIndex(0);
        r->TabStop = true;
        return r;
    }
};

// A code edit's name, looked up on every change; with a box, the box follows
// the code (ticked exactly when it is empty) and ticking the box empties the
// code. A code that is no number changes neither.
void PoveziFiltar(KontroleFiltra& f, std::function<void(const std::string&)> otvori,
                  std::function<std::string(int)> naziv)
{
    PoveziIzbornikSifre(f.sifra, f.gumb, std::move(otvori));
    // The controls' structure is captured by value, so a caller may pass a local one. The
    // assignment replaces any OnChange the edit had; code that wants to add to it must do so after
    // this call and run the earlier handler itself, as NapraviCjenici does for the customer.
    f.sifra->OnChange = [f, naziv](TObject*) {
        const std::string tekst = Trim(f.sifra->Text());
        int sifra = 0;
        if (!tekst.empty() && !TryStrToInt(tekst, sifra)) return;
        std::string ime;
        if (!tekst.empty()) {
            try {
                ime = naziv(sifra);
            } catch (const std::exception&) {
                // A failed lookup leaves the name and the box as they were, just as half-typed
                // text does.
                return;
            }
        }
        f.naziv->SetText(ime);
        // The box looks at the text alone, not at the lookup. A code that is not found empties the
        // name but still unticks the box, so the filter stays on for that code.
        if (f.svi) f.svi->SetChecked(tekst.empty());
    };
    if (f.svi)
        f.svi->OnClick = [f](TObject*) {
            // Emptying the code runs the OnChange above, which ticks the box once more. The test
            // for a non-empty code ends the circle there. Unticking the box by hand changes no
            // code.
            if (f.svi->Checked() && !f.sifra->Text().empty()) f.sifra->SetText("");
        };
}

}  // namespace

Tfm2500500FakRepUpit::Tfm2500500FakRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Fakturiranje u veleprodaji - izvještaji", kSirina, kVisina)
{
    (void)registrirana;
    pregledDrziProzor = true;
    edKopije->SetName("edBrojKopija");
    udKopije->SetName("upDownBrojKopija");
    PageControl->MultiLine = true;
    // The tables have to be open before the tabs are built: NapraviCjenici already reads the
    // stored texts and the price lists, and ZadnjiBroj reads the documents. They are opened in
    // three groups because each group has its own folder.
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPartneri, podaci_.taKorisnici}, PutSkupne);
    OtvoriTablice({podaci_.taJedinice, podaci_.taCjeniciPop}, PutSkupnePar);
    OtvoriTablice({podaci_.taIrnv, podaci_.taPred, podaci_.taNaru}, PutGodine);

    // The word has to be set before NapraviDokument, which builds the names of the tab and its
    // controls from it: "Racun" gives "pgRacun", "edRacunBroj" and so on. Changing a word changes
    // names by which controls may be looked up.
    racun.rijec = "Racun";
    predracun.rijec = "Predracun";
    narudzba.rijec = "Narudzba";
    racunkalk.rijec = "Racunkalk";
    predkalk.rijec = "Predkalk";
    // The order in which the tabs are added is the order of the cases in NapraviIzvjestaj, from 0
    // for invoices to 8 for price lists, and also of the help numbers set by PostaviPomoc. A tab
    // inserted or moved here needs both to follow.
    NapraviDokument(racun, "Ispis računa", "jedan račun sa brojem", "računi", false);
    NapraviDokument(predracun, "Ispis predračuna", "jedan predračun sa brojem", "predračuni", false);
    NapraviDokument(narudzba, "Ispis narudžbi", "jedna narudžba sa brojem", "narudžbe", false);
    NapraviDokument(racunkalk, "Popis računa-kalkulacija", "jedan račun sa brojem", "računi", true);
    NapraviDokument(predkalk, "Popis predračuna-kalkulacija", "jedan račun sa brojem", "računi", true);
    pgRacun = racun.stranica;
    pgPredracun = predracun.stranica;
    pgNarudzba = narudzba.stranica;
    pgRacunkalk = racunkalk.stranica;
    pgPredkalk = predkalk.stranica;
    // The filters go below the rows NapraviDokument has laid out. On a calculation tab its last
    // row starts at 8 + 30 + 30 + 90 + 28 + 28 + 30 = 244, so 262 has to move when a row is added
    // there.
    NapraviFiltre(pgRacunkalk, "Racunkalk", filtriRacunkalk, 262);
    NapraviRekapart();
    NapraviCjenicipop();
    NapraviNarupop();
    NapraviCjenici();

    // The pickers of the document numbers.
    const auto birac = [](KontroleDokumenta& k, void (*otvori)(const std::string&)) {
        PoveziIzbornikSifre(k.edBroj, k.btBroj, otvori);
    };
    birac(racun, Pozovi2500300RacuniVP);
    birac(racunkalk, Pozovi2500300RacuniVP);
    birac(predracun, Pozovi2500400Predracuni);
    birac(predkalk, Pozovi2500400Predracuni);
    birac(narudzba, Pozovi2500200Narudzbe);

    // Runs after the tabs are built, since it writes into their number edits. The calculation tabs
    // propose the same number as the plain ones, being fed from the same two tables.
    ZadnjiBroj(racun, podaci_.taIrnv);
    ZadnjiBroj(racunkalk, podaci_.taIrnv);
    ZadnjiBroj(predracun, podaci_.taPred);
    ZadnjiBroj(predkalk, podaci_.taPred);
    ZadnjiBroj(narudzba, podaci_.taNaru);

    PageControl->OnChange = [this](TObject*) { PostaviPomoc(); };
    PageControl->SetActivePage(pgRacun);
    // Called by hand because choosing a page from code is not a user's change of tab, and OnChange
    // cannot be relied on to follow it.
    PostaviPomoc();
}

void Tfm2500500FakRepUpit::NapraviDokument(KontroleDokumenta& k, const std::string& natpis, const char* jednina,
                                           const char* mnozina, bool kalkulacija)
{
    const std::string& n = k.rijec;
    k.stranica = DodajStranicu("pg" + n, natpis);
    const Tvornica t{this, k.stranica};
    int y = 8;
    if (kalkulacija) {
        // The chained assignment creates the edit, stores it in the structure and makes it the
        // target of the label's focus, all in one statement. The same form is used for the other
        // labelled edits.
        t.Natpis("lb" + n + "Naslov", "Naslov izvještaja", 8, y)->FocusControl = k.edNaslov =
            t.Edit("ed" + n + "Naslov", 170, y, 400);
        // The word is compared literally, so a calculation tab with any word other than
        // "Racunkalk" gets the texts for pro-formas, here and at the boxes below.
        k.edNaslov->SetText(
            std::string(n == "Racunkalk" ? "Popis računa-kalkulacija god. " : "Popis predračuna-kalkulacija god. ") +
            TekucaGodina);
        y += 30;
    }
    t.Natpis("lb" + n + "Godina", "Godina", 8, y, 60);
    k.edGodina = t.Edit("ed" + n + "Godina", 70, y, 50);
    k.edGodina->TabStop = false;
    k.edGodina->SetText(TekucaGodina);
    t.Natpis("lb" + n + "Broj", "Broj", 134, y, 36)->FocusControl = k.edBroj = t.Edit("ed" + n + "Broj", 170, y, 70);
    k.btBroj = t.Gumb("bt" + n + "Broj", 242, y);
    y += 30;
    // Both texts need to be named locals: Izbor receives bare character pointers, which must stay
    // valid until it has added the items.
    const std::string od = std::string(mnozina) + " od do broja ", doo = std::string(mnozina) + " od do datuma";
    // The positions matter: 0 is one document, 1 a range of numbers, 2 a range of dates.
    // ProvjeriDokument switches on them and Raspon passes the index on to the report.
    k.rgKriterij = t.Izbor("rg" + n + "Kriterij", "Kriterij za ispis", {jednina, od.c_str(), doo.c_str()}, 8, y, 300);
    y += k.rgKriterij->Height() + 8;
    k.cbSvi = t.Kvacica("cb" + n + "Svi", "Ispis svih dokumenata", 8, y, 300, true);
    y += 28;
    t.Natpis("lb" + n + "BrojOdDo", "Ispis od do broja", 8, y);
    k.edBrojOd = t.Edit("ed" + n + "BrojOd", 170, y, 80);
    k.edBrojDo = t.Edit("ed" + n + "BrojDo", 260, y, 80);
    y += 28;
    t.Natpis("lb" + n + "DatumOdDo", "Ispis od do datuma", 8, y);
    k.edDatumOd = t.Edit("ed" + n + "DatumOd", 170, y, 80);
    k.edDatumDo = t.Edit("ed" + n + "DatumDo", 260, y, 80);
    y += 30;
    if (kalkulacija) {
        const char* rijec = n == "Racunkalk" ? "računa" : "predračuna";
        // The heads and items boxes, like the title above, exist only on the calculation tabs,
        // where KriterijiKalk reads them without a test. It must therefore not be given the
        // controls of a plain document tab.
        k.cbGlave = t.Kvacica("cb" + n + "Glave", std::string("Uključi glave ") + rijec, 8, y, 250, true);
        k.cbStavke = t.Kvacica("cb" + n + "Stavke", std::string("Uključi stavke ") + rijec, 270, y, 250, true);
        // Items are never printed without their heads.
        k.cbGlave->OnClick = [&k](TObject*) {
            if (!k.cbGlave->Checked()) k.cbStavke->SetChecked(false);
        };
        k.cbStavke->OnClick = [&k](TObject*) {
            if (k.cbStavke->Checked()) k.cbGlave->SetChecked(true);
        };
    } else {
        k.cbOpis = t.Kvacica("cb" + n + "Opis", "Ispis dugog opisa artikla", 8, y);
    }
}

void Tfm2500500FakRepUpit::NapraviFiltre(TTabSheet* s, const std::string& n, std::array<KontroleFiltra, 4>& f, int vrh)
{
    const Tvornica t{this, s};
    struct Opis {
        const char *ime, *natpis, *kvacica, *tekst;
    };
    // The order is a contract shared with the PoveziFiltar calls below and with Filtri: 0
    // warehouse, 1 customer, 2 sales agent, 3 revenue unit. Swapping two rows would send a code to
    // the wrong criterion without any error.
    const Opis opisi[4] = {
        {"Skladiste", "Skladište", "SvaSkladista", "Uključi sva skladišta"},
        {"Kupac", "Kupac", "SviKupci", "Uključi sve kupce"},
        {"Komerc", "Komercijalista", "SviKomerc", "Uključi sve komercijaliste"},
        {"Jedinica", "Jedinica prihoda", "SveJedinice", "Uključi sve posl. jedinice"},
    };
    for (int i = 0; i < 4; ++i) {
        const Opis& o = opisi[i];
        // Rows are 28 pixels apart: with a top of 222 they stand at 222, 250, 278 and 306.
        const int y = vrh + 28 * i;
        t.Natpis("lb" + n + o.ime, o.natpis, 8, y, 110)->FocusControl = f[i].sifra =
            t.Edit("ed" + n + o.ime, 120, y, 70);
        f[i].gumb = t.Gumb("bt" + n + o.ime, 192, y);
        f[i].naziv = t.Naziv("ed" + n + o.ime + "Naziv", 218, y, 250);
        // One box of the invoices' tab keeps the spelling its callers know.
        const std::string kvacica = n == "Racunkalk" && i == 2 ? "cbRacunKalkSviKomerc" : "cb" + n + o.kvacica;
        f[i].svi = t.Kvacica(kvacica, o.tekst, 478, y, 200, true);
    }
    TTable* jedinice = podaci_.taJedinice;
    TTable* partneri = podaci_.taPartneri;
    TTable* korisnici = podaci_.taKorisnici;
    // Makes two lookups over the same table. The warehouse one accepts only units whose Tip is 2
    // and gives an empty name for others, which tells the user that the code is no warehouse; the
    // revenue unit one accepts any unit found.
    const auto jedinica = [jedinice](bool samoSkladiste) {
        return [jedinice, samoSkladiste](int sifra) -> std::string {
            if (!jedinice->FindKey({Variant(sifra)})) return "";
            if (samoSkladiste && jedinice->FieldByName("Tip")->AsInteger() != 2) return "";
            return jedinice->FieldByName("Naziv")->AsString();
        };
    };
    PoveziFiltar(f[0], Pozovi1500500Jedinice, jedinica(true));
    PoveziFiltar(f[1], Pozovi1500100Partneri, [partneri](int sifra) -> std::string {
        // FindKey moves the table's current record, so these tables serve lookups only and nothing
        // here may count on their position between two calls.
        return partneri->FindKey({Variant(sifra)}) ? partneri->FieldByName("Naziv")->AsString() : "";
    });
    PoveziFiltar(f[2], Pozovi1500800Korisnici, [korisnici](int sifra) -> std::string {
        return korisnici->FindKey({Variant(sifra)}) ? korisnici->FieldByName("Naziv")->AsString() : "";
    });
    PoveziFiltar(f[3], Pozovi1500500Jedinice, jedinica(false));
}

void Tfm2500500FakRepUpit::NapraviRekapart()
{
    pgRekapart = DodajStranicu("pgRekapart", "Rekapitulacija prodaje po artiklima");
    const Tvornica t{this, pgRekapart};
    t.Natpis("lbRekapartNaslov", "Naslov izvještaja", 8, 8, 110)->FocusControl = edRekapartNaslov =
        t.Edit("edRekapartNaslov", 120, 8, 440);
    edRekapartNaslov->SetText("Rekapitulacija prodaje po artiklima god. " + TekucaGodina);
    cbRekapartSviDatumi = t.Kvacica("cbRekapartSviDatumi", "Dokumenti cijelog razdoblja", 8, 36, 220, true);
    t.Natpis("lbRekapartDatum", "Od do datuma", 240, 36, 90);
    edRekapartDatumOd = t.Edit("edRekapartDatumOd", 330, 36, 80);
    edRekapartDatumDo = t.Edit("edRekapartDatumDo", 420, 36, 80);
    // The box is ticked only while both dates are empty. Typing just one of them unticks it, and
    // NapraviIzvjestaj then checks both dates, so an open-ended period has to be written out in
    // full.
    const auto datumi = [this](TObject*) {
        cbRekapartSviDatumi->SetChecked(edRekapartDatumOd->Text().empty() && edRekapartDatumDo->Text().empty());
    };
    edRekapartDatumOd->OnChange = datumi;
    edRekapartDatumDo->OnChange = datumi;
    // Index 0 is name, 1 code, 2 classification. ProvjeriArtikle and Artikli use the same
    // numbering to choose which pair of limits below counts; the other two pairs are ignored.
    rgRekapartKriterijArtikl = t.Izbor("rgRekapartKriterijArtikl",
                                       "Redoslijed ispisa po",
                                       {"nazivu", "šifri", "klasifikaciji, po nazivu"},
                                       8,
                                       64,
                                       500,
                                       3);
    cbRekapartSviArtikli = t.Kvacica("cbRekapartSviArtikli", "Ispis svih artikala-usluga", 8, 112, 300, true);
    t.Natpis("lbRekapartNaziv", "Ispis od do naziva", 8, 138);
    edRekapartNazivOd = t.Edit("edRekapartNazivOd", 170, 138, 180);
    edRekapartNazivDo = t.Edit("edRekapartNazivDo", 360, 138, 180);
    t.Natpis("lbRekapartSifra", "Ispis od do šifre", 8, 164);
    edRekapartSifraOd = t.Edit("edRekapartSifraOd", 170, 164, 80);
    edRekapartSifraDo = t.Edit("edRekapartSifraDo", 360, 164, 80);
    t.Natpis("lbRekapartKlas", "Ispis od do klasifikacije", 8, 190);
    edRekapartKlasOd = t.Klasifikacija("edRekapartKlasOd", "btRekapartKlasOd", 170, 190, 150);
    edRekapartKlasDo = t.Klasifikacija("edRekapartKlasDo", "btRrekapartKlasDo", 360, 190, 150);
    NapraviFiltre(pgRekapart, "Rekapart", filtriRekapart, 222);
}

void Tfm2500500FakRepUpit::NapraviCjenicipop()
{
    pgCjenicipop = DodajStranicu("pgCjenicipop", "Popis cjenika");
    const Tvornica t{this, pgCjenicipop};
    t.Natpis("lbCjenicipopNaslov", "Naslov izvještaja", 8, 8)->FocusControl = edCjenicipopNaslov =
        t.Edit("edCjenicipopNaslov", 170, 8, 400);
    edCjenicipopNaslov->SetText("Popis cjenika");
    cbCjenicipopSvi = t.Kvacica("cbCjenicipopSvi", "Ispis popisa svih cjenika", 8, 38, 300, true);
    t.Natpis("lbCjenicipopSifra", "Ispis od do cjenika", 8, 66);
    edCjenicipopSifraOd = t.Edit("edCjenicipopSifraOd", 170, 66, 80);
    edCjenicipopSifraDo = t.Edit("edCjenicipopSifraDo", 260, 66, 80);
}

void Tfm2500500FakRepUpit::NapraviNarupop()
{
    pgNarupop = DodajStranicu("pgNarupop", "Popis narudžbi");
    const Tvornica t{this, pgNarupop};
    t.Natpis("lbNarupopNaslov", "Naslov izvještaja", 8, 8)->FocusControl = edNarupopNaslov =
        t.Edit("edNarupopNaslov", 170, 8, 400);
    edNarupopNaslov->SetText("Popis narudžbi god. " + TekucaGodina);
    // Here 0 is a range of numbers and 1 a range of dates. There is no choice for a single
    // document, so the indexes are one lower than on the document tabs.
    rgNarupopKriterij = t.Izbor(
        "rgNarupopKriterij", "Kriterij za ispis", {"narudžbe od do broja ", "narudžbe od do datuma"}, 8, 38, 300);
    cbNarupopSvi = t.Kvacica("cbNarupopSvi", "Ispis svih dokumenata", 8, 112, 300, true);
    t.Natpis("lbNarupopBroj", "Ispis od do broja", 8, 140);
    edNarupopBrojOd = t.Edit("edNarupopBrojOd", 170, 140, 80);
    edNarupopBrojDo = t.Edit("edNarupopBrojDo", 260, 140, 80);
    t.Natpis("lbNarupopDatum", "Ispis od do datuma", 8, 168);
    edNarupopDatumOd = t.Edit("edNarupopDatumOd", 170, 168, 80);
    edNarupopDatumDo = t.Edit("edNarupopDatumDo", 260, 168, 80);
    // A reference to the member, not a copy, because the checks and KriterijiNarupop read the
    // supplier's controls from it later.
    KontroleFiltra& f = narupopDobavljac;
    t.Natpis("lbNarupopDobavljac", "Dobavljač", 8, 200, 110)->FocusControl = f.sifra =
        t.Edit("edNarupopDobavljac", 120, 200, 70);
    f.gumb = t.Gumb("btNarupopDobavljac", 192, 200);
    f.naziv = t.Naziv("edNarupopDobavljacNaziv", 218, 200, 250);
    f.svi = t.Kvacica("cbNarupopSviDobavljaci", "Uključi sve dobavljače", 478, 200, 200, true);
    TTable* partneri = podaci_.taPartneri;
    PoveziFiltar(f, Pozovi1500100Partneri, [partneri](int sifra) -> std::string {
        return partneri->FindKey({Variant(sifra)}) ? partneri->FieldByName("Naziv")->AsString() : "";
    });
}

void Tfm2500500FakRepUpit::NapraviCjenici()
{
    pgCjenici = DodajStranicu("pgCjenici", "Cjenici artikala-usluga");
    const Tvornica t{this, pgCjenici};
    t.Natpis("lbCjeniciNaslov", "Naslov izvještaja", 8, 4, 110)->FocusControl = edCjeniciNaslov =
        t.Edit("edCjeniciNaslov", 120, 4, 300);
    edCjeniciNaslov->SetText("Cjenik god. " + TekucaGodina);
    t.Natpis("lbCjeniciDatum", "Datum na eksternom cjeniku", 432, 4, 160)->FocusControl = edCjeniciDatum =
        t.Edit("edCjeniciDatum", 594, 4, 80);
    edCjeniciDatum->SetText(DateToStr(Date()));

    // A local is enough, since PoveziFiltar copies the pointers into its handlers and the edits
    // themselves are kept in members. No "all" box is given, because a price list must always be
    // named; the lookup then fills in the name only.
    KontroleFiltra cjenik;
    t.Natpis("lbCjeniciCjenik", "Cjenik", 8, 30, 110)->FocusControl = cjenik.sifra = edCjeniciCjenik =
        t.Edit("edCjeniciCjenik", 120, 30, 70);
    cjenik.gumb = t.Gumb("btCjeniciCjenik", 192, 30);
    cjenik.naziv = edCjeniciCjenikNaziv = t.Naziv("edCjeniciCjenikNaziv", 218, 30, 250);
    TTable* popis = podaci_.taCjeniciPop;
    PoveziFiltar(cjenik, Pozovi2500100CjeniciPop, [popis](int sifra) -> std::string {
        return popis->FindKey({Variant(sifra)}) ? popis->FieldByName("Naziv")->AsString() : "";
    });

    // Unlike the price list and the customer, the warehouse is kept in a member, since its box and
    // code are read again by the checks and by KriterijiCjen.
    KontroleFiltra& skl = cjeniciSkladiste;
    t.Natpis("lbCjeniciSkladiste", "Skladište", 8, 56, 110)->FocusControl = skl.sifra =
        t.Edit("edCjeniciSkladiste", 120, 56, 70);
    skl.gumb = t.Gumb("btCjeniciSkladiste", 192, 56);
    skl.naziv = t.Naziv("edCjeniciSkladisteNaziv", 218, 56, 250);
    skl.svi = t.Kvacica("cbCjeniciSvaSkladista", "Stanje zaliha i cijene sa svih skladišta", 478, 56, 210, true);
    TTable* jedinice = podaci_.taJedinice;
    PoveziFiltar(skl, Pozovi1500500Jedinice, [jedinice](int sifra) -> std::string {
        // Only a unit with Tip 2 counts as a warehouse, the same rule as in NapraviFiltre.
        if (!jedinice->FindKey({Variant(sifra)}) || jedinice->FieldByName("Tip")->AsInteger() != 2) return "";
        return jedinice->FieldByName("Naziv")->AsString();
    });

    KontroleFiltra kupac;
    t.Natpis("lbCjeniciKupac", "Kupac", 8, 82, 110)->FocusControl = kupac.sifra = edCjeniciKupac =
        t.Edit("edCjeniciKupac", 120, 82, 70);
    kupac.gumb = t.Gumb("btCjeniciKupac", 192, 82);
    kupac.naziv = edCjeniciKupacNaziv = t.Naziv("edCjeniciKupacNaziv", 218, 82, 250);
    TTable* partneri = podaci_.taPartneri;
    PoveziFiltar(kupac, Pozovi1500100Partneri, [partneri](int sifra) -> std::string {
        return partneri->FindKey({Variant(sifra)}) ? partneri->FieldByName("Naziv")->AsString() : "";
    });

    rgCjeniciTipCjenika =
        t.Izbor("rgCjeniciTipCjenika", "Tip cjenika", {"interni cjenik", "eksterni cjenik"}, 8, 108, 300, 2);
    // The external list is preselected before the group's OnClick exists, so the boxes created
    // below must start in the state that handler would give them: stock, cost price and margin
    // off, both texts and the exclusion of articles without a price on. A changed default has to
    // be changed in both places.
    rgCjeniciTipCjenika->SetItemIndex(1);
    rgCjeniciArtKriterij = t.Izbor("rgCjeniciArtKriterij",
                                   "Redoslijed ispisa po",
                                   {"nazivu", "šifri", "klasifikaciji, po nazivu"},
                                   318,
                                   108,
                                   370,
                                   3);
    cbCjeniciArtSvi = t.Kvacica("cbCjeniciArtSvi", "Ispis svih artikala-usluga iz cjenika", 8, 154, 300, true);
    t.Natpis("lbCjeniciArtNaziv", "Ispis od do naziva", 8, 178, 110);
    edCjeniciArtNazivOd = t.Edit("edCjeniciArtNazivOd", 120, 178, 150);
    edCjeniciArtNazivDo = t.Edit("edCjeniciArtNazivDo", 280, 178, 150);
    t.Natpis("lbCjeniciArtSifra", "Ispis od do šifre", 8, 202, 110);
    edCjeniciArtSifraOd = t.Edit("edCjeniciArtSifraOd", 120, 202, 80);
    edCjeniciArtSifraDo = t.Edit("edCjeniciArtSifraDo", 280, 202, 80);
    t.Natpis("lbCjeniciArtKlas", "Ispis od do klasifikacije", 8, 226, 110);
    edCjeniciArtKlasOd = t.Klasifikacija("edCjeniciArtKlasOd", "btCjeniciArtKlasOd", 120, 226, 130);
    edCjeniciArtKlasDo = t.Klasifikacija("edCjeniciArtKlasDo", "btCjeniciArtKlasDo", 280, 226, 130);

    t.Natpis("lbCjeniciUkljuci", "Uključi u izvještaj:", 8, 252, 200);
    cbCjeniciStanje = t.Kvacica("cbCjeniciStanje", "Stanje zaliha", 8, 270, 140);
    cbCjeniciNC = t.Kvacica("cbCjeniciNC", "Nabavnu cijenu", 150, 270, 140);
    cbCjeniciMarza = t.Kvacica("cbCjeniciMarza", "Maržu", 292, 270, 100);
    cbCjeniciAdresaKupca = t.Kvacica("cbCjeniciAdresaKupca", "Adresu kupca", 8, 290, 140);
    cbCjeniciOpisArtikla = t.Kvacica("cbCjeniciOpisArtikla", "Dugi opis artikla-usluge", 150, 290, 180);
    cbCjeniciPC = t.Kvacica("cbCjeniciPC", "Prodajnu cijenu", 332, 290, 140, true);
    t.Natpis("lbCjeniciIskljuci", "Isključi artikle:", 480, 252, 200);
    cbCjeniciStanjeNula = t.Kvacica("cbCjeniciStanjeNula", "Kojima je stanje zaliha nula", 480, 270, 210);
    cbCjeniciPCNula = t.Kvacica("cbCjeniciPCNula", "Koji nemaju prodajnu cijenu", 480, 290, 210, true);

    cbCjeniciTekstPrije = t.Kvacica("cbCjeniciTekstPrije", "Tekst prije stavaka", 8, 316, 150, true);
    edCjeniciTekstPrije = MakeControl<TRichEdit>(this, pgCjenici, "edCjeniciTekstPrije", 160, 316, 520, 40);
    edCjeniciTekstPrije->SetHint("Tekst na cjeniku prije stavaka");
    cbCjeniciTekstIza = t.Kvacica("cbCjeniciTekstIza", "Tekst iza stavaka", 8, 362, 150, true);
    edCjeniciTekstIza = MakeControl<TRichEdit>(this, pgCjenici, "edCjeniciTekstIza", 160, 362, 520, 40);
    edCjeniciTekstIza->SetHint("Tekst na cjeniku iza stavaka");
    TTable* vri = podaci_.taVri_sif;
    // The stored texts are found under "tekst_cjenici" with number 1 for the text before the items
    // and 2 for the one after. The edit is cleared first, so a text that is not stored leaves it
    // empty.
    for (auto [broj, edit] : {std::pair{1, edCjeniciTekstPrije}, std::pair{2, edCjeniciTekstIza}}) {
        edit->Clear();
        if (vri->FindKey({Variant("tekst_cjenici"), Variant(broj)}))
            edit->SetRtf(vri->FieldByName("Tekst")->AsString());
    }

    // The customer's address follows the customer; no address, no customer.
    edCjeniciKupac->OnChange = [this, prije = edCjeniciKupac->OnChange](TObject* s) {
        if (prije) prije(s);
        cbCjeniciAdresaKupca->SetChecked(!edCjeniciKupac->Text().empty());
    };
    cbCjeniciAdresaKupca->OnClick = [this](TObject*) {
        // Emptying the code runs the handler above, which unticks the box again; by then the code
        // is empty and the test stops any further round.
        if (!cbCjeniciAdresaKupca->Checked() && !edCjeniciKupac->Text().empty()) edCjeniciKupac->SetText("");
    };
    rgCjeniciTipCjenika->OnClick = [this](TObject*) {
        // Switching the type overwrites what the user ticked in these boxes. An internal list
        // turns on stock, cost price and margin and drops the texts, the exclusion of unpriced
        // articles and the customer's address. Going back to external does not bring the address
        // back by itself.
        const bool interni = rgCjeniciTipCjenika->ItemIndex() == 0;
        for (TCheckBox* c : {cbCjeniciStanje, cbCjeniciNC, cbCjeniciMarza}) c->SetChecked(interni);
        for (TCheckBox* c : {cbCjeniciTekstPrije, cbCjeniciTekstIza, cbCjeniciPCNula}) c->SetChecked(!interni);
        if (interni) cbCjeniciAdresaKupca->SetChecked(false);
    };

    // Left to the end so that the lookup handler is already in place and the name is filled in
    // with the code. With no price lists the code stays empty, and the check before printing then
    // has to catch it.
    popis->First();
    if (!popis->IsEmpty()) edCjeniciCjenik->SetText(popis->FieldByName("Sifra")->AsString());
}

void Tfm2500500FakRepUpit::ZadnjiBroj(KontroleDokumenta& k, TTable* t)
{
    // The proposed number is that of the last record in the order of the "god_broj" index, so
    // without this index another document could be proposed. The table stays on the index
    // afterwards. An empty table proposes no number.
    t->SetIndexName("god_broj");
    t->Last();
    k.edBroj->SetText(t->IsEmpty() ? std::string() : t->FieldByName("Broj")->AsString());
}

// --- the tab ------------------------------------------------------------------------------

void Tfm2500500FakRepUpit::IzaberiIzvjestaj(int izvjestaj)
{
    // The base class changes the tab; the help number is then renewed here without relying on the
    // page control to report the change.
    TfmZahtjevIzvjestaja::IzaberiIzvjestaj(izvjestaj);
    PostaviPomoc();
}

void Tfm2500500FakRepUpit::PostaviPomoc()
{
    // The help number is the base number plus the tab's position: the fourth tab, index 3, gives
    // 250050003. Without an active page the index is negative, and max brings it back to the first
    // tab's number.
    HelpContext = kPomoc + std::max(0, PageControl->ActivePageIndex());
    if (TTabSheet* s = PageControl->ActivePage()) s->HelpContext = HelpContext;
}

// --- the checks and the criteria ----------------------------------------------------------

void Tfm2500500FakRepUpit::ProvjeriDokument(const KontroleDokumenta& k)
{
    // Checks only the fields the chosen criterion uses. For a single document the year and number
    // are required even with the "all" box ticked; for the two ranges that box waives both limits.
    // A failed check must leave by an exception, since nothing is returned to the caller.
    switch (k.rgKriterij->ItemIndex()) {
        case 0:
            ProvjeriBroj(k.edGodina);
            ProvjeriBroj(k.edBroj);
            break;
        case 1:
            if (k.cbSvi->Checked()) break;
            ProvjeriBroj(k.edBrojOd);
            ProvjeriBroj(k.edBrojDo);
            break;
        case 2:
            if (k.cbSvi->Checked()) break;
            ProvjeriDatum(k.edDatumOd);
            ProvjeriDatum(k.edDatumDo);
            break;
        default: break;
    }
}

void Tfm2500500FakRepUpit::ProvjeriFiltre(const std::array<KontroleFiltra, 4>& f)
{
    // A ticked box means no restriction and needs no code. An unticked one without a usable code
    // is stopped here, because Filtar would turn it into a filter on code 0.
    for (const KontroleFiltra& filtar : f)
        if (!filtar.svi->Checked()) ProvjeriBroj(filtar.sifra);
}

void Tfm2500500FakRepUpit::ProvjeriArtikle(TRadioGroup* redoslijed, TCheckBox* svi, TEdit* nazivOd, TEdit* nazivDo,
                                           TEdit* sifraOd, TEdit* sifraDo, TEdit* klasOd, TEdit* klasDo)
{
    if (svi->Checked()) return;
    // Only the pair belonging to the chosen order is checked, the same pair Artikli hands to the
    // report. Limits typed in the other rows may stay empty or wrong without stopping the print.
    switch (redoslijed->ItemIndex()) {
        case 0:
            ProvjeriUnos(nazivOd);
            ProvjeriUnos(nazivDo);
            break;
        case 1:
            ProvjeriBroj(sifraOd);
            ProvjeriBroj(sifraDo);
            break;
        case 2:
            ProvjeriUnos(klasOd);
            ProvjeriUnos(klasDo);
            break;
        default: break;
    }
}

namespace {

RasponDokumenata Raspon(const KontroleDokumenta& k)
{
    // Gathers all three kinds of selection, whichever is chosen; kriterij and svi tell the report
    // which fields count. Texts are kept beside the numbers, so what the user typed stays
    // available even where the number has become 0.
    RasponDokumenata r;
    r.kriterij = std::max(0, k.rgKriterij->ItemIndex());
    r.svi = k.cbSvi->Checked();
    r.godinaTekst = Trim(k.edGodina->Text());
    r.brojTekst = Trim(k.edBroj->Text());
    r.godina = Broj(k.edGodina);
    r.broj = Broj(k.edBroj);
    r.brojOdTekst = Trim(k.edBrojOd->Text());
    r.brojDoTekst = Trim(k.edBrojDo->Text());
    r.brojOd = Broj(k.edBrojOd);
    r.brojDo = Broj(k.edBrojDo);
    r.datumOdTekst = Trim(k.edDatumOd->Text());
    r.datumDoTekst = Trim(k.edDatumDo->Text());
    // A date is taken over only when its text can be read; otherwise the field keeps its initial
    // value. That is normal for a criterion not in use, whose fields ProvjeriDokument does not
    // look at.
    TDateTime d = 0;
    if (TryStrToDate(r.datumOdTekst, d)) r.datumOd = d;
    if (TryStrToDate(r.datumDoTekst, d)) r.datumDo = d;
    return r;
}

FilterGlave Filtar(const KontroleFiltra& f)
{
    FilterGlave g;
    g.svi = f.svi->Checked();
    // The code is read only for an active filter; with "all" ticked it keeps its initial value, so
    // the report has to look at svi before sifra.
    if (!g.svi) g.sifra = Broj(f.sifra);
    g.naziv = f.naziv->Text();
    return g;
}

FiltriRacuna Filtri(const std::array<KontroleFiltra, 4>& f)
{
    FiltriRacuna r;
    // The positions must match the table of rows in NapraviFiltre.
    r.skladiste = Filtar(f[0]);
    r.kupac = Filtar(f[1]);
    r.komercijalista = Filtar(f[2]);
    r.jedinica = Filtar(f[3]);
    return r;
}

RasponArtikala Artikli(const TRadioGroup* redoslijed, const TCheckBox* svi, std::array<const TEdit*, 6> granice)
{
    RasponArtikala r;
    r.redoslijed = std::clamp(redoslijed->ItemIndex(), 0, 2);
    r.svi = svi->Checked();
    // The limits lie in pairs, lower then upper, in the order name, code, classification. With
    // order 1 the pair is 2 * 1 = 2 and 3, the two codes; with order 2 it is 4 and 5. The clamp
    // above keeps a group without a choice (-1) from reading outside the array.
    r.od = Trim(granice[std::size_t(2 * r.redoslijed)]->Text());
    r.doo = Trim(granice[std::size_t(2 * r.redoslijed + 1)]->Text());
    return r;
}

}  // namespace

KriterijiDokumenta Tfm2500500FakRepUpit::KriterijiIspisa(const KontroleDokumenta& k) const
{
    KriterijiDokumenta kr;
    kr.raspon = Raspon(k);
    // The long description box is made only on the plain document tabs, hence the test of the
    // pointer before it is asked.
    kr.opis = k.cbOpis && k.cbOpis->Checked();
    kr.kopije = BrojKopija();
    return kr;
}

KriterijiPopisaCjenika Tfm2500500FakRepUpit::KriterijiCjenicipop() const
{
    KriterijiPopisaCjenika kr;
    kr.naslov = edCjenicipopNaslov->Text();
    kr.svi = cbCjenicipopSvi->Checked();
    // With all price lists chosen the limits keep their initial values, so text left in the edits
    // does not reach the report.
    if (!kr.svi) {
        kr.od = Broj(edCjenicipopSifraOd);
        kr.doo = Broj(edCjenicipopSifraDo);
        kr.odTekst = Trim(edCjenicipopSifraOd->Text());
        kr.doTekst = Trim(edCjenicipopSifraDo->Text());
    }
    kr.kopije = BrojKopija();
    return kr;
}

KriterijiPopisaNarudzbi Tfm2500500FakRepUpit::KriterijiNarupop() const
{
    KriterijiPopisaNarudzbi kr;
    kr.naslov = edNarupopNaslov->Text();
    // Anything but 1, a missing choice included, counts as the range of numbers, so the branches
    // below always have a valid criterion.
    kr.kriterij = rgNarupopKriterij->ItemIndex() == 1 ? 1 : 0;
    kr.svi = cbNarupopSvi->Checked();
    // The same two text fields carry either numbers or dates, and kriterij says which. With
    // numbers the date fields keep their initial values, with dates the number fields do.
    if (!kr.svi && kr.kriterij == 0) {
        kr.brojOd = Broj(edNarupopBrojOd);
        kr.brojDo = Broj(edNarupopBrojDo);
        kr.odTekst = Trim(edNarupopBrojOd->Text());
        kr.doTekst = Trim(edNarupopBrojDo->Text());
    } else if (!kr.svi) {
        kr.odTekst = Trim(edNarupopDatumOd->Text());
        kr.doTekst = Trim(edNarupopDatumDo->Text());
        TDateTime d = 0;
        if (TryStrToDate(kr.odTekst, d)) kr.datumOd = d;
        if (TryStrToDate(kr.doTekst, d)) kr.datumDo = d;
    }
    kr.sviDobavljaci = narupopDobavljac.svi->Checked();
    if (!kr.sviDobavljaci) kr.dobavljac = Broj(narupopDobavljac.sifra);
    kr.kopije = BrojKopija();
    return kr;
}

KriterijiKalkulacije Tfm2500500FakRepUpit::KriterijiKalk(const KontroleDokumenta& k, bool filtri) const
{
    KriterijiKalkulacije kr;
    kr.naslov = k.edNaslov->Text();
    kr.glave = k.cbGlave->Checked();
    kr.stavke = k.cbStavke->Checked();
    kr.raspon = Raspon(k);
    // Only the inherited filter part is assigned, which leaves the title, range and boxes set
    // above intact. The pro-formas' tab has no filter controls and passes false, so its filters
    // stay at their initial values.
    if (filtri) static_cast<FiltriRacuna&>(kr) = Filtri(filtriRacunkalk);
    kr.kopije = BrojKopija();
    return kr;
}

KriterijiRekapitulacije Tfm2500500FakRepUpit::KriterijiRekap() const
{
    KriterijiRekapitulacije kr;
    static_cast<FiltriRacuna&>(kr) = Filtri(filtriRekapart);
    kr.naslov = edRekapartNaslov->Text();
    kr.sviDatumi = cbRekapartSviDatumi->Checked();
    kr.datumOdTekst = Trim(edRekapartDatumOd->Text());
    kr.datumDoTekst = Trim(edRekapartDatumDo->Text());
    TDateTime d = 0;
    if (TryStrToDate(kr.datumOdTekst, d)) kr.datumOd = d;
    if (TryStrToDate(kr.datumDoTekst, d)) kr.datumDo = d;
    // The six edits must be given in the order name, code, classification, each with its lower
    // limit first, because Artikli picks the pair by position and cannot notice a swap.
    kr.artikli = Artikli(rgRekapartKriterijArtikl,
                         cbRekapartSviArtikli,
                         {edRekapartNazivOd,
                          edRekapartNazivDo,
                          edRekapartSifraOd,
                          edRekapartSifraDo,
                          edRekapartKlasOd,
                          edRekapartKlasDo});
    kr.kopije = BrojKopija();
    return kr;
}

KriterijiCjenika Tfm2500500FakRepUpit::KriterijiCjen() const
{
    KriterijiCjenika kr;
    kr.naslov = edCjeniciNaslov->Text();
    kr.cjenikTekst = Trim(edCjeniciCjenik->Text());
    kr.cjenik = Broj(edCjeniciCjenik);
    kr.cjenikNaziv = edCjeniciCjenikNaziv->Text();
    kr.interni = rgCjeniciTipCjenika->ItemIndex() == 0;
    kr.svaSkladista = cjeniciSkladiste.svi->Checked();
    // Code and name of the warehouse are passed on only when one is chosen; for all warehouses the
    // fields keep their initial values.
    if (!kr.svaSkladista) {
        kr.skladisteTekst = Trim(cjeniciSkladiste.sifra->Text());
        kr.skladiste = Broj(cjeniciSkladiste.sifra);
        kr.skladisteNaziv = cjeniciSkladiste.naziv->Text();
    }
    kr.adresaKupca = cbCjeniciAdresaKupca->Checked();
    // Becomes 0 when no customer is entered. It is read whatever the state of the address box,
    // while the check before printing looks at the customer only when that box is ticked.
    kr.kupac = Broj(edCjeniciKupac);
    kr.artikli = Artikli(rgCjeniciArtKriterij,
                         cbCjeniciArtSvi,
                         {edCjeniciArtNazivOd,
                          edCjeniciArtNazivDo,
                          edCjeniciArtSifraOd,
                          edCjeniciArtSifraDo,
                          edCjeniciArtKlasOd,
                          edCjeniciArtKlasDo});
    kr.stanje = cbCjeniciStanje->Checked();
    kr.nc = cbCjeniciNC->Checked();
    kr.marza = cbCjeniciMarza->Checked();
    kr.pc = cbCjeniciPC->Checked();
    kr.opis = cbCjeniciOpisArtikla->Checked();
    kr.bezZalihe = cbCjeniciStanjeNula->Checked();
    kr.bezCijene = cbCjeniciPCNula->Checked();
    kr.tekstPrije = cbCjeniciTekstPrije->Checked();
    kr.tekstIza = cbCjeniciTekstIza->Checked();
    kr.tekstPrijeRtf = edCjeniciTekstPrije->Rtf();
    kr.tekstIzaRtf = edCjeniciTekstIza->Rtf();
    kr.datum = Trim(edCjeniciDatum->Text());
    kr.kopije = BrojKopija();
    return kr;
}

// --- printing -------------------------------------------------------------------------------

template <class Izvjestaj, class Kriteriji>
void Tfm2500500FakRepUpit::Ispisi(const Kriteriji& k)
{
    // The print lives as long as its preview; a printed run goes at once.
    auto izvjestaj = std::make_shared<Izvjestaj>(k);
    Izvjesti(static_cast<TObrazacIzvjestaja&>(*izvjestaj));
    // Only a run to the screen can leave a preview open. With none, the local pointer is the last
    // holder and the report is destroyed on return.
    Tfm0002000Preview* pregled = NaEkran() ? izvjestaj->OtvoreniPregled() : nullptr;
    if (!pregled) return;
    // The handler's own copy of the shared pointer keeps the report alive after this method
    // returns. On closing, the preview's earlier handler runs first, while the report still
    // exists, and only then is the report let go. The lambda is mutable because reset changes its
    // captured copy.
    pregled->OnDestroy = [prije = pregled->OnDestroy, izvjestaj](TObject* s) mutable {
        if (prije) prije(s);
        izvjestaj.reset();
    };
}

void Tfm2500500FakRepUpit::NapraviIzvjestaj(int izvjestaj)
{
    // In each case the checks come first and leave by an exception when an entry is wrong, so no
    // report is created from half-valid criteria. The numbers follow the order in which the
    // constructor adds the tabs; an unknown number does nothing.
    switch (izvjestaj) {
        case 0:
            ProvjeriDokument(racun);
            Ispisi<Tfm2500501FakRepRacun>(KriterijiIspisa(racun));
            return;
        case 1:
            ProvjeriDokument(predracun);
            Ispisi<Tfm2500502FakRepPredracun>(KriterijiIspisa(predracun));
            return;
        case 2:
            ProvjeriDokument(narudzba);
            Ispisi<Tfm2500503FakRepNarudzba>(KriterijiIspisa(narudzba));
            return;
        case 3:
            ProvjeriDokument(racunkalk);
            ProvjeriFiltre(filtriRacunkalk);
            Ispisi<Tfm2500504FakRepRacunkalk>(KriterijiKalk(racunkalk, true));
            return;
        case 4:
            ProvjeriDokument(predkalk);
            // No filters are checked here and false is passed, since the constructor builds the
            // filter rows for the invoices' tab and not for this one.
            Ispisi<Tfm2500505FakRepPredkalk>(KriterijiKalk(predkalk, false));
            return;
        case 5:
            // The dates, the articles and the filters are independent restrictions, each with its
            // own "all" box, so each is checked by itself. A single wrong entry among them stops
            // the print.
            if (!cbRekapartSviDatumi->Checked()) {
                ProvjeriDatum(edRekapartDatumOd);
                ProvjeriDatum(edRekapartDatumDo);
            }
            ProvjeriArtikle(rgRekapartKriterijArtikl,
                            cbRekapartSviArtikli,
                            edRekapartNazivOd,
                            edRekapartNazivDo,
                            edRekapartSifraOd,
                            edRekapartSifraDo,
                            edRekapartKlasOd,
                            edRekapartKlasDo);
            ProvjeriFiltre(filtriRekapart);
            Ispisi<Tfm2500506FakRepRekapart>(KriterijiRekap());
            return;
        case 6:
            if (!cbCjenicipopSvi->Checked()) {
                ProvjeriBroj(edCjenicipopSifraOd);
                ProvjeriBroj(edCjenicipopSifraDo);
            }
            Ispisi<Tfm2500507FakRepCjenicipop>(KriterijiCjenicipop());
            return;
        case 7:
            if (!cbNarupopSvi->Checked()) {
                // The limits checked are the ones KriterijiNarupop will read for the same index,
                // numbers for 0 and dates otherwise. The supplier is checked apart from this, as
                // it can be combined with either range.
                if (rgNarupopKriterij->ItemIndex() == 0) {
                    ProvjeriBroj(edNarupopBrojOd);
                    ProvjeriBroj(edNarupopBrojDo);
                } else {
                    ProvjeriDatum(edNarupopDatumOd);
                    ProvjeriDatum(edNarupopDatumDo);
                }
            }
            if (!narupopDobavljac.svi->Checked()) ProvjeriBroj(narupopDobavljac.sifra);
            Ispisi<Tfm2500508FakRepNarupop>(KriterijiNarupop());
            return;
        case 8:
            // The price list has no "all" box and is therefore always required. The warehouse is
            // needed only when not all are taken, the customer only when the address is to be
            // printed, and the date only for an external list, which is index 1.
            ProvjeriBroj(edCjeniciCjenik);
            if (!cjeniciSkladiste.svi->Checked()) ProvjeriBroj(cjeniciSkladiste.sifra);
            if (cbCjeniciAdresaKupca->Checked()) ProvjeriBroj(edCjeniciKupac);
            if (rgCjeniciTipCjenika->ItemIndex() == 1) ProvjeriDatum(edCjeniciDatum);
            ProvjeriArtikle(rgCjeniciArtKriterij,
                            cbCjeniciArtSvi,
                            edCjeniciArtNazivOd,
                            edCjeniciArtNazivDo,
                            edCjeniciArtSifraOd,
                            edCjeniciArtSifraDo,
                            edCjeniciArtKlasOd,
                            edCjeniciArtKlasDo);
            Ispisi<Tfm2500509FakRepCjenici>(KriterijiCjen());
            return;
        default: return;
    }
}

}  // namespace kontaro
