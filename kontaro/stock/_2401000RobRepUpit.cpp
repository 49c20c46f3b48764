// The stock report request dialog: its twelve tabs, their defaults and
// proposals, the look-ups and pickers, the checks, and the road of one
// request to its report.
#include "kontaro/stock/_2401000RobRepUpit.h"

#include "kontaro/common/StavkaTemeljnice.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/stock/_2401001RobRepDnevnik.h"
#include "kontaro/stock/_2401002RobRepKartice.h"
#include "kontaro/stock/_2401003RobRepPrometi.h"
#include "kontaro/stock/_2401004RobRepTemeljnice.h"
#include "kontaro/stock/_2401007RobRepArtikli.h"
#include "kontaro/stock/_2401010RobRepPopisdok.h"
#include "kontaro/stock/_2401011RobRepNalozi.h"
#include "kontaro/stock/_2401012RobRepIspisdok.h"
#include "kontaro/stock/_2401013RobRepKalk.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// The flag exists for its initialiser, which runs at program start and enters the form under its
// class name. The creator hands back a bare pointer because the form belongs to the owner passed
// in, as components do in the VCL.
const bool registrirana = RegistrirajFormu(
    "Tfm2401000RobRepUpit", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2401000RobRepUpit(vlasnik); });

// The tab builders below place controls by fixed coordinates that fit this width, the widest rows
// ending at 590, so a narrower window would cut them off.
constexpr int kSirina = 619, kVisina = 400;
constexpr int kDesno = 312;  // the right column of the two-column tabs

// Reads a date without complaining. CitajOdDo calls it even when an "all" box is ticked and the
// bounds have passed no check, so a blank or half-typed date must not raise an error here; d
// starts at 0 for that case.
TDateTime Datum(const std::string& tekst)
{
    TDateTime d = 0;
    TryStrToDate(Trim(tekst), d);
    return d;
}

// Turns the opening key into the start text for a picker, encoded as UTF-8 because a key such as
// "č" takes more than one byte. Key 0 gives an empty text, the same value the "..." buttons pass.
std::string TekstTipke(char32_t tipka)
{
    std::string nacin;
    if (tipka != 0) AppendUtf8(nacin, tipka);
    return nacin;
}

// A key that opens the picker: the picker is opened with it and the key is gone.
template <class Otvori>
void NaTipkuIzbornik(TEdit* ed, Otvori otvori)
{
    // The handler runs long after this function has returned, so it holds its own copy of the
    // opener rather than a reference.
    ed->OnKeyPress = [otvori](TObject*, TChar& tipka) {
        // The test gets a copy, so a key that doesn't open the picker reaches the edit exactly as
        // it was typed.
        TChar t = tipka;
        if (!TipkaOtvaraIzbornik(t)) return;
        const std::string nacin = TekstTipke(t);
        // In the VCL a key set to 0 in OnKeyPress is dropped by the edit. It is cleared before the
        // picker opens, so the letter doesn't land in the code field as well.
        tipka = 0;
        otvori(nacin);
    };
}

// For the name fields beside a code: the look-ups fill them, so the user can't type there and Tab
// skips them. The edit is returned so that the call can wrap DodajPolje.
TEdit* SamoCitanje(TEdit* ed)
{
    ed->ReadOnly = true;
    ed->TabStop = false;
    return ed;
}

// The bounds of the order in use into the record, as typed and as read: two numbers into
// the record's fields `od` and `doo`, or two dates.
template <class K>
void CitajOdDo(K& k, int K::*od, int K::*doo, bool brojevi, const TEdit* brojOd, const TEdit* brojDo,
               const TEdit* datumOd, const TEdit* datumDo)
{
    // The typed text is kept beside the parsed value, both from the pair in use. The records name
    // their number fields differently (odKnjizenja, odBroja), hence the member pointers, while
    // odTekst, doTekst, odDatuma and doDatuma must exist in every K passed here.
    k.odTekst = (brojevi ? brojOd : datumOd)->Text();
    k.doTekst = (brojevi ? brojDo : datumDo)->Text();
    // Just one pair of values is written; the other keeps what the record started with. With
    // numbers in use and "1" and "999999" typed, the two number fields are set and the dates stay
    // untouched, so a reader of the record has to look at its order or criterion first.
    if (brojevi) {
        k.*od = TekstUBroj(k.odTekst);
        k.*doo = TekstUBroj(k.doTekst);
    } else {
        k.odDatuma = Datum(k.odTekst);
        k.doDatuma = Datum(k.doTekst);
    }
}
}  // namespace

// The order matters: NapraviStranice creates the controls and hooks their handlers, and FormCreate
// then opens the tables and writes the defaults into those controls. Swapped, FormCreate would
// work on controls that don't exist yet.
Tfm2401000RobRepUpit::Tfm2401000RobRepUpit(TComponent* AOwner)
    : TfmZahtjevIzvjestaja(AOwner, "Robno knjigovodstvo - izvještaji", kSirina, kVisina)
{
    DonjiPanelKaoKodIzvjestaja();
    // Twelve captions don't fit in one row at this width, so the tabs wrap into several rows.
    PageControl->MultiLine = true;
    PageControl->TabHeight = 22;
    NapraviStranice();
    FormCreate();
}

Tfm2401000RobRepUpit::~Tfm2401000RobRepUpit() = default;

// --- building the tabs ---------------------------------------------------------------

KontroleSkladista Tfm2401000RobRepUpit::DodajSkladiste(TTabSheet* s, const std::string& stem, int y)
{
    // The group is built in a local and returned by value. Its OnChange is therefore left unset
    // here: NapraviStranice hooks it once the group sits in its final member, whose address stays
    // valid as long as the form.
    KontroleSkladista k;
    DodajNatpis(s, "lb" + stem + "Skladiste", 8, y, 90, "Skladište");
    k.edSifra = DodajPolje(s, "ed" + stem + "Skladiste", 100, y, 60);
    k.btIzbor = MakeControl<TButton>(this, s, "bt" + stem + "Skladiste", 162, y, 22, 21);
    k.btIzbor->SetCaption("...");
    k.edNaziv = SamoCitanje(DodajPolje(s, "ed" + stem + "SkladisteNaziv", 188, y, 300));
    // The handlers capture the edit itself and not k, which is gone when this method returns.
    TEdit* ed = k.edSifra;
    NaTipkuIzbornik(ed, [](const std::string& nacin) { Pozovi1500500Jedinice(nacin); });
    k.btIzbor->OnClick = [ed](TObject*) {
        // Focus moves to the code field first, so the picker opens in the same situation as when a
        // key in that field opens it.
        ed->SetFocus();
        Pozovi1500500Jedinice("");
    };
    return k;
}

// Builds the "only this document" group. A code typed here doesn't tick cbSamo: the box stays the
// user's choice, and the checks look at the code just when it is ticked. As with the warehouse
// group, OnChange is hooked later by NapraviStranice.
KontroleVrste Tfm2401000RobRepUpit::DodajVrstu(TTabSheet* s, const std::string& stem, int x, int y)
{
    KontroleVrste k;
    k.cbSamo = DodajKvacicu(s, "cb" + stem + "Dokument", x, y, 290, "U izvještaj uključi samo navedeni dokument");
    k.edSifra = DodajPolje(s, "ed" + stem + "Dokument", x, y + 24, 40);
    k.btIzbor = MakeControl<TButton>(this, s, "bt" + stem + "Dokument", x + 42, y + 24, 22, 21);
    k.btIzbor->SetCaption("...");
    k.edNaziv = SamoCitanje(DodajPolje(s, "ed" + stem + "NazivDokumenta", x + 68, y + 24, 206));
    TEdit* ed = k.edSifra;
    // "dokum_rob" is the list that NazivVrste searches and FormCreate loads into the document
    // combos, so the three have to agree on it.
    NaTipkuIzbornik(ed, [](const std::string& nacin) { Pozovi0001700Vri_sif("dokum_rob", nacin); });
    k.btIzbor->OnClick = [ed](TObject*) {
        ed->SetFocus();
        Pozovi0001700Vri_sif("dokum_rob", "");
    };
    return k;
}

// Lays out a label and two edits named by the stem plus "Od" and "Do". For x 8, xPolja 140, w 78
// and razmak 4 the label is 130 wide, the first edit starts at 140 and the second at 140 + 78 + 4
// = 222, ending at 300, just short of the right column at 312.
std::pair<TEdit*, TEdit*> Tfm2401000RobRepUpit::DodajOdDo(TTabSheet* s, const std::string& natpis,
                                                          const std::string& tekst, const std::string& polje, int x,
                                                          int xPolja, int y, int w, int razmak)
{
    DodajNatpis(s, natpis, x, y, xPolja - x - 2, tekst);
    TEdit* od = DodajPolje(s, polje + "Od", xPolja, y, w);
    return {od, DodajPolje(s, polje + "Do", xPolja + w + razmak, y, w)};
}

