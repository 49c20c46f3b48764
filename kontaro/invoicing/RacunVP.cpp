// A wholesale invoice's reads and writes beside its own rows: its items for the
// arithmetic, its delivery notes in force, the number a head keeps, the delivery
// note with its stock movement and voucher lines, and its output VAT-book row.
#include "kontaro/invoicing/RacunVP.h"

#include "kontaro/common/BrojeviRobe.h"
#include "kontaro/common/KnjigaPdv.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/data/_1010000Data.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <charconv>

namespace kontaro {

namespace {

// Takes the range off before the index is switched, so callers always start from the whole table
// under the index they name. An index already in use is not set again.
void Indeks(TTable* t, const char* indeks)
{
    t->CancelRange();
    if (t->IndexName() != indeks) t->SetIndexName(indeks);
}

}  // namespace

int CijeliBrojRacuna(const std::string& tekst)
{
    const std::string t = Trim(tekst);
    int broj = 0;
    const auto [kraj, greska] = std::from_chars(t.data(), t.data() + t.size(), broj);
    // from_chars stops at the first character it can't use, so the end pointer has to reach the
    // end of the text: "12a" is refused although 12 was read. Text that is empty or too large for
    // int is refused too. Outer blanks are trimmed off, a minus sign is accepted and a leading
    // plus is not.
    if (t.empty() || greska != std::errc() || kraj != t.data() + t.size()) throw EConvertError("'" + t + "' nije broj");
    return broj;
}

std::vector<StavkaRacuna> StavkeRacuna(TTable* stavke, const Variant& godina, const Variant& broj)
{
    VratiIndeks vrati(stavke);
    Indeks(stavke, "god_broj_redbr");
    stavke->SetRange({godina, broj}, {godina, broj});
    std::vector<StavkaRacuna> popis;
    // The values go in by position and are all doubles, so the compiler would not notice two of
    // them swapped. Keep this order in step with the members of StavkaRacuna.
    for (stavke->First(); !stavke->Eof(); stavke->Next())
        popis.push_back({stavke->FieldByName("Kolicina")->AsFloat(),
                         stavke->FieldByName("Nc")->AsFloat(),
                         stavke->FieldByName("Marza")->AsFloat(),
                         stavke->FieldByName("Rabat")->AsFloat(),
                         stavke->FieldByName("PorezStopa")->AsFloat()});
    return popis;
}

std::string OtpremnicaUPrimjeni::Tekst() const
{
    return std::to_string(godina) + "/" + std::to_string(broj) + " od " + DateToStr(datum);
}

// Walks the invoice's stock documents on one cursor and asks the other about each. The two must be
// separate cursors, because FindKey on `storno` would otherwise move the walk away from its row.
std::vector<OtpremnicaUPrimjeni> OtpremniceRacuna(TTable* dnerob, TTable* storno, const Variant& godina,
                                                  const Variant& broj)
{
    std::vector<OtpremnicaUPrimjeni> popis;
    // A head without a full key can have no notes, so neither cursor is touched.
    if (godina.IsNull() || broj.IsNull()) return popis;
    VratiIndeks vrati(dnerob);
    Indeks(dnerob, "godrn_brojrn");
    // This index is left on `storno` after the call; only `dnerob` is handed to VratiIndeks.
    if (storno->IndexName() != "knjstornirano") storno->SetIndexName("knjstornirano");
    // Most invoices have no note: one keyed read says so, where an empty range
    // would have the cursor read the table's first rows when it is taken off.
    if (!dnerob->FindKey({godina, broj})) return popis;
    dnerob->SetRange({godina, broj}, {godina, broj});  // on its first row
    for (; !dnerob->Eof(); dnerob->Next()) {
        // Stock documents of other kinds can carry the same invoice key, so the kind is tested on
        // each row.
        if (dnerob->FieldByName("Dokument")->AsInteger() != kOtpremnica) continue;
        // A row found under this note's Knjizenje is the document that reversed it, so the note no
        // longer counts.
        if (storno->FindKey({dnerob->FieldByName("Knjizenje")->Value()})) continue;
        popis.push_back({int(dnerob->FieldByName("Godina")->AsInteger()),
                         int(dnerob->FieldByName("Broj")->AsInteger()),
                         dnerob->FieldByName("Datum")->AsDateTime()});
    }
    return popis;
}

std::string TekstOtpremnica(const std::vector<OtpremnicaUPrimjeni>& otpremnice)
{
    std::string tekst;
    // Each text brings its own leading space, so the result can be put straight after a label. No
    // notes give an empty string, which the delete question uses as its test.
    for (const OtpremnicaUPrimjeni& o : otpremnice) tekst += " " + o.Tekst();
    return tekst;
}

int SlobodanBrojRacuna(TTable* irnv, int godina, int broj)
{
    VratiIndeks vrati(irnv);
    Indeks(irnv, "god_broj");
    // Rows saved meanwhile by other users have to be visible before the number is called free.
    irnv->Refresh();
    if (!irnv->FindKey({Variant(godina), Variant(broj)})) return broj;
    irnv->SetRange({Variant(godina)}, {Variant(godina)});
    // The key was just found, so the year has at least one row and Last stands on its highest
    // number. If 12 is taken and the year ends at 40, the result is 41; gaps in between are not
    // filled.
    irnv->Last();
    return int(irnv->FieldByName("Broj")->AsInteger()) + 1;
}

// --- the delivery note -------------------------------------------------------------

namespace {

// One article line to be issued. The list lets the writing loop run without holding the invoice's
// item cursor.
struct StavkaOtpremnice {
    int sifra;
    double kolicina;
};

// The items to issue (services skipped), or the message that refuses the note.
std::vector<StavkaOtpremnice> ProvjeriZalihe(TData& d, const PodaciOtpremnice& o, std::string& poruka)
{
    // Success shows in `poruka` staying empty, not in the list: on a shortage the list comes back
    // filled as well. The caller must pass in an empty text.
    std::vector<StavkaOtpremnice> izdaje;
    std::string manjak;
    TTable* stavke = d.taIrnvSt;
    VratiIndeks vrati(stavke);
    Indeks(stavke, "god_broj_redbr");
    stavke->Refresh();
    stavke->SetRange({Variant(o.godina), Variant(o.broj)}, {Variant(o.godina), Variant(o.broj)});
    TTable* roba = d.taRoba;
    TTable* zal = d.taZalrob;
    Indeks(zal, "skladiste_sifra");
    zal->Refresh();
    for (stavke->First(); !stavke->Eof(); stavke->Next()) {
        const Variant sifra = stavke->FieldByName("Sifra")->Value();
        // An article code missing from roba is not taken for a service. It stays in the list,
        // needs stock like goods, and appears in the message without a name.
        const bool artikl = roba->FindKey({sifra});
        if (artikl && roba->FieldByName("Tip")->AsInteger() == kUsluga) continue;
        const double kolicina = stavke->FieldByName("Kolicina")->AsFloat();
        izdaje.push_back({int(sifra.AsInteger()), kolicina});
        // Having no stock row for the warehouse counts as a shortage, whatever the quantity. The
        // loop goes on after a shortage, so the message names each short line and not just the
        // first.
        if (!zal->FindKey({Variant(o.skladiste), sifra}) || zal->FieldByName("Stanje")->AsFloat() < kolicina)
            manjak += "\nRb " + stavke->FieldByName("Redbr")->AsString() + " " +
                      (artikl ? roba->FieldByName("Naziv")->AsString() : std::string());
    }
    // A shortage is reported first; the second message is for an invoice that has no items or only
    // services.
    if (!manjak.empty())
        poruka = "Neuspjela provjera!\n\nNema dovoljne zalihe artikla " + manjak;
    else if (izdaje.empty())
        poruka = "Neuspjela provjera, nema artikala za otpremnicu!";
    return izdaje;
}

// Appends one row from field and value pairs. If a field or the post fails, the table stays in
// insert state, and the handler in IzradiOtpremnicu cancels it.
void Upisi(TTable* t, std::initializer_list<std::pair<const char*, Variant>> polja)
{
    t->Append();
    for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
    t->Post();
}

}  // namespace

// Works in two stages: the first only reads and can refuse with an exact message, the second
// writes inside a transaction. Failures are returned in `poruka` and not thrown, so the caller has
// to look at `izradjena`.
IshodOtpremnice IzradiOtpremnicu(TData& d, TTable* storno, const PodaciOtpremnice& o)
{
    IshodOtpremnice ishod;
    std::string kontoSkladista, kontoProtustavke;
    try {
        TTable* dnerob = d.taDnerob;
        // Both cursors are on the same table, and both are refreshed so that a note or a reversal
        // made elsewhere is seen by the check below.
        dnerob->Refresh();
        storno->Refresh();
        const auto postojece = OtpremniceRacuna(dnerob, storno, Variant(o.godina), Variant(o.broj));
        if (!postojece.empty()) {
            ishod.poruka = "Za račun već postoji otpremnica " + postojece.front().Tekst();
            return ishod;
        }
        const std::vector<StavkaOtpremnice> izdaje = ProvjeriZalihe(d, o, ishod.poruka);
        if (!ishod.poruka.empty()) return ishod;
        // The accounts are looked up before the transaction opens, so a missing counter account
        // refuses the note while nothing has been written.
        if (o.temeljnice) {
            if (d.taJedinice->FindKey({Variant(o.skladiste)}))
                kontoSkladista = d.taJedinice->FieldByName("Konto")->AsString();
            TTable* vri = d.taVri_sif;
            vri->Refresh();
            if (!vri->FindKey({Variant("auto_konta"), Variant(7)}) || vri->FieldByName("Konto")->AsString().empty()) {
                ishod.poruka = "U šifrarniku automatskih konta nema konta 7 (izlaz robe), otpremnica nije kreirana!";
                return ishod;
            }
            kontoProtustavke = vri->FieldByName("Konto")->AsString();
        }
    } catch (const std::exception&) {
        ishod.poruka = "Neuspjela provjera, otpremnica nije kreirana!!";
        return ishod;
    }

    try {
        // Declared inside the try, so an exception destroys it before the handler's body runs.
        // What was written without Potvrdi is then given up.
        Transakcija t(d.taDnerob);
        TTable* dnerob = d.taDnerob;
        // The numbers are taken inside the transaction, just before the rows that use them. The
        // year and number are already in `ishod` if a later step fails, so they mean something
        // only when `izradjena` is true.
        const int knjizenje = SljedeceKnjizenjeRobe(dnerob);
        ishod.godina = o.godinaOtpremnice;
        ishod.broj = SljedeciBrojRobe(dnerob, o.skladiste, kOtpremnica, o.godinaOtpremnice);
        // The 56 here has to match DokumTem in the head and in the voucher lines, or the number
        // would belong to another kind. The head gets the number even when no voucher lines are
        // written.
        const int temeljnica = BrojTemeljniceRobe(d.taDneGk, kOtpremnica, 56, o.godinaOtpremnice);
        // GodRn and BrojRn hold the invoice's key. OtpremniceRacuna finds the note by them, which
        // is what stops a second note for the same invoice.
        Upisi(dnerob,
              {{"Knjizenje", Variant(knjizenje)},
               {"Dokument", Variant(kOtpremnica)},
               {"Godina", Variant(ishod.godina)},
               {"Broj", Variant(ishod.broj)},
               {"Datum", Variant(o.datum)},
               {"Skladiste", Variant(o.skladiste)},
               {"Partner", o.partner},
               {"GodRn", Variant(o.godina)},
               {"BrojRn", Variant(o.broj)},
               {"TekstPrije", o.tekstPrije},
               {"TekstIza", o.tekstIza},
               {"DokumTem", Variant(56)},
               {"BrojTemeljnice", Variant(temeljnica)}});
        // Items of the invoice again, in line order, under the same lock as the check.
        std::string poruka;
        const std::vector<StavkaOtpremnice> izdaje = ProvjeriZalihe(d, o, poruka);
        // The text serves only to leave the block; the handler shows its own general message.
        if (!poruka.empty()) throw Exception(poruka);
        TTable* zal = d.taZalrob;
        Currency vrijednost;
        int redbr = 0;
        for (const StavkaOtpremnice& s : izdaje) {
            // Set on every pass, so the two-part key below is read under the right index whatever
            // the previous pass left on this cursor.
            Indeks(zal, "skladiste_sifra");
            // The price is read before the stock update and used for the update, the item row and
            // the voucher value alike, so the three agree. Without a stock row it is 0.
            const double cijena =
                zal->FindKey({Variant(o.skladiste), Variant(s.sifra)}) ? zal->FieldByName("Cijena")->AsFloat() : 0.0;
            // An issue goes in as a negative quantity: 3 pieces are passed as -3, while the item
            // row below holds 3 in Izlaz. A refusal returned as false is turned into an exception,
            // so that it undoes the note like any failed write.
            if (!AzurirajZalihu(d,
                                kOtpremnica,
                                o.skladiste,
                                s.sifra,
                                o.datum,
                                Currency::FromDouble(cijena),
                                Currency::Zero() - Currency::FromDouble(s.kolicina),
                                false))
                throw Exception("zaliha");
            Upisi(d.taStavrob,
                  {{"Knjizenje", Variant(knjizenje)},
                   {"Redbr", Variant(++redbr)},
                   {"Sifra", Variant(s.sifra)},
                   {"Ulaz", Variant(0.0)},
                   {"Izlaz", Variant(s.kolicina)},
                   {"Cijena", Variant(cijena)},
                   {"Skladiste", Variant(o.skladiste)},
                   {"Datum", Variant(o.datum)}});
            // Adds quantity times price for the voucher: 2 at 12.50 and 3 at 4.00 give 37.00.
            vrijednost = Currency::FromScaled(static_cast<long double>(vrijednost.Raw()) +
                                              static_cast<long double>(s.kolicina) * cijena * Currency::Scale);
        }
        if (o.temeljnice) {
            const Variant jedinica = o.jedinice ? o.jedinica : Variant::Null();
            int red = 0;
            for (const auto& [konto, duguje, potrazuje] : {std::tuple{kontoSkladista, Currency::Zero(), vrijednost},
                                                           std::tuple{kontoProtustavke, vrijednost, Currency::Zero()}})
                Upisi(d.taTemrob,
                      {{"DokumTem", Variant(56)},
                       {"BrojTemeljnice", Variant(temeljnica)},
                       {"Knjizenje", Variant(knjizenje)},
                       {"Redbr", Variant(++red)},
                       {"Konto", Variant(konto)},
                       {"Duguje", Variant(duguje.ToDouble())},
                       {"Potrazuje", Variant(potrazuje.ToDouble())},
                       {"Jedinica", jedinica}});
        }
        // Must stay the last step of the block; a failure after it could no longer undo the rows.
        t.Potvrdi();
    } catch (const std::exception&) {
        // A failed post leaves its cursor in insert or edit. The pending row is dropped so that
        // these shared cursors can be used again.
        for (TTable* tab : {d.taDnerob, d.taStavrob, d.taTemrob, d.taZalrob})
            if (tab->State() == dsInsert || tab->State() == dsEdit) tab->Cancel();
        ishod.poruka = "Neuspjela/djelomična izrada otpremnice, provjerite u robnom knjigovodstvu!!";
        return ishod;
    }
    ishod.izradjena = true;
    ishod.poruka =
        "Otpremnica " + std::to_string(ishod.godina) + "/" + std::to_string(ishod.broj) + " je uspješno kreirana!";
    return ishod;
}

// --- the output VAT-book row -------------------------------------------------------------

void UpisiRacunUKnjigu(TTable* ira, TTable* partneri, TTable* stavke, TDataSet& glava)
{
    // The key is read from `glava`, which must therefore stand on the invoice to be booked. The
    // sums come from the stored items, so unsaved item changes are not counted.
    UpisiRacunUKnjigu(
        ira,
        partneri,
        glava,
        ZbrojiZaKnjigu(StavkeRacuna(stavke, glava.FieldByName("Godina")->Value(), glava.FieldByName("Broj")->Value())));
}

void UpisiRacunUKnjigu(TTable* ira, TTable* partneri, TDataSet& glava, const ZbrojeviKnjige& zbroj)
{
    // Raw is the scaled whole number, so this is an exact test for zero. It stands outside the try
    // below and its message reaches the user unchanged.
    if (zbroj.iznos.Raw() == 0) throw Exception("Račun nema iznosa!");
    RedKnjigePdv red;
    red.tip = glava.FieldByName("Tip_ira")->AsInteger();
    red.unos = glava.FieldByName("Tip_ira_unos")->AsInteger();
    red.brojrn = glava.FieldByName("Broj")->AsString();
    red.datum = glava.FieldByName("Datum")->Value();
    red.partner = glava.FieldByName("Partner")->Value();
    red.iznos = zbroj.iznos.ToDouble();
    red.porez = zbroj.porez.ToDouble();
    // Whatever the cause, the user gets one message asking for the book to be updated by hand; the
    // original error text is not passed on.
    try {
        UpisiRedKnjigePdv(ira, partneri, red);
    } catch (const std::exception&) {
        throw Exception("Neuspjeli upis u knjigu IRA, ažurirajte knjigu IRA za ovaj račun ručno!");
    }
}

}  // namespace kontaro
