// Fuzz target: a placeable metafile file, or an EMF, read from arbitrary
// bytes and, when it loads, played into a small bitmap. Damaged input must be
// refused or skipped record by record, never crash, leak or allocate what a
// size only claims. The replay (CTest) also checks that the seed corpus
// reached every kind of record the player draws and every kind of EMF record
// the EMF reader translates.

#include "pagora/layout/PlaceableMetafile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiEnhancedMetafile.h"
#include "platform/gdi/GdiMetafile.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace {

// The records the player draws (palettes, regions and pattern brushes take a slot only).
constexpr WORD kDrawnRecords[] = {0x0103, 0x0102, 0x0104, 0x0106, 0x0107, 0x012E, 0x0201, 0x0209, 0x020B, 0x020C,
                                  0x020D, 0x020E, 0x001E, 0x0127, 0x0214, 0x0213, 0x041B, 0x0418, 0x061C, 0x0416,
                                  0x0415, 0x0324, 0x0325, 0x0538, 0x0521, 0x0A32, 0x02FA, 0x02FC, 0x02FB, 0x00F7,
                                  0x06FF, 0x0142, 0x012D, 0x01F0, 0x0F43, 0x0B41, 0x0940};

// The EMF records the EMF reader translates.
constexpr DWORD kEnhancedRecords[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 17, 18, 19,
                                      20, 24, 25, 27, 33, 34, 37, 38, 39, 40, 42, 43, 54, 59,
                                      60, 61, 62, 63, 64, 68, 85, 86, 87, 88, 89, 90, 91, 95};

std::map<DWORD, int>& EnhancedReached()
{
    static std::map<DWORD, int> reached;
    return reached;
}

std::map<WORD, int>& Reached()
{
    static std::map<WORD, int> reached;
    return reached;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // text records measure with the application's fonts
    if (!QGuiApplication::instance()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "metafile-fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    HMETAFILE metafile = nullptr;
    LONG extentX = 0, extentY = 0;
    if (!LoadMetafileBytes(std::string(reinterpret_cast<const char*>(data), size), &metafile, &extentX, &extentY)) {
        metafile = MetafileFromEnhancedMetafile(data, size, &extentX, &extentY);
        if (!metafile) return 0;
        for (DWORD type : LastEnhancedRecordsRead()) ++EnhancedReached()[type];
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(64, 48, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, extentX > 0 ? extentX : 1, extentY > 0 ? extentY : 1, nullptr);
    SetViewportExtEx(dc, 64, 48, nullptr);
    PlayMetaFile(dc, metafile);
    for (const auto& [function, count] : LastMetafilePlayCounts()) Reached()[function] += count;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteMetaFile(metafile);
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    int missing = 0;
    for (WORD function : kDrawnRecords)
        if (!Reached().count(function)) {
            std::fprintf(stderr, "no input of the corpus played a record 0x%04X\n", function);
            ++missing;
        }
    for (DWORD type : kEnhancedRecords)
        if (!EnhancedReached().count(type)) {
            std::fprintf(stderr, "no input of the corpus read an EMF record %u\n", unsigned(type));
            ++missing;
        }
    return missing;
}
