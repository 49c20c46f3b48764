// RTF import and export beside unrtf and pandoc. The import file is written
// by LibreOffice Writer at the first run (from a flat OpenDocument file of
// the bench text, PAGORA_BENCH_TEXT, e.g. shared/bench/odyssey.txt): 200
// fonts, 100 colours, 50 paragraph styles and 30,000 formatting changes over the text
// taken twice, some 5 MB (and the text once, with 15,000, to show the growth); it is imported into an empty story, and the same file goes
// through `unrtf --text` and `pandoc -f rtf` in the same run. The export
// writes a story of 1 MB in 10,000 runs of 200 specs. Counters: bytes,
// the peak memory of the process (and of each peer), and the import's
// spec-tree nodes before and after Compact. Goal: linear in size, faster
// than pandoc.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCAPPTEX.h"
#include "pagora/CT/testing/BenchText.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/Specmgr/Spec.h"
#include "pagora/Specmgr/SpecManager.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextInterchange.h"
#include "pagora/text/TextSelection.h"
#include "platform/base/Text.h"
#include "platform/mfc/File.h"

namespace {

// Times RTF import and export in the process, and runs two command-line converters over the same
// import file. FlatDocument builds a heavily styled text, ImportFile has LibreOffice turn it into
// RTF and keeps the result on disk, and the benchmarks fetch that file before their timed loops,
// so the conversion is not measured. The in-process imports parse the bytes from memory, while the
// peers get the path and read the file themselves. EmptyStory wires column, stream, story and
// selection together, for pasting an import into and as the source of the export.
class Frame : public CBTextFrame {
public:
    Frame() { SCColumnNew(fColumn, static_cast<CBTextFrame*>(this), 8000, 2000000000); }
    DWORD GetFrameId() const override { return 1; }
    scColumn* GetFrameColumn() const override { return fColumn; }
    scColumn* fColumn = nullptr;
};

std::string Escaped(const std::string& s)
{
    // Quotes are left alone, so the result suits element text but not attribute values. Working
    // byte by byte is sound for UTF-8, because the bytes of a multi-byte character are all 0x80 or
    // above and match none of the three cases.
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The flat OpenDocument file: paragraphs in 50 styles, every fourth word a
// span of its own style (one of 200 fonts, 100 colours, faces and sizes),
// 15,000 spans for each copy of the text.
std::string FlatDocument(const std::string& once, int copies)
{
    std::string text;
    for (int i = 0; i < copies; ++i) text += once + "\n\n";
    const size_t changes = 15000 * static_cast<size_t>(copies);
    std::ostringstream x;
    x << R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text"><office:font-face-decls>)";
    for (int f = 0; f < 200; ++f)
        x << "<style:font-face style:name=\"Font " << f << "\" svg:font-family=\"'Font " << f << "'\"/>";
    x << "</office:font-face-decls><office:styles>";
    // Indent, alignment and size cycle with periods 5, 3 and 8, which first coincide after 120
    // styles, so the 50 styles all differ. Style7, for example, has a 0.2in margin, start
    // alignment and 16pt type.
    for (int s = 0; s < 50; ++s)
        x << "<style:style style:name=\"Style" << s << "\" style:family=\"paragraph\"><style:paragraph-properties "
          << "fo:margin-left=\"" << (s % 5) * 0.1 << "in\" fo:text-align=\""
          << (s % 3 == 0   ? "justify"
              : s % 3 == 1 ? "start"
                           : "center")
          << "\"/><style:text-properties fo:font-size=\"" << 9 + s % 8 << "pt\"/></style:style>";
    x << "</office:styles><office:automatic-styles>";
    // 600 is the least common multiple of the 200 fonts and the optional attributes' short cycle
    // of 3, so each font appears in three styles. An empty string in the conditions below means
    // the attribute is left out: T1 is Font 1 at 9pt, bold, en-GB and nothing more, while T0 takes
    // every optional attribute except bold.
    for (int t = 0; t < 600; ++t) {
        char colour[8];
        const int c = t % 100;
        // The multipliers are odd, so no channel repeats within the 100 values of c and the
        // colours are all distinct; c = 1 gives #255b35. The text fills the buffer exactly: seven
        // characters and the terminating null.
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", (c * 37) % 256, (c * 91) % 256, (c * 53) % 256);
        x << "<style:style style:name=\"T" << t
          << "\" style:family=\"text\"><style:text-properties style:font-name=\"Font " << t % 200 << "\" fo:color=\""
          << colour << "\" fo:font-size=\"" << 8 + t % 13 << "pt\"" << (t % 2 ? " fo:font-weight=\"bold\"" : "")
          << (t % 3 ? "" : " fo:font-style=\"italic\"")
          << (t % 5 ? "" : " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\"")
          << (t % 7 ? "" : " fo:letter-spacing=\"0.02in\"") << (t % 11 ? "" : " fo:font-variant=\"small-caps\"")
          << (t % 6 ? "" : " fo:background-color=\"#ffff00\"") << (t % 9 ? "" : " style:text-position=\"super 58%\"")
          << (t % 13 ? "" : " fo:text-shadow=\"1pt 1pt\"") << (t % 17 ? "" : " style:text-outline=\"true\"")
          << " fo:language=\"" << (t % 4 ? "en" : "hr") << "\" fo:country=\"" << (t % 4 ? "GB" : "HR") << "\""
          << "/></style:style>";
    }
    x << "</office:automatic-styles><office:body><office:text>";
    const std::vector<std::u16string> paragraphs = ct_testing::Paragraphs(text);
    size_t words = 0;
    for (const std::u16string& p : paragraphs)
        for (char16_t c : p) words += c == u' ';
    // Spaces stand in for the word count, and the rounded-down quotient spreads the spans over the
    // text. With 100,000 spaces and 30,000 changes every third word is styled, and the spans run
    // out near word 90,000. The lower bound of 1 keeps the remainder below from dividing by zero
    // when the text has fewer spaces than changes.
    const size_t every = std::max<size_t>(1, words / changes);
    int spans = 0, style = 0;
    size_t word = 0;
    for (const std::u16string& p : paragraphs) {
        x << "<text:p text:style-name=\"Style" << style++ % 50 << "\">";
        // Escaping before the split is harmless, since the entities contain no spaces and so stay
        // within one word.
        std::string utf8 = Escaped(Utf16ToUtf8(p));
        size_t start = 0;
        while (start < utf8.size()) {
            size_t end = utf8.find(' ', start);
            if (end == std::string::npos) end = utf8.size();
            const std::string w = utf8.substr(start, end - start);
            // The word counter runs on across paragraphs, while spans advances only when a span is
            // written, so the styles are used in turn from T0 to T599 and then again from T0. Two
            // spaces in a row yield an empty word, which is counted like the others.
            if (++word % every == 0 && spans < static_cast<int>(changes))
                x << "<text:span text:style-name=\"T" << spans++ % 600 << "\">" << w << "</text:span>";
            else
                x << w;
            if (end < utf8.size()) x << ' ';
            // After the last word this steps past the end of the string, which ends the loop. An
            // empty paragraph never enters it and still gets its own element.
            start = end + 1;
        }
        x << "</text:p>\n";
    }
    x << "</office:text></office:body></office:document>\n";
    return x.str();
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, so callers cannot tell it from an empty
    // file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The import file of the text taken once or twice, written once per machine
// (LibreOffice Writer takes a while); empty when it could not be written.
std::string ImportFile(int copies = 2)
{
    const std::string dir = "/tmp/pagora-rtf-bench";
    const std::string name = "book" + std::to_string(copies);
    const std::string rtf = dir + "/" + name + ".rtf";
    struct stat st;
    // A file already there is reused on its size alone, and its name records only the number of
    // copies. After a change to FlatDocument or to the bench text, delete the old file or the
    // benchmarks go on measuring it.
    if (stat(rtf.c_str(), &st) == 0 && st.st_size > 0) return rtf;
    std::system(("mkdir -p " + dir).c_str());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the converter opens the file.
    std::ofstream(dir + "/" + name + ".fodt") << FlatDocument(ct_testing::SourceText(), copies);
    // The converter writes into the current directory, hence the cd. A profile of its own keeps
    // the run apart from a LibreOffice the user may have open.
    const std::string command = "cd " + dir + " && soffice -env:UserInstallation=file://" + dir +
                                "/profile --headless --convert-to rtf " + name + ".fodt >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || stat(rtf.c_str(), &st) != 0) return std::string();
    return rtf;
}

long PeakKilobytes(int who)
{
    rusage usage{};
    // This is a high-water mark that never falls, in kilobytes on Linux. It covers whatever ran
    // earlier in the process, so run one benchmark alone to get a figure for it.
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

size_t CountNodes(const scSpec* node)
{
    // The node itself counts, so a leaf gives 1 and a root with two leaves gives 3. The node must
    // not be null, and the recursion goes as deep as the tree.
    size_t n = 1;
    for (const scSpec* child : node->Children()) n += CountNodes(child);
    return n;
}

struct EmptyStory {
    ct_testing::FakeApp app;
    CBSpecManager specs;
    Frame frame;
    CBStory story;
    CBTextSelection selection;
    EmptyStory()
    {
        // A new EmptyStory is made in each import iteration, so the engine is started only once
        // and is left running afterwards.
        if (!SCToolkitInited()) SCToolkitInit(nullptr);
        SCColumnAddStream(frame.fColumn, ct_testing::MakeStory(specs.Engine().GetRoot(), {u""}), nullptr);
        story.InsertFrameAfter(0, 1);
        story.AdoptColumnStream(frame);
        SCColumnRecompose(frame.fColumn, nullptr);
        selection.Start(frame.fColumn, {10, 10});
        story.SetEditor(&selection);
    }
    ~EmptyStory()
    {
        // The story lets go of the selection before the selection ends, so it is not left pointing
        // at one that is finished.
        story.SetEditor(nullptr);
        selection.End();
    }
};

void BM_ImportIntoEmptyStory(benchmark::State& state)
{
    const std::string path = ImportFile();
    if (path.empty()) return state.SkipWithError("LibreOffice Writer could not write the import file");
    const std::string bytes = ReadFile(path);
    size_t before = 0, after = 0, paragraphs = 0;
    for (auto _ : state) {
        // Building the story is timed, and so is tearing it down, because the destructors run
        // after the timer resumes at the end of the body.
        EmptyStory target;
        CBTextInterchange in;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        in.ImportRTF(file);
        stAppText* text = in.GetTextForReading();
        paragraphs = static_cast<size_t>(text->ParagraphCount());
        if (!target.story.PasteAppText(*text, nullptr)) {
            state.SkipWithError("the paste failed");
            // SkipWithError only records the failure; the break is what leaves the loop.
            break;
        }
        state.PauseTiming();
        // Both counts walk the whole tree, so they are taken with the timer paused, while the
        // imported text and the story still exist. The counters show the last iteration.
        before = CountNodes(AsSpec(in.GetSpecManager()->GetRoot()));
        in.GetSpecManager()->Compact();
        after = CountNodes(AsSpec(in.GetSpecManager()->GetRoot()));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["bytes"] = double(bytes.size());
    state.counters["paragraphs"] = double(paragraphs);
    state.counters["nodes"] = double(before);
    state.counters["nodes_compacted"] = double(after);
    state.counters["peak_kb"] = double(PeakKilobytes(RUSAGE_SELF));
}
BENCHMARK(BM_ImportIntoEmptyStory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The RTF alone into the application text, as the peers read it into theirs.
void BM_ImportRtf(benchmark::State& state)
{
    const std::string path = ImportFile(static_cast<int>(state.range(0)));
    if (path.empty()) return state.SkipWithError("LibreOffice Writer could not write the import file");
    const std::string bytes = ReadFile(path);
    for (auto _ : state) {
        CBTextInterchange in;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        in.ImportRTF(file);
        benchmark::DoNotOptimize(in.GetText()->ParagraphCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
// With linear growth both arguments show about the same bytes per second.
BENCHMARK(BM_ImportRtf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void RunPeer(benchmark::State& state, const std::string& command)
{
    const std::string path = ImportFile();
    if (path.empty()) return state.SkipWithError("LibreOffice Writer could not write the import file");
    // The peak goes to a file of its own, because the output and error streams are discarded. The
    // time measured includes starting the shell and the peer.
    const std::string line =
        "/usr/bin/time -f %M -o /tmp/pagora-rtf-bench/peak " + command + " '" + path + "' >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(line.c_str()) != 0) state.SkipWithError(("the peer failed: " + command).c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ReadFile(path).size()));
    // The file holds the last iteration's peak; if it is missing, the counter reads 0.
    state.counters["peak_kb"] = std::atof(ReadFile("/tmp/pagora-rtf-bench/peak").c_str());
}

void BM_UnrtfText(benchmark::State& state)
{
    RunPeer(state, "unrtf --text");
}
// Real time matters here: the work happens in a child process, whose processor time is not charged
// to this one.
BENCHMARK(BM_UnrtfText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PandocFromRtf(benchmark::State& state)
{
    RunPeer(state, "pandoc -f rtf -t plain");
}
BENCHMARK(BM_PandocFromRtf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A story of 1 MB in 10,000 runs of 200 specs, written as RTF.
void BM_ExportStory(benchmark::State& state)
{
    EmptyStory source;
    const TypeSpec root = source.specs.Engine().GetRoot();
    std::vector<TypeSpec> specs;
    for (int s = 0; s < 200; ++s) {
        scSpecEntryList list;
        list.Add(scSpecEntry(SpecTag("gsiz"), 160 + 20 * (s % 10)));
        list.Add(scSpecEntry(SpecTag("gfns"), s % 4));
        // The largest product, for s = 199, still fits in 24 bits, so the mask cuts nothing and
        // the 200 colours are distinct. For s = 5 the colour is 0x050a0f.
        list.Add(scSpecEntry(SpecTag("gcol"), (s * 0x010203) & 0xffffff));
        list.Reset();
        specs.push_back(AsSpec(root)->Derive(list));
    }
    const std::string text = ct_testing::SourceText();
    // The source text must not be empty, since the doubling below only lengthens a string that has
    // characters. A text of 300,000 units grows to 1,200,000 and is then cut to 1,048,576.
    std::u16string chars = Utf8ToUtf16(text.substr(0, std::min<size_t>(text.size(), 1 << 20)));
    while (chars.size() < (1u << 20)) chars += chars;
    chars.resize(1u << 20);
    stAppText filled;
    // This comes to 104 characters a run, so i = 104 starts the second spec and i = 20,800 returns
    // to the first. Line breaks take up positions too, and a run that spans one is split between
    // paragraphs.
    const size_t run = chars.size() / 10000;
    filled.NewParagraph(root);
    for (size_t i = 0; i < chars.size(); ++i) {
        const char16_t c = chars[i];
        if (c == u'\n') {
            filled.NewParagraph(root);
            continue;
        }
        filled.AppendChar(c, specs[(i / run) % specs.size()]);
    }
    filled.FinishLast();
    filled.Rewind();
    if (!source.story.PasteAppText(filled, nullptr)) return state.SkipWithError("the story could not take the text");
    source.story.SetEditor(nullptr);
    size_t written = 0;
    for (auto _ : state) {
        CBTextInterchange out(&source.specs.Engine());
        // The copy out of the story is inside the timed loop, so the result covers collecting the
        // text as well as writing the RTF.
        source.story.CopyToScrap(*out.GetText());
        CMemFile file;
        out.ExportRTF(file);
        written = file.GetLength();
    }
    // The rate counts UTF-16 units of the story, not bytes of RTF; the size of the output is
    // reported separately.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(chars.size()));
    state.counters["rtf_bytes"] = double(written);
    state.counters["peak_kb"] = double(PeakKilobytes(RUSAGE_SELF));
}
BENCHMARK(BM_ExportStory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
