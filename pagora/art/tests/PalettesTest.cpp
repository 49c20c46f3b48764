// The colour table, the two palettes built from it and TintColor.

#include "pagora/art/Palettes.h"

#include "platform/testing/OffscreenApp.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Leaves out peFlags, which is why the tests compare the flags separately.
COLORREF ColourOf(const PALETTEENTRY& e)
{
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

TEST(ColourTable, HoldsTheSystemColoursAtBothEndsAndTheProgramsOwnBetween)
{
    struct Case {
        int index;
        COLORREF colour;
        BYTE flags;
    };
    // The rows sample both sides of each border: entries 0 to 9 and 246 to 255 are expected with
    // flags 0, those between with 4. Entry 136 is black like entry 0, and only its flags differ.
    const Case cases[] = {
        {0, RGB(0, 0, 0), 0},
        {7, RGB(0xC0, 0xC0, 0xC0), 0},
        {10, RGB(0xFD, 0xFD, 0xFD), 4},
        {16, RGB(0xDE, 0, 0), 4},
        {55, RGB(0xFF, 0xE7, 0x42), 4},
        {113, RGB(0xB5, 0x21, 0xB5), 4},
        {136, RGB(0, 0, 0), 4},
        {193, RGB(0x94, 0x39, 0xA5), 4},
        {245, RGB(0x18, 0x18, 0x18), 4},
        {246, RGB(0xFF, 0xFB, 0xF0), 0},
        {247, RGB(0xA0, 0xA0, 0xA4), 0},
        {255, RGB(0xFF, 0xFF, 0xFF), 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(ColourOf(ProgramColourTable()[k.index]), k.colour) << k.index;
        EXPECT_EQ(ProgramColourTable()[k.index].peFlags, k.flags) << k.index;
    }
}

TEST(Palettes, AreEmptyUntilStartUpThenHoldTheTableWithTheUsersFaceAndWindowColours)
{
    EnsureOffscreenApp();
    // The palettes are shared by the process and may already have been built, so they are
    // destroyed first to make the empty state certain.
    DestroyPalettes();
    EXPECT_EQ(ProgramPalette().GetSafeHandle(), nullptr);
    EXPECT_EQ(ImagePalette().GetSafeHandle(), nullptr);

    const INT which[] = {COLOR_3DFACE, COLOR_WINDOW};
    // These colours are unlike the table's own entries 8 and 9, so a palette that merely copied
    // the table would fail.
    const COLORREF scheme[] = {RGB(212, 208, 200), RGB(250, 250, 240)};
    const COLORREF before[] = {GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_WINDOW)};
    ASSERT_TRUE(SetSysColors(2, which, scheme));
    InitPalettes();
    // The user's colours go back at once, before any assertion can leave the test early. The
    // checks below then also show that the palettes keep the colours read in InitPalettes.
    SetSysColors(2, which, before);

    for (CPalette* palette : {&ProgramPalette(), &ImagePalette()}) {
        ASSERT_NE(palette->GetSafeHandle(), nullptr);
        ASSERT_EQ(palette->GetEntryCount(), 256);
        std::vector<PALETTEENTRY> entries(256);
        palette->GetPaletteEntries(0, 256, entries.data());
        EXPECT_EQ(ColourOf(entries[8]), RGB(212, 208, 200));  // not C0DCC0
        EXPECT_EQ(ColourOf(entries[9]), RGB(250, 250, 240));
        EXPECT_EQ(entries[8].peFlags, 0);
        // Entries 8 and 9 are left out because they hold the window colours and need not match the
        // table.
        for (int i : {0, 10, 100, 245, 255}) {
            EXPECT_EQ(ColourOf(entries[i]), ColourOf(ProgramColourTable()[i])) << i;
            EXPECT_EQ(entries[i].peFlags, ProgramColourTable()[i].peFlags) << i;
        }
    }
    EXPECT_NE(ProgramPalette().GetSafeHandle(), ImagePalette().GetSafeHandle());
    DestroyPalettes();
    EXPECT_EQ(ProgramPalette().GetSafeHandle(), nullptr);
}

TEST(TintColor, LightensEachChannelTowardsWhiteWithIntegerDivision)
{
    struct Case {
        COLORREF colour;
        int tint;
        COLORREF tinted;
    };
    // Each channel is (c * tint + 255 * (100 - tint)) / 100. For 200 at 80 that is (16000 + 5100)
    // / 100 = 211, and for 0 at 50 it is 127.5, cut to 127. A tint of 100 keeps the colour and 0
    // gives white.
    const Case cases[] = {
        {RGB(0, 0, 0), 50, RGB(127, 127, 127)},
        {RGB(200, 100, 0), 80, RGB(211, 131, 51)},
        {RGB(12, 34, 56), 100, RGB(12, 34, 56)},
        {RGB(12, 34, 56), 0, RGB(255, 255, 255)},
        {PALETTERGB(0, 0, 0), 100, RGB(0, 0, 0)},  // the result is a plain colour
    };
    for (const Case& k : cases) {
        // No expected result has a top byte other than 0, so an output that was never written
        // cannot pass.
        COLORREF out = 0xFFFFFFFF;
        TintColor(k.colour, &out, k.tint);
        EXPECT_EQ(out, k.tinted) << std::hex << k.colour << " at " << std::dec << k.tint;
    }
}

}  // namespace
