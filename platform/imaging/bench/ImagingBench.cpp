// The operations on a 4000 x 3000 picture (and a quarter and a sixteenth of
// it, to see how the cost grows), beside Qt's smooth scaling and a plain
// per-pixel loop over the same pixels in the same run.
//
//   build/platform/imaging/platform_imaging_bench --benchmark_filter=4000

#include "platform/imaging/Imaging.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Lays out a 40-byte header followed directly by the rows, since 24-bit pictures have no colour
// table. The contents depend on the size alone, so benchmarks of one size work on the same pixels.
std::vector<std::uint8_t> PackedPicture(int width, int height)
{
    // Rows of a bitmap are padded to four bytes. The widths used here need no padding: 1000 pixels
    // make 3000 bytes, 4000 make 12000.
    const int rowBytes = int(DibRowBytes(width, 24));
    std::vector<std::uint8_t> bytes(40 + std::size_t(rowBytes) * std::size_t(height));
    BITMAPINFOHEADER h{};
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = 24;
    h.biSizeImage = DWORD(rowBytes * height);
    std::memcpy(bytes.data(), &h, sizeof h);
    // Starts at 40 to leave the header alone. Keeping bits 13 to 20 of the product makes
    // neighbouring bytes differ without a random source.
    for (std::size_t i = 40; i < bytes.size(); ++i) bytes[i] = std::uint8_t((i * 2654435761u) >> 13);
    return bytes;
}

ImageHandle Picture(int width, int height)
{
    // Static, so the buffer outlives the call; the next call replaces its contents.
    static std::vector<std::uint8_t> bytes;
    bytes = PackedPicture(width, height);
    ImageHandle image = kNoImage;
    ImgFromPackedDib(0, 0, 0, bytes.data(), bytes.size(), &image);
    return image;
}

// Each step doubles both sides, so the pixels grow fourfold: 750,000, then 3,000,000, then
// 12,000,000. The iteration count is fixed at two instead of being chosen by elapsed time.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1000, 750})->Args({2000, 1500})->Args({4000, 3000})->Unit(benchmark::kMillisecond)->Iterations(2);
}

// The operations change the picture behind the handle, so each iteration gets a fresh one;
// otherwise the second halving would start from a picture already halved. Building and deleting it
// happen while the clock is paused.
template <class Operation>
void Run(benchmark::State& state, Operation operation)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        ImageHandle image = Picture(w, h);
        state.ResumeTiming();
        operation(image, w, h);
        state.PauseTiming();
        ImgDeleteImage(image);
        state.ResumeTiming();
    }
    // Counts source pixels, whatever size the operation produces. The cast comes first so that the
    // product is formed in 64 bits.
    state.SetItemsProcessed(state.iterations() * std::int64_t(w) * h);
}

void BM_ResampleToHalf(benchmark::State& s)
{
    Run(s, [](ImageHandle i, int w, int h) { ImgResize(i, w / 2, h / 2, 0); });
}
void BM_ResampleToThreeHalves(benchmark::State& s)
{
    // Multiplies before dividing, so 750 rows become 1125. The result has 2.25 times the source's
    // pixels.
    Run(s, [](ImageHandle i, int w, int h) { ImgResize(i, w * 3 / 2, h * 3 / 2, 0); });
}
void BM_Brightness(benchmark::State& s)
{
    Run(s, [](ImageHandle i, int, int) { ImgBrightness(i, 0, 1, 1.0, 40); });
}
void BM_Sharpen4(benchmark::State& s)
{
    Run(s, [](ImageHandle i, int, int) { ImgSharpen(i, 0, 4); });
}
void BM_Blur1(benchmark::State& s)
{
    Run(s, [](ImageHandle i, int, int) { ImgBlur(i, 0, 1); });
}
void BM_Blur4(benchmark::State& s)
{
    Run(s, [](ImageHandle i, int, int) { ImgBlur(i, 0, 4); });
}

void BM_QtSmoothScaleToHalf(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const std::vector<std::uint8_t> bytes = PackedPicture(w, h);
    // QImage wraps this buffer without copying it, so bytes must outlive image. Scaling returns a
    // new image and leaves the source as it was, which is why one source serves every iteration
    // and no pausing is needed.
    const QImage image(bytes.data() + 40, w, h, int(DibRowBytes(w, 24)), QImage::Format_RGB888);
    for (auto _ : state)
        benchmark::DoNotOptimize(image.scaled(w / 2, h / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    state.SetItemsProcessed(state.iterations() * std::int64_t(w) * h);
}

// The floor: one pass that touches every byte once.
void BM_PlainPerPixelLoop(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    std::vector<std::uint8_t> bytes = PackedPicture(w, h);
    for (auto _ : state) {
        for (std::size_t i = 40; i < bytes.size(); ++i) bytes[i] = std::uint8_t(bytes[i] + 1);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(w) * h);
}

}  // namespace

BENCHMARK(BM_ResampleToHalf)->Apply(Sizes);
BENCHMARK(BM_ResampleToThreeHalves)->Apply(Sizes);
BENCHMARK(BM_QtSmoothScaleToHalf)->Apply(Sizes);
BENCHMARK(BM_Brightness)->Apply(Sizes);
BENCHMARK(BM_Sharpen4)->Apply(Sizes);
BENCHMARK(BM_Blur1)->Apply(Sizes);
BENCHMARK(BM_Blur4)->Apply(Sizes);
BENCHMARK(BM_PlainPerPixelLoop)->Apply(Sizes);
