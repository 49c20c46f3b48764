#pragma once
// The users of the login and register tests: the designer (0), Ana (1) and
// Marko (2), with their passwords stored as digests, and two user types.

#include "kontaro/data/Lozinke.h"
#include "platform/base/PasswordDigest.h"
#include "kontaro/registers/tests/RegistriTest.h"

namespace kontaro {

class KorisniciTest : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        SetPasswordDigestRoundsForTests(1000);  // the production cost is tested in platform/base
        KreirajTablice(skupne_, {"korisnici"});
        DodajVrijednost("tip_korisnika", 1, "Administrator");
        DodajVrijednost("tip_korisnika", 2, "Knjigovođa");
        TekuciKorisnik = 1;
    }
    void TearDown() override
    {
        SetPasswordDigestRoundsForTests(0);
        TekuciKorisnik = 0;
        RegistriTest::TearDown();
    }
    void DodajKorisnika(int sifra, const char* naziv, const char* lozinka, int tip = 2)
    {
        TData d;
        DodajRed(d.taKorisnici,
                 PutSkupne,
                 {{"Sifra", Variant(sifra)},
                  {"Tip_korisnika", Variant(tip)},
                  {"Naziv", Variant(naziv)},
                  {"Lozinka", Variant(SazetakLozinke(lozinka))}});
    }
    void DodajSve()
    {
        DodajKorisnika(0, "Projektant", "tajna", 1);
        DodajKorisnika(2, "Marko", "marko");
        DodajKorisnika(1, "Ana", "ana");
    }
    // The stored text of a user's password.
    static std::string Zapis(int sifra)
    {
        TData d;
        OtvoriTablicu(d.taKorisnici, PutSkupne);
        return d.taKorisnici->FindKey({Variant(sifra)}) ? d.taKorisniciLozinka->AsString() : std::string();
    }
};

}  // namespace kontaro
