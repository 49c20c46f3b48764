// The window of the opening-balance carry-over.
#include "kontaro/subledgers/PocetnoStanjeSaldakonti.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/subledgers/PrijenosPocetnogStanja.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

#include <algorithm>

namespace kontaro {

namespace {

// Runs the opening-balance carry-over from a window, for the customer or the supplier ledger. A
// click checks for an existing opening balance under the current year's lock, asks for
// confirmation, then locks both years, checks again and hands the work to TPrijenosPocetnogStanja.
// The run reports back through callbacks that move the progress bar and let messages through.
// Locks are released and the source lock table closed before the outcome is shown.
const bool registrirane = RegistrirajKlasu<Tfm2101100PoSaldoKup>("Tfm2101100PoSaldoKup") &&
                          RegistrirajKlasu<Tfm2201100PoSaldoDob>("Tfm2201100PoSaldoDob");

// Messages are processed every so many steps: the stop button answers at once
// without a round of the event loop per row.
constexpr int kKorakaPoObradi = 64;


void Otvori(TTable& t, const std::string& ime, const std::string& put)
{
    // A table may still be open on another year's folder, so it is closed before its name and
    // folder change.
    if (t.Active()) t.Close();
    t.SetDatabaseName(put);
    t.SetTableName(ime);
    t.Open();
}

}  // namespace

TfmPocetnoStanjeSaldakonti::TfmPocetnoStanjeSaldakonti(TComponent* AOwner, const StranaSaldakonti& strana)
    : TfmPrijenosGodine(AOwner, "Automatski početni saldo " + strana.partnera, 210110000, kKorakaPoObradi),
      strana_(strana)
{
    SetName(strana.dobavljaci ? "fm2201100PoSaldoDob" : "fm2101100PoSaldoKup");
    cbGodina->DropDownCount = 4;
    Otvori(dokumenti_, LowerCase(strana.dokumenti), PutGodine);
    // The first four characters of the lock's name are replaced by "_lock".
    Otvori(brava_, "_lock" + strana.brava.substr(4), PutGodine);
    OnActivate = [this](TObject*) { PreuzmiIzabranuVrijednost(this); };
    // Closing is refused during a run, since the run still uses this window's tables and controls.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled() && !UToku(); };
}

void TfmPocetnoStanjeSaldakonti::Korak(bool napredak)
{
    if (napredak) progr1->StepIt();
    // Reading rows also passes here, so the stop button works before the bar starts to move.
    Obradi();
}

void TfmPocetnoStanjeSaldakonti::bbPoSaldoClick(TObject*)
{
    // Messages are processed during a run, so a second click can arrive here while the first is
    // still working.
    if (UToku()) return;
    const std::string izvor = IzabranaGodina();
    if (izvor.empty()) return;
    // An earlier opening balance, looked for under the current year's lock.
    if (!ZakljucajTablice({&brava_})) return;
    bool ima = false;
    try {
        ima = ImaPocetnoStanje(&dokumenti_);
    } catch (...) {
        OtkljucajTablice({&brava_});
        throw;
    }
    OtkljucajTablice({&brava_});
    if (ima) {
        JaviVecPreneseno();
        return;
    }
    if (!PotvrdiPrijenos(izvor)) return;

    PocniRad();
    const std::string putIzvora = PutFirme + "\\godina" + izvor;
    // Stays at this value if the locks are not obtained, the user stops the run or an error
    // occurs.
    KrajPrijenosa kraj = Neuspjelo;
    IshodPrijenosaStanja ishod;
    bool zakljucano = false;
    std::exception_ptr greska;
    try {
        // The chosen year's tables afresh: none of an earlier run's year stays open.
        Otvori(bravaIzvora_, "_lock" + strana_.brava.substr(4), putIzvora);
        TPrijenosPocetnogStanja prijenos(strana_, PutGodine, putIzvora);
        zakljucano = ZakljucajTablice({&bravaIzvora_, &brava_});
        if (zakljucano) {
            // The first check's lock was released while the user was being asked, so its answer
            // may be out of date by now.
            if (ImaPocetnoStanje(&dokumenti_)) {
                kraj = VecPreneseno;  // another workstation carried it over meanwhile
            } else {
                TijekPrijenosa tijek;
                tijek.pocetak = [this](int prolaz, int ponavljanje, std::int64_t redova) {
                    static const char* const kTekst[] = {
                        "",
                        "1/3 Tražim dokumente stare godine koji su potpuno ili djelomično zatvoreni...",
                        "2/3 Za prenesene dokumente tražim one koji su zatvarani sa njima..., prolaz: ",
                        "3/3 Prijenos podataka o zatvaranju za prenesene dokumente"};
                    lbStatusPrijenosa->SetCaption(kTekst[prolaz] + (prolaz == 2 ? std::to_string(ponavljanje) : ""));
                    // Pass 2 reports -1 because its length is not known in advance; the current
                    // table's record count stands in. The lower bound of 1 keeps the bar's range
                    // from being empty.
                    const int n = int(redova >= 0 ? redova : dokumenti_.RecordCount());
                    progr1->SetRange(0, std::max(n, 1));
                    progr1->SetPosition(0);
                    Application->ProcessMessages();
                };
                tijek.korak = [this] { Korak(true); };
                tijek.citanje = [this] { Korak(false); };
                tijek.preneseno = [this](int n) { lbBrojPrijenosa->SetCaption(std::to_string(n)); };
                ishod = prijenos.Prenesi(tijek);
                kraj = Zavrseno;
            }
        }
    } catch (const PrekidKorisnika&) {
    } catch (...) {
        // The error is kept rather than rethrown, so the unlocking and closing below happen first
        // and ZavrsiRad receives it afterwards.
        greska = std::current_exception();
    }
    if (zakljucano) OtkljucajTablice({&bravaIzvora_, &brava_});
    if (bravaIzvora_.Active()) bravaIzvora_.Close();
    if (!ZavrsiRad(kraj, greska)) return;
    // With nothing carried over the window stays open and no success message appears.
    if (ishod.dokumenata == 0) return;
    PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Prijenos je uspješno završen!");
    Close();
}

}  // namespace kontaro
