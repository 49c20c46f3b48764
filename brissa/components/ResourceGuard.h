#pragma once
// The resource guard: closes and frees kept forms when the window system's
// free resources fall below fixed percentages, or when making a form failed.
//
// Contract:
// - The probes answer a percentage (0..100), or 200 where the measurement is
//   not available, which passes every threshold (this platform has none; a
//   test sets the probes).
// - UkupnoKontrola and UkupnoKomponenti count the controls and components of
//   the living forms of the form base; the limits only ever decrease.
// - Closing goes through the forms' own close (close query, close handler);
//   freeing takes kept forms from the cached-forms table.

#include <cstdint>
#include <functional>

class TCustomForm;

namespace brissa {

extern std::function<std::uint16_t()> SlobodniResursiSustava;
extern std::function<std::uint16_t()> SlobodniResursiGDI;
extern std::function<std::uint16_t()> SlobodniResursiUSER;
// Puts back the probes that answer 200.
void NemaMjerenjaResursa();

extern std::int32_t UkupnoKontrola;
extern std::int32_t UkupnoKomponenti;
extern std::int32_t GranicaKontrola;
extern std::int32_t GranicaKomponenti;

bool ZatvoriJednuFormu(TCustomForm* keep);
bool OslobodiJednuFormu(TCustomForm* keep);
bool OslobodiResurse(TCustomForm* keep);
void ProvjeriResursePrije(TCustomForm* form);
void ProvjeriResurseNakon(TCustomForm* form);
void ProvjeriResurseProzora(TCustomForm* owner);

}  // namespace brissa