// Builds the filter block that four tabs share: the criterion, the "all" box and the two pairs of
// bounds. The callers pass form fields that aren't set yet, and this method is what sets them, so
// k, though passed by value, has to refer to those fields and not hold copies of them.
void Tfm2401000RobRepUpit::DodajRaspon(TTabSheet* s, const OpisRaspona& o, int y,
                                       std::initializer_list<const char*> kriteriji, KontroleRaspona k)
{
    // As many columns as criteria keeps the choices in one row, so the fixed height of 42 is
    // enough for two or three of them.
    k.rgKriterij = DodajIzbor(s, o.kriterij, 8, y, 580, 42, o.naslovKriterija, kriteriji, int(kriteriji.size()));
    k.cbSvi = DodajKvacicu(s, o.svi, 8, y + 48, 300, o.tekstSvi, true);
    // The rows are offsets from y: for y = 62 the "all" box lies at 110, the numbers at 136 and
    // the dates at 162. A caller must leave about 130 free below y before its next control.
    std::tie(k.edBrojOd, k.edBrojDo) =
        DodajOdDo(s, o.natpisBroja, "Ispis od do broja", o.Polja("Broj"), 8, 120, y + 74, 80);
    std::tie(k.edDatumOd, k.edDatumDo) =
        DodajOdDo(s, o.natpisDatuma, "Ispis od do datuma", o.Polja("Datum"), 8, 120, y + 100, 80);
}

// The name must begin with a two-letter prefix, which is cut off to name the label: "edKalkNaslov"
// gives "lbKalkNaslov".
TEdit* Tfm2401000RobRepUpit::DodajNaslov(TTabSheet* s, const std::string& ime, int y)
{
    DodajNatpis(s, "lb" + ime.substr(2), 8, y, 110, "Naslov izvještaja");
    return DodajPolje(s, ime, 120, y, 470);
}

// The items are added later by FormCreate, when the code list is open. The label's name comes from
// the combo's as in DodajNaslov, so here too the first two letters must be a prefix.
TComboBox* Tfm2401000RobRepUpit::DodajPopisVrsta(TTabSheet* s, const std::string& ime, int y)
{
    DodajNatpis(s, "lb" + ime.substr(2), 8, y, 90, "Dokument");
    auto* cb = MakeControl<TComboBox>(this, s, ime, 100, y, 300, 21);
    // A pure drop-down list takes no free typing, so the text is one of the "code name" items.
    // VrstaIspisdok and KriterijiPopisdok depend on this when they cut the code off at the first
    // space.
    cb->Style = csDropDownList;
    cb->DropDownCount = 12;
    cb->TabStop = true;
    return cb;
}

// One builder serves both the cards and the turnovers tab; p stands for the turnovers. It changes
// two captions and decides which of cbStanjeNula and cbNovaStrana is created. The other pointer is
// left alone, so the struct has to start it as null for the tests in KriterijiKartica.
void Tfm2401000RobRepUpit::DodajKartice(TTabSheet* s, KontroleKartica& k, const std::string& stem, bool p)
{
    k.skladiste = DodajSkladiste(s, stem, 8);
    k.cbSvaSkl = DodajKvacicu(s, "cb" + stem + "SvaSkl", 8, 34, 300, "Uključi sva skladišta u izvještaj");
    // articles on the left
    k.rgRedoslijedRoba = DodajIzbor(s,
                                    "rg" + stem + "RedoslijedRoba",
                                    8,
                                    58,
                                    296,
                                    42,
                                    p ? "Kriterij za filter kartica po" : "Redoslijed ispisa kartica po",
                                    {"abecedi", "šifri artikla"},
                                    2);
    k.cbRobaSvi = DodajKvacicu(s, "cb" + stem + "RobaSvi", 8, 106, 296, "Ispis svih artikala (kartica)", true);
    std::tie(k.edRobaSifraOd, k.edRobaSifraDo) = DodajOdDo(
        s, "lb" + stem + "RobaSifra", "Ispis artikla od do šifre", "ed" + stem + "RobaSifra", 8, 140, 130, 78, 4);
    std::tie(k.edRobaAbecOd, k.edRobaAbecDo) = DodajOdDo(
        s, "lb" + stem + "RobaAbec", "Ispis artikla od do naziva", "ed" + stem + "RobaAbec", 8, 140, 156, 78, 4);
    k.cbRobaNaziv = DodajKvacicu(s, "cb" + stem + "RobaNaziv", 8, 182, 296, "Uključi samo artikl sljedećeg naziva");
    k.edRobaNaziv = DodajPolje(s, "ed" + stem + "RobaNaziv", 8, 206, 150);
    // Whatever is typed is turned to lower case before NadjiArtikl searches the "naziv" index with
    // it.
    k.edRobaNaziv->SetCharCase(ecLowerCase);
    k.lbRobaNaziv = DodajNatpis(s, "lb" + stem + "RobaNaziv", 162, 206, 142, "");
    // items on the right
    k.rgRedoslijedKnj = DodajIzbor(s,
                                   "rg" + stem + "RedoslijedKnj",
                                   kDesno,
                                   58,
                                   278,
                                   42,
                                   p ? "Kriterij za filter stavaka kartica po" : "Redoslijed ispisa stavaka kartica po",
                                   {"rednom broju knjiženja", "datumu dokumenta"},
                                   1);
    // This group has its two choices in one column, so it needs more height than the 42 given
    // above. It is moved up to 34 and made 66 high, which keeps its lower edge at 100, level with
    // the article group on the left (58 + 42).
    k.rgRedoslijedKnj->SetBounds(kDesno, 34, 278, 66);
    // Items are ordered by document date unless the user picks otherwise, and so the date pair is
    // the one checked and read at first.
    k.rgRedoslijedKnj->SetItemIndex(1);
    k.cbKnjSvi = DodajKvacicu(s, "cb" + stem + "KnjSvi", kDesno, 106, 278, "Uključi sva knjiženja u ispis", true);
    std::tie(k.edKnjizenjeOd, k.edKnjizenjeDo) = DodajOdDo(
        s, "lb" + stem + "Knjizenje", "Od do knjiženja:", "ed" + stem + "Knjizenje", kDesno, kDesno + 112, 130, 80, 4);
    std::tie(k.edDatumOd, k.edDatumDo) =
        DodajOdDo(s, "lb" + stem + "Datum", "Od do datuma:", "ed" + stem + "Datum", kDesno, kDesno + 112, 156, 80, 4);
    k.dokument = DodajVrstu(s, stem, kDesno, 182);
    if (p)
        k.cbStanjeNula = DodajKvacicu(
            s, "cb" + stem + "StanjeNula", 8, 236, 580, "Uključi artikle kojima je stanje nula, ali su imali promet");
    else
        k.cbNovaStrana =
            DodajKvacicu(s, "cb" + stem + "NovaStrana", 8, 236, 296, "Svaka kartica na novoj strani", true);
    k.edNaslov = DodajNaslov(s, "ed" + stem + "Naslov", 264);
    // k refers to a member of the form, kartice or prometi, so its address stays valid for the
    // handler. Passing a local group here would leave the handler with a dangling pointer.
    KontroleKartica* kk = &k;
    k.edRobaNaziv->OnChange = [this, kk](TObject*) { NadjiArtikl(*kk); };
}

// Builds three pairs of bounds, one for each order: name, code and classification. They are all
// visible together, but ProvjeriArtikle and KriterijiArtikala use just the pair that belongs to
// the chosen order. The order of the radio items must stay in step with both of those methods.
KontroleArtikala Tfm2401000RobRepUpit::DodajArtikle(TTabSheet* s, const std::string& stem, int y,
                                                    const char* redoslijed, const char* svi)
{
    KontroleArtikala k;
    k.rgRedoslijed = DodajIzbor(
        s, "rg" + stem + "Redoslijed", 8, y, 580, 42, redoslijed, {"nazivu", "šifri", "klasifikaciji, po nazivu"}, 3);
    k.cbSvi = DodajKvacicu(s, "cb" + stem + "Svi", 8, y + 48, 300, svi, true);
    std::tie(k.edNazivOd, k.edNazivDo) =
        DodajOdDo(s, "lb" + stem + "Naziv", "Ispis od do naziva", "ed" + stem + "Naziv", 8, 170, y + 74, 150);
    std::tie(k.edSifraOd, k.edSifraDo) =
        DodajOdDo(s, "lb" + stem + "Sifra", "Ispis od do šifre", "ed" + stem + "Sifra", 8, 170, y + 100, 80);
    std::tie(k.edKlasOd, k.edKlasDo) =
        DodajOdDo(s, "lb" + stem + "Klas", "Ispis od do klasifikacije", "ed" + stem + "Klas", 8, 170, y + 126, 150);
    return k;
}

