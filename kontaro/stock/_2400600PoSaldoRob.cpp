// The window of the opening stock carried over from an earlier year.
#include "kontaro/stock/_2400600PoSaldoRob.h"

#include "kontaro/common/ProzorPrijenosaGodine.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/stock/PrijenosZaliha.h"
#include "platform/base/NumberFormat.h"
#include "platform/vcl/Application.h"

#include <algorithm>

namespace kontaro {

namespace {

// Carries the stock of a chosen earlier year into the current one as its opening stock. A click
// checks for an existing opening inventory, asks for confirmation, locks both years and hands the
// work to PrenesiZalihe, which reports back through callbacks that move the progress bar, count
// the written lines and let the user break off. Whatever happens, the locks are released and the
// old year's tables dropped before the outcome is announced.
const bool registrirana = RegistrirajKlasu<Tfm2400600PoSaldoRob>("Tfm2400600PoSaldoRob");

constexpr int kKorakaPoObradi = 256;
constexpr std::size_t kNavedenih = 10;

// Names at most kNavedenih articles and counts the rest: with 12 refused, ten are listed and the
// text goes on with "... i još 2".
std::string PopisOdbijenih(const std::vector<OdbijenaZaliha>& odbijene)
{
    std::string tekst = "Automatska evidencija zaliha nije promijenjena za " + std::to_string(odbijene.size()) +
                        (odbijene.size() == 1 ? " artikl:" : " artikala:");
    for (std::size_t i = 0; i < odbijene.size() && i < kNavedenih; ++i)
        tekst +=
            "\r\nskladište " + std::to_string(odbijene[i].skladiste) + ", artikl " + std::to_string(odbijene[i].sifra);
    if (odbijene.size() > kNavedenih) tekst += "\r\n... i još " + std::to_string(odbijene.size() - kNavedenih);
    return tekst + "\r\nPokrenite usklađivanje stanja!";
}

}  // namespace

Tfm2400600PoSaldoRob::Tfm2400600PoSaldoRob(TComponent* AOwner)
    : TfmPrijenosGodine(AOwner, "Automatsko početno stanje robno-materijalnih skladišta", 240010100, kKorakaPoObradi)
{
    OtvoriTablice({tekuca_.taDnerob, tekuca_.taStavrob, tekuca_.taZalrob, tekuca_.taLockRob}, PutGodine);
    tekuca_.taZalrob->SetIndexName("skladiste_sifra");
    // The run processes window messages, so a click on the close box can arrive in the middle of
    // it; closing is refused until the run is over.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = !UToku(); };
}

void Tfm2400600PoSaldoRob::Status(const char* tekst)
{
    // Korak sends the same text at each call, so the label is touched only when the text changes.
    if (lbStatusPrijenosa->Caption() != tekst) lbStatusPrijenosa->SetCaption(tekst);
}

void Tfm2400600PoSaldoRob::Korak()
{
    Status("Tražim podatke u staroj godini...");
    progr1->StepIt();
    Obradi();
}

void Tfm2400600PoSaldoRob::bbPoSaldoClick(TObject*)
{
    // A second click can arrive while the run processes messages; it must not start another run.
    if (UToku()) return;
    const std::string izvor = IzabranaGodina();
    if (izvor.empty()) return;
    // An early check without locks, to spare the user the question. It is repeated once the locks
    // are held, as only then can no other workstation get in between.
    if (ImaPocetnuInventuru(tekuca_.taDnerob)) {
        JaviVecPreneseno();
        return;
    }
    if (!PotvrdiPrijenos(izvor)) return;

    CitajMetoduZaliha();
    PocniRad();
    // Starts as failed, so a refused lock, a break by the user or an exception needs no assignment
    // of its own.
    KrajPrijenosa kraj = Neuspjelo;
    IshodPrijenosaZaliha ishod;
    bool zakljucano = false;
    // An exception is kept here and passed to ZavrsiRad, so that unlocking and clean-up come
    // first.
    std::exception_ptr greska;
    // The chosen year's tables afresh for this run.
    auto stara = std::make_unique<TData>();
    try {
        OtvoriTablice({stara->taDnerob, stara->taStavrob, stara->taLockRob}, PutFirme + "\\godina" + izvor);
        zakljucano = ZakljucajTablice({stara->taLockRob, tekuca_.taLockRob});
        if (zakljucano) {
            if (ImaPocetnuInventuru(tekuca_.taDnerob)) {
                kraj = VecPreneseno;  // another workstation carried it over meanwhile
            } else {
                // The upper bound is at least 1, so an old year without lines still gives the bar
                // a valid range.
                progr1->SetRange(0, std::max(stara->taStavrob->RecordCount(), 1));
                progr1->SetPosition(0);
                Application->ProcessMessages();
                TijekPrijenosaZaliha tijek;
                tijek.glava = [this] { Obradi(); };
                tijek.citanje = [this] { Korak(); };
                tijek.upisano = [this](int n) {
                    Status("Upisujem podatak u tekuću godinu...");
                    lbBrojPrijenosa->SetCaption(std::to_string(n));
                    // The throw leaves PrenesiZalihe from inside its callback and ends in the
                    // empty catch below; no error is stored, and kraj remains Neuspjelo.
                    if (prekid_) throw PrekidKorisnika();
                };
                ishod = PrenesiZalihe(tekuca_, *stara, StrToInt(TekucaGodina), tijek);
                kraj = Zavrseno;
            }
        }
    } catch (const PrekidKorisnika&) {
    } catch (...) {
        greska = std::current_exception();
    }
    // Must come before stara.reset(), because one of the two lock tables belongs to stara. If
    // opening the old tables threw, zakljucano is still false and nothing is unlocked.
    if (zakljucano) OtkljucajTablice({stara->taLockRob, tekuca_.taLockRob});
    stara.reset();
    if (!ZavrsiRad(kraj, greska)) return;
    if (ishod.stavaka == 0) {
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Nije bilo prijenosa u tekuću godinu!");
        return;
    }
    if (!ishod.odbijene.empty()) {
        PorukaDlg({"Obavijest", "kraj"},
                  {"OK"},
                  "Prijenos je završen uz pogreške!\r\nBroj prijenosa: " + std::to_string(ishod.stavaka) + "\r\n" +
                      PopisOdbijenih(ishod.odbijene));
        return;
    }
    PorukaDlg({"Obavijest", "kraj"},
              {"OK"},
              "Prijenos je uspješno završen!\r\nBroj prijenosa: " + std::to_string(ishod.stavaka));
}

}  // namespace kontaro
