// The calculation's writes under the goods lock, each one store transaction.
#include "kontaro/stock/UpisKalkulacije.h"

#include "kontaro/common/Cjenici.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/Errors.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {

// Runs changes to a calculation's items as one frame: lock, transaction, work, commit, unlock.
// PodBravom supplies the frame, and the work it is given reads the items with
// CitajStavkeKalkulacije, then finds rows again by Record to post or delete them. An exception is
// how the work reports failure: it skips the commit and comes out as false. UpisiCijenuStavke
// stands outside this frame and only passes a price on.
const char* const kTros[] = {"Tros1", "Tros2", "Tros3", "Tros4"};

// The lock held while `rad` runs in one transaction; false on any failure.
template <class Rad>
bool PodBravom(TTable* tablica, TTable* lockRob, Rad rad)
{
    if (!ZakljucajTablice({lockRob})) return false;
    bool uspjelo = false;
    try {
        // The transaction lives inside the try block, so it has ended, unconfirmed, before the
        // handler below cancels and rereads the table.
        Transakcija t(tablica);
        rad();
        t.Potvrdi();
        uspjelo = true;
    } catch (const std::exception&) {
        // The work may have thrown between Edit and Post; the open row must be dropped before
        // Refresh.
        if (tablica->State() != dsBrowse && tablica->State() != dsInactive) tablica->Cancel();
        tablica->Refresh();
    }
    OtkljucajTablice({lockRob});
    return uspjelo;
}

void Zapisi(TTable* kalkst, const StavkeKalkulacije& s, const std::vector<bool>& koje)
{
    for (std::size_t i = 0; i < s.stavke.size(); ++i) {
        // `koje` runs parallel to the items and must be at least as long as `s.stavke`.
        if (!koje[i]) continue;
        if (!kalkst->Locate("Record", {Variant(s.zapisi[i])})) throw Exception("Stavka nije nađena");
        kalkst->Edit();
        StavkaUZapis(s.stavke[i], kalkst);
        kalkst->Post();
    }
}

}  // namespace

StavkaKalkulacije StavkaIzZapisa(TTable* t)
{
    StavkaKalkulacije s;
    s.kolicina = t->FieldByName("Kolicina")->AsFloat();
    s.devFc = t->FieldByName("DevFc")->AsFloat();
    s.fc = t->FieldByName("FC")->AsFloat();
    s.rabat = t->FieldByName("Rabat")->AsFloat();
    for (int n = 0; n < 4; ++n) s.tros[n] = t->FieldByName(kTros[n])->AsFloat();
    s.marza = t->FieldByName("Marza")->AsFloat();
    s.porezStopa = t->FieldByName("PorezStopa")->AsFloat();
    return s;
}

// Writes the same fields StavkaIzZapisa reads, so a field added to one belongs in the other. The
// row must already be in edit, and the caller posts it.
void StavkaUZapis(const StavkaKalkulacije& s, TTable* t)
{
    t->FieldByName("Kolicina")->SetAsFloat(s.kolicina);
    t->FieldByName("DevFc")->SetAsFloat(s.devFc);
    t->FieldByName("FC")->SetAsFloat(s.fc);
    t->FieldByName("Rabat")->SetAsFloat(s.rabat);
    for (int n = 0; n < 4; ++n) t->FieldByName(kTros[n])->SetAsFloat(s.tros[n]);
    t->FieldByName("Marza")->SetAsFloat(s.marza);
    t->FieldByName("PorezStopa")->SetAsFloat(s.porezStopa);
}

StavkeKalkulacije CitajStavkeKalkulacije(TTable* kalkst, int godina, std::int64_t broj)
{
    StavkeKalkulacije s;
    kalkst->SetIndexName("god_broj_redbr");
    kalkst->SetRange({Variant(godina), Variant(broj)}, {Variant(godina), Variant(broj)});
    try {
        for (kalkst->First(); !kalkst->Eof(); kalkst->Next()) {
            // Both vectors grow in step: index i names the same item in `stavke` and `zapisi`,
            // which Zapisi relies on.
            s.stavke.push_back(StavkaIzZapisa(kalkst));
            s.zapisi.push_back(kalkst->FieldByName("Record")->AsInteger());
        }
    } catch (...) {
        // The range goes on failure too, or the shared table would stay narrowed to this
        // calculation.
        kalkst->CancelRange();
        throw;
    }
    kalkst->CancelRange();
    return s;
}

