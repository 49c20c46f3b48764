// The atom table: one copy of each string, numbers both ways, and its stream
// byte for byte, merged on reading, refused when damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pagora/Lib/SCATOMTB.h"
#include "pagora/Lib/tests/TestSupport.h"

namespace {

// A stream in memory that the atom table reaches through the two static callbacks, with the object
// itself as context. Write appends at the end and Read advances pos, so one object can be filled
// and then read from its start. U32 and Text build expected or damaged streams by hand.
struct Bytes {
    std::vector<uint8_t> data;
    size_t pos = 0;
    static int32_t Write(void* c, void* b, int32_t n)
    {
        auto* s = static_cast<Bytes*>(c);
        s->data.insert(s->data.end(), static_cast<uint8_t*>(b), static_cast<uint8_t*>(b) + n);
        return n;
    }
    static int32_t Read(void* c, void* b, int32_t n)
    {
        auto* s = static_cast<Bytes*>(c);
        // At the end of the data this gives fewer bytes than asked, down to zero: with "Ari" left
        // and 5 wanted it returns 3. The reader has to notice the short count.
        const size_t k = std::min(static_cast<size_t>(n), s->data.size() - s->pos);
        std::memcpy(b, s->data.data() + s->pos, k);
        s->pos += k;
        return static_cast<int32_t>(k);
    }
    void U32(uint32_t v)
    {
        // Low byte first: 256 is stored as 0, 1, 0, 0.
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Text(const std::string& s) { data.insert(data.end(), s.begin(), s.end()); }
};

// The closing zero serves the calls that take no length; the counted calls pass their own, so
// {kAbc, 2} is "ab".
const uint16_t kAbc[] = {'a', 'b', 'c', 0};

TEST(AtomTable, OneCopyOfEachStringAndNumbersBothWays)
{
    scAtomTable t;
    const char* a = t.InternBytes("Arial");
    // Compares addresses, not text: the second call must return the copy already held.
    EXPECT_EQ(t.InternBytes("Arial"), a);
    EXPECT_EQ(t.BytesCount(), 1u);
    EXPECT_EQ(t.InternBytes(nullptr), nullptr);
    t.InternBytes("Times");
    // A number is the base of its kind plus the entry's index, here 2000000 + 1 for the second
    // string.
    EXPECT_EQ(t.AtomOfBytes("Times"), 2000001);
    EXPECT_EQ(t.AtomOfBytes("Nope"), 2000000);
    EXPECT_STREQ(t.BytesOfAtom(2000001), "Times");
    EXPECT_EQ(t.BytesOfAtom(2000002), nullptr) << "a number never handed out";
    // A missing string gives the bare base, which is also the number of the first wide string once
    // it is added below. The number alone does not tell the two apart.
    EXPECT_EQ(t.AtomOfWide(kAbc), 1000000) << "not in the table";
    const uint16_t* w = t.InternWide(kAbc);
    EXPECT_EQ(t.InternWide(kAbc), w);
    EXPECT_EQ(t.WideOfAtom(1000000), w);
    EXPECT_EQ(t.InternCounted({}).fLength, 0u) << "empty, while the table holds none";
    const scCountedString c = t.InternCounted({kAbc, 2});
    EXPECT_EQ(t.InternCounted({kAbc, 2}).fText, c.fText);
    EXPECT_EQ(t.InternCounted({kAbc, 0}).fText, c.fText) << "empty: the first entry";
    EXPECT_EQ(t.CountedCount(), 1u);
    EXPECT_EQ(t.AtomOfCounted({kAbc, 3}), 0);
    EXPECT_EQ(t.CountedOfAtom(7).fText, nullptr);
    int32_t counter = 5;
    // The table takes the counter's present value and moves the counter on for the next user.
    t.AssignSerial(counter);
    EXPECT_EQ(t.GetSerial(), 5);
    EXPECT_EQ(counter, 6);
    t.SetOption(2, 1);
    EXPECT_FALSE(t.OptionFlag());
    t.SetOption(1, 1);
    EXPECT_TRUE(t.OptionFlag());
}

TEST(AtomTable, StreamByteForByteAndMerged)
{
    scAtomTable t;
    t.InternBytes("Arial");
    t.InternBytes("Tahoma");
    Bytes out;
    t.Write(&out, Bytes::Write);
    Bytes want;
    // The stream holds three sections, each led by its count: byte strings, wide strings, counted
    // strings. A byte string is its length and its text with no closing zero; the two empty
    // sections are bare zero counts.
    want.U32(2), want.U32(5), want.Text("Arial"), want.U32(6), want.Text("Tahoma"), want.U32(0), want.U32(0);
    EXPECT_EQ(out.data, want.data);

    scAtomTable full;
    full.InternBytes("Tahoma");
    full.InternWide(kAbc);
    full.InternCounted({kAbc, 2});
    Bytes all;
    full.Write(&all, Bytes::Write);
    // t already holds "Tahoma", so just the wide and the counted string are new to it.
    t.Read(&all, Bytes::Read);
    EXPECT_EQ(t.BytesCount(), 2u) << "merged without duplicates";
    EXPECT_EQ(t.WideCount(), 1u);
    EXPECT_EQ(t.CountedCount(), 1u);
    Bytes again;
    t.Write(&again, Bytes::Write);
    // The mark that goes with counted entries. Its four bytes are equal, so the search does not
    // depend on byte order.
    const uint8_t magic[] = {0xca, 0xca, 0xca, 0xca};
    EXPECT_NE(std::search(again.data.begin(), again.data.end(), magic, magic + 4), again.data.end());
}

TEST(AtomTable, DamagedStreamsAreRefusedWhole)
{
    // The stream is taken by value, so reading does not move the caller's pos. The table starts
    // with one string, and a partly applied read would show in its count.
    auto status = [](Bytes b) {
        scAtomTable t;
        t.InternBytes("kept");
        const int32_t s = StatusOf([&] { t.Read(&b, Bytes::Read); });
        EXPECT_EQ(t.BytesCount(), 1u) << "nothing taken from a stream that failed";
        return s;
    };
    Bytes longBytes;
    longBytes.U32(1), longBytes.U32(256), longBytes.Text(std::string(256, 'x')), longBytes.U32(0), longBytes.U32(0);
    EXPECT_EQ(status(longBytes), eFileError) << "past 255 bytes";
    Bytes longWide;
    longWide.U32(0), longWide.U32(1), longWide.U32(256);
    EXPECT_EQ(status(longWide), eFileError);
    Bytes longCounted;
    longCounted.U32(0), longCounted.U32(0), longCounted.U32(1), longCounted.U32(257), longCounted.U32(0xCACACACA);
    EXPECT_EQ(status(longCounted), eFileError) << "past 256 characters";
    Bytes badMagic;
    // The length of 1 is within the limit, so it is the wrong mark that stops the read, as an
    // assertion rather than a file error.
    badMagic.U32(0), badMagic.U32(0), badMagic.U32(1), badMagic.U32(1), badMagic.U32(0x12345678);
    DebugCapture capture;
    EXPECT_EQ(status(badMagic), eAssertFailed);
    EXPECT_NE(capture.text.find("magic == 0xcacacaca"), std::string::npos);
    Bytes cut;
    // Promises two strings and five bytes for the first, but holds three.
    cut.U32(2), cut.U32(5), cut.Text("Ari");
    EXPECT_EQ(status(cut), eFileError);
    Bytes huge;
    huge.U32(0xffffffff);
    EXPECT_EQ(status(huge), eFileError) << "a count beyond the data ends as the bytes run out";
}

}  // namespace
