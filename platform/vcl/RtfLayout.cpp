// Lays out and draws the content of a rich edit: words wrapped at spaces in
// the width, each paragraph with its indents and alignment, each run in its
// font. Used by the control's own painting and by report bands.

#include <algorithm>
#include <cstring>

#include "platform/base/Text.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/RtfDocument.h"

namespace vcl::rtf {
namespace {

// Turns paragraphs into positioned pieces of text on a DC and draws them, in that DC's logical
// units. A Layout does its measuring in its constructor: paragraphs are cut into words, spaces and
// tabs, the pieces are set side by side and wrapped into lines, and each finished line gets its
// height, top and alignment shift. Height and Draw work from that result, so measuring and drawing
// with the same DC, content and width agree. Pieces name their font by index in a FontCache, which
// owns the GDI fonts until the Layout ends.
struct Font {
    CharFormat format;
    HFONT handle = nullptr;
    int ascent = 0, descent = 0;
};

// The fonts of one layout, made on the DC once per format.
class FontCache {
public:
    FontCache(HDC dc, int unitsPerInchY) : dc_(dc), unitsY_(unitsPerInchY) {}
    ~FontCache()
    {
        // Index, Width and Draw put the DC's former font back after use, so none of these is still
        // selected when it is deleted.
        for (Font& f : fonts_) DeleteObject(f.handle);
    }
    // A copy would delete the same font handles a second time.
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Finds the font of a format or makes it. Callers keep the index, not a reference, because
    // push_back may move the elements.
    std::size_t Index(const CharFormat& format)
    {
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i].format == format) return i;
        Font f;
        f.format = format;
        LOGFONT lf;
        // Half points to logical units: an inch has 144, and adding 72 rounds to the nearest. The
        // default 20 at 96 units per inch gives (1920 + 72) / 144 = 13. The minus sign asks GDI
        // for the character height rather than the cell height.
        lf.lfHeight = -((format.halfPoints * unitsY_ + 72) / 144);
        lf.lfWeight = (format.style & fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (format.style & fsItalic) ? 1 : 0;
        lf.lfUnderline = (format.style & fsUnderline) ? 1 : 0;
        lf.lfStrikeOut = (format.style & fsStrikeOut) ? 1 : 0;
        std::strncpy(lf.lfFaceName, format.fontName.c_str(), LF_FACESIZE - 1);
        f.handle = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(dc_, f.handle);
        TEXTMETRIC tm;
        GetTextMetrics(dc_, &tm);
        SelectObject(dc_, old);
        f.ascent = tm.tmAscent;
        f.descent = tm.tmHeight - tm.tmAscent;
        fonts_.push_back(f);
        return fonts_.size() - 1;
    }
    const Font& operator[](std::size_t i) const { return fonts_[i]; }

    int Width(std::size_t font, const std::string& utf8)
    {
        HGDIOBJ old = SelectObject(dc_, fonts_[font].handle);
        SIZE size{};
        GetTextExtentPoint32(dc_, utf8.c_str(), int(utf8.size()), &size);
        SelectObject(dc_, old);
        return size.cx;
    }

private:
    HDC dc_;
    int unitsY_;
    std::vector<Font> fonts_;
};

// Logical units per inch of the DC in its mapping mode, and whether y grows
// downwards (MM_TEXT) or upwards (the metric and English modes).
struct Units {
    int x = 96, y = 96, ySign = 1;
};
// Puts one inch of device pixels through DPtoLP. The difference of two converted points cancels
// the DC's origin, and its sign in y tells which way the axis runs. MM_TEXT at 96 pixels per inch
// gives 96, 96 and 1.
Units UnitsOf(HDC dc)
{
    Units u;
    POINT p[2] = {{0, 0}, {std::max(1, GetDeviceCaps(dc, LOGPIXELSX)), std::max(1, GetDeviceCaps(dc, LOGPIXELSY))}};
    DPtoLP(dc, p, 2);
    u.x = std::max(1, int(std::abs(p[1].x - p[0].x)));
    u.y = std::max(1, int(std::abs(p[1].y - p[0].y)));
    u.ySign = p[1].y >= p[0].y ? 1 : -1;
    return u;
}

struct Piece {
    std::string text;  // UTF-8; a single space, a tab or a word
    std::size_t font = 0;
    // Counted from the left edge of the layout, not of the paragraph; Draw adds its own x.
    int x = 0, width = 0;
    bool space = false;
};

struct Line {
    std::vector<Piece> pieces;
    // Counted downwards as positive numbers in either direction of the y axis; only Draw applies
    // ySign.
    int top = 0, ascent = 0, height = 0;
};

// The fonts and positions are made for the DC as it is at construction, so it must stay valid and
// in the same mapping mode until Draw is done.
class Layout {
public:
    Layout(HDC dc, const Document& doc, int width)
        : dc_(dc),
          units_(UnitsOf(dc)),
          fonts_(dc, units_.y),
          width_(std::max(1, width))
    {
        // An empty paragraph has no character to take its height from, so it uses the format of
        // the last character before it, or CharFormat's defaults at the start of the document.
        CharFormat last;
        for (const Paragraph& p : doc.paragraphs) {
            if (!p.chars.empty()) last = p.chars.back();
            LayParagraph(p, last);
        }
    }

