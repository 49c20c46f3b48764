// The Graphics Browser used as a person would, with real clicks: it lists the
// generated libraries of a scratch program folder after it shows, lists the
// chosen library's graphics sorted with "No Graphic" last, previews and hands
// back the clicked graphic, hands back none for "No Graphic", ends a long
// listing on Stop Search, and Cancel hands back nothing; "Other Libraries..."
// asks again for a file of another kind and for one that is no library, adds
// a library or moves to one already listed; a disc put in and taken out
// while it is open adds and drops its libraries; a library in use asks
// "Retry" or "Cancel". Words typed into the keyword edit search the graphics
// by name and keyword.

#include "pagora/art/Palettes.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/dialogs/GraphicsBrowserDlg.h"
#include "pagora/dialogs/tests/DialogsTestSupport.h"
#include "pagora/dialogs/tests/LockHolder.h"
#include "pagora/dialogs/tests/input/BrowsingDialogTest.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string AsText(const artlib::Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class GraphicsBrowserDlgTest : public BrowsingDialogTest {
protected:
    GraphicsBrowserDlgTest() : BrowsingDialogTest(dialog_, "Graphics Browser", "The Quirell Nesbrik") {}
    void SetUp() override
    {
        BrowsingDialogTest::SetUp();
        ExtraGraphicsLibraries().clear();
        InitPalettes();
        RegisterGraphicsBrowser();
        artlib::RandomOptions options;
        options.graphics = 3;
        options.recordsPerGraphic = 3;
        square_ = artlib::RandomLibrary(21, options);
        square_.displayName = "The Quirell Clips";
        artlib::Library row = artlib::RandomLibrary(22, options);
        row.typeLetters = "XOD";
        row.displayName = "Borders";
        dir_.Write("LIBS/CLIPS.VYM", AsText(artlib::WriteLibrary(square_)));
        dir_.Write("LIBS/BORDERS.XOD", AsText(artlib::WriteLibrary(row)));
        dialog_.sources.programFolder = "C:\\PROGRAM\\";
        dialog_.shape = 0;
    }
    void TearDown() override
    {
        ExtraGraphicsLibraries().clear();
        DestroyPalettes();
        BrowsingDialogTest::TearDown();
    }
    std::vector<std::string> Graphics() const { return Items(IDC_GB_GRAPHICS, LB_GETCOUNT, LB_GETTEXT); }
    bool Listed() const { return !dialog_.searching && !Graphics().empty(); }
    // The step once the graphic list is built. A step may run inside the
    // dialog's own message pump while it lists, so it looks and comes back.
    void WhenListed(std::function<void()> step, int tries = 400)
    {
        realinput::When("Graphics Browser", [this, step, tries] {
            if (Listed() || tries == 0)
                step();
            else
                WhenListed(step, tries - 1);
        });
    }
    std::vector<std::string> Libraries() const { return Items(IDC_GB_LIBRARIES, CB_GETCOUNT, CB_GETLBTEXT); }
    std::string SelectedLibrary() const { return SelectedItem(IDC_GB_LIBRARIES); }
    int SelectedShape() const { return int(::SendDlgItemMessage(dialog_.m_hWnd, IDC_GB_SHAPES, CB_GETCURSEL, 0, 0)); }
    // The step once the graphic list shows these names (a listing done).
    void WhenShowing(std::vector<std::string> names, std::function<void()> step)
    {
        WhenTrue([this, names] { return Listed() && Graphics() == names; }, step);
    }
    // The library list clicked open and an entry taken with a key ("End"
    // for "Other Libraries...", "Home" for "All Libraries") and Return.
    void ChooseLibraryByKey(const std::string& key)
    {
        RECT r{};
        HWND combo = ::GetDlgItem(dialog_.m_hWnd, IDC_GB_LIBRARIES);
        ::GetWindowRect(combo, &r);
        POINT at{(r.left + r.right) / 2, r.top + 6};  // on the closed box, above where its list drops
        ::ScreenToClient(dialog_.m_hWnd, &at);
        realinput::ClickAt(at.x, at.y);
        realinput::Key(key + " Return");
    }
    // A file named in the file dialog, typed over its name field.
    static void OpenTyped(const std::string& path)
    {
        realinput::When("Open", [path] {
            realinput::Key("Ctrl+A");
            realinput::Type(path);
            realinput::Key("Return");
        });
    }
    static std::vector<std::string> NamesOf(const artlib::Library& library)
    {
        std::vector<std::string> names;
        for (const artlib::Graphic& graphic : library.graphics) names.push_back(graphic.name);
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return graphicsbrowser::ListLess(a, b);
        });
        return names;
    }
    static std::vector<std::string> WithNoGraphic(std::vector<std::string> names)
    {
        names.push_back("No Graphic");
        return names;
    }
    static artlib::Library MakeLibrary(std::uint32_t seed, const std::string& letters, const std::string& name)
    {
        artlib::RandomOptions options;
        options.graphics = 3;
        options.recordsPerGraphic = 2;
        artlib::Library library = artlib::RandomLibrary(seed, options);
        library.typeLetters = letters;
        library.displayName = name;
        return library;
    }

    std::vector<std::string> SortedNames() const
    {
        std::vector<std::string> names;
        for (const artlib::Graphic& graphic : square_.graphics) names.push_back(graphic.name);
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return graphicsbrowser::ListLess(a, b);
        });
        return names;
    }

    std::string Status() const { return Text(IDC_GB_STATUS); }
    // A library of 400 graphics, the program's own: long enough to list that
    // a stop or a new choice meets the listing running.
    void WriteBigLibrary()
    {
        artlib::RandomOptions options;
        options.graphics = 400;
        options.recordsPerGraphic = 2;
        artlib::Library big = artlib::RandomLibrary(23, options);
        big.displayName = "The Quirell Big";
        dir_.Write("LIBS/BIG.VYM", AsText(artlib::WriteLibrary(big)));
        dialog_.productName = "The Quirell Big";
    }
    // The square library with named graphics and keywords ("Red Car" and
    // "Blue Car" share theirs).
    void WriteNamedLibrary(int graphics = 4)
    {
        artlib::RandomOptions options;
        options.graphics = graphics;
        options.recordsPerGraphic = 2;
        options.keywords = false;
        square_ = artlib::RandomLibrary(24, options);
        square_.displayName = "The Quirell Clips";
        const char* names[] = {"Apple Tree", "Red Car", "Blue Car", "Tree House"};
        for (int i = 0; i < graphics; ++i) {
            square_.graphics[std::size_t(i)].name = i < 4 ? names[i] : "Boat " + std::to_string(i);
            square_.graphics[std::size_t(i)].keywordId = i == 2 ? 11u : std::uint32_t(10 + i);
        }
        square_.keywords = {{10, "fruit garden"}, {11, "vehicle red"}, {13, "home"}, {11, "vehicle again"}};
        for (int i = 4; i < graphics; ++i) square_.keywords.push_back({std::uint32_t(10 + i), "boat sea"});
        dir_.Write("LIBS/CLIPS.VYM", AsText(artlib::WriteLibrary(square_)));
    }

    artlib::Library square_;
    CBGraphicsBrowserDlg dialog_;
};

