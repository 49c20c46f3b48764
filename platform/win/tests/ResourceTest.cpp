// Resources written in C++ and what loads them: strings, bitmaps, icons,
// sounds; the clipboard; help.

#include "platform/win/tests/WinFixture.h"
#include "platform/win/LayerTexts.h"

#include "platform/testing/DesktopClipboard.h"
#include "platform/testing/ScratchDir.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Resources are registered at run time from tables and functions, then fetched with the Win32 load
// calls and judged by their length, size, pixels or bytes. MakeRedBitmap and Wave make the picture
// and the sound that the tests use. The sound and help tests read the requests recorded by
// wintest, and a DialogScript answers the message boxes that WinHelp shows. The clipboard tests
// open, fill and close the clipboard before they read it back. Tests that change the cursor, the
// program language or the environment set them again at their end, because these outlast a single
// test.
class ResourceTest : public WinTest {};

TEST_F(ResourceTest, StringTableLookups)
{
    RegisterStrings({{1, "Sorry, incorrect input. (format ex: MAY 8 1969)"}, {52, "Čćž"}});
    char buffer[256];
    // size is the room in the buffer with the closing zero, length the bytes returned without it.
    // With room for 6, "Sorry" fits as 5 and a zero. The letters of string 52 take two bytes each
    // in UTF-8: room for 4 leaves three bytes, and the second letter would need a fourth, so one
    // letter of 2 bytes remains.
    struct Case {
        UINT id;
        int size;
        int length;
        const char* text;
    };
    const Case cases[] = {
        {1, 256, 47, "Sorry, incorrect input. (format ex: MAY 8 1969)"},
        {1, 6, 5, "Sorry"},
        {52, 256, 6, "Čćž"},
        {52, 4, 2, "Č"},  // never half a letter
        {99, 256, 0, ""},
    };
    for (const Case& c : cases) {
        // Old contents are overwritten with x, so a missing zero or an untouched buffer shows.
        // Otherwise id 99 could pass on what an earlier case left.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(GetModuleHandle(nullptr), c.id, buffer, c.size), c.length) << c.id << "/" << c.size;
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST_F(ResourceTest, KeysByNumberAndByName)
{
    // A number can come packed in a pointer, as "#105" in text or as a plain integer, and the
    // three have to find the same resource. Names are compared without regard to case and stay
    // distinct from numbers.
    EXPECT_EQ(ResourceKey(MAKEINTRESOURCE(105)), ResourceKey(105));
    EXPECT_EQ(ResourceKey("#105"), ResourceKey(105));
    EXPECT_EQ(ResourceKey("idd_date"), ResourceKey("IDD_DATE"));
    EXPECT_FALSE(ResourceKey("IDD_DATE") == ResourceKey(105));
}

// Makes a picture 20 wide and 10 high, filled with red, and hands it to the caller. The bitmap is
// made to match the screen, because a new memory DC holds a monochrome one and a bitmap made to
// match that could not show red. It is taken out of the DC before the DC is deleted, so that it
// can be selected elsewhere later.
HBITMAP MakeRedBitmap()
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 10);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all{0, 0, 20, 10};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(memory, &all, red);
    DeleteObject(red);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

TEST_F(ResourceTest, TheDefaultSetCursorGivesTheClientAreaItsClassCursor)
{
    struct Case {
        const char* name;
        HCURSOR classCursor;
        HCURSOR after;  // the cursor after DefWindowProc's WM_SETCURSOR, from IDC_NO
    } cases[] = {{"CursorCross", LoadCursor(nullptr, IDC_CROSS), LoadCursor(nullptr, IDC_CROSS)},
                 {"CursorArrow", LoadCursor(nullptr, IDC_ARROW), LoadCursor(nullptr, IDC_ARROW)},
                 {"CursorNone", nullptr, LoadCursor(nullptr, IDC_NO)}};
    for (const Case& c : cases) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hCursor = c.classCursor;
        wc.lpszClassName = c.name;
        // A class name can be registered once, so each case brings its own.
        ASSERT_NE(RegisterClass(&wc), 0);
        HWND window = CreateWindow(c.name, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        // IDC_NO belongs to none of the classes, so it shows whether the default handling changed
        // the cursor. With a null class cursor it has to stay.
        SetCursor(LoadCursor(nullptr, IDC_NO));
        // The low word says that the pointer is over the client area, the part where the class
        // cursor applies.
        EXPECT_FALSE(SendMessage(window, WM_SETCURSOR, WPARAM(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(GetCursor(), c.after) << c.name;
        DestroyWindow(window);
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(ResourceTest, BitmapsIconsAndCursorsFromCode)
{
    RegisterBitmap("IDB_LOGO", MakeRedBitmap);
    // The drawing is 8 by 8 and the bitmap is asked for as 16 by 16. The pixel at (8, 8) read
    // below is blue only if the drawing was scaled up; at its own size it would end at 7.
    RegisterBitmapSvg("IDB_SVG",
                      "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                      "<rect width='8' height='8' fill='#0000ff'/></svg>",
                      16,
                      16);
    HBITMAP logo = LoadBitmap(GetModuleHandle(nullptr), "IDB_LOGO");
    ASSERT_NE(logo, nullptr);
    BITMAP info;
    ASSERT_NE(GetObject(logo, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 20);
    EXPECT_EQ(info.bmHeight, 10);
    // A loaded bitmap is deleted by the code that loaded it, unlike the icon further down.
    DeleteObject(logo);
    HBITMAP svg = LoadBitmap(GetModuleHandle(nullptr), "IDB_SVG");
    ASSERT_NE(svg, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, svg);
    EXPECT_EQ(GetPixel(memory, 8, 8), RGB(0, 0, 255));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(svg);
    EXPECT_EQ(LoadBitmap(GetModuleHandle(nullptr), "IDB_MISSING"), nullptr);

    RegisterIcon("IDI_GREAT", MakeRedBitmap);
    // The icon comes from the same function as the bitmap. It is not destroyed here, because a
    // second load gives the same shared handle.
    HICON icon = LoadIcon(GetModuleHandle(nullptr), "IDI_GREAT");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), "IDI_GREAT"), icon) << "icons are shared";
    EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_NE(LoadCursor(nullptr, IDC_WAIT), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);

    // DrawIcon puts the picture on a window DC.
    HDC screen = GetDC(nullptr);
    // The target is made to match the screen for its colours, then drawn on through a memory DC.
    HBITMAP target = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, target);
    EXPECT_TRUE(DrawIcon(dc, 5, 5, icon));
    // The icon starts at (5, 5), so this is the point five pixels inside it both ways.
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);

    // SetCursor returns the cursor that was set before, which may be null; the arrow is put back
    // in that case.
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    SetCursor(previous ? previous : LoadCursor(nullptr, IDC_ARROW));
}

// Builds a complete WAVE file in memory: 44 bytes of headings, then one byte for each sample. The
// first size field leaves out the 8 bytes before its end, hence 36 plus the samples. Wave(800) is
// 844 bytes long, a tenth of a second.
std::vector<std::uint8_t> Wave(int samples)
{
    // Appends a number with its lowest byte first, as the format wants it: 8000 becomes 40 1F 00
    // 00 in hexadecimal.
    auto le32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
    };
    std::vector<std::uint8_t> w{'R', 'I', 'F', 'F'};
    le32(w, std::uint32_t(36 + samples));
    for (char c : std::string("WAVEfmt ")) w.push_back(std::uint8_t(c));
    le32(w, 16);
    for (std::uint8_t b : {1, 0, 1, 0}) w.push_back(b);  // PCM, mono
    // Samples per second, then bytes per second. The two are equal because a sample is one byte on
    // one channel.
    le32(w, 8000);
    le32(w, 8000);
    for (std::uint8_t b : {1, 0, 8, 0}) w.push_back(b);  // block 1, 8 bits
    for (char c : std::string("data")) w.push_back(std::uint8_t(c));
    le32(w, std::uint32_t(samples));
    // Samples of 8 bits are unsigned around 128. The value changes between 88 and 168 after every
    // 8 samples, which gives a square wave of 500 Hz at this rate.
    for (int i = 0; i < samples; ++i) w.push_back(std::uint8_t(128 + ((i / 8) % 2 ? 40 : -40)));
    return w;
}

TEST_F(ResourceTest, SoundsPlayFromResourcesAndMemoryAndAreRecorded)
{
    RegisterSound("IDW_GREAT", [] { return Wave(800); });
    EXPECT_TRUE(PlaySound("IDW_GREAT", GetModuleHandle(nullptr), SND_RESOURCE | SND_SYNC));
    // As a program plays a WAVE resource from memory.
    HRSRC resource = FindResource(GetModuleHandle(nullptr), "IDW_GREAT", "WAVE");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, resource), 844u);
    HGLOBAL data = LoadResource(nullptr, resource);
    // The call gets a bare pointer and no length. The size field in the data, 836 here, plus 8
    // gives the 844 bytes expected in the record.
    EXPECT_TRUE(sndPlaySound(static_cast<LPCSTR>(LockResource(data)), SND_MEMORY | SND_SYNC));
    FreeResource(data);
    EXPECT_FALSE(PlaySound("IDW_NONE", nullptr, SND_RESOURCE | SND_NODEFAULT));
    EXPECT_EQ(FindResource(nullptr, "IDW_NONE", "WAVE"), nullptr);

    const auto& played = wintest::SoundRequests();
    // The three attempts to play are recorded, the failed one with 0 bytes; looking a resource up
    // adds no entry.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].name, "IDW_GREAT");
    EXPECT_EQ(played[0].bytes, 844u);
    EXPECT_EQ(played[1].name, "<memory>");
    EXPECT_EQ(played[1].bytes, 844u);
    EXPECT_EQ(played[2].bytes, 0u);
    EXPECT_TRUE(wintest::Beeps().empty()) << "SND_NODEFAULT: no beep for the missing sound";
}

