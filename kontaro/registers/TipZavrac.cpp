// The statements a user designs are the entries of code list "tipzavrac".
#include "kontaro/registers/TipZavrac.h"

#include "kontaro/common/Registar.h"
#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <charconv>

namespace kontaro {

namespace {
constexpr const char* kSifrarnik = "tipzavrac";

// Blanks around the number are allowed, but nothing else: "12a" reads 12 into `broj` and still
// returns false, so `broj` counts only when the result is true.
bool CijeliBroj(const std::string& tekst, int& broj)
{
    const std::string t = Trim(tekst);
    const auto [kraj, greska] = std::from_chars(t.data(), t.data() + t.size(), broj);
    return !t.empty() && greska == std::errc() && kraj == t.data() + t.size();
}

bool NadjiZavrac(TTable* vri, const std::string& sifra)
{
    int broj = 0;
    // Text that is no number ends here without a search. The key has two parts, the code list and
    // the number in it, and a hit leaves `vri` on that entry.
    return CijeliBroj(sifra, broj) && NadjiPoIndeksu(vri, "", {Variant(kSifrarnik), Variant(broj)});
}
}  // namespace

std::string NazivZavrac(TTable* vri, const std::string& sifra)
{
    return NadjiZavrac(vri, sifra) ? vri->FieldByName("Naziv")->AsString() : std::string();
}

int ProvjeriZavrac(TTable* vri, TEdit* edit)
{
    ProvjeriBroj(edit);
    if (!NadjiZavrac(vri, edit->Text())) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Navedeni izvještaj ne postoji u popisu!");
        // The focus is set before Abort, which throws, so nothing after it runs and the caller
        // gets no code.
        if (edit->CanFocus()) edit->SetFocus();
        Abort();
    }
    // NadjiZavrac left the cursor on the entry, so the code comes from the table and not from the
    // typed text.
    return vri->FieldByName("Sifra")->AsInteger();
}

void PoveziZavrac(TTable* vri, TEdit* sifra, TButton* gumb, TEdit* naziv)
{
    PoveziPoljeSifre(
        sifra,
        gumb,
        naziv,
        [](const std::string& nacin) { Pozovi0001700Vri_sif(kSifrarnik, nacin); },
        [vri](const std::string& s) { return NazivZavrac(vri, s); });
}

// The parts stand in one row: the code 60 wide, the button at 62 and the name from 88 to the end.
// A `sirina` of 300 leaves 212 for the name, so it must be more than 88.
PoljeZavrac DodajPoljeZavrac(TComponent* vlasnik, TWinControl* roditelj, TTable* vri, const std::string& natpis,
                             int lijevo, int vrh, int sirina)
{
    PoljeZavrac p;
    p.natpis = MakeControl<TLabel>(vlasnik, roditelj, "lbTipZavrac", lijevo, vrh, sirina, 13);
    p.natpis->SetCaption(natpis);
    p.sifra = MakeControl<TEdit>(vlasnik, roditelj, "edTipZavrac", lijevo, vrh + 16, 60, 21);
    p.sifra->TabStop = true;
    p.natpis->FocusControl = p.sifra;
    p.gumb = MakeControl<TButton>(vlasnik, roditelj, "btTipZavrac", lijevo + 62, vrh + 16, 21, 21);
    p.gumb->SetCaption("...");
    // Neither the button nor the name takes Tab, so the keyboard goes from the code straight to
    // the window's next field.
    p.gumb->TabStop = false;
    p.naziv = MakeControl<TEdit>(vlasnik, roditelj, "edNazivZavrac", lijevo + 88, vrh + 16, sirina - 88, 21);
    p.naziv->ReadOnly = true;
    p.naziv->TabStop = false;
    PoveziZavrac(vri, p.sifra, p.gumb, p.naziv);
    return p;
}

}  // namespace kontaro
