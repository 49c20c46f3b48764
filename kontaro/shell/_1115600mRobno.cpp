// The menu of the module button "Robno-mat.": every item calls its form's opener.
#include "kontaro/shell/_1115600mRobno.h"

#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the menu for goods and materials, the one place where a single form is opened with many
// document kinds. Glavna puts each new heading in g, and the calls below it add to that heading.
// Several items differ only in the number their lambda passes, so the number, not the class name,
// decides what the user gets. Items shared with the invoicing menu pass the same arguments there.
Tfm1115600mRobno::Tfm1115600mRobno(TComponent* AOwner) : TIzbornikModula(AOwner)
{
    SetName("fm1115600mRobno");
    mRobno = new TMainMenu(this);
    mRobno->SetName("mRobno");
    TMenuItem* g = nullptr;
    g = Glavna(mRobno, "Robno knjigovodstvo");
    Stavka(g, "Pregled robnih kartica", "Tfm2400200KarticeRob", [] { Pozovi2400200KarticeRob(); });
    Stavka(g, "Dnevnik robnog knjigovodstva", "Tfm2400300DnevnikRob", [] { Pozovi2400300DnevnikRob(); });
    Stavka(g, "Narudžbe", "Tfm2500200Narudzbe", [] { Pozovi2500200Narudzbe("meni"); });
    Stavka(g, "Ulazne kalkulacije", "Tfm2400500KalkRob", [] { Pozovi2400500KalkRob("meni", 0); });
    g = Glavna(mRobno, "Skladišni dokumenti");
    // The "&" marks the next character as the item's access key, so the characters 1 to 9 and A to
    // C must stay unique within this heading. They are not the document kind, which is the second
    // argument of the opener: "&3" passes 4, "&4" passes 13 and "&9" passes 3. Renumbering the
    // captions must leave those arguments alone.
    Stavka(g, "&1. Početna inventura", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 1); });
    Stavka(g, "&2. Skladišne primke", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 2); });
    Stavka(g, "&3. Inventurni viškovi", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 4); });
    Stavka(g, "&4. Povratnice kupaca", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 13); });
    Stavka(g, "&5. Interne povratnice", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 14); });
    Crta(g);
    // The separators split the list for the user, while the kinds keep their own numbers on both
    // sides: this group passes 11, 12, 15 and 3, in that order.
    Stavka(g, "&6. Otpremnice kupcima", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 11); });
    Stavka(g, "&7. Interne izdatnice", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 12); });
    Stavka(
        g, "&8. Zapisnici o inventurnim manjkovima", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 15); });
    Stavka(g, "&9. Povratnice dobavljačima", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 3); });
    Crta(g);
    Stavka(g, "&A. Međuskladišnice", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 5); });
    // The kind is 21 here, well outside the run of its neighbours 5 and 6, so it can't be worked
    // out from the position in the list.
    Stavka(g, "&B. Storna dokumenata", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 21); });
    Stavka(g, "&C. Revalorizacije nabavnih cijena", "Tfm2400100DokumRob", [] { Pozovi2400100DokumRob("meni", 6); });
    g = Glavna(mRobno, "Izvještaji");
    // The numbers count the reports of the goods query form from 0 to 11 in menu order.
    Stavka(g, "Dnevnik skladišta", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(0); });
    Stavka(g, "Kartice artikala", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(1); });
    Stavka(g, "Prometi i salda kartica", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(2); });
    Stavka(g, "Temeljnice glavne knjige", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(3); });
    Stavka(g, "Specifikacije temeljnica", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(4); });
    Stavka(g, "Specifikacije dokumenata po kontima", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(5); });
    Stavka(g, "Popis artikala i usluga", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(6); });
    // This item has a form of its own and takes no number, so it uses up none: the item before it
    // passes 6 and the one after it passes 7.
    Stavka(g, "Popis klasifikacija", "Tfm1500901KlasRepUpit", [] { Pozovi1500901KlasRepUpit(); });
    Stavka(g, "Stanje automatske zalihe robe", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(7); });
    Stavka(g, "Popisi skladišnih dokumenata", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(8); });
    Stavka(g, "Radni nalozi", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(9); });
    Stavka(g, "Ispisi skladišnih dokumenata", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(10); });
    Stavka(g, "Ispis ulaznih kalkulacija", "Tfm2401000RobRepUpit", [] { Pozovi2401000RobRepUpit(11); });
    g = Glavna(mRobno, "Automatska stanja");
    Stavka(g, "Pregled automatskih stanja zaliha robe", "Tfm2400400ZaliheRob", [] { Pozovi2400400ZaliheRob(); });
    // The class and opener number ends in 401, while the stock overview above ends in 400, and the
    // two are separate forms.
    Stavka(g, "Usklađivanje evidencije stanja sa stanjem na karticama", "Tfm2400401UskladRob", [] {
        Pozovi2400401UskladRob();
    });
    Crta(g);
    Stavka(g, "Automatsko početno stanje", "Tfm2400600PoSaldoRob", [] { Pozovi2400600PoSaldoRob(); });
    g = Glavna(mRobno, "Šifrarnici");
    Stavka(g, "Artikli i usluge", "Tfm1501000Roba", [] { Pozovi1501000Roba("meni"); });
    Stavka(g, "Klasifikacije", "Tfm1500900Klas", [] { Pozovi1500900Klas("meni"); });
    g = Glavna(mRobno, "Radni nalozi");
    Stavka(g, "Pregled radnih naloga", "Tfm2400700Radnal", [] { Pozovi2400700Radnal("meni"); });
    g = Glavna(mRobno, "Temeljnice");
    // The code 55 stands for the incoming side and 56 for the outgoing side. The voucher form and
    // the transfer form of one side must get the same code, or the user would view one side and
    // transfer the other.
    Stavka(g, "Temeljnice ulaza", "Tfm2400800TemRob", [] { Pozovi2400800TemRob(55); });
    Stavka(g, "Prijenos temeljnica ulaza", "Tfm2400900PrijenosTemRob", [] { Pozovi2400900PrijenosTemRob(55); });
    Crta(g);
    Stavka(g, "Temeljnice izlaza", "Tfm2400800TemRob", [] { Pozovi2400800TemRob(56); });
    Stavka(g, "Prijenos temeljnice izlaza", "Tfm2400900PrijenosTemRob", [] { Pozovi2400900PrijenosTemRob(56); });
}

}  // namespace kontaro
