// Opening and saving a document of pictures: ten Letter pages holding 50
// bitmap slabs of 1024 x 768 pixels (every second one tinted) and 30 art
// slabs; beside, in the same run, QImage decoding the same 50 pictures from
// their payloads. The made document's pictures are new: each of its saves
// writes their streams. Opened again, the document's saves write no bitmap
// stream: that bench checks it and fails when one was written.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pagora/app/bench/BenchDocument.h"
#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibrary.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/Page.h"

namespace {

constexpr int kPages = 10, kBitmaps = 50, kArt = 30, kWidth = 1024, kHeight = 768;

// Art of our own: a filled star of ten points in its 1000 x 1000 square.
artlib::Bytes StarLibrary()
{
    artlib::Graphic graphic;
    graphic.name = "Star";
    artlib::Record fill;
    fill.tag = 14;
    fill.rgb[0] = 40, fill.rgb[1] = 90, fill.rgb[2] = 200;
    artlib::Record polygon;
    polygon.tag = 8;
    polygon.flags = artlib::kCodingAbsolute;
    const int xs[] = {500, 610, 980, 680, 790, 500, 210, 320, 20, 390, 500};
    const int ys[] = {0, 350, 350, 570, 950, 720, 950, 570, 350, 350, 0};
    for (int i = 0; i < 11; ++i) polygon.points.push_back({xs[i], ys[i]});
    graphic.records = {fill, polygon};
    artlib::Library library;
    library.graphics = {graphic};
    return artlib::WriteLibrary(library);
}

CBArtGraphic* Star(const artlib::Bytes& bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CBArtLibrary reader;
    return reader.Open(&file) ? reader.LoadGraphic(&file, "Star", true) : nullptr;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bitmap streams of a storage, by name: a stream written again is a new
// element of the storage, so a changed address means a rewritten stream.
std::map<std::string, const CompoundStream*> BitmapStreams(CompoundStorage& root)
{
    std::map<std::string, const CompoundStream*> streams;
    for (const CompoundElementInfo& info : root.EnumElements())
        if (info.name.rfind("BMP_", 0) == 0) streams[info.name] = root.OpenStream(info.name);
    return streams;
}

struct Bench {
    BenchDocument document{kPages};
    std::string path = BenchFolder() + "/pagora-bench-pictures.nbk";
    std::vector<std::string> payloads;  // the pictures' payload files' bytes
    long long fileBytes = 0;

    Bench()
    {
        ArtEngineInit();
        CBLayoutManager& layout = document.Layout();
        for (int i = 0; i < kBitmaps; ++i) {
            const ImageHandle image = picture_test::MakePicture(kWidth, kHeight, [i](int x, int y) {
                return RGB((x + 3 * i) % 256, (y * 2 + i) % 256, (x ^ y) % 256);
            });
            CBBMPSlab* slab = layout.CreateBMPSlab(
                image, "/pictures/bench.bmp", 1 + i % kPages, 2000 + (i / kPages) * 1500, 3000 + (i / kPages) * 2000);
            if (!slab) continue;
            if (i % 2) slab->SetTint(60);
            payloads.push_back(FileBytes(slab->GetTemporaryCopy()));
        }
        const artlib::Bytes library = StarLibrary();
        for (int i = 0; i < kArt; ++i)
            layout.CreateVYMSlab(1 + i % kPages, 3000 + (i / kPages) * 2500, 12000, kindArtSquare, Star(library));
        document.doc->OnSaveDocument(path.c_str());
        fileBytes = static_cast<long long>(FileBytes(path).size());
    }
    ~Bench()
    {
        std::remove(path.c_str());
        ArtEngineShutdown();
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void Counters(benchmark::State& state, const Bench& bench)
{
    state.counters["bitmaps"] = double(bench.payloads.size());
    state.counters["art"] = kArt;
    state.counters["bytes"] = double(bench.fileBytes);
}

// Saves and fails the bench when a bitmap stream was written again.
void SaveWritingNoPicture(benchmark::State& state, CBPubDoc& doc, const std::string& path)
{
    const auto before = BitmapStreams(doc.GetRootStorage());
    if (!doc.OnSaveDocument(path.c_str())) state.SkipWithError("the save failed");
    if (before.size() != kBitmaps || BitmapStreams(doc.GetRootStorage()) != before)
        state.SkipWithError("the save wrote a picture stream again");
}

// The made document saved again: its new pictures' streams written each time.
void BM_PictureDocumentSaveNew(benchmark::State& state)
{
    Bench& bench = TheBench();
    SaveEachIteration(state, *bench.document.doc, bench.path);
    Counters(state, bench);
}
BENCHMARK(BM_PictureDocumentSaveNew)->Unit(benchmark::kMillisecond);

// Open: the 50 payloads decoded, every second one tinted, the 30 graphics read.
void BM_PictureDocumentOpen(benchmark::State& state)
{
    Bench& bench = TheBench();
    OpenEachIteration(state, bench.path);
    Counters(state, bench);
}
BENCHMARK(BM_PictureDocumentOpen)->Unit(benchmark::kMillisecond);

// An opened document's save (into a file of its own): no bitmap stream written.
void BM_PictureDocumentOpenedSave(benchmark::State& state)
{
    Bench& bench = TheBench();
    CBPubDoc doc;
    if (!doc.OnOpenDocument(bench.path.c_str())) state.SkipWithError("the open failed");
    const std::string copy = BenchFolder() + "/pagora-bench-pictures-opened.nbk";
    for (auto _ : state) SaveWritingNoPicture(state, doc, copy);
    doc.DeleteContents();
    std::remove(copy.c_str());
    Counters(state, bench);
}
BENCHMARK(BM_PictureDocumentOpenedSave)->Unit(benchmark::kMillisecond);

// QImage decoding the same 50 payloads.
void BM_QImageDecodesThePictures(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state)
        for (const std::string& payload : bench.payloads) {
            const QImage image = QImage::fromData(QByteArray::fromRawData(payload.data(), qsizetype(payload.size())));
            if (image.width() != kWidth) state.SkipWithError("QImage did not decode a picture");
            benchmark::DoNotOptimize(image.constBits());
        }
    Counters(state, bench);
}
BENCHMARK(BM_QImageDecodesThePictures)->Unit(benchmark::kMillisecond);

}  // namespace
