// The bitmap slab: stored in a compound file (the payload stream read by
// olefile) and loaded with every adjustment re-applied pixel for pixel; the
// second save rewrites no stream; quarter turns, mirrors and tint; the save
// that cannot read its payload, the slab of another document, and damaged
// records.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/FileErrorReport.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/layout/tests/LayoutTestSupport.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "platform/mfc/File.h"
#include "platform/testing/ScratchDir.h"

using namespace picture_test;
using layout_test::Reported;
using layout_testing::TestDocument;

namespace {

// Reads one object back through an archive on the compound file and hands its ownership to the
// caller; the result is null when the object is not a CBBMPSlab, so tests check it before use.
std::unique_ptr<CBBMPSlab> Reloaded(CompoundFile& file)
{
    CObject* object = nullptr;
    LoadFrom(file, [&](CArchive& ar) { ar >> object; });
    return std::unique_ptr<CBBMPSlab>(dynamic_cast<CBBMPSlab*>(object));
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The document is made before the body of a test runs and goes after the test's local slabs, so
// each of them is made and destroyed while fDocument exists.
class BitmapSlab : public ::testing::Test {
protected:
    TestDocument fDocument;
    Reported fReported;
    ScratchDir fDir;
};

}  // namespace

TEST_F(BitmapSlab, SavedAndOpenedAgainWithEveryAdjustmentPixelForPixel)
{
    // The adjustments are chosen so that each stored field differs from a plain slab's. The
    // quarter turn also swaps the sides, 40 x 30 becoming 30 x 40, which the size checks below
    // rely on.
    CBBMPSlab slab(Gradient(40, 30), "/pictures/gradient.bmp");
    slab.SetRect(CRect(100, 100, 500, 400));
    slab.ApplySharpnessAndBrightness(2, -30);
    slab.RotateLeft();
    slab.FlipHorizontal();
    slab.SetTint(60);
    ASSERT_NE(slab.GetPayloadSize(), 0u);
    EXPECT_EQ(slab.GetImageWidth(), 30);
    EXPECT_EQ(slab.GetImageHeight(), 40);

    CompoundFile file;
    StoreInto(file, [&](CArchive& ar) { ar << static_cast<CObject*>(&slab); });
    const std::string path = fDir.File("pictures.nbk");
    file.Save(path);
    // an independent reader finds the payload stream with the payload's bytes
    const std::string out = fDir.File("stream.bin");
    // With -c, Python puts the first argument after the code in sys.argv[1], so the order here
    // must stay path, stream name, output file.
    const std::string command = "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
                                "open(sys.argv[3],'wb').write(o.openstream(sys.argv[2]).read())\" '" +
                                path + "' " + slab.GetStreamName() + " '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(FileBytes(out), FileBytes(slab.GetTemporaryCopy()));
    // The name is the slab's id in decimal, padded with zeros to eight digits: id 42 gives
    // BMP_00000042. The expression holds for ids of up to eight digits.
    EXPECT_EQ(slab.GetStreamName(),
              "BMP_" + std::string(8 - std::to_string(slab.GetId()).size(), '0') + std::to_string(slab.GetId()));

    std::unique_ptr<CompoundFile> opened = CompoundFile::Load(path);
    std::unique_ptr<CBBMPSlab> back = Reloaded(*opened);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), "/pictures/gradient.bmp");
    EXPECT_EQ(back->GetTint(), 60);
    EXPECT_EQ(back->GetBrightness(), -30);
    EXPECT_EQ(back->GetSharpness(), 2);
    EXPECT_EQ(back->GetRotation(), slab.GetRotation());
    EXPECT_EQ(back->GetMirrorFlags(), kMirrorHorizontal);
    EXPECT_EQ(back->GetRect(), slab.GetRect());
    EXPECT_FALSE(back->GetNeedsWriting());
    // Comparing whole images shows that sharpness, brightness, turn, mirror and tint were applied
    // again on loading with the same result as when they were first set.
    EXPECT_EQ(DibBytes(back->GetImage()), DibBytes(slab.GetImage()));

    // saving the loaded slab again leaves its stream as it is
    opened->Root().OpenStream(back->GetStreamName())->Data() = "as it was";
    StoreInto(*opened, [&](CArchive& ar) { ar << static_cast<CObject*>(back.get()); });
    EXPECT_EQ(opened->Root().OpenStream(back->GetStreamName())->Data(), "as it was");
    // a storage without the stream gets it
    CompoundFile other;
    StoreInto(other, [&](CArchive& ar) { ar << static_cast<CObject*>(back.get()); });
    ASSERT_NE(other.Root().OpenStream(back->GetStreamName()), nullptr);
    // The opened file's stream now holds only the marker text, so the bytes written here must have
    // come from the slab's temporary copy and not from the storage it was loaded from.
    EXPECT_EQ(other.Root().OpenStream(back->GetStreamName())->Data(), FileBytes(back->GetTemporaryCopy()));
}

