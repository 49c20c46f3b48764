// Inside platform/vcl: reads rich text.
#include "platform/vcl/RtfReader.h"

#include <algorithm>
#include <map>

#include "platform/base/Text.h"

namespace vcl::rtf {

namespace {

// Reads RTF, or plain text when the input does not begin as RTF, into paragraphs whose characters
// each carry a format. Reader walks the bytes once: braces push and pop a State, control words
// change the top one, and 8-bit bytes gather in bytes_. FlushBytes decodes these in the code page
// of the font in force and gives them to Put, which passes characters to the font table or the
// text. That is why a flush comes before a change of group, font or code page. Fonts and colours
// are looked up when used, so their tables must come first.
constexpr std::size_t kMaxDepth = 512;  // deeper groups are read as if flat
constexpr long kParamLimit = 1000000000L;

// Where the characters of a group go. Nested groups inherit it, so what lies inside a skipped
// group is skipped as well.
enum class Dest { Text, FontTable, ColorTable, Skip };

struct FontEntry {
    std::string name;
    int codePage = 0;  // 0: the document's
};

// What a group can change. "{" copies it and "}" drops the copy, so formatting set inside a group
// ends with it.
struct State {
    CharFormat chars;
    ParaFormat para;
    Dest dest = Dest::Text;
    int fontIndex = -1;        // \f of the text
    int skipAfterUnicode = 1;  // \ucN
    bool starSeen = false;     // "{\*" opened this group
    bool firstWord = true;     // no control word read yet in this group
};

// Both 0 and -1 end in the document's code page, since FlushBytes takes a font's page only when it
// is above 0.
int CodePageOfCharset(int charset)
{
    switch (charset) {
        case 238: return 1250;  // Eastern European
        case 0: return 1252;    // ANSI
        case 1: return 0;       // the default
        default: return -1;     // a code page we do not hold: read as the document's
    }
}

// Leaves out untouched when it returns false; FlushBytes relies on that for its fallback.
bool HeldCodePage(int cp, CodePage& out)
{
    switch (cp) {
        case 1250: out = CodePage::Cp1250; return true;
        case 1252: out = CodePage::Cp1252; return true;
        case 852: out = CodePage::Cp852; return true;
        default: return false;
    }
}

// Destinations whose content is not text of the document.
bool IsSkippedDestination(std::string_view word)
{
    // Word asks about the first control word of a group only, and compares the whole word with
    // case.
    static const char* const kWords[] = {"stylesheet",
                                         "info",
                                         "pict",
                                         "object",
                                         "header",
                                         "headerl",
                                         "headerr",
                                         "headerf",
                                         "footer",
                                         "footerl",
                                         "footerr",
                                         "footerf",
                                         "footnote",
                                         "annotation",
                                         "fldinst",
                                         "listtable",
                                         "listoverridetable",
                                         "rsidtbl",
                                         "generator",
                                         "themedata",
                                         "colorschememapping",
                                         "latentstyles",
                                         "datastore",
                                         "xmlnstbl",
                                         "mmathPr",
                                         "filetbl",
                                         "revtbl",
                                         "pn",
                                         "pntext",
                                         "pntxta",
                                         "pntxtb",
                                         "bkmkstart",
                                         "bkmkend",
                                         "field_hidden",
                                         "private",
                                         "template",
                                         "nonshppict",
                                         "shp",
                                         "blipuid"};
    return std::any_of(std::begin(kWords), std::end(kWords), [&](const char* w) { return word == w; });
}

// Serves one reading: Read moves the document out at its end.
class Reader {
public:
    Reader(std::string_view in, const CharFormat& defaults) : in_(in), defaults_(defaults)
    {
        State root;
        root.chars = defaults;
        // This state lies below the document's own group and is never popped, so Top always has an
        // element.
        states_.push_back(root);
    }

