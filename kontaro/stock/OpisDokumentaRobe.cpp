// How the stock reports describe a stock document: the head, the line's
// texts by kind, and the register look-ups behind them.
#include "kontaro/stock/OpisDokumentaRobe.h"

#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
int Cijeli(TTable* t, const char* polje)
{
    return int(t->FieldByName(polje)->AsInteger());
}
}  // namespace

// Needs `d` to stand on the head wanted. The values are copied out, so the record stays valid when
// the table moves on.
GlavaRobe GlavaRobe::Procitaj(TTable* d)
{
    GlavaRobe g;
    g.knjizenje = Cijeli(d, "Knjizenje");
    g.dokument = Cijeli(d, "Dokument");
    g.godina = Cijeli(d, "Godina");
    g.broj = Cijeli(d, "Broj");
    g.datum = d->FieldByName("Datum")->AsDateTime();
    g.skladiste = Cijeli(d, "Skladiste");
    g.partner = Cijeli(d, "Partner");
    g.opisknj = d->FieldByName("Opisknj")->AsString();
    g.mskl01 = Cijeli(d, "Mskl01");
    g.knjStornirano = Cijeli(d, "KnjStornirano");
    g.brojTemeljnice = Cijeli(d, "BrojTemeljnice");
    g.dokumTem = Cijeli(d, "DokumTem");
    g.godkalk = Cijeli(d, "Godkalk");
    g.brojKalk = Cijeli(d, "BrojKalk");
    g.godNal = Cijeli(d, "GodNal");
    g.brojNal = Cijeli(d, "BrojNal");
    g.godRn = Cijeli(d, "GodRn");
    g.brojRn = Cijeli(d, "BrojRn");
    return g;
}

// The heads are opened in `storna_`, apart from the registers in `podaci_`, so the searches for
// reversals move a cursor of this object's own.
TOpisDokumentaRobe::TOpisDokumentaRobe()
{
    OtvoriTablicu(storna_.taDnerob, PutGodine);
    OtvoriTablice({podaci_.taJedinice, podaci_.taRoba}, PutSkupnePar);
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPartneri, podaci_.taPorPromet}, PutSkupne);
}

TOpisDokumentaRobe::~TOpisDokumentaRobe() = default;

// A document is reversed when some head names its posting in `knjstornirano`. The table is left on
// this index and on the record found.
bool TOpisDokumentaRobe::Storniran(int knjizenje)
{
    TTable* d = storna_.taDnerob;
    d->SetIndexName("knjstornirano");
    return d->FindKey({Variant(knjizenje)});
}

// Gives a reversal the kind of the document it names, going one step back only; when that head is
// not found the kind stays 21.
int TOpisDokumentaRobe::StvarnaVrsta(const GlavaRobe& g)
{
    if (g.dokument != 21) return g.dokument;
    TTable* d = storna_.taDnerob;
    // The index has to be chosen again, because Storniran leaves the same table on another one.
    d->SetIndexName("");
    return d->FindKey({Variant(g.knjStornirano)}) ? Cijeli(d, "Dokument") : 21;
}

// Each list, code and field is searched once and its result kept, misses included, so a register
// changed later is not seen by this object. An empty result means there is no such code, which
// differs from a code with an empty text.
std::optional<std::string> TOpisDokumentaRobe::Vrijednost(const std::string& popis, int sifra, const char* polje)
{
    // The separator keeps the parts apart; without it list "a1" with code 2 and list "a" with code
    // 12 would share a key.
    const std::string kljuc = popis + '\x1f' + std::to_string(sifra) + '\x1f' + polje;
    auto it = sifrarnik_.find(kljuc);
    if (it == sifrarnik_.end()) {
        TTable* v = podaci_.taVri_sif;
        v->SetIndexName("");
        std::optional<std::string> vrijednost;
        if (v->FindKey({Variant(popis), Variant(sifra)})) vrijednost = v->FieldByName(polje)->AsString();
        it = sifrarnik_.emplace(kljuc, std::move(vrijednost)).first;
    }
    return it->second;
}

