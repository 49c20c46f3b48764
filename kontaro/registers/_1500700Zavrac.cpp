// The rows of one user-designed ledger statement (`zavrac`, "Kreiranje vlastitih izvještaja").
#include "kontaro/registers/_1500700Zavrac.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/registers/TipZavrac.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <charconv>

namespace kontaro {

namespace {
// Edits the rows of one statement, whose code arrives through Pokreni and is kept in tipZavrac_.
// Ogranici turns that code into a range on the viewing, editing and searching cursors, so the
// other methods see only that statement's rows. Zadano fills a new row, and Provjere checks a row
// against StaraSifra and StariNaziv, the number and label from when editing began. Row numbers may
// repeat for a while, until bbRenumeracijaClick rewrites them. Ispis passes the same code to the
// print request through IzabranaVrijednost.
const bool registrirana = RegistrirajFormu(
    "Tfm1500700Zavrac", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500700Zavrac(vlasnik); });

constexpr const char* kIspis = "Tfm1500701ZavracRepUpit";
constexpr const char* kRedoslijed = "tipzavrac_redbr";
constexpr int kNaslov = 1;

OpisRegistra OpisZavrac()
{
    OpisRegistra o;
    o.tablica = "Zavrac";
    o.put = PutSkupne;
    o.naslov = "Kreiranje vlastitih izvještaja:  ";
    // Rows are identified by Record, because Redbr can repeat and is rewritten by renumbering.
    o.primarni = {"Record"};
    o.kljuc = "Redbr";  // StaraSifra: the row number when editing began
    o.numerira = false;
    o.naziv = "Pozicija";  // StariNaziv: the label when editing began
    o.indeks = kRedoslijed;
    o.trazenje = {{"šifru", kRedoslijed}};
    return o;
}

// Each button stores its position, counted from 1, as the field's value. The order of stavke
// therefore decides what is saved: the third entry, "suma konta", writes 3. It has to agree with
// the switches in NazivTipaPozicije and NazivAlgoritma.
TDBRadioGroup* Izbor(TComponent* vlasnik, TWinControl* roditelj, const char* ime, const char* natpis, const char* polje,
                     int vrh, std::initializer_list<const char*> stavke)
{
    auto* g = MakeControl<TDBRadioGroup>(vlasnik, roditelj, ime, 140, vrh, 420, 40);
    g->SetCaption(natpis);
    g->Columns = int(stavke.size());
    int vrijednost = 1;
    for (const char* s : stavke) {
        g->Items().Add(s);
        g->Values().Add(std::to_string(vrijednost++));
    }
    g->SetDataField(polje);
    return g;
}

// Succeeds only if the whole text is one number that fits an int: "12" passes, while "12a", "+12"
// and an empty text fail. After "12a" broj already holds 12, so it may be used only when the
// result is true.
bool CijeliBroj(const std::string& tekst, int& broj)
{
    const auto [kraj, greska] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), broj);
    return !tekst.empty() && greska == std::errc() && kraj == tekst.data() + tekst.size();
}
}  // namespace

// Shared by the grid's calculated column and the printed layout, so both show the same words; a
// code outside 1 to 3 gives an empty text.
std::string NazivTipaPozicije(int tipPoz)
{
    switch (tipPoz) {
        case 1: return "naslov";
        case 2: return "suma pozicija";
        case 3: return "suma konta";
        default: return "";
    }
}

std::string NazivAlgoritma(int algoritam)
{
    switch (algoritam) {
        case 1: return "saldo";
        case 2: return "dugovni promet";
        case 3: return "potražni promet";
        default: return "";
    }
}

