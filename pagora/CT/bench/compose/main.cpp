// compose FILE WIDTH_PT [FONT_FILE] [--no-kern] [--repeat N] [--free] [--digest] [--dump OUT]
//
// Sets a plain text file (UTF-8; blank lines separate paragraphs, the lines
// of a paragraph are joined by spaces) in 12-point justified type into a
// flow of columns WIDTH_PT points wide and ten inches deep, with the design
// widths and kerning pairs of a real font read from its tables (--no-kern:
// the spec's kerning off, the pairs not read), and prints the number of
// lines and what a user waits for: reading the font, measuring the text and
// composing it once. With --repeat N the composition is run N times more
// from scratch and the fastest of those is reported apart. --digest prints a
// digest of every composed line and character record, --dump writes them out
// as text (to compare two builds of the engine).
//
// The process then ends without taking the story down: the system takes its
// memory back whole. The program frees a story line by line when its document
// closes; --free does that here too and reports its time apart.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cinttypes>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <fcntl.h>
#include <malloc.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/bench/TextParagraphs.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/SCSPECRC.h"
#include "pagora/CT/testing/ColumnEstimate.h"
#include "pagora/CT/testing/CompositionDigest.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/CT/testing/FontFileMetrics.h"
#include "pagora/CT/testing/FontFileWidths.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kPointSize = 12 * 20;     // twips
constexpr int32_t kColumnDepth = 720 * 20;  // ten inches

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The fallback fonts when fontconfig finds neither face.
const char* const kFallbackFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
};

// The text of a file: mapped from the file cache when it can be (no copy of
// it is made, and its pages are not faulted in one by one), read otherwise.
class FileText {
public:
    FileText() = default;
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;
    ~FileText() { Close(); }

    bool Open(const char* path)
    {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        bool ok = fstat(fd, &st) == 0;
        if (ok && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (map != MAP_FAILED) {
                map_ = map;
                size_ = static_cast<size_t>(st.st_size);
                ::close(fd);
                return true;
            }
        }
        char buffer[65536];  // a pipe, an empty file, or one that cannot be mapped
        for (ssize_t got = 1; ok && got > 0;) {
            got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) copy_.append(buffer, static_cast<size_t>(got));
            ok = got >= 0;
        }
        ::close(fd);
        return ok;
    }

    std::string_view View() const
    {
        return map_ ? std::string_view(static_cast<const char*>(map_), size_) : std::string_view(copy_);
    }

    void Close()
    {
        if (map_) munmap(map_, size_);
        map_ = nullptr;
        size_ = 0;
        std::string().swap(copy_);
    }

private:
    void* map_ = nullptr;
    size_t size_ = 0;
    std::string copy_;
};

bool FileExists(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

std::string DefaultFont()
{
    for (const char* family : {"DejaVu Serif", "Liberation Serif"}) {
        const std::string path = ct_testing::FontFileFromFontconfig(family);
        // fc-match answers its best substitute when the family is missing: take only the face asked for
        if (!path.empty() && FileExists(path) &&
            path.find(family[0] == 'D' ? "DejaVuSerif" : "LiberationSerif") != std::string::npos)
            return path;
    }
    for (const char* path : kFallbackFonts)
        if (FileExists(path)) return path;
    return {};
}

// Whether all eight bytes of a word are printable ASCII (0x20-0x7F): no byte
// from 0x80 up, and subtracting 0x20 from each borrows nowhere.
inline bool AllPrintableAscii(uint64_t word)
{
    return ((word - 0x2020202020202020ull) | word) & 0x8080808080808080ull ? false : true;
}

// UTF-8 into UTF-16 code units, out.Put(unit) for each or out.Put(bytes, n)
// for a run of printable ASCII; malformed bytes become U+FFFD. A code unit
// never takes more than its byte. Characters from U+0080 up are marked in
// `seen` (the font is asked for them).
template <typename Out>
void DecodeUtf8(std::string_view line, std::vector<uint8_t>& seen, Out& out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const size_t size = line.size();
    for (size_t i = 0; i < size;) {
        size_t run = i;  // the common case: printable ASCII, looked at eight bytes at a time
        for (uint64_t word; run + 8 <= size && (std::memcpy(&word, bytes + run, 8), AllPrintableAscii(word));) run += 8;
        while (run < size && bytes[run] >= 32 && bytes[run] < 0x80) ++run;
        if (run > i) {
            out.Put(bytes + i, run - i);
            i = run;
            continue;
        }
        const unsigned char b = bytes[i];
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0 || (b & 0xF0) == 0xE0 || (b & 0xF8) == 0xF0) {
            len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
            uint32_t value = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
            bool ok = i + len <= size;
            for (size_t k = 1; ok && k < len; ++k) {
                const unsigned char c = bytes[i + k];
                ok = (c & 0xC0) == 0x80;
                value = (value << 6) | (c & 0x3F);
            }
            static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && value >= kMin[len] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF))
                cp = value;
            else
                len = 1;
        }
        if (cp == 0) cp = 0xFFFD;  // code 0 only ends a paragraph
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.Put(static_cast<uint16_t>(0xD800 + (cp >> 10)));
            out.Put(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            const auto unit = static_cast<uint16_t>(cp < 32 ? u' ' : cp);  // tabs and other controls set as spaces
            seen[unit] = 1;
            out.Put(unit);
        }
        i += len;
    }
}

