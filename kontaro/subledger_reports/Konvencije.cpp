// The shared conventions of the ledgers' reports: sums, formats, labels.
#include "kontaro/subledger_reports/Konvencije.h"

#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

// Adds up debits and credits and turns document rows into the texts the reports print. A row goes
// from the report's own cursor into a RedDokumenta by Procitaj, and TOznakeDokumenata builds
// labels from that record. Its registers are opened at construction, while the document table is
// opened on up to three further cursors, each when a label first needs it. Abbreviations and
// partner names are cached for the life of the object, so a later change in those registers does
// not show.
void ZbrojStrana::Dodaj(StranaKnjizenja strana, double iznos)
{
    // A side that is neither debit nor credit leaves both sums as they were.
    if (strana == StranaKnjizenja::duguje)
        duguje = Dodano(duguje, iznos);
    else if (strana == StranaKnjizenja::potrazuje)
        potrazuje = Dodano(potrazuje, iznos);
}

void ZbrojStrana::Dodaj(double dug, double pot)
{
    duguje = Dodano(duguje, dug);
    potrazuje = Dodano(potrazuje, pot);
}

ZbrojStrana& ZbrojStrana::operator+=(const ZbrojStrana& z)
{
    // Both operands are already fixed point, so adding group sums into a total brings no new
    // conversion from double.
    duguje = duguje + z.duguje;
    potrazuje = potrazuje + z.potrazuje;
    return *this;
}

// Copies the row the cursor stands on and does not move it; the record keeps its values when the
// report steps on.
RedDokumenta RedDokumenta::Procitaj(TTable* t)
{
    const auto broj = [t](const char* polje) { return int(t->FieldByName(polje)->AsInteger()); };
    RedDokumenta r;
    r.knjizenje = broj("Knjizenje");
    r.dokument = broj("Dokument");
    r.godina = broj("Godina");
    r.broj = broj("Broj");
    r.partner = broj("Partner");
    r.dokumTem = broj("DokumTem");
    r.brojTemeljnice = broj("BrojTemeljnice");
    r.nacinPlacanja = broj("NacinPlacanja");
    r.brojIzvoda = broj("BrojIzvoda");
    r.godinaRacuna = broj("GodinaRacuna");
    r.brojRacuna = broj("BrojRacuna");
    r.brojStorniranog = broj("BrojStorniranogKnjizenja");
    r.datum = t->FieldByName("Datum")->AsDateTime();
    r.datumDosp = t->FieldByName("DatumDosp")->AsDateTime();
    r.iznos = t->FieldByName("Iznos")->AsFloat();
    r.opis = t->FieldByName("OpisKnj")->AsString();
    return r;
}

namespace {
// Zero means no date and gives an empty text, so a label ending in " od " then has nothing after
// it.
std::string Datum(TDateTime d)
{
    return d == 0 ? std::string() : DateToStr(d);
}
}  // namespace

// Only a reference to the side is kept, so it must outlive this object.
TOznakeDokumenata::TOznakeDokumenata(const StranaIzvjestaja& strana) : strana_(strana)
{
    OtvoriTablice({registri_.taVri_sif, registri_.taPartneri, registri_.taKonta}, PutSkupne);
    OtvoriTablicu(registri_.taJedinice, PutSkupnePar);
}

TOznakeDokumenata::~TOznakeDokumenata() = default;

TTable* TOznakeDokumenata::Dokumenti(std::unique_ptr<TData>& podaci, const std::string& indeks)
{
    // The index is set only when the holder is first filled, and a later call ignores its
    // argument. Each holder must therefore be requested with one index throughout, as the callers
    // here do.
    if (!podaci) {
        podaci = std::make_unique<TData>();
        TTable* t = podaci->Tablica(strana_.dokumenti);
        OtvoriTablicu(t, PutGodine);
        t->SetIndexName(indeks);
    }
    return podaci->Tablica(strana_.dokumenti);
}

std::string TOznakeDokumenata::SkrNaziv(const std::string& popis, int sifra, bool& postoji)
{
    auto [it, novi] = kratice_.try_emplace({popis, sifra});
    // The search runs only for a pair not asked before. A miss stays in the map as an empty
    // optional, so an unknown code is also sought just once.
    if (novi && registri_.taVri_sif->FindKey({Variant(popis), Variant(sifra)}))
        it->second = registri_.taVri_sif->FieldByName("Skr_naziv")->AsString();
    // Tells a missing code from one whose abbreviation is empty, since both return an empty text.
    postoji = it->second.has_value();
    return it->second.value_or("");
}

std::string TOznakeDokumenata::Kratica(int dokument)
{
    bool postoji = false;
    const std::string k = SkrNaziv(strana_.vrsteDokumenata, dokument, postoji);
    return postoji ? k : "Dok" + std::to_string(dokument);
}

