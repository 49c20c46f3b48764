// A stock document's writes that move the automatic stock: item save and
// delete, document delete, a transfer's receiving side, renumbering.
#include "kontaro/stock/UpisDokumentaRobe.h"

#include "kontaro/common/BrojeviRobe.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "platform/base/Errors.h"
#include "platform/db/Table.h"

#include <vector>

namespace kontaro {

namespace {

// The failure paths below clean up in a fixed order: Odustani drops a pending insert or edit,
// CancelRange lifts the document's range, and Osvjezi reads the tables again. By then the
// transaction object of the try block is already destroyed, so the refresh shows the state after
// the rollback.
void Odustani(std::initializer_list<TTable*> tablice)
{
    for (TTable* t : tablice) try {
            if (t->State() == dsEdit || t->State() == dsInsert) t->Cancel();
        } catch (const std::exception&) {}
}

// Each table has its own try, so one that can't be read does not keep the others stale. It also
// runs after a commit, where a failed refresh must not undo the success.
void Osvjezi(std::initializer_list<TTable*> tablice)
{
    for (TTable* t : tablice) try {
            t->Refresh();
        } catch (const std::exception&) {}
}

// Undoes and deletes every item of `knjizenje` in `skladiste`.
void PonistiStavke(TData& d, int vrsta, int knjizenje, int skladiste, bool bezKolicine)
{
    TTable* s = d.taStavrob;
    Stavke(s, knjizenje);
    // There is no Next in the loop: Delete leaves the cursor on the following row, and an extra
    // step would skip every second item.
    while (!s->IsEmpty() && !s->Eof()) {
        // The movement is copied out before the row is deleted, because the stock and the error
        // message both need it.
        const KretanjeRobe k = KretanjeStavke(*s);
        // Throwing leaves earlier items already undone and deleted, so this may only be called
        // inside the caller's transaction.
        if (!PomakniZalihu(d, vrsta, skladiste, k, -1, bezKolicine)) throw OdbijenaZaliha(k.sifra);
        s->Delete();
    }
    s->CancelRange();
}

// Deletes the counter-lines without touching the stock, which only the items move. It opens no
// transaction of its own and relies on the caller's.
void ObrisiProtustavke(TTable* temrob, int knjizenje)
{
    VratiIndeks v(temrob);
    if (temrob->IndexName() != "knjizenje_redbr") temrob->SetIndexName("knjizenje_redbr");
    temrob->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
    temrob->First();
    while (!temrob->IsEmpty() && !temrob->Eof()) temrob->Delete();
    temrob->CancelRange();
}

// Gives the rows of `knjizenje` (items or counter-lines) Redbr 1..n in their order, in one transaction.
bool Renumeriraj(TTable* s, int knjizenje)
{
    VratiIndeks v(s);
    try {
        Transakcija t(s);
        s->Refresh();
        Stavke(s, knjizenje);
        std::vector<Variant> zapisi;
        // The record numbers are gathered first because changing Redbr moves a row within the
        // index being walked, and a direct loop could meet a row twice or miss one.
        for (; !s->IsEmpty() && !s->Eof(); s->Next()) zapisi.push_back(s->FieldByName("Record")->Value());
        s->CancelRange();
        // Leaves the line order for the index on which a row is found by its record number, one
        // that the new Redbr values do not disturb.
        s->SetIndexName("");
        // From the last down: each row keeps its place in the line order.
        for (std::size_t i = zapisi.size(); i-- > 0;) {
            // A row that can no longer be found is passed over, and its number stays unused.
            if (!s->FindKey({zapisi[i]})) continue;
            s->Edit();
            // Rows numbered 2, 5 and 9 become 1, 2 and 3, with the 9 rewritten first.
            s->FieldByName("Redbr")->SetAsInteger(int(i + 1));
            s->Post();
        }
        t.Potvrdi();
    } catch (const std::exception&) {
        Odustani({s});
        s->CancelRange();
        Osvjezi({s});
        return false;
    }
    Osvjezi({s});
    return true;
}

}  // namespace

// The text is built here once, so the handlers below only put their own first line before what();
// the code stays available in `sifra`.
OdbijenaZaliha::OdbijenaZaliha(int sifra) : Exception(PorukaZalihe(sifra)), sifra(sifra) {}

// Serves items and counter-lines alike, as both tables have this index. It leaves the index
// switched and the range set, so the caller has to call CancelRange and restore the index.
void Stavke(TTable* t, int knjizenje)
{
    if (t->IndexName() != "knjizenje_redbr") t->SetIndexName("knjizenje_redbr");
    t->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
    t->First();
}

// For transfer 7 from warehouse 1 to 2 the key is warehouse 2 and number 7. Warehouse 2 may have
// an issuing transfer of that number too, hence the test of Mskl01. On true `dnerob` stands on the
// receiving head, which the callers rely on; the index stays switched.
bool NadjiPrijem(TTable* dnerob, int primatelj, int godina, int broj)
{
    if (dnerob->IndexName() != "skl_dok_god_broj") dnerob->SetIndexName("skl_dok_god_broj");
    return dnerob->FindKey({Variant(primatelj), Variant(kMedjuskladisnica), Variant(godina), Variant(broj)}) &&
           dnerob->FieldByName("Mskl01")->AsInteger() == 1;
}

// Copies the row's values, so the result stays valid after the cursor moves or the row is deleted.
KretanjeRobe KretanjeStavke(const TDataSet& s)
{
    KretanjeRobe k;
    k.sifra = int(s.FieldByName("Sifra")->AsInteger());
    k.datum = s.FieldByName("Datum")->AsDateTime();
    k.cijena = Currency::FromDouble(s.FieldByName("Cijena")->AsFloat());
    k.staraCijena = Currency::FromDouble(s.FieldByName("StaraCijena")->AsFloat());
    k.ulaz = Currency::FromDouble(s.FieldByName("Ulaz")->AsFloat());
    k.izlaz = Currency::FromDouble(s.FieldByName("Izlaz")->AsFloat());
    return k;
}

std::string PorukaZalihe(int sifra)
{
    return "Neuspjela promjena automatske evidencije zaliha!\r\nArtikla nema na zalihi ili nema dovoljne "
           "količine!\r\nArtikl: " +
           std::to_string(sifra);
}

// False means the stock refused the movement; the callers answer it by throwing OdbijenaZaliha,
// which rolls back what they wrote so far.
bool PomakniZalihu(TData& d, int vrsta, int skladiste, const KretanjeRobe& k, int smjer, bool bezKolicine)
{
    // An Izlaz of 4 gives -4 when entered and +4 when undone. Only the quantity follows `smjer`;
    // the price difference is passed on the same in both directions.
    Currency kolicina = k.ulaz - k.izlaz;
    if (smjer < 0) kolicina = Currency::Zero() - kolicina;
    return AzurirajZalihu(d, vrsta, skladiste, k.sifra, k.datum, k.cijena - k.staraCijena, kolicina, bezKolicine);
}

bool SpremiStavkuRobe(TData& d, TTable* stavka, int vrsta, int skladiste, const std::optional<KretanjeRobe>& stara,
                      std::string& poruka)
{
    try {
        Transakcija t(stavka);
        // `stara` holds the item as it was before a change and is empty for a new one. Changing an
        // Ulaz from 10 to 6 first takes 10 off and then adds 6. The old movement carries its own
        // article, so a changed code is handled as well.
        if (stara && !PomakniZalihu(d, vrsta, skladiste, *stara, -1)) throw OdbijenaZaliha(stara->sifra);
        // A revaluation needs the price now in stock, so it is read after the old movement is
        // undone and before KretanjeStavke picks it up. With 10 in stock and a new price of 12,
        // the difference passed on is 2.
        if (vrsta == kRevalorizacija) {
            TTable* z = d.taZalrob;
            VratiIndeks v(z);
            if (z->IndexName() != "skladiste_sifra") z->SetIndexName("skladiste_sifra");
            const bool ima = z->FindKey({Variant(skladiste), stavka->FieldByName("Sifra")->Value()});
            // An article not yet in this warehouse's stock gets an old price of 0.
            stavka->FieldByName("StaraCijena")->SetAsFloat(ima ? z->FieldByName("Cijena")->AsFloat() : 0.0);
        }
        const KretanjeRobe nova = KretanjeStavke(*stavka);
        if (!PomakniZalihu(d, vrsta, skladiste, nova, 1)) throw OdbijenaZaliha(nova.sifra);
        // The item is posted only once the stock has accepted it. On a refusal it is not cancelled
        // here, so the caller decides what happens to the pending entry.
        stavka->Post();
        t.Potvrdi();
    } catch (const OdbijenaZaliha& e) {
        poruka = e.what();
        Osvjezi({d.taZalrob});
        return false;
    } catch (const std::exception&) {
        // `poruka` is left untouched on this path, so the text the caller had put there is the one
        // that remains.
        Osvjezi({d.taZalrob});
        return false;
    }
    return true;
}

bool ObrisiStavkuRobe(TData& d, TTable* stavka, int vrsta, int skladiste, std::string& poruka)
{
    try {
        Transakcija t(stavka);
        // Read before Delete, after which the cursor no longer stands on this item.
        const KretanjeRobe k = KretanjeStavke(*stavka);
        if (!PomakniZalihu(d, vrsta, skladiste, k, -1)) throw OdbijenaZaliha(k.sifra);
        stavka->Delete();
        t.Potvrdi();
    } catch (const OdbijenaZaliha& e) {
        poruka = "Stavka nije obrisana.\r\n" + std::string(e.what());
        Osvjezi({d.taZalrob, stavka});
        return false;
    } catch (const std::exception&) {
        poruka = "Ne može se obrisati zapis!";
        Osvjezi({d.taZalrob, stavka});
        return false;
    }
    return true;
}

bool ObrisiDokumentRobe(TData& d, int knjizenje, std::string& poruka)
{
    TTable* g = d.taDnerob;
    VratiIndeks vg(g), vs(d.taStavrob);
    try {
        Transakcija t(g);
        g->Refresh();
        g->SetIndexName("");
        if (!g->FindKey({Variant(knjizenje)})) throw Exception("Dokument nije nađen");
        // Everything needed later is copied now, because the searches below move `g` to other
        // heads.
        const int vrsta = int(g->FieldByName("Dokument")->AsInteger());
        const int skladiste = int(g->FieldByName("Skladiste")->AsInteger());
        const int primatelj = int(g->FieldByName("Partner")->AsInteger());
        const int godina = int(g->FieldByName("Godina")->AsInteger());
        const int broj = int(g->FieldByName("Broj")->AsInteger());
        const Variant storniran = g->FieldByName("KnjStornirano")->Value();
        // True only when the document is a reversal whose reversed document was a revaluation; it
        // is then handed down with each of its items.
        bool bezKolicine = false;
        // FindKey moves `g` to the reversed head, so from here on `g` no longer stands on the
        // document being deleted.
        if (vrsta == kStornoRobe && !storniran.IsNull() && g->FindKey({storniran}))
            bezKolicine = g->FieldByName("Dokument")->AsInteger() == kRevalorizacija;
        // Deleting a transfer from its issuing side takes the receiving document with it. The
        // receiving stock is undone first, and if that is refused neither document is deleted.
        if (vrsta == kMedjuskladisnica && NadjiPrijem(g, primatelj, godina, broj)) {
            const int prijem = int(g->FieldByName("Knjizenje")->AsInteger());
            PonistiStavke(d, vrsta, prijem, primatelj, false);
            ObrisiProtustavke(d.taTemrob, prijem);
            // `g` still stands on the receiving head that NadjiPrijem found; moving it between the
            // two would delete the wrong head.
            g->Delete();
        }
        PonistiStavke(d, vrsta, knjizenje, skladiste, bezKolicine);
        ObrisiProtustavke(d.taTemrob, knjizenje);
        // The head is searched again by its own number because `g` has moved since, and it goes
        // last, after its items and counter-lines.
        g->SetIndexName("");
        if (!g->FindKey({Variant(knjizenje)})) throw Exception("Dokument nije nađen");
        g->Delete();
        t.Potvrdi();
    } catch (const OdbijenaZaliha& e) {
        poruka = "Dokument nije obrisan.\r\n" + std::string(e.what());
        // A refusal leaves PonistiStavke before its own CancelRange, so the range is lifted here.
        d.taStavrob->CancelRange();
        Osvjezi({d.taZalrob, d.taStavrob, d.taTemrob, g});
        return false;
    } catch (const std::exception&) {
        poruka = "Ne može se obrisati zapis!";
        d.taStavrob->CancelRange();
        Osvjezi({d.taZalrob, d.taStavrob, d.taTemrob, g});
        return false;
    }
    Osvjezi({d.taStavrob, d.taTemrob, g});
    return true;
}

bool UpisiPrijemMedjuskladisnice(TData& d, int knjizenje, std::string& poruka)
{
    TTable* g = d.taDnerob;
    TTable* s = d.taStavrob;
    VratiIndeks vg(g), vs(s);
    try {
        Transakcija t(g);
        g->Refresh();
        s->Refresh();
        g->SetIndexName("");
        if (!g->FindKey({Variant(knjizenje)})) throw Exception("Dokument nije nađen");
        struct Glava {
            int skladiste, primatelj, godina, broj;
            // Values that are only passed on stay variants, so nulls reach the receiving head
            // unchanged.
            Variant datum, opis, dokumTem, brojTemeljnice;
        } const izdaje{int(g->FieldByName("Skladiste")->AsInteger()),
                       int(g->FieldByName("Partner")->AsInteger()),
                       int(g->FieldByName("Godina")->AsInteger()),
                       int(g->FieldByName("Broj")->AsInteger()),
                       g->FieldByName("Datum")->Value(),
                       g->FieldByName("Opisknj")->Value(),
                       g->FieldByName("DokumTem")->Value(),
                       g->FieldByName("BrojTemeljnice")->Value()};
        int prijem = 0;
        // An earlier receiving document is kept with its number: its items are undone and deleted,
        // its head is edited and the items are written anew. Saving a transfer again therefore
        // makes no second receiving document.
        if (NadjiPrijem(g, izdaje.primatelj, izdaje.godina, izdaje.broj)) {
            prijem = int(g->FieldByName("Knjizenje")->AsInteger());
            PonistiStavke(d, kMedjuskladisnica, prijem, izdaje.primatelj, false);
            g->SetIndexName("");
            g->FindKey({Variant(prijem)});
            g->Edit();
        } else {
            g->SetIndexName("");
            // The number right after the issuing one is preferred: 120 is followed by 121. If 121
            // is taken, the next one comes from SljedeceKnjizenjeRobe.
            prijem = knjizenje + 1;
            if (g->FindKey({Variant(prijem)})) prijem = SljedeceKnjizenjeRobe(g);
            g->SetIndexName("");
            g->Append();
            g->FieldByName("Knjizenje")->SetAsInteger(prijem);
        }
        // These assignments serve both branches, as the head is by now either in edit or in
        // insert.
        g->FieldByName("Dokument")->SetAsInteger(kMedjuskladisnica);
        g->FieldByName("Godina")->SetAsInteger(izdaje.godina);
        g->FieldByName("Broj")->SetAsInteger(izdaje.broj);
        g->FieldByName("Datum")->SetValue(izdaje.datum);
        g->FieldByName("Opisknj")->SetValue(izdaje.opis);
        g->FieldByName("DokumTem")->SetValue(izdaje.dokumTem);
        g->FieldByName("BrojTemeljnice")->SetValue(izdaje.brojTemeljnice);
        // Warehouse and partner change places: a transfer from 1 to 2 has Skladiste 2 and Partner
        // 1 on this side.
        g->FieldByName("Skladiste")->SetAsInteger(izdaje.primatelj);
        g->FieldByName("Partner")->SetAsInteger(izdaje.skladiste);
        // The mark of the receiving side, by which NadjiPrijem finds it and StornirajDokumentRobe
        // refuses to start from it.
        g->FieldByName("Mskl01")->SetAsInteger(1);
        g->Post();
        // The issuing items, read before any receiving one is appended.
        std::vector<KretanjeRobe> stavke;
        // Runs parallel to `stavke`: the same index gives an item and its line number.
        std::vector<int> redovi;
        Stavke(s, knjizenje);
        for (; !s->IsEmpty() && !s->Eof(); s->Next()) {
            stavke.push_back(KretanjeStavke(*s));
            redovi.push_back(int(s->FieldByName("Redbr")->AsInteger()));
        }
        s->CancelRange();
        for (std::size_t i = 0; i < stavke.size(); ++i) {
            KretanjeRobe k = stavke[i];
            // The receiving quantity is the issuing Ulaz with its sign turned: -5 there becomes 5
            // here.
            k.ulaz = Currency::Zero() - k.ulaz;
            k.izlaz = Currency::Zero();
            // With an old price of zero, the difference PomakniZalihu passes on is the item's
            // whole price.
            k.staraCijena = Currency::Zero();
            k.datum = izdaje.datum.AsDateTime();
            s->Append();
            s->FieldByName("Knjizenje")->SetAsInteger(prijem);
            s->FieldByName("Redbr")->SetAsInteger(redovi[i]);
            s->FieldByName("Sifra")->SetAsInteger(k.sifra);
            s->FieldByName("Ulaz")->SetAsFloat(k.ulaz.ToDouble());
            s->FieldByName("Izlaz")->SetAsFloat(0.0);
            s->FieldByName("Cijena")->SetAsFloat(k.cijena.ToDouble());
            s->FieldByName("Skladiste")->SetAsInteger(izdaje.primatelj);
            s->FieldByName("Datum")->SetValue(izdaje.datum);
            s->Post();
            if (!PomakniZalihu(d, kMedjuskladisnica, izdaje.primatelj, k, 1)) throw OdbijenaZaliha(k.sifra);
        }
        t.Potvrdi();
    } catch (const OdbijenaZaliha& e) {
        poruka = "Neispravno kreiranje međuskladišnice ulaza\r\n" + std::string(e.what());
        // The failure may have come between Append or Edit and Post, so pending records are
        // dropped before the tables are read again.
        Odustani({g, s});
        s->CancelRange();
        Osvjezi({d.taZalrob, s, g});
        return false;
    } catch (const std::exception&) {
        poruka = "Neispravno kreiranje međuskladišnice ulaza";
        Odustani({g, s});
        s->CancelRange();
        Osvjezi({d.taZalrob, s, g});
        return false;
    }
    Osvjezi({s, g});
    return true;
}

bool UpisiStavkeKalkulacije(TData& d, int knjizenje, int skladiste, TDateTime datum, const Variant& godKalk,
                            const Variant& brojKalk, std::string& poruka)
{
    TTable* s = d.taStavrob;
    TTable* k = d.taKalkSt;
    VratiIndeks vs(s), vk(k);
    // Stays as the message for a failure that is not a refused movement; that handler sets no
    // text.
    poruka = "Neuspjeli prijenos stavaka!";
    try {
        // Checked before the transaction opens, so an unknown calculation ends here with nothing
        // begun.
        if (godKalk.IsNull() || brojKalk.IsNull() || !NadjiPoIndeksu(d.taKalk, "god_broj", {godKalk, brojKalk})) {
            poruka = "Kalkulacija ne postoji u evidenciji!";
            return false;
        }
        Transakcija t(s);
        s->Refresh();
        Stavke(s, knjizenje);
        s->Last();
        // The new items continue after those the document already has: with a last Redbr of 4 the
        // first one added gets 5, and an empty document starts at 1.
        int redbr = s->IsEmpty() ? 0 : int(s->FieldByName("Redbr")->AsInteger());
        s->CancelRange();
        k->Refresh();
        if (k->IndexName() != "god_broj_redbr") k->SetIndexName("god_broj_redbr");
        // Only year and number are given of an index that also has the line number, so the range
        // takes in all lines of the calculation in their order.
        k->SetRange({godKalk, brojKalk}, {godKalk, brojKalk});
        for (k->First(); !k->Eof(); k->Next()) {
            const auto iznos = [&](const char* polje) {
                return Currency::FromDouble(k->FieldByName(polje)->AsFloat());
            };
            KretanjeRobe r;
            r.sifra = int(k->FieldByName("Sifra")->AsInteger());
            r.datum = datum;
            r.ulaz = iznos("Kolicina");
            // The price is FC less the discount plus the four costs: 100 - 10 + 2 + 1 + 0 + 0
            // gives 93.
            r.cijena = iznos("FC") - iznos("Rabat") + iznos("Tros1") + iznos("Tros2") + iznos("Tros3") + iznos("Tros4");
            s->Append();
            s->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
            s->FieldByName("Redbr")->SetAsInteger(++redbr);
            s->FieldByName("Sifra")->SetAsInteger(r.sifra);
            s->FieldByName("Ulaz")->SetAsFloat(r.ulaz.ToDouble());
            s->FieldByName("Izlaz")->SetAsFloat(0.0);
            s->FieldByName("Cijena")->SetAsFloat(r.cijena.ToDouble());
            s->FieldByName("Skladiste")->SetAsInteger(skladiste);
            s->FieldByName("Datum")->SetAsDateTime(datum);
            s->Post();
            // A refusal of one article takes back all items already transferred, since the whole
            // loop is one transaction.
            if (!PomakniZalihu(d, 2, skladiste, r, 1)) throw OdbijenaZaliha(r.sifra);
        }
        k->CancelRange();
        t.Potvrdi();
    } catch (const OdbijenaZaliha& e) {
        poruka = "Neuspjeli prijenos stavaka!\r\n" + std::string(e.what());
        Odustani({s});
        k->CancelRange();
        Osvjezi({d.taZalrob, s});
        return false;
    } catch (const std::exception&) {
        Odustani({s});
        k->CancelRange();
        Osvjezi({d.taZalrob, s});
        return false;
    }
    poruka = "Prijenos stavaka je uspješno završen!";
    Osvjezi({s});
    return true;
}

// Only the line numbers change, so the stock is not involved; false means the old numbering was
// kept.
bool RenumerirajStavkeRobe(TData& d, int knjizenje)
{
    return Renumeriraj(d.taStavrob, knjizenje);
}

bool RenumerirajProtustavkeRobe(TData& d, int knjizenje)
{
    return Renumeriraj(d.taTemrob, knjizenje);
}

// Deletes the row the cursor stands on. Unlike ObrisiStavkuRobe it moves no stock, and it returns
// no message, so the caller has to tell the user about a failure.
bool ObrisiProtustavkuRobe(TTable* protustavka)
{
    try {
        Transakcija t(protustavka);
        protustavka->Delete();
        t.Potvrdi();
    } catch (const std::exception&) {
        Osvjezi({protustavka});
        return false;
    }
    return true;
}

}  // namespace kontaro
