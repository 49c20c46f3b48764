// Reading and writing placeable metafile files.

#include "pagora/layout/PlaceableMetafile.h"

#include "pagora/layout/PictureFiles.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// Converts between metafile handles and the bytes of placeable metafile files. Numbers go through
// U16 and Put16 one byte at a time, low byte first, so the machine's byte order does not matter.
// The file functions wrap the byte functions: loading ends in LoadMetafileBytes, writing starts
// from PlaceableMetafileBytes. U16 does not check its offset, so the length must be tested before
// it is called.
WORD U16(const std::string& b, std::size_t at)
{
    return WORD(BYTE(b[at]) | (BYTE(b[at + 1]) << 8));
}

void Put16(std::string& b, WORD v)
{
    b += char(v & 0xFF);
    b += char(v >> 8);
}

}  // namespace

BOOL LoadMetafileBytes(const std::string& bytes, HMETAFILE* metafile, LONG* extentX, LONG* extentY)
{
    if (bytes.size() < 4 || (DWORD(U16(bytes, 0)) | (DWORD(U16(bytes, 2)) << 16)) != kPlaceableMagic) return FALSE;
    // The 18 bytes are the metafile's own header; with them present, the size field read and
    // patched below is sure to exist.
    if (bytes.size() < kPlaceableHeaderBytes + 18) return FALSE;
    // The size field counts 16-bit words, not bytes.
    std::size_t words =
        DWORD(U16(bytes, kPlaceableHeaderBytes + 6)) | (DWORD(U16(bytes, kPlaceableHeaderBytes + 8)) << 16);
    std::string bits = bytes.substr(kPlaceableHeaderBytes);
    if (words * 2 == bytes.size() && bytes.size() % 2 == 0) {
        // inkscape counts the placeable header in the metafile's size: the
        // metafile is the rest of the file (its records still checked)
        words = bits.size() / 2;
        // A 1022-byte file that states 511 words really holds (1022 - 22) / 2 = 500. The corrected
        // count is written back, low byte first, so the header agrees with the length passed on.
        for (int i = 0; i < 4; ++i) bits[6 + std::size_t(i)] = char((words >> (8 * i)) & 0xFF);
    }
    if (words * 2 > bits.size()) return FALSE;  // a size past the file
    HMETAFILE made = SetMetaFileBitsEx(UINT(words * 2), reinterpret_cast<const BYTE*>(bits.data()));
    if (!made) return FALSE;
    // Without a place for the handle the call is a pure check. The outputs are written only after
    // success, so a failed load leaves them untouched.
    if (metafile)
        *metafile = made;
    else
        DeleteMetaFile(made);
    // Right minus left and bottom minus top, read as signed: a box from -100 to 400 has an extent
    // of 500.
    if (extentX) *extentX = SHORT(U16(bytes, 10)) - SHORT(U16(bytes, 6));
    if (extentY) *extentY = SHORT(U16(bytes, 12)) - SHORT(U16(bytes, 8));
    return TRUE;
}

BOOL LoadMetafileFile(const char* path, HMETAFILE* metafile, LONG* extentX, LONG* extentY)
{
    if (!path) return FALSE;
    std::ifstream in(path, std::ios::binary);
    if (!in) return FALSE;
    char magic[4];
    // Four bytes settle most refusals, which spares reading a large picture whole when
    // ChoosePictureFile tries it as a metafile.
    if (!in.read(magic, 4) || std::memcmp(magic, "\xD7\xCD\xC6\x9A", 4) != 0) return FALSE;  // refused unread
    std::string bytes;
    if (!ReadPictureFile(path, bytes)) return FALSE;
    return LoadMetafileBytes(bytes, metafile, extentX, extentY);
}

std::string PlaceableMetafileBytes(HMETAFILE metafile, LONG extentX, LONG extentY, WORD unitsPerInch)
{
    // With no buffer the call only returns the size needed; the second call below fills the bytes.
    const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
    if (!size) return {};
    std::string header;
    // With the box starting at 0, 0 its right and bottom are the extents, cut to 16 bits: 2000 at
    // 1000 units per inch is two inches.
    const WORD words[10] = {WORD(kPlaceableMagic & 0xFFFF),
                            WORD(kPlaceableMagic >> 16),
                            0,
                            0,
                            0,
                            WORD(extentX),
                            WORD(extentY),
                            unitsPerInch,
                            0,
                            0};
    WORD checksum = 0;
    for (WORD w : words) {
        Put16(header, w);
        checksum ^= w;
    }
    Put16(header, checksum);
    std::string bytes(header.size() + size, '\0');
    std::memcpy(bytes.data(), header.data(), header.size());
    GetMetaFileBitsEx(metafile, size, bytes.data() + header.size());
    return bytes;
}

BOOL WriteMetafileFile(HMETAFILE metafile, const char* path, LONG extentX, LONG extentY)
{
    const std::string bytes = PlaceableMetafileBytes(metafile, extentX, extentY);
    if (bytes.empty() || !path) return FALSE;
    return WritePictureFile(path, bytes);
}