std::string TOpisDokumentaRobe::Sifrarnik(const std::string& popis, int sifra, const char* polje)
{
    return Vrijednost(popis, sifra, polje).value_or(std::string());
}

// Searches the table at each call and keeps nothing, unlike Vrijednost. A missing code gives an
// empty text.
std::string TOpisDokumentaRobe::TekstSifrarnika(const std::string& popis, int sifra)
{
    TTable* v = podaci_.taVri_sif;
    v->SetIndexName("");
    return v->FindKey({Variant(popis), Variant(sifra)}) ? v->FieldByName("Tekst")->AsString() : std::string();
}

std::optional<std::string> TOpisDokumentaRobe::NazivVrste(int vrsta)
{
    return Vrijednost("dokum_rob", vrsta, "Naziv");
}

std::optional<std::string> TOpisDokumentaRobe::SkrNazivVrste(int vrsta)
{
    return Vrijednost("dokum_rob", vrsta, "Skr_naziv");
}

// The pointer leads into the kept entries and is null for an unknown code, which is remembered as
// well, so callers must test it before use.
const JedinicaRobe* TOpisDokumentaRobe::Jedinica(int sifra)
{
    auto it = jedinice_.find(sifra);
    if (it == jedinice_.end()) {
        TTable* j = podaci_.taJedinice;
        std::optional<JedinicaRobe> r;
        if (j->FindKey({Variant(sifra)}))
            r = JedinicaRobe{j->FieldByName("Sifra")->AsString(),
                             j->FieldByName("Naziv")->AsString(),
                             j->FieldByName("Adresa")->AsString()};
        it = jedinice_.emplace(sifra, std::move(r)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Hands out the table itself, standing on the partner found. The next search moves it, so read the
// fields needed before asking for another partner.
TTable* TOpisDokumentaRobe::Partner(int sifra)
{
    TTable* p = podaci_.taPartneri;
    p->SetIndexName("");
    return p->FindKey({Variant(sifra)}) ? p : nullptr;
}

// Keeps names by code, so Partner is called, and its table moved, only the first time a code is
// asked for.
std::optional<std::string> TOpisDokumentaRobe::NazivPartnera(int sifra)
{
    auto it = partneri_.find(sifra);
    if (it == partneri_.end()) {
        std::optional<std::string> naziv;
        if (TTable* p = Partner(sifra)) naziv = p->FieldByName("Naziv")->AsString();
        it = partneri_.emplace(sifra, std::move(naziv)).first;
    }
    return it->second;
}

// The unit of measure is resolved while the article is read and kept with it; a unit missing from
// its list leaves that text empty. The unit is looked up in another table, so the article's record
// does not move.
const ArtiklRobe* TOpisDokumentaRobe::Artikl(int sifra)
{
    auto it = artikli_.find(sifra);
    if (it == artikli_.end()) {
        TTable* r = podaci_.taRoba;
        std::optional<ArtiklRobe> a;
        if (r->FindKey({Variant(sifra)}))
            a = ArtiklRobe{r->FieldByName("Naziv")->AsString(),
                           Sifrarnik("jedinice_mjera", Cijeli(r, "Jedmj"), "Skr_naziv")};
        it = artikli_.emplace(sifra, std::move(a)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// An unknown code yields a sentence in place of the name, so the printed line still shows which
// code it was.
std::string TOpisDokumentaRobe::TekstArtikla(int sifra)
{
    if (const ArtiklRobe* a = Artikl(sifra)) return std::to_string(sifra) + " " + a->naziv;
    return "Šifre " + std::to_string(sifra) + " nema u evidenciji artikala";
}

std::string TOpisDokumentaRobe::JedmjArtikla(int sifra)
{
    const ArtiklRobe* a = Artikl(sifra);
    return a ? a->jedmj : std::string();
}

// Joins the tariff's code and rate, so code "3" with a rate of 25 reads "3 25%". The format drops
// trailing zeros and shows at most two decimals.
std::optional<std::string> TOpisDokumentaRobe::Porez(int tarifa)
{
    auto it = porezi_.find(tarifa);
    if (it == porezi_.end()) {
        TTable* p = podaci_.taPorPromet;
        std::optional<std::string> tekst;
        if (p->FindKey({Variant(tarifa)}))
            tekst = p->FieldByName("Sifra")->AsString() + " " +
                    FormatFloat("0.##", p->FieldByName("Stopa")->AsFloat()) + "%";
        it = porezi_.emplace(tarifa, std::move(tekst)).first;
    }
    return it->second;
}

// Falls back on the bare number when the unit is not in the register, so the text is never empty.
std::string TOpisDokumentaRobe::Skladiste(int sifra)
{
    if (const JedinicaRobe* j = Jedinica(sifra)) return j->sifra + " " + j->naziv;
    return "Skladište " + std::to_string(sifra);
}

// Builds the line from the head alone. A reversed document gets a star, and a kind without a short
// name prints its number: kind 99, number 7 of 2001, reversed, reads "*Dok99 2001/7".
RedDokumentaRobe TOpisDokumentaRobe::Red(const GlavaRobe& g)
{
    RedDokumentaRobe r;
    const auto skr = SkrNazivVrste(g.dokument);
    r.dokument = std::string(Storniran(g.knjizenje) ? "*" : "") + (skr ? *skr : "Dok" + std::to_string(g.dokument)) +
                 " " + std::to_string(g.godina) + "/" + std::to_string(g.broj);
    // Voucher number 0 prints as "PS" rather than as a number.
    r.temeljnica = g.brojTemeljnice == 0 ? std::string("PS") : std::to_string(g.brojTemeljnice);
    // The parties below follow the kind the document stands for, so a reversal is laid out like
    // the document it reverses, while the text above keeps its own kind. The codes still come from
    // the reversal's own head.
    r.vrsta = StvarnaVrsta(g);

    const auto partner = [&] {
        const auto naziv = NazivPartnera(g.partner);
        return naziv ? std::to_string(g.partner) + " " + *naziv : "Partner " + std::to_string(g.partner);
    };
    // Reads the head's `partner` as the code of a unit, not of a business partner. The prefix
    // shows only when that unit is not found.
    const auto jedinica = [&](const char* prefiks) {
        if (const JedinicaRobe* j = Jedinica(g.partner)) return j->sifra + " " + j->naziv;
        return prefiks + std::to_string(g.partner);
    };
    // Number 0 means there is no linked document and gives an empty text, whatever the year says.
    const auto veza = [](const char* tekst, int godina, int broj) {
        return broj != 0 ? tekst + std::to_string(godina) + "/" + std::to_string(broj) : std::string();
    };
    std::string link;
    switch (r.vrsta) {
        case 1:
        case 4:
        case 6: r.prima = Skladiste(g.skladiste); break;
        case 2:
        case 3:
            r.daje = partner();
            r.prima = Skladiste(g.skladiste);
            link = veza("Kalk. ", g.godkalk, g.brojKalk);
            break;
        case 5:
            // The direction of kind 5 depends on `mskl01`: when it is set, this warehouse receives
            // from the other unit, otherwise it gives to it.
            if (g.mskl01 != 0) {
                r.daje = jedinica("Poslovna jedinica ");
                r.prima = Skladiste(g.skladiste);
            } else {
                r.daje = Skladiste(g.skladiste);
                r.prima = jedinica("Skladište ");
            }
            break;
        // These kinds go out to a partner, while 12 and 14 below go to a unit, so the same
        // `partner` code is looked up in different registers.
        case 11:
        case 13:
            r.daje = Skladiste(g.skladiste);
            r.prima = partner();
            link = veza("IRn ", g.godRn, g.brojRn);
            break;
        case 12:
        case 14:
            r.daje = Skladiste(g.skladiste);
            r.prima = jedinica("Poslovna jedinica ");
            link = veza("Nalog ", g.godNal, g.brojNal);
            break;
        case 15: r.daje = Skladiste(g.skladiste); break;
        // Other kinds, including a reversal whose original is gone, print with neither party and
        // without a link.
        default: break;
    }
    r.veza = link + " " + g.opisknj;
    return r;
}

}  // namespace kontaro
