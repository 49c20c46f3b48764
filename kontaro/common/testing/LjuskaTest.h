#pragma once
// The fixture of the shell's window tests: the installed data tree with its
// sounds and icons, the program paths pointing into it, an offscreen
// application, per-user settings of its own (the person's stay untouched)
// and the printer's choice as it was before each test.

#include "kontaro/data/testing/PodaciTest.h"
#include "kontaro/data/Resursi.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/testing/OdgovorPoruci.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Printers.h"
#include "platform/win/Registry.h"
#include "platform/win/WinTesting.h"

namespace kontaro {

class LjuskaTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        SetRegistryFiles(postavke_.File("user.reg"), postavke_.File("machine.reg"));
        pisac_ = Printer()->Choice();
        Application->ClearTerminated();  // an earlier test may have run the program to its end
        InstaliraniPodaci& p = InstaliraniPodaci::Dohvati();
        p.PostaviGlobalne();
        static bool resursi = (PripremiResurse(p.Mapa()), true);
        (void)resursi;
        UseCroatianFormatSettings();
        NacinZvuka = 0;
        NacinIzlazaIzSifrarnika = 0;
        SljedecePoljeKodIzbornika = false;
        IzabranaVrijednost = Variant::Null();
        wintest::ClearRecords();
    }
    void TearDown() override
    {
        CekanjeZakljucavanja = nullptr;
        Application->OnIdle = nullptr;
        Printer()->KeepChoiceUnder("", "");
        Printer()->SetChoice(pisac_);
        SetRegistryFiles("", "");
        OffscreenTest::TearDown();
    }
    // Where this test's per-user settings (the registry's file) lie.
    std::string DatotekaPostavki() const { return postavke_.File("user.reg"); }

private:
    ScratchDir postavke_;
    PrinterChoice pisac_;
};

}  // namespace kontaro