void Tfm2401000RobRepUpit::NapraviStranice()
{
    // The order of these calls gives the pages their indexes 0 to 11, and the cases of
    // NapraviIzvjestaj follow the same numbering. A tab inserted in the middle shifts every later
    // report, so both places have to change together.
    pgDnevnik = DodajStranicu("pgDnevnik", "Dnevnik skladišta");
    pgKartice = DodajStranicu("pgKartice", "Kartice artikala");
    pgPrometi = DodajStranicu("pgPrometi", "Prometi i salda kartica");
    pgTemrek = DodajStranicu("pgTemrek", "Temeljnice glavne knjige");
    pgTemspec = DodajStranicu("pgTemspec", "Specifikacije temeljnica");
    pgKontospec = DodajStranicu("pgKontospec", "Specifikacije dokumenata po kontima");
    pgArtikli = DodajStranicu("pgArtikli", "Popis artikala i usluga");
    pgZalrob = DodajStranicu("pgZalrob", "Stanje automatske zalihe robe");
    pgPopisdok = DodajStranicu("pgPopisdok", "Popisi skladišnih dokumenata");
    pgNalozi = DodajStranicu("pgNalozi", "Radni nalozi");
    pgIspisdok = DodajStranicu("pgIspisdok", "Ispis skladišnih dokumenata");
    pgKalk = DodajStranicu("pgKalk", "Ulazne kalkulacije");
    const int pomoc[12] = {
        240100000,
        240100100,
        240100200,
        240100300,
        240100400,
        240100500,
        240100100,
        240100700,
        240100800,
        240100900,
        240101000,
        240101100,
    };
    // The bound, the table above and the number of pages must agree; a further tab needs its own
    // entry in the table and a higher bound here.
    for (int i = 0; i < 12; ++i) PageControl->Pages(i)->HelpContext = pomoc[i];

    // 0: the journal
    TTabSheet* s = pgDnevnik;
    // The groups are assigned to members before any handler takes their address; the loops at the
    // end of this method do the hooking.
    dnevnikSkladiste = DodajSkladiste(s, "Dnevnik", 8);
    cbDnevnikSvaSkl = DodajKvacicu(s, "cbDnevnikSvaSkl", 8, 34, 300, "Uključi sva skladišta u ispis");
    rgDnevnikRedoslijed = DodajIzbor(s,
                                     "rgDnevnikRedoslijed",
                                     8,
                                     60,
                                     580,
                                     42,
                                     "Redoslijed ispisa knjženja po",
                                     {"rednom broju knjiženja", "datumu knjiženja (dokumenta)"},
                                     2);
    dnevnikDokument = DodajVrstu(s, "Dnevnik", 8, 108);
    cbDnevnikSvaKnj = DodajKvacicu(s, "cbDnevnikSvaKnj", 8, 160, 300, "Uključi sva knjiženja u ispis", true);
    std::tie(edDnevnikKnjizenjeOd, edDnevnikKnjizenjeDo) =
        DodajOdDo(s, "lbDnevnikKnjizenje", "Od do knjiženja:", "edDnevnikKnjizenje", 8, 120, 186, 80);
    std::tie(edDnevnikDatumOd, edDnevnikDatumDo) =
        DodajOdDo(s, "lbDnevnikDatum", "Od do datuma:", "edDnevnikDatum", 8, 120, 212, 80);
    edDnevnikNaslov = DodajNaslov(s, "edDnevnikNaslov", 244);

    // 1 and 2: cards and turnovers
    DodajKartice(pgKartice, kartice, "Kartice", false);
    DodajKartice(pgPrometi, prometi, "Prometi", true);

    // 3 and 4: one voucher
    struct Temeljnica {
        // One row for each voucher tab. It holds the addresses of the form's pointers, so the loop
        // can store the controls it creates in the right members.
        TTabSheet* s;
        const char* stem;
        TRadioGroup** tip;
        TEdit **broj, **naslov;
        bool specifikacija;
    };
    for (const Temeljnica& t :
         {Temeljnica{pgTemrek, "Temrek", &rgTemrekTip, &edTemrekBroj, &edTemrekNaslov, false},
          Temeljnica{pgTemspec, "Temspec", &rgTemspecTip, &edTemspecBroj, &edTemspecNaslov, true}}) {
        // The stem gives each tab its own control names: "Temrek" leads to "rgTemrekTip",
        // "edTemrekBroj" and "edTemrekNaslov".
        const std::string stem = t.stem;
        *t.tip = DodajIzbor(t.s, "rg" + stem + "Tip", 8, 8, 300, 42, "Temeljnica", {"ulaza robe", "izlaza robe"}, 2);
        DodajNatpis(t.s, "lb" + stem + "Broj", 8, 60, 220, "Upišite broj temeljnice za ispis");
        *t.broj = DodajPolje(t.s, "ed" + stem + "Broj", 230, 60, 80);
        *t.naslov = DodajNaslov(t.s, "ed" + stem + "Naslov", 92);
        // Copied into a local because t is a row of a temporary list that is gone after the loop,
        // while the click handler lives as long as the form.
        const bool specifikacija = t.specifikacija;
        (*t.tip)->OnClick = [this, specifikacija](TObject*) { ZadnjaTemeljnica(specifikacija); };
    }

    // 5: documents by account
    s = pgKontospec;
    const RedKonta konto = DodajKonto(s, "Kontospec", 8);
    edKontospecKonto = konto.konto;
    btKontospecKonto = konto.gumb;
    edKontospecNazivkonta = konto.naziv;
    cbKontospecSvakonta =
        DodajKvacicu(s, "cbKontospecSvakonta", 8, 36, 500, "Specifikacija za sva konta koja su imala knjiženja", true);
    std::tie(edKontospecDatumOd, edKontospecDatumDo) =
        DodajOdDo(s, "lbKontospecDatum", "Uključi dokumente od do datuma", "edKontospecDatum", 8, 210, 62, 80);
    cbKontospecSamoRekap = DodajKvacicu(
        s, "cbKontospecSamoRekap", 8, 90, 580, "U izvještaj uključi samo ukupni iznos za konto bez dokumenata");
    edKontospecNaslov = DodajNaslov(s, "edKontospecNaslov", 122);
    // Hooked in this method, before FormCreate opens the tables. Nothing here writes into the
    // field, so NazivKonta doesn't run against a closed table; a default text set at this point
    // would.
    edKontospecKonto->OnChange = [this](TObject*) { NazivKonta(); };

    // 6: articles and services
    artikli = DodajArtikle(pgArtikli, "Artikli", 8, "Redoslijed ispisa po", "Ispis svih artikala-usluga");
    edArtikliNaslov = DodajNaslov(pgArtikli, "edArtikliNaslov", 170);

    // 7: automatic stock levels
    s = pgZalrob;
    zalrobSkladiste = DodajSkladiste(s, "Zalrob", 8);
    zalrobSkladiste.edSifra->SetName("edZalRobSkladiste");
    cbZalrobSvaSkladista = DodajKvacicu(s, "cbZalrobSvaSkladista", 8, 34, 300, "Uključi sva skladišta u ispis");
    zalrob = DodajArtikle(s, "Zalrob", 60, "Redoslijed ispisa i kriterij filtera po", "Ispis svih artikala");
    edZalrobNaslov = DodajNaslov(s, "edZalrobNaslov", 222);
    // Left empty here, because the method of stock keeping isn't known until FormCreate has read
    // the setting.
    lbMetodaZaliha = DodajNatpis(s, "lbMetodaZaliha", 8, 252, 580, "");

    // 8: list of documents
    s = pgPopisdok;
    popisdokSkladiste = DodajSkladiste(s, "Popisdok", 8);
    cbPopisdokDokument = DodajPopisVrsta(s, "cbPopisdokDokument", 34);
    DodajRaspon(
        s,
        {"Popisdok",
         "rgPopisdokKriterij",
         "Kriterij za filter dokumenata",
         "cbPopisdokSvi",
         "Ispis svih dokumenata",
         "lbPopisdokBroj",
         "lbPopisdokDatum"},
        62,
        {"od do broja dokumenta", "od do datuma dokumenta"},
        {rgPopisdokKriterij, cbPopisdokSvi, edPopisdokBrojOd, edPopisdokBrojDo, edPopisdokDatumOd, edPopisdokDatumDo});
    edPopisDokNaslov = DodajNaslov(s, "edPopisDokNaslov", 194);
    DodajNatpis(
        s,
        "lbPopisdokNapomena",
        8,
        224,
        580,
        "Napomena: iznosi storniranih dokumenata koji su prikazani na izvještaju se ne zbrajaju u ukupni zbroj");

    // 9: work orders
    s = pgNalozi;
    DodajNatpis(s, "lbNaloziGodina", 8, 8, 130, "Za poslovnu godinu");
    // Orders are found by year and number together, so the year belongs to the single order below
    // as well as to the whole list.
    edNaloziGodina = DodajPolje(s, "edNaloziGodina", 140, 8, 50);
    cbNaloziSamoNalog = DodajKvacicu(s, "cbNaloziSamoNalog", 8, 34, 260, "U izvještaj uključi samo radni nalog");
    edNaloziNalog = DodajPolje(s, "edNaloziNalog", 270, 34, 60);
    btNaloziNalog = MakeControl<TButton>(this, s, "btNaloziNalog", 332, 34, 22, 21);
    btNaloziNalog->SetCaption("...");
    edNaloziPredmet = SamoCitanje(DodajPolje(s, "edNaloziPredmet", 358, 34, 232));
    DodajRaspon(s,
                {"Nalozi",
                 "rgNaloziRedoslijed",
                 "Redoslijed ispisa i filtera po",
                 "cbNaloziSvi",
                 "Ispis svih radnih naloga",
                 "lbNaloziBroj",
                 "lbNaloziDatum"},
                60,
                {"broju radnog naloga", "datumu radnog naloga"},
                {rgNaloziRedoslijed, cbNaloziSvi, edNaloziBrojOd, edNaloziBrojDo, edNaloziDatumOd, edNaloziDatumDo});
    cbNaloziPopisMaterijala =
        DodajKvacicu(s, "cbNaloziPopisMaterijala", 8, 186, 300, "Uključi popis utrošenog materijala", true);
    cbNaloziDugiOpis = DodajKvacicu(s, "cbNaloziDugiOpis", kDesno, 186, 278, "Uključi dugi opis radnog naloga", true);
    edNaloziNaslov = DodajNaslov(s, "edNaloziNaslov", 214);
    edNaloziNalog->OnChange = [this](TObject*) { PredmetNaloga(); };
    // A new year can turn the same number into another order, so the subject is looked up again on
    // either change.
    edNaloziGodina->OnChange = [this](TObject*) { PredmetNaloga(); };
    NaTipkuIzbornik(edNaloziNalog, [](const std::string& nacin) { Pozovi2400700Radnal(nacin); });
    btNaloziNalog->OnClick = [this](TObject*) {
        edNaloziNalog->SetFocus();
        Pozovi2400700Radnal("");
    };

    // 10: stock documents printed
    s = pgIspisdok;
    ispisDokSkladiste = DodajSkladiste(s, "IspisDok", 8);
    cbIspisdokDokument = DodajPopisVrsta(s, "cbIspisdokDokument", 34);
    DodajNatpis(s, "lbIspisdokGodina", 8, 60, 90, "Godina");
    // The year and number here serve the first criterion, a single document. The pairs built by
    // DodajRaspon below serve the other two, by numbers and by dates.
    edIspisdokGodina = DodajPolje(s, "edIspisdokGodina", 100, 60, 50);
    DodajNatpis(s, "lbIspisdokBroj", 160, 60, 40, "Broj");
    edIspisdokBroj = DodajPolje(s, "edIspisdokBroj", 200, 60, 80);
    btIspisdokBroj = MakeControl<TButton>(this, s, "btIspisdokBroj", 282, 60, 22, 21);
    btIspisdokBroj->SetCaption("...");
    DodajRaspon(
        s,
        {"IspisDok",
         "rgIspisDokKriterij",
         "Kriterij za filter dokumenata",
         "cbIspisdokSvi",
         "Ispis svih dokumenata",
         "lbIspisDokBrojOdDo",
         "lbIspisDokDatumOdDo"},
        88,
        {"jedan dokument sa brojem", "dokumenti od do broja ", "dokumenti  od do datuma"},
        {rgIspisDokKriterij, cbIspisdokSvi, edIspisDokBrojOd, edIspisDokBrojDo, edIspisDokDatumOd, edIspisDokDatumDo});
    cbIspisdokVidljivaCijena = DodajKvacicu(s, "cbIspisdokVidljivaCijena", 8, 216, 300, "Vidljiva nabavna cijena");
    cbIspisdokDokument->OnChange = [this](TObject*) { ZadnjiDokument(); };
    btIspisdokBroj->OnClick = [this](TObject*) {
        edIspisdokBroj->SetFocus();
        // The kind is read at the click and not when the handler is made, so the picker follows
        // whatever the combo shows at that moment.
        Pozovi2400100DokumRob("", VrstaIspisdok());
    };

    // 11: purchase calculations
    s = pgKalk;
    DodajNatpis(s, "lbKalkGodina", 8, 8, 250, "Godina i broj pojedinačne kalkulacije");
    // As on the previous tab, year and number name one calculation for the first criterion and the
    // two pairs below serve the rest. Both fields run OpisKalkulacije, since the description is
    // found by both.
    edKalkGodina = DodajPolje(s, "edKalkGodina", 8, 30, 50);
    edKalkBroj = DodajPolje(s, "edKalkBroj", 62, 30, 80);
    btKalkBroj = MakeControl<TButton>(this, s, "btKalkBroj", 144, 30, 22, 21);
    btKalkBroj->SetCaption("...");
    edKalkOpis = SamoCitanje(DodajPolje(s, "edKalkOpis", 170, 30, 420));
    DodajRaspon(s,
                {"Kalk",
                 "rgKalkKriterij",
                 "Kriterij za filter kalkulacija",
                 "cbKalkSve",
                 "Ispis svih kalkulacija",
                 "lbKalkBrojOdDo",
                 "lbKalkDatum"},
                58,
                {"jedna kalkulacija sa brojem", "kalkulacije od do broja ", "kalkulacije od do datuma"},
                {rgKalkKriterij, cbKalkSve, edKalkBrojOd, edKalkBrojDo, edKalkDatumOd, edKalkDatumDo});
    cbKalkBezStavaka =
        DodajKvacicu(s, "cbKalkBezStavaka", 8, 186, 400, "Ispis rekapitulacija kalkulacija, bez stavaka");
    edKalkNaslov = DodajNaslov(s, "edKalkNaslov", 214);
    edKalkBroj->OnChange = [this](TObject*) { OpisKalkulacije(); };
    edKalkGodina->OnChange = [this](TObject*) { OpisKalkulacije(); };
    NaTipkuIzbornik(edKalkBroj, [](const std::string& nacin) { Pozovi2400500KalkRob(nacin, 0); });
    btKalkBroj->OnClick = [this](TObject*) {
        edKalkBroj->SetFocus();
        Pozovi2400500KalkRob("", 0);
    };

    // Hooked last, when each group rests in its member. The pointer k is captured by value, so
    // each handler keeps its own group after the loop has moved on.
    for (KontroleSkladista* k :
         {&dnevnikSkladiste, &kartice.skladiste, &prometi.skladiste, &zalrobSkladiste, &popisdokSkladiste})
        k->edSifra->OnChange = [this, k](TObject*) { NazivSkladista(*k); };
    // This warehouse stands apart from the loop because it is also part of the key of the proposed
    // document number, which has to be fetched again when it changes.
    ispisDokSkladiste.edSifra->OnChange = [this](TObject*) {
        NazivSkladista(ispisDokSkladiste);
        ZadnjiDokument();
    };
    for (KontroleVrste* k : {&dnevnikDokument, &kartice.dokument, &prometi.dokument})
        k->edSifra->OnChange = [this, k](TObject*) { NazivVrste(*k); };
}