std::string TOznakeDokumenata::OznakaStorna(int knjizenje)
{
    // Seeks a row whose reversed posting is this one, so the mark depends on another document and
    // not on the row being labelled.
    return Dokumenti(storna_, "brojstorknj")->FindKey({Variant(knjizenje)}) ? "*" : "";
}

std::string TOznakeDokumenata::Dokument(const RedDokumenta& r)
{
    // Posting 51 of a kind abbreviated "RN", number 12 of 2004, gives "RN 12/2004", or "*RN
    // 12/2004" once a storno points at 51.
    return OznakaStorna(r.knjizenje) + Kratica(r.dokument) + " " + std::to_string(r.broj) + "/" +
           std::to_string(r.godina);
}

std::string TOznakeDokumenata::Izvod(const RedDokumenta& r)
{
    if (r.dokument != 3) return "";
    bool postoji = false;
    // An unknown payment method leaves its part empty: statement 45 then prints as " - 45".
    return SkrNaziv("nacini_placanja", r.nacinPlacanja, postoji) + " - " + std::to_string(r.brojIzvoda);
}

std::string TOznakeDokumenata::RacunObavijesti(const RedDokumenta& r, bool sDatumom)
{
    if (r.dokument != 2) return "";
    TTable* t = Dokumenti(poBroju_, "dokument_godina_broj");
    // The leading 1 is the invoice kind: a notice naming invoice 15 of 2004 seeks the key 1, 2004,
    // 15.
    if (!t->FindKey({Variant(1), Variant(r.godinaRacuna), Variant(r.brojRacuna)})) return "Nema računa";
    std::string tekst = t->FieldByName("Broj")->AsString() + "/" + t->FieldByName("Godina")->AsString();
    if (sDatumom) tekst += " od " + Datum(t->FieldByName("Datum")->AsDateTime());
    return tekst;
}

std::string TOznakeDokumenata::StorniraniDokument(const RedDokumenta& r)
{
    if (r.dokument != 4) return "";
    TTable* t = Dokumenti(poKnjizenju_, "");
    if (!t->FindKey({Variant(r.brojStorniranog)})) return "Greška";
    const int vrsta = int(t->FieldByName("Dokument")->AsInteger());
    // Kinds 1 to 3 take prefixes 0 to 2; the test keeps any other kind from indexing outside them.
    const std::string prefiks = vrsta >= 1 && vrsta <= 3 ? strana_.prefiksi[vrsta - 1] : "";
    return prefiks + t->FieldByName("Broj")->AsString() + "/" + t->FieldByName("Godina")->AsString() + " od " +
           Datum(t->FieldByName("Datum")->AsDateTime());
}

std::optional<std::string> TOznakeDokumenata::NazivPartnera(int sifra)
{
    // Cached like the abbreviations, misses included; an empty optional is an unknown partner, an
    // empty string a partner without a name.
    auto [it, novi] = partneri_.try_emplace(sifra);
    if (novi && registri_.taPartneri->FindKey({Variant(sifra)}))
        it->second = registri_.taPartneri->FieldByName("Naziv")->AsString();
    return it->second;
}

std::string TOznakeDokumenata::DokumentStavke(int knjizenje, TDateTime* datum, int* partner)
{
    TTable* t = Dokumenti(poKnjizenju_, "");
    // Cleared before the search, so that a posting without a document leaves zeros and not the
    // values of the caller's previous line.
    if (datum) *datum = 0;
    if (partner) *partner = 0;
    if (!t->FindKey({Variant(knjizenje)})) return "";
    const int vrsta = int(t->FieldByName("Dokument")->AsInteger());
    const TDateTime d = t->FieldByName("Datum")->AsDateTime();
    if (datum) *datum = d;
    if (partner) *partner = int(t->FieldByName("Partner")->AsInteger());
    bool postoji = false;
    // This moves only the code list's cursor, so `t` still stands on the document when its year
    // and number are read below.
    const std::string kratica = SkrNaziv(strana_.vrsteDokumenata, vrsta, postoji);
    // Year before number, as the voucher prints have it.
    return (postoji ? kratica : std::to_string(vrsta)) + " " + t->FieldByName("Godina")->AsString() + "/" +
           t->FieldByName("Broj")->AsString() + " od " + Datum(d);
}

std::string TOznakeDokumenata::NazivKonta(const std::string& konto)
{
    TTable* t = registri_.taKonta;
    // Sought anew on every call; an unknown account and one without a name look the same to the
    // caller.
    return t->FindKey({Variant(konto)}) ? t->FieldByName("Naziv")->AsString() : std::string();
}

std::string TOznakeDokumenata::Jedinica(int sifra)
{
    if (sifra == 0) return "";
    TTable* t = registri_.taJedinice;
    if (!t->FindKey({Variant(sifra)})) return std::to_string(sifra);
    return std::to_string(sifra) + " " + t->FieldByName("Naziv")->AsString();
}

}  // namespace kontaro
