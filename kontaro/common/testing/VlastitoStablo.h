#pragma once
// A fixture whose test gets a data tree of its own (the shell's windows that
// make and delete directories or write system rows change the tree), with the
// program's paths reaching it and partners 2 and 3 besides the demo firm.

#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "platform/base/PasswordDigest.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <string>

namespace kontaro {

class VlastitoStablo : public LjuskaTest {
protected:
    static constexpr int kGodina = 2024;

    void SetUp() override
    {
        LjuskaTest::SetUp();
        PostavkeInstalacije p;
        p.godina = kGodina;
        SetPasswordDigestRoundsForTests(1000);  // the production cost is tested in platform/base
        PripremiPodatke(stablo_.Path(), p);
        PripremiResurse(stablo_.Path());
        stablo_.UseAsRunFolder();  // the program's paths now reach this tree
        TekuciPartner = "1";
        TekucaGodina = std::to_string(kGodina);
        PostaviFirmuIGodinu();
        DodajPartnera(2, "Beta d.o.o.");
        DodajPartnera(3, "Gama obrt");
    }
    void TearDown() override
    {
        if (CekajOtvoren) CekajProzor("zatvori", {});
        OdjaviStanicu();
        NaPromjenuFirme = nullptr;
        LjuskaTest::TearDown();
    }
    static void DodajPartnera(int sifra, const std::string& naziv)
    {
        TData d;
        OtvoriTablicu(d.taPartneri, PutSkupne);
        d.taPartneri->Append();
        d.taPartneri->FieldByName("Sifra")->SetAsInteger(sifra);
        d.taPartneri->FieldByName("Naziv")->SetAsString(naziv);
        d.taPartneri->Post();
    }
    std::string Data(const std::string& relativno) const { return stablo_.File("data/" + relativno); }
    bool Postoji(const std::string& relativno) const { return std::filesystem::exists(Data(relativno)); }

    ScratchDir stablo_;
};

}  // namespace kontaro
