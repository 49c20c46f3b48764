// The pieces the payroll's official tax forms share: header, employer,
// numbered column heads and the row's columns.
#include "kontaro/payroll/ObrasciPlace.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Supplies the shared pieces of the tax forms: the employer's texts from one partner record, a
// page header reduced to the form's name, and a column layout. `GlaveStupaca` and `StupciRetka`
// read the same kind of `StupacObrasca` list, so giving both the same list keeps heads, numbers
// and row values at the same left edge and width. `GlaveStupaca` returns where its strip ends, so
// that the caller can place what follows.
Poslodavac PodaciPoslodavca(TData& d)
{
    Poslodavac p;
    TTable* t = d.taPartneri;
    OtvoriTablicu(t, PutSkupne);
    if (!t->FindKey({Variant(TekstUBroj(TekuciPartner))})) return p;
    // Reads from the record `FindKey` has just positioned, so it is of use only after the lookup
    // has succeeded.
    const auto f = [t](const char* ime) { return t->FieldByName(ime)->AsString(); };
    p.naziv = f("Naziv");
    p.adresa = f("Ptt") + " " + f("Mjesto") + " " + f("Ulica");
    p.maticni = f("Maticni_broj");
    p.ziro = f("Ziro_racun1") + " ZAP " + f("Mjesto");
    p.djelatnost = f("Sifra_djelat") + " " + f("Naziv_djelat");
    return p;
}

void ZaglavljeObrasca(TObrazacIzvjestaja& obrazac, const std::string& ime, const std::string& naziv, double sirina)
{
    OkvirIzvjestaja& okvir = obrazac.okvir;
    // Inside the loop `ime` hides the parameter of that name; the label added below takes the
    // parameter again.
    for (const char* ime : {"qrlFirma", "qrsStranica", "qrsIspisano"})
        if (auto* c = okvir.zaglavlje->FindControl(ime)) c->Enabled = false;
    okvir.zaglavlje->Height = 7;
    // The box is 60 wide and ends at the margin: with `sirina` 190 it runs from 130 to 190, and
    // the right alignment sets the text against 190.
    auto& n = TekstObrasca(*okvir.zaglavlje, ime, sirina - 60, 0, 60, naziv, true);
    n.Alignment = TAlignment::taRightJustify;
    n.Font.Size = 10;
    if (auto* c = dynamic_cast<TQRLabel*>(okvir.podnozje->FindControl("qrlCright"))) {
        c->Name = "lbCRight";
        c->Font.Size = 6;
    }
}

TQRLabel& TekstObrasca(TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh, double sirina,
                       const std::string& natpis, bool podebljano)
{
    auto& t = TekstTrake(traka, ime, lijevo, vrh, sirina, natpis);
    t.Font.Bold = podebljano;
    return t;
}

double GlaveStupaca(TQRCustomBand& t, std::span<const StupacObrasca> stupci, double vrh, double sirina)
{
    for (const StupacObrasca& s : stupci) {
        auto& g = TekstObrasca(t, std::string("lbGl") + s.polje, s.lijevo, vrh, s.sirina, s.natpis, true);
        g.Alignment = TAlignment::taCenter;
        g.WordWrap = true;
        g.Height = 8;
    }
    // The heads are 8 high, so 9 leaves a gap of 1: with `vrh` 10 the heads end at 18, the strip
    // runs from 19 to 24, and 24 is returned.
    vrh += 9;
    auto& okvir = t.Add<TQRShape>("shBrojevi", 0, vrh, sirina, 5);
    okvir.Shape = TShapeType::qrsRectangle;
    for (std::size_t i = 0; i < stupci.size(); ++i) {
        const StupacObrasca& s = stupci[i];
        auto& b = TekstObrasca(t, std::string("lbBr") + s.polje, s.lijevo, vrh + 0.5, s.sirina, s.broj);
        b.Alignment = TAlignment::taCenter;
        // The first column needs no dividing line, as the frame's left side already bounds it.
        if (i == 0) continue;
        auto& crta = t.Add<TQRShape>(std::string("shBr") + s.polje, s.lijevo - 0.5, vrh, 0.3, 5);
        crta.Shape = TShapeType::qrsVertLine;
    }
    return vrh + 5;
}

void StupciRetka(TQRCustomBand& traka, std::span<const StupacObrasca> stupci, TReportData* podaci)
{
    for (const StupacObrasca& s : stupci) {
        auto& t = traka.Add<TQRDBText>(std::string("qr") + s.polje, s.lijevo, 0.5, s.sirina, 4.5);
        t.DataSet = podaci;
        t.DataField = s.polje;
        // A fixed width keeps the alignment relative to the column, not to the length of the text.
        t.AutoSize = false;
        t.Alignment = s.desno ? TAlignment::taRightJustify : TAlignment::taCenter;
    }
}

}  // namespace kontaro
