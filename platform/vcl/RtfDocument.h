#pragma once
// Inside platform/vcl: the content of a rich edit, as the RTF reader makes it,
// the writer stores it and the layout draws it: paragraphs with their format,
// each holding its characters with one character format apiece.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

namespace vcl::rtf {

enum class Align { Left, Right, Center, Justify };

struct CharFormat {
    std::string fontName = "Arial";
    int halfPoints = 20;  // 10 pt
    unsigned style = 0;   // TFontStyle bits
    TColor color = clBlack;
    bool operator==(const CharFormat&) const = default;
};

struct ParaFormat {
    Align align = Align::Left;
    int leftTwips = 0;   // from the left edge to the paragraph's lines
    int rightTwips = 0;  // from the right edge
    int firstTwips = 0;  // the first line's indent relative to the others (may be negative)
    bool operator==(const ParaFormat&) const = default;
};

struct Paragraph {
    ParaFormat format;
    std::u32string text;
    std::vector<CharFormat> chars;  // one per character of text
};

// A run of characters in one format, as the writer and the layout walk them.
struct Run {
    std::size_t begin = 0, end = 0;
    const CharFormat* format = nullptr;
};
std::vector<Run> RunsOf(const Paragraph& paragraph);

struct Document {
    std::vector<Paragraph> paragraphs;  // empty: no text at all
};

// Twips (1/1440 inch) and pixels at the screen's 96 per inch.
constexpr int kTwipsPerPixel = 15;

}  // namespace vcl::rtf