    Document Read()
    {
        while (pos_ < in_.size() && !finished_) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                Push();
            } else if (c == '}') {
                ++pos_;
                Pop();
            } else if (c == '\\') {
                ++pos_;
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                // Line ends in RTF only break up the file; paragraphs come from control words.
                // They do not count as fallback characters either.
                ++pos_;
            } else {
                ++pos_;
                Byte(static_cast<unsigned char>(c));
            }
        }
        FlushBytes();
        // Keeps a last paragraph that no \par closed. After a closing \par nothing is pending, so
        // no empty paragraph is added.
        if (!current_.text.empty()) doc_.paragraphs.push_back(std::move(current_));
        return std::move(doc_);
    }

private:
    State& Top() { return states_.back(); }

    void Push()
    {
        // The pending bytes belong to the outer group and must be decoded in its font.
        FlushBytes();
        unicodeSkip_ = 0;  // fallback characters end with their group
        // Only counted from here on: the group shares the state of the one around it, and Pop
        // takes these off first so that the braces still match.
        if (states_.size() >= kMaxDepth) {
            ++flatDepth_;
            return;
        }
        State next = Top();
        next.starSeen = false;
        next.firstWord = true;
        states_.push_back(next);
    }

    void Pop()
    {
        FlushBytes();
        unicodeSkip_ = 0;
        // Flat groups are the innermost, so they close before any stored state does.
        if (flatDepth_ > 0) {
            --flatDepth_;
            return;
        }
        // The state is left in place because Read still flushes through Top after the loop.
        if (states_.size() <= 2) {
            finished_ = true;  // the document's own group closed: the rest is not RTF
            return;
        }
        // The last name in a font table may lack its ";". The flush above has already moved its
        // bytes into fontName_.
        if (Top().dest == Dest::FontTable && !fontName_.empty()) EndFontName();
        states_.pop_back();
    }

