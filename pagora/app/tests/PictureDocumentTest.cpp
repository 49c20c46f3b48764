// A document of pictures saved, opened and saved again: the second save
// writes no bitmap stream (each stays the element the open read) and the new
// file holds the same picture streams.

#include "pagora/app/tests/DocumentFixture.h"

#include <map>

#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "platform/testing/ScratchDir.h"

using app_testing::DocumentTest;
using app_testing::StreamBytes;

namespace {

// Saves a document with two pictures, opens it in a second document and saves that under another
// name, comparing the BMP_ streams before and after. The streams are collected by name with their
// addresses, so two equal maps mean the very same elements and not just equal contents. The bytes
// in the two files are compared separately.
std::map<std::string, const CompoundStream*> BitmapStreams(CompoundStorage& root)
{
    std::map<std::string, const CompoundStream*> streams;
    for (const CompoundElementInfo& info : root.EnumElements())
        if (info.name.rfind("BMP_", 0) == 0) streams[info.name] = root.OpenStream(info.name);
    return streams;
}

}  // namespace

class PictureDocument : public DocumentTest {};

TEST_F(PictureDocument, ASecondSaveOfAnOpenedDocumentWritesNoBitmapStream)
{
    ScratchDir dir;
    const std::string first = dir.File("pictures.nbk"), second = dir.File("again.nbk");
    {
        // This document ends with the block, so the one opened below has only the file to take its
        // pictures from.
        CBPubDoc doc;
        Build(doc, 1, 2);
        CBBMPSlab* plain = doc.m_layout.CreateBMPSlab(picture_test::Gradient(64, 48), "/p/plain.bmp", 1, 4000, 4000);
        CBBMPSlab* tinted = doc.m_layout.CreateBMPSlab(picture_test::Gradient(48, 64), "/p/tinted.bmp", 1, 8000, 9000);
        ASSERT_TRUE(plain && tinted);
        tinted->SetTint(60);
        ASSERT_TRUE(doc.OnSaveDocument(first.c_str()));
    }
    CBPubDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(first.c_str()));
    // Taken between the open and the save; afterwards the pointers are only compared, never
    // followed.
    const auto opened = BitmapStreams(doc.GetRootStorage());
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_TRUE(doc.OnSaveDocument(second.c_str()));
    EXPECT_EQ(BitmapStreams(doc.GetRootStorage()), opened) << "a stream written again is a new element";
    // Unchanged elements say nothing about the new file, so each stream is also read back from
    // both files by name.
    for (const auto& [name, stream] : opened) EXPECT_EQ(StreamBytes(second, name), StreamBytes(first, name)) << name;
}