TEST_F(ResourceTest, ClipboardTakesABitmap)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "open once";
    EmptyClipboard();
    // Once it is set, the bitmap belongs to the clipboard, so the test does not delete it.
    EXPECT_NE(SetClipboardData(CF_BITMAP, MakeRedBitmap()), nullptr);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle read back also stays the clipboard's. It is used before CloseClipboard and taken
    // out of the DC again.
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info;
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 20);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    CloseClipboard();
}

TEST_F(ResourceTest, ADibMadeOnRequestIsThisProgramsPictureToo)
{
    // A packed DIB of 4 x 2 green pixels, 24 bits, made when asked.
    struct Renderer : ClipboardRenderer {
        // Counts the pictures made, so the test can tell a question about a format from a request
        // for its data.
        int made = 0;
        HGLOBAL RenderFormat(UINT format) override
        {
            // Other formats are refused, so a CF_BITMAP has to be derived from the DIB.
            if (format != CF_DIB) return nullptr;
            ++made;
            BITMAPINFOHEADER header{};
            header.biSize = sizeof header;
            header.biWidth = 4;
            header.biHeight = 2;
            header.biPlanes = 1;
            header.biBitCount = 24;
            // Rows of a DIB are padded to a multiple of 4 bytes. Four pixels of 3 bytes make 12,
            // so no padding is needed, and the block is 40 + 2 * 12 = 64 bytes.
            const std::size_t rowBytes = 12, size = sizeof header + 2 * rowBytes;
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
            auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
            std::memcpy(bytes, &header, sizeof header);
            for (std::size_t i = 0; i < 2 * rowBytes; i += 3) {
                bytes[sizeof header + i] = 0;        // blue
                bytes[sizeof header + i + 1] = 200;  // green
                bytes[sizeof header + i + 2] = 0;    // red
            }
            return block;
        }
    };
    auto* renderer = new Renderer;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Null data promises the format without delivering it; the renderer set next makes the block
    // when somebody asks. Both follow EmptyClipboard, which clears what was offered before.
    SetClipboardData(CF_DIB, nullptr);
    SetClipboardRenderer(renderer);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    // CF_BITMAP was never set. It counts as available because it can be made from the promised
    // DIB.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(renderer->made, 0) << "asking whether there is one makes none";
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr) << "this program reads the picture it offers";
    BITMAP info;
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 200, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_NE(GetClipboardData(CF_DIB), nullptr);
    CloseClipboard();
    // The bitmap and the DIB were both asked for. Whether the first block serves the second
    // request is left open, so one or more is accepted.
    EXPECT_GE(renderer->made, 1);
}

