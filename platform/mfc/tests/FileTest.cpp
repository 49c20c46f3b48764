// CFile on disk and CMemFile in memory: modes, positions, lengths and errors.

#include "platform/mfc/File.h"

#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks CFile against real files in a scratch directory and CMemFile against memory it grows
// itself or a buffer the caller lends. The tests follow position and length through writes, seeks
// and reads, then read the bytes back by another route. FileCause runs an action and turns a
// thrown CFileException into its cause, so a failure can be compared as one number; it gives -1
// when nothing is thrown and lets other exception types pass through.
int FileCause(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CFileException& e) {
        return e.m_cause;
    }
    return -1;
}

TEST(CFileTest, WritesReadsSeeksAndTruncates)
{
    ScratchDir dir;
    std::string path = dir.File("a.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("hello world", 11);
        EXPECT_EQ(file.GetLength(), 11u);
        // Cuts the 11 bytes written down to the first 5, "hello".
        file.SetLength(5);
        file.Close();
    }
    EXPECT_EQ(dir.Read("a.bin"), "hello");
    // modeCreate alone would empty the existing file; modeNoTruncate keeps the 5 bytes that the
    // following checks read.
    CFile file(path.c_str(), CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate);
    EXPECT_EQ(file.GetLength(), 5u);
    // Two back from the end of 5 bytes is position 3, which leaves "lo" to read.
    EXPECT_EQ(file.Seek(-2, CFile::end), 3);
    char buf[8] = {};
    EXPECT_EQ(file.Read(buf, 8), 2u);  // short read at the end is not an error
    EXPECT_EQ(std::string(buf, 2), "lo");
    EXPECT_EQ(file.Read(buf, 8), 0u);
    // Writing at the start replaces in place: "J" takes the place of "h" and the other four bytes
    // stay.
    file.SeekToBegin();
    file.Write("J", 1);
    EXPECT_EQ(file.GetPosition(), 1u);
    EXPECT_EQ(file.GetFileName(), "a.bin");
    file.Close();
    EXPECT_EQ(dir.Read("a.bin"), "Jello");
}

TEST(CFileTest, OpenFailuresCarryTheirCause)
{
    ScratchDir dir;
    dir.Write("plain", "x");
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(dir.File("missing").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    // "plain" is a file, so a path that goes through it as a directory reports badPath, not
    // fileNotFound.
    EXPECT_FALSE(file.Open(dir.File("plain/below").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    EXPECT_FALSE(file.Open(dir.Path().c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    // The constructor is given no exception object to fill in, so its failure arrives as a throw.
    EXPECT_EQ(FileCause([&] { CFile f(dir.File("missing").c_str(), CFile::modeRead); }), CFileException::fileNotFound);
    EXPECT_EQ(FileCause([&] { CFile::Remove(dir.File("missing").c_str()); }), CFileException::fileNotFound);
    EXPECT_EQ(FileCause([&] {
                  CFile f(dir.File("plain").c_str(), CFile::modeRead);
                  f.Seek(-1, CFile::begin);
              }),
              CFileException::badSeek);
}

TEST(CMemFileTest, GrowsAndSeeksPastTheEnd)
{
    CMemFile file(16);
    std::string big(1000, 'z');
    file.Write(big.data(), static_cast<UINT>(big.size()));
    // The data ends at 1000, so seeking to 1010 leaves a gap of ten bytes, 1000 to 1009; the one
    // byte written then makes the length 1011.
    file.Seek(1010, CFile::begin);
    file.Write("!", 1);
    EXPECT_EQ(file.GetLength(), 1011u);
    EXPECT_EQ(file.GetData()[1005], 0);  // the gap reads as zeros
    file.SeekToBegin();
    char c = 0;
    EXPECT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'z');
}

TEST(CMemFileTest, FixedBufferCannotGrowAndViewIsReadOnly)
{
    BYTE buffer[4] = {1, 2, 3, 4};
    CMemFile fixed(buffer, 4);
    fixed.Write("ab", 2);
    EXPECT_EQ(buffer[0], 'a');
    // Two of the four bytes are used, and three more would need a fifth.
    EXPECT_THROW(fixed.Write("cde", 3), CMemoryException);
    const char data[] = "xyz";
    // A const pointer makes a read-only view: writing to it fails with accessDenied, where the
    // full fixed buffer throws CMemoryException.
    CMemFile view(static_cast<const void*>(data), 3);
    EXPECT_EQ(FileCause([&] { view.Write("a", 1); }), CFileException::accessDenied);
}

}  // namespace