// --- defaults ---------------------------------------------------------------------------

void Tfm2401000RobRepUpit::FormCreate()
{
    // The tables come first: the texts set below raise OnChange, and those handlers already search
    // them. The three calls differ by directory, for data shared by all, data shared within the
    // firm and data of the working year, so a table moved to another group would be sought in the
    // wrong place.
    OtvoriTablice({podaci_.taVri_sif, podaci_.taKonta, podaci_.taTecaj, podaci_.taPartneri}, PutSkupne);
    OtvoriTablice({podaci_.taJedinice, podaci_.taRoba, podaci_.taRadnal}, PutSkupnePar);
    OtvoriTablice({podaci_.taTemrob, podaci_.taDnerob, podaci_.taKalk}, PutGodine);

    const std::string godina = TekucaGodina;
    int g = 0;
    // EncodeDate needs a number, so a working year that can't be read falls back to 2000 for the
    // first day. The titles still show the text as it is.
    if (!TryStrToInt(godina, g)) g = 2000;
    // The proposed period runs from 1 January of the working year to the calendar's today, not to
    // the end of that year.
    const std::string prvi = DateToStr(EncodeDate(g, 1, 1)), danas = DateToStr(Date());

    // The first warehouse: the first unit of type 2, else the last unit.
    std::string skladiste;
    TTable* j = podaci_.taJedinice;
    // An empty index name selects the primary order, so "first" means first by the table's own
    // key.
    j->SetIndexName("");
    for (j->First(); !j->Eof(); j->Next()) {
        skladiste = j->FieldByName("Sifra")->AsString();
        // The code is stored before the type is tested, which gives the fallback. Units 1 and 2 of
        // other types followed by unit 5 of type 2 end with "5"; with no type 2 at all the last
        // code remains, and NazivSkladista then shows no name for it.
        if (j->FieldByName("Tip")->AsInteger() == 2) break;
    }
    // The kinds in the code list's order, "code name".
    TTable* v = podaci_.taVri_sif;
    v->SetIndexName("");
    // The table holds many code lists, and the range keeps the loop to the document kinds.
    v->SetRange({Variant("dokum_rob")}, {Variant("dokum_rob")});
    int otpremnica = -1;
    for (v->First(); !v->Eof(); v->Next()) {
        const std::string stavka = v->FieldByName("Sifra")->AsString() + " " + v->FieldByName("Naziv")->AsString();
        // The count is taken before the item is added, so it equals the index the item is about to
        // get: if code 11 comes third, Count() is 2 and the item lands at index 2. The test for a
        // negative value keeps the first match.
        if (otpremnica < 0 && v->FieldByName("Sifra")->AsInteger() == 11)
            otpremnica = cbIspisdokDokument->Items().Count();
        cbPopisdokDokument->Items().Add(stavka);
        cbIspisdokDokument->Items().Add(stavka);
    }
    // Lifted so that later searches of this shared table see every code list again.
    v->CancelRange();
    if (cbPopisdokDokument->Items().Count() > 0) cbPopisdokDokument->SetItemIndex(0);
    // Kind 11 is proposed when the list has it. Otherwise otpremnica is still -1 and std::max
    // turns it into the first item. With an empty list nothing is selected.
    if (cbIspisdokDokument->Items().Count() > 0) cbIspisdokDokument->SetItemIndex(std::max(0, otpremnica));

    // 0
    dnevnikSkladiste.edSifra->SetText(skladiste);
    edDnevnikKnjizenjeOd->SetText("1");
    edDnevnikKnjizenjeDo->SetText("999999");
    edDnevnikDatumOd->SetText(prvi);
    edDnevnikDatumDo->SetText(danas);
    edDnevnikNaslov->SetText("Dnevnik robnog knjigovodstva god. " + godina);
    // 1, 2
    for (KontroleKartica* k : {&kartice, &prometi}) {
        // Setting the code raises OnChange, which fills in the warehouse's name, so the name isn't
        // set here.
        k->skladiste.edSifra->SetText(skladiste);
        k->edRobaSifraOd->SetText("0");
        k->edRobaSifraDo->SetText("999999");
        k->edKnjizenjeOd->SetText("1");
        k->edKnjizenjeDo->SetText("999999");
        k->edDatumOd->SetText(prvi);
        k->edDatumDo->SetText(danas);
    }
    kartice.edNaslov->SetText("Kartice robnog knjigovodstva god. " + godina);
    prometi.edNaslov->SetText("Prometi kartica robnog knjigovodstva god. " + godina);
    // 3, 4
    ZadnjaTemeljnica(false);
    // Both voucher tabs get their title and number from the same method that answers a click on
    // the voucher type, so the defaults can't drift from what a click gives.
    ZadnjaTemeljnica(true);
    // 5
    edKontospecDatumOd->SetText(prvi);
    edKontospecDatumDo->SetText(danas);
    edKontospecNaslov->SetText("Robno knjigovodstvo - specifikacija dokumenata po kontima god. " + godina);
    // 6, 7
    edArtikliNaslov->SetText("Popis artikala i usluga");
    zalrobSkladiste.edSifra->SetText(skladiste);
    edZalrobNaslov->SetText("Stanje robe prema automatskoj evidenciji zaliha god. " + godina);
    // Kept in a member because NapraviIzvjestaj needs it again: with 0 the automatic stock report
    // isn't made. The label's caption set next also travels into that report as its method text.
    metoda_ = CitajPrekidacPar("metoda_zaliha", "broj").AsInteger();
    lbMetodaZaliha->SetCaption(metoda_ == 0 ? "Aktivna ručna metoda, ne možete koristiti ovaj izvještaj!"
                                            : "Aktivna metoda prosječnih cijena!");
    // 8
    popisdokSkladiste.edSifra->SetText(skladiste);
    edPopisDokNaslov->SetText("Popis skladišnih dokumenata god. " + godina);
    // 9
    edNaloziGodina->SetText(godina);
    edNaloziNaslov->SetText("Radni nalozi proizvodnje god. " + godina);
    // 10
    edIspisdokGodina->SetText(godina);
    ispisDokSkladiste.edSifra->SetText(skladiste);
    // Asked for outright as well, so the proposal doesn't depend on the warehouse text having
    // changed: an empty code, when there are no units, raises no OnChange.
    ZadnjiDokument();
    // 11
    edKalkGodina->SetText(godina);
    TTable* kalk = podaci_.taKalk;
    // In the order of year and number the last record is the newest calculation, which is the one
    // proposed. An empty table leaves the field blank.
    kalk->SetIndexName("god_broj");
    kalk->Last();
    edKalkBroj->SetText(kalk->IsEmpty() ? std::string() : kalk->FieldByName("Broj")->AsString());
    edKalkNaslov->SetText("Ulazne kalkulacije god. " + godina);

    PageControl->SetActivePage(pgDnevnik);
    // The handler is attached after the first page is chosen, and the call that follows does its
    // work once for that page.
    PageControl->OnChange = [this](TObject*) { PageControlChange(); };
    PageControlChange();
}

