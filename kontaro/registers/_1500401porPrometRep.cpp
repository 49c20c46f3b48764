// The list of tax groups by tariff or description: tariff, rate, description, account.
#include "kontaro/registers/_1500401porPrometRep.h"

#include "kontaro/registers/_1500402PorPrometRepUpit.h"
#include "platform/db/Table.h"

namespace kontaro {

Tfm1500401porPrometRep::Tfm1500401porPrometRep(const Tfm1500402PorPrometRepUpit& upit)
    : ispis(upit.edNaslov->Text(), podaci_.taPorPromet)
{
    OtvoriTablicu(podaci_.taPorPromet, PutSkupne);
    podaci_.taPorPromet->SetIndexName(upit.PoNazivu() ? "naziv" : "");
    ispis.DodajStupac("Sifra", "Tarifa", 16);
    ispis.DodajStupac("Stopa", "Stopa", 24).tekst->Mask = ",0.0000'%'";
    ispis.DodajStupac("Naziv", "Opis tarife", 110);
    ispis.DodajStupac("Konto", "Konto", 30);
}

}  // namespace kontaro