    int Height() const { return y_; }

    void Draw(int x, int y)
    {
        const int saved = SaveDC(dc_);
        SetBkMode(dc_, TRANSPARENT);
        for (const Line& line : lines_)
            for (const Piece& piece : line.pieces) {
                // A tab is only a gap, already counted in the x of the pieces after it. Plain
                // spaces are drawn, so underlining shows under them too.
                if (piece.space && piece.text == "\t") continue;
                const Font& f = fonts_[piece.font];
                HGDIOBJ old = SelectObject(dc_, f.handle);
                SetTextColor(dc_, COLORREF(ColorToRGB(f.format.color)) & 0xFFFFFF);
                TextOut(dc_,
                        x + piece.x,
                        y + units_.ySign * (line.top + line.ascent - f.ascent),
                        piece.text.c_str(),
                        int(piece.text.size()));
                SelectObject(dc_, old);
            }
        RestoreDC(dc_, saved);
    }

private:
    int Px(int twips) const { return twips * units_.x / 1440; }

    void LayParagraph(const Paragraph& p, const CharFormat& markFormat)
    {
        // A negative firstTwips makes a hanging indent: 720 and -360 at 96 units per inch start
        // the first line at 24 and the others at 48.
        const int first = std::max(0, Px(p.format.leftTwips + p.format.firstTwips));
        const int left = std::max(0, Px(p.format.leftTwips));
        // Indents wider than the layout leave a first line of no width instead of a right edge
        // before its start.
        const int right = std::max(first, width_ - std::max(0, Px(p.format.rightTwips)));
        const std::size_t markFont = fonts_.Index(markFormat);
        std::vector<Line> lines(1);
        int x = first;
        auto newLine = [&] {
            lines.emplace_back();
            x = left;
        };
        auto place = [&](Piece piece) {
            piece.x = x;
            x += piece.width;
            lines.back().pieces.push_back(std::move(piece));
        };
        const std::u32string& text = p.text;
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t font = fonts_.Index(p.chars[i]);
            if (text[i] == ' ' || text[i] == '\t') {
                Piece piece;
                piece.space = true;
                piece.font = font;
                if (text[i] == '\t') {
                    const int step = std::max(1, Px(720));  // tab stops every half inch
                    piece.text = "\t";
                    // Stops count from the layout's left edge. With a step of 48, a tab at x = 50
                    // is 46 wide and ends at 96; one standing on a stop takes a full step.
                    piece.width = step - (x % step);
                } else {
                    if (lines.size() > 1 && lines.back().pieces.empty()) {
                        ++i;  // a wrapped line starts with its word, not the space before it
                        continue;
                    }
                    piece.text = " ";
                    piece.width = fonts_.Width(font, " ");
                }
                // Spaces and tabs are placed even past the right edge. The next word then wraps,
                // and Align leaves them out of the line's width.
                place(std::move(piece));
                ++i;
                continue;
            }
            // A word: up to the next space or change of format.
            std::size_t end = i;
            while (end < text.size() && text[end] != ' ' && text[end] != '\t' && p.chars[end] == p.chars[i]) ++end;
            std::string word = Utf32ToUtf8(std::u32string_view(text).substr(i, end - i));
            int w = fonts_.Width(font, word);
            // A part that goes on with a word after a change of format does not start a word, so
            // it stays on the line of the part before it.
            const bool startsWord = i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t';
            if (x + w > right && startsWord && !LineIsEmpty(lines.back())) newLine();
            // Tested again because newLine has moved x: only a word too wide for a line of its own
            // gets broken.
            if (x + w > right && LineIsEmpty(lines.back())) {
                // Wider than the line: broken between characters.
                std::size_t k = i;
                while (k < end) {
                    // Takes at least one character even if that is too wide; otherwise the loop
                    // would never end in a very narrow width.
                    std::size_t take = k + 1;
                    std::string part = Utf32ToUtf8(std::u32string_view(text).substr(k, 1));
                    while (take < end) {
                        std::string longer = part + Utf32ToUtf8(std::u32string_view(text).substr(take, 1));
                        if (x + fonts_.Width(font, longer) > right) break;
                        part = std::move(longer);
                        ++take;
                    }
                    Piece piece;
                    piece.text = part;
                    piece.font = font;
                    piece.width = fonts_.Width(font, part);
                    place(std::move(piece));
                    k = take;
                    // The last part leaves its line open, so the text after the word follows it
                    // there.
                    if (k < end) newLine();
                }
                i = end;
                continue;
            }
            Piece piece;
            piece.text = std::move(word);
            piece.font = font;
            piece.width = w;
            place(std::move(piece));
            i = end;
        }
        for (std::size_t n = 0; n < lines.size(); ++n) {
            Line& line = lines[n];
            // Ascent and descent are maximised apart, as the tallest ascent and the deepest
            // descent may come from different fonts. The mark's font counts only in a line without
            // pieces.
            int ascent = fonts_[markFont].ascent, descent = fonts_[markFont].descent;
            if (!line.pieces.empty()) {
                ascent = descent = 0;
                for (const Piece& piece : line.pieces) {
                    ascent = std::max(ascent, fonts_[piece.font].ascent);
                    descent = std::max(descent, fonts_[piece.font].descent);
                }
            }
            line.ascent = ascent;
            line.height = ascent + descent;
            line.top = y_;
            y_ += line.height;
            Align(line, p.format.align, right, n + 1 == lines.size());
            lines_.push_back(std::move(line));
        }
    }

