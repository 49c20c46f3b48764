// The turnover panel of the card and journal browsers.
#include "kontaro/common/PanelPrometa.h"

namespace kontaro {

namespace {
// Lays out the turnover panel at the right side of a window from top to bottom, with a running `y`
// that each optional block moves down. NatpisiPrometa decides which blocks are built and what
// their rows are called; the result holds the amount labels and buttons that the window fills and
// wires itself. PlocaPrometa and NatpisPrometa are also usable alone by windows with their own
// rows.
constexpr int kSirina = 230, kIznos = 116, kLijevoIznosa = kSirina - kIznos - 10;
}  // namespace

TLabel* NatpisPrometa(TComponent* vlasnik, TWinControl* roditelj, const std::string& ime, const std::string& tekst,
                      int x, int y, int sirina, bool iznos)
{
    auto* l = MakeControl<TLabel>(vlasnik, roditelj, ime, x, y, sirina, 16);
    l->SetCaption(tekst);
    if (iznos) {
        // An amount keeps its given width, so that its right edge stays in line whatever the text.
        l->AutoSize = false;
        l->Alignment = taRightJustify;
        l->Font().Style |= fsBold;
    }
    return l;
}

TPanel* PlocaPrometa(TComponent* vlasnik, TWinControl* roditelj)
{
    auto* panel =
        MakeControl<TPanel>(vlasnik, roditelj, "paStrana", roditelj->Width() - kSirina, 0, kSirina, roditelj->Height());
    panel->Align = alRight;
    // A VCL panel otherwise shows its name as its caption.
    panel->SetCaption("");
    return panel;
}

PanelPrometa NapraviPanelPrometa(TComponent* vlasnik, TWinControl* roditelj, const NatpisiPrometa& n)
{
    // Pointers of blocks that are not built stay null, so the window must know its own options
    // before using them.
    PanelPrometa p;
    p.panel = PlocaPrometa(vlasnik, roditelj);
    const auto naslov = [&](const char* ime, const char* tekst, int y) {
        NatpisPrometa(vlasnik, p.panel, ime, tekst, 8, y, kSirina - 16)->Font().Style |= fsBold;
    };
    // The caption runs from 8 to 102 and the amount from 230 - 116 - 10 = 104 to 220, leaving a
    // margin of 10.
    const auto red = [&](const std::string& ime, const std::string& natpis, const std::string& imeIznosa, int y) {
        NatpisPrometa(vlasnik, p.panel, ime, natpis, 8, y, kLijevoIznosa - 10);
        return NatpisPrometa(vlasnik, p.panel, imeIznosa, "", kLijevoIznosa, y, kIznos, true);
    };
    const auto tipka = [&](const char* ime, const char* natpis, int y) {
        auto* t = MakeControl<TBitBtn>(vlasnik, p.panel, ime, 8, y, kSirina - 16, 27);
        t->SetCaption(natpis);
        return t;
    };
    // With the card's block `y` goes 8, 190, 258; without it 8, 76. The balance then adds 26 as
    // one row or 68 as a block.
    int y = 8;
    if (n.kartica) {
        naslov("lbKartica", "Kartica", y);
        p.lbUkupnoDugujePregled = red("lbDuguje", n.duguje, "lbUkupnoDugujePregled", y + 22);
        p.lbUkupnoPotrazujePregled = red("lbPotrazuje", n.potrazuje, "lbUkupnoPotrazujePregled", y + 42);
        naslov("lbSaldo", "Saldo", y + 68);
        p.lbSaldoDug = red("lbSaldoDuguje", n.duguje, "lbSaldoDug", y + 88);
        p.lbSaldoPot = red("lbSaldoPotrazuje", n.potrazuje, "lbSaldoPot", y + 108);
        p.bbPrometKartice = tipka("bbPrometKartice", "&Promet kartice", y + 134);
        y += 182;
    }
    naslov("lbDnevnik", "Cijeli dnevnik", y);
    p.lbDnevnikDuguje = red("lbDnevnikD", n.duguje, "lbDnevnikDuguje", y + 22);
    p.lbDnevnikPotrazuje = red("lbDnevnikP", n.potrazuje, "lbDnevnikPotrazuje", y + 42);
    y += 68;
    // The single row wins when both balance options are set, and lbDnevnikSaldoPot then stays
    // null.
    if (n.saldoJednim) {
        p.lbDnevnikSaldoDug = red("lbDnevnikSaldo", "Saldo:", "lbDnevnikSaldoDug", y);
        y += 26;
    } else if (n.saldoDnevnika) {
        naslov("lbSaldoDnevnika", "Saldo dnevnika", y);
        p.lbDnevnikSaldoDug = red("lbDnevnikSaldoD", n.duguje, "lbDnevnikSaldoDug", y + 22);
        p.lbDnevnikSaldoPot = red("lbDnevnikSaldoP", n.potrazuje, "lbDnevnikSaldoPot", y + 42);
        y += 68;
    }
    p.bbPrometDnevnika = tipka("bbPrometDnevnika", "Promet dnevnika", y);
    return p;
}

}  // namespace kontaro
