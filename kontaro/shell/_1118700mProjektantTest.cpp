// The designer's test items: the wait window and two message boxes.
#include "kontaro/shell/_1118700mProjektant.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"

namespace kontaro {

void Tfm1118700mProjektant::TestCekaj()
{
    CekajProzor("otvori", {"", "Da li radi timer?"});
}

void Tfm1118700mProjektant::TestPoruke()
{
    // A text well beyond 255 characters: how the box wraps and scrolls a long message.
    std::string tekst = "Ovo je probna poruka\r\n\r\n\r\n";
    const std::string recenica =
        "Program provjerava kako prozor poruke prelama dugačak tekst u više redaka i pomiče ga kad ne stane. ";
    while (tekst.size() < 850) tekst += recenica;
    PorukaDlg({"obavijest"}, {"Tipka za dalje ..."}, tekst);
}

void Tfm1118700mProjektant::TestPorukeUpit()
{
    const int odgovor = PorukaDlg({"Važna obavijest", "upozorenje"},
                                  {"OK", "2", "3", "4", "5", "6"},
                                  "Odaberite jednu \r\n\r\nod ponuđenih opcija\r\n i to je sve što morate učiniti");
    PorukaDlg({}, {"OK"}, "Opcija koju ste pritisnuli je bila pod brojem " + std::to_string(odgovor));
}

}  // namespace kontaro
