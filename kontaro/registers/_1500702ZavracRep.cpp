// A statement's layout: its rows in row-number order with label, kind, rule, text, the list they
// sum and "DA" where a negative amount prints as zero.
#include "kontaro/registers/_1500702ZavracRep.h"

#include "kontaro/registers/_1500700Zavrac.h"
#include "kontaro/registers/_1500701ZavracRepUpit.h"
#include "platform/db/Table.h"

namespace kontaro {

// Prints the rows of the one statement chosen in the request form, without calculating anything.
// The index is chosen and the table opened before the range is set; as the range fixes only the
// statement's code, the rows stay in row-number order. Kind, rule and flag are turned into words
// while printing, from the table's current record. Those handlers hold a pointer to a table owned
// here, so the object must outlive the printing.
Tfm1500702ZavracRep::Tfm1500702ZavracRep(const Tfm1500701ZavracRepUpit& upit)
    : ispis(upit.edNaslovZavrac->Text(), podaci_.taZavrac)
{
    TTable* zavrac = podaci_.taZavrac;
    zavrac->SetIndexName("tipzavrac_redbr");
    OtvoriTablicu(zavrac, PutSkupne);
    const Variant tip(upit.TipZavrac());
    zavrac->SetRange({tip}, {tip});
    ispis.DodajStupac("Redbr", "Red.br.", 12);
    ispis.DodajStupac("Pozicija", "Pozicija", 16);
    ispis.DodajStupac("TipPoz", "Tip pozicije", 22).tekst->OnPrint = [zavrac](report::TQRCustomText&,
                                                                              std::string& tekst) {
        tekst = NazivTipaPozicije(zavrac->FieldByName("TipPoz")->AsInteger());
    };
    ispis.DodajStupac("Algoritam", "Tip algoritma", 24).tekst->OnPrint = [zavrac](report::TQRCustomText&,
                                                                                  std::string& tekst) {
        // Title rows carry a rule as well, so "saldo" prints beside a title whose Algoritam is 1.
        tekst = NazivAlgoritma(zavrac->FieldByName("Algoritam")->AsInteger());
    };
    ispis.DodajStupac("Opis", "Opis pozicije", 58);
    ispis.DodajStupac("PopisKtaPoz", "Popis konta - pozicija", 34);
    ispis.DodajStupac("Negativan_nula", "Neg=0", 10).tekst->OnPrint = [zavrac](report::TQRCustomText&,
                                                                               std::string& tekst) {
        // An unset flag prints as a blank here, while the editor's grid shows "ne".
        tekst = zavrac->FieldByName("Negativan_nula")->AsBoolean() ? "DA" : "";
    };
}

}  // namespace kontaro