    // ---- control words ----
    void ControlWord()
    {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!IsAsciiLetter(c)) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < in_.size() && IsAsciiLetter(in_[pos_]) && pos_ - start < 32) ++pos_;
        while (pos_ < in_.size() && IsAsciiLetter(in_[pos_])) ++pos_;  // an over-long word is cut, its rest skipped
        const std::string word(in_.substr(start, std::min<std::size_t>(pos_ - start, 32)));
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        // A hyphen is a sign only before a digit; otherwise it stays in the input and is read as
        // text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            hasParam = true;
            if (param < kParamLimit) param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        // Held to 1000000000 either way, so that the conversion to int below keeps the value.
        param = std::min(param, kParamLimit);
        if (negative) param = -param;
        // Just one space is taken: in "\b  x" the second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
        // Handled here because Word returns early in a skipped group, and raw bytes may hold
        // braces that would upset the nesting. A length past the end of the input stops at the
        // end, a negative one counts as 0.
        if (word == "bin") {
            // Raw bytes follow (inside a picture, say): jumped over, whatever they hold.
            pos_ += std::min<std::size_t>(std::size_t(std::max(0L, param)), in_.size() - pos_);
            return;
        }
        Word(word, hasParam, int(param));
    }

    void ControlSymbol(char c)
    {
        switch (c) {
            case '\\':
            case '{':
            // An escaped brace or backslash is plain text and goes the way of other bytes, so it
            // can also be a fallback character.
            case '}': Byte(static_cast<unsigned char>(c)); return;
            case '~': Character(0x00A0); return;
            case '_': Character(0x2011); return;
            case '-': return;  // optional hyphen
            // Only noted here; Word acts on it when the group's first control word arrives.
            case '*': Top().starSeen = true; return;
            case '\'': Hex(); return;
            case '\r':
            // After "\" CR LF, the CR makes the paragraph and Read passes over the LF.
            case '\n': Paragraph(); return;  // "\" before a line end is a \par
            default: return;
        }
    }

    void Hex()
    {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < in_.size()) {
            const int d = HexDigit(in_[pos_]);
            if (d < 0) break;
            value = value * 16 + d;
            ++pos_;
            ++digits;
        }
        if (digits == 0) return;
        if (unicodeSkip_ > 0) {
            --unicodeSkip_;
            return;
        }
        // Stored undecoded, as its meaning depends on the font's code page. In the colour table
        // hex bytes mean nothing and are dropped.
        if (Top().dest == Dest::Text || Top().dest == Dest::FontTable) bytes_.push_back(char(value));
    }

    void Word(const std::string& w, bool hasParam, int p)
    {
        State& s = Top();
        // Destinations count only as the first word of their group, so the flag is read before it
        // is cleared.
        const bool first = s.firstWord;
        s.firstWord = false;
        if (unicodeSkip_ > 0 && w != "u") {
            // A control word stands for one fallback character too.
            --unicodeSkip_;
            return;
        }
        // Placed before all words below, so nothing in a skipped group can change tables, fonts or
        // text.
        if (s.dest == Dest::Skip) return;
        FlushBytes();  // what came before is in the format and code page before this word
        if (first && s.starSeen) {
            // "{\*\word ...}": a destination a reader may ignore. Skipped whole.
            s.dest = Dest::Skip;
            return;
        }
        if (first && IsSkippedDestination(w)) {
            s.dest = Dest::Skip;
            return;
        }
        if (w == "fonttbl") {
            FlushBytes();
            s.dest = Dest::FontTable;
            return;
        }
        if (w == "colortbl") {
            FlushBytes();
            s.dest = Dest::ColorTable;
            // A new table replaces the old one, and half-read components are dropped with it.
            colors_.clear();
            color_ = Rgb{};
            return;
        }
        if (s.dest == Dest::FontTable) {
            FontWord(w, hasParam, p);
            return;
        }
        if (s.dest == Dest::ColorTable) {
            ColorWord(w, p);
            return;
        }

        // Text and its formatting.
        if (w == "ansicpg") {
            FlushBytes();
            if (hasParam) docCodePage_ = p;
            return;
        }
        if (w == "ansi") {
            return;
        }
        if (w == "deff") {
            // Only the number is kept, as the font table usually follows later; Put and \plain
            // look the font up.
            if (hasParam) defaultFont_ = p;
            return;
        }
        if (w == "uc") {
            s.skipAfterUnicode = std::clamp(p, 0, 10);
            return;
        }
        if (w == "u") {
            Unicode(p);
            return;
        }
        // Line, row, section and page breaks have no form of their own in Document, so each ends a
        // paragraph.
        if (w == "par" || w == "line" || w == "row" || w == "sect" || w == "page") {
            Paragraph();
            return;
        }
        // With \row ending a paragraph, a table row becomes one line with a tab after each cell.
        if (w == "tab" || w == "cell") {
            Character('\t');
            return;
        }
        if (w == "emdash") {
            Character(0x2014);
            return;
        }
        if (w == "endash") {
            Character(0x2013);
            return;
        }
        if (w == "bullet") {
            Character(0x2022);
            return;
        }
        if (w == "lquote") {
            Character(0x2018);
            return;
        }
        if (w == "rquote") {
            Character(0x2019);
            return;
        }
        if (w == "ldblquote") {
            Character(0x201C);
            return;
        }
        if (w == "rdblquote") {
            Character(0x201D);
            return;
        }
        if (w == "emspace" || w == "enspace" || w == "qmspace") {
            Character(' ');
            return;
        }

        // "\b" and "\b1" switch a style on, "\b0" switches it off.
        const bool on = !hasParam || p != 0;
        if (w == "pard") {
            s.para = ParaFormat{};
            return;
        }
        if (w == "plain") {
            // The caller's defaults come first, size and colour included; the document's default
            // font then replaces the font name if the table has it.
            s.chars = defaults_;
            s.fontIndex = -1;
            if (fonts_.count(defaultFont_)) SetFont(defaultFont_);
            return;
        }
        if (w == "ql") {
            s.para.align = Align::Left;
            return;
        }
        if (w == "qr") {
            s.para.align = Align::Right;
            return;
        }
        if (w == "qc") {
            s.para.align = Align::Center;
            return;
        }
        if (w == "qj") {
            s.para.align = Align::Justify;
            return;
        }
        if (w == "li") {
            s.para.leftTwips = Clamp(p);
            return;
        }
        if (w == "ri") {
            s.para.rightTwips = Clamp(p);
            return;
        }
        if (w == "fi") {
            s.para.firstTwips = Clamp(p);
            return;
        }
        if (w == "b") {
            SetStyle(fsBold, on);
            return;
        }
        if (w == "i") {
            SetStyle(fsItalic, on);
            return;
        }
        if (w == "ul") {
            SetStyle(fsUnderline, on);
            return;
        }
        if (w == "ulnone") {
            SetStyle(fsUnderline, false);
            return;
        }
        if (w == "strike") {
            SetStyle(fsStrikeOut, on);
            return;
        }
        if (w == "fs") {
            // From 1 to 1638 points, so a zero or negative size never reaches the layout.
            if (hasParam) s.chars.halfPoints = std::clamp(p, 2, 3276);
            return;
        }
        if (w == "f") {
            if (hasParam) SetFont(p);
            return;
        }
        if (w == "cf") {
            // Index 0, an index past the table and an empty entry all give the caller's default
            // colour.
            s.chars.color = hasParam && p > 0 && std::size_t(p) < colors_.size() && colors_[std::size_t(p)].set
                                ? colors_[std::size_t(p)].color
                                : defaults_.color;
            return;
        }
        // Anything else: not ours to know, skipped.
    }

    static int Clamp(int twips) { return std::clamp(twips, -31680, 31680); }  // 22 inches either way

    void SetStyle(unsigned bit, bool on)
    {
        unsigned& style = Top().chars.style;
        style = on ? (style | bit) : (style & ~bit);
    }

    // The index is kept even when the table lacks it or has no name for it; the font name then
    // stays as it was. FlushBytes uses the index to find the code page.
    void SetFont(int index)
    {
        State& s = Top();
        s.fontIndex = index;
        if (auto it = fonts_.find(index); it != fonts_.end() && !it->second.name.empty())
            s.chars.fontName = it->second.name;
    }

    // ---- font table: {\f0\fnil\fcharset238 Arial;} ----
    void FontWord(const std::string& w, bool hasParam, int p)
    {
        if (w == "f" && hasParam) {
            // A name still pending here had no ";" and must be stored before tableFont_ moves on
            // to the next font.
            if (!fontName_.empty()) EndFontName();
            tableFont_ = p;
            fonts_[p];
        } else if (w == "fcharset" && tableFont_ >= 0) {
            // Word has flushed the bytes before this, and the name bytes after it are decoded in
            // the new code page.
            fonts_[tableFont_].codePage = CodePageOfCharset(p);
        } else if (w == "cpg" && tableFont_ >= 0 && hasParam) {
            fonts_[tableFont_].codePage = p;
        }
    }

    void FontText(char32_t c)
    {
        if (c == ';') {
            EndFontName();
            return;
        }
        // Text before the first \f belongs to no font. Names stop growing at 64 characters, so a
        // missing ";" cannot pile up text here.
        if (tableFont_ >= 0 && fontName_.size() < 64) fontName_ += c;
    }

    // Trim removes the spaces around the name. One that ends up empty is stored so, and SetFont
    // and Put pass over it.
    void EndFontName()
    {
        if (tableFont_ >= 0) {
            std::string name = Trim(Utf32ToUtf8(fontName_));
            fonts_[tableFont_].name = name;
        }
        fontName_.clear();
    }

    // ---- colour table: {\colortbl ;\red0\green0\blue255;} ----
    struct Rgb {
        int r = 0, g = 0, b = 0;
        // Tells black given as \red0\green0\blue0 from an entry with no components.
        bool any = false;
    };
    struct Entry {
        TColor color = clBlack;
        bool set = false;  // an empty entry is the automatic colour
    };
    void ColorWord(const std::string& w, int p)
    {
        const int v = std::clamp(p, 0, 255);
        if (w == "red") {
            color_.r = v;
            color_.any = true;
        } else if (w == "green") {
            color_.g = v;
            color_.any = true;
        } else if (w == "blue") {
            color_.b = v;
            color_.any = true;
        }
    }
    void ColorText(char32_t c)
    {
        // Components arrive through ColorWord; here only the ";" matters, which closes an entry
        // even if it is empty, so the indexes match those of \cf.
        if (c != ';') return;
        Entry e;
        if (color_.any) {
            // Red is in the low byte: \red0\green0\blue255 gives 0xFF0000. A component left out
            // stays 0.
            e.color = TColor(color_.r | (color_.g << 8) | (color_.b << 16));
            e.set = true;
        }
        if (colors_.size() < 4096) colors_.push_back(e);
        color_ = Rgb{};
    }

    // ---- characters ----
    void Byte(unsigned char b)
    {
        if (Top().dest == Dest::Skip) return;
        if (unicodeSkip_ > 0) {
            --unicodeSkip_;
            return;
        }
        // Only the ASCII ";" counts in this table, so its bytes need no decoding and go on at
        // once.
        if (Top().dest == Dest::ColorTable) {
            ColorText(b);
            return;
        }
        bytes_.push_back(char(b));
    }

    // The 8-bit bytes read so far, decoded in the code page of the font (or
    // the document) they were written in.
    void FlushBytes()
    {
        if (bytes_.empty()) return;
        std::string bytes;
        bytes.swap(bytes_);
        // Used when the wanted code page is not one of those HeldCodePage knows.
        CodePage cp = CodePage::Cp1252;
        int wanted = docCodePage_;
        const int fontIndex = Top().dest == Dest::FontTable ? tableFont_
                              : Top().fontIndex >= 0        ? Top().fontIndex
                                                            : defaultFont_;
        // A code page of the font goes before that of the document. Byte 0xB9 is U+0105 in a font
        // of charset 238 (1250) but U+00B9 in 1252.
        if (auto it = fonts_.find(fontIndex); it != fonts_.end() && it->second.codePage > 0)
            wanted = it->second.codePage;
        HeldCodePage(wanted, cp);
        for (unsigned char b : bytes) Put(b < 0x80 ? char32_t(b) : CodePageCharacter(b, cp));
    }

    void Unicode(int value)
    {
        FlushBytes();
        // RTF writes the number as a signed 16-bit value, so codes from 32768 up come as negative:
        // -10179 is 55357, or 0xD83D.
        int v = value < 0 ? value + 65536 : value;
        if (v >= 0xD800 && v <= 0xDBFF) {
            highSurrogate_ = char32_t(v);
        } else if (v >= 0xDC00 && v <= 0xDFFF) {
            // Joins a surrogate pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A
            // low half without a high one before it adds nothing.
            if (highSurrogate_) Put(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (char32_t(v) - 0xDC00));
            highSurrogate_ = 0;
        } else if (v >= 0 && v <= 0xFFFF) {
            Put(char32_t(v));
        }
        // Set, not added to, and also after the first half of a pair, so the fallback between the
        // two halves is dropped as well.
        unicodeSkip_ = Top().skipAfterUnicode;
    }

    void Character(char32_t c)
    {
        // The bytes read before this character must enter the text before it.
        FlushBytes();
        Put(c);
    }

    // The one way into the text and the font name. Characters of other destinations end here.
    void Put(char32_t c)
    {
        State& s = Top();
        if (s.dest == Dest::FontTable) {
            FontText(c);
            return;
        }
        if (s.dest != Dest::Text) return;
        if (c == 0 || (c < 32 && c != '\t')) return;  // no control characters in the text
        if (s.fontIndex < 0) {
            // Text before any \f is in the default font.
            if (auto it = fonts_.find(defaultFont_); it != fonts_.end() && !it->second.name.empty())
                SetFont(defaultFont_);
        }
        // Each character renews the paragraph's format, so a last paragraph without \par has the
        // one in force at its last character.
        current_.format = s.para;
        // Text and chars grow together: LayParagraph and RunsOf index both with the same position.
        current_.text += c;
        current_.chars.push_back(s.chars);
    }

    void Paragraph()
    {
        FlushBytes();
        // Needed for "\" before a line end, which comes from ControlSymbol without Word's check
        // for skipped groups.
        if (Top().dest != Dest::Text) return;
        // The format in force at the break wins, so a \qc after the text but before its \par still
        // centres it. It also gives an empty paragraph its format.
        current_.format = Top().para;
        doc_.paragraphs.push_back(std::move(current_));
        // A moved-from paragraph has no certain content, so a fresh one takes its place. The type
        // is qualified because the method Paragraph hides it.
        current_ = vcl::rtf::Paragraph{};
    }

    static bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexDigit(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    CharFormat defaults_;
    std::vector<State> states_;
    std::size_t flatDepth_ = 0;
    bool finished_ = false;
    Document doc_;
    vcl::rtf::Paragraph current_;
    std::string bytes_;
    int docCodePage_ = 1252;
    int defaultFont_ = 0;
    std::map<int, FontEntry> fonts_;
    int tableFont_ = -1;
    std::u32string fontName_;
    std::vector<Entry> colors_;
    Rgb color_;
    int unicodeSkip_ = 0;
    char32_t highSurrogate_ = 0;
};

}  // namespace

