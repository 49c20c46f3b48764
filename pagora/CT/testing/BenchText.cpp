// The text the engine's benchmarks compose: the file named by PAGORA_BENCH_TEXT (plain text,
// paragraphs separated by blank lines), else a generated text of the same shape.
#include "pagora/CT/testing/BenchText.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ct_testing {

// Supplies benchmark input in two steps: one function yields raw bytes from a file or a fixed
// generator, the other splits such bytes into paragraphs of 16-bit units.
std::string SourceText()
{
    if (const char* path = std::getenv("PAGORA_BENCH_TEXT")) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        // A file that cannot be opened or is empty leaves the buffer empty, so the generated text
        // is used instead.
        if (!buffer.str().empty()) return buffer.str();
    }
    static const char* words[] = {"the",
                                  "goddess",
                                  "of",
                                  "wisdom",
                                  "spoke",
                                  "and",
                                  "sailed",
                                  "across",
                                  "wine-dark",
                                  "sea",
                                  "to",
                                  "Ithaca,",
                                  "where",
                                  "suitors",
                                  "feasted."};
    std::string text;
    unsigned seed = 7;
    for (int p = 0; p < 1500; ++p) {
        for (int w = 0; w < 80; ++w) {
            // Unsigned arithmetic wraps modulo 2^32, so the fixed seed gives the same text every
            // run; the first step yields 3429651764, whose upper half 52332 % 15 = 12 picks
            // "where".
            seed = seed * 1103515245u + 12345u;
            text += words[(seed >> 16) % 15];
            text += ' ';
        }
        text += "\n\n";
    }
    return text;
}

std::vector<std::u16string> Paragraphs(const std::string& text)
{
    std::vector<std::u16string> paragraphs(1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            // Runs of blank lines open only one new paragraph.
            if (!paragraphs.back().empty()) paragraphs.emplace_back();
            continue;
        }
        if (!paragraphs.back().empty()) paragraphs.back() += u' ';
        // The unsigned type keeps byte 0xE9 as 0x00E9 rather than sign-extending it to 0xFFE9.
        for (unsigned char c : line) paragraphs.back() += static_cast<char16_t>(c);
    }
    // Drops the paragraph left open by trailing blank lines; empty text gives an empty vector.
    if (paragraphs.back().empty()) paragraphs.pop_back();
    return paragraphs;
}

}  // namespace ct_testing