// Changing the page from code doesn't raise the page control's OnChange in the VCL, so the help
// context is brought up to date by hand. A number outside the pages goes to the base alone and
// leaves the help as it is.
void Tfm2401000RobRepUpit::IzaberiIzvjestaj(int izvjestaj)
{
    TfmZahtjevIzvjestaja::IzaberiIzvjestaj(izvjestaj);
    if (izvjestaj >= 0 && izvjestaj < PageControl->PageCount()) PageControlChange();
}

void Tfm2401000RobRepUpit::PageControlChange()
{
    // ActivePageIndex is -1 when no page is active; std::max turns that into 0. Page 3 gives
    // 240100003.
    HelpContext = 240100000 + std::max(0, PageControl->ActivePageIndex());
}

// --- look-ups and proposals -------------------------------------------------------------

void Tfm2401000RobRepUpit::NazivSkladista(const KontroleSkladista& k)
{
    TTable* j = podaci_.taJedinice;
    int sifra = 0;
    j->SetIndexName("");
    // The conditions run in order: the key is searched just when the text is a number, and the
    // type is read just when a record was found. A unit of another type counts as not found, so an
    // empty name tells the user that the code isn't a warehouse.
    const bool nadjen = TryStrToInt(Trim(k.edSifra->Text()), sifra) && j->FindKey({Variant(sifra)}) &&
                        j->FieldByName("Tip")->AsInteger() == 2;
    k.edNaziv->SetText(nadjen ? j->FieldByName("Naziv")->AsString() : std::string());
}

void Tfm2401000RobRepUpit::NazivVrste(const KontroleVrste& k)
{
    TTable* v = podaci_.taVri_sif;
    int sifra = 0;
    v->SetIndexName("");
    // The key is the list name and the code, because the same code can appear in other lists.
    // Blank or non-numeric text clears the name and raises no message; that is left to the checks
    // before the report.
    const bool nadjen =
        TryStrToInt(Trim(k.edSifra->Text()), sifra) && v->FindKey({Variant("dokum_rob"), Variant(sifra)});
    k.edNaziv->SetText(nadjen ? v->FieldByName("Naziv")->AsString() : std::string());
}

// Runs at every change of the name field and finds the article to report on. The box follows the
// text, so typing turns the filter on and clearing turns it off. The result goes into
// sifraArtikla, which KriterijiKartica passes on in place of the typed text.
void Tfm2401000RobRepUpit::NadjiArtikl(KontroleKartica& k)
{
    const std::string tekst = k.edRobaNaziv->Text();
    k.cbRobaNaziv->SetChecked(!tekst.empty());
    // The previous article is forgotten before the search, so an early return can't leave an old
    // code beside a new text.
    k.sifraArtikla = 0;
    k.lbRobaNaziv->SetCaption("");
    if (tekst.empty()) return;
    TTable* r = podaci_.taRoba;
    r->SetIndexName("naziv");
    // Goes to the first name at or after the text in index order, not to an exact match. The
    // article found needn't begin with what was typed, which is why its code and full name are
    // shown in the label.
    r->FindNearest({Variant(tekst)});
    // Text sorting after the last name finds nothing: the code stays 0 and the label empty, while
    // the box stays ticked because text was entered.
    if (r->IsEmpty() || r->Eof()) return;
    k.sifraArtikla = int(r->FieldByName("Sifra")->AsInteger());
    k.lbRobaNaziv->SetCaption(std::to_string(k.sifraArtikla) + " " + r->FieldByName("Naziv")->AsString());
}

