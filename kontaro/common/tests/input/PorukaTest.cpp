// The message box: kinds with their icons and sounds, one to ten buttons and
// the box height, the count-down, captions, and the answer of each button.
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Views.h"
#include "platform/win/Sound.h"
#include <memory>

namespace kontaro {

namespace {
// Runs the message box through `PorukaDlg` with scripted answers, then the sounds and the wait
// window that work beside it. `OdgovoriPoruci` queues an answer before the call: a piece of the
// expected text, the number of the button to press counted from 1, and checks to run while the box
// is open. `PorukaDlg` then returns the number of the chosen button. Sounds are not listened to
// but read from the records of `wintest`, which pile up until they are cleared. `CekanjeRukom` at
// the end uses real key input instead, because it checks where the keyboard goes.
class Poruka : public LjuskaTest {};

// One case: `naslov` goes to `PorukaDlg` as it is (caption, kind, seconds of the count-down, each
// of which may be left out), while the other two are the file names expected for it.
struct VrstaPoruke {
    std::vector<std::string> naslov;
    const char* ikona;
    const char* zvuk;
};

TEST_F(Poruka, EachKindShowsItsIconAndPlaysItsSound)
{
    // Mode 1 plays the sound files; the last test of this fixture shows 2 as a beep and 0 as
    // silence.
    NacinZvuka = 1;
    // Several kinds share an icon but not a sound: "greska_velika" shows greska.ico and plays
    // greska_velika.wav. The last three rows name no kind, by a short list, an empty list and an
    // empty text, and all fall back to "obavijest".
    const VrstaPoruke slucajevi[] = {
        {{"Obavijest", "obavijest"}, "obavijest.ico", "obavijest.wav"},
        {{"Greška", "greska"}, "greska.ico", "greska.wav"},
        {{"", "greska_velika"}, "greska.ico", "greska_velika.wav"},
        {{"", "greska_prekid_programa"}, "greska.ico", "greska_prekid_programa.wav"},
        {{"", "upozorenje"}, "upozorenje.ico", "upozorenje.wav"},
        {{"", "upozorenje_veliko"}, "upozorenje.ico", "upozorenje_veliko.wav"},
        {{"", "kraj"}, "obavijest.ico", "kraj.wav"},
        {{"", "spremanje_podataka"}, "obavijest.ico", "spremanje_podataka.wav"},
        {{"Samo naslov"}, "obavijest.ico", "obavijest.wav"},
        {{}, "obavijest.ico", "obavijest.wav"},
        {{"", ""}, "obavijest.ico", "obavijest.wav"},
    };
    for (const VrstaPoruke& s : slucajevi) {
        SCOPED_TRACE(s.ikona + std::string(" / ") + s.zvuk);
        // The check below wants exactly one request, so those of the previous case have to go
        // first.
        wintest::ClearRecords();
        DialogScript script;
        OdgovoriPoruci(script, "Tekst", 1, [&](Tfm0003000Poruka& p) {
            // `Ikona` holds more than the bare file name, so only its end is compared.
            EXPECT_EQ(p.Ikona.substr(p.Ikona.size() - std::string(s.ikona).size()), s.ikona) << p.Ikona;
            EXPECT_EQ(p.imgSlika->PictureWidth(), 48) << "the generated icon is shown";
        });
        EXPECT_EQ(PorukaDlg(s.naslov, {"OK"}, "Tekst"), 1);
        ASSERT_EQ(wintest::SoundRequests().size(), 1u);
        EXPECT_NE(wintest::SoundRequests()[0].name.find(s.zvuk), std::string::npos) << wintest::SoundRequests()[0].name;
        EXPECT_GT(wintest::SoundRequests()[0].bytes, 0u) << "the generated sound is valid WAV data";
    }
}

TEST_F(Poruka, TheGeneratedIconsAreIconFiles)
{
    // An independent reader of the format names what it finds.
    for (const char* ikona : {"obavijest", "greska", "upozorenje", "cekaj"}) {
        const std::string put = InstaliraniPodaci::Dohvati().Mapa() + "/Grafika/" + ikona + ".ico";
        std::string opis;
        if (FILE* f = popen(("file -b '" + put + "'").c_str(), "r")) {
            char red[256] = {};
            if (fgets(red, sizeof red, f)) opis = red;
            pclose(f);
        }
        // When the program is missing the shell still starts and `popen` succeeds, but nothing
        // arrives on standard output. The empty text is therefore the sign to skip.
        if (opis.empty()) GTEST_SKIP() << "the file(1) program is not installed";
        EXPECT_NE(opis.find("icon resource"), std::string::npos) << ikona << ": " << opis;
        EXPECT_NE(opis.find("48x48"), std::string::npos) << opis;
    }
}

TEST_F(Poruka, ButtonsShowTheirCaptionsAndTheBoxGrowsWithTheirNumber)
{
    const int desetina = Tfm0003000Poruka::kVanjskaVisina / 10;
    // The height does not rise with every button: three take 6 tenths and four only 5. Ten take 11
    // tenths, which is more than `kVanjskaVisina` itself.
    const struct {
        int tipki, desetina;
    } slucajevi[] = {{1, 6}, {2, 6}, {3, 6}, {4, 5}, {5, 6}, {9, 10}, {10, 11}};
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.tipki);
        // The tenth is rounded down before it is multiplied, so the expected height is a whole
        // number of such tenths and can differ from rounding at the end.
        EXPECT_EQ(VisinaPoruke(s.tipki), s.desetina * desetina);
        std::vector<std::string> tipke;
        for (int i = 1; i <= s.tipki; ++i) tipke.push_back("T" + std::to_string(i));
        DialogScript script;
        OdgovoriPoruci(script, "Pitanje", s.tipki, [&](Tfm0003000Poruka& p) {
            // All ten buttons exist in every box, and the unused ones must be hidden. Button
            // number n is `bb[n - 1]`.
            for (int i = 0; i < 10; ++i) {
                EXPECT_EQ(p.bb[i]->Visible(), i < s.tipki) << i;
                if (i < s.tipki) {
                    EXPECT_EQ(p.bb[i]->Caption(), tipke[std::size_t(i)]);
                }
            }
            EXPECT_GE(p.Height(), p.bb[s.tipki - 1]->Top() + p.bb[s.tipki - 1]->Height())
                << "the last button fits in the box";
        });
        EXPECT_EQ(PorukaDlg({"Upozorenje", "upozorenje"}, tipke, "Pitanje"), s.tipki);
    }
}