std::optional<RasporedTroskova> RasporediTroskoveKalkulacije(TTable* kalkst, TTable* lockRob, int godina,
                                                             std::int64_t broj, const std::array<Currency, 4>& trazeno,
                                                             MetodaTroskova metoda, SlucajTroskova slucaj)
{
    std::optional<RasporedTroskova> rezultat;
    const bool uspjelo = PodBravom(kalkst, lockRob, [&] {
        StavkeKalkulacije s = CitajStavkeKalkulacije(kalkst, godina, broj);
        RasporedTroskova r = RasporediTroskove(s.stavke, trazeno, metoda, slucaj);
        Zapisi(kalkst, s, r.promijenjena);
        rezultat = r;
    });
    // The commit can still fail after `rezultat` was filled, so the flag decides and not the
    // value.
    if (!uspjelo) rezultat.reset();
    return rezultat;
}

bool ObrisiTroskoveKalkulacije(TTable* kalkst, TTable* lockRob, int godina, std::int64_t broj, MetodaTroskova metoda)
{
    return PodBravom(kalkst, lockRob, [&] {
        StavkeKalkulacije s = CitajStavkeKalkulacije(kalkst, godina, broj);
        ObrisiTroskove(s.stavke, metoda);
        // Writes back all the items, as ObrisiTroskove gives no list of changed ones.
        Zapisi(kalkst, s, std::vector<bool>(s.stavke.size(), true));
    });
}

bool ObrisiStavkuKalkulacije(TTable* kalkst, TTable* lockRob)
{
    if (kalkst->IsEmpty()) return false;
    const Variant zapis = kalkst->FieldByName("Record")->Value();
    return PodBravom(kalkst, lockRob, [&] {
        if (!kalkst->Locate("Record", {zapis})) throw Exception("Stavka nije nađena");
        kalkst->Edit();
        kalkst->Delete();
    });
}

bool RenumerirajStavkeKalkulacije(TTable* kalkst, TTable* lockRob, int godina, std::int64_t broj)
{
    return PodBravom(kalkst, lockRob, [&] {
        // The order is read in full before the first write, because Redbr is part of the index
        // being walked. Numbers 1, 2, 5 lead to a single write: the last item becomes 3.
        const StavkeKalkulacije s = CitajStavkeKalkulacije(kalkst, godina, broj);
        for (std::size_t i = s.zapisi.size(); i-- > 0;) {
            if (!kalkst->Locate("Record", {Variant(s.zapisi[i])})) throw Exception("Stavka nije nađena");
            if (kalkst->FieldByName("Redbr")->AsInteger() == std::int64_t(i + 1)) continue;
            kalkst->Edit();
            kalkst->FieldByName("Redbr")->SetAsInteger(int(i + 1));
            kalkst->Post();
        }
    });
}

bool ObrisiKalkulaciju(TTable* kalk, TTable* kalkst, TTable* lockRob)
{
    if (kalk->IsEmpty()) return false;
    const int godina = int(kalk->FieldByName("Godina")->AsInteger());
    const std::int64_t broj = kalk->FieldByName("Broj")->AsInteger();
    const bool uspjelo = PodBravom(kalkst, lockRob, [&] {
        const StavkeKalkulacije s = CitajStavkeKalkulacije(kalkst, godina, broj);
        // Items go first and the head last, in the same transaction, so a failure keeps them
        // together.
        for (std::int64_t zapis : s.zapisi) {
            if (!kalkst->Locate("Record", {Variant(zapis)})) throw Exception("Stavka nije nađena");
            kalkst->Edit();
            kalkst->Delete();
        }
        kalk->Delete();
    });
    // PodBravom tidies only `kalkst`; the head may have come in already in edit and is released
    // here.
    if (!uspjelo && kalk->State() != dsBrowse) kalk->Cancel();
    if (!uspjelo) kalk->Refresh();
    return uspjelo;
}

void UpisiCijenuStavke(TTable* cjenici, const CijenaStavke& c)
{
    UpisiCijenu(cjenici, c.cjenik, c.artikl, ZadanaCijena{c.marza, c.vrijednost.ToDouble()});
}

}  // namespace kontaro