void Tfm2401000RobRepUpit::NazivKonta()
{
    const std::string konto = edKontospecKonto->Text();
    // Entering an account narrows the report to it, and clearing the field brings back all
    // accounts. The user can still change the box afterwards, until the next change of the field.
    cbKontospecSvakonta->SetChecked(konto.empty());
    edKontospecNazivkonta->SetText(SifraINazivKonta(podaci_.taKonta, konto));
}

void Tfm2401000RobRepUpit::PredmetNaloga()
{
    TTable* r = podaci_.taRadnal;
    int godina = 0, broj = 0;
    r->SetIndexName("god_broj");
    // Both texts must be numbers before the key is tried, so a half-typed year just clears the
    // subject.
    const bool nadjen = TryStrToInt(Trim(edNaloziGodina->Text()), godina) &&
                        TryStrToInt(Trim(edNaloziNalog->Text()), broj) && r->FindKey({Variant(godina), Variant(broj)});
    edNaloziPredmet->SetText(nadjen ? r->FieldByName("Predmet")->AsString() : std::string());
    // The box follows the number field and not the result of the search, so a number that finds no
    // order is ticked too. A change of the year also runs this and sets the box again from the
    // number field.
    cbNaloziSamoNalog->SetChecked(!edNaloziNalog->Text().empty());
}

void Tfm2401000RobRepUpit::OpisKalkulacije()
{
    TTable* k = podaci_.taKalk;
    int godina = 0, broj = 0;
    // Any range is dropped before the index is set, so the search covers the whole table.
    k->CancelRange();
    k->SetIndexName("god_broj");
    const bool nadjen = TryStrToInt(Trim(edKalkGodina->Text()), godina) &&
                        TryStrToInt(Trim(edKalkBroj->Text()), broj) && k->FindKey({Variant(godina), Variant(broj)});
    edKalkOpis->SetText(nadjen ? k->FieldByName("Opis")->AsString() : std::string());
}

// Proposes the newest voucher of the chosen type and rebuilds the title to match. It runs at the
// start and at each click on the type, so a title or number typed earlier is replaced.
void Tfm2401000RobRepUpit::ZadnjaTemeljnica(bool specifikacija)
{
    TRadioGroup* tip = specifikacija ? rgTemspecTip : rgTemrekTip;
    const bool izlaz = tip->ItemIndex() == 1;
    (specifikacija ? edTemspecNaslov : edTemrekNaslov)
        ->SetText(std::string(specifikacija ? "Robno knjigovodstvo - specifikacija temeljnice "
                                            : "Robno knjigovodstvo - temeljnica ") +
                  (izlaz ? "izlaza robe god. " : "ulaza robe god. ") + TekucaGodina);
    TTable* t = podaci_.taTemrob;
    const int vrsta = izlaz ? 56 : 55;
    t->SetIndexName("dokumTem_brojT_konto_oj");
    // The range fixes just the first field of the index, the voucher code, so within it the
    // records run by voucher number and the last one has the highest. With receipts 1 and 2 and
    // issue 1 present, the receipts propose "2".
    t->SetRange({Variant(vrsta)}, {Variant(vrsta)});
    t->Last();
    const std::string broj = t->IsEmpty() ? std::string() : t->FieldByName("BrojTemeljnice")->AsString();
    // Released after the number has been read, because both voucher tabs and the check in
    // ProvjeriTemeljnicu use this same table.
    t->CancelRange();
    (specifikacija ? edTemspecBroj : edTemrekBroj)->SetText(broj);
}

// The chosen document kind as a number. The items are "code name", so the code is what stands
// before the first space: an item starting with "11 " gives 11. Without a space, find returns npos
// and the whole text is taken.
int Tfm2401000RobRepUpit::VrstaIspisdok() const
{
    const std::string tekst = cbIspisdokDokument->Text();
    return TekstUBroj(tekst.substr(0, tekst.find(' ')));
}

void Tfm2401000RobRepUpit::ZadnjiDokument()
{
    TTable* d = podaci_.taDnerob;
    int skladiste = 0, godina = 0;
    std::string broj;
    // Without a readable warehouse and year there is no key to search by, and the number field is
    // cleared so that no number of an earlier choice remains.
    if (TryStrToInt(Trim(ispisDokSkladiste.edSifra->Text()), skladiste) &&
        TryStrToInt(Trim(edIspisdokGodina->Text()), godina)) {
        // The first three of the index's four fields. The same key as both bounds selects the
        // documents of one warehouse, kind and year, ordered by number, so Last gives the highest:
        // with numbers 1 to 37 the field gets "37".
        const std::vector<Variant> kljuc{Variant(skladiste), Variant(VrstaIspisdok()), Variant(godina)};
        d->SetIndexName("skl_dok_god_broj");
        d->SetRange(kljuc, kljuc);
        d->Last();
        if (!d->IsEmpty()) broj = d->FieldByName("Broj")->AsString();
        d->CancelRange();
    }
    edIspisdokBroj->SetText(broj);
}

// --- checks --------------------------------------------------------------------------------

void Tfm2401000RobRepUpit::ProvjeriKartice(const KontroleKartica& k)
{
    // Each field is checked just when the report will use it, so a bad value behind a ticked "all"
    // box doesn't stop the request.
    if (!k.cbSvaSkl->Checked()) ProvjeriBroj(k.skladiste.edSifra);
    if (!k.cbRobaSvi->Checked()) {
        // The same choice decides in KriterijiKartica which pair is read. The two must agree, or
        // the report would run on bounds nobody checked.
        if (k.rgRedoslijedRoba->ItemIndex() == 0) {
            ProvjeriUnos(k.edRobaAbecOd);
            ProvjeriUnos(k.edRobaAbecDo);
        } else {
            ProvjeriBroj(k.edRobaSifraOd);
            ProvjeriBroj(k.edRobaSifraDo);
        }
    }
    if (k.cbRobaNaziv->Checked()) ProvjeriUnos(k.edRobaNaziv);
    if (!k.cbKnjSvi->Checked())
        ProvjeriOdDo(k.rgRedoslijedKnj->ItemIndex() == 0, k.edKnjizenjeOd, k.edKnjizenjeDo, k.edDatumOd, k.edDatumDo);
    if (k.dokument.cbSamo->Checked()) ProvjeriBroj(k.dokument.edSifra);
}

// Checks one pair and never touches the other, so its pointers may be null. The single-document
// criteria use this to check a year and a number as the "pair" and pass nullptr for the dates.
void Tfm2401000RobRepUpit::ProvjeriOdDo(bool brojevi, TEdit* brojOd, TEdit* brojDo, TEdit* datumOd, TEdit* datumDo)
{
    if (brojevi) {
        ProvjeriBroj(brojOd);
        ProvjeriBroj(brojDo);
    } else {
        ProvjeriDatum(datumOd);
        ProvjeriDatum(datumDo);
    }
}

void Tfm2401000RobRepUpit::ProvjeriArtikle(const KontroleArtikala& k)
{
    if (k.cbSvi->Checked()) return;
    switch (k.rgRedoslijed->ItemIndex()) {
        case 1:
            ProvjeriBroj(k.edSifraOd);
            ProvjeriBroj(k.edSifraDo);
            return;
        case 2:
            ProvjeriUnos(k.edKlasOd);
            ProvjeriUnos(k.edKlasDo);
            return;
        // Order 0 and also no selection at all (-1) are taken as order by name, in line with the
        // clamp in KriterijiArtikala.
        default:
            ProvjeriUnos(k.edNazivOd);
            ProvjeriUnos(k.edNazivDo);
            return;
    }
}

void Tfm2401000RobRepUpit::ProvjeriTemeljnicu(TRadioGroup* tip, TEdit* broj)
{
    ProvjeriBroj(broj);
    const int vrsta = tip->ItemIndex() == 1 ? 56 : 55;
    // The key is given by its first two fields, voucher code and number, so one line of the
    // voucher on any account is enough.
    if (!PostojiKljuc(
            podaci_.taTemrob, "dokumTem_brojT_konto_oj", {Variant(vrsta), Variant(TekstUBroj(broj->Text()))})) {
        PorukaDlg({"Obavijest"}, {"OK"}, "Broj temeljnice nema knjiženih stavaka!");
        // In the VCL Abort raises a silent exception. It unwinds NapraviIzvjestaj before the
        // report is created, and the user sees just the message above.
        Abort();
    }
}

// --- criteria ------------------------------------------------------------------------------

