#pragma once
// The turnover panel of the card and journal browsers (the ledger's account
// cards, the subledgers' partner cards and journal): at the window's side,
// the card's sums and balance with "&Promet kartice", then the whole
// journal's sums (and balance where the window shows it) with "Promet
// dnevnika". Amounts are bold and right-aligned.

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

namespace kontaro {

struct NatpisiPrometa {
    std::string duguje = "Duguje", potrazuje = "Potražuje";  // before the two amounts of each block
    bool kartica = true;                                     // the card's block
    bool saldoDnevnika = false;                              // the journal's balance under its sums
    bool saldoJednim = false;  // that balance as one signed amount, "Saldo:" (lbDnevnikSaldoDug)
};

struct PanelPrometa {
    TPanel* panel = nullptr;
    TLabel *lbUkupnoDugujePregled = nullptr, *lbUkupnoPotrazujePregled = nullptr;
    TLabel *lbSaldoDug = nullptr, *lbSaldoPot = nullptr;
    TBitBtn* bbPrometKartice = nullptr;
    TLabel *lbDnevnikDuguje = nullptr, *lbDnevnikPotrazuje = nullptr;
    TLabel *lbDnevnikSaldoDug = nullptr, *lbDnevnikSaldoPot = nullptr;
    TBitBtn* bbPrometDnevnika = nullptr;
};

// The panel aligned to the right of `roditelj`, owned by `vlasnik`.
PanelPrometa NapraviPanelPrometa(TComponent* vlasnik, TWinControl* roditelj, const NatpisiPrometa& natpisi);
// The bare side panel, for a window that lays out its own rows.
TPanel* PlocaPrometa(TComponent* vlasnik, TWinControl* roditelj);
// A label of such a panel; `iznos` makes it an amount (bold, right-aligned, fixed width).
TLabel* NatpisPrometa(TComponent* vlasnik, TWinControl* roditelj, const std::string& ime, const std::string& tekst,
                      int x, int y, int sirina, bool iznos = false);

}  // namespace kontaro