TEST_F(BitmapSlab, TurnsMirrorsAndTint)
{
    // a 2 x 1 picture, red then blue
    CBBMPSlab slab(MakePicture(2, 1, [](int x, int) { return x == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255); }), "two");
    const std::string original = DibBytes(slab.GetImage());
    slab.RotateLeft();
    ASSERT_EQ(slab.GetImageWidth(), 1);
    ASSERT_EQ(slab.GetImageHeight(), 2);
    std::vector<BYTE> row(4);
    // A pixel's bytes lie blue first, so 255 in row[0] means that the blue pixel, once on the
    // right, is now the top row.
    ImgReadRow(slab.GetImage(), 0, row.data(), 2);
    EXPECT_EQ(row[0], 255) << "turned a quarter left the right-hand pixel comes on top";
    EXPECT_EQ(slab.GetRotation(), 90);
    // Three more left turns complete the circle from 90 back to 0, and the byte comparison shows
    // that turning loses nothing.
    for (int i = 0; i < 3; ++i) slab.RotateLeft();
    EXPECT_EQ(slab.GetRotation(), 0);
    EXPECT_EQ(DibBytes(slab.GetImage()), original);

    // With one mirror set, a left turn counts down from 0 to 270 instead of up to 90. The right
    // turn and second flip undo both steps, so the checks below start from an upright, unmirrored
    // slab.
    slab.FlipHorizontal();
    slab.RotateLeft();
    EXPECT_EQ(slab.GetRotation(), 270) << "one mirror turns the bookkeeping the other way";
    slab.RotateRight();
    slab.FlipHorizontal();
    EXPECT_EQ(slab.GetRotation(), 0);
    slab.FlipBoth();
    slab.FlipBoth();
    EXPECT_EQ(slab.GetMirrorFlags(), 0);
    EXPECT_EQ(DibBytes(slab.GetImage()), original);

    slab.SetTint(35);
    // Reads the red pixel at the left. Its red is already 255 and stays there; its green goes from
    // 0 to 255 * 65 / 100 = 165.75, cut to 165.
    ImgReadRow(slab.GetImage(), 0, row.data(), 2);
    EXPECT_EQ(row[2], 255);
    EXPECT_EQ(row[1], 165) << "each channel c + (255 - c) * 65 / 100";
    slab.SetTint(35);
    slab.SetTint(100);
    EXPECT_EQ(DibBytes(slab.GetImage()), original) << "untinted again from the payload";
}

TEST_F(BitmapSlab, ASaveThatCannotReadThePayloadFailsBeforeWritingItsSize)
{
    std::vector<std::string> fileErrors;
    // The handler refers to the local fileErrors, so the old one has to be put back before this
    // test returns.
    FileOpenErrorHandler old = SetFileOpenErrorHandler([&](const std::string& text) { fileErrors.push_back(text); });
    CBBMPSlab slab(Gradient(4, 4), "gone");
    // Removing the temporary copy leaves the slab with a payload it can no longer read when it is
    // stored.
    std::remove(slab.GetTemporaryCopy().c_str());
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        EXPECT_THROW(slab.Serialize(ar), CArchiveException);
    }
    SetFileOpenErrorHandler(old);
    ASSERT_EQ(fileErrors.size(), 1u);
    EXPECT_NE(fileErrors[0].find(slab.GetTemporaryCopy()), std::string::npos) << fileErrors[0];
    EXPECT_TRUE(fReported.causes.empty()) << "one message, the file's";
}

TEST_F(BitmapSlab, ASlabOfAnotherDocumentNamesItsStreamToItsOwnDocument)
{
    // Held by pointer so that the test can destroy the slab while another document is active. Its
    // name is taken first, since it is needed after the slab has gone.
    auto slab = std::make_unique<CBBMPSlab>(Gradient(4, 4), "mine");
    const std::string name = slab->GetStreamName();
    {
        TestDocument active;  // now the active document
        // The destructor hands the stream name to a document's list of temporary files. That must
        // be fDocument, active when the slab was made, and not the one active now.
        slab.reset();
        EXPECT_TRUE(active.fTempFiles.empty());
    }
    ASSERT_EQ(fDocument.fTempFiles.size(), 1u);
    EXPECT_EQ(fDocument.fTempFiles[0], name);
}