KriterijiDnevnikaRobe Tfm2401000RobRepUpit::KriterijiDnevnik() const
{
    // The report gets a record of values and not the dialog's controls, so it doesn't depend on
    // what the user changes here later. KriterijiDnevnik assumes that NapraviIzvjestaj has already
    // checked the fields in use.
    KriterijiDnevnikaRobe k;
    k.naslov = edDnevnikNaslov->Text();
    k.svaSkladista = cbDnevnikSvaSkl->Checked();
    k.skladisteTekst = dnevnikSkladiste.edSifra->Text();
    k.skladiste = TekstUBroj(k.skladisteTekst);
    k.skladisteNaziv = dnevnikSkladiste.edNaziv->Text();
    // Anything but the second item counts as 0, so the record never carries -1, and the line below
    // can choose the pair of bounds by it.
    k.redoslijed = rgDnevnikRedoslijed->ItemIndex() == 1 ? 1 : 0;
    k.svaKnjizenja = cbDnevnikSvaKnj->Checked();
    CitajOdDo(k,
              &KriterijiDnevnikaRobe::odKnjizenja,
              &KriterijiDnevnikaRobe::doKnjizenja,
              k.redoslijed == 0,
              edDnevnikKnjizenjeOd,
              edDnevnikKnjizenjeDo,
              edDnevnikDatumOd,
              edDnevnikDatumDo);
    k.samoDokument = dnevnikDokument.cbSamo->Checked();
    k.dokumentTekst = dnevnikDokument.edSifra->Text();
    k.nazivDokumenta = dnevnikDokument.edNaziv->Text();
    k.kopije = BrojKopija();
    return k;
}

KriterijiKarticaRobe Tfm2401000RobRepUpit::KriterijiKartica(bool p) const
{
    // Both card tabs have the same controls, so the flag picks the group and the rest of the
    // method is shared.
    const KontroleKartica& c = p ? prometi : kartice;
    KriterijiKarticaRobe k;
    k.naslov = c.edNaslov->Text();
    k.svaSkladista = c.cbSvaSkl->Checked();
    k.skladisteTekst = c.skladiste.edSifra->Text();
    k.skladiste = TekstUBroj(k.skladisteTekst);
    k.skladisteNaziv = c.skladiste.edNaziv->Text();
    k.samoArtikl = c.cbRobaNaziv->Checked();
    // The code found by NadjiArtikl, 0 when nothing was found; the typed text itself isn't passed
    // on.
    k.sifraArtikla = c.sifraArtikla;
    k.artiklTekst = c.lbRobaNaziv->Caption();
    k.redoslijedRoba = c.rgRedoslijedRoba->ItemIndex() == 1 ? 1 : 0;
    k.svaRoba = c.cbRobaSvi->Checked();
    // The article bounds stay text in both orders, unlike the items' bounds below, which CitajOdDo
    // turns into numbers or dates.
    k.robaOd = (k.redoslijedRoba == 1 ? c.edRobaSifraOd : c.edRobaAbecOd)->Text();
    k.robaDo = (k.redoslijedRoba == 1 ? c.edRobaSifraDo : c.edRobaAbecDo)->Text();
    k.redoslijedKnj = c.rgRedoslijedKnj->ItemIndex() == 0 ? 0 : 1;
    k.svaKnjizenja = c.cbKnjSvi->Checked();
    CitajOdDo(k,
              &KriterijiKarticaRobe::odKnjizenja,
              &KriterijiKarticaRobe::doKnjizenja,
              k.redoslijedKnj == 0,
              c.edKnjizenjeOd,
              c.edKnjizenjeDo,
              c.edDatumOd,
              c.edDatumDo);
    k.samoDokument = c.dokument.cbSamo->Checked();
    k.dokumentTekst = c.dokument.edSifra->Text();
    k.nazivDokumenta = c.dokument.edNaziv->Text();
    // Each tab has one of these two boxes and the other pointer is null, so the pointer is tested
    // before the box; a missing box reads as not ticked.
    k.novaStrana = c.cbNovaStrana && c.cbNovaStrana->Checked();
    k.stanjeNula = c.cbStanjeNula && c.cbStanjeNula->Checked();
    k.kopije = BrojKopija();
    return k;
}

KriterijiTemeljniceRobe Tfm2401000RobRepUpit::KriterijiTemeljnice(bool specifikacija) const
{
    KriterijiTemeljniceRobe k;
    k.naslov = (specifikacija ? edTemspecNaslov : edTemrekNaslov)->Text();
    // Turns the radio item into the voucher code in the same way as ProvjeriTemeljnicu, so the
    // voucher that was checked is the one reported.
    k.tip = (specifikacija ? rgTemspecTip : rgTemrekTip)->ItemIndex() == 1 ? 56 : 55;
    k.broj = TekstUBroj((specifikacija ? edTemspecBroj : edTemrekBroj)->Text());
    k.kopije = BrojKopija();
    return k;
}

KriterijiKontospecRobe Tfm2401000RobRepUpit::KriterijiKontospec() const
{
    KriterijiKontospecRobe k;
    k.naslov = edKontospecNaslov->Text();
    k.svaKonta = cbKontospecSvakonta->Checked();
    k.konto = Trim(edKontospecKonto->Text());
    // This tab knows dates alone, so the bounds are read directly and not through CitajOdDo, which
    // chooses between two pairs.
    k.odTekst = edKontospecDatumOd->Text();
    k.doTekst = edKontospecDatumDo->Text();
    k.odDatuma = Datum(k.odTekst);
    k.doDatuma = Datum(k.doTekst);
    k.samoRekap = cbKontospecSamoRekap->Checked();
    k.kopije = BrojKopija();
    return k;
}

KriterijiArtikalaRobe Tfm2401000RobRepUpit::KriterijiArtikala(bool zalihe) const
{
    const KontroleArtikala& c = zalihe ? zalrob : artikli;
    KriterijiArtikalaRobe k;
    k.naslov = (zalihe ? edZalrobNaslov : edArtikliNaslov)->Text();
    // The order is used as an array index a few lines below, so it must lie in 0 to 2; no
    // selection becomes 0, by name.
    k.redoslijed = std::clamp(c.rgRedoslijed->ItemIndex(), 0, 2);
    k.svi = c.cbSvi->Checked();
    // The pairs stand in the order of the radio items: with order 1 the code pair is read, with
    // order 2 the classification pair.
    const std::pair<TEdit*, TEdit*> granice[] = {
        {c.edNazivOd, c.edNazivDo}, {c.edSifraOd, c.edSifraDo}, {c.edKlasOd, c.edKlasDo}};
    k.od = Trim(granice[k.redoslijed].first->Text());
    k.doo = Trim(granice[k.redoslijed].second->Text());
    // The warehouse and the method text exist on the stock levels tab alone; for the plain article
    // list these fields keep the record's own defaults.
    if (zalihe) {
        k.svaSkladista = cbZalrobSvaSkladista->Checked();
        k.skladisteTekst = zalrobSkladiste.edSifra->Text();
        k.skladiste = TekstUBroj(k.skladisteTekst);
        k.skladisteNaziv = zalrobSkladiste.edNaziv->Text();
        k.metoda = lbMetodaZaliha->Caption();
    }
    k.kopije = BrojKopija();
    return k;
}

KriterijiPopisaDokumenata Tfm2401000RobRepUpit::KriterijiPopisdok() const
{
    KriterijiPopisaDokumenata k;
    k.naslov = edPopisDokNaslov->Text();
    k.skladisteTekst = popisdokSkladiste.edSifra->Text();
    k.skladiste = TekstUBroj(k.skladisteTekst);
    k.skladisteNaziv = popisdokSkladiste.edNaziv->Text();
    // The same cut at the first space as in VrstaIspisdok, but on this tab's own combo.
    const std::string vrsta = cbPopisdokDokument->Text();
    k.vrsta = TekstUBroj(vrsta.substr(0, vrsta.find(' ')));
    k.svi = cbPopisdokSvi->Checked();
    k.kriterij = rgPopisdokKriterij->ItemIndex() == 1 ? 1 : 0;
    CitajOdDo(k,
              &KriterijiPopisaDokumenata::odBroja,
              &KriterijiPopisaDokumenata::doBroja,
              k.kriterij == 0,
              edPopisdokBrojOd,
              edPopisdokBrojDo,
              edPopisdokDatumOd,
              edPopisdokDatumDo);
    k.kopije = BrojKopija();
    return k;
}

KriterijiNalogaRobe Tfm2401000RobRepUpit::KriterijiNalozi() const
{
    KriterijiNalogaRobe k;
    k.naslov = edNaloziNaslov->Text();
    k.godina = TekstUBroj(edNaloziGodina->Text());
    k.samoNalog = cbNaloziSamoNalog->Checked();
    k.nalog = TekstUBroj(edNaloziNalog->Text());
    k.redoslijed = rgNaloziRedoslijed->ItemIndex() == 1 ? 1 : 0;
    k.svi = cbNaloziSvi->Checked();
    CitajOdDo(k,
              &KriterijiNalogaRobe::odBroja,
              &KriterijiNalogaRobe::doBroja,
              k.redoslijed == 0,
              edNaloziBrojOd,
              edNaloziBrojDo,
              edNaloziDatumOd,
              edNaloziDatumDo);
    k.popisMaterijala = cbNaloziPopisMaterijala->Checked();
    k.dugiOpis = cbNaloziDugiOpis->Checked();
    k.kopije = BrojKopija();
    return k;
}

