// Key filters, the checks of edits with their messages and refocus, and the
// small conversions and helpers every form uses.
#include "kontaro/common/testing/LjuskaTest.h"
#include "platform/base/DateTime.h"
#include "platform/base/Errors.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/WinTesting.h"

namespace kontaro {

namespace {
// Exercises the input helpers directly, without sending key events: the key filters get a
// character by reference and clear it to refuse it, and the checks of edits either tidy the text
// or show a message and abort. The remaining tests cover conversions, list splitting, the program
// version, window sizing and the search for an open window. Where a message box is expected, its
// scripted answer is set up before the call that opens it.
class Unos : public LjuskaTest {};

TEST_F(Unos, KeysThatOpenAPicker)
{
    // Being a letter is not enough: Š, Ž and [ open the picker, while Č, đ, ć and ź do not.
    const struct {
        char32_t tipka;
        bool otvara;
    } slucajevi[] = {{U'A', true},
                     {U'z', true},
                     {U'Š', true},
                     {U'ž', true},
                     {U'š', true},
                     {U'Ž', true},
                     {U'[', true},
                     {U'Č', false},
                     {U'đ', false},
                     {U'ć', false},
                     {U'ź', false},
                     {U'5', false},
                     {U' ', false},
                     {U'@', false}};
    for (const auto& s : slucajevi) {
        // The filter may change the key it is given, so it works on a copy of the constant row.
        char32_t t = s.tipka;
        EXPECT_EQ(TipkaOtvaraIzbornik(t), s.otvara) << std::uint32_t(s.tipka);
        EXPECT_EQ(t, s.tipka) << "only Ctrl+Enter is cleared here";
    }
    // Character 10 is what Ctrl+Enter sends. It opens the picker and is set to 0, so the control
    // does not handle it as well.
    char32_t ctrlEnter = 10;
    EXPECT_TRUE(TipkaOtvaraIzbornik(ctrlEnter));
    EXPECT_EQ(ctrlEnter, 0u);
    EXPECT_TRUE(JeZnamenka(U'7'));
    // Character 8 is Backspace, which has to pass a digits-only filter or nothing could be
    // deleted.
    EXPECT_TRUE(JeZnamenka(8));
    EXPECT_FALSE(JeZnamenka(U','));
}

TEST_F(Unos, TheAmountFilter)
{
    TForm forma(nullptr);
    TEdit edit(&forma);
    edit.SetParent(&forma);
    // No key event reaches the edit, so a key that passes leaves the text as it was. A sign is
    // different: the filter edits the text itself, moves the caret and clears the key. For a comma
    // it counts what would follow: in 12345 at caret 1 that is 2345, more than two decimals, while
    // at caret 3 it is 45.
    const struct {
        const char* tekst;
        int kursor;
        char32_t tipka;
        int decimala;
        bool prolazi;
        const char* poslije;
        int kursorPoslije;
    } slucajevi[] = {
        {"12,34", 5, U'5', 2, false, "12,34", 5},  // the decimals are full
        {"12,34", 2, U'5', 2, true, "12,34", 2},   // left of the comma the digit passes
        {"12,3", 4, U'4', 2, true, "12,3", 4},
        {"-12", 3, U'-', 2, false, "12", 2},  // the minus sign toggles
        {"12", 2, U'-', 2, false, "-12", 3},
        {"-12", 3, U'+', 2, false, "12", 2},
        {"12", 2, U'+', 2, false, "12", 2},
        {"12", 2, U',', 2, true, "12", 2},
        {"12,3", 4, U',', 2, false, "12,3", 4},    // one comma only
        {"12", 2, U',', 0, false, "12", 2},        // no decimals
        {"12345", 1, U',', 2, false, "12345", 1},  // four characters would follow the comma
        {"12345", 3, U',', 2, true, "12345", 3},
        {"12", 2, U'a', 2, false, "12", 2},
        {"12", 2, 8, 2, true, "12", 2},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(std::string(s.tekst) + " key " + std::to_string(std::uint32_t(s.tipka)));
        edit.SetText(s.tekst);
        // The caret goes in after the text, since its position refers to the text just set.
        edit.SetSelStart(s.kursor);
        edit.SetSelLength(0);
        char32_t t = s.tipka;
        FiltarIznosa(&edit, t, s.decimala);
        EXPECT_EQ(t != 0, s.prolazi);
        EXPECT_EQ(edit.Text(), s.poslije);
        EXPECT_EQ(edit.SelStart(), s.kursorPoslije);
    }
}

TEST_F(Unos, TheAmountFilterJudgesAKeyAgainstTheTextLeftOnceItReplacesTheSelection)
{
    TForm forma(nullptr);
    TEdit edit(&forma);
    edit.SetParent(&forma);
    // A passing key leaves text and selection alone, as the edit would do the replacing. A sign
    // makes the filter remove the selection itself: 12,34 with the 2 selected becomes 1,34, then
    // -1,34 with the caret at 2. For the digit 5 over the selected 4, only 12,3 counts, so there
    // is room for one more decimal.
    const struct {
        const char* tekst;
        int od;
        int duljina;
        char32_t tipka;
        bool prolazi;
        const char* poslije;
        int kursorPoslije;
    } slucajevi[] = {
        {"0,00", 0, 4, U'1', true, "0,00", 0},  // a new amount over the whole old one
        {"0,00", 0, 4, U',', true, "0,00", 0},
        {"12,34", 4, 1, U'5', true, "12,34", 4},  // the selected decimal makes room
        {"12,34", 3, 2, U'5', true, "12,34", 3},
        {"12,34", 1, 1, U',', false, "12,34", 1},  // the comma outside the selection stays
        {"12,34", 2, 3, U',', true, "12,34", 2},   // the selected comma is replaced
        {"0,00", 0, 4, U'-', false, "-", 1},       // the sign goes in front of what is left
        {"12,34", 1, 1, U'-', false, "-1,34", 2},
        {"-5,00", 0, 5, U'+', false, "", 0},
        {"5,00", 1, 3, U'+', false, "5", 1},
        {"0,00", 0, 4, U'a', false, "0,00", 0},  // a refused key leaves the selection alone
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(std::string(s.tekst) + " selected " + std::to_string(s.od) + "+" + std::to_string(s.duljina) +
                     " key " + std::to_string(std::uint32_t(s.tipka)));
        edit.SetText(s.tekst);
        edit.SetSelStart(s.od);
        edit.SetSelLength(s.duljina);
        char32_t t = s.tipka;
        FiltarIznosa(&edit, t, 2);
        EXPECT_EQ(t != 0, s.prolazi);
        EXPECT_EQ(edit.Text(), s.poslije);
        EXPECT_EQ(edit.SelStart(), s.kursorPoslije);
    }
}

// Two edits are needed to observe a refocus: the focus starts on the second, so finding it on the
// first shows that the check moved it. Both are owned by the form, which frees them.
class FormaProvjere : public TForm {
public:
    explicit FormaProvjere(TComponent* o) : TForm(o)
    {
        SetName("FormaProvjere");
        prvi = new TEdit(this);
        prvi->SetName("edPrvi");
        prvi->SetParent(this);
        prvi->TabStop = true;
        drugi = new TEdit(this);
        drugi->SetName("edDrugi");
        drugi->SetParent(this);
        drugi->TabStop = true;
    }
    TEdit* prvi;
    TEdit* drugi;
};

TEST_F(Unos, ChecksSayWhatIsWrongRefocusTheEditAndAbortSilently)
{
    FormaProvjere forma(nullptr);
    forma.Show();
    const struct {
        // The checks share one signature, so a plain function pointer lets one loop run them all.
        bool (*provjera)(TCustomEdit*);
        const char* lose;
        const char* poruka;
        const char* dobro;
        const char* poslije;
    } slucajevi[] = {
        {ProvjeriBroj, "12a", "Neispravan broj!", " 42 ", "42"},
        {ProvjeriUnos, "   ", "Neispravan unos!", " x ", "x"},
        {ProvjeriDatum, "31.02.2024", "Neispravan datum!", " 1.2.2024 ", "01.02.2024"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.poruka);
        forma.drugi->SetFocus();
        forma.prvi->SetText(s.lose);
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1, [](Tfm0003000Poruka& p) { EXPECT_EQ(p.Caption(), "Kontaro"); });
        // Set after the script but still in time: the lambda that compares the caption runs only
        // once the box is up.
        Application->Title = "Kontaro";
        // EAbort is the VCL's silent exception: it unwinds the caller without a second message
        // after the one already shown.
        EXPECT_THROW(s.provjera(forma.prvi), EAbort);
        EXPECT_EQ(forma.ActiveControl(), forma.prvi) << "the edit has the focus again";

        // Good input is also written back in tidy form: blanks are trimmed and 1.2.2024 is padded
        // to 01.02.2024.
        forma.prvi->SetText(s.dobro);
        EXPECT_TRUE(s.provjera(forma.prvi));
        EXPECT_EQ(forma.prvi->Text(), s.poslije);
    }
    // 2000 is divisible by 400 and so a leap year; 1900 is divisible by 100 but not by 400, so it
    // has no 29 February.
    EXPECT_TRUE(JeDatum(" 29.02.2000 "));
    EXPECT_FALSE(JeDatum("29.02.1900"));
}

TEST_F(Unos, ConversionsAndSmallHelpers)
{
    // The dot groups thousands and the comma starts the decimals, giving 1234.5678.
    EXPECT_EQ(TekstUIznos("1.234,5678"), Currency::FromRaw(12345678));
    EXPECT_EQ(TekstUIznos("1,23456"), Currency::FromRaw(12346)) << "rounded to four decimals";
    EXPECT_EQ(TekstUIznos("slova"), Currency());
    EXPECT_EQ(TekstUBroj("17"), 17);
    // A number with anything behind it counts as no number and gives 0, not the leading 17.
    EXPECT_EQ(TekstUBroj("17x"), 0);
    EXPECT_EQ(ZadnjiDanMjeseca(EncodeDate(2000, 2, 15)), EncodeDate(2000, 2, 29));
    EXPECT_EQ(ZadnjiDanMjeseca(EncodeDate(2023, 12, 5)), EncodeDate(2023, 12, 31));
    EXPECT_EQ(PrviDanMjeseca(EncodeDate(2023, 12, 5)), EncodeDate(2023, 12, 1));
    EXPECT_EQ(AkoOnda(true, 1, 2), Variant(1));
    EXPECT_EQ(AkoOnda(false, 1, 2), Variant(2));
    EXPECT_EQ(NullUPrazno(Variant::Null()), Variant(std::string()));
    EXPECT_EQ(NullUNulu(Variant::Null()), Variant(0));
    EXPECT_EQ(NullUNulu(Variant(5)), Variant(5));

    // Parts are trimmed and blank ones dropped. With false a leading sign is removed; with true it
    // is kept, and a part without one gets a plus, so 1200 becomes +1200.
    EXPECT_EQ(RastaviPopis("a; b; ;c", ';', false), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(RastaviPopis("-x;+y", ';', false), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(RastaviPopis("-x;+y", ';', true), (std::vector<std::string>{"-x", "+y"}));
    EXPECT_EQ(RastaviPopis("1200, -1201", ',', true), (std::vector<std::string>{"+1200", "-1201"}));
    EXPECT_TRUE(RastaviPopis("   ", ';', false).empty());
}

TEST_F(Unos, TheVersionIsWhatTheBuildStamped)
{
    const std::vector<int> v = VerzijaPrograma();
    // An ASSERT, because the lines below index four elements.
    ASSERT_EQ(v.size(), 4u);
    const std::string stamped =
        std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." + std::to_string(v[3]);
    EXPECT_EQ(stamped, KONTARO_STAMPED_VERSION);
}

TEST_F(Unos, WindowSizeAndFindingAWindow)
{
    struct Size {
        int screenWidth, screenHeight, mode, width, height;
    };
    // The step lies between 810 and 811 pixels. In mode 2 a width of 810 gives 664, which is 82 %
    // cut to whole pixels, and 811 gives 632, which is 78 %; the height falls from 75 % to 70 % of
    // 600.
    for (const Size& c : {Size{800, 600, 2, 656, 450},
                          Size{800, 600, 1, 544, 348},
                          Size{810, 600, 2, 664, 450},
                          Size{811, 600, 2, 632, 420},
                          Size{1024, 768, 1, 655, 407}}) {
        wintest::SetScreenSize(c.screenWidth, c.screenHeight);
        TForm forma(nullptr);
        VelicinaForme(&forma, c.mode);
        EXPECT_EQ(forma.Width(), c.width) << c.screenWidth << " x " << c.screenHeight << " mode " << c.mode;
        EXPECT_EQ(forma.Height(), c.height) << c.screenWidth << " x " << c.screenHeight << " mode " << c.mode;
    }
    {
        wintest::SetScreenSize(800, 600);
        TForm forma(nullptr);
        forma.SetBounds(0, 0, 300, 200);
        VelicinaForme(&forma, 3);
        EXPECT_EQ(forma.WindowState(), wsMaximized);
        EXPECT_EQ(forma.Width(), 300) << "maximising keeps the normal size";
    }
    wintest::SetScreenSize(0, 0);

    TForm prvi(nullptr), drugi(nullptr);
    drugi.SetName("fm1500100Partneri_1");
    // The forms are not passed in: the search goes by name among the forms that exist.
    EXPECT_TRUE(NadjiFormu("fm1500100Partneri", false)) << "a numbered second instance is found";
    prvi.SetName("fm1500300Konta");
    prvi.SetWindowState(wsMinimized);
    // The name matches regardless of case, and with true the window found is also shown and
    // brought back from its minimised state.
    EXPECT_TRUE(NadjiFormu("FM1500300KONTA", true));
    EXPECT_TRUE(prvi.Visible());
    EXPECT_NE(prvi.WindowState(), wsMinimized);
    EXPECT_FALSE(NadjiFormu("fm9999999Nema", true));
}
}  // namespace

}  // namespace kontaro
