// Fuzz target: an art library file of arbitrary bytes opened, listed and each
// of its graphics loaded (its records decoded) with its single-graphic image,
// which is opened in turn, and drawn, natively and flattened, through a
// target that draws nothing; and the bytes unpacked as an LZSS stream.
// Damaged input must end in a refusal, never a crash, an over-read, a leak or
// a huge allocation. Replayed over its seeds, it checks that a library was
// listed, a graphic loaded and drawn, its single-graphic image opened again, and
// a stream unpacked.

#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibrary.h"
#include "pagora/art/ArtUnpack.h"
#include "pagora/art/testing/NullDrawTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

int librariesListed = 0, graphicsDrawn = 0, imagesReopened = 0, streamsUnpacked = 0;

// Takes every call and draws nothing; it counts the points it was handed, so
// that reading them is not optimised away.
class NullTarget : public art_testing::NullDrawTarget {
public:
    using NullDrawTarget::NullDrawTarget;
    void Polyline(const POINT* p, int n) override { Touch(p, n); }
    void PolylineTo(const POINT* p, int n) override { Touch(p, n); }
    void Polygon(const POINT* p, int n) override { Touch(p, n); }
    void FramePolygon(const POINT* p, int n) override { Touch(p, n); }
    void FillPolygon(const POINT* p, int n) override { Touch(p, n); }
    void PolyPolygon(const POINT* p, const int* c, int k) override { TouchAll(p, c, k); }
    void FramePolyPolygon(const POINT* p, const int* c, int k) override { TouchAll(p, c, k); }
    void FillPolyPolygon(const POINT* p, const int* c, int k) override { TouchAll(p, c, k); }
    void PolyBezierTo(const POINT* p, int n) override { Touch(p, n); }
    long long sum = 0;

private:
    void Touch(const POINT* p, int n)
    {
        for (int i = 0; i < n; ++i) sum += p[i].x ^ p[i].y;
    }
    void TouchAll(const POINT* p, const int* c, int k)
    {
        for (int i = 0; i < k; ++i) {
            Touch(p, c[i]);
            p += c[i];
        }
    }
};

void DrawBothWays(CBArtGraphic& graphic)
{
    for (bool native : {false, true}) {
        NullTarget target(native);
        CBArtMatrix m;
        m.RotateAbout(50, 50, 0.6);
        graphic.Render(target, CBArtRect(0, 0, 100, 100), 0, 1, m, RGB(1, 2, 3), false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool engine = ArtEngineInit();
    (void)engine;
    CMemFile file(data, static_cast<UINT>(size));
    CBArtLibrary library;
    if (library.Open(&file)) {
        unsigned short count = 0;
        const char* const* names = library.GetNames(count);
        std::vector<std::string> listed(names, names + count);
        if (count > 0) ++librariesListed;
        for (std::size_t i = 0; i < listed.size() && i < 64; ++i) {
            std::unique_ptr<CBArtImporter> graphic(library.LoadGraphic(&file, listed[i].c_str(), i % 2 == 0));
            if (graphic) {
                DrawBothWays(*graphic);
                ++graphicsDrawn;
            }
            unsigned long imageSize = 0;
            if (graphic && graphic->GetImage(imageSize)) {
                CMemFile imageFile(graphic->GetImage(imageSize), static_cast<UINT>(imageSize));
                CBArtLibrary single;
                if (single.Open(&imageFile)) {
                    ++imagesReopened;
                    unsigned short one = 0;
                    single.GetNames(one);
                    std::unique_ptr<CBArtImporter> again(single.LoadGraphic(&imageFile, listed[i].c_str(), false));
                }
            }
        }
    } else if (size > 1) {
        std::vector<unsigned char> out(std::min<std::size_t>(size * 8, 1 << 16));
        if (ArtUnpack(data + 1, size - 1, data[0] % 8 + 1, out.data(), out.size()) > 0) ++streamsUnpacked;
    }
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (librariesListed > 0 && graphicsDrawn > 0 && imagesReopened > 0 && streamsUnpacked > 0) return 0;
    std::fprintf(stderr,
                 "libraries listed %d, graphics drawn %d, images opened again %d, streams unpacked %d\n",
                 librariesListed,
                 graphicsDrawn,
                 imagesReopened,
                 streamsUnpacked);
    return 1;
}