TEST_F(GraphicsBrowserDlgTest, AClickedGraphicIsPreviewedAndHandedBackWithItsLibrary)
{
    const std::vector<std::string> names = SortedNames();
    WhenListed([&] {
        ASSERT_TRUE(Listed());
        std::vector<std::string> expected = names;
        expected.push_back("No Graphic");
        EXPECT_EQ(Graphics(), expected);
        char status[64] = {};
        ::GetDlgItemText(dialog_.m_hWnd, IDC_GB_STATUS, status, sizeof status);
        EXPECT_STREQ(status, "3 Graphics Found");
        EXPECT_FALSE(realinput::IsEnabled("Prev"));
        realinput::Click(names[1]);
        EXPECT_TRUE(realinput::IsEnabled("Prev"));
        EXPECT_TRUE(realinput::IsEnabled("Next"));
        EXPECT_NE(dialog_.preview, nullptr);
        realinput::Click("OK");
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    ASSERT_NE(dialog_.result, nullptr);
    EXPECT_EQ(dialog_.resultName, names[1]);
    EXPECT_EQ(dialog_.resultLibrary, "C:\\PROGRAM\\LIBS\\CLIPS.VYM");
    EXPECT_EQ(dialog_.shape, 0);
    EXPECT_EQ(dialog_.preview, nullptr);
    delete dialog_.result;
}

TEST_F(GraphicsBrowserDlgTest, NoGraphicDisablesNextAndOkHandsBackNone)
{
    WhenListed([&] {
        ASSERT_TRUE(Listed());
        realinput::Click("No Graphic");
        EXPECT_FALSE(realinput::IsEnabled("Next"));
        EXPECT_TRUE(realinput::IsEnabled("Prev"));
        realinput::Click("Prev");
        EXPECT_TRUE(realinput::IsEnabled("Next"));
        realinput::Click("Next");
        realinput::Click("OK");
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.result, nullptr);
    EXPECT_TRUE(dialog_.resultLibrary.empty());
    EXPECT_TRUE(dialog_.resultName.empty());
}

TEST_F(GraphicsBrowserDlgTest, CancelHandsBackNothing)
{
    dialog_.presetGraphic = SortedNames()[2];
    WhenListed([&] {
        ASSERT_TRUE(Listed() && dialog_.preview);
        const int selection = int(::SendDlgItemMessage(dialog_.m_hWnd, IDC_GB_GRAPHICS, LB_GETCURSEL, 0, 0));
        EXPECT_EQ(selection, 2);
        realinput::Click("Cancel");
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog_.result, nullptr);
    EXPECT_EQ(dialog_.preview, nullptr);
}

TEST_F(GraphicsBrowserDlgTest, StopSearchEndsALongListingAfterTheCurrentGraphic)
{
    WriteBigLibrary();
    std::size_t atStop = 0;
    std::function<void(int)> whenListing = [&](int tries) {
        realinput::When("Graphics Browser", [&, tries] {
            if (!(dialog_.searching && Graphics().size() >= 20) && tries > 0) return whenListing(tries - 1);
            EXPECT_FALSE(realinput::IsEnabled("OK"));
            EXPECT_FALSE(realinput::IsEnabled("Cancel"));
            EXPECT_FALSE(realinput::IsEnabled("Help"));
            // The animation stands in the preview's place while it lists.
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog_.m_hWnd, IDC_GB_ANIMATION)));
            EXPECT_TRUE(dialog_.animation.Playing());
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog_.m_hWnd, IDC_GB_PREVIEW)));
            atStop = Graphics().size();
            realinput::Click("Stop Search");
        });
    };
    whenListing(2000);
    WhenListed([&] {
        const std::vector<std::string> shown = Graphics();
        EXPECT_GE(shown.size(), atStop + 1);
        EXPECT_LE(shown.size(), atStop + 2);  // the graphic being added, then "No Graphic"
        EXPECT_LT(shown.size(), 401u);
        EXPECT_EQ(shown.back(), "No Graphic");
        EXPECT_TRUE(realinput::IsEnabled("Start Search"));
        EXPECT_TRUE(realinput::IsEnabled("OK"));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog_.m_hWnd, IDC_GB_ANIMATION)));
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog_.m_hWnd, IDC_GB_PREVIEW)));
        realinput::Click("Cancel");
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    EXPECT_GE(atStop, 20u);
}

