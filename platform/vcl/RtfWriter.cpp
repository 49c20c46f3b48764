// Inside platform/vcl: writes a rich edit's content as RTF in the given code page (1250 for the
// Croatian programs.
#include "platform/vcl/RtfWriter.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace vcl::rtf {

namespace {

// Serialises a Document into bytes, either as RTF or as bare text. WriteRtf goes over the
// paragraphs twice: the first pass gathers faces and colours, because their tables stand in the
// header ahead of the text, and the second writes the runs and refers to those tables by number.
// Font names and text both pass through AppendEscaped, so the RTF itself is plain ASCII whatever
// the code page. WritePlainText ignores the formatting and converts the joined text once at the
// end.
int CharsetOf(CodePage cp)
{
    switch (cp) {
        case CodePage::Cp1250: return 238;
        case CodePage::Cp852: return 238;
        default: return 0;
    }
}

int AnsiCodePage(CodePage cp)
{
    switch (cp) {
        case CodePage::Cp1250: return 1250;
        case CodePage::Cp852: return 852;
        default: return 1252;
    }
}

void AppendEscaped(std::string& out, char32_t c, CodePage cp)
{
    static const char kHex[] = "0123456789abcdef";
    if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += char(c);
    } else if (c == '\t') {
        out += "\\tab ";
    } else if (c >= 32 && c < 0x80) {
        out += char(c);
    } else if (unsigned char b = 0; c >= 0x80 && CodePageByte(c, cp, b) && !(b >= 0x80 && b < 0xA0 && c < 0xA0)) {
        out += "\\'";
        out += kHex[b >> 4];
        out += kHex[b & 15];
    } else if (c > 0xFFFF) {
        const char32_t v = c - 0x10000;
        out += "\\u" + std::to_string(int(0xD800 + (v >> 10)) - 65536) + "?";
        out += "\\u" + std::to_string(int(0xDC00 + (v & 0x3FF)) - 65536) + "?";
    } else if (c >= 0x80) {
        // \u takes a signed 16-bit number; '?' is the fallback for old readers.
        out += "\\u" + std::to_string(c >= 0x8000 ? int(c) - 65536 : int(c)) + "?";
    }
}

const char* AlignWord(Align a)
{
    switch (a) {
        case Align::Right: return "\\qr";
        case Align::Center: return "\\qc";
        case Align::Justify: return "\\qj";
        default: return "\\ql";
    }
}

}  // namespace

std::string WriteRtf(const Document& document, CodePage codePage)
{
    std::vector<std::string> fonts;
    std::vector<TColor> colors;
    auto fontIndex = [&](const std::string& name) {
        auto it = std::find(fonts.begin(), fonts.end(), name);
        if (it != fonts.end()) return int(it - fonts.begin());
        fonts.push_back(name);
        return int(fonts.size()) - 1;
    };
    // Colours are compared after ColorToRGB, so two TColor values that resolve to the same RGB
    // share one entry.
    auto colorIndex = [&](TColor color) {
        const TColor rgb = ColorToRGB(color);
        auto it = std::find(colors.begin(), colors.end(), rgb);
        if (it != colors.end()) return int(it - colors.begin()) + 1;  // entry 0 is the automatic colour
        colors.push_back(rgb);
        return int(colors.size());
    };
    // Entries are numbered in order of first use. A face or colour first met while the text is
    // being written would get a number that the finished header lacks.
    for (const Paragraph& p : document.paragraphs)
        for (const CharFormat& f : p.chars) {
            fontIndex(f.fontName);
            colorIndex(f.color);
        }
    // An empty document still needs one entry for \deff0 to point at.
    if (fonts.empty()) fonts.push_back(CharFormat{}.fontName);

    std::string out = "{\\rtf1\\ansi\\ansicpg" + std::to_string(AnsiCodePage(codePage)) + "\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(CharsetOf(codePage)) + " ";
        // A semicolon ends a font table entry, so it is left out of the name.
        for (char32_t c : Utf8ToUtf32(fonts[i]))
            if (c != ';') AppendEscaped(out, c, codePage);
        out += ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (TColor c : colors)
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
               std::to_string((c >> 16) & 0xFF) + ";";
    out += "}\r\n\\viewkind4\\uc1";

    for (const Paragraph& p : document.paragraphs) {
        // \pard clears the previous paragraph's settings, which is why zero indents can be left
        // out.
        out += "\\pard";
        out += AlignWord(p.format.align);
        if (p.format.leftTwips) out += "\\li" + std::to_string(p.format.leftTwips);
        if (p.format.rightTwips) out += "\\ri" + std::to_string(p.format.rightTwips);
        if (p.format.firstTwips) out += "\\fi" + std::to_string(p.format.firstTwips);
        for (const Run& run : RunsOf(p)) {
            const CharFormat& f = *run.format;
            // \plain likewise clears the character styles, so only those that are on are written.
            out += "\\plain\\f" + std::to_string(fontIndex(f.fontName)) + "\\fs" + std::to_string(f.halfPoints) +
                   "\\cf" + std::to_string(colorIndex(f.color));
            if (f.style & fsBold) out += "\\b";
            if (f.style & fsItalic) out += "\\i";
            if (f.style & fsUnderline) out += "\\ul";
            if (f.style & fsStrikeOut) out += "\\strike";
            // The space ends the last control word and is not text. Without it, text "5" after
            // \cf1 would read as \cf15.
            out += ' ';
            for (std::size_t i = run.begin; i < run.end; ++i) AppendEscaped(out, p.text[i], codePage);
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

std::string WritePlainText(const Document& document, CodePage codePage)
{
    std::string utf8;
    for (const Paragraph& p : document.paragraphs) {
        utf8 += Utf32ToUtf8(p.text);
        utf8 += "\r\n";
    }
    return ToCodePageReplacing(utf8, codePage);
}

}  // namespace vcl::rtf
