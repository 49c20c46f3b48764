// The window of the rebuild of the automatic stock levels.
#include "kontaro/stock/_2400401UskladRob.h"

#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/stock/ProzorRobe.h"
#include "kontaro/stock/UskladjivanjeZaliha.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Runs the rebuild of the automatic stock from a dialog: it warns, takes the goods lock, hands the
// work tables and three callbacks to UskladiZalihe and reports how the run ended. The callbacks
// keep the window alive by processing messages now and then, and throw when the user has asked to
// stop; the click handler catches that and tells a stop from a failure. Because messages are
// processed in the middle of the run, uToku_ guards against a second start and against closing the
// window under it.
const bool registrirana = RegistrirajKlasu<Tfm2400401UskladRob>("Tfm2400401UskladRob");

// Thrown by the callbacks to leave UskladiZalihe. It does not derive from std::exception, so a
// handler for std::exception on the way does not swallow it.
struct PrekidKorisnika {};
// Leads a refused lock into the same clean-up and failure message as a failed run.
struct PrekidZakljucavanja {};

// Messages (and the labels with them) every so many lines: "Pre&kid" answers
// at once without a round of the event loop per line.
constexpr int kKorakaPoObradi = 256;
constexpr int kSirina = 470;
// Added to the panels' heights to get the form's: 110 + 44 + 36 = 190 at rest, 110 + 100 + 36 =
// 246 during a run.
constexpr int kOkvir = 36;
// Keeps the final message to a readable size: with 13 deleted lines, ten are listed and the last
// row says "i još 3".
constexpr std::size_t kNavedenihStavaka = 10;

TBitBtn* Tipka(TForm* forma, TWinControl* panel, const char* ime, const std::string& natpis, int x)
{
    auto* t = MakeControl<TBitBtn>(forma, panel, ime, x, 8, 108, 27);
    t->SetCaption(natpis);
    return t;
}

// Gives an empty text when nothing was deleted, so the caller can append the result without a
// test. The heading carries the full count even when the list is cut.
std::string PopisObrisanih(const std::vector<ObrisanaStavka>& obrisane)
{
    if (obrisane.empty()) return "";
    std::string tekst = "\r\nObrisane stavke bez dokumenta (" + std::to_string(obrisane.size()) + "):";
    for (std::size_t i = 0; i < obrisane.size() && i < kNavedenihStavaka; ++i)
        tekst += "\r\nknjiženje " + std::to_string(obrisane[i].knjizenje) + ", stavka " +
                 std::to_string(obrisane[i].redbr) + ", skladište " + std::to_string(obrisane[i].skladiste) +
                 ", artikl " + std::to_string(obrisane[i].sifra);
    if (obrisane.size() > kNavedenihStavaka)
        tekst += "\r\n... i još " + std::to_string(obrisane.size() - kNavedenihStavaka);
    return tekst;
}

}  // namespace