TEST_F(GraphicsBrowserDlgTest, OtherLibrariesAsksAgainUntilALibraryIsChosenAndAddsIt)
{
    const artlib::Library frames = MakeLibrary(31, "XOD", "Frames");
    dir_.Write("elsewhere/FRAMES.XOD", AsText(artlib::WriteLibrary(frames)));
    dir_.Write("elsewhere/NOTES.TXT", "notes");
    dir_.Write("elsewhere/JUNK.VYM", std::string(300, 'j'));
    WhenShowing(WithNoGraphic(SortedNames()), [&] {
        EXPECT_EQ(SelectedLibrary(), "The Quirell Clips");
        OpenTyped(dir_.File("elsewhere/NOTES.TXT"));
        Answer("The Quirell Nesbrik does not support files of this type.", "OK");
        OpenTyped(dir_.File("elsewhere/JUNK.VYM"));
        Answer("Invalid Library File.", "OK");
        OpenTyped(dir_.File("elsewhere/FRAMES.XOD"));
        WhenShowing(WithNoGraphic(NamesOf(frames)), [&] {
            EXPECT_EQ(SelectedShape(), 1);  // the shape of the file chosen
            EXPECT_EQ(Libraries(),
                      (std::vector<std::string>{"All Libraries", "Frames", "Borders", "Other Libraries..."}));
            EXPECT_EQ(SelectedLibrary(), "Frames");
            realinput::Click(NamesOf(frames)[0]);
            realinput::Click("OK");
        });
        ChooseLibraryByKey("End");
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    ASSERT_NE(dialog_.result, nullptr);
    delete dialog_.result;
    EXPECT_EQ(dialog_.resultLibrary, dir_.File("elsewhere/FRAMES.XOD"));
    EXPECT_EQ(dialog_.shape, 1);
    // Every later browser of the session lists it too.
    EXPECT_EQ(ExtraGraphicsLibraries(), std::vector<std::string>{dir_.File("elsewhere/FRAMES.XOD")});
}

TEST_F(GraphicsBrowserDlgTest, OtherLibrariesOnALibraryListedUnderItsNameOnlyMovesTheSelection)
{
    dir_.Write("elsewhere/COPY.VYM", AsText(artlib::WriteLibrary(square_)));  // "The Quirell Clips" again
    dialog_.shape = 3;
    WhenShowing({"No Graphic"}, [&] {  // no library of the program's own
        EXPECT_EQ(SelectedLibrary(), "Nesbrik Graphics");
        OpenTyped(dir_.File("elsewhere/COPY.VYM"));
        WhenShowing(WithNoGraphic(SortedNames()), [&] {
            EXPECT_EQ(SelectedShape(), 0);
            EXPECT_EQ(Libraries(),
                      (std::vector<std::string>{"All Libraries", "The Quirell Clips", "Other Libraries..."}));
            EXPECT_EQ(SelectedLibrary(), "The Quirell Clips");
            realinput::Click("Cancel");
        });
        ChooseLibraryByKey("End");
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    EXPECT_TRUE(ExtraGraphicsLibraries().empty());
    for (const std::string& library : dialog_.libraries) EXPECT_NE(library, dir_.File("elsewhere/COPY.VYM"));
}

TEST_F(GraphicsBrowserDlgTest, OtherLibrariesCancelledGoesBackToTheProgramsOwnLibrary)
{
    dialog_.shape = 3;
    WhenShowing({"No Graphic"}, [&] {
        realinput::When("Open", [] { realinput::Click("Cancel"); });
        WhenTrue([&] { return Listed() && SelectedLibrary() == "The Quirell Clips"; },
                 [&] {
                     EXPECT_EQ(Graphics(), WithNoGraphic(SortedNames()));
                     realinput::Click("Cancel");
                 });
        ChooseLibraryByKey("End");
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
}

TEST_F(GraphicsBrowserDlgTest, ADiscPutInAddsItsLibrariesAndTakenOutDropsThemKeepingTheChoice)
{
    UseCdDriveE(dialog_.sources);
    const artlib::Library animals = MakeLibrary(41, "VYM", "Animals");
    std::vector<std::string> all = SortedNames();
    for (const std::string& name : NamesOf(animals)) all.push_back(name);
    std::sort(all.begin(), all.end(), graphicsbrowser::ListLess);
    WhenShowing(WithNoGraphic(SortedNames()), [&] {
        dir_.Write("drives/e/LIBS/ANIMALS.VYM", AsText(artlib::WriteLibrary(animals)));
        EXPECT_EQ(wintest::CheckMedia(), 1);
        EXPECT_EQ(Libraries(),
                  (std::vector<std::string>{"All Libraries", "Animals", "The Quirell Clips", "Other Libraries..."}));
        EXPECT_EQ(SelectedLibrary(), "The Quirell Clips");
        WhenShowing(WithNoGraphic(all), [&] {
            EXPECT_EQ(SelectedLibrary(), "All Libraries");
            realinput::Click(NamesOf(animals)[1]);
            EXPECT_EQ(dialog_.resultLibrary, "E:\\LIBS\\ANIMALS.VYM");
            std::filesystem::remove_all(dir_.File("drives/e/LIBS"));
            EXPECT_EQ(wintest::CheckMedia(), 1);
            EXPECT_EQ(Libraries(),
                      (std::vector<std::string>{"All Libraries", "The Quirell Clips", "Other Libraries..."}));
            EXPECT_EQ(SelectedLibrary(), "All Libraries");
            // The graphics of the disc leave the list; those left still preview.
            WhenShowing(WithNoGraphic(SortedNames()), [&] {
                realinput::Click(SortedNames()[0]);
                EXPECT_NE(dialog_.preview, nullptr);
                realinput::Click("OK");
            });
        });
        ChooseLibraryByKey("Home");
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    ASSERT_NE(dialog_.result, nullptr);
    delete dialog_.result;
    EXPECT_EQ(dialog_.resultLibrary, "C:\\PROGRAM\\LIBS\\CLIPS.VYM");
}

TEST_F(GraphicsBrowserDlgTest, ALibraryInUseAsksRetryUntilItIsFreeAndCancelLeavesItOut)
{
    dialogstest::LockHolder holder(dir_.File("LIBS/CLIPS.VYM"), dialogstest::LockHolder::kWriteLock);
    ASSERT_TRUE(holder.Locked());
    const std::string inUse = "The file you are trying to access is in use.  Press Retry to try again.";
    Answer(inUse, "Retry");                             // still locked: asked again
    Answer(inUse, "Retry", [&] { holder.Release(); });  // the writer let go
    WhenShowing(WithNoGraphic(SortedNames()), [&] { realinput::Click("Cancel"); });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);

    dialogstest::LockHolder again(dir_.File("LIBS/CLIPS.VYM"), dialogstest::LockHolder::kExclusiveFlock);
    ASSERT_TRUE(again.Locked());
    CBGraphicsBrowserDlg second;
    second.sources = dialog_.sources;
    second.shape = 0;
    Answer(inUse, "Cancel");
    auto listedNone = [&] {
        return !second.searching && ::SendDlgItemMessage(second.m_hWnd, IDC_GB_GRAPHICS, LB_GETCOUNT, 0, 0) == 1;
    };
    WhenTrue(listedNone, [&] {
        char first[64] = {};
        ::SendDlgItemMessage(second.m_hWnd, IDC_GB_LIBRARIES, CB_GETLBTEXT, 1, LPARAM(first));
        EXPECT_STREQ(first, "Other Libraries...");  // the library in use is left out
        realinput::Click("Cancel");
    });
    ASSERT_EQ(second.DoModal(), IDCANCEL);
}

// The preview as it shows: the box of a square, a row and a column library
// centred in the frame, the graphic drawn inside it and nothing outside;
// around a row's or a column's box the button face.
TEST_F(GraphicsBrowserDlgTest, ThePreviewDrawsInsideTheBoxOfItsLibrarysShape)
{
    dir_.Write("LIBS/POSTS.QIW", AsText(artlib::WriteLibrary(MakeLibrary(51, "QIW", "Posts"))));
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), face = ::GetSysColor(COLOR_BTNFACE);
    for (int kind : {0, 1, 2}) {
        CBGraphicsBrowserDlg dialog;
        dialog.sources = dialog_.sources;
        dialog.shape = kind;
        int drawn = 0, strayOutside = 0, wrongAround = 0;
        COLORREF edge = CLR_INVALID;
        auto listed = [&] {
            return !dialog.searching && ::SendDlgItemMessage(dialog.m_hWnd, IDC_GB_GRAPHICS, LB_GETCOUNT, 0, 0) > 1;
        };
        WhenTrue(listed, [&] {
            HWND frame = ::GetDlgItem(dialog.m_hWnd, IDC_GB_PREVIEW);
            RECT client{};
            ::GetClientRect(frame, &client);
            const graphicsbrowser::PreviewBox box = graphicsbrowser::PreviewBoxIn(client.right, client.bottom, kind);
            // Each graphic of the library chosen by hand in turn (Next).
            for (int shown = 0; shown < 3; ++shown) {
                if (shown > 0) realinput::Click("Next");
                ASSERT_NE(dialog.preview, nullptr);
                // What the frame shows: its surface, else the control rendered once.
                HBITMAP shot =
                    wintest::WindowPixel(frame, 0, 0) == CLR_INVALID ? wintest::CaptureWindow(frame) : nullptr;
                auto pixel = [&](int x, int y) {
                    return shot ? dialogstest::BitmapPixel(shot, x, y) : wintest::WindowPixel(frame, x, y);
                };
                int drawnHere = 0;
                for (int y = 1; y < client.bottom - 1; ++y)
                    for (int x = 1; x < client.right - 1; ++x) {
                        const COLORREF c = pixel(x, y);
                        const bool inside =
                            x > box.left && x < box.left + box.width - 1 && y > box.top && y < box.top + box.height - 1;
                        const bool outside =
                            x < box.left || x >= box.left + box.width || y < box.top || y >= box.top + box.height;
                        if (inside && c != white) ++drawnHere;
                        if (outside && c != (kind == 0 ? white : face)) ++wrongAround;
                        if (outside && c != white && c != face && c != black) ++strayOutside;
                    }
                drawn = std::max(drawn, drawnHere);
                // A row's or a column's box is framed: its left edge half-way down.
                if (kind != 0) edge = pixel(box.left, box.top + box.height / 2);
                if (shot) ::DeleteObject(shot);
            }
            realinput::Click("Cancel");
        });
        ASSERT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_GT(drawn, 20) << "kind " << kind;
        EXPECT_EQ(wrongAround, 0) << "kind " << kind;
        EXPECT_EQ(strayOutside, 0) << "kind " << kind;
        if (kind != 0) {
            EXPECT_EQ(edge, black) << "kind " << kind;
        }
    }
}

// Another library chosen while a long listing runs: the listing stops and
// the list is made for the library chosen (not left half of the old one's).
TEST_F(GraphicsBrowserDlgTest, ALibraryChosenDuringAListingIsListedInstead)
{
    WriteBigLibrary();
    bool chose = false;
    WhenTrue([&] { return dialog_.searching && Graphics().size() >= 20; },
             [&] {
                 EXPECT_EQ(SelectedLibrary(), "The Quirell Big");
                 chose = true;
                 WhenShowing(WithNoGraphic(SortedNames()), [&] {
                     EXPECT_EQ(SelectedLibrary(), "The Quirell Clips");
                     EXPECT_EQ(Graphics(), WithNoGraphic(SortedNames()));
                     realinput::Click("Cancel");
                 });
                 ChooseLibraryByKey("End Up");  // "The Quirell Clips", above "Other Libraries..."
             });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    EXPECT_TRUE(chose);
}

}  // namespace

TEST_F(GraphicsBrowserDlgTest, TypedWordsFindGraphicsByNameAndKeywordEachOnce)
{
    WriteNamedLibrary();
    const std::vector<std::string> all{"Apple Tree", "Blue Car", "Red Car", "Tree House", "No Graphic"};
    WhenListed([&] {
        EXPECT_FALSE(realinput::IsEnabled("Clear Search"));
        ClickControl(IDC_GB_KEYWORD_EDIT);
        realinput::Type("  garden   vehicle ");
        WhenTrue([&] { return realinput::IsEnabled("Clear Search"); },
                 [&] {
                     realinput::Click("Start Search");
                     WhenShowing({"Apple Tree", "Blue Car", "Red Car", "No Graphic"}, [&] {
                         EXPECT_EQ(dialog_.query, "garden OR vehicle");
                         EXPECT_EQ(Status(), "3 Graphics Found");
                         // All words must match: only the two cars hold "red" and "vehicle".
                         // From the edit, Tab to the "Match any" box and Down to "Match all".
                         ClickControl(IDC_GB_KEYWORD_EDIT);
                         realinput::Key("Tab Down");
                         ClickControl(IDC_GB_KEYWORD_EDIT);
                         realinput::Key("Ctrl+A");
                         realinput::Type("red vehicle");
                         realinput::Key("Return");  // Enter in the edit searches; the dialog stays open
                         WhenShowing({"Blue Car", "Red Car", "No Graphic"}, [&] {
                             EXPECT_EQ(dialog_.query, "red AND vehicle");
                             EXPECT_EQ(Status(), "2 Graphics Found");
                             realinput::Click("Clear Search");  // lists every graphic again
                             WhenShowing(all, [&] {
                                 EXPECT_TRUE(dialog_.keywords.empty());
                                 EXPECT_FALSE(realinput::IsEnabled("Clear Search"));
                                 realinput::Click("Cancel");
                             });
                         });
                     });
                 });
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    ExpectSearchFreed();
}

TEST_F(GraphicsBrowserDlgTest, ASearchThatFindsNothingSaysSoAndListsNoGraphicAlone)
{
    WriteNamedLibrary();
    WhenListed([&] {
        ClickControl(IDC_GB_KEYWORD_EDIT);
        realinput::Type("submarine");
        realinput::Click("Start Search");
        Answer("No Graphic Found.", "OK");
        WhenTrue([&] { return Listed() && Graphics() == std::vector<std::string>{"No Graphic"}; },
                 [&] {
                     EXPECT_EQ(Status(), "0 Graphics Found");
                     realinput::Click("Cancel");
                 });
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
}

TEST_F(GraphicsBrowserDlgTest, StopSearchEndsALongSearchAfterTheCurrentGraphic)
{
    WriteNamedLibrary(600);
    std::size_t atStop = 0;
    WhenListed([&] {
        ClickControl(IDC_GB_KEYWORD_EDIT);
        realinput::Type("boat");
        realinput::Click("Start Search");
        WhenTrue([&] { return dialog_.searching && Graphics().size() >= 20; },
                 [&] {
                     EXPECT_FALSE(realinput::IsEnabled("OK"));
                     EXPECT_FALSE(realinput::IsEnabled("Keywords..."));
                     atStop = Graphics().size();
                     realinput::Click("Stop Search");
                     WhenTrue([&] { return Listed(); },
                              [&] {
                                  const std::vector<std::string> shown = Graphics();
                                  EXPECT_LE(shown.size(), atStop + 2);
                                  EXPECT_EQ(shown.back(), "No Graphic");
                                  EXPECT_TRUE(realinput::IsEnabled("OK"));
                                  realinput::Click("Cancel");
                              });
                 });
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    EXPECT_GE(atStop, 20u);
    EXPECT_EQ(LiveSearchNetworks(), 0u);
}
