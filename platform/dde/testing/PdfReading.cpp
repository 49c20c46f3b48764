// What poppler's tools read from a PDF the print server wrote: its text, the width of a word, the
// number of pages, its lines column by column.
#include "platform/dde/testing/PdfReading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>

namespace {

// Runs poppler's command line tools through the shell and takes figures and lines out of what they
// print. Every public function builds one command, has Output collect the tool's whole standard
// output, and searches that text; a command that prints nothing thus ends as an empty result or 0.
// PdfMonospaceLines goes furthest: it cuts the word boxes into pages, turns each box into a
// PdfWord and lets AddPage set the words on a character grid. Nothing is kept between calls, so
// each one runs its tool anew.
std::string Output(const std::string& command)
{
    std::string out;
    // Closes the pipe on every way out; when popen fails the pointer is null, pclose is not called
    // and the loop below is skipped.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer;
    std::size_t got;
    while (pipe && (got = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), got);
    return out;
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

}  // namespace

std::string PdfText(const std::string& pdfPath)
{
    return Output("pdftotext -layout " + Quoted(pdfPath) + " - 2>/dev/null");
}

double PdfWordWidth(const std::string& pdfPath, const std::string& word)
{
    const std::string boxes = Output("pdftotext -bbox " + Quoted(pdfPath) + " - 2>/dev/null");
    // The ">" in front makes the whole word match: "OTAL" is not found inside "TOTAL".
    const std::size_t end = boxes.find(">" + word + "</word>");
    if (end == std::string::npos) return 0;
    // Back to the opening tag of the same word, so that the attributes read are its own.
    const std::size_t start = boxes.rfind("<word", end);
    auto attribute = [&](const std::string& name) {
        const std::size_t at = boxes.find(name + "=\"", start);
        // Skips the name and the two characters =" after it; stod stops at the closing quote. An
        // attribute found past this word belongs to a later one and counts as 0. xMin="72.0" and
        // xMax="100.8" give a width of 28.8.
        return at == std::string::npos || at > end ? 0.0 : std::stod(boxes.substr(at + name.size() + 2));
    };
    return attribute("xMax") - attribute("xMin");
}

int PdfPageCount(const std::string& pdfPath)
{
    const std::string info = Output("pdfinfo " + Quoted(pdfPath) + " 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    // "Pages:" has 6 characters; atoi skips the padding after it and stops at the line's end.
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

namespace {

struct PdfWord {
    double xMin, yMin, xMax;
    std::string text;
};

std::string Unescaped(std::string text)
{
    // &amp; comes last: decoded first, "&amp;lt;" would become "&lt;" and then "<", though the
    // print holds the text "&lt;".
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

std::size_t Characters(const std::string& utf8)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "č" (C4 8D) is one
    // character.
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void AddPage(const std::vector<PdfWord>& words, std::vector<std::string>& out)
{
    // The code below needs at least one word and one row; a blank page adds no lines.
    if (words.empty()) return;
    std::map<long, std::vector<PdfWord>> rows;  // by the top edge, to a hundredth of a point
    // Whole hundredths as the key bring tops such as 72.0 and 72.004 into one row, and the map
    // keeps rows from top to bottom.
    for (const PdfWord& w : words) rows[std::lround(w.yMin * 100)].push_back(w);
    double left = words.front().xMin, pitch = 0;
    for (const PdfWord& w : words) left = std::min(left, w.xMin);
    // The smallest gap between neighbouring rows is taken as the line pitch: tops 72, 84 and 120
    // give gaps 12 and 36, so 12. A single row leaves it 0.
    for (auto it = rows.begin(); std::next(it) != rows.end(); ++it) {
        const double gap = (std::next(it)->first - it->first) / 100.0;
        if (pitch == 0 || gap < pitch) pitch = gap;
    }
    double lastTop = rows.begin()->first / 100.0;
    for (auto& [top, row] : rows) {
        // With pitch 12, a row at 120 after one at 84 is 3 pitches down, so 2 empty lines go
        // between. The first row gives -1 and adds none.
        if (pitch > 0)
            for (long empty = std::lround((top / 100.0 - lastTop) / pitch) - 1; empty > 0; --empty) out.emplace_back();
        lastTop = top / 100.0;
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        double width = 0;
        std::size_t characters = 0;
        for (const PdfWord& w : row) {
            width += w.xMax - w.xMin;
            characters += Characters(w.text);
        }
        // Words of 2 and 3 characters, 12 and 18 points wide, make a column 6 points; a word 36
        // points from the left edge then starts at column 6. A row without characters takes 1,
        // against a division by zero.
        const double column = characters ? width / double(characters) : 1;
        std::string line;
        std::size_t at = 0;  // characters in the line so far
        for (const PdfWord& w : row) {
            const long wanted = std::lround((w.xMin - left) / column);
            while (long(at) < wanted) {
                line += ' ';
                ++at;
            }
            if (!line.empty() && line.back() != ' ') {  // a word poppler split: keep them apart
                line += ' ';
                ++at;
            }
            line += w.text;
            // Counted in characters, not bytes, since wanted is a column; bytes would pull words
            // after a "č" to the left.
            at += Characters(w.text);
        }
        out.push_back(line);
    }
}

}  // namespace

std::vector<std::string> PdfMonospaceLines(const std::string& pdfPath)
{
    const std::string boxes = Output("pdftotext -bbox " + Quoted(pdfPath) + " - 2>/dev/null");
    // Text stops at the next "<", which works because poppler writes a "<" of the print as an
    // entity. Built once, as compiling a regex is slow.
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::vector<std::string> lines;
    std::size_t pageStart = boxes.find("<page");
    while (pageStart != std::string::npos) {
        const std::size_t next = boxes.find("<page", pageStart + 1);
        const std::string page =
            boxes.substr(pageStart, next == std::string::npos ? std::string::npos : next - pageStart);
        std::vector<PdfWord> words;
        for (std::sregex_iterator it(page.begin(), page.end(), word), end; it != end; ++it)
            words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), Unescaped((*it)[4])});
        // Page by page, so that each has its own left edge and pitch.
        AddPage(words, lines);
        pageStart = next;
    }
    return lines;
}
