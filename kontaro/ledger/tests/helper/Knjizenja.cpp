// A second workstation for the journal's tests, a journal window of its own
// on the same directories:
//   kontaro_ledger_druga SKUPNE FIRMA GODINA knjizi N   enters N postings of code 51 as a person
//                                                     does (a refused number is saved again), says
//                                                     "gotovo"
//   kontaro_ledger_druga SKUPNE FIRMA GODINA uredi K    starts editing posting K (its row locked),
//                                                     says "uredjuje", holds it until stdin closes
//   kontaro_ledger_druga SKUPNE FIRMA GODINA prenesi S B   opens the cash transfer window on journal B
//                                                     of cash desk S, says "spreman", transfers it
//                                                     when a line comes, says "poruka: " and the
//                                                     last message it was shown
//   kontaro_ledger_druga SKUPNE FIRMA GODINA blagajna N   enters N receipts of 10,00 on account 2200 in
//                                                     the cash journals window, says "spremljeno"
//                                                     after each save
//   kontaro_ledger_druga SKUPNE FIRMA GODINA brisi K   browses to posting K, says "spreman", deletes it
//                                                     with all its items when a line comes, says
//                                                     "obrisano"
// and on a whole data tree (the program's folder RUN, firm 1, business year YEAR):
//   kontaro_ledger_druga stablo RUN YEAR zatvori PREFIX   fills in the closing of the accounts PREFIX,
//                                                     says "spreman", runs it when a line comes, says
//                                                     "gotovo"
//   kontaro_ledger_druga stablo RUN YEAR posaldo      the opening balance from the firm's earliest
//                                                     other year, as "zatvori"
// Every message box is answered with its first button ("Prijenos" or "&Briši" where it has one);
// its text goes to the error output.
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/ledger/Dnevnik.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/ledger/_2000200Zatvaranja.h"
#include "kontaro/ledger/_2000300PoSaldo.h"
#include "kontaro/ledger/_2300100DneBlag.h"
#include "kontaro/ledger/_2300200PrijenosTemBlag.h"
#include "platform/vcl/Application.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ModalHook.h"
#include "platform/base/Paths.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/VclTesting.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace kontaro {

namespace {

std::string zadnjaPoruka;

class PrvaTipka : public ModalAnswerer {
public:
    std::optional<ModalAnswer> Answer(const ModalQuestion& q) override
    {
        auto* poruka = dynamic_cast<Tfm0003000Poruka*>(static_cast<TCustomForm*>(q.window));
        if (!poruka) return ModalAnswer{.result = 2, .text = {}, .cancelled = true};
        zadnjaPoruka = poruka->lbPoruka->Caption();
        std::fprintf(stderr, "poruka: %s\n", zadnjaPoruka.c_str());
        TButton* tipka = poruka->bb[0];
        for (TButton* b : poruka->bb)
            if (b && b->Visible() && (b->Caption() == "Prijenos" || b->Caption() == "&Briši")) tipka = b;
        vcltest::Click(tipka);
        return ModalAnswer{};
    }
};

// Says "spreman", waits for a line and presses the button; "gotovo" once it is done.
void NaZnak(TButton* tipka)
{
    std::printf("spreman\n");
    std::fflush(stdout);
    std::string red;
    std::getline(std::cin, red);
    vcltest::Click(tipka);
    std::printf("gotovo\n");
    std::fflush(stdout);
}

// The automatic postings of a whole data tree: a closing or the opening balance.
int NaStablu(int argc, char** argv)
{
    if (argc < 5) return 2;
    PathSettings postavke;
    postavke.runFolder = argv[2];
    postavke.tempFolder = std::string(argv[2]) + "/temp";
    SetPathSettings(postavke);
    PutPrograma = "C:\\PROGRAM\\";
    PutSistem = PutPrograma + "data\\sistem";
    PutSkupne = PutPrograma + "data\\skupne";
    PutTemp = PutPrograma + "data\\temp";
    TekuciPartner = "1";
    TekucaGodina = argv[3];
    PutFirme = PutPrograma + "data\\partner" + TekuciPartner;
    PutSkupnePar = PutFirme + "\\skupnepar";
    PutGodine = PutFirme + "\\godina" + TekucaGodina;
    const std::string nacin = argv[4];
    if (nacin == "zatvori" && argc == 6) {
        Pozovi2000200Zatvaranja();
        auto* f = dynamic_cast<Tfm2000200Zatvaranja*>(FormaKlase("Tfm2000200Zatvaranja"));
        if (!f) return 1;
        f->edDokum->SetText("2");
        f->edKonto->SetText(argv[5]);
        f->edOpis->SetText("Zatvaranje");
        NaZnak(f->bbPokreni);
        return 0;
    }
    if (nacin == "posaldo") {
        Pozovi2000300PoSaldo();
        auto* f = dynamic_cast<Tfm2000300PoSaldo*>(FormaKlase("Tfm2000300PoSaldo"));
        if (!f || f->cbGodina->ItemIndex() < 0) return 1;
        NaZnak(f->bbPokreni);
        return 0;
    }
    return 2;
}

}  // namespace

}  // namespace kontaro