TEST_F(ResourceTest, AnEnhancedMetafileGoesOutAsImageEmfAndComesInUnderEitherName)
{
    const std::string emf = "\x01\x00\x00\x00 an EMF's bytes";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, emf.size());
    std::memcpy(GlobalLock(block), emf.data(), emf.size());
    EXPECT_NE(SetClipboardData(CF_ENHMETAFILE, block), nullptr);
    CloseClipboard();
    EXPECT_EQ(DesktopClipboardBytes("image/emf"), emf);
    // Both names carry the same bytes, so a program that knows just one of them can still paste
    // the picture.
    EXPECT_EQ(DesktopClipboardBytes("image/x-emf"), emf);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));

    // Another program's, under the older name alone.
    auto* theirs = new QMimeData;
    // The length is given because the data contains zero bytes, at which a C string would end: 4
    // bytes and the 7 of " theirs" make 11.
    theirs->setData("image/x-emf", QByteArray("\x01\x00\x00\x00 theirs", 11));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(theirs);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The block taken belongs to the caller: it is read after the clipboard is closed and freed at
    // the end.
    HGLOBAL read = TakeClipboardData(CF_ENHMETAFILE);
    CloseClipboard();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(read)), GlobalSize(read)),
              std::string("\x01\x00\x00\x00 theirs", 11));
    GlobalFree(read);
}