Tfm1500700Zavrac::Tfm1500700Zavrac(TComponent* AOwner) : TfmRegistar(AOwner, OpisZavrac())
{
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    // This cursor gets no range, so a lookup on it must supply the statement's code together with
    // the label.
    pozicije_.taZavrac->SetIndexName("tipzavrac_pozicija");
    OtvoriTablicu(pozicije_.taZavrac, PutSkupne);
    pregled_.taZavrac->OnCalcFields = [this](TDataSet&) {
        TData& d = pregled_;
        d.taZavraccfTipPoz->SetAsString(NazivTipaPozicije(d.taZavracTipPoz->AsInteger()));
        d.taZavraccfalgoritam->SetAsString(NazivAlgoritma(d.taZavracAlgoritam->AsInteger()));
        d.taZavraccfNegativan_nula->SetAsString(d.taZavracNegativan_nula->AsBoolean() ? "DA" : "ne");
    };
    // The code is still -1 here; the real range comes when Pokreni calls this again.
    Ogranici();

    DodajStupac("Redbr", "Rbr");
    DodajStupac("Pozicija", "Pozicija");
    DodajStupac("cfTipPoz", "Tip pozicije");
    DodajStupac("cfalgoritam", "Tip algoritma");
    DodajStupac("Opis", "Opis pozicije kod ispisa izvještaja");
    DodajStupac("PopisKtaPoz", "Popis konta-pozicija");
    DodajStupac("cfNegativan_nula", "Negativan iznos=nula");

    DodajPolje("Redbr", "Redni broj", 140, 12, 60)->MaxLength = 5;
    DodajPolje("Pozicija", "Pozicija", 140, 40, 100)->MaxLength = 10;
    cbNegativan_nula = MakeControl<TDBCheckBox>(this, sbEkran, "cbNegativan_nula", 140, 68, 260, 17);
    cbNegativan_nula->SetCaption("Kod negativnog iznosa upiši nulu");
    cbNegativan_nula->SetDataField("Negativan_nula");
    rgTipPoz =
        Izbor(this, sbEkran, "rgTipPoz", "Tip pozicije-reda", "TipPoz", 92, {"naslov", "suma pozicija", "suma konta"});
    rgAlgoritam = Izbor(this,
                        sbEkran,
                        "rgAlgoritam",
                        "Tip algoritma za izračun",
                        "Algoritam",
                        138,
                        {"saldo", "dugovni promet", "potražni promet"});
    auto* lbPopis = MakeControl<TLabel>(this, sbEkran, "lbPopisKtaPoz", 16, 186, 560, 28);
    lbPopis->AutoSize = false;
    lbPopis->WordWrap = true;
    lbPopis->SetCaption("Popis konta - pozicija (upišite konta iz kontnog plana  npr. 70, 71, -410, 4200, -43 ili "
                        "pozicije iz polja Pozicija npr. A, B, -C, D.3, -E7)");
    DodajPolje("PopisKtaPoz", "", 16, 216, 544)->MaxLength = 80;
    auto* lbOpis = MakeControl<TLabel>(this, sbEkran, "lbOpis", 16, 246, 420, 13);
    lbOpis->SetCaption("Opis pozicije-reda koji se pojavljuje u izvještaju");
    DodajPolje("Opis", "", 16, 262, 544)->MaxLength = 100;
    for (TWinControl* k : std::initializer_list<TWinControl*>{cbNegativan_nula, rgTipPoz, rgAlgoritam})
        k->TabStop = true;

    bbRenumeracija = MakeControl<TBitBtn>(this, paTipke, "bbRenumeracija", 580, 4, 90, 25);
    bbRenumeracija->SetCaption("Renumeracija");
    bbRenumeracija->OnClick = [this](TObject* s) { bbRenumeracijaClick(s); };
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

// The range names only the first field of the index, with the same value as lower and upper bound,
// so it takes in every row number of one statement. The index is set first because the bounds
// apply to its fields.
void Tfm1500700Zavrac::Ogranici()
{
    const Variant tip(tipZavrac_);
    for (TTable* t : {Pregled(), Uredjivanje(), Trazenje()}) {
        t->SetIndexName(kRedoslijed);
        t->SetRange({tip}, {tip});
    }
}

void Tfm1500700Zavrac::Pokreni(const UlazForme& ulaz)
{
    // Without a first value the code stays as it was, which is -1 on a new form.
    if (!ulaz.vrijednosti.empty() && !ulaz.vrijednosti.front().IsNull())
        tipZavrac_ = int(ulaz.vrijednosti.front().AsInteger());
    // The ranges still hold the previous code, so they are set again before the first row is
    // taken.
    Ogranici();
    Pregled()->First();
    SetCaption("Kreiranje vlastitih izvještaja:  " + NazivZavrac(pregled_.taVri_sif, std::to_string(tipZavrac_)));
    TfmRegistar::Pokreni(ulaz);
}

void Tfm1500700Zavrac::Zadano()
{
    // A new row follows the statement's last one, of the selected row's kind and rule.
    TTable* u = Uredjivanje();
    TTable* t = Trazenje();
    u->FieldByName("TipZavrac")->SetAsInteger(tipZavrac_);
    u->FieldByName("Iznos")->SetAsFloat(0);
    u->FieldByName("Negativan_nula")->SetAsBoolean(false);
    // The last number is read through the searching cursor, so the grid stays on the selected row
    // whose kind and rule are copied below.
    t->Refresh();
    TTable* p = Pregled();
    // With no rows there is no number to continue and no row to copy, so the statement starts with
    // row 1, a title with the rule "saldo".
    if (t->IsEmpty() || p->IsEmpty()) {
        u->FieldByName("Redbr")->SetAsInteger(1);
        u->FieldByName("TipPoz")->SetAsInteger(kNaslov);
        u->FieldByName("Algoritam")->SetAsInteger(1);
        return;
    }
    // The range is in row-number order, so the last row has the highest number. Gaps are not
    // filled: after 1, 2 and 5 the new row gets 6.
    t->Last();
    u->FieldByName("Redbr")->SetAsInteger(int(t->FieldByName("Redbr")->AsInteger()) + 1);
    u->FieldByName("TipPoz")->SetValue(p->FieldByName("TipPoz")->Value());
    u->FieldByName("Algoritam")->SetValue(p->FieldByName("Algoritam")->Value());
}

void Tfm1500700Zavrac::Provjere()
{
    TTable* u = Uredjivanje();
    const std::vector<std::string> naslov{""};
    TField* redbr = u->FieldByName("Redbr");
    if (redbr->IsNull()) Odbij("Neispravan unos niste upisali podatak", Polje("Redbr"), naslov);
    const Variant tip(tipZavrac_);
    // Only a number that differs from the one at the start of the edit is looked up; otherwise an
    // existing row would be reported as its own duplicate.
    if (redbr->AsInteger() != StaraSifra.AsInteger() && PostojiKljuc(Trazenje(), kRedoslijed, {tip, redbr->Value()}))
        PorukaDlg(
            naslov,
            {"OK"},
            "Redni broj već postoji nakon unosa-izmjene izvršite renumeraciju rednih brojeva!");  // saved all the same
    // A title sums nothing, so its list is emptied whatever was typed, and its label may be blank
    // or repeated. Rows of the other kinds need a label that is unique within the statement.
    if (u->FieldByName("TipPoz")->AsInteger() == kNaslov) {
        u->FieldByName("PopisKtaPoz")->SetAsString("");
    } else {
        const std::string pozicija = u->FieldByName("Pozicija")->AsString();
        if (Trim(pozicija).empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Pozicija"), naslov);
        const std::string stara = StariNaziv.IsNull() ? std::string() : StariNaziv.AsString();
        // Brings in labels saved since this cursor last read the table, before the lookup relies
        // on them.
        pozicije_.taZavrac->Refresh();
        // Letter case is ignored when deciding whether the label changed, so correcting "d.3" to
        // "D.3" does not make the row collide with itself.
        if (AnsiUpperCase(pozicija) != AnsiUpperCase(stara) &&
            PostojiKljuc(pozicije_.taZavrac, "tipzavrac_pozicija", {tip, Variant(pozicija)}))
            Odbij("Šifra pozicije već postoji...", Polje("Pozicija"), naslov);
    }
    if (Trim(u->FieldByName("Opis")->AsString()).empty())
        Odbij("Neispravan unos niste upisali podatak", Polje("Opis"), naslov);
}

void Tfm1500700Zavrac::Trazi(const std::string& tekst)
{
    int broj = 0;
    // Text that is not a whole number is ignored and the grid keeps its row.
    if (!CijeliBroj(Trim(tekst), broj)) return;
    TTable* t = Trazenje();
    NadjiNajblizi(t, kRedoslijed, {Variant(tipZavrac_), Variant(broj)});
    // The row found is carried over to the grid by Record, since a row number may belong to two
    // rows. If the search ran past the last row, the grid does not move.
    if (!t->Eof()) Pregled()->Locate("Record", KljucZapisa(t));
}

void Tfm1500700Zavrac::NakonStanja(bool uredjuje)
{
    // Renumbering posts changes to all the statement's rows, the edited one included, so it has to
    // wait until the edit is over.
    bbRenumeracija->SetEnabled(!uredjuje);
    bbIspis->SetEnabled(!uredjuje && FormaPostoji(kIspis));
}

void Tfm1500700Zavrac::bbRenumeracijaClick(TObject*)
{
    // The rows are read in their order first and numbered 1 to n after, all
    // in one change: a row renumbered never moves past one not yet renumbered,
    // and a failure leaves the numbers as they were.
    CekajProzor("otvori", {"", "Renumeracija stavaka u toku..."});
    TTable* t = Trazenje();
    try {
        t->Refresh();
        // Posting a new Redbr moves the row within the very index being read, so the Record values
        // are collected before the first write. Rows numbered 2, 2 and 7 become 1, 2 and 3.
        std::vector<Variant> redovi;
        for (t->First(); !t->Eof(); t->Next()) redovi.push_back(t->FieldByName("Record")->Value());
        Transakcija promjena(t);
        int broj = 0;
        for (const Variant& zapis : redovi) {
            // A row that has vanished since the list was read stops the whole run; the exception
            // skips Potvrdi, so no partial numbering is confirmed.
            if (!t->Locate("Record", {zapis})) throw Exception("Red nije nađen");
            t->Edit();
            t->FieldByName("Redbr")->SetAsInteger(++broj);
            t->Post();
        }
        promjena.Potvrdi();
    } catch (const std::exception&) {
        // A failure between Edit and Post leaves the cursor in edit state, and the pending change
        // must be dropped before the refresh.
        if (t->State() != dsBrowse) t->Cancel();
        t->Refresh();
        // The waiting window is closed before the message is shown, so it does not stay open while
        // the user reads it.
        CekajProzor("zatvori", {});
        PorukaDlg({""}, {"OK"}, "Neuspjela renumeracija, provjerite da li drugi korisnici rade...");
        Pregled()->Refresh();
        return;
    }
    Pregled()->Refresh();
    // The editing cursor has its own copy of the current row, which would otherwise still show the
    // old number.
    Uredjivanje()->Refresh();
    CekajProzor("zatvori", {});
}

void Tfm1500700Zavrac::Ispis()
{
    // The layout print of this statement: an open request comes to the front,
    // a new one takes this statement's code.
    if (!FormaPostoji(kIspis)) return;
    if (!ProzoriKlase(kIspis).empty()) {
        pozivi::JedanProzor(kIspis);
        return;
    }
    // The request form reads this value in its constructor, so it must be set before the window is
    // opened. Vrati clears it on leaving the method, even through an exception, so that a form
    // opened later does not take this code by mistake.
    IzabranaVrijednost = Variant(tipZavrac_);
    struct Vrati {
        ~Vrati() { IzabranaVrijednost = Variant(); }
    } vrati;
    pozivi::JedanProzor(kIspis);
}

}  // namespace kontaro
