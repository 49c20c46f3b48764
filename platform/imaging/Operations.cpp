// Resampling, brightness, sharpening and blurring in integer arithmetic.
//
// Resampling is area averaging: output pixel (x, y) covers the source
// rectangle [x·sw/dw, (x+1)·sw/dw) × [y·sh/dh, (y+1)·sh/dh), and its value is
// the average of the source pixels weighted by the exact area each shares
// with it, rounded to nearest (halves up). Weights are whole numbers in units
// of 1/dw of a source pixel across and 1/dh down, so nothing is lost to
// rounding before the one division at the end.
//
// Sharpen and blur use the 3 × 3 binomial kernel K = [1 2 1; 2 4 2; 1 2 1]
// (sum 16) with the edge pixels repeated outwards. Blur by n applies
// c' = (K·c + 8) / 16 n times. Sharpen by n (1 .. 4) gives
// c' = clamp(c + round(n · (16c − K·c) / 64)), so 4 is the full unsharp mask
// 2c − blur(c). Brightness adds round(b) to each channel (after a contrast
// spread about 128 in 1/256 steps; 256 keeps it), clamped to 0 .. 255; an
// indexed picture changes its colour table only.

#include "platform/imaging/ImagingInternal.h"

#include <algorithm>

namespace imaging {
namespace {

std::uint8_t Clamp(long v)
{
    return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

long RoundDiv(long value, long divisor)  // halves away from zero
{
    return value >= 0 ? (value + divisor / 2) / divisor : -((-value + divisor / 2) / divisor);
}

// The source pixels one output column covers, with their weights.
struct Span {
    int first = 0;
    int count = 0;
    std::size_t weights = 0;  // index of the first weight
};

std::vector<Span> Spans(int source, int dest, std::vector<std::uint32_t>& weights)
{
    std::vector<Span> spans(static_cast<std::size_t>(dest));
    for (int x = 0; x < dest; ++x) {
        const std::int64_t lo = std::int64_t(x) * source, hi = std::int64_t(x + 1) * source;
        const int i0 = int(lo / dest), i1 = int((hi - 1) / dest);
        spans[std::size_t(x)] = {i0, i1 - i0 + 1, weights.size()};
        for (int i = i0; i <= i1; ++i) {
            const std::int64_t a = std::max(lo, std::int64_t(i) * dest);
            const std::int64_t b = std::min(hi, std::int64_t(i + 1) * dest);
            weights.push_back(std::uint32_t(b - a));
        }
    }
    return spans;
}

// The 3x3 binomial sums K·c of every byte of a 24-bit picture (edges
// repeated), as [1 2 1] across and then down: at most 16 · 255.
std::vector<std::uint16_t> KernelSums(const Dib& d)
{
    const int w = d.Width(), h = d.Height(), n = 3 * w;
    std::vector<std::uint16_t> across(std::size_t(n) * std::size_t(h)), sums(across.size());
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = d.Row(y);
        std::uint16_t* out = across.data() + std::size_t(y) * std::size_t(n);
        for (int i = 0; i < n; ++i) {
            const int left = i >= 3 ? i - 3 : i, right = i + 3 < n ? i + 3 : i;
            out[i] = std::uint16_t(row[left] + 2 * row[i] + row[right]);
        }
    }
    for (int y = 0; y < h; ++y) {
        const std::uint16_t* up = across.data() + std::size_t(y > 0 ? y - 1 : y) * std::size_t(n);
        const std::uint16_t* mid = across.data() + std::size_t(y) * std::size_t(n);
        const std::uint16_t* down = across.data() + std::size_t(y + 1 < h ? y + 1 : y) * std::size_t(n);
        std::uint16_t* out = sums.data() + std::size_t(y) * std::size_t(n);
        for (int i = 0; i < n; ++i) out[i] = std::uint16_t(up[i] + 2 * mid[i] + down[i]);
    }
    return sums;
}

}  // namespace

Dib Resample(const Dib& input, int dw, int dh)
{
    const Dib src = ToTrueColour(input);
    const int sw = src.Width(), sh = src.Height();
    Dib out(dw, dh, 24);
    std::vector<std::uint32_t> weights;
    const std::vector<Span> spans = Spans(sw, dw, weights);
    const std::uint64_t total = std::uint64_t(sw) * std::uint64_t(sh);

    // One source row averaged across into dw columns (sums, weights total sw).
    auto across = [&](int j, std::vector<std::uint32_t>& row) {
        row.assign(std::size_t(dw) * 3, 0);
        const std::uint8_t* s = src.Row(j);
        for (int x = 0; x < dw; ++x) {
            const Span& span = spans[std::size_t(x)];
            std::uint32_t b = 0, g = 0, r = 0;
            for (int k = 0; k < span.count; ++k) {
                const std::uint32_t w = weights[span.weights + std::size_t(k)];
                const std::uint8_t* p = s + 3 * (span.first + k);
                b += w * p[0];
                g += w * p[1];
                r += w * p[2];
            }
            row[3 * std::size_t(x)] = b;
            row[3 * std::size_t(x) + 1] = g;
            row[3 * std::size_t(x) + 2] = r;
        }
    };

    std::vector<std::uint32_t> cached, current;
    int cachedRow = -1;
    std::vector<std::uint64_t> acc(std::size_t(dw) * 3);
    for (int y = 0; y < dh; ++y) {
        const std::int64_t lo = std::int64_t(y) * sh, hi = std::int64_t(y + 1) * sh;
        const int j0 = int(lo / dh), j1 = int((hi - 1) / dh);
        std::fill(acc.begin(), acc.end(), 0);
        for (int j = j0; j <= j1; ++j) {
            const std::uint64_t w =
                std::uint64_t(std::min(hi, std::int64_t(j + 1) * dh) - std::max(lo, std::int64_t(j) * dh));
            const std::vector<std::uint32_t>* row = &cached;
            if (j != cachedRow) {
                across(j, current);
                row = &current;
            }
            for (std::size_t i = 0; i < acc.size(); ++i) acc[i] += w * (*row)[i];
            if (j == j1 && j != cachedRow) {
                std::swap(cached, current);
                cachedRow = j;
            }
        }
        std::uint8_t* d = out.Row(y);
        for (std::size_t i = 0; i < acc.size(); ++i) d[i] = std::uint8_t((acc[i] + total / 2) / total);
    }
    return out;
}

Dib Brighten(const Dib& source, int offset, int contrast256)
{
    auto adjust = [&](int c) { return Clamp(128 + RoundDiv(long(c - 128) * contrast256, 256) + offset); };
    Dib out = source;
    if (out.Bits() <= 8) {
        RGBQUAD* table = out.Table();
        for (int i = 0; i < out.TableSize(); ++i) {
            table[i].rgbRed = adjust(table[i].rgbRed);
            table[i].rgbGreen = adjust(table[i].rgbGreen);
            table[i].rgbBlue = adjust(table[i].rgbBlue);
        }
        return out;
    }
    std::uint8_t lookup[256];
    for (int c = 0; c < 256; ++c) lookup[c] = adjust(c);
    for (int y = 0; y < out.Height(); ++y) {
        std::uint8_t* row = out.Row(y);
        for (int i = 0; i < 3 * out.Width(); ++i) row[i] = lookup[row[i]];
    }
    return out;
}

Dib Sharpen(const Dib& input, int amount)
{
    const Dib src = ToTrueColour(input);
    const std::vector<std::uint16_t> sums = KernelSums(src);
    const std::size_t n = 3 * std::size_t(src.Width());
    Dib out(src.Width(), src.Height(), 24);
    for (int y = 0; y < src.Height(); ++y) {
        const std::uint8_t* s = src.Row(y);
        const std::uint16_t* k = sums.data() + std::size_t(y) * n;
        std::uint8_t* d = out.Row(y);
        for (std::size_t i = 0; i < n; ++i) d[i] = Clamp(s[i] + RoundDiv(long(amount) * (16 * s[i] - k[i]), 64));
    }
    return out;
}

Dib Blur(const Dib& input, int amount)
{
    Dib src = ToTrueColour(input);
    const std::size_t n = 3 * std::size_t(src.Width());
    for (int pass = 0; pass < amount; ++pass) {
        const std::vector<std::uint16_t> sums = KernelSums(src);
        for (int y = 0; y < src.Height(); ++y) {
            const std::uint16_t* k = sums.data() + std::size_t(y) * n;
            std::uint8_t* d = src.Row(y);
            for (std::size_t i = 0; i < n; ++i) d[i] = std::uint8_t((k[i] + 8) / 16);
        }
    }
    return src;
}

}  // namespace imaging