TEST_F(ResourceTest, WinHelpOpensTheMappedPage)
{
    ScratchDir dir;
    dir.Write("index.html", "<html>contents</html>");
    dir.Write("date.html", "<html>date</html>");
    // Number 107 leads to a page that was written above, 100 to one that was not, for the failure
    // further down.
    RegisterHelpFile("ritmex.hlp",
                     HelpFile{.folder = dir.Path(),
                              .contentsPage = "index.html",
                              .searchPage = "",
                              .contexts = {{107, "date.html"}, {100, "gone.html"}}});
    // The file was registered in small letters, so this call also checks that its name is found
    // regardless of case.
    EXPECT_TRUE(WinHelp(nullptr, "RITMEX.HLP", HELP_CONTEXT, 107));
    EXPECT_TRUE(WinHelp(nullptr, "ritmex.hlp", HELP_CONTENTS, 0));
    EXPECT_TRUE(WinHelp(nullptr, "ritmex.hlp", HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>("")));
    EXPECT_TRUE(WinHelp(nullptr, "ritmex.hlp", HELP_QUIT, 0));
    const auto& asked = wintest::HelpRequests();
    // HELP_QUIT opens no page, but it is recorded like the other requests.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].page, dir.File("date.html"));
    EXPECT_EQ(asked[1].page, dir.File("index.html"));
    EXPECT_EQ(asked[2].page, dir.File("index.html"));
    EXPECT_EQ(asked[3].command, HELP_QUIT);

    // The expected message has to be in the script before the call that shows it, because WinHelp
    // returns only after the box is answered.
    DialogScript script;
    script.ExpectMessage("The topic 100 does not exist in the help.").Answer(IDOK);
    EXPECT_FALSE(WinHelp(nullptr, "ritmex.hlp", HELP_CONTEXT, 100)) << "a page missing on disk";
    script.ExpectMessage("The help is not installed on this computer, so the contents cannot be shown.").Answer(IDOK);
    // No help was registered under this name, so the message speaks of the whole help and not of a
    // missing topic.
    EXPECT_FALSE(WinHelp(nullptr, "C:\\PROGRAM\\help\\other.hlp", HELP_CONTENTS, 0));
}