// Whether any byte of the text is from 0x80 up, looked at eight at a time.
bool HasHighBytes(std::string_view text)
{
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ull) return true;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return true;
    return false;
}

// Marks in `seen` the characters from U+0080 up as the paragraphs will
// decode them (a line wholly in ASCII is only looked at), and counts the
// paragraphs.
size_t MarkCharacters(std::string_view all, std::vector<uint8_t>& seen)
{
    struct {
        void Put(uint16_t) {}
        void Put(const unsigned char*, size_t) {}
    } nowhere;
    size_t paragraphs = 0;
    WalkTextParagraphs(
        all,
        [&](std::string_view line) {
            if (HasHighBytes(line)) DecodeUtf8(line, seen, nowhere);
        },
        [&] { ++paragraphs; });
    return paragraphs;
}

// Walks the paragraphs of a plain text: paragraph(room, fill) for each, where
// fill(scNewChars&) puts the paragraph's characters (the lines joined by one
// space, as TextParagraphs joins them), at most `room` of them.
template <typename Paragraph>
void WalkParagraphChars(std::string_view all, std::vector<uint8_t>& seen, Paragraph paragraph)
{
    std::vector<std::string_view> lines;
    size_t bytes = 0;
    WalkTextParagraphs(
        all,
        [&](std::string_view line) {
            lines.push_back(line);
            bytes += line.size();
        },
        [&] {
            const size_t room = bytes + lines.size() - 1;
            if (room > static_cast<size_t>(INT32_MAX)) throw std::length_error("a paragraph of more than 2 GB");
            paragraph(static_cast<int32_t>(room), [&](scNewChars& chars) {
                for (size_t i = 0; i < lines.size(); ++i) {
                    if (i > 0) chars.Put(u' ');
                    DecodeUtf8(lines[i], seen, chars);
                }
            });
            lines.clear();
            bytes = 0;
        });
}

// The memory the program gives back (the file's text, the paragraphs once
// the story holds them) serves the lines that follow, and the heap grows in
// large steps. By default the C library hands blocks of 128 KB and more and
// the heap's free top straight back to the system and grows the heap 128 KB
// at a time; on the shared machine those calls, and the pages faulted in
// again afterwards, cost about a fifth of the program's time at narrow widths.
void KeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
}

int64_t CountLines(const std::vector<scColumn*>& flow)
{
    int64_t lines = 0;
    for (const scColumn* col : flow) lines += col->LineCount();
    return lines;
}

void FreeFlow(std::vector<scColumn*>& flow)
{
    for (auto it = flow.rbegin(); it != flow.rend(); ++it)
        SCColumnDelete(*it);  // the first column takes the stream with it
    flow.clear();
}

}  // namespace

