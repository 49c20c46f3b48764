// The list of work types.
#include "kontaro/payroll/_3101303OpRepVrsterada.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/payroll/_3101301OpRepRazdoblja.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {
// The code and its code-list name; empty when the list has no such entry.
std::string SifraINaziv(TTable* vri, const char* sifrarnik, const TField* polje)
{
    // The name decides: with code 2 and the name "X" the text is "2 X", but a code without a name
    // gives an empty text, not the bare code.
    const std::string naziv = NazivSifre(vri, sifrarnik, polje);
    return naziv.empty() ? std::string() : polje->AsString() + " " + naziv;
}
}  // namespace

// The chosen order drives three things that must agree: the index, the way the range is set and
// the wording of the criterion. The rest is one line per work type, filled by the row callback.
Tfm3101303OpRepVrsterada::Tfm3101303OpRepVrsterada(const KriterijiIspisa& k) : TObrazacPlace(k.naslov, k.kopije)
{
    TTable* t = podaci_.taVrsteRada;
    TTable* vri = podaci_.taVri_sif;
    OtvoriTablice({t, vri}, PutSkupne);
    t->CancelRange();
    // Only 0 means by code; any other value lists by name.
    const bool poSifri = k.redoslijed == 0;
    // Chosen before the range, which applies to the current index: the primary key for codes,
    // "naziv" for names.
    t->SetIndexName(poSifri ? "" : "naziv");
    const std::string po = poSifri ? "Kriterij ispisa po šifri: " : "Kriterij ispisa po nazivu: ";
    if (k.svi)
        Kriterij(po + "sve Vrste rada");
    else {
        // The bounds are codes or names according to poSifri, so they must come from the edits of
        // the same order.
        OgraniciRaspon(t, poSifri, k.od, k.doo);
        Kriterij(po + "od " + k.od + " do " + k.doo);
    }
    Stupci({{{"Šifra", 0, 10, true},
             {"Naziv", 12, 46, false},
             {"Tip rada", 59, 32, false},
             {"Skup. za doprinos", 92, 26, false},
             {"Koeficijent", 119, 17, true},
             {"Tip obračuna", 138, 26, false},
             {"Broj razd.", 165, 12, true},
             {"Osn. za dohodak", 178, 12, false}}});
    // Eight columns share the line, at the same left edges and widths as the headings; the last
    // ends at 190.
    auto& d = Detalj(t, 5.5);
    auto* sifra = &TekstTrake(d, "qrSifra", 0, 0.5, 10, "", true);
    auto* naziv = &TekstTrake(d, "qrNaziv", 12, 0.5, 46);
    auto* tip = &TekstTrake(d, "qrTipRada", 59, 0.5, 32);
    auto* skupina = &TekstTrake(d, "qrSkupina", 92, 0.5, 26);
    auto* koef = &TekstTrake(d, "qrKoeficijent", 119, 0.5, 17, "", true);
    auto* obracun = &TekstTrake(d, "qrTipObracuna", 138, 0.5, 26);
    auto* razdoblja = &TekstTrake(d, "qrBrojRazdoblja", 165, 0.5, 12, "", true);
    auto* osnovica = &TekstTrake(d, "qrOsnovica", 178, 0.5, 12);
    for (TQRLabel* l : {naziv, tip, skupina, obracun}) Prelomljen(*l);
    PrijeRetka([=] {
        sifra->Caption = t->FieldByName("Sifra")->AsString();
        naziv->Caption = t->FieldByName("Naziv")->AsString();
        tip->Caption = SifraINaziv(vri, "tip_rada", t->FieldByName("Tip_rada"));
        // The work group shows its name alone, while the kind and the calculation type show the
        // code too.
        skupina->Caption = NazivSifre(vri, "skupina_rada", t->FieldByName("Skupina_rada"));
        koef->Caption = TekstBroja(t->FieldByName("Koeficijent")->AsFloat(), 3);
        obracun->Caption = SifraINaziv(vri, "tip_obracuna", t->FieldByName("Tip_obracuna"));
        razdoblja->Caption = t->FieldByName("BrojRazdobljaUnazad")->AsString();
        osnovica->Caption = t->FieldByName("OsnovicaZaDohodak")->AsBoolean() ? "DA" : "NE";
        return true;
    });
    Zbroj("Ukupno vrsta rada u izvještaju: ");
}

}  // namespace kontaro
