// The three sounds of the day pictures, made as WAV files by code: a rising
// fanfare for a very high level, a falling groan for a very low one, and an
// alarm for zero and critical days.

#include "ritmex/Resources.h"

#include "platform/win/Windows.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace ritmex {

namespace {

constexpr int kSampleRate = 22050;

struct Tone {
    double frequency;  // Hz; 0 for silence
    double seconds;
};

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// A mono 16-bit PCM WAV file of the tones in turn, each with a short fade in
// and out so that nothing clicks.
std::vector<std::uint8_t> makeWave(const std::vector<Tone>& tones)
{
    std::vector<std::int16_t> samples;
    for (const Tone& tone : tones) {
        const int count = int(tone.seconds * kSampleRate);
        const int fade = std::min(count / 4, kSampleRate / 100);
        for (int i = 0; i < count; ++i) {
            double envelope = 1.0;
            if (i < fade)
                envelope = double(i) / fade;
            else if (i > count - fade)
                envelope = double(count - i) / fade;
            const double t = double(i) / kSampleRate;
            const double value = tone.frequency > 0 ? 0.6 * std::sin(2 * std::numbers::pi * tone.frequency * t) +
                                                          0.2 * std::sin(4 * std::numbers::pi * tone.frequency * t)
                                                    : 0.0;
            samples.push_back(std::int16_t(value * envelope * 20000));
        }
    }
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> wav;
    for (char c : std::string("RIFF")) wav.push_back(std::uint8_t(c));
    putLittleEndian(wav, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) wav.push_back(std::uint8_t(c));
    putLittleEndian(wav, 16, 4);  // format chunk size
    putLittleEndian(wav, 1, 2);   // PCM
    putLittleEndian(wav, 1, 2);   // mono
    putLittleEndian(wav, kSampleRate, 4);
    putLittleEndian(wav, kSampleRate * 2, 4);  // bytes per second
    putLittleEndian(wav, 2, 2);                // block align
    putLittleEndian(wav, 16, 2);               // bits per sample
    for (char c : std::string("data")) wav.push_back(std::uint8_t(c));
    putLittleEndian(wav, dataBytes, 4);
    for (std::int16_t sample : samples) putLittleEndian(wav, std::uint16_t(sample), 2);
    return wav;
}

}  // namespace

void RegisterRitmexSounds()
{
    RegisterSound("IDW_GREAT", [] {
        return makeWave({{523.25, 0.12}, {659.25, 0.12}, {783.99, 0.12}, {1046.5, 0.35}});
    });
    RegisterSound("IDW_BAD", [] { return makeWave({{392.0, 0.25}, {349.23, 0.25}, {293.66, 0.25}, {196.0, 0.5}}); });
    RegisterSound("IDW_ATTENTIO", [] {
        return makeWave({{880.0, 0.15}, {0, 0.05}, {660.0, 0.15}, {0, 0.05}, {880.0, 0.15}, {0, 0.05}, {660.0, 0.15}});
    });
}

}  // namespace ritmex
