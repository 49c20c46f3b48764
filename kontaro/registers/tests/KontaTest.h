#pragma once
// The fixture of the chart of accounts and the registers that take an account
// from it: the shared directory holds `konta`, and helpers add accounts.

#include "kontaro/registers/tests/RegistriTest.h"

namespace kontaro {

class KontaTest : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        KreirajTablice(skupne_, {"konta"});
    }
    static void DodajKonto(const std::string& konto, const std::string& naziv, const char* tip, int prihodTrosak = 0)
    {
        TData d;
        DodajRed(d.taKonta,
                 PutSkupne,
                 {{"Konto", Variant(konto)},
                  {"Naziv", Variant(naziv)},
                  {"Sintetika_analitika", Variant(tip)},
                  {"Prihod_trosak", Variant(prihodTrosak)}});
    }
};

}  // namespace kontaro