bool LooksLikeRtf(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t')) ++i;
    // The index is at most the size, so substr cannot throw; input that is too short just compares
    // unequal.
    return bytes.substr(i, 5) == "{\\rtf";
}

Document ReadRtf(std::string_view bytes, const CharFormat& defaultFormat)
{
    if (!LooksLikeRtf(bytes)) return ReadPlainText(bytes, defaultFormat);
    return Reader(bytes, defaultFormat).Read();
}

Document ReadPlainText(std::string_view bytes, const CharFormat& format, CodePage codePage)
{
    // UTF-8 is tried first and the code page is used only if the bytes are not valid as such.
    // Plain ASCII passes as UTF-8 unchanged.
    const std::string text = IsValidUtf8(bytes) ? std::string(bytes) : FromCodePage(bytes, codePage);
    Document doc;
    Paragraph current;
    const std::u32string chars = Utf8ToUtf32(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one break, while a lone CR or LF is a break too.
            if (c == '\r' && i + 1 < chars.size() && chars[i + 1] == '\n') ++i;
            doc.paragraphs.push_back(std::move(current));
            current = Paragraph{};
            continue;
        }
        if (c < 32 && c != '\t') continue;
        current.text += c;
        current.chars.push_back(format);
    }
    // A break at the end adds no empty paragraph: "a", CR LF, "b", CR LF gives two, the same as
    // without the last CR LF.
    if (!current.text.empty()) doc.paragraphs.push_back(std::move(current));
    return doc;
}

// Splits where the format changes, with end one past the last character: two bold characters and a
// plain one give 0 to 2 and 2 to 3. The runs point into paragraph.chars, so they hold only while
// the paragraph lives and its chars are unchanged. Empty text gives no runs.
std::vector<Run> RunsOf(const Paragraph& paragraph)
{
    std::vector<Run> runs;
    for (std::size_t i = 0; i < paragraph.text.size(); ++i) {
        if (runs.empty() || !(*runs.back().format == paragraph.chars[i]))
            runs.push_back(Run{i, i + 1, &paragraph.chars[i]});
        else
            runs.back().end = i + 1;
    }
    return runs;
}

}  // namespace vcl::rtf
