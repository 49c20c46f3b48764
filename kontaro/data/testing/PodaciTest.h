#pragma once
// Test helpers: a data tree made once for the whole test program (read-only
// checks), and small directories with single tables for tests that change rows.

#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/base/PasswordDigest.h"
#include "platform/base/Paths.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kontaro {

inline constexpr int kTestnaGodina = 2024;

// The installed tree under a run folder; the program paths point into it.
class InstaliraniPodaci {
public:
    static InstaliraniPodaci& Dohvati()
    {
        static InstaliraniPodaci podaci;
        return podaci;
    }
    const std::string& Mapa() const { return mapa_->Path(); }
    std::string Data(const std::string& relativno) const { return mapa_->File("data/" + relativno); }
    // Sets the directory globals as the program would, on the program's own (Windows) paths.
    void PostaviGlobalne() const
    {
        mapa_->UseAsRunFolder();
        PutPrograma = "C:\\PROGRAM\\";
        PutSistem = PutPrograma + "data\\sistem";
        PutSkupne = PutPrograma + "data\\skupne";
        PutTemp = PutPrograma + "data\\temp";
        TekuciPartner = std::to_string(kDemoFirma);
        TekucaGodina = std::to_string(kTestnaGodina);
        PutFirme = PutPrograma + "data\\partner" + TekuciPartner;
        PutSkupnePar = PutFirme + "\\skupnepar";
        PutGodine = PutFirme + "\\godina" + TekucaGodina;
    }

private:
    InstaliraniPodaci() : mapa_(std::make_unique<ScratchDir>())
    {
        // The path settings must outlive this object, which puts them back when it goes.
        GetPathSettings();
        PostavkeInstalacije p;
        p.godina = kTestnaGodina;
        SetPasswordDigestRoundsForTests(1000);  // the production cost is tested in platform/base
        PripremiPodatke(mapa_->Path(), p);
    }
    std::unique_ptr<ScratchDir> mapa_;
};

// A scratch directory holding only the named tables, empty.
inline void KreirajTablice(const ScratchDir& dir, std::initializer_list<const char*> tablice)
{
    for (const char* t : tablice) KreirajTablicu(dir.Path(), *OpisPoTablici(t));
}

}  // namespace kontaro
