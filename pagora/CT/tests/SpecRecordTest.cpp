// Tests of spec records, older stored records included.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pagora/CT/SCSPECRC.h"
#include "pagora/Lib/SCBYTES.h"

namespace {

// Builds old-format spec records byte by byte, runs each format's loader on them and checks that
// every value written lands in the right field of scSpecRecord. Fields whose offset differs
// between the three formats take it from a Layout row, while fields at a common offset are written
// with literal numbers. The last test leaves the old formats and covers the constructor defaults,
// SetTextStyle and a trip through the current 432-byte form with WriteSpecRecord and
// ReadSpecRecord.
struct Layout {
    int index;
    int size;
    void (*load)(const uint8_t*, scSpecRecord&);
    int bulletStyle;  // -1 absent
    int initialSize;  // where the initial's size (208) is stored
    int initialStyle;
    int flags;
    int spaceBefore;  // 252
    int linesAtHead;  // 270
    int tabs;
};
// From the tabs to the end each row leaves 160 bytes (420 - 260, 416 - 256, 404 - 244), as the
// current form does (432 - 272), so a changed offset must keep that distance.
const Layout kLayouts[] = {
    {1, 420, LoadSpecRecord1, 188, 200, 212, 236, 240, 258, 260},
    {2, 416, LoadSpecRecord2, 188, 196, 208, 232, 236, 254, 256},
    {3, 404, LoadSpecRecord3, -1, 184, 196, 220, 224, 242, 244},
};

}  // namespace

TEST(OlderSpecRecords, FieldsMoveToTheirCurrentPlaces)
{
    for (const Layout& layout : kLayouts) {
        std::vector<uint8_t> old(static_cast<size_t>(layout.size), 0);
        scPutLE32(&old[32], 240);  // point size, same place in every layout
        scPutLE16(&old[142], '-');
        scPutLE32(&old[12], 2 | 1);  // text style
        if (layout.bulletStyle >= 0) scPutLE32(&old[static_cast<size_t>(layout.bulletStyle)], 4);
        scPutLE32(&old[static_cast<size_t>(layout.initialSize)], 720);
        scPutLE32(&old[static_cast<size_t>(layout.initialStyle)], 8);
        scPutLE32(&old[static_cast<size_t>(layout.flags)], 0x1f);  // bits 0-4
        scPutLE32(&old[static_cast<size_t>(layout.spaceBefore)], 333);
        scPutLE16(&old[static_cast<size_t>(layout.linesAtHead)], 2);
        // The three values are deliberately out of order: 300 must come down to the normal 100 and
        // 50 must come up to it, so both limits end at 100.
        scPutLE32(&old[88], 300);  // stored minimum word space above the normal
        scPutLE32(&old[92], 100);
        scPutLE32(&old[96], 50);  // and a maximum below it
        // Tab entries are 16 bytes apart, with the position first and the alignment 8 bytes in;
        // for layout 1 the second tab is at 276 and its alignment at 284.
        scPutLE32(&old[static_cast<size_t>(layout.tabs + 16)], 1440);
        scPutLE32(&old[static_cast<size_t>(layout.tabs + 16 + 8)], 2);

        scSpecRecord record;
        layout.load(old.data(), record);
        EXPECT_EQ(record.fPointSize, 240) << layout.index;
        EXPECT_EQ(record.fHyphenChar, '-');
        EXPECT_EQ(record.fTextStyle, 3u);
        EXPECT_EQ(record.fBulletStyle, layout.bulletStyle >= 0 ? 4u : 0u) << layout.index;
        EXPECT_EQ(record.fInitialSize, 720) << layout.index;
        EXPECT_EQ(record.fInitialStyle, 8u) << layout.index;
        EXPECT_EQ(record.fParaFlags, 0x1du) << layout.index;  // bit 1 is not carried
        EXPECT_EQ(record.fSpaceBefore, 333) << layout.index;
        EXPECT_EQ(record.fLinesAtHead, 2) << layout.index;
        EXPECT_EQ(record.fWordSpace, 100);
        EXPECT_EQ(record.fMinWordSpace, 100);  // the stored minimum above the normal is lowered to it
        EXPECT_EQ(record.fMaxWordSpace, 100);
        EXPECT_EQ(record.fTabs[1].fPosition, 1440) << layout.index;
        EXPECT_EQ(record.fTabs[1].fAlignment, 2u);
        EXPECT_EQ(record.fRecordSize, 432);
    }
}

TEST(OlderSpecRecords, LayoutThreeKeepsBulletDefaults)
{
    // The nonzero fill makes a bullet field wrongly taken from the old bytes differ from its
    // default.
    std::vector<uint8_t> old(404, 0xee);
    scSpecRecord record;
    LoadSpecRecord3(old.data(), record);
    EXPECT_EQ(record.fBulletChar, 149);
    EXPECT_STREQ(record.fBulletFont, "Times New Roman");
    EXPECT_EQ(record.fBulletStyle, 0u);
    EXPECT_EQ(record.fBulletOffset, 480);
}

TEST(SpecRecord, DefaultsStyleSettersAndStoredForm)
{
    scSpecRecord record("Arial", 240);
    EXPECT_EQ(record.fMinWordSpace, 60);
    EXPECT_EQ(record.fWordSpace, 120);
    EXPECT_EQ(record.fMaxWordSpace, 240);
    EXPECT_EQ(record.fTabs[0].fPosition, 720);
    record.SetTextStyle(2, 0);
    record.SetTextStyle(4, 0);
    record.SetTextStyle(3, 0);  // not a single bit: ignored
    EXPECT_EQ(record.fTextStyle, 6u);
    record.SetTextStyle(0, 0);
    EXPECT_EQ(record.fTextStyle, 0u);
    // With 1 as second argument the value replaces the whole style, so 9 is accepted although it
    // has two bits set.
    record.SetTextStyle(9, 1);
    EXPECT_EQ(record.fTextStyle, 9u);

    record.fTabs[3] = scTabStop{2880, '.', 4, 0};
    record.fParaFlags = kParaKeepNext;
    // A negative value shows that the 16-bit field keeps its sign: it is stored as 65386 and must
    // be read back as -150.
    record.fSlant = -150;
    std::vector<uint8_t> bytes(432);
    WriteSpecRecord(record, bytes.data());
    EXPECT_EQ(scGetLE32(&bytes[32]), 240u);
    EXPECT_EQ(scGetLE16(&bytes[52]), static_cast<uint16_t>(-150));
    EXPECT_EQ(scGetLE32(&bytes[272 + 3 * 16]), 2880u);
    scSpecRecord back;
    ReadSpecRecord(bytes.data(), back);
    EXPECT_EQ(back.fTabs[3].fLeader, '.');
    EXPECT_EQ(back.fParaFlags, kParaKeepNext);
    EXPECT_EQ(back.fSlant, -150);
    EXPECT_EQ(back.fTextStyle, 9u);
}
