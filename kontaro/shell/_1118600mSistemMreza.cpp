// The network items of the system menu: the workstation count and the switch
// between network and single-user operation.
#include "kontaro/shell/_1118600mSistem.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

// Shows the number of workstations and stores the choice between network and single-user
// operation. The switch asks the user first, then takes the lock on the shared _LockNet table, and
// only then writes the record "mrezni_rad". The lock is released on the refused, the failed and
// the successful path. The running program is not switched over; the message tells the user to
// start it again.
void Tfm1118600mSistem::BrojKorisnikaNaMrezi()
{
    PorukaDlg({"Obavijest"}, {"OK"}, "Broj korisnika na mreži = " + std::to_string(BrojStanica()));
}

void Tfm1118600mSistem::PromjenaMreznogRada()
{
    const std::string rijec = CitajSistem("mrezni_rad") == "1" ? "uključen!" : "isključen!";
    const int odgovor =
        PorukaDlg({"Obavijest"},
                  {"Prekid", "Uključi", "Isključi"},
                  "Mrežni rad je " + rijec + "\r\n" + "Odaberite opciju za mrežni rad..." + "\r\n" +
                      "Ako promijenite opciju morate ponovo startati program, i naravno podesiti " +
                      "sve ostalo u vezi mrežnog rada, vidi detaljnije u (Helpu, pomoći) za instalaciju programa!");
    // Answers count the buttons from 1: 2 is "Uključi" and is stored as "1", 3 is "Isključi" and
    // is stored as "0". The answer 1, or any other, leaves before a table is touched.
    if (odgovor != 2 && odgovor != 3) return;
    const std::string vrijednost = odgovor == 2 ? "1" : "0";

    TTable& lockNet = Stanica().taLockNet;
    // The table object belongs to the workstation, not to this call, so it may already be open
    // from elsewhere and is not closed at the end.
    if (!lockNet.Active()) {
        lockNet.SetTableName("_LockNet");
        OtvoriTablicu(&lockNet, PutSistem);
    }
    // One workstation, or none logged on, may go on; from two the change is refused without trying
    // the lock.
    if (BrojStanica() >= 2 || !ZakljucajTablice({&lockNet})) {
        OtkljucajTablice({&lockNet});
        PorukaDlg({"Obavijest"}, {"Prekid"}, "Ne može se ekskluzivno preuzeti nadzor nad programom!");
        return;
    }
    try {
        TData d;
        OtvoriTablicu(d.taSistem, PutSistem);
        if (d.taSistem->FindKey({"mrezni_rad"})) {
            d.taSistem->Edit();
            d.taSistem->FieldByName("vrijednost")->SetAsString(vrijednost);
            d.taSistem->Post();
        }
        d.taSistem->Close();
    } catch (...) {
        // An exception while writing must not leave the lock behind, so it is released before the
        // exception goes on to the caller.
        OtkljucajTablice({&lockNet});
        throw;
    }
    OtkljucajTablice({&lockNet});
}

}  // namespace kontaro
