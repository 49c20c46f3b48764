// The resource guard: closes and frees kept forms when the window system's free resources fall
// below fixed percentages, or when making a form failed.
#include "brissa/components/ResourceGuard.h"

#include "brissa/components/FormRegistry.h"
#include "platform/vcl/Forms.h"

#include <algorithm>

namespace brissa {

namespace {
std::uint16_t NotMeasured()
{
    return 200;
}

// Frees or closes until the two checks pass or nothing more can be done.
void Check(TCustomForm* form, std::uint16_t system, std::uint16_t user)
{
    // The probes are read again after every release, and one low reading is enough: system 60 with
    // GDI 20 still frees against a threshold of 25. The break prevents an endless loop once
    // nothing more can go.
    while (SlobodniResursiSustava() < system || SlobodniResursiGDI() < system)
        if (!OslobodiJednuFormu(form)) break;
    while (SlobodniResursiUSER() < user)
        if (!ZatvoriJednuFormu(form) && !OslobodiJednuFormu(form)) break;
}
}  // namespace

std::function<std::uint16_t()> SlobodniResursiSustava = &NotMeasured;
std::function<std::uint16_t()> SlobodniResursiGDI = &NotMeasured;
std::function<std::uint16_t()> SlobodniResursiUSER = &NotMeasured;

void NemaMjerenjaResursa()
{
    // The probes are called without a test for empty, and an empty std::function throws, so they
    // are reset to a function rather than to null.
    SlobodniResursiSustava = SlobodniResursiGDI = SlobodniResursiUSER = &NotMeasured;
}

std::int32_t UkupnoKontrola = 0;
std::int32_t UkupnoKomponenti = 0;
std::int32_t GranicaKontrola = 50000;
std::int32_t GranicaKomponenti = 100000;

bool ZatvoriJednuFormu(TCustomForm* keep)
{
    auto& open = OtvoreneForme();
    for (std::size_t i = 0; i < open.size(); ++i) {
        TCustomForm* f = open[i].Forma.Get();
        if (!f || f == keep) continue;
        // A form may refuse to close, so success is judged by the list getting shorter. After a
        // refusal the next form is tried.
        std::size_t before = open.size();
        f->Close();
        if (open.size() < before) return true;
    }
    return false;
}

// True means a cached form was deleted. When none can be, an open form is closed and the table
// scanned again, in case the close put it there. A null keep spares no form.
bool OslobodiJednuFormu(TCustomForm* keep)
{
    auto& cached = SpremljeneForme();
    while (!cached.empty() || !OtvoreneForme().empty()) {
        for (std::size_t i = 0; i < cached.size();) {
            TCustomForm* f = cached[i].Get();
            if (!f) {
                // The next entry moves into this index, so i stays.
                cached.erase(cached.begin() + static_cast<long>(i));
                continue;
            }
            if (f == keep) {
                ++i;
                continue;
            }
            // The entry is copied and erased before the delete, while the index is still valid
            // whatever the destructor does to the table.
            TFormVariable var = cached[i];
            cached.erase(cached.begin() + static_cast<long>(i));
            delete f;
            var.Clear();
            return true;
        }
        if (!ZatvoriJednuFormu(keep)) return false;
    }
    return false;
}

bool OslobodiResurse(TCustomForm* keep)
{
    // With 1000 controls the limit drops to 800 and the target g1 is 600; an earlier limit of 500
    // would stay and make the target 500.
    GranicaKontrola = std::min(GranicaKontrola, UkupnoKontrola * 8 / 10);
    GranicaKomponenti = std::min(GranicaKomponenti, UkupnoKomponenti * 8 / 10);
    std::int32_t g1 = std::min(UkupnoKontrola * 6 / 10, GranicaKontrola);
    std::int32_t g2 = std::min(UkupnoKomponenti * 6 / 10, GranicaKomponenti);
    bool first = OslobodiJednuFormu(keep);
    // The targets are fixed beforehand, so this ends only if destroyed forms lower the totals or
    // nothing is left to free. The result reports the first attempt alone.
    while (g1 < UkupnoKontrola || g2 < UkupnoKomponenti)
        if (!OslobodiJednuFormu(keep)) break;
    return first;
}

void ProvjeriResursePrije(TCustomForm* form)
{
    Check(form, 25, 25);
}
void ProvjeriResurseNakon(TCustomForm* form)
{
    Check(form, 15, 15);
}

void ProvjeriResurseProzora(TCustomForm* owner)
{
    // Without an owner nothing is closed at all, unlike in Check, where a null form just leaves
    // every form eligible.
    if (!owner) return;
    while (SlobodniResursiUSER() < 15)
        if (!ZatvoriJednuFormu(owner) && !OslobodiJednuFormu(owner)) break;
}

}  // namespace brissa