void Tfm2401000RobRepUpit::Raspon(RasponDokumenata& r, TRadioGroup* kriterij, TEdit* godina, TEdit* broj, TEdit* brojOd,
                                  TEdit* brojDo, TEdit* datumOd, TEdit* datumDo) const
{
    // Shared by printed documents and calculations, whose records both extend RasponDokumenata.
    // The criterion is 0 for one document, 1 for numbers and 2 for dates; no selection counts as
    // 0.
    r.kriterij = std::clamp(kriterij->ItemIndex(), 0, 2);
    r.godina = TekstUBroj(godina->Text());
    r.broj = TekstUBroj(broj->Text());
    // A single document is named by year and number alone, so its bounds aren't read and keep the
    // record's defaults. For the rest, criterion 1 takes the numbers and 2 the dates.
    if (r.kriterij != 0)
        CitajOdDo(r,
                  &RasponDokumenata::odBroja,
                  &RasponDokumenata::doBroja,
                  r.kriterij == 1,
                  brojOd,
                  brojDo,
                  datumOd,
                  datumDo);
    // Set here for both callers, which is why they don't set the copies themselves.
    r.kopije = BrojKopija();
}

KriterijiIspisaDokumenata Tfm2401000RobRepUpit::KriterijiIspisdok() const
{
    KriterijiIspisaDokumenata k;
    Raspon(k,
           rgIspisDokKriterij,
           edIspisdokGodina,
           edIspisdokBroj,
           edIspisDokBrojOd,
           edIspisDokBrojDo,
           edIspisDokDatumOd,
           edIspisDokDatumDo);
    k.skladiste = TekstUBroj(ispisDokSkladiste.edSifra->Text());
    k.vrsta = VrstaIspisdok();
    k.svi = cbIspisdokSvi->Checked();
    k.vidljivaCijena = cbIspisdokVidljivaCijena->Checked();
    return k;
}

KriterijiKalkulacija Tfm2401000RobRepUpit::KriterijiKalk() const
{
    KriterijiKalkulacija k;
    Raspon(k, rgKalkKriterij, edKalkGodina, edKalkBroj, edKalkBrojOd, edKalkBrojDo, edKalkDatumOd, edKalkDatumDo);
    k.naslov = edKalkNaslov->Text();
    k.sve = cbKalkSve->Checked();
    k.bezStavaka = cbKalkBezStavaka->Checked();
    return k;
}

// --- the request -----------------------------------------------------------------------------

void Tfm2401000RobRepUpit::NapraviIzvjestaj(int izvjestaj)
{
    // These members are set before any check, so they hold the last request even when a check
    // stops it.
    Izvjestaj = izvjestaj;
    LokacijaIspisa = rgLokacija->ItemIndex();
    // Each case checks first, then builds the record, then hands the new report over to Izvjesti.
    // The results of the checks aren't looked at, so a check that fails has to leave by an
    // exception, as ProvjeriTemeljnicu does with Abort.
    switch (izvjestaj) {
        case 0:
            RedoslijedKnjizenja = rgDnevnikRedoslijed->ItemIndex();
            if (!cbDnevnikSvaSkl->Checked()) ProvjeriBroj(dnevnikSkladiste.edSifra);
            if (dnevnikDokument.cbSamo->Checked()) ProvjeriBroj(dnevnikDokument.edSifra);
            if (!cbDnevnikSvaKnj->Checked())
                ProvjeriOdDo(RedoslijedKnjizenja == 0,
                             edDnevnikKnjizenjeOd,
                             edDnevnikKnjizenjeDo,
                             edDnevnikDatumOd,
                             edDnevnikDatumDo);
            Izvjesti(std::make_unique<Tfm2401001RobRepDnevnik>(KriterijiDnevnik()));
            return;
        case 1:
        case 2: {
            // The check works on the group and the criteria on the flag, so both must name the
            // same tab: report 1 goes with false, report 2 with true.
            const KontroleKartica& k = izvjestaj == 1 ? kartice : prometi;
            RedoslijedArtikala = k.rgRedoslijedRoba->ItemIndex();
            RedoslijedKnjizenja = k.rgRedoslijedKnj->ItemIndex();
            ProvjeriKartice(k);
            if (izvjestaj == 1)
                Izvjesti(std::make_unique<Tfm2401002RobRepKartice>(KriterijiKartica(false)));
            else
                Izvjesti(std::make_unique<Tfm2401003RobRepPrometi>(KriterijiKartica(true)));
            return;
        }
        case 3:
            ProvjeriTemeljnicu(rgTemrekTip, edTemrekBroj);
            Izvjesti(std::make_unique<Tfm2401004RobRepTemrek>(KriterijiTemeljnice(false)));
            return;
        case 4:
            ProvjeriTemeljnicu(rgTemspecTip, edTemspecBroj);
            Izvjesti(std::make_unique<Tfm2401005RobRepTemspec>(KriterijiTemeljnice(true)));
            return;
        case 5:
            if (!cbKontospecSvakonta->Checked()) ProvjeriBroj(edKontospecKonto);
            // There is no "all dates" box on this tab, so the period is checked every time, while
            // the account is checked just when not all accounts are asked for.
            ProvjeriDatum(edKontospecDatumOd);
            ProvjeriDatum(edKontospecDatumDo);
            Izvjesti(std::make_unique<Tfm2401006RobRepKontospec>(KriterijiKontospec()));
            return;
        case 6:
            ProvjeriArtikle(artikli);
            Izvjesti(std::make_unique<Tfm2401007RobRepArtikli>(KriterijiArtikala(false)));
            return;
        case 7:
            if (metoda_ == 0) return;  // the tab's label says why
            if (!cbZalrobSvaSkladista->Checked()) ProvjeriBroj(zalrobSkladiste.edSifra);
            ProvjeriArtikle(zalrob);
            Izvjesti(std::make_unique<Tfm2401009RobRepZalrob>(KriterijiArtikala(true)));
            return;
        case 8:
            // The list of documents is always for one warehouse; the tab has no box for all of
            // them.
            ProvjeriBroj(popisdokSkladiste.edSifra);
            if (!cbPopisdokSvi->Checked())
                ProvjeriOdDo(rgPopisdokKriterij->ItemIndex() == 0,
                             edPopisdokBrojOd,
                             edPopisdokBrojDo,
                             edPopisdokDatumOd,
                             edPopisdokDatumDo);
            Izvjesti(std::make_unique<Tfm2401010RobRepPopisdok>(KriterijiPopisdok()));
            return;
        case 9:
            // The year is required even for the full list, since an order's number has a meaning
            // only within its year.
            ProvjeriBroj(edNaloziGodina);
            if (cbNaloziSamoNalog->Checked()) ProvjeriBroj(edNaloziNalog);
            if (!cbNaloziSvi->Checked())
                ProvjeriOdDo(rgNaloziRedoslijed->ItemIndex() == 0,
                             edNaloziBrojOd,
                             edNaloziBrojDo,
                             edNaloziDatumOd,
                             edNaloziDatumDo);
            Izvjesti(std::make_unique<Tfm2401011RobRepNalozi>(KriterijiNalozi()));
            return;
        case 10: {
            ProvjeriBroj(ispisDokSkladiste.edSifra);
            const int kriterij = rgIspisDokKriterij->ItemIndex();
            // For a single document the year and number are checked through the number branch, and
            // the null date fields are never reached. This criterion comes before the "all" box,
            // so the box doesn't excuse a missing number here.
            if (kriterij == 0)
                ProvjeriOdDo(true, edIspisdokGodina, edIspisdokBroj, nullptr, nullptr);
            else if (!cbIspisdokSvi->Checked())
                ProvjeriOdDo(kriterij == 1, edIspisDokBrojOd, edIspisDokBrojDo, edIspisDokDatumOd, edIspisDokDatumDo);
            Izvjesti(std::make_unique<Tfm2401012RobRepIspisdok>(KriterijiIspisdok()));
            return;
        }
        case 11: {
            const int kriterij = rgKalkKriterij->ItemIndex();
            // Calculations follow the same three-way choice as the printed documents: one by year
            // and number, else a pair of bounds unless all are wanted. There is no warehouse to
            // check.
            if (kriterij == 0)
                ProvjeriOdDo(true, edKalkGodina, edKalkBroj, nullptr, nullptr);
            else if (!cbKalkSve->Checked())
                ProvjeriOdDo(kriterij == 1, edKalkBrojOd, edKalkBrojDo, edKalkDatumOd, edKalkDatumDo);
            Izvjesti(std::make_unique<Tfm2401013RobRepKalk>(KriterijiKalk()));
            return;
        }
        // A number without a tab makes no report, though Izvjestaj and LokacijaIspisa have already
        // taken the new values.
        default: return;
    }
}

}  // namespace kontaro