using namespace kontaro;

int main(int argc, char** argv)
{
    if (argc < 5) return 2;
    EnsureOffscreenApp();
    UseCroatianFormatSettings();
    PrvaTipka odgovori;
    SetModalAnswerer(&odgovori);
    if (std::string(argv[1]) == "stablo") {
        try {
            return NaStablu(argc, argv);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    if (argc < 6) return 2;
    PutSkupne = argv[1];
    PutSkupnePar = argv[2];
    PutGodine = argv[3];
    TekucaGodina = "2003";
    const std::string nacin = argv[4];
    try {
        if (nacin == "prenesi") {
            if (argc < 7) return 2;
            auto* p = new Tfm2300200PrijenosTemBlag(nullptr);
            int blagajna = -1;
            for (int i = 0; i < p->cbSifblag->Items().Count(); ++i)
                if (p->cbSifblag->Items()[i].rfind(std::string(argv[5]) + " ", 0) == 0) blagajna = i;
            if (blagajna < 0) return 1;
            p->cbSifblag->SetItemIndex(blagajna);
            p->cbSifblagChange(nullptr);
            const int dnevnik = p->cbBrdnev->Items().IndexOf(argv[6]);
            if (dnevnik < 0) return 1;
            p->cbBrdnev->SetItemIndex(dnevnik);
            p->cbBrdnevChange(nullptr);
            std::printf("spreman\n");
            std::fflush(stdout);
            std::string red;
            std::getline(std::cin, red);
            p->bbPrijenosClick(nullptr);
            std::printf("poruka: %s\n", zadnjaPoruka.c_str());
            std::fflush(stdout);
            delete p;
            return 0;
        }
        if (nacin == "blagajna") {
            Pozovi2300100DneBlag("meni");
            Tfm2300100DneBlag* b = nullptr;
            for (int i = 0; i < Screen->FormCount() && !b; ++i) b = dynamic_cast<Tfm2300100DneBlag*>(Screen->Forms(i));
            if (!b) return 1;
            const auto upisi = [](TCustomEdit* e, const std::string& tekst) {
                vcltest::Click(e);
                e->SelectAll();
                vcltest::TypeText("\b" + tekst);
            };
            const int n = std::stoi(argv[5]);
            for (int i = 0; i < n; ++i) {
                b->bbUnosClick(nullptr);
                upisi(b->edPocetak, "01.03.2003");
                upisi(b->edKraj, "31.03.2003");
                b->rgDokument->SelectItem(0);
                upisi(b->deDatum, "12.03.2003");
                upisi(b->deKonto, "2200");
                upisi(b->dePrimitak, "10");
                b->bbSpremiClick(nullptr);
                if (b->Stanje() != dsBrowse) return 1;
                std::printf("spremljeno\n");
                std::fflush(stdout);
            }
            return 0;
        }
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
        } else if (nacin == "brisi") {
            if (!f->Glave()->Locate("Knjizenje", {Variant(std::stoll(argv[5]))})) return 1;
            std::printf("spreman\n");
            std::fflush(stdout);
            std::string red;
            std::getline(std::cin, red);
            f->bbBrisanjeClick(nullptr);
            std::printf("obrisano\n");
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