TEST_F(BitmapSlab, DamagedAndEmptyRecordsLoadCleanly)
{
    CBBMPSlab slab(Gradient(6, 5), "six");
    const layout_test::Bytes whole = layout_test::Stored([&](CArchive& ar) { slab.Serialize(ar); });
    // The record ends with a four-byte payload size and then the payload itself, so the size field
    // starts that many bytes plus four before the end. The other patched fields are found by
    // counting back from it.
    const std::size_t sizeAt = whole.size() - slab.GetPayloadSize() - 4;
    struct Case {
        const char* what;
        std::function<layout_test::Bytes()> bytes;
        bool loads;
    };
    // Overwrites four bytes in a copy, so whole stays intact for the other cases.
    auto patched = [&](std::size_t at, DWORD value) {
        layout_test::Bytes b = whole;
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    // Each damaged case breaks one thing in an otherwise good record. The cut drops the last 10
    // bytes but leaves the size as it was, so the payload ends early; the rotation case puts 45,
    // not a quarter turn, in the low half of its field and zero in the high half.
    const Case cases[] = {
        {"whole", [&] { return whole; }, true},
        {"a size far past the data", [&] { return patched(sizeAt, 0xFFFFFFF0u); }, false},
        {"cut inside the payload", [&] { return whole.substr(0, whole.size() - 10); }, false},
        {"a rotation of 45", [&] { return patched(sizeAt - 4, 45u | (0u << 16)); }, false},
        {"a tint of 300", [&] { return patched(sizeAt - 16, 300u); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fReported.causes.clear();
        // A fresh slab for each case keeps the picture of an earlier load from passing for this
        // one's.
        CBBMPSlab back;
        bool threw = false;
        try {
            layout_test::Loaded(c.bytes(), [&](CArchive& ar) { back.Serialize(ar); });
        } catch (const CArchiveException&) {
            threw = true;
        }
        EXPECT_EQ(!threw, c.loads);
        if (c.loads) {
            EXPECT_EQ(DibBytes(back.GetImage()), DibBytes(slab.GetImage()));
        }
    }

    // no payload: no picture, tint 100
    CBBMPSlab empty;
    // The tint set here must not survive: with no payload to apply it to, the loaded slab reports
    // 100.
    empty.SetTint(50);
    const layout_test::Bytes none = layout_test::Stored([&](CArchive& ar) { empty.Serialize(ar); });
    CBBMPSlab back;
    layout_test::Loaded(none, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetImage(), kNoImage);
    EXPECT_EQ(back.GetTint(), 100);
}

TEST_F(BitmapSlab, AFrameSettingWithTheFrameOffKeepsItsWidthsOnTheFramelessSlab)
{
    CBBMPSlab slab(Gradient(4, 4), "framed");
    slab.SetRect(CRect(0, 0, 400, 400));
    // The action is given only the slab's id, so the document has to be able to find the slab
    // under it.
    fDocument.fObjects[slab.GetId()] = &slab;
    const CBFrameSettings before = CBFrameSettings::Of(slab);
    const CBFrameSettings after{g_LineStyles[7], FALSE, TRUE};
    // Adding the record applies nothing. The first toggle sets the slab to before, which it
    // already matches, and the second applies after for the first time.
    fDocument.AddUndoRecord(new CBFrameSettingsAction("&Undo Frame", "&Redo Frame", slab.GetId(), before, after));
    EXPECT_TRUE(fDocument.UndoCommand());  // back to before
    EXPECT_TRUE(fDocument.UndoCommand());  // the setting again
    EXPECT_FALSE(slab.m_frameOn);
    EXPECT_TRUE(slab.m_shadowOn);
    EXPECT_EQ(slab.m_frameWidths, g_LineStyles[7]) << "the widths stay though the frame is off";
    // Taking the slab out of the lookup stands for its deletion, though the object itself is still
    // alive. The hints of the two earlier toggles are cleared too, so that the last check sees
    // only what the failed one sends.
    fDocument.fObjects.clear();
    fDocument.fHints.clear();
    EXPECT_FALSE(fDocument.UndoCommand()) << "the slab is gone";
    EXPECT_TRUE(fDocument.fHints.empty()) << "and no hint is sent";
}
