// The opening-balance carry-over of a ledger.
#include "kontaro/subledgers/PrijenosPocetnogStanja.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledgers/IzracunDokumenta.h"
#include "platform/base/Text.h"
#include "platform/db/TablePass.h"

#include <cstring>

namespace kontaro {

namespace {

// Carries a ledger's open documents from an earlier year into the current one as rows with voucher
// number 0. Prenesi reads both years into memory first; the passes then work on those maps and
// write to the current tables. The first pass copies documents whose matched sum differs from
// their amount, the second follows related documents until none is new, and the third rewrites
// matchings whose two sides were both copied. PrenesiDokument adds every copy and keeps the maps
// that the later passes rely on, so the order of the passes matters.
void Otvori(TTable& t, const std::string& ime, const std::string& put, const std::string& indeks)
{
    t.SetDatabaseName(put);
    t.SetTableName(ime);
    t.Open();
    if (!indeks.empty()) t.SetIndexName(indeks);
}

// The fields a copy carries over; the others stay empty (the VAT-book fields,
// the supplier's own number, the storno link) and the voucher number becomes 0.
const char* const kPolja[] = {"Dokument",
                              "Godina",
                              "Broj",
                              "Datum",
                              "Partner",
                              "OpisKnj",
                              "Iznos",
                              "DatumDosp",
                              "Zatvaranje",
                              "GodinaRacuna",
                              "BrojRacuna",
                              "NacinPlacanja",
                              "BrojIzvoda",
                              "DokumTem"};

using Broj = std::int64_t;
// Null has its own value because 0 is meaningful here: voucher number 0 marks an opening balance.
constexpr Broj kNull = INT64_MIN;

Broj Procitani(const TTablePass& p, int polje)
{
    return p.IsNull(polje) ? kNull : p.Int(polje);
}
// As IznosPolja reads a field: null is 0.
Currency Iznos(const TTablePass& p, int polje)
{
    return p.IsNull(polje) ? Currency() : Currency::FromDouble(p.Float(polje));
}

// The cells a copy carries, packed into a few bytes each: a kind, then the
// value (8 bytes of an integer or a double, a length and the bytes of a text).
void Spakiraj(std::string& u, const DbValue& v)
{
    // The kind byte comes first because it tells Raspakiraj how many bytes follow. An integer
    // takes 1 + 8 = 9 bytes, a text of five characters 1 + 4 + 5 = 10, and a null just the one.
    u += static_cast<char>(v.kind);
    const auto bajtovi = [&u](const void* p, std::size_t n) { u.append(static_cast<const char*>(p), n); };
    switch (v.kind) {
        case DbValue::Kind::Int: bajtovi(&v.i, sizeof v.i); break;
        case DbValue::Kind::Float: bajtovi(&v.d, sizeof v.d); break;
        case DbValue::Kind::Text:
        case DbValue::Kind::Blob: {
            const std::uint32_t n = static_cast<std::uint32_t>(v.s.size());
            bajtovi(&n, sizeof n);
            u += v.s;
            break;
        }
        case DbValue::Kind::Null: break;
    }
}

// Reads one cell and moves `mjesto` past it, so repeated calls return the cells in the order they
// were packed. `mjesto` must stand on a kind byte written by Spakiraj.
DbValue Raspakiraj(const std::string& iz, std::size_t& mjesto)
{
    DbValue v;
    v.kind = static_cast<DbValue::Kind>(iz[mjesto++]);
    const auto bajtovi = [&](void* p, std::size_t n) {
        std::memcpy(p, iz.data() + mjesto, n);
        mjesto += n;
    };
    switch (v.kind) {
        case DbValue::Kind::Int: bajtovi(&v.i, sizeof v.i); break;
        case DbValue::Kind::Float: bajtovi(&v.d, sizeof v.d); break;
        case DbValue::Kind::Text:
        case DbValue::Kind::Blob: {
            std::uint32_t n = 0;
            bajtovi(&n, sizeof n);
            v.s.assign(iz, mjesto, n);
            mjesto += n;
            break;
        }
        case DbValue::Kind::Null: break;
    }
    return v;
}

}  // namespace

bool ImaPocetnoStanje(TTable* dokumenti)
{
    dokumenti->CancelRange();
    if (dokumenti->IndexName() != "brojTemeljnice") dokumenti->SetIndexName("brojTemeljnice");
    // Picks up rows that other workstations have posted since the table was opened.
    dokumenti->Refresh();
    // One row with voucher number 0 is enough. The table stays on this index with its range
    // dropped.
    return dokumenti->FindKey({Variant(0)});
}

TPrijenosPocetnogStanja::TPrijenosPocetnogStanja(const StranaSaldakonti& strana, const std::string& putTekuce,
                                                 const std::string& putIzvora)
    : strana_(strana)
{
    const std::string dne = LowerCase(strana.dokumenti), zat = LowerCase(strana.zatvaranja);
    // No index is named, so the table keeps its default order, which Prenesi relies on when it
    // takes the last entry number.
    Otvori(tekuciUpis_, dne, putTekuce, "");
    Otvori(tekuceZat_, zat, putTekuce, "");
    Otvori(izvor_, dne, putIzvora, "");
    Otvori(izvorZat_, zat, putIzvora, "");
}

TPrijenosPocetnogStanja::~TPrijenosPocetnogStanja() = default;

IshodPrijenosaStanja TPrijenosPocetnogStanja::Prenesi(const TijekPrijenosa& tijek)
{
    tijek_ = tijek;
    ishod_ = {};
    novo_.clear();
    izvorno_.clear();
    // The copies and their matchings belong to one transaction, confirmed only after all three
    // passes have finished.
    Transakcija transakcija(&tekuciUpis_);
    try {
        tekuciUpis_.Refresh();
        tekuciUpis_.Last();
        // New entry numbers continue from the last row: after 500 the first copy gets 501, and in
        // an empty table it gets 1.
        zadnjeKnjizenje_ = tekuciUpis_.IsEmpty() ? 0 : tekuciUpis_.FieldByName("Knjizenje")->AsInteger();
        Procitaj();
        Prolaz1();
        for (int ponavljanje = 1;; ++ponavljanje) {
            ishod_.prolazaDrugog = ponavljanje;
            if (tijek_.pocetak) tijek_.pocetak(2, ponavljanje, -1);
            // The rounds must end: each copy puts a new identity into tekuci_, an identity found
            // there is refused, and the source documents are finite in number.
            if (!Prolaz2()) break;
        }
        Prolaz3();
    } catch (...) {
        // A row still being inserted is dropped before the exception leaves and the transaction
        // object is destroyed.
        for (TTable* t : {&tekuciUpis_, &tekuceZat_})
            if (t->State() == dsInsert) t->Cancel();
        throw;
    }
    transakcija.Potvrdi();
    return ishod_;
}

void TPrijenosPocetnogStanja::Procitaj()
{
    // Everything is emptied first because the maps hold positions in these vectors; leftovers of
    // an earlier run would point at the wrong rows.
    izvorni_.clear();
    poIdentitetu_.clear();
    obavijestiRacuna_.clear();
    stornirani_.clear();
    zatvaranja_.clear();
    zatvaranjaRn_.clear();
    zatvaranjaPl_.clear();
    tekuci_.clear();
    pocetno_.clear();
    {
        TTablePass p(izvor_);
        const int knjizenje = p.Field("Knjizenje"), dokument = p.Field("Dokument"), godina = p.Field("Godina"),
                  broj = p.Field("Broj"), godinaRn = p.Field("GodinaRacuna"), brojRn = p.Field("BrojRacuna"),
                  dokumTem = p.Field("DokumTem"), iznos = p.Field("Iznos"),
                  storno = p.Field("BrojStorniranogKnjizenja");
        kopija_.clear();
        // Pairs each target field with the source column and its type. The order of this list is
        // also the order of the packed cells, for writing and for reading back.
        for (const char* polje : kPolja)
            kopija_.push_back({tekuciUpis_.FieldByName(polje),
                               std::size_t(p.Field(polje)),
                               izvor_.GetStoreTable()->Schema().Fields[p.Field(polje)].DataType});
        while (p.Next()) {
            Citanje();
            Izvorni d{{Procitani(p, dokument), Procitani(p, godina), Procitani(p, broj)},
                      Procitani(p, knjizenje),
                      Procitani(p, godinaRn),
                      Procitani(p, brojRn),
                      Procitani(p, dokumTem),
                      Iznos(p, iznos),
                      {}};
            for (const Kopija& k : kopija_) Spakiraj(d.kopija, p.Row()[k.izvor]);
            // The size before push_back is the position this row is about to get, so the maps must
            // be filled before the row is added.
            poIdentitetu_[d.id].push_back(izvorni_.size());
            if (d.id.dokument == vdObavijest)
                obavijestiRacuna_[{d.godinaRacuna, d.brojRacuna}].push_back(izvorni_.size());
            // Collects the entry numbers that were cancelled. A cancelling row may come later than
            // the one it cancels, so the set can be relied on only once the whole table has been
            // read.
            if (!p.IsNull(storno)) stornirani_.insert(p.Int(storno));
            izvorni_.push_back(std::move(d));
        }
    }
    {
        TTablePass p(izvorZat_);
        const int rn = p.Field("KnjizenjeRn"), pl = p.Field("KnjizenjePl"), iznos = p.Field("Iznos");
        const int dokRn = p.Field("DokumentRn"), godRn = p.Field("GodinaRn"), brRn = p.Field("BrojRn"),
                  dokPl = p.Field("DokumentPl"), godPl = p.Field("GodinaPl"), brPl = p.Field("BrojPl");
        while (p.Next()) {
            Citanje();
            const Zatvaranje z{Procitani(p, rn),
                               Procitani(p, pl),
                               {Procitani(p, dokRn), Procitani(p, godRn), Procitani(p, brRn)},
                               {Procitani(p, dokPl), Procitani(p, godPl), Procitani(p, brPl)},
                               Iznos(p, iznos),
                               p.Value(iznos)};
            // A matching is listed under both of its sides, so it can be reached from the invoice
            // as well as from the payment.
            if (z.knjizenjeRn != kNull) zatvaranjaRn_[z.knjizenjeRn].push_back(zatvaranja_.size());
            if (z.knjizenjePl != kNull) zatvaranjaPl_[z.knjizenjePl].push_back(zatvaranja_.size());
            zatvaranja_.push_back(z);
        }
    }
    TTablePass p(tekuciUpis_);
    const int knjizenje = p.Field("Knjizenje"), dokument = p.Field("Dokument"), godina = p.Field("Godina"),
              broj = p.Field("Broj"), godinaRn = p.Field("GodinaRacuna"), brojRn = p.Field("BrojRacuna"),
              dokumTem = p.Field("DokumTem"), temeljnica = p.Field("BrojTemeljnice");
    while (p.Next()) {
        Citanje();
        const Identitet id{Procitani(p, dokument), Procitani(p, godina), Procitani(p, broj)};
        // An identity with a null part is left out, just as PrenesiDokument refuses to copy one.
        if (id.dokument != kNull && id.godina != kNull && id.broj != kNull) tekuci_.insert(id);
        // A null voucher number reads as kNull and so is not mistaken for 0.
        if (Procitani(p, temeljnica) == 0)
            pocetno_.push_back(
                {id, Procitani(p, godinaRn), Procitani(p, brojRn), Procitani(p, dokumTem), Procitani(p, knjizenje)});
    }
}

Currency TPrijenosPocetnogStanja::Zatvoreno(bool stranaRacuna, Broj knjizenje) const
{
    // The matched sum on the document's own side.
    const auto& po = stranaRacuna ? zatvaranjaRn_ : zatvaranjaPl_;
    // A document without matchings gives 0.
    Currency zbroj;
    const auto z = po.find(knjizenje);
    if (z != po.end())
        for (std::size_t i : z->second) zbroj = zbroj + zatvaranja_[i].iznos;
    return zbroj;
}

void TPrijenosPocetnogStanja::Prolaz1()
{
    if (tijek_.pocetak) tijek_.pocetak(1, 0, std::int64_t(izvorni_.size()));
    for (std::size_t i = 0; i < izvorni_.size(); ++i) {
        Korak();
        const Izvorni& d = izvorni_[i];
        // A cancelling document does not start a carry-over by itself.
        if (d.id.dokument == vdStorno) continue;
        // An invoice of 100 matched by 60 and 40 is closed and stays behind; matched by 60 alone
        // it is copied. The copy keeps the full 100, not the open 40, because pass 3 brings the
        // matching of 60 along. The call goes by identity, so the row copied is the live one of
        // that identity, not necessarily this one.
        if (Zatvoreno(d.dokumTem == strana_.temeljnicaRacuna, d.knjizenje) != d.iznos) PrenesiDokument(d.id);
    }
}

bool TPrijenosPocetnogStanja::Prolaz2()
{
    // The opening-balance documents in row order; the copies made on the way join the walk.
    bool novi = false;
    // The size is read anew at each step because PrenesiDokument appends to pocetno_ during the
    // walk.
    for (std::size_t i = 0; i < pocetno_.size(); ++i) {
        Korak();
        // Taken by value: an append may move the vector's storage and leave a reference dangling.
        const Tekuci d = pocetno_[i];
        // A notice brings its invoice along, and below an invoice brings its notices. The |= still
        // makes the call when `novi` is already true, which || would not.
        if (d.id.dokument == vdObavijest) novi |= PrenesiDokument({vdRacun, d.godinaRacuna, d.brojRacuna});
        if (d.id.dokument == vdRacun) {
            const auto obavijesti = obavijestiRacuna_.find({d.id.godina, d.id.broj});
            if (obavijesti != obavijestiRacuna_.end()) {
                const std::vector<std::size_t> redom = obavijesti->second;
                for (std::size_t o : redom)
                    novi |= PrenesiDokument({vdObavijest, izvorni_[o].id.godina, izvorni_[o].id.broj});
            }
        }
        // The other sides of its matchings: those of the very document it was copied from
        // (a cancelled document sharing its identity keeps its own).
        const auto izvorno = izvorno_.find(d.knjizenje);
        // Only copies made in this run have a source entry; an opening row that was there before
        // has no matchings to follow.
        if (izvorno == izvorno_.end()) continue;
        const bool stranaRacuna = d.dokumTem == strana_.temeljnicaRacuna;
        const auto& po = stranaRacuna ? zatvaranjaRn_ : zatvaranjaPl_;
        const auto z = po.find(izvorno->second);
        if (z == po.end()) continue;
        const std::vector<std::size_t> druge = z->second;
        // Closed documents come along this way too. If an open invoice was partly paid by a
        // payment that also settled a second invoice, the first brings the payment, and the
        // payment, once the walk reaches it, brings the second invoice.
        for (std::size_t k : druge) novi |= PrenesiDokument(stranaRacuna ? zatvaranja_[k].pl : zatvaranja_[k].rn);
    }
    return novi;
}

void TPrijenosPocetnogStanja::Prolaz3()
{
    if (tijek_.pocetak) tijek_.pocetak(3, 0, std::int64_t(zatvaranja_.size()));
    // These fields and the values below are paired by position, so both lists must keep the same
    // order.
    TField* polja[] = {tekuceZat_.FieldByName("DokumentRn"),
                       tekuceZat_.FieldByName("GodinaRn"),
                       tekuceZat_.FieldByName("BrojRn"),
                       tekuceZat_.FieldByName("DokumentPl"),
                       tekuceZat_.FieldByName("GodinaPl"),
                       tekuceZat_.FieldByName("BrojPl")};
    TField *knjizenjeRn = tekuceZat_.FieldByName("KnjizenjeRn"), *knjizenjePl = tekuceZat_.FieldByName("KnjizenjePl"),
           *iznos = tekuceZat_.FieldByName("Iznos");
    const auto vrijednost = [](Broj b) { return b == kNull ? Variant::Null() : Variant(static_cast<long long>(b)); };
    for (const Zatvaranje& z : zatvaranja_) {
        Korak();
        // Both sides by the documents copied: a matching of a document left behind stays behind.
        const auto rn = novo_.find(z.knjizenjeRn);
        if (rn == novo_.end()) continue;
        const auto pl = novo_.find(z.knjizenjePl);
        if (pl == novo_.end()) continue;
        tekuceZat_.Append();
        const Broj vrijednosti[] = {z.rn.dokument, z.rn.godina, z.rn.broj, z.pl.dokument, z.pl.godina, z.pl.broj};
        for (int i = 0; i < 6; ++i) polja[i]->SetValue(vrijednost(vrijednosti[i]));
        // The cell's own value is written, not the Currency used for sums, so a null amount stays
        // null instead of becoming 0.
        iznos->SetValue(z.iznosPolja);
        // Entry numbers are translated to those of the copies: if source entries 812 and 815
        // became 501 and 503, the new matching links 501 with 503. The identities above stay the
        // same in both years.
        knjizenjeRn->SetAsInteger(rn->second);
        knjizenjePl->SetAsInteger(pl->second);
        tekuceZat_.Post();
        ++ishod_.zatvaranja;
    }
}

// Copies the live document of an identity and returns true only when a row was written. An
// incomplete, already present, unknown or wholly cancelled identity gives false, which is how the
// second pass knows when to end.
bool TPrijenosPocetnogStanja::PrenesiDokument(const Identitet& id)
{
    if (id.dokument == kNull || id.godina == kNull || id.broj == kNull) return false;
    // Covers both the documents the current year already had and the copies made so far, so
    // reaching a document by several paths gives one copy.
    if (tekuci_.count(id)) return false;
    // The live document of the identity: the first one, in row order, that is not cancelled.
    const auto redovi = poIdentitetu_.find(id);
    if (redovi == poIdentitetu_.end()) return false;
    const Izvorni* izvor = nullptr;
    for (std::size_t i : redovi->second)
        if (!stornirani_.count(izvorni_[i].knjizenje)) {
            izvor = &izvorni_[i];
            break;
        }
    if (!izvor) return false;
    tekuciUpis_.Append();
    tekuciUpis_.FieldByName("Knjizenje")->SetAsInteger(++zadnjeKnjizenje_);
    std::size_t mjesto = 0;
    // `mjesto` runs on from cell to cell, so no field may be skipped or reordered here without
    // doing the same in Procitaj.
    for (const Kopija& k : kopija_) k.polje->SetValue(CellToVariant(Raspakiraj(izvor->kopija, mjesto), k.tip));
    tekuciUpis_.FieldByName("BrojTemeljnice")->SetAsInteger(0);
    tekuciUpis_.Post();
    tekuci_.insert(id);
    // Queues the copy for the second pass, which looks for its related documents in turn.
    pocetno_.push_back({id, izvor->godinaRacuna, izvor->brojRacuna, izvor->dokumTem, zadnjeKnjizenje_});
    // The two maps run in opposite directions: source entry to copy for the third pass, copy to
    // source entry for the second.
    novo_[izvor->knjizenje] = zadnjeKnjizenje_;
    izvorno_[zadnjeKnjizenje_] = izvor->knjizenje;
    ++ishod_.dokumenata;
    if (tijek_.preneseno) tijek_.preneseno(ishod_.dokumenata);
    return true;
}

}  // namespace kontaro