    // A line of spaces alone counts as empty, so a word too wide for it is broken there instead of
    // leaving a blank line above.
    static bool LineIsEmpty(const Line& line)
    {
        return std::all_of(line.pieces.begin(), line.pieces.end(), [](const Piece& p) { return p.space; });
    }

    // The parameter type is qualified because this method hides the enum's name; before "::" the
    // lookup passes over functions.
    static void Align(Line& line, vcl::rtf::Align align, int right, bool lastLine)
    {
        // The width up to the last piece that is not a space.
        std::size_t used = line.pieces.size();
        while (used > 0 && line.pieces[used - 1].space) --used;
        if (used == 0) return;
        const int end = line.pieces[used - 1].x + line.pieces[used - 1].width;
        const int free = right - end;
        if (free <= 0) return;
        if (align == Align::Right || align == Align::Center) {
            const int shift = align == Align::Right ? free : free / 2;
            for (Piece& piece : line.pieces) piece.x += shift;
        } else if (align == Align::Justify && !lastLine) {
            int spaces = 0;
            for (std::size_t k = 0; k < used; ++k) spaces += line.pieces[k].space && line.pieces[k].text == " " ? 1 : 0;
            if (spaces == 0) return;
            int seen = 0, shift = 0;
            for (std::size_t k = 0; k < line.pieces.size(); ++k) {
                line.pieces[k].x += shift;
                if (k < used && line.pieces[k].space && line.pieces[k].text == " ") {
                    ++seen;
                    // Computed from the total each time so that rounding loses nothing: 10 units
                    // over 3 spaces give shifts of 3, 6 and 10, and the last word ends exactly at
                    // the right edge.
                    const int next = free * seen / spaces;
                    line.pieces[k].width += next - shift;
                    shift = next;
                }
            }
        }
    }

    HDC dc_;
    // Must stay declared before fonts_, whose initialiser reads units_.y.
    Units units_;
    FontCache fonts_;
    int width_;
    int y_ = 0;
    std::vector<Line> lines_;
};

}  // namespace
}  // namespace vcl::rtf

int MeasureRichText(HDC dc, const vcl::rtf::Document& content, int width)
{
    if (!dc) return 0;
    return vcl::rtf::Layout(dc, content, width).Height();
}

int DrawRichText(HDC dc, const vcl::rtf::Document& content, int x, int y, int width)
{
    if (!dc) return 0;
    vcl::rtf::Layout layout(dc, content, width);
    layout.Draw(x, y);
    return layout.Height();
}

int MeasureRichText(HDC dc, const TRichEdit& edit, int width)
{
    return MeasureRichText(dc, edit.Content(), width);
}

int DrawRichText(HDC dc, const TRichEdit& edit, int x, int y, int width)
{
    return DrawRichText(dc, edit.Content(), x, y, width);
}

void TRichEdit::Paint(TCanvas& canvas)
{
    canvas.Brush.Color = Color;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
    constexpr int kMargin = 2;
    // Without WordWrap the width is 1048576 units, so lines hardly ever wrap. A control narrower
    // than its margins gives a negative width, which Layout raises to 1.
    DrawRichText(canvas.Handle(), Content(), kMargin, kMargin, WordWrap ? Width() - 2 * kMargin : 1 << 20);
}
