// The journal's head and item checks over the records, apart from the window.
#include "kontaro/ledger/ProvjereKnjizenja.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// Checks a posting's head and its items before they are saved, correcting some fields in the
// record on the way. The head check compares key fields with their old values through Razlicito,
// where two Nulls are equal, and searches only for changed keys, because an unchanged key would
// find the head's own row. A taken number is replaced by the highest one plus one, which the two
// numbering functions read from the end of an index. They move the lookup cursor and change its
// index, so each search sets the index it needs.
bool Razlicito(const Variant& a, const Variant& b)
{
    if (a.IsNull() || b.IsNull()) return a.IsNull() != b.IsNull();
    return a.AsString() != b.AsString();
}

// A code typed as text found in a register keyed by number.
bool PostojiSifra(TTable* registar, const TField* polje)
{
    const std::string tekst = Trim(polje->AsString());
    // Blank text counts as not found and never reaches the number conversion.
    return !tekst.empty() && registar->FindKey({Variant(std::int64_t(TekstUBroj(tekst)))});
}

}  // namespace

std::int64_t ZadnjeKnjizenjeDnevnika(TTable* glave)
{
    glave->CancelRange();
    glave->SetIndexName("");
    glave->Refresh();  // rows written since, here or at another workstation
    if (glave->IsEmpty()) return 0;
    // The primary index runs by posting number, so its last row holds the highest one.
    glave->Last();
    return glave->FieldByName("Knjizenje")->AsInteger();
}

std::int64_t ZadnjiBrojDokumenta(TTable* glave, const Variant& dokument, const Variant& godina)
{
    glave->CancelRange();
    glave->SetIndexName("dokument_godina_broj");
    // Fixing the first two fields of the index leaves the rows ordered by Broj, so the last row in
    // the range has the highest number.
    glave->SetRange({dokument, godina}, {dokument, godina});
    std::int64_t broj = 0;
    if (!glave->IsEmpty()) {
        glave->Last();
        broj = glave->FieldByName("Broj")->AsInteger();
    }
    // Dropping the range lets the caller's next search see the whole table again.
    glave->CancelRange();
    return broj;
}

std::optional<Odbijanje> ProvjeraGlaveKnjizenja(TDataSet& glava, const StaraGlavaKnjizenja& stara, TTable* glave,
                                                TTable* vrijednosti)
{
    glave->Refresh();
    const auto vrijednost = [&glava](const char* polje) { return glava.FieldByName(polje)->Value(); };

    // For a new posting the old value is Null, so a number already filled in is always checked.
    if (Razlicito(vrijednost("Knjizenje"), stara[0])) {
        glave->CancelRange();
        glave->SetIndexName("");
        // If 120 was taken meanwhile and the last posting is 123, the head gets 124 and the check
        // goes on.
        if (glave->FindKey({vrijednost("Knjizenje")}))
            glava.FieldByName("Knjizenje")->SetAsInteger(ZadnjeKnjizenjeDnevnika(glave) + 1);
    }
    const Variant dokument = vrijednost("Dokument");
    if (dokument.IsNull() || !vrijednosti->FindKey({Variant("dokum_gk"), dokument}))
        return Odbijanje{"Vrsta dokumenta ne postoji", "Dokument"};
    // Code, year and number form one key, so a change in one of them calls for the search.
    if (Razlicito(dokument, stara[1]) || Razlicito(vrijednost("Godina"), stara[2]) ||
        Razlicito(vrijednost("Broj"), stara[3])) {
        if (PostojiKljuc(glave, "dokument_godina_broj", {dokument, vrijednost("Godina"), vrijednost("Broj")})) {
            glava.FieldByName("Broj")->SetAsInteger(ZadnjiBrojDokumenta(glave, dokument, vrijednost("Godina")) + 1);
            return Odbijanje{"Dokument je već evidentiran pod brojem!", "Broj"};
        }
    }
    const std::int64_t godina = glava.FieldByName("Godina")->IsNull() ? 0 : glava.FieldByName("Godina")->AsInteger();
    // A Null year was read as 0 and fails here; 1950 and 2200 themselves pass.
    if (godina < 1950 || godina > 2200) return Odbijanje{"Neispravna godina dokumenta!", "Godina"};
    return std::nullopt;
}

std::optional<Odbijanje> ProvjeraStavkeKnjizenja(TDataSet& stavka, const SifrarniciStavke& sifrarnici, bool izvod)
{
    const std::string konto = Trim(stavka.FieldByName("Konto")->AsString());
    if (konto.empty() || !sifrarnici.konta->FindKey({Variant(konto)}))
        return Odbijanje{"Konto koji ste upisali ne postoji u kontnom planu!", "Konto"};
    if (sifrarnici.konta->FieldByName("Sintetika_analitika")->AsString() == "S")
        return Odbijanje{"Ne možete knjižiti na sintetički konto!", "Konto"};
    // The zeros go into the record itself, so a saved item has no Null amount.
    for (const char* polje : {"Duguje", "Potrazuje"})
        if (stavka.FieldByName(polje)->IsNull()) stavka.FieldByName(polje)->SetAsFloat(0);
    const Currency duguje = IznosPolja(stavka.FieldByName("Duguje"));
    const Currency potrazuje = IznosPolja(stavka.FieldByName("Potrazuje"));
    // Together with the next test this leaves exactly one side other than zero. Negative amounts
    // pass, as only equality with zero is tested.
    if (duguje != Currency() && potrazuje != Currency())
        return Odbijanje{"Iznos knjiženja možete upisati ili samo na dugovnu ili samo na potražnu stranu, obrišite "
                         "jedan od iznosa!",
                         "Duguje"};
    if (duguje == Currency() && potrazuje == Currency()) return Odbijanje{"Niste upisali iznos knjiženja!", "Duguje"};
    const TField* tip = stavka.FieldByName("Kd_tip");
    // The partner is looked up only for a statement item whose Kd_tip is above 0; elsewhere the
    // code is not checked.
    if (izvod && !tip->IsNull() && tip->AsInteger() > 0 &&
        !PostojiSifra(sifrarnici.partneri, stavka.FieldByName("Kd_partner")))
        return Odbijanje{"Šifra partnera ne postoji!", "Kd_partner"};
    const TField* j = stavka.FieldByName("Jedinica");
    if (!j->IsNull() && j->AsInteger() != 0 && !PostojiSifra(sifrarnici.jedinice, j))
        return Odbijanje{"Šifra poslovne jedinice ne postoji!", "Jedinica"};
    return std::nullopt;
}

}  // namespace kontaro
