// The VAT-book windows: the output and the input book, one design, each
// window limited to one book kind.
#include "kontaro/invoicing/_3200100Ira.h"

#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/_3200101IraRenum.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

#include <memory>

namespace kontaro {

namespace {

// These two descriptions drive one register window over a VAT-book table: the constructor builds
// its browse columns and edit fields from the description it is given, and the two window classes
// add nothing else. PokreniVrstu then sets the book kind in tip_, which every range, search key,
// new row and row number below is based on, so it must run before the window is used. On a save,
// Provjere checks the row's amounts and may draw a fresh row number. Trazi and SljedeciRed share
// the table from Trazenje(), so each clears the range left on it before starting.
const OpisKnjige kIzlazna{false, "Tfm3200100Ira", "Ira", "tip_ira", 320010000};
const OpisKnjige kUlazna{true, "Tfm3200200Ura", "Ura", "tip_ura", 320020000};

// Initialising this constant registers both classes by name. Because && stops at a false result,
// the input book is registered only if the first call returned true.
const bool registrirane =
    RegistrirajKlasu<Tfm3200100Ira>("Tfm3200100Ira") && RegistrirajKlasu<Tfm3200200Ura>("Tfm3200200Ura");

// Only the table name and the help context differ between the books, so both tables must have the
// fields and indexes named here. The primary key is Record while the user works with Redbr; a row
// therefore keeps its identity when its number changes or is duplicated.
OpisRegistra OpisKnjigePdv(const OpisKnjige& k)
{
    OpisRegistra o;
    o.tablica = k.tablica;
    o.put = PutGodine;
    o.primarni = {"Record"};
    o.kljuc = "Redbr";
    o.naziv = "Brojrn";
    o.indeks = "tip_redbr";
    // The order of the entries matters: position 0 is the row number and 1 the date, and Trazi and
    // Redoslijed test for 1.
    o.trazenje = {{"redni broj", "tip_redbr"}, {"datum", "tip_datum"}};
    o.redoslijed = {{"red. broju", "tip_redbr"}, {"datumu", "tip_datum"}};
    o.imeRedoslijeda = "rgRedoslijed";
    o.brava = "_lockPorev";
    o.putBrave = PutGodine;
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.brisanjePraznogPita = false;
    o.brisanjePodBravom = true;
    o.velicina = 2;
    o.helpContext = k.helpContext;
    return o;
}

}  // namespace

Tfm3200100Ira::Tfm3200100Ira(TComponent* AOwner) : TfmKnjigaPdv(AOwner, kIzlazna) {}
Tfm3200200Ura::Tfm3200200Ura(TComponent* AOwner) : TfmKnjigaPdv(AOwner, kUlazna) {}

// The base gets the parameter rather than knjiga_, which is not yet initialised at that point. The
// member is a reference, so a description must outlive its window, as the two namespace-scope
// constants do.
TfmKnjigaPdv::TfmKnjigaPdv(TComponent* AOwner, const OpisKnjige& knjiga)
    : TfmRegistar(AOwner, OpisKnjigePdv(knjiga)),
      knjiga_(knjiga)
{
    (void)registrirane;
    SetBounds(Left(), Top(), 800, Height());
    // The name lookups in PokreniVrstu, the partner field and PartnerPromijenjen search these
    // tables, so they are opened before any handler is connected.
    OtvoriTablice({pregled_.taVri_sif, uredjivanje_.taVri_sif, pregled_.taPartneri}, PutSkupne);
    if (gbRedoslijed) gbRedoslijed->SetCaption("Redoslijed po");
    bbRenumeracija = MakeControl<TBitBtn>(this, paTipke, "bbRenumeracija", 584, 4, 90, 25);
    bbRenumeracija->SetCaption("Renumeracija");
    bbRenumeracija->OnClick = [this](TObject*) { Renumeracija(); };
    TTable* p = Pregled();
    TTable* partneri = pregled_.taPartneri;
    // The browse shows code and name in one column: partner 12 named "Alfa" gives "12 Alfa". The
    // name is the one stored in the row, not the partner table's current one. A failure leaves
    // that cell unfilled and does not stop the browse.
    p->OnCalcFields = [](TDataSet& r) {
        try {
            r.FieldByName("cfPartner")
                ->SetAsString(r.FieldByName("Partner")->AsString() + " " + r.FieldByName("Naziv")->AsString());
        } catch (const std::exception&) {}
    };
    DodajStupac("Redbr", "Red.br.");
    DodajStupac("Brojrn", "Broj računa");
    DodajStupac("Datum", "Datum");
    DodajStupac("cfPartner", knjiga_.ulazna ? "Dobavljač" : "Kupac");
    const auto iznos = [this](const char* polje, const char* naslov) {
        DodajStupac(polje, naslov)->SetAlignment(taRightJustify);
    };
    iznos("IznosRn", "Iznos s porezom");
    if (knjiga_.ulazna) {
        iznos("Osnovica", "Iznos bez poreza");
        iznos("PorUku", "Ukupno porez");
        iznos("PorOdbi", "Može se odbiti");
        iznos("PorNeodbi", "Ne može se odbiti");
    } else {
        iznos("Nepodl", "Ne podl.opor.");
        iznos("OslIzvoz", "Oslob.izvoz");
        iznos("OslOstalo", "Oslob.ostalo");
        iznos("OsnObvez", "Opor.obve.osn.");
        iznos("PorObvez", "Opor.obve.porez");
        iznos("OsnPotr", "Opor.potr.osn.");
        iznos("PorPotr", "Opor.por.potr.");
    }
    DodajStupac("Napomena", "Napomena");
    p->Refresh();

    TDBEdit* redbr = DodajPolje("Redbr", "Redni broj", 170, 12, 60);
    redbr->TabStop = false;
    redbr->OnKeyPress = [redbr](TObject*, TChar& k) { FiltarIznosa(redbr, k, 0); };
    DodajPolje("Brojrn", "Broj računa", 170, 36, 200);
    TDBEdit* datum = DodajPolje("Datum", "Datum", 170, 60, 80);
    auto* btDatum = MakeControl<TButton>(this, sbEkran, "btDatum", 252, 60, 21, 21);
    btDatum->SetCaption("...");
    btDatum->TabStop = false;
    btDatum->OnClick = [this, datum](TObject*) { IzaberiDatum(Uredjivanje()->FieldByName("Datum"), datum); };
    PoljeSifre partner = DodajPoljeSifre(
        "Partner",
        knjiga_.ulazna ? "Šifra dobavljača" : "Šifra kupca",
        170,
        84,
        [](const std::string& nacin) { Pozovi1500100Partneri(nacin); },
        [partneri](const std::string& sifra) -> std::string {
            // Empty text, text that is not a number and an unknown code all give an empty name.
            // The tests stop at the first that fails, so FindKey runs only with a number that was
            // read.
            int broj = 0;
            if (sifra.empty() || !TryStrToInt(sifra, broj) || !partneri->FindKey({Variant(broj)})) return "";
            return partneri->FieldByName("Naziv")->AsString();
        });
    // The looked-up name stays hidden because the row has its own Naziv field, which
    // PartnerPromijenjen fills and the user may then edit.
    partner.naziv->SetVisible(false);
    // The handler already on the field is copied into prije before being replaced, so its work
    // still runs, and runs first.
    partner.sifra->OnChange = [this, prije = partner.sifra->OnChange](TObject* s) {
        if (prije) prije(s);
        PartnerPromijenjen();
    };
    DodajPolje("Naziv", "Naziv", 170, 108, 360);
    DodajPolje("Matbroj", "Porezni broj", 170, 132, 140);
    DodajPolje("Napomena", "Napomena", 170, 156, 360);
    if (knjiga_.ulazna)
        NapraviUlaznu();
    else
        NapraviIzlaznu();
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

// The OnChange and OnEnter handlers set in the constructor capture this window, and base classes
// and members are destroyed only after this body. Without the clearing, a late change in an edit
// could call PartnerPromijenjen on a partly destroyed object.
TfmKnjigaPdv::~TfmKnjigaPdv()
{
    // The copies go after this part of the window: their data sources' last loads answer no one here.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TCustomEdit*>(Components(i))) {
            e->OnChange = nullptr;
            e->OnEnter = nullptr;
        }
    Pregled()->OnCalcFields = nullptr;
}

// The fields from Nepodl to PorPotr are the seven parts that Provjere adds up against IznosRn. A
// part added here must also join that sum, or rows using it will be refused.
void TfmKnjigaPdv::NapraviIzlaznu()
{
    const auto polje = [this](const char* ime, const char* natpis, int x, int y) {
        TDBEdit* e = DodajPolje(ime, natpis, x, y, 100);
        e->OnKeyPress = [e](TObject*, TChar& k) { FiltarIznosa(e, k, 2); };
        return e;
    };
    polje("IznosRn", "Iznos računa s porezom", 170, 188);
    polje("Nepodl", "Ne podliježe oporezivanju", 170, 212);
    auto* lbOsl = MakeControl<TLabel>(this, sbEkran, "lbOslobodjeno", 8, 239, 150, 13);
    lbOsl->SetCaption("Oslobođeno poreza");
    polje("OslIzvoz", "Izvoz", 170, 252);
    polje("OslOstalo", "Ostalo", 170, 276);
    auto* lbOpor = MakeControl<TLabel>(this, sbEkran, "lbOporezivo", 300, 191, 150, 13);
    lbOpor->SetCaption("Oporezivo");
    auto* lbObv = MakeControl<TLabel>(this, sbEkran, "lbObveznici", 300, 215, 150, 13);
    lbObv->SetCaption("Porezni obveznici");
    polje("OsnObvez", "Osnovica", 430, 230);
    polje("PorObvez", "Porez", 430, 254);
    // These labels are moved to the left of the edits in the second and third blocks. The one for
    // OsnObvez spans 310 to 420, ending 10 before its edit at 430. A label that is not found is
    // skipped.
    if (auto* l = dynamic_cast<TControl*>(FindComponent("lbOsnObvez"))) l->SetBounds(310, 233, 110, 13);
    if (auto* l = dynamic_cast<TControl*>(FindComponent("lbPorObvez"))) l->SetBounds(310, 257, 110, 13);
    auto* lbPotr = MakeControl<TLabel>(this, sbEkran, "lbPotrosnja", 560, 215, 150, 13);
    lbPotr->SetCaption("Krajnja potrošnja");
    polje("OsnPotr", "Osnovica", 640, 230);
    polje("PorPotr", "Porez", 640, 254);
    if (auto* l = dynamic_cast<TControl*>(FindComponent("lbOsnPotr"))) l->SetBounds(560, 233, 76, 13);
    if (auto* l = dynamic_cast<TControl*>(FindComponent("lbPorPotr"))) l->SetBounds(560, 257, 76, 13);
    if (TDBEdit* e = Polje("OslOstalo")) e->SetName("deOslostalo");
}

// The fields stand in the order in which they are worked out: gross, net, total tax, then its
// deductible and non-deductible parts. The two OnEnter proposals rely on the fields before them
// being filled.
void TfmKnjigaPdv::NapraviUlaznu()
{
    const auto polje = [this](const char* ime, const char* natpis, int x, int y) {
        TDBEdit* e = DodajPolje(ime, natpis, x, y, 100);
        e->OnKeyPress = [e](TObject*, TChar& k) { FiltarIznosa(e, k, 2); };
        return e;
    };
    polje("IznosRn", "Iznos računa s porezom", 170, 188);
    polje("Osnovica", "Iznos bez poreza", 170, 212);
    auto* lbPret = MakeControl<TLabel>(this, sbEkran, "lbPretporez", 8, 239, 150, 13);
    lbPret->SetCaption("Pretporez");
    TDBEdit* ukupno = polje("PorUku", "Ukupno", 170, 252);
    TDBEdit* odbi = polje("PorOdbi", "Može se odbiti", 170, 276);
    TDBEdit* neodbi = polje("PorNeodbi", "Ne može se odbiti", 170, 300);
    neodbi->SetName("dePorneodbi");
    // Entering the total tax proposes gross less net, so 125.00 and 100.00 give 25.00. Nothing is
    // written while the row is only browsed, and an amount other than zero is kept.
    ukupno->OnEnter = [this](TObject*) {
        TTable* u = Uredjivanje();
        if (u->State() == dsBrowse || IznosPolja(u->FieldByName("PorUku")).Raw() != 0) return;
        u->FieldByName("PorUku")->SetAsFloat(
            (IznosPolja(u->FieldByName("IznosRn")) - IznosPolja(u->FieldByName("Osnovica"))).ToDouble());
    };
    // Entering the deductible part proposes the whole tax, so 25.00 passes the check with nothing
    // in the other part. If only 15.00 is deductible, the user types 15.00 here and 10.00 below. A
    // zero left here on purpose is filled again when the field is next entered.
    odbi->OnEnter = [this](TObject*) {
        TTable* u = Uredjivanje();
        if (u->State() == dsBrowse || IznosPolja(u->FieldByName("PorOdbi")).Raw() != 0) return;
        u->FieldByName("PorOdbi")->SetAsFloat(IznosPolja(u->FieldByName("PorUku")).ToDouble());
    };
}

// --- entry, numbering, checks -------------------------------------------------------

void TfmKnjigaPdv::OgraniciNaKnjigu(TTable* t)
{
    // The range has the same kind at both ends and names only the leading index field, so it works
    // with both tip_redbr and tip_datum.
    t->CancelRange();
    t->SetRange({Variant(tip_)}, {Variant(tip_)});
}

// The kind is stored first because the range is built from it, and the range is set before the
// base opens the window. Without a name in the code table the caption falls back to one such as
// "Knjiga I-RA 3". The browse starts on the last row.
void TfmKnjigaPdv::PokreniVrstu(const Variant& kljuc, const UlazForme& ulaz)
{
    tip_ = int(kljuc.AsInteger());
    std::string naslov = std::string(knjiga_.ulazna ? "Knjiga U-RA " : "Knjiga I-RA ") + std::to_string(tip_);
    if (pregled_.taVri_sif->FindKey({Variant(knjiga_.sifrarnik), Variant(tip_)}))
        naslov = pregled_.taVri_sif->FieldByName("Naziv")->AsString();
    OgraniciNaKnjigu(Pregled());
    Pregled()->Last();
    SetCaption(naslov);
    TfmRegistar::Pokreni(ulaz);
    edTrazi->SelectAll();
}

// The renumbering dialog writes through its own tables, so both copies here still hold the old
// numbers until they are re-read.
void TfmKnjigaPdv::OsvjeziTablice()
{
    Pregled()->Refresh();
    Uredjivanje()->Refresh();
}

// The index is switched to tip_redbr so that the last row of the range holds the highest number.
// Rows 1, 2 and 5 give 6, as gaps are not filled, and an empty book gives 1. The refresh brings in
// rows stored from other workstations.
int TfmKnjigaPdv::SljedeciRed()
{
    TTable* t = Trazenje();
    t->CancelRange();
    if (t->IndexName() != "tip_redbr") t->SetIndexName("tip_redbr");
    t->Refresh();
    OgraniciNaKnjigu(t);
    t->Last();
    const int red = t->IsEmpty() ? 1 : int(t->FieldByName("Redbr")->AsInteger()) + 1;
    t->CancelRange();
    return red;
}

// The proposal is remembered so that Provjere can tell a number left as proposed, which it draws
// again, from one the user typed, which it keeps.
Variant TfmKnjigaPdv::NoviKljuc()
{
    predlozeni_ = Variant(SljedeciRed());
    return predlozeni_;
}

void TfmKnjigaPdv::Zadano()
{
    Uredjivanje()->FieldByName("Tip")->SetAsInteger(tip_);
    Uredjivanje()->FieldByName("Datum")->SetAsDateTime(Date());
}

TWinControl* TfmKnjigaPdv::PoljeNaziva() const
{
    return Polje("Brojrn");
}

// Rows that are merely shown are left alone, as the fields are written only in edit or insert
// state. A code that is not found clears both name and tax number, and a new code replaces a name
// edited by hand.
void TfmKnjigaPdv::PartnerPromijenjen()
{
    TTable* u = Uredjivanje();
    if (u->State() != dsEdit && u->State() != dsInsert) return;
    try {
        int sifra = 0;
        TTable* partneri = pregled_.taPartneri;
        const bool nadjen = TryStrToInt(Trim(Polje("Partner")->Text()), sifra) && partneri->FindKey({Variant(sifra)});
        // Name and place are joined and cut to 60 characters: "Alfa" in "Split" gives "Alfa
        // Split".
        u->FieldByName("Naziv")->SetAsString(nadjen ? Copy(partneri->FieldByName("Naziv")->AsString() + " " +
                                                               partneri->FieldByName("Mjesto")->AsString(),
                                                           1,
                                                           60)
                                                    : std::string());
        u->FieldByName("Matbroj")->SetAsString(nadjen ? partneri->FieldByName("Maticni_broj")->AsString()
                                                      : std::string());
    } catch (const std::exception&) {}
}

void TfmKnjigaPdv::Provjere()
{
    // The edit tab comes to the front first, so that the field passed to Odbij is on the visible
    // page.
    PageControl->SetActivePage(tsEkran);
    TTable* u = Uredjivanje();
    if (u->State() == dsInsert) u->FieldByName("Tip")->SetAsInteger(tip_);
    TField* redbr = u->FieldByName("Redbr");
    if (redbr->IsNull()) Odbij("Neispravan unos u polje šifra, niste upisali podatak", Polje("Redbr"));
    if (Trim(u->FieldByName("Brojrn")->AsString()).empty())
        Odbij("Neispravan unos, niste upisali podatak", Polje("Brojrn"));
    if (Trim(u->FieldByName("Naziv")->AsString()).empty())
        Odbij("Neispravan unos, niste upisali podatak", Polje("Naziv"));
    const auto iznos = [u](const char* polje) { return IznosPolja(u->FieldByName(polje)); };
    const Currency ukupno = iznos("IznosRn");
    if (ukupno.Raw() == 0) Odbij("Neispravan unos, niste upisali podatak", Polje("IznosRn"));
    if (knjiga_.ulazna) {
        // Two equalities must hold exactly. With gross 125, net 100, tax 25 and parts 15 and 10,
        // 125 - 100 = 25 and 15 + 10 = 25, so the row passes; a difference of 0.01 is refused.
        if (ukupno - iznos("Osnovica") != iznos("PorUku") || iznos("PorOdbi") + iznos("PorNeodbi") != iznos("PorUku"))
            Odbij("Ukupni iznos s porezom ne odgovara ostalim poljima!", Polje("IznosRn"));
    } else {
        // The seven parts must add up to the invoice amount: 100 not taxable, 100 base and 25 tax
        // make 225. Tax is not compared with its base, so no rate is checked.
        Currency zbroj;
        for (const char* polje : {"Nepodl", "OslIzvoz", "OslOstalo", "OsnObvez", "PorObvez", "OsnPotr", "PorPotr"})
            zbroj = zbroj + iznos(polje);
        if (zbroj != ukupno)
            Odbij("Neispravan unos, ukupni iznos računa se ne slaže sa zbrojem ostalih polja!", Polje("IznosRn"));
    }
    // A new row that kept its proposed number takes the book's last + 1 now, under the lock.
    if (u->State() == dsInsert && redbr->Value() == predlozeni_) redbr->SetAsInteger(SljedeciRed());
}

void TfmKnjigaPdv::Trazi(const std::string& tekst)
{
    TTable* t = Trazenje();
    t->CancelRange();
    if (Pregled()->IsEmpty()) return;
    if (cbTrazi->ItemIndex() == 1)
        NadjiNajblizi(t, "tip_datum", {Variant(tip_), Variant(StrToDate(tekst))});
    else
        NadjiNajblizi(t, "tip_redbr", {Variant(tip_), Variant(CijeliBrojRacuna(tekst))});
    // The hit is carried over to the browse by Record, since Redbr may be duplicated and several
    // rows may share a date.
    Pregled()->Locate("Record", {t->FieldByName("Record")->Value()});
}

void TfmKnjigaPdv::Redoslijed(int izbor)
{
    TTable* p = Pregled();
    // A range belongs to the current index, so it is dropped before the switch and set again
    // afterwards; otherwise the browse would not stay within its book.
    p->CancelRange();
    p->SetIndexName(izbor == 1 ? "tip_datum" : "tip_redbr");
    OgraniciNaKnjigu(p);
}

void TfmKnjigaPdv::Renumeracija()
{
    std::unique_ptr<TfmRenumeracijaKnjige> dijalog;
    if (knjiga_.ulazna)
        dijalog = std::make_unique<Tfm3200201UraRenum>(this);
    else
        dijalog = std::make_unique<Tfm3200101IraRenum>(this);
    // The kind must be passed before the dialog is shown, as the dialog renumbers the kind it
    // holds. It has to fit 16 bits: 70000 would arrive as 4464.
    dijalog->Pokreni(static_cast<std::uint16_t>(tip_));
    dijalog->ShowModal();
}

void TfmKnjigaPdv::Ispis()
{
    // The number picks the page of the request window: 1 for input books, 0 for output books.
    Pozovi3200300PorevRepUpit(knjiga_.ulazna ? 1 : 0);
}

Variant TfmKnjigaPdv::IzabraniKljuc()
{
    return Pregled()->IsEmpty() ? Variant::Null() : Pregled()->FieldByName("Redbr")->Value();
}

}  // namespace kontaro
