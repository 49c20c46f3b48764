// The calculated columns of the document tables.
#include "kontaro/subledgers/IzracunDokumenta.h"

#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/subledgers/Zatvaranja.h"
#include "platform/base/Text.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Errors.h"

#include <charconv>

namespace kontaro {

// Works out the calculated columns of a document row and holds the look-ups behind them. The free
// functions work on a cursor the caller passes in and move it, and several rely on the caller
// having chosen the index. A key that is not found gives a substitute text or a false result,
// while text that is no number raises. TIzracunDokumenta keeps its own set of open cursors, and
// Izracunaj runs the look-ups on them for the row it is given.
int CijeliBroj(const std::string& tekst)
{
    const std::string t = Trim(tekst);
    int broj = 0;
    const auto [kraj, greska] = std::from_chars(t.data(), t.data() + t.size(), broj);
    // The whole trimmed text has to be used up: " 2024 " gives 2024, while "12a", an empty text or
    // a number too large for int raises.
    if (t.empty() || greska != std::errc() || kraj != t.data() + t.size()) throw EConvertError("'" + t + "' nije broj");
    return broj;
}

std::string NazivPartnera(TTable* partneri, const Variant& partner)
{
    const std::string sifra = partner.IsNull() ? std::string() : partner.AsString();
    if (!partner.IsNull() && partneri->FindKey({partner}))
        return sifra + " " + partneri->FieldByName("Naziv")->AsString();
    return sifra + " partnera nema u evidenciji!!!";
}

Currency ZbrojZatvaranja(TTable* zatvaranja, std::int64_t knjizenje)
{
    // The range stays set afterwards; the next call replaces it. A posting without matchings gives
    // an empty range and a sum of zero.
    zatvaranja->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
    Currency zbroj;
    TField* polje = zatvaranja->FieldByName("Iznos");
    for (zatvaranja->First(); !zatvaranja->Eof(); zatvaranja->Next()) zbroj = zbroj + IznosPolja(polje);
    return zbroj;
}

std::string ZatvorenSa(TTable* zatvaranja, std::int64_t knjizenje, Currency iznos)
{
    const Currency zbroj = ZbrojZatvaranja(zatvaranja, knjizenje);
    // Fixed point makes the exact comparison sound. For an amount of 100, matchings of 60 and 40
    // give "+", while 60 alone shows the sum.
    if (zbroj == iznos) return "+";
    return FormatZbroja(zbroj);
}

std::string KratkiNaziv(TTable* vriSif, const std::string& sifrarnik, std::int64_t sifra)
{
    // The key is the list's name plus the code, because one table holds several code lists.
    if (vriSif->FindKey({Variant(sifrarnik), Variant(sifra)})) return vriSif->FieldByName("Skr_naziv")->AsString();
    return IntToStr(sifra);
}

bool Storniran(TTable* storno, std::int64_t knjizenje)
{
    return storno->FindKey({Variant(knjizenje)});
}

// Returns the table it was given, now standing on its last row in the index order, so the pointer
// serves as both the cursor and the found flag. Storniraj adds one to that row's number to get the
// next.
TTable* Posljednji(TTable* t, const std::string& indeks, const std::vector<Variant>& od,
                   const std::vector<Variant>& doo)
{
    t->CancelRange();
    t->SetIndexName(indeks);
    if (!od.empty()) t->SetRange(od, doo);
    if (t->IsEmpty()) return nullptr;
    t->Last();
    return t;
}

bool NadjiTrazeno(TTable* dokumenti, int vrsta, int nacin, const std::string& tekst)
{
    dokumenti->CancelRange();
    const Variant k(vrsta);
    switch (nacin) {
        case 0:
            NadjiNajblizi(
                dokumenti, "dokument_godina_broj", {k, Variant(CijeliBroj(TekucaGodina)), Variant(CijeliBroj(tekst))});
            break;
        case 1: NadjiNajblizi(dokumenti, "dokument_datum_g_b", {k, Variant(StrToDate(Trim(tekst)))}); break;
        case 2: {
            const std::vector<std::string> dijelovi = RastaviPopis(tekst, ';', false);
            // "2023;15" searches for number 15 of 2023; "2023" or "2023;" leaves the number out of
            // the key and so aims at the start of that year.
            if (dijelovi.empty()) return false;
            std::vector<Variant> kljuc = {k, Variant(CijeliBroj(dijelovi[0]))};
            if (dijelovi.size() > 1 && !Trim(dijelovi[1]).empty()) kljuc.push_back(Variant(CijeliBroj(dijelovi[1])));
            NadjiNajblizi(dokumenti, "dokument_godina_broj", kljuc);
            break;
        }
        case 3: NadjiNajblizi(dokumenti, "", {Variant(CijeliBroj(tekst))}); break;
        default: return false;
    }
    return !dokumenti->IsEmpty();
}

// Several documents may share one identity. If number 7 was posted as 120, cancelled and reissued
// as 135, the cursor ends on 135. If both are cancelled it returns to 120, and the result is still
// true.
bool NadjiDokument(TTable* dokumenti, TTable* storno, int vrsta, const Variant& godina, const Variant& broj)
{
    if (godina.IsNull() || broj.IsNull()) return false;
    const std::vector<Variant> kljuc = {Variant(vrsta), godina, broj};
    if (!dokumenti->FindKey(kljuc)) return false;
    const TBookmark prvi = dokumenti->GetBookmark();
    bool nadjen = false;
    // The index keeps rows of the same identity together, but no range limits the walk, so the
    // first row that differs has to end it.
    for (; !dokumenti->Eof(); dokumenti->Next()) {
        if (dokumenti->FieldByName("Dokument")->AsInteger() != vrsta ||
            dokumenti->FieldByName("Godina")->AsInteger() != godina.AsInteger() ||
            dokumenti->FieldByName("Broj")->AsInteger() != broj.AsInteger())
            break;
        if (!Storniran(storno, dokumenti->FieldByName("Knjizenje")->AsInteger())) {
            nadjen = true;
            break;
        }
    }
    if (!nadjen) dokumenti->GotoBookmark(prvi);
    dokumenti->FreeBookmark(prvi);
    return true;
}

namespace {

void Otvori(TTable& t, const std::string& ime, const std::string& put, const std::string& indeks)
{
    t.SetDatabaseName(put);
    t.SetTableName(ime);
    t.SetIndexName(indeks);
    t.Open();
}

}  // namespace

// The side is kept by reference and has to outlive this object.
TIzracunDokumenta::TIzracunDokumenta(const StranaSaldakonti& strana, int vrsta, bool sviStupci)
    : strana_(strana),
      vrsta_(vrsta),
      sviStupci_(sviStupci)
{
    Otvori(partneri_, "partneri", PutSkupne, "");
    Otvori(vriSif_, "vri_sif", PutSkupne, "");
    const std::string dne = LowerCase(strana.dokumenti);
    Otvori(dokumenti_, dne, PutGodine, "dokument_godina_broj");
    // A second cursor on the same table: NadjiDokument steps through one while Storniran searches
    // the other, and a shared cursor would lose its place and index.
    Otvori(storno_, dne, PutGodine, "brojstorknj");
    Otvori(zatvaranja_, LowerCase(strana.zatvaranja), PutGodine, vrsta == vdUplata ? "knjizenjePl" : "knjizenjeRn");
    // Only kind 0 shows rows of both sides together, so only then is a second matching cursor
    // opened.
    if (vrsta == 0) Otvori(zatvaranjaPl_, LowerCase(strana.zatvaranja), PutGodine, "knjizenjePl");
}

TIzracunDokumenta::~TIzracunDokumenta() = default;

void TIzracunDokumenta::Izracunaj(TDataSet& d)
{
    // Columns the data set does not have are skipped, so one routine serves windows with different
    // sets of fields.
    const auto postavi = [&d](const char* polje, const std::string& tekst) {
        if (TField* f = d.FindField(polje)) f->SetAsString(tekst);
    };
    const std::int64_t knjizenje = d.FieldByName("Knjizenje")->AsInteger();
    postavi("cfPartneriNaziv", NazivPartnera(&partneri_, d.FieldByName("Partner")->Value()));
    postavi("cfStorniran", Storniran(&storno_, knjizenje) ? "DA" : "");
    const std::int64_t temeljnica = d.FieldByName("BrojTemeljnice")->AsInteger();
    postavi("cfBrojTemeljnice", temeljnica != 0 ? IntToStr(temeljnica) : "PS");
    const int vrstaReda = int(d.FieldByName("Dokument")->AsInteger());
    if (sviStupci_) postavi("cfDokument", KratkiNaziv(&vriSif_, strana_.vrsteDokumenata, vrstaReda));
    // With all columns the row's own kind decides, otherwise the kind the window was opened for.
    if (sviStupci_ ? vrstaReda == vdObavijest : vrsta_ == vdObavijest) {
        std::string racun = "Nema računa";
        if (NadjiDokument(&dokumenti_,
                          &storno_,
                          vdRacun,
                          d.FieldByName("GodinaRacuna")->Value(),
                          d.FieldByName("BrojRacuna")->Value()))
            racun = dokumenti_.FieldByName("Godina")->AsString() + "/" + dokumenti_.FieldByName("Broj")->AsString() +
                    " od " + DateToStr(dokumenti_.FieldByName("Datum")->AsDateTime());
        postavi("cfStorniraniDokument", racun);
    }
    if (sviStupci_ ? vrstaReda == vdUplata : vrsta_ == vdUplata) {
        const std::int64_t nacin = d.FieldByName("NacinPlacanja")->AsInteger();
        postavi("cfBrojIzvoda",
                KratkiNaziv(&vriSif_, "nacini_placanja", nacin) + " - " + d.FieldByName("BrojIzvoda")->AsString());
    }
    // With kind 0 a payment row is summed on the payment side and the others on the invoice side.
    // With another kind the constructor has already put zatvaranja_ on the right index.
    TTable* zatvaranja = vrsta_ == 0 && vrstaReda == vdUplata ? &zatvaranjaPl_ : &zatvaranja_;
    // A storno row gets an empty text instead of a matched sum.
    postavi("cfZatvoren",
            vrstaReda == vdStorno ? std::string()
                                  : ZatvorenSa(zatvaranja, knjizenje, IznosPolja(d.FieldByName("Iznos"))));
}

}  // namespace kontaro
