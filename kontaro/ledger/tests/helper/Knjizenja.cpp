// A second workstation for the journal's tests, a journal window of its own
// on the same directories:
//   kontaro_ledger_druga SKUPNE FIRMA GODINA knjizi N   enters N postings of code 51 as a person
//                                                     does (a refused number is saved again), says
//                                                     "gotovo"
//   kontaro_ledger_druga SKUPNE FIRMA GODINA uredi K    starts editing posting K (its row locked),
//                                                     says "uredjuje", holds it until stdin closes
// Every message box is answered with its first button; its text goes to the error output.
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/ledger/Dnevnik.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ModalHook.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/VclTesting.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

class PrvaTipka : public ModalAnswerer {
public:
    std::optional<ModalAnswer> Answer(const ModalQuestion& q) override
    {
        auto* poruka = dynamic_cast<Tfm0003000Poruka*>(static_cast<TCustomForm*>(q.window));
        if (!poruka) return ModalAnswer{.result = 2, .text = {}, .cancelled = true};
        std::fprintf(stderr, "poruka: %s\n", poruka->lbPoruka->Caption().c_str());
        vcltest::Click(poruka->bb[0]);
        return ModalAnswer{};
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) return 2;
    EnsureOffscreenApp();
    UseCroatianFormatSettings();
    PrvaTipka odgovori;
    SetModalAnswerer(&odgovori);
    PutSkupne = argv[1];
    PutSkupnePar = argv[2];
    PutGodine = argv[3];
    TekucaGodina = "2003";
    const std::string nacin = argv[4];
    try {
        auto* f = new Tfm2000100Dnegk(nullptr);
        if (nacin == "knjizi") {
            const int n = std::stoi(argv[5]);
            for (int i = 0; i < n; ++i) {
                f->bbUnosClick(nullptr);
                f->GlavaUredjivanja()->FieldByName("Dokument")->SetAsInteger(51);
                for (int pokusaj = 0; pokusaj < 10 && f->NacinRada() == nrGlava; ++pokusaj)
                    f->bbSpremiGlavuClick(nullptr);
                if (f->NacinRada() != nrStavke) return 1;
                f->bbOdustaniStavkeClick(nullptr);
                f->bbIzlazStavkeClick(nullptr);
            }
            std::printf("gotovo\n");
        } else if (nacin == "uredi") {
            if (!f->Glave()->Locate("Knjizenje", {Variant(std::stoll(argv[5]))})) return 1;
            f->bbIzmjenaClick(nullptr);
            if (f->NacinRada() != nrGlava) return 1;
            std::printf("uredjuje\n");
            std::fflush(stdout);
            std::string red;
            std::getline(std::cin, red);
            f->bbOdustaniClick(nullptr);
        } else {
            return 2;
        }
        std::fflush(stdout);
        delete f;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
