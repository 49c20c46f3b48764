// PlaySound / sndPlaySound: WAV data from a registered resource, memory or a
// file, played through Qt Multimedia's default audio output. Without an
// output device (and on the offscreen platform) the sound is silent; every
// request is recorded for tests.

#include "platform/win/WinCore.h"

#include "platform/base/Paths.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Turns a sound request into bytes, checks and unpacks them as PCM WAV data, and plays them
// through one shared audio sink. PlaySound picks the source, PlayBytes parses and hands the result
// to Play, and Play first stops whatever was playing, so there is one sound at a time. Success
// means the data parsed; a missing or unsuitable device does not change the result. The sink, its
// buffer and the request list are globals without a lock.
struct Wave {
    QAudioFormat format;
    QByteArray pcm;
};

std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

// A RIFF/WAVE file of PCM samples (8 or 16 bits), else nothing.
std::optional<Wave> ParseWave(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::size_t pos = 12;
    std::optional<Wave> wave;
    bool haveFormat = false;
    int bits = 0;
    // Eight bytes must remain for the chunk's name and length, which also keeps the subtraction
    // `size - pos - 8` below from wrapping.
    while (pos + 8 <= size) {
        const std::uint32_t chunk = Le32(data + pos + 4);
        const std::uint8_t* body = data + pos + 8;
        if (chunk > size - pos - 8) return std::nullopt;  // a chunk running past the end
        // The fields read below end at byte 16 of the body, so a shorter chunk is passed over like
        // an unknown one. A data chunk met before the format is passed over too.
        if (std::memcmp(data + pos, "fmt ", 4) == 0 && chunk >= 16) {
            if (Le16(body) != 1) return std::nullopt;  // not PCM
            wave.emplace();
            wave->format.setChannelCount(Le16(body + 2));
            wave->format.setSampleRate(int(Le32(body + 4)));
            bits = Le16(body + 14);
            if (bits == 8)
                wave->format.setSampleFormat(QAudioFormat::UInt8);
            else if (bits == 16)
                wave->format.setSampleFormat(QAudioFormat::Int16);
            else
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(data + pos, "data", 4) == 0 && haveFormat) {
            wave->pcm = QByteArray(reinterpret_cast<const char*>(body), qsizetype(chunk));
            return wave;
        }
        // Chunks start on even offsets: one of 5 bytes takes 8 + 5 + 1 = 14.
        pos += 8 + chunk + (chunk & 1);
    }
    return std::nullopt;
}

// A memory sound comes as a bare pointer, so its length is taken from the RIFF header, whose size
// field leaves out the first 8 bytes. Null or other data gives 0, which ParseWave then rejects.
std::size_t WaveSize(const std::uint8_t* data)
{
    if (!data || std::memcmp(data, "RIFF", 4) != 0) return 0;
    return std::size_t(Le32(data + 4)) + 8;
}

std::vector<wintest::SoundRequest>& Requests()
{
    static std::vector<wintest::SoundRequest> requests;
    return requests;
}

// Set and cleared together: either both are null or the sink is reading from the buffer, which
// therefore has to live as long as the sink.
QAudioSink* playing = nullptr;
QBuffer* playingBuffer = nullptr;

void Stop()
{
    if (playing) {
        playing->stop();
        playing->deleteLater();
        playingBuffer->deleteLater();
        playing = nullptr;
        playingBuffer = nullptr;
    }
}

// Without `wait` it returns at once and the sink stays until the next Stop. With it, a nested
// event loop runs until the sound ends.
void Play(const Wave& wave, bool wait)
{
    Stop();
    if (win::IsOffscreenPlatform()) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(wave.format)) return;
    playingBuffer = new QBuffer;
    playingBuffer->setData(wave.pcm);
    playingBuffer->open(QIODevice::ReadOnly);
    playing = new QAudioSink(device, wave.format);
    playing->start(playingBuffer);
    if (!wait) return;
    const int bytesPerSecond = wave.format.bytesForDuration(1000000);
    // 88200 bytes at 44100 bytes per second give 2000 ms. The product is taken in 64 bits, as a
    // few megabytes times 1000 would overflow an int.
    const int milliseconds = bytesPerSecond > 0 ? int(qint64(wave.pcm.size()) * 1000 / bytesPerSecond) : 0;
    QEventLoop loop;
    // An upper limit half a second past the computed length, so the wait ends even if the sink
    // never reports a change of state.
    QTimer::singleShot(milliseconds + 500, &loop, &QEventLoop::quit);
    // The loop is the connection's context object, so the connection ends with it and the lambda
    // cannot reach a loop that is gone.
    QObject::connect(playing, &QAudioSink::stateChanged, &loop, [&loop](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState) loop.quit();
    });
    win::HoldQueueService(true);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    win::HoldQueueService(false);
    Stop();
}

BOOL PlayBytes(const std::uint8_t* data, std::size_t size, DWORD flags)
{
    std::optional<Wave> wave = ParseWave(data, size);
    if (!wave) return FALSE;
    // SND_SYNC is 0 and cannot be tested as a bit; waiting is the absence of SND_ASYNC.
    Play(*wave, !(flags & SND_ASYNC));
    return TRUE;
}

}  // namespace

using namespace win;

BOOL PlaySound(LPCSTR sound, HMODULE module, DWORD flags)
{
    EnsureApplication();
    if (!sound) {
        Stop();
        return TRUE;
    }
    wintest::SoundRequest request;
    request.flags = flags;
    BOOL ok = FALSE;
    // SND_RESOURCE contains the SND_MEMORY bit (0x00040004 holds 0x0004), so the whole value is
    // compared, and before the SND_MEMORY test. Otherwise a resource name would be read as WAV
    // data.
    if ((flags & SND_RESOURCE) == SND_RESOURCE) {
        request.name = ResourceDisplayName(sound);
        HRSRC resource = FindResource(module, sound, "WAVE");
        HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
        request.bytes = resource ? SizeofResource(module, resource) : 0;
        ok = data ? PlayBytes(static_cast<const std::uint8_t*>(LockResource(data)), request.bytes, flags) : FALSE;
    } else if (flags & SND_MEMORY) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(sound);
        request.name = "<memory>";
        request.bytes = WaveSize(data);
        ok = PlayBytes(data, request.bytes, flags);
    } else {
        request.name = sound;
        std::ifstream file(MapPath(sound), std::ios::binary);
        // A file that cannot be opened gives an empty vector, which fails in ParseWave like any
        // other invalid data.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        request.bytes = bytes.size();
        ok = PlayBytes(bytes.data(), bytes.size(), flags);
    }
    // Failed requests are recorded as well. A synchronous sound is added only after it has
    // finished.
    Requests().push_back(request);
    if (!ok && !(flags & SND_NODEFAULT)) MessageBeep(MB_OK);
    return ok;
}

BOOL sndPlaySound(LPCSTR sound, UINT flags)
{
    return PlaySound(sound, nullptr, flags);
}

namespace wintest {
// This is the live list, not a copy: later requests and ClearSoundRequests change what the caller
// holds.
const std::vector<SoundRequest>& SoundRequests()
{
    return Requests();
}
void ClearSoundRequests()
{
    Requests().clear();
}
}  // namespace wintest
