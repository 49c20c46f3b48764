// A second till: another copy of the program on the same data folders with
// its own sale screen, for the tests. It reads commands from its standard
// input and answers each with one line ("ok ..." or "error: ...").
//
//   open             opens the sale screen for cashier 2
//   sell N CODE...   N receipts of the codes, each paid in cash at once
//   opens            the registered opens of RN.DB over every copy
//   questions        how many questions came up so far
//   close            closes the sale screen
//
// Questions are answered yes; nothing is printed (no printer port is set).

#include "brissa/components/DataFolders.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/PosFields.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/SaleScreen.h"
#include "brissa/pos/Schema.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ModalHook.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"

#include <iostream>
#include <sstream>
#include <vector>

namespace brissa {

namespace {

class AnswerYes : public ModalAnswerer {
public:
    std::optional<ModalAnswer> Answer(const ModalQuestion& q) override
    {
        std::cerr << "question: " << q.text << "\n";
        ++asked;
        return ModalAnswer{.result = 1};
    }
    int asked = 0;
};

}  // namespace

}  // namespace brissa

using namespace brissa;

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    EnsureOffscreenApp();
    AnswerYes answers;
    SetModalAnswerer(&answers);
    UseCroatianFormatSettings();
    InstallPosFields();
    PostaviBaze(argv[1], argv[2]);
    InstalirajShemu();
    PripremiSesiju();
    PostaviPocetnuKonfiguraciju();
    MultiUser = false;
    AutoNaplata = AutoPotvrda = AutoPrint = true;
    Prn1.clear();
    Prn2.clear();
    TrenutniKorisnik = PrijavljeniKorisnik = 2;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        try {
            if (cmd == "open") {
                DudeForm = CreateForm<TDudeForm>(Application);
                PrikaziFormu(DudeForm, nullptr);
            } else if (cmd == "sell") {
                int n = 0;
                in >> n;
                std::vector<std::string> codes;
                for (std::string c; in >> c;) codes.push_back(c);
                for (int i = 0; i < n; ++i) {
                    for (const std::string& c : codes) {
                        DudeForm->Prodaja.UnesenaSifra = c;
                        DudeForm->DodajPoSifri();
                    }
                    DudeForm->IzvrsiNaplatu(DudeForm);
                }
            } else if (cmd == "opens") {
                std::cout << "ok " << BrojOtvaranja(DudeForm->tGlava.get()) << std::endl;
                continue;
            } else if (cmd == "questions") {
                std::cout << "ok " << answers.asked << std::endl;
                continue;
            } else if (cmd == "close") {
                delete DudeForm;
                DudeForm = nullptr;
            } else {
                std::cout << "error: unknown command" << std::endl;
                continue;
            }
            std::cout << "ok" << std::endl;
        } catch (const std::exception& e) {
            std::cout << "error: " << e.what() << std::endl;
        }
    }
    delete DudeForm;
    ZatvoriBaze(false);
    UkloniRegistre();
    return 0;
}