// A program whose help is not installed says so in its own language, names
// what was asked for and shows no path of the help file.
TEST_F(ResourceTest, HelpThatIsNotInstalledIsToldInTheProgramsLanguage)
{
    // The meaning of data depends on command: a topic number for HELP_CONTEXT, a pointer to a
    // keyword for HELP_KEY, nothing for HELP_CONTENTS. The message has to name the topic in the
    // form in which it was asked for.
    struct Case {
        UiLanguage language;
        UINT command;
        ULONG_PTR data;
        const char* text;
    };
    const Case cases[] = {
        {UiLanguage::Croatian,
         HELP_CONTEXT,
         150080300,
         "Pomoć nije instalirana na ovom računalu, pa se ne može prikazati tema 150080300."},
        {UiLanguage::Croatian,
         HELP_KEY,
         reinterpret_cast<ULONG_PTR>("Dovaraza20"),
         "Pomoć nije instalirana na ovom računalu, pa se ne može prikazati tema Dovaraza20."},
        {UiLanguage::Croatian,
         HELP_CONTENTS,
         0,
         "Pomoć nije instalirana na ovom računalu, pa se ne može prikazati sadržaj pomoći."},
        {UiLanguage::English,
         HELP_CONTEXT,
         105,
         "The help is not installed on this computer, so the topic 105 cannot be shown."},
    };
    for (const Case& c : cases) {
        SetProgramLanguage(c.language);
        DialogScript script;
        // Each round has its own script, so a message left over from one case cannot answer the
        // next. The text is compared as a whole, which also rules out a path in it.
        script.Expect({.kind = "message", .titleContains = c.language == UiLanguage::Croatian ? "Pomoć" : "Help"})
            .Do([&c](const ModalQuestion& q) {
                EXPECT_EQ(q.text, c.text);
                return ModalAnswer{.result = IDOK};
            });
        EXPECT_FALSE(WinHelp(nullptr, "C:\\PROGRAM\\help\\kontaro.hlp", c.command, c.data));
    }
    // The language holds for the whole process, so it is set to English for the tests that follow.
    SetProgramLanguage(UiLanguage::English);
}

TEST_F(ResourceTest, TheHelpFolderIsTheOneTheSettingNamesElseHelpBesideTheProgram)
{
    ::unsetenv("DESK_TEST_HELP_DIR");
    char program[4096] = {};
    GetModuleFileName(nullptr, program, sizeof program);
    // The expected folder is worked out from the path of the running test program, so the test
    // does not depend on where it was built.
    EXPECT_EQ(HelpFolderOf("DESK_TEST_HELP_DIR"), (std::filesystem::path(program).parent_path() / "help").string());
    ::setenv("DESK_TEST_HELP_DIR", "", 1);
    EXPECT_EQ(HelpFolderOf("DESK_TEST_HELP_DIR"), (std::filesystem::path(program).parent_path() / "help").string())
        << "an empty setting names none";
    ::setenv("DESK_TEST_HELP_DIR", "/srv/pages", 1);
    // The folder named by the setting comes back as it was written; the test does not create it.
    EXPECT_EQ(HelpFolderOf("DESK_TEST_HELP_DIR"), "/srv/pages");
    ::unsetenv("DESK_TEST_HELP_DIR");
}

}  // namespace