int main(int argc, char** argv)
{
    KeepFreedMemory();
    int repeat = 0;
    bool digest = false;
    bool tearDown = false;
    bool kerning = true;
    const char* dump = nullptr;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--repeat" && i + 1 < argc) {
            repeat = std::atoi(argv[++i]);
            continue;
        }
        if (std::string(argv[i]) == "--digest") {
            digest = true;
            continue;
        }
        if (std::string(argv[i]) == "--no-kern") {
            kerning = false;
            continue;
        }
        if (std::string(argv[i]) == "--free") {
            tearDown = true;
            continue;
        }
        if (std::string(argv[i]) == "--dump" && i + 1 < argc) {
            dump = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    if (args.size() < 3 || args.size() > 4 || repeat < 0) {
        std::fprintf(stderr,
                     "usage: %s FILE WIDTH_PT [FONT_FILE] [--no-kern] [--repeat N] [--free] [--digest] [--dump OUT]\n",
                     argv[0]);
        return 2;
    }
    char* end = nullptr;
    const double widthPt = std::strtod(args[2], &end);
    if (end == args[2] || *end || !(widthPt >= 1 && widthPt <= 10000)) {
        std::fprintf(stderr, "%s: the width must be a number of points from 1 to 10000: %s\n", argv[0], args[2]);
        return 2;
    }
    FileText text;
    if (!text.Open(args[1])) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], args[1]);
        return 1;
    }
    const std::string fontPath = args.size() == 4 ? args[3] : DefaultFont();
    if (fontPath.empty()) {
        std::fprintf(stderr, "%s: no DejaVu Serif or Liberation Serif found; name a font file\n", argv[0]);
        return 1;
    }

    ct_testing::EngineSession session;
    if (session.fInitStatus != 0) {
        std::fprintf(stderr, "%s: the engine did not start (%d)\n", argv[0], session.fInitStatus);
        return 1;
    }
    std::vector<uint8_t> seen(0x10000, 0);
    const size_t paragraphCount = MarkCharacters(text.View(), seen);
    if (paragraphCount == 0) {
        std::fprintf(stderr, "%s: %s holds no text\n", argv[0], args[1]);
        return 1;
    }
    const auto t0 = Clock::now();
    if (!ct_testing::LoadDesignWidths(fontPath, seen, session.App().fFont, kerning)) {
        std::fprintf(stderr, "%s: cannot read the font %s\n", argv[0], fontPath.c_str());
        return 1;
    }
    const TypeSpec spec = ct_testing::MakeSpec(kPointSize, [&](scSpecRecord& r) {
        r.fAlignment = kAlignJustified;
        r.fKern = kerning ? 1 : 0;
    });
    const auto width = static_cast<int32_t>(widthPt * 20 + 0.5);
    const auto t1 = Clock::now();
    // each paragraph decoded straight into its records, measured and counted for the columns
    scSpecRecord specRecord;
    spec.ptr()->GetSpecRecord(specRecord, 0);
    ct_testing::ColumnEstimate estimate(specRecord, width, kColumnDepth);
    ct_testing::StoryBuilder builder(spec);
    int64_t characters = 0;
    WalkParagraphChars(text.View(), seen, [&](int32_t room, const auto& fill) {
        const scContUnit& para = builder.Add(room, fill);
        estimate.Add(para);
        characters += para.GetContentSize();
    });
    scContUnit* story = builder.Finish();
    text.Close();
    const int columns = estimate.Columns();
    const auto t2 = Clock::now();
    std::vector<scColumn*> flow = ct_testing::MakeFlow(columns, width, kColumnDepth, story);
    const status composed = SCColumnRecompose(flow[0], nullptr);
    const auto t3 = Clock::now();
    if (composed != eNoError) {
        std::fprintf(stderr, "%s: the composition failed (status %d)\n", argv[0], static_cast<int>(composed));
        FreeFlow(flow);
        return 1;
    }
    bool overflow = false;
    SCColumnHasOverflow(flow.back(), overflow);
    if (overflow) {
        std::fprintf(stderr, "%s: %d columns were too few for the text\n", argv[0], columns);
        FreeFlow(flow);
        return 1;
    }

    const int64_t lines = CountLines(flow);
    int used = 0;
    for (const scColumn* col : flow) used += col->GetFirstline() ? 1 : 0;

    std::printf(
        "file %s: %zu paragraphs, %lld characters\n", args[1], paragraphCount, static_cast<long long>(characters));
    std::printf("font %s, 12 pt justified, %s, columns %g pt wide, 10 in deep\n",
                fontPath.c_str(),
                kerning ? "kerned" : "not kerned",
                widthPt);
    std::printf("lines %lld in %d columns (%d made)\n", static_cast<long long>(lines), used, columns);
    std::printf("font %.2f ms, measure %.2f ms, compose %.2f ms\n",
                Milliseconds(t0, t1),
                Milliseconds(t1, t2),
                Milliseconds(t2, t3));
    std::printf("total %.2f ms\n", Milliseconds(t0, t3));
    if (digest) std::printf("digest %016" PRIx64 "\n", ct_testing::CompositionDigest(flow[0]));
    if (dump) {
        std::ofstream out(dump, std::ios::binary);
        ct_testing::WriteComposition(flow[0], out);
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], dump);
            FreeFlow(flow);
            return 1;
        }
    }
    if (repeat > 0) {
        double best = 1e300;
        for (int run = 0; run < repeat; ++run) {
            for (scColumn* col : flow) col->FreeLines(nullptr);
            for (scContUnit* p = flow[0]->GetStream(); p; p = p->GetNext()) p->Mark(scREBREAK);
            const auto r0 = Clock::now();
            ReformatStream(flow[0], flow[0]->GetStream(), kTicksUnlimited, nullptr);
            best = std::min(best, Milliseconds(r0, Clock::now()));
        }
        std::printf(
            "repeated compose %.2f ms (best of %d), %.1f MB/s\n", best, repeat, characters / (best / 1000.0) / 1e6);
    }
    if (tearDown) {
        const auto f0 = Clock::now();
        FreeFlow(flow);
        std::printf("free %.2f ms\n", Milliseconds(f0, Clock::now()));
    }
    // What the composition left is the system's to take back (the engine session with it).
    std::fflush(stdout);
    std::exit(0);
}
