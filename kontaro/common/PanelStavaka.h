#pragma once
// What the voucher windows' line panels build alike (the journal, the
// subledger documents): the line buttons with their hints, the line totals'
// labels and the lines' grid under the panel.

#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <tuple>
#include <vector>

namespace kontaro {

// The line buttons: "&Unos", "&Izmjena", "&Brisanje", "I&zlaz", "&Spremi", "Sljedeći" (the
// default), "&Odustani" and "&Renumeriraj", each made by `tipka` (its name, caption, hint) in
// this order, so that the window places them its own way.
struct TipkeStavaka {
    TBitBtn *unos, *izmjena, *brisanje, *izlaz, *spremi, *sljedeci, *odustani, *renumeriraj;
};
TipkeStavaka NapraviTipkeStavaka(const std::function<TBitBtn*(const char*, const char*, const char*)>& tipka);

// The same made into the window's members of their names ("bbUnosStavke" ...).
template <class Prozor>
void DodajTipkeStavaka(Prozor* p, const std::function<TBitBtn*(const char*, const char*, const char*)>& tipka)
{
    const TipkeStavaka t = NapraviTipkeStavaka(tipka);
    p->bbUnosStavke = t.unos;
    p->bbIzmjenaStavke = t.izmjena;
    p->bbBrisanjeStavke = t.brisanje;
    p->bbIzlazStavke = t.izlaz;
    p->bbSpremiStavke = t.spremi;
    p->bbSljedeciStavke = t.sljedeci;
    p->bbOdustaniStavke = t.odustani;
    p->bbRenumStavaka = t.renumeriraj;
}

// The window's line buttons wired to its handlers of the same names.
template <class Prozor>
void PoveziTipkeStavaka(Prozor* p)
{
    p->bbUnosStavke->OnClick = [p](TObject* o) { p->bbUnosStavkeClick(o); };
    p->bbIzmjenaStavke->OnClick = [p](TObject* o) { p->bbIzmjenaStavkeClick(o); };
    p->bbBrisanjeStavke->OnClick = [p](TObject* o) { p->bbBrisanjeStavkeClick(o); };
    p->bbIzlazStavke->OnClick = [p](TObject* o) { p->bbIzlazStavkeClick(o); };
    p->bbSpremiStavke->OnClick = [p](TObject* o) { p->bbSpremiStavkeClick(o); };
    p->bbSljedeciStavke->OnClick = [p](TObject* o) { p->bbSljedeciStavkeClick(o); };
    p->bbOdustaniStavke->OnClick = [p](TObject* o) { p->bbOdustaniStavkeClick(o); };
    p->bbRenumStavaka->OnClick = [p](TObject* o) { p->bbRenumStavakaClick(o); };
}

// "Ukupno za knjiženje:" and "Saldo" on `panel` with the debit and credit totals and balances
// beside them in bold, right-aligned, `sirina` wide.
struct UkupnoStavaka {
    TLabel *duguje, *potrazuje, *saldoD, *saldoP;
};
UkupnoStavaka DodajUkupnoStavaka(TComponent* vlasnik, TWinControl* panel, int sirina);

// The lines' grid "grdStavkeEkran": whole rows selected, read-only, no tab stop, new rows at the
// end, with `stupci` (field, title, width).
TDBGrid* DodajGridStavaka(TComponent* vlasnik, TWinControl* roditelj, int y, int visina,
                          const std::vector<std::tuple<const char*, const char*, int>>& stupci);

}  // namespace kontaro
