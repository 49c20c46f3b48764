// The voucher windows' line panel pieces: buttons, totals and the lines' grid.
#include "kontaro/common/PanelStavaka.h"

namespace kontaro {

// Makes the parts of a voucher window's line panel: the buttons, the total labels and the lines'
// grid. The window supplies the button factory, the parents and the columns, and gets pointers
// back; handlers, amounts and the grid's data source are left for it to set. The functions share
// no state and can be called in any order.
TipkeStavaka NapraviTipkeStavaka(const std::function<TBitBtn*(const char*, const char*, const char*)>& tipka)
{
    TipkeStavaka t;
    t.unos = tipka("bbUnosStavke", "&Unos", "Unos nove stavke za tekuće knjiženje");
    t.izmjena = tipka("bbIzmjenaStavke", "&Izmjena", "Izmjena tekuće stavke");
    t.brisanje = tipka("bbBrisanjeStavke", "&Brisanje", "Brisanje tekuće stavke");
    t.izlaz = tipka("bbIzlazStavke", "I&zlaz", "Kraj unosa/izmjene stavaka");
    t.spremi = tipka("bbSpremiStavke", "&Spremi", "Spremi tekuću stavku");
    t.sljedeci = tipka("bbSljedeciStavke", "Sljedeći", "Spremi tekuću stavku i unos/izmjena sljedeće");
    t.odustani = tipka("bbOdustaniStavke", "&Odustani", "Odustani od unosa/izmjene tekuće stavke");
    t.renumeriraj = tipka("bbRenumStavaka", "&Renumeriraj", "Renumeriraj redne brojeve stavaka");
    // Enter presses the default button, so lines can be entered one after another. The factory
    // must return a real button here, since the pointer is used at once.
    t.sljedeci->Default = true;
    return t;
}

UkupnoStavaka DodajUkupnoStavaka(TComponent* vlasnik, TWinControl* panel, int sirina)
{
    // Only amounts get the fixed width and right alignment; the two captions stay left-aligned and
    // plain.
    const auto oznaka = [&](const char* ime, const char* natpis, int x, int y, int w, bool iznos) {
        auto* l = MakeControl<TLabel>(vlasnik, panel, ime, x, y, w, 13);
        l->SetCaption(natpis);
        if (iznos) {
            l->Font().Style = fsBold;
            l->Alignment = taRightJustify;
            l->AutoSize = false;
        }
        return l;
    };
    oznaka("lbUkupno", "Ukupno za knjiženje:", 8, 6, 130, false);
    oznaka("lbSaldo", "Saldo", 8, 24, 130, false);
    // The second amount column starts 10 after the first: with `sirina` 100 the first spans 140 to
    // 240 and the second 250 to 350.
    const int desno = 140 + sirina + 10;
    UkupnoStavaka u;
    u.duguje = oznaka("lbUkupnoDuguje", "", 140, 6, sirina, true);
    u.potrazuje = oznaka("lbUkupnoPotrazuje", "", desno, 6, sirina, true);
    u.saldoD = oznaka("lbUkupnoSaldoD", "", 140, 24, sirina, true);
    u.saldoP = oznaka("lbUkupnoSaldoP", "", desno, 24, sirina, true);
    return u;
}

TDBGrid* DodajGridStavaka(TComponent* vlasnik, TWinControl* roditelj, int y, int visina,
                          const std::vector<std::tuple<const char*, const char*, int>>& stupci)
{
    auto* g = MakeControl<TDBGrid>(vlasnik, roditelj, "grdStavkeEkran", 0, y, 780, visina);
    g->Options = (g->Options | dgRowSelect) & ~unsigned(dgEditing);
    // Tab passes from the panel's edits over the grid, which is still reachable by mouse.
    g->TabStop = false;
    g->NewRowsAtEnd = true;
    g->SetHint("Pregled stavaka tekućeg knjiženja");
    for (const auto& [polje, naslov, sirina] : stupci) {
        TColumn* c = g->Columns().Add();
        c->FieldName = polje;
        c->Title.SetCaption(naslov);
        // The width is set as given, without the zero case that StupacPregleda has.
        c->SetWidth(sirina);
    }
    return g;
}

}  // namespace kontaro
