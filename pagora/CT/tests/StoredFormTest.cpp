// Tests of the stored form of spec runs and characters.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "EngineTestSupport.h"
#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCSPECRN.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/Lib/SCBYTES.h"

using namespace ct_testing;

namespace {

// A byte file in memory behind the engine's read and write functions.
struct MemoryFile {
    // Write appends to this vector and Read takes from it at its own position, so a file just
    // written can be read back from the start without rewinding.
    std::vector<uint8_t> bytes;
    size_t at = 0;
    size_t limit = SIZE_MAX;  // a write beyond it moves nothing
    static int32_t Write(void* ctx, void* buffer, int32_t count)
    {
        auto* f = static_cast<MemoryFile*>(ctx);
        // A refused write returns 0 and appends nothing, so the engine sees a short count and
        // never a half-stored block.
        if (f->bytes.size() + static_cast<size_t>(count) > f->limit) return 0;
        auto* p = static_cast<uint8_t*>(buffer);
        f->bytes.insert(f->bytes.end(), p, p + count);
        return count;
    }
    static int32_t Read(void* ctx, void* buffer, int32_t count)
    {
        auto* f = static_cast<MemoryFile*>(ctx);
        // Near the end of the data this gives fewer bytes than asked for, down to 0. The short
        // count is the only sign of a truncated file.
        size_t n = std::min(static_cast<size_t>(count), f->bytes.size() - f->at);
        std::memcpy(buffer, f->bytes.data() + f->at, n);
        f->at += n;
        return static_cast<int32_t>(n);
    }
};

// Specs stored by their numbers.
class NumberedSpecs : public FakeApp {
public:
    std::map<int32_t, TypeSpec> fSpecs;
    TypeSpec ReadSpecRef(void*, int32_t number) override
    {
        auto it = fSpecs.find(number);
        // A number that is not in the map gives an empty spec instead of failing here, which
        // leaves it to the engine's read to reject it.
        return it == fSpecs.end() ? TypeSpec() : it->second;
    }
};

}  // namespace

TEST(StoredForm, SpecRunRoundTripsLeastSignificantByteFirst)
{
    NumberedSpecs app;
    SCToolkitInit(nullptr);
    TypeSpec a(new FakeSpec(MakeRecord(), 3)), b(new FakeSpec(MakeRecord(), 5));
    app.fSpecs = {{3, a}, {5, b}};
    scSpecRun run(a);
    // The end offset is exclusive: b covers offsets 4 to 8 and a resumes at 9, which makes three
    // runs.
    run.ApplySpec(b, 4, 9);
    MemoryFile file;
    run.Write(&file, MemoryFile::Write);
    // A four-byte count of 3 comes first, then pairs of spec number and start offset: 3 at 0, 5 at
    // 4, 3 at 9.
    const std::vector<uint8_t> expected = {3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 5, 0,
                                           0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0};
    EXPECT_EQ(file.bytes, expected);
    scSpecRun back;
    back.Read(&file, MemoryFile::Read);
    // Count is one more than the three stored runs.
    EXPECT_EQ(back.Count(), 4);
    EXPECT_TRUE(back.SpecAt(5) == b);
    EXPECT_TRUE(back.SpecAt(9) == a);

    // repeated specs in stored data are normalized away
    MemoryFile repeated;
    // Two entries, both with spec 3, start at 0 and 6. They merge into one run, so Count gives 2
    // instead of 3.
    repeated.bytes = {2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 6, 0, 0, 0};
    back.Read(&repeated, MemoryFile::Read);
    EXPECT_EQ(back.Count(), 2);
    // a short file and an unknown spec number
    MemoryFile shortFile;
    // The count promises two entries but only two bytes follow, so Read comes up short and the
    // engine raises eFileError.
    shortFile.bytes = {2, 0, 0, 0, 3, 0};
    EXPECT_EQ(SCGuard([&] { back.Read(&shortFile, MemoryFile::Read); }), eFileError);
    DebugCapture capture;
    MemoryFile unknown;
    // One entry names spec 8, which fSpecs lacks. ReadSpecRef answers with an empty spec, and the
    // assertion text captured below names the failed condition.
    unknown.bytes = {1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(SCGuard([&] { back.Read(&unknown, MemoryFile::Read); }), eAssertFailed);
    EXPECT_NE(capture.text.find("ts.ptr()"), std::string::npos);
    SCToolkitFini();
}

TEST(StoredForm, CharactersKeepCodesAndFlagsNotAdvances)
{
    EngineSession session;
    scCharArray chars;
    chars.Insert(u"A\u20ac\u0107", 0, 0);  // A, euro sign, c acute
    scCharRec a = chars.Record(0);
    // The advance is set to a nonzero value so that its absence from the stored bytes, and the 0
    // read back below, prove something.
    a.value = 123;
    a.Set(scCharRec::kDiscHyphen);
    chars.SetRecord(0, a);
    MemoryFile file;
    chars.Write(&file, MemoryFile::Write);
    // The count of 4 includes the ending zero record. Each record takes four bytes, the code first
    // and then the flags, so c acute, which has no code-page byte, stays 0x0107.
    const std::vector<uint8_t> expected = {4, 0, 0, 0, 0x41, 0, 1, 0, 0x80, 0, 0, 0, 0x07, 0x01, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(file.bytes, expected);  // the euro sign is stored as its code-page byte 0x80
    scCharArray back;
    back.Read(&file, MemoryFile::Read);
    EXPECT_TRUE(back.IsEqual(chars));
    EXPECT_EQ(back.Record(1).character, 0x20ac);
    EXPECT_EQ(back.Record(0).value, 0);
    EXPECT_TRUE(back.Record(0).Has(scCharRec::kDiscHyphen));

    MemoryFile full;
    // Six bytes cannot hold the twenty that the array needs, so a write is refused and must
    // surface as eFileError.
    full.limit = 6;
    EXPECT_EQ(SCGuard([&] { chars.Write(&full, MemoryFile::Write); }), eFileError);
    MemoryFile truncated;
    truncated.bytes = {3, 0, 0, 0, 0x41, 0, 0, 0};
    scCharArray partial;
    EXPECT_EQ(SCGuard([&] { partial.Read(&truncated, MemoryFile::Read); }), eFileError);
    EXPECT_EQ(partial.ContentSize(), 0);  // the incomplete chunk is not kept; the array is ended again
    DebugCapture capture;
    MemoryFile unterminated;
    // The data is complete by its own count, but its single record is a letter instead of the
    // ending zero. That is an assertion, not a file error.
    unterminated.bytes = {1, 0, 0, 0, 0x41, 0, 0, 0};
    EXPECT_EQ(SCGuard([&] { partial.Read(&unterminated, MemoryFile::Read); }), eAssertFailed);
    // Even after the failure the last record has code 0, so the array can still be used.
    EXPECT_EQ(partial.Record(partial.GetNumItems() - 1).character, 0);
}
