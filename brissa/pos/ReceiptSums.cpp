// What the Z closing and the X report share when they add a receipt into their summary tables.
#include "brissa/pos/ReceiptSums.h"

#include "brissa/components/PosFields.h"
#include "brissa/pos/Konfiguracija.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <cmath>
#include <cstring>

namespace brissa {

// Books receipts into summary tables: it settles the date, sign and storno mark, and adds amounts
// to the row found by its key. The free Pribroji reads and posts the row at each call.
// TZbrojeviSkupine collects many Pribroji calls in memory and writes the rows in Upisi, rounding
// at each step as the fields would, so both ways give the same sums. After a rollback Odbaci must
// drop its rows, since they hold values the tables no longer have.
TDateTime DatumObracuna(TDateTime datumRacuna)
{
    if (ImaDatum) return std::floor(datumRacuna);
    // The clock is read once, so the day and the hour belong to the same moment. At 02:30 on the
    // 15th the result is the 14th, and exactly 07:00 still counts as the day before.
    TDateTime sada = Now();
    TDateTime danas = std::floor(sada);
    // The working day ends at seven in the morning.
    return sada - danas <= 7.0 / 24.0 ? danas - 1 : danas;
}

std::string OznakaStorna(bool storno)
{
    return storno ? "D" : "N";
}

int PredznakRacuna(const std::string& vrsta, bool storno)
{
    // The two conditions cancel out: a return gives -1, and a cancelled return gives true != true,
    // hence +1.
    return (vrsta != "I") != storno ? -1 : 1;
}

void Pribroji(TTable& tablica, const std::vector<Variant>& kljuc, std::initializer_list<Pribrojnik> iznosi, bool brojac)
{
    if (tablica.FindKey(kljuc)) {
        tablica.Edit();
    } else {
        tablica.Insert();
        for (std::size_t i = 0; i < kljuc.size(); ++i) tablica.IndexFields(static_cast<int>(i))->SetValue(kljuc[i]);
    }
    for (const Pribrojnik& p : iznosi) {
        TField* f = tablica.FieldByName(p.polje);
        f->SetAsFloat(f->AsFloat() + p.iznos);
    }
    if (brojac) {
        TField* rn = tablica.FieldByName("RN");
        rn->SetAsInteger(rn->AsInteger() + 1);
    }
    tablica.Post();
}

namespace {

// The value a float field holds after SetAsFloat(v): the program's own float
// fields round by their kind and keep no 0; then the store's cell.
double KaoSpremljeno(const TField* polje, double v)
{
    const bool programsko =
        dynamic_cast<const pos::TFloatField*>(polje) || dynamic_cast<const pos::TCurrencyField*>(polje);
    if (programsko) {
        if (v == 0) return 0;
        v = pos::ZaokruziZaVrstu(polje->Tag, v);
        // Rounding can turn a small amount into 0, so zero is tested again after it.
        if (v == 0) return 0;
    }
    const TFieldType tip = polje->DataType();
    // The trip through a cell of the column's type loses the same precision as storing the value
    // and reading it back.
    return CellToVariant(VariantToCell(Variant(v), tip), tip).AsFloat();
}

// A key as text that tells every two keys apart: the kind and the exact value of each part.
std::string TekstKljuca(const std::vector<Variant>& kljuc)
{
    std::string t;
    for (const Variant& v : kljuc) {
        // The kind goes first, so that a number and a text that read alike stay different keys; a
        // null part is its kind alone.
        t += static_cast<char>('A' + static_cast<int>(v.VarType()));
        if (v.VarType() == Variant::Kind::Float || v.VarType() == Variant::Kind::DateTime) {
            const double d = v.AsFloat();
            // The raw bytes are used because a number written as text could be rounded and make
            // two keys one.
            char bajtovi[sizeof d];
            std::memcpy(bajtovi, &d, sizeof d);
            t.append(bajtovi, sizeof d);
        } else if (!v.IsNull()) {
            t += v.AsString();
        }
        // The separator keeps {"AB", "C"} apart from {"A", "BC"}.
        t += '\x1f';
    }
    return t;
}

}  // namespace

TZbrojeviSkupine::Iznos& TZbrojeviSkupine::IznosReda(Red& red, const char* polje)
{
    // This compares pointers, not text: a quick hit when the caller passes the same literal again.
    // The same name at another address is caught below by its field, so a field never gets two
    // entries.
    for (Iznos& i : red.iznosi)
        if (i.ime == polje) return i;
    TField* f = red.tablica->FieldByName(polje);
    for (Iznos& i : red.iznosi)
        if (i.polje == f) return i;
    // A field first added now: its value as the row holds it.
    double v = 0;
    if (red.tablica->FindKey(red.kljuc)) v = f->AsFloat();
    red.iznosi.push_back({polje, f, v});
    return red.iznosi.back();
}

void TZbrojeviSkupine::Pribroji(TTable& tablica, const std::vector<Variant>& kljuc,
                                std::initializer_list<Pribrojnik> iznosi, bool brojac)
{
    // The map holds the row's position, not its address, because redovi_ may move its rows as it
    // grows. The new position is the size before the push_back below.
    const auto [mjesto, nov] = poKljucu_.try_emplace({&tablica, TekstKljuca(kljuc)}, redovi_.size());
    if (nov) {
        Red red{&tablica, kljuc, {}, false, 0, false};
        if (tablica.FindKey(kljuc)) {
            for (const Pribrojnik& p : iznosi) {
                TField* f = tablica.FieldByName(p.polje);
                red.iznosi.push_back({p.polje, f, f->AsFloat()});
            }
            if (brojac) red.rn = tablica.FieldByName("RN")->AsInteger();
        } else {
            for (const Pribrojnik& p : iznosi) red.iznosi.push_back({p.polje, tablica.FieldByName(p.polje), 0});
        }
        red.brojac = brojac;
        redovi_.push_back(std::move(red));
    }
    Red& red = redovi_[mjesto->second];
    red.izmijenjen = true;
    for (const Pribrojnik& p : iznosi) {
        Iznos& i = IznosReda(red, p.polje);
        // Rounding after each addition, not once in Upisi, keeps the sum equal to that of receipts
        // posted one by one.
        i.vrijednost = KaoSpremljeno(i.polje, i.vrijednost + p.iznos);
    }
    if (brojac) {
        // A row first touched without the counter has not had its RN read, so the stored count is
        // fetched before the first increment; otherwise counting would start from 0.
        if (!red.brojac && red.tablica->FindKey(kljuc)) red.rn = red.tablica->FieldByName("RN")->AsInteger();
        red.brojac = true;
        ++red.rn;
    }
}

void TZbrojeviSkupine::Upisi()
{
    for (Red& red : redovi_) {
        if (!red.izmijenjen) continue;
        TTable& t = *red.tablica;
        if (t.FindKey(red.kljuc)) {
            t.Edit();
        } else {
            t.Insert();
            for (std::size_t i = 0; i < red.kljuc.size(); ++i)
                t.IndexFields(static_cast<int>(i))->SetValue(red.kljuc[i]);
        }
        // The values are whole totals, not increments, so they replace what the row holds.
        for (const Iznos& i : red.iznosi) i.polje->SetAsFloat(i.vrijednost);
        if (red.brojac) t.FieldByName("RN")->SetAsInteger(red.rn);
        t.Post();
        red.izmijenjen = false;
    }
}

void TZbrojeviSkupine::Odbaci()
{
    // Both go together, as the map's positions mean nothing without the rows.
    redovi_.clear();
    poKljucu_.clear();
}

std::vector<int> NenaplaceniRacuni(TTable& glave, TTable& stavke)
{
    std::vector<int> brojevi;
    for (glave.First(); !glave.Eof(); glave.Next()) {
        if (glave.FieldByName("Placanje")->AsInteger() != 0) continue;
        Variant broj(static_cast<int>(glave.FieldByName("Broj")->AsInteger()));
        // The range narrows the lines to this one receipt. A receipt without lines is not
        // reported, even with Placanje 0.
        stavke.SetRange({broj}, {broj});
        if (!stavke.IsEmpty()) brojevi.push_back(static_cast<int>(broj.AsInteger()));
    }
    // Without this the caller would go on seeing only the lines of the last receipt checked.
    stavke.CancelRange();
    return brojevi;
}

std::string PorukaNenaplacenih(const std::vector<int>& brojevi)
{
    constexpr std::size_t Navedenih = 10;
    std::string popis;
    // With 12 receipts the text names ten and ends in an ellipsis. An empty list gives the plural
    // sentence without numbers, so emptiness has to be tested beforehand.
    for (std::size_t i = 0; i < brojevi.size() && i < Navedenih; ++i)
        popis += (i ? ", " : "") + std::to_string(brojevi[i]);
    if (brojevi.size() > Navedenih) popis += " …";
    if (brojevi.size() == 1) return "Račun " + popis + " nije naplaćen.\r\nNaplatite ga na kasi prije zaključka.";
    return "Računi " + popis + " nisu naplaćeni.\r\nNaplatite ih na kasi prije zaključka.";
}

}  // namespace brissa