Tfm2400401UskladRob::Tfm2400401UskladRob(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Usklađivanje evidencije stanja zaliha");
    HelpContext = 240040000;
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    Font().Name = "Arial CE";
    Font().Size = 8;
    SetBounds(0, 0, kSirina, 260);

    paOpcije = MakeControl<TPanel>(this, this, "paOpcije", 0, 0, kSirina, 110);
    paOpcije->Align = alTop;
    paOpcije->SetCaption("");
    paOpcije->BevelOuter = bvNone;
    lbTekst = MakeControl<TLabel>(this, paOpcije, "lbTekst", 12, 10, kSirina - 30, 32);
    lbTekst->AutoSize = false;
    lbTekst->WordWrap = true;
    lbTekst->SetCaption("Usklađivanje automatske evidencije stanja zaliha sa stvarnim stanjem na karticama.");
    lbMetoda = MakeControl<TLabel>(this, paOpcije, "lbMetoda", 12, 52, kSirina - 30, 44);
    lbMetoda->AutoSize = false;
    lbMetoda->WordWrap = true;
    lbMetoda->Font().Style |= fsBold;

    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 110, kSirina, 44);
    paTipke->Align = alTop;
    paTipke->SetCaption("");
    bbUskladjivanje = Tipka(this, paTipke, "bbUskladjivanje", "Usklađivanje", 8);
    bbUskladjivanje->Default = true;
    bbPregledStanja = Tipka(this, paTipke, "bbPregledStanja", "Pregled stanja", 122);
    bbIspis = Tipka(this, paTipke, "bbIspis", "Iz&vještaji", 236);
    bbIzlaz = Tipka(this, paTipke, "bbIzlaz", "I&zlaz", 350);

    paStatus = MakeControl<TPanel>(this, this, "paStatus", 0, 154, kSirina, 100);
    paStatus->Align = alTop;
    paStatus->SetCaption("");
    auto* natpis = MakeControl<TLabel>(this, paStatus, "lbUToku", 12, 6, 200, 16);
    natpis->SetCaption("Usklađivanje u toku...");
    natpis->Font().Style |= fsBold;
    auto* natpisSkladista = MakeControl<TLabel>(this, paStatus, "lbSkladisteNatpis", 12, 26, 60, 16);
    natpisSkladista->SetCaption("Skladište");
    lbSkladiste = MakeControl<TLabel>(this, paStatus, "lbSkladiste", 80, 26, kSirina - 100, 16);
    lbSkladiste->AutoSize = false;
    auto* natpisArtikla = MakeControl<TLabel>(this, paStatus, "lbArtiklNatpis", 12, 44, 60, 16);
    natpisArtikla->SetCaption("Artikl");
    lbArtikl = MakeControl<TLabel>(this, paStatus, "lbArtikl", 80, 44, kSirina - 100, 16);
    lbArtikl->AutoSize = false;
    progr1 = MakeControl<TProgressBar>(this, paStatus, "progr1", 12, 68, kSirina - 140, 20);
    progr1->Step = 1;
    bbPrekidKorisnika = MakeControl<TBitBtn>(this, paStatus, "bbPrekidKorisnika", kSirina - 120, 64, 100, 27);
    bbPrekidKorisnika->SetCaption("Pre&kid");
    paStatus->SetVisible(false);

    OtvoriTablice({rad_.taZalrob, rad_.taStavrob, rad_.taDnerob, rad_.taLockRob}, PutGodine);
    OtvoriTablice({nazivi_.taJedinice, nazivi_.taRoba}, PutSkupnePar);
    rad_.taZalrob->SetIndexName("skladiste_sifra");
    rad_.taStavrob->SetIndexName("skl_sifra_datum");

    CitajMetoduZaliha();
    // The manual method has nothing to rebuild, so the button is disabled; the click handler tests
    // the method again, as it can also be called from outside.
    if (MetodaZaliha == 0) {
        lbMetoda->SetCaption("Aktivna metoda: ručna metoda\r\nKod ručne metode nema automatskog usklađivanja.");
        bbUskladjivanje->SetEnabled(false);
    } else {
        lbMetoda->SetCaption("Aktivna metoda: metoda prosječnih cijena");
    }
    SetHeight(paOpcije->Height() + paTipke->Height() + kOkvir);

    bbUskladjivanje->OnClick = [this](TObject* s) { bbUskladjivanjeClick(s); };
    // Just raises a flag. The click arrives while Obrada or Korak processes messages, and the same
    // call then sees the flag and throws.
    bbPrekidKorisnika->OnClick = [this](TObject*) { prekid_ = true; };
    bbPregledStanja->OnClick = [](TObject*) { Pozovi2400400ZaliheRob(); };
    bbIspis->OnClick = [](TObject*) { OtvoriIzvjestajeRobe(7); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    // A close request processed in the middle of a run would otherwise free the form while
    // UskladiZalihe still uses its tables and callbacks.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = !uToku_; };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

// Shows either the buttons or the status panel and fits the height to it. Messages are processed
// at the end so the new layout is painted before the long work starts.
void Tfm2400401UskladRob::Izgled(bool rad)
{
    paTipke->SetVisible(!rad);
    paStatus->SetVisible(rad);
    SetHeight(paOpcije->Height() + (rad ? paStatus : paTipke)->Height() + kOkvir);
    paOpcije->SetEnabled(!rad);
    Application->ProcessMessages();
}

// Shares the counter koraka_ with Korak and processes messages when it reaches 256, 512 and so on.
void Tfm2400401UskladRob::Obrada()
{
    if (++koraka_ % kKorakaPoObradi == 0) Application->ProcessMessages();
    if (prekid_) throw PrekidKorisnika();
}

// Names are looked up at counts 1, 257, 513 and so on, as a look-up per line would slow the run.
// The counter also includes the steps of Obrada: after 300 of those, the next names appear at 513.
void Tfm2400401UskladRob::Korak(int skladiste, int sifra)
{
    progr1->StepIt();
    if (++koraka_ % kKorakaPoObradi == 1) {
        const Variant jedinica = nazivi_.taJedinice->Lookup("Sifra", {Variant(skladiste)}, "Naziv");
        const Variant artikl = nazivi_.taRoba->Lookup("Sifra", {Variant(sifra)}, "Naziv");
        lbSkladiste->SetCaption(jedinica.IsNull() ? std::string() : jedinica.AsString());
        lbArtikl->SetCaption(artikl.IsNull() ? std::string() : artikl.AsString());
        Application->ProcessMessages();
    }
    if (prekid_) throw PrekidKorisnika();
}

void Tfm2400401UskladRob::bbUskladjivanjeClick(TObject*)
{
    if (uToku_) return;
    if (MetodaZaliha < 1) {
        PorukaDlg({"Obavijest", ""}, {"Izlaz"}, "Nema aktivne automatske metode stanja zaliha!");
        return;
    }
    if (PorukaDlg({"Upozorenje", ""},
                  {"Prekid", "Usklađivanje"},
                  "Usklađivanje automatske evidencije stanja zaliha sa stvarnim stanjem na karticama!?") != 2)
        return;
    // A stop left over from an earlier run would end this one at its first step.
    prekid_ = false;
    koraka_ = 0;
    // Set before Izgled, which processes messages and could deliver another click.
    uToku_ = true;
    Izgled(true);
    // Starts as a failure, so a path that reaches neither the success nor the stop is reported as
    // one.
    enum { Uspjeh, Prekid, Greska } kraj = Greska;
    IshodUskladjivanja ishod;
    std::exception_ptr greska;
    const bool zakljucano = ZakljucajTablice({rad_.taLockRob});
    try {
        if (!zakljucano) throw PrekidZakljucavanja();
        lbSkladiste->SetCaption("");
        lbArtikl->SetCaption("");
        // Refreshed before counting, so that the bar's range fits the current lines. With no lines
        // the range is 0 to 1 rather than empty.
        rad_.taStavrob->Refresh();
        progr1->SetRange(0, std::max(rad_.taStavrob->RecordCount(), 1));
        progr1->SetPosition(0);
        // The bar's range is the number of lines, so the callback for a line moves it by one step;
        // reading and writing go through Obrada and leave it alone.
        TijekUskladjivanja tijek;
        tijek.citanje = [this] { Obrada(); };
        tijek.stavka = [this](int skladiste, int sifra) { Korak(skladiste, sifra); };
        tijek.upis = [this] { Obrada(); };
        ishod = UskladiZalihe(rad_, tijek);
        kraj = Uspjeh;
    } catch (const PrekidKorisnika&) {
        kraj = Prekid;
    } catch (const PrekidZakljucavanja&) {
        // the lock routine told it; the failure message follows
    } catch (...) {
        // Kept for later: the lock, the layout and the message are dealt with first, and the
        // exception is rethrown at the very end.
        greska = std::current_exception();
    }
    // Released before the message box, so that others do not wait for the goods lock until the
    // user answers it.
    if (zakljucano) OtkljucajTablice({rad_.taLockRob});
    uToku_ = false;
    Izgled(false);
    try {
        rad_.taZalrob->Refresh();
        rad_.taStavrob->Refresh();
    } catch (const std::exception&) {}
    if (kraj == Uspjeh)
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Usklađivanje je uspješno završeno!" + PopisObrisanih(ishod.obrisane));
    else if (kraj == Prekid)
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Prekikinuto zatvaranje od strane korisnika!");
    else {
        PorukaDlg({"Obavijest", "kraj"}, {"OK"}, "Neuspješno zatvaranje stavaka!");
        if (greska) std::rethrow_exception(greska);
    }
}

}  // namespace kontaro
