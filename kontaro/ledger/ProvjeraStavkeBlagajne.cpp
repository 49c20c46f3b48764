// The cash-journal item's check over its record, apart from the window.
#include "kontaro/ledger/ProvjeraStavkeBlagajne.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/ledger/Blagajna.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// Checks one cash item in a fixed order and stops at the first fault, giving its message and
// field. Later steps lean on earlier ones: the journal number is known to be present before it
// decides how documents are numbered. The check also writes to the record (document number, amount
// of the other kind), and those changes stay in it even when the item is refused.
const char* const kRenumeracija = "Broj dokumenta na nivou blagajne je već evidentiran, stavljam sljedeći veći!";
const char* const kNultiDnevnik =
    "Početno stanje (dnevnik 0) već ima taj dokument: u nultom dnevniku blagajna ima samo jednu uplatnicu i "
    "jednu isplatnicu, obje s brojem 0!";

int Cijeli(const TField* polje)
{
    return polje->IsNull() ? 0 : int(polje->AsInteger());
}

}  // namespace

std::optional<Odbijanje> ProvjeraStavkeBlagajne(TDataSet& stavka, const OkolinaStavkeBlagajne& o)
{
    const auto polje = [&stavka](const char* ime) { return stavka.FieldByName(ime); };

    // A Null desk is looked up as -1, which keeps it apart from a desk coded 0.
    const int sifblag = polje("Sifblag")->IsNull() ? -1 : int(polje("Sifblag")->AsInteger());
    const SifraBlagajne blagajna = CitajBlagajnu(o.vrijednosti, sifblag);
    if (!blagajna.postoji)
        return Odbijanje{"Neispravna šifra blagajne, to je šifra dokumenta iz glavne knjige!", "Sifblag"};
    if (Trim(blagajna.konto).empty())
        return Odbijanje{"Nije upisan konto blagajne u šifrarniku dokumenata glavne knjige!\nPozovite šifrarnik "
                         "dokumenata glavne knjige i upišite konto blagajne!",
                         "Sifblag"};
    if (polje("Brdnev")->IsNull() || polje("Brdnev")->AsInteger() < 0)
        return Odbijanje{"Broj dnevnika je pozitivan broj, osim u slučaju početnog stanja nulti dnevnik!", "Brdnev"};
    const int brdnev = int(polje("Brdnev")->AsInteger());
    if (!JeDatum(o.pocetak)) return Odbijanje{"Neispravan datum!", "Pocetak"};
    if (!JeDatum(o.kraj)) return Odbijanje{"Neispravan datum!", "Kraj"};
    if (polje("Broj")->IsNull() || polje("Broj")->AsInteger() < 0)
        return Odbijanje{"Neispravan redni broj dokumenta!", "Broj"};
    // This must precede the duplicate search, which reads Broj from the record: in journal 0 a
    // typed 5 is searched as 0.
    if (brdnev == 0) polje("Broj")->SetAsInteger(0);

    // Another item with this desk, kind and number (the edited item itself does not count).
    const int dokument = Cijeli(polje("Dokument"));
    TTable* t = o.stavke;
    // On insert a match is a duplicate at once; on edit only when its Record differs, since the
    // search may find the item itself. The Record comparison needs the cursor still on the match.
    if (NadjiPoIndeksu(t, "sifblag_dokument_broj", {Variant(sifblag), Variant(dokument), polje("Broj")->Value()}) &&
        (stavka.State() == dsInsert || t->FieldByName("Record")->Value().AsInteger() != polje("Record")->AsInteger())) {
        if (brdnev == 0) return Odbijanje{kNultiDnevnik, "Broj"};
        // If the last number is 17, the record gets 18 and is still refused, so the next attempt
        // runs the whole check again on 18.
        polje("Broj")->SetAsInteger(ZadnjiBrojDokumenta(t, sifblag, dokument) + 1);
        return Odbijanje{kRenumeracija, "Broj"};
    }

    if (polje("Datum")->IsNull()) return Odbijanje{"Neispravan datum!", "Datum"};
    const std::string konto = Trim(polje("Konto")->AsString());
    if (konto.empty() || !NadjiPoIndeksu(o.konta, "", {Variant(konto)}))
        return Odbijanje{"Konto ne postoji u kontnom planu!", "Konto"};
    if (SameText(o.konta->FieldByName("Sintetika_analitika")->AsString(), "S"))
        return Odbijanje{"Ne možete knjižiti na sintetički konto!", "Konto"};
    // Kind 1 keeps only the receipt amount; any other kind, a Null one included, keeps only the
    // payment. The kept amount must be above zero.
    if (dokument == 1) {
        polje("Izdatak")->SetAsFloat(0);
        if (IznosPolja(polje("Primitak")) <= Currency()) return Odbijanje{"Neispravan iznos primitka!", "Primitak"};
    } else {
        polje("Primitak")->SetAsFloat(0);
        if (IznosPolja(polje("Izdatak")) <= Currency()) return Odbijanje{"Neispravan iznos izdatka!", "Izdatak"};
    }
    const int jedinica = Cijeli(polje("Jedinica"));
    // Null and 0 both mean that no unit was given, so neither is looked up.
    if (jedinica != 0 && !NadjiPoIndeksu(o.jedinice, "", {Variant(jedinica)}))
        return Odbijanje{"Šifra poslovne jedinice ne postoji!", "Jedinica"};
    return std::nullopt;
}

}  // namespace kontaro
