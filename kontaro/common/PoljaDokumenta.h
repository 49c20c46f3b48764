#pragma once
// A document window's stored-field edits as its head and line panels lay
// them out: the edit with its label to the left, and a code's edit with its
// picker's "..." and the code's name after it.

#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <string>

namespace kontaro {

// The edit "de<polje>" of stored field `polje` at (`x`, `y`), `sirina` wide, with its label
// "lb<polje>" `natpis` from `lijevoNatpisa` up to the edit (no label for an empty `natpis`).
TDBEdit* DodajPoljeDokumenta(TComponent* vlasnik, TWinControl* roditelj, const std::string& polje,
                             const std::string& natpis, int x, int y, int sirina, int lijevoNatpisa);

// A code's edit as above, the picker's "bt<polje>" after it (`izbornik` opens the picker with
// the key's way) and the read-only name "ed<polje>" `sirinaNaziva` wide (`naziv` names the code
// typed, blanks trimmed).
struct PoljeSifreDokumenta {
    TDBEdit* polje;
    TButton* gumb;
    TEdit* naziv;
};
PoljeSifreDokumenta DodajPoljeSifreDokumenta(TComponent* vlasnik, TWinControl* roditelj, const std::string& polje,
                                             const std::string& natpis, int x, int y, int sirina, int lijevoNatpisa,
                                             std::function<void(const std::string&)> izbornik,
                                             std::function<std::string(const std::string&)> naziv, int sirinaNaziva);

}  // namespace kontaro