TEST_F(Poruka, EveryButtonReturnsItsNumberAndClosingReturnsZero)
{
    const std::vector<std::string> tipke = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    for (int i = 1; i <= 10; ++i) {
        DialogScript script;
        OdgovoriPoruci(script, "Odaberite", i);
        EXPECT_EQ(PorukaDlg({"Obavijest"}, tipke, "Odaberite"), i);
    }
    DialogScript script;
    // Closing without a button gives 0, which no button can return because their numbers start at
    // 1.
    script.Expect({.kind = "form", .name = "fm0003000Poruka"}).Cancel();
    EXPECT_EQ(PorukaDlg({"Obavijest"}, {"Da", "Ne"}, "Zatvoreno bez odgovora"), 0);
}

TEST_F(Poruka, TheCountDownAnswersOneAfterItsSeconds)
{
    DialogScript script;
    std::vector<std::string> prikazano;
    script.Expect({.kind = "form", .name = "fm0003000Poruka"}).Do([&](const ModalQuestion& q) {
        auto& p = dynamic_cast<Tfm0003000Poruka&>(*static_cast<TCustomForm*>(q.window));
        EXPECT_TRUE(p.Timer1->Enabled());
        EXPECT_EQ(p.Timer1->Interval(), 1000);
        prikazano.push_back(p.lbVrijeme->Caption());
        // The test fires the ticks itself, so it does not wait five seconds. Before each tick the
        // box must still be open; the fifth brings the caption to 0 and sets the result. With the
        // caption read before the loop that makes six texts, 5 down to 0.
        for (int tik = 0; tik < 5; ++tik) {
            EXPECT_EQ(p.ModalResult(), mrNone) << "still open before tick " << tik + 1;
            p.Timer1->OnTimer(p.Timer1);
            prikazano.push_back(p.lbVrijeme->Caption());
        }
        // The answer is left empty so that the result comes from the box, where the last tick has
        // set it.
        return ModalAnswer{};
    });
    EXPECT_EQ(PorukaDlg({"Obavijest", "", "5"}, {"OK"}, "Sam se zatvara"), 1);
    EXPECT_EQ(prikazano, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
}

TEST_F(Poruka, ABadCountDownIsIgnoredAndAnEmptyCaptionShowsTheProductTitle)
{
    // Set here because the empty caption below must fall back to this very text.
    Application->Title = "Kontaro";
    DialogScript script;
    OdgovoriPoruci(script, "Bez odbrojavanja", 1, [](Tfm0003000Poruka& p) {
        EXPECT_FALSE(p.Timer1->Enabled());
        EXPECT_EQ(p.lbVrijeme->Caption(), "");
        EXPECT_EQ(p.Caption(), "Kontaro");
    });
    // "pet" is not written in digits, so the timer stays off and the box waits for its button.
    EXPECT_EQ(PorukaDlg({"", "obavijest", "pet"}, {"OK"}, "Bez odbrojavanja"), 1);
}

TEST_F(Poruka, ALongTextScrollsFromTheTopAndAShortOneIsCentred)
{
    std::string dugi;
    while (dugi.size() < 900) dugi += "Dugačak tekst poruke koji se prelama u mnogo redaka. ";
    DialogScript script;
    OdgovoriPoruci(script, "Dugačak", 1, [](Tfm0003000Poruka& p) {
        EXPECT_GT(p.lbPoruka->Height(), p.spaTekst->Height());
        // A text taller than its area starts at a fixed distance from the top; centring it would
        // push its first lines out of view.
        EXPECT_EQ(p.lbPoruka->Top(), Tfm0003000Poruka::kVisinaPoruke / 2);
    });
    // Both answers are queued before the two calls below and are used in the same order.
    OdgovoriPoruci(script, "Kratko", 1, [](Tfm0003000Poruka& p) {
        // Each height is halved on its own: 100 and 21 give 50 - 10 = 40, while halving the
        // difference would give 39.
        EXPECT_EQ(p.lbPoruka->Top(), p.spaTekst->Height() / 2 - p.lbPoruka->Height() / 2);
    });
    PorukaDlg({"Obavijest"}, {"OK"}, dugi);
    PorukaDlg({"Obavijest"}, {"OK"}, "Kratko");
}

TEST_F(Poruka, AMessageClosesTheWaitWindowFirst)
{
    CekajProzor("promjeni", {"", "Radim ..."});  // "promjeni" before any "otvori" opens it
    ASSERT_TRUE(CekajOtvoren);
    EXPECT_EQ(fm0005500Cekaj->Caption(), "Pričekajte ...");
    EXPECT_EQ(fm0005500Cekaj->lbPoruka->Caption(), "Radim ...");
    CekajProzor("promjeni", {"Prijenos", "Drugi korak"});
    EXPECT_EQ(fm0005500Cekaj->Caption(), "Prijenos");
    DialogScript script;
    // The flag is read while the message is open, which proves that the wait window closed before
    // the message appeared and not after it.
    OdgovoriPoruci(script, "Gotovo", 1, [](Tfm0003000Poruka&) { EXPECT_FALSE(CekajOtvoren); });
    PorukaDlg({"Obavijest"}, {"OK"}, "Gotovo");
    CekajProzor("zatvori", {});  // closing a closed window does nothing
    EXPECT_FALSE(CekajOtvoren);
}

TEST_F(Poruka, SoundModesAndTheSynchronousExitSound)
{
    NacinZvuka = 1;
    // The "sync" prefix is not part of the sound's name: it is taken off before the lookup and
    // makes the call wait.
    EXPECT_TRUE(PustiZvuk("syncizlazak_iz_programa"));
    ASSERT_EQ(wintest::SoundRequests().size(), 1u);
    EXPECT_NE(wintest::SoundRequests()[0].name.find("izlazak_iz_programa.wav"), std::string::npos);
    EXPECT_EQ(wintest::SoundRequests()[0].flags & SND_ASYNC, 0u) << "the caller waits for the end";
    PustiZvuk("ulazak_u_program");
    EXPECT_NE(wintest::SoundRequests()[1].flags & SND_ASYNC, 0u);
    PustiZvuk("nepoznati_dogadjaj");  // no row: the default sound, never an error
    EXPECT_EQ(wintest::SoundRequests().size(), 2u);
    EXPECT_EQ(wintest::Beeps().size(), 1u);

    // From here the counts start at zero, so the single beep belongs to mode 2, and it must still
    // be the only one after the silent mode.
    wintest::ClearRecords();
    NacinZvuka = 2;
    PustiZvuk("obavijest");
    EXPECT_TRUE(wintest::SoundRequests().empty());
    EXPECT_EQ(wintest::Beeps().size(), 1u);
    NacinZvuka = 0;
    EXPECT_FALSE(PustiZvuk("obavijest"));
    EXPECT_EQ(wintest::Beeps().size(), 1u) << "silent";
}

// After a long run the window that was active takes the keyboard back: keys
// typed once the wait window has closed reach its field, both in a window of
// its own and in a window inside the program's frame.
class CekanjeRukom : public LjuskaTest {
protected:
    void SetUp() override
    {
        LjuskaTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    // Also cleans up when an assertion has left the test halfway. The order matters: the inner
    // window goes before its frame, and the application lets go of the main form before that form
    // is deleted.
    void TearDown() override
    {
        if (CekajOtvoren) CekajProzor("zatvori", {});
        delete forma_;
        if (okvir_) {
            Application->SetMainForm(nullptr);
            delete okvir_;
        }
        sesija_.reset();
        LjuskaTest::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
    // Both windows belong to the fixture. The test sets the pointers to null after deleting, so
    // `TearDown` does not delete them a second time.
    TForm* okvir_ = nullptr;
    TForm* forma_ = nullptr;
};

TEST_F(CekanjeRukom, KeysAfterTheWaitWindowReachTheWindowThatWasActive)
{
    for (const bool uOkviru : {false, true}) {
        SCOPED_TRACE(uOkviru ? "inside the frame" : "a window of its own");
        if (uOkviru) {
            okvir_ = new TForm(nullptr);
            okvir_->SetFormStyle(fsMDIForm);
            okvir_->SetCaption("Kontaro");
            okvir_->SetBounds(0, 0, 900, 700);
            Application->SetMainForm(okvir_);
            okvir_->Show();
        }
        forma_ = new TForm(Application);
        forma_->SetCaption("Unos");
        forma_->SetBounds(40, 40, 300, 200);
        auto* polje = new TEdit(forma_);
        polje->SetName("edPolje");
        polje->SetParent(forma_);
        polje->SetBounds(10, 10, 200, 22);
        // An MDI child needs an MDI main form to live in, so the style is set only after the frame
        // has been registered and shown.
        if (uOkviru) forma_->SetFormStyle(fsMDIChild);
        forma_->Show();
        polje->SetFocus();
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([this] { return forma_->Active(); }));
        realinput::Settle();
        // Proves that keys reach the field beforehand, so a later failure can be put down to the
        // wait window.
        realinput::Type("a");
        ASSERT_EQ(polje->Text(), "a") << "typed before the wait window";

        CekajProzor("otvori", {"", "Radim ..."});
        // Without waiting for the wait window to become active, the test could pass although the
        // focus had never moved away.
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Pričekajte ..."; }))
            << realinput::ActiveWindowTitle();
        CekajProzor("promjeni", {"", "Još malo ..."});
        CekajProzor("zatvori", {});
        realinput::Settle();
        realinput::Type("b7");
        // Real keys arrive with a delay, so the text is polled. "ab7" means that neither key was
        // lost and the earlier text was kept.
        EXPECT_TRUE(realinput::WaitUntil([polje] { return polje->Text() == "ab7"; })) << polje->Text();
        EXPECT_TRUE(forma_->Active());

        delete forma_;
        forma_ = nullptr;
        if (okvir_) {
            Application->SetMainForm(nullptr);
            delete okvir_;
            okvir_ = nullptr;
        }
    }
}

}  // namespace

}  // namespace kontaro
