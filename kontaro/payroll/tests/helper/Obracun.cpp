// A second workstation running the payroll run, for the tests of two runs on one firm:
//   kontaro_payroll_obracun RUN SISTEM SKUPNE FIRMA
// starts a run of the whole firm on the last period and presses "Pre&kid" at once; at the
// stop question (the run holding the payroll lock) it says "u toku" and waits for a line on
// its standard input, answers "Nastavak" and at the end writes the final message.
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/data/Resursi.h"
#include "kontaro/payroll/_3101100ObracunPlace.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Paths.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/VclTesting.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace kontaro {
namespace {

// Presses a message box's button after `prije` has looked at it.
DialogScript::Step& Odgovori(DialogScript& script, int tipka, std::function<void(Tfm0003000Poruka&)> prije = {})
{
    return script.Expect({.kind = "form", .name = "fm0003000Poruka"}).Do([tipka, prije](const ModalQuestion& q) {
        auto* poruka = dynamic_cast<Tfm0003000Poruka*>(static_cast<TCustomForm*>(q.window));
        if (!poruka) return ModalAnswer{.result = 2, .text = {}, .cancelled = true};
        if (prije) prije(*poruka);
        vcltest::Click(poruka->bb[tipka - 1]);
        return ModalAnswer{};
    });
}

int Pokreni(char** argv)
{
    PathSettings putevi = GetPathSettings();
    putevi.runFolder = argv[1];
    SetPathSettings(putevi);
    PutPrograma = kProgramDirectory;
    PripremiResurse(argv[1]);
    UseCroatianFormatSettings();
    PutSistem = argv[2];
    PutSkupne = argv[3];
    PutSkupnePar = argv[4];
    NacinZvuka = 0;

    Tfm3101100ObracunPlace f(nullptr);
    f.Show();
    std::string kraj;
    {
        DialogScript script;
        // "Pre&kid" pressed at the run's first round of messages, before its first employee.
        Odgovori(script, 1, [&f](Tfm0003000Poruka&) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&f] { vcltest::Click(f.bbPrekidKorisnika); }, Qt::QueuedConnection);
        });
        Odgovori(script, 1, [](Tfm0003000Poruka&) {
            std::printf("u toku\n");
            std::fflush(stdout);
            std::string red;
            std::getline(std::cin, red);
        });
        Odgovori(script, 1, [&kraj](Tfm0003000Poruka& p) { kraj = p.lbPoruka->Caption(); });
        vcltest::Click(f.bbObracun);
        if (script.Pending() != 0) return 1;
    }
    for (char& c : kraj)
        if (c == '\n') c = ' ';
    std::printf("%s\n", kraj.c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace
}  // namespace kontaro

int main(int argc, char** argv)
{
    if (argc != 5) return 2;
    EnsureOffscreenApp();
    try {
        return kontaro::Pokreni(argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
