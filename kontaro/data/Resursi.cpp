// Sounds are short tone sequences, icons are drawn shapes, both computed here.
#include "kontaro/data/Resursi.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>

namespace kontaro {

namespace {
// Appends the low 16 bits of v, low byte first, as both WAV and ICO require whatever the machine's
// own byte order. Higher bits are dropped.
void Dodaj16(std::string& s, unsigned v)
{
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
// Writes the low half first, so the whole number is little-endian: 22050, which is 0x5622, becomes
// the bytes 22 56 00 00.
void Dodaj32(std::string& s, std::uint32_t v)
{
    Dodaj16(s, v & 0xFFFF);
    Dodaj16(s, v >> 16);
}

// One step of a sound. A frequency of 0 is a pause of the given length.
struct Ton {
    double hz;
    int ms;
};

// The comparison is exact and an unknown name gets the single default tone, so a misspelled event
// still sounds and raises no error.
std::vector<Ton> TonoviDogadjaja(const std::string& d)
{
    if (d == "greska") return {{440, 120}, {330, 220}};
    if (d == "greska_velika") return {{440, 120}, {330, 120}, {247, 260}};
    if (d == "greska_prekid_programa") return {{330, 150}, {247, 150}, {196, 150}, {147, 300}};
    if (d == "upozorenje") return {{660, 110}, {0, 40}, {660, 110}};
    if (d == "upozorenje_veliko") return {{660, 110}, {0, 40}, {660, 110}, {0, 40}, {880, 200}};
    if (d == "kraj") return {{523, 100}, {659, 100}, {784, 200}};
    if (d == "spremanje_podataka") return {{784, 80}, {1047, 120}};
    if (d == "brisanje_vise_zapisa") return {{600, 60}, {450, 60}, {300, 120}};
    if (d == "brisanje_jednog_zapisa") return {{500, 60}, {350, 100}};
    if (d == "ulazak_u_program") return {{392, 120}, {523, 120}, {659, 120}, {784, 240}};
    if (d == "izlazak_iz_programa") return {{784, 120}, {659, 120}, {523, 120}, {392, 240}};
    if (d == "copyright") return {{659, 100}, {784, 100}, {988, 220}};
    return {{880, 140}};  // obavijest and any other event
}

// The colour of an icon pixel: premultiplied RGBA kept apart for averaging.
struct Boja {
    // The defaults make a fully transparent pixel, which Uzorak returns as {} outside the shape.
    double r = 0, g = 0, b = 0, a = 0;
};

// Gives the colour at one point, with y growing downwards. Marks are tested before the border and
// the body, because the first match decides the colour. An unknown vrsta gets the picture of
// obavijest.
Boja Uzorak(const std::string& vrsta, double x, double y)  // x, y in 0..48
{
    const double cx = 24, cy = 24;
    const double dx = x - cx, dy = y - cy;
    const double r = std::sqrt(dx * dx + dy * dy);
    auto puna = [](double R, double G, double B) { return Boja{R, G, B, 1}; };
    if (vrsta == "upozorenje") {
        // a triangle with rounded feel: inside when below both edges and above the base
        const bool unutra = y >= 4 && y <= 44 && std::abs(dx) <= (y - 4) * 0.58;
        if (!unutra) return {};
        const bool crta = std::abs(dx) <= 2.6 && y >= 16 && y <= 33;
        const bool tocka = (dx * dx + (y - 38.5) * (y - 38.5)) <= 2.9 * 2.9;
        if (crta || tocka) return puna(0.1, 0.1, 0.1);
        // The border is 1.8 wide, measured sideways from the slanted edges and upwards from the
        // base at 44, hence 42.2.
        const bool rub = std::abs(dx) >= (y - 4) * 0.58 - 1.8 || y >= 42.2;
        return rub ? puna(0.75, 0.55, 0.0) : puna(1.0, 0.82, 0.1);
    }
    // The remaining icons share a disc of radius 21.5 whose outer ring, beyond 19.8, is darker.
    if (r > 21.5) return {};
    const bool rub = r > 19.8;
    if (vrsta == "greska") {
        // u and v are the distances from the two diagonals, so a small value of either lies on an
        // arm of the cross.
        const double u = std::abs(dx - dy) / std::sqrt(2.0), v = std::abs(dx + dy) / std::sqrt(2.0);
        const bool kriz = (u <= 2.8 || v <= 2.8) && r <= 12.5;
        if (kriz) return puna(1, 1, 1);
        return rub ? puna(0.6, 0.05, 0.05) : puna(0.85, 0.12, 0.12);
    }
    if (vrsta == "cekaj") {
        // The hands point up, where dy is negative, and right: three o'clock.
        const bool kazaljka =
            (std::abs(dx) <= 1.6 && dy <= 0 && dy >= -13) || (std::abs(dy) <= 1.6 && dx >= 0 && dx <= 10);
        if (kazaljka) return puna(1, 1, 1);
        return rub ? puna(0.1, 0.3, 0.55) : puna(0.2, 0.5, 0.8);
    }
    // obavijest: the letter i
    const bool crta = std::abs(dx) <= 2.6 && y >= 20 && y <= 35;
    const bool tocka = (dx * dx + (y - 13.5) * (y - 13.5)) <= 3.0 * 3.0;
    if (crta || tocka) return puna(1, 1, 1);
    return rub ? puna(0.08, 0.3, 0.6) : puna(0.15, 0.45, 0.85);
}
}  // namespace

// The names also serve as file names in PripremiResurse. The list is built at the first call and
// lives until the program ends, so the reference stays valid.
const std::vector<std::string>& DogadjajiSaZvukom()
{
    static const std::vector<std::string> dogadjaji = {"obavijest",
                                                       "greska",
                                                       "greska_velika",
                                                       "greska_prekid_programa",
                                                       "upozorenje",
                                                       "upozorenje_veliko",
                                                       "kraj",
                                                       "spremanje_podataka",
                                                       "brisanje_vise_zapisa",
                                                       "brisanje_jednog_zapisa",
                                                       "ulazak_u_program",
                                                       "izlazak_iz_programa",
                                                       "copyright"};
    return dogadjaji;
}

// Computes the samples first, because the WAV header needs their total size. For obavijest, 140 ms
// give 3087 samples, 6174 data bytes and a RIFF size of 6210.
std::string ZvukDogadjaja(const std::string& dogadjaj)
{
    constexpr int kUzorci = 22050;
    std::vector<std::int16_t> zvuk;
    for (const Ton& t : TonoviDogadjaja(dogadjaj)) {
        const int n = kUzorci * t.ms / 1000;
        for (int i = 0; i < n; ++i) {
            // a soft start and end so the tones do not click
            const double ovojnica = std::min({1.0, i / 200.0, (n - i) / 400.0});
            // The factor 0.35 keeps the peak near 11468, well inside the 16-bit range.
            const double v = t.hz > 0 ? std::sin(2 * std::numbers::pi * t.hz * i / kUzorci) * ovojnica * 0.35 : 0;
            zvuk.push_back(static_cast<std::int16_t>(v * 32767));
        }
    }
    std::string wav = "RIFF";
    const std::uint32_t podaci = std::uint32_t(zvuk.size() * 2);
    // The 36 bytes are the rest of the header after this field.
    Dodaj32(wav, 36 + podaci);
    wav += "WAVEfmt ";
    Dodaj32(wav, 16);
    Dodaj16(wav, 1);  // PCM
    Dodaj16(wav, 1);  // mono
    Dodaj32(wav, kUzorci);
    Dodaj32(wav, kUzorci * 2);
    Dodaj16(wav, 2);
    Dodaj16(wav, 16);
    wav += "data";
    Dodaj32(wav, podaci);
    for (std::int16_t s : zvuk) Dodaj16(wav, std::uint16_t(s));
    return wav;
}

// Builds an icon file with one 48 by 48 image: file header, directory entry, bitmap header,
// pixels, mask.
std::string IkonaPoruke(const std::string& vrsta)
{
    constexpr int N = 48;
    constexpr int kPod = 4;  // samples per pixel side, for smooth edges
    std::string pikseli;     // bottom-up BGRA rows
    std::string maska;       // AND mask, 1 bit per pixel, rows padded to 4 bytes
    // Rows run from the bottom up, as the bitmap format expects.
    for (int red = N - 1; red >= 0; --red) {
        // Rounds up to whole 32-bit words: 48 bits take 6 bytes and are padded to 8.
        std::vector<unsigned char> bitovi((N + 31) / 32 * 4, 0);
        for (int x = 0; x < N; ++x) {
            Boja z;
            for (int sy = 0; sy < kPod; ++sy)
                for (int sx = 0; sx < kPod; ++sx) {
                    Boja b = Uzorak(vrsta, x + (sx + 0.5) / kPod, red + (sy + 0.5) / kPod);
                    // Weighting by opacity keeps transparent samples from darkening the edge.
                    z.r += b.r * b.a;
                    z.g += b.g * b.a;
                    z.b += b.b * b.a;
                    z.a += b.a;
                }
            const double a = z.a / (kPod * kPod);
            // Dividing by z.a restores the full colour; the test avoids dividing by zero. With 4
            // of 16 samples covered, the colour stays whole and alpha becomes 64.
            auto kanal = [&](double v) { return char(z.a > 0 ? std::lround(v / z.a * 255) : 0); };
            pikseli += kanal(z.b);
            pikseli += kanal(z.g);
            pikseli += kanal(z.r);
            pikseli += char(std::lround(a * 255));
            // The leftmost pixel is the highest bit, and only fully transparent pixels are masked.
            if (a <= 0) bitovi[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        }
        maska.append(bitovi.begin(), bitovi.end());
    }
    std::string slika;
    Dodaj32(slika, 40);
    Dodaj32(slika, N);
    Dodaj32(slika, 2 * N);  // colour and mask together
    Dodaj16(slika, 1);
    Dodaj16(slika, 32);
    Dodaj32(slika, 0);
    Dodaj32(slika, std::uint32_t(pikseli.size() + maska.size()));
    for (int i = 0; i < 4; ++i) Dodaj32(slika, 0);
    slika += pikseli;
    slika += maska;

    std::string ico;
    Dodaj16(ico, 0);
    Dodaj16(ico, 1);  // icon
    Dodaj16(ico, 1);  // one image
    ico += char(N);
    ico += char(N);
    ico += char(0);
    ico += char(0);
    Dodaj16(ico, 1);
    Dodaj16(ico, 32);
    Dodaj32(ico, std::uint32_t(slika.size()));
    // The image starts after the 6-byte header and one 16-byte entry.
    Dodaj32(ico, 6 + 16);
    return ico + slika;
}

// Creates the missing sound and icon files. A failed write throws and leaves earlier files in
// place, so a later call continues with the rest.
void PripremiResurse(const std::string& mapa)
{
    namespace fs = std::filesystem;
    auto zapisi = [](const fs::path& put, const std::string& sadrzaj) {
        // An existing file is kept, so changed tones or drawings do not reach a folder already
        // filled.
        if (fs::exists(put)) return;
        if (!ReplaceFileWhole(put.string(), sadrzaj)) throw EInOutError("Ne mogu zapisati " + put.string());
    };
    fs::create_directories(fs::path(mapa) / "sound");
    fs::create_directories(fs::path(mapa) / "Grafika");
    for (const std::string& d : DogadjajiSaZvukom()) zapisi(fs::path(mapa) / "sound" / (d + ".wav"), ZvukDogadjaja(d));
    for (const char* v : {"obavijest", "greska", "upozorenje", "cekaj"})
        zapisi(fs::path(mapa) / "Grafika" / (std::string(v) + ".ico"), IkonaPoruke(v));
}

}  // namespace kontaro
