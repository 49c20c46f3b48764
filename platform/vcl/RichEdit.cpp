// The rich edit: formatted text of paragraphs (alignment, indents) and characters (font name, size,
// style, colour), read and written as RTF.
#include "platform/vcl/RichEdit.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/vcl/RtfDocument.h"
#include "platform/vcl/RtfReader.h"
#include "platform/vcl/RtfWriter.h"

using vcl::rtf::CharFormat;
using vcl::rtf::Document;
using vcl::rtf::ParaFormat;

namespace {

// Turns UTF-8 into the character form Replace expects. "a\r\nb", "a\rb" and "a\nb" all give three
// characters, with one '\n' in the middle. Other control characters below 32 are dropped, except
// the tab.
std::u32string Normalised(std::string_view utf8)
{
    // Line breaks of any kind become '\n', one per paragraph break.
    std::u32string out;
    const std::u32string in = Utf8ToUtf32(utf8);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r') {
            if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
            out += '\n';
        } else if (in[i] >= 32 || in[i] == '\t' || in[i] == '\n') {
            out += in[i];
        }
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- TRichEdit

TRichEdit::TRichEdit(TComponent* AOwner)
    : TCustomControl(AOwner),
      doc_(std::make_unique<Document>()),
      defaultFormat_(std::make_unique<CharFormat>())
{
    TabStop = true;
    Color = clWindow;
}

TRichEdit::~TRichEdit() = default;

// Positions count characters, with one more for the break between two paragraphs. Paragraphs "ab"
// and "c" give 3 + 2 - 1 = 4, as the last one has no break after it; no paragraphs give 0.
int TRichEdit::TextLength() const
{
    int length = 0;
    for (const auto& p : doc_->paragraphs) length += int(p.text.size()) + 1;
    return std::max(0, length - 1);
}

// Turns a position into a paragraph and an offset. With "ab" and "c", position 2 is the end of the
// first paragraph and position 3 the start of the second. Positions outside the text are pulled to
// its nearest end. Without paragraphs the result is a default Place, which must not be used as an
// index.
TRichEdit::Place TRichEdit::Locate(int position) const
{
    Place place;
    int left = std::max(0, position);
    for (std::size_t i = 0; i < doc_->paragraphs.size(); ++i) {
        const int size = int(doc_->paragraphs[i].text.size());
        if (left <= size || i + 1 == doc_->paragraphs.size()) return Place{i, std::size_t(std::min(left, size))};
        left -= size + 1;
    }
    return place;
}

// The reverse of Locate for the start of a paragraph. Passing the paragraph count gives
// TextLength() + 1 in a filled document, which Insert relies on when it subtracts 1.
int TRichEdit::PositionOf(std::size_t paragraph) const
{
    int position = 0;
    for (std::size_t i = 0; i < paragraph && i < doc_->paragraphs.size(); ++i)
        position += int(doc_->paragraphs[i].text.size()) + 1;
    return position;
}

// Gives the format of the character after the position, or at a paragraph's end that of its last
// character.
CharFormat TRichEdit::FormatAt(int position) const
{
    if (doc_->paragraphs.empty()) return *defaultFormat_;
    const Place at = Locate(position);
    const auto& p = doc_->paragraphs[at.paragraph];
    if (at.offset < p.chars.size()) return p.chars[at.offset];
    if (!p.chars.empty()) return p.chars.back();
    // An empty paragraph: the format of the text before it.
    for (std::size_t i = at.paragraph; i-- > 0;)
        if (!doc_->paragraphs[i].chars.empty()) return doc_->paragraphs[i].chars.back();
    return *defaultFormat_;
}

// The format new text will take. A format set at the caret without a selection comes first, then
// the character before the caret in the same paragraph; at a paragraph's start FormatAt decides.
CharFormat TRichEdit::TypingFormat() const
{
    if (insertFormat_) return *insertFormat_;
    if (doc_->paragraphs.empty()) return *defaultFormat_;
    const Place at = Locate(selStart_);
    const auto& p = doc_->paragraphs[at.paragraph];
    if (at.offset > 0) return p.chars[at.offset - 1];  // typing continues the text before the caret
    return FormatAt(selStart_);
}

// The edit's text changes from typing, SelText, SetText and SetString all come through here. It
// keeps chars exactly as long as text in each paragraph, which the format lookups depend on. It
// touches neither the selection nor Modified; the caller sets the selection and calls
// ContentChanged. With "ab" and "c", replacing 2 characters from position 1 by "X\nY" gives "aX"
// and "Yc".
void TRichEdit::Replace(int start, int length, std::u32string_view text, const CharFormat& format)
{
    auto& paras = doc_->paragraphs;
    if (paras.empty()) paras.emplace_back();
    const Place from = Locate(start);
    const Place to = Locate(start + std::max(0, length));
    // The tail after the replaced range moves to the last inserted paragraph.
    vcl::rtf::Paragraph& first = paras[from.paragraph];
    // The tail is copied before the first paragraph is cut, because both ends of the range may lie
    // in the same paragraph.
    std::u32string tailText = paras[to.paragraph].text.substr(to.offset);
    std::vector<CharFormat> tailChars(paras[to.paragraph].chars.begin() + std::ptrdiff_t(to.offset),
                                      paras[to.paragraph].chars.end());
    first.text.resize(from.offset);
    first.chars.resize(from.offset);
    // Removes the paragraphs after the first up to and including the one holding the range's end.
    // When both ends share a paragraph the range is empty and nothing is erased.
    paras.erase(paras.begin() + std::ptrdiff_t(from.paragraph) + 1, paras.begin() + std::ptrdiff_t(to.paragraph) + 1);
    std::size_t current = from.paragraph;
    for (char32_t c : text) {
        if (c == '\n') {
            vcl::rtf::Paragraph next;
            // A split paragraph hands its alignment and indents on to the new one, so Enter
            // continues the same layout.
            next.format = paras[current].format;
            // Inserting may move the whole vector, so from here on paragraphs are reached by index
            // and no longer through first.
            paras.insert(paras.begin() + std::ptrdiff_t(current) + 1, std::move(next));
            ++current;
            continue;
        }
        paras[current].text += c;
        paras[current].chars.push_back(format);
    }
    paras[current].text += tailText;
    paras[current].chars.insert(paras[current].chars.end(), tailChars.begin(), tailChars.end());
    if (paras.size() == 1 && paras[0].text.empty() && text.empty() && start == 0)
        paras.clear();  // all text removed: the edit is empty again
}

// Clamps the range to the text, so selStart_ + selLength_ never passes TextLength() afterwards.
void TRichEdit::Select(int start, int length)
{
    const int total = TextLength();
    start = std::clamp(start, 0, total);
    length = std::clamp(length, 0, total - start);
    // An unchanged selection returns before insertFormat_ is reset, so a format chosen at the
    // caret survives being set to the same place.
    if (start == selStart_ && length == selLength_) return;
    selStart_ = start;
    selLength_ = length;
    insertFormat_.reset();
    if (OnSelectionChange) OnSelectionChange(this);
}

// Setting the start also drops the selection's length, so a caller selecting a range sets the
// start first and the length second.
void TRichEdit::SetSelStart(int start)
{
    Select(start, 0);
}
void TRichEdit::SetSelLength(int length)
{
    Select(selStart_, length);
}
void TRichEdit::SelectAll()
{
    Select(0, TextLength());
}

// Breaks come out as "\r\n" and characters as UTF-8, so the byte length of the result can exceed
// selLength_.
std::string TRichEdit::SelText() const
{
    std::string out;
    const Place from = Locate(selStart_);
    const Place to = Locate(selStart_ + selLength_);
    if (doc_->paragraphs.empty()) return out;
    for (std::size_t i = from.paragraph; i <= to.paragraph; ++i) {
        const auto& text = doc_->paragraphs[i].text;
        const std::size_t begin = i == from.paragraph ? from.offset : 0;
        const std::size_t end = i == to.paragraph ? to.offset : text.size();
        out += Utf32ToUtf8(std::u32string_view(text).substr(begin, end - begin));
        if (i != to.paragraph) out += "\r\n";
    }
    return out;
}

void TRichEdit::SetSelText(const std::string& text)
{
    const std::u32string chars = Normalised(text);
    // TypingFormat() is read while the old text and insertFormat_ are still there. Once the text
    // is in, the pending format can go, because typing on continues the character before the
    // caret.
    Replace(selStart_, selLength_, chars, TypingFormat());
    const int caret = selStart_ + int(chars.size());
    selLength_ = 0;
    insertFormat_.reset();
    selStart_ = std::min(caret, TextLength());
    ContentChanged();
}

std::string TRichEdit::GetText() const
{
    std::string out;
    for (std::size_t i = 0; i < doc_->paragraphs.size(); ++i) {
        if (i) out += "\r\n";
        out += Utf32ToUtf8(doc_->paragraphs[i].text);
    }
    return out;
}

void TRichEdit::SetText(const std::string& text)
{
    // The old paragraphs go first, so the new text takes neither their paragraph layout nor their
    // character formats, only defaultFormat_.
    doc_->paragraphs.clear();
    Replace(0, 0, Normalised(text), *defaultFormat_);
    if (text.empty()) doc_->paragraphs.clear();
    selStart_ = selLength_ = 0;
    insertFormat_.reset();
    ContentChanged();
}

void TRichEdit::Clear()
{
    SetText("");
}

std::string TRichEdit::Rtf() const
{
    return vcl::rtf::WriteRtf(*doc_, RtfCodePage);
}

// The content itself decides how it is read: bytes that do not look like RTF are taken as plain
// text in RtfCodePage.
void TRichEdit::SetRtf(std::string_view rtf)
{
    if (vcl::rtf::LooksLikeRtf(rtf))
        SetContent(vcl::rtf::ReadRtf(rtf, *defaultFormat_));
    else
        SetContent(vcl::rtf::ReadPlainText(rtf, *defaultFormat_, RtfCodePage));
}

void TRichEdit::SetContent(const Document& document)
{
    *doc_ = document;
    for (auto& p : doc_->paragraphs)
        p.chars.resize(p.text.size(), *defaultFormat_);  // a malformed document cannot go out of step
    selStart_ = selLength_ = 0;
    insertFormat_.reset();
    ContentChanged();
}

// Common end of each content change. It sets Modified even when the change comes from the program,
// so LoadFromFile has to clear the flag after it.
void TRichEdit::ContentChanged()
{
    Modified = true;
    Change();
    Invalidate();
}

void TRichEdit::Change()
{
    if (OnChange) OnChange(this);
}

// Without a selection no text changes and Modified stays as it is; the change is stored in
// insertFormat_ for the next typed text. Since TypingFormat() starts from that same format,
// setting bold and then a size keeps both.
void TRichEdit::FormatSelection(const std::function<void(CharFormat&)>& change)
{
    if (selLength_ == 0) {
        CharFormat next = TypingFormat();
        change(next);
        insertFormat_ = std::make_unique<CharFormat>(next);
        return;
    }
    const Place from = Locate(selStart_);
    const Place to = Locate(selStart_ + selLength_);
    for (std::size_t i = from.paragraph; i <= to.paragraph && i < doc_->paragraphs.size(); ++i) {
        auto& chars = doc_->paragraphs[i].chars;
        const std::size_t begin = i == from.paragraph ? from.offset : 0;
        const std::size_t end = i == to.paragraph ? to.offset : chars.size();
        for (std::size_t k = begin; k < end; ++k) change(chars[k]);
    }
    ContentChanged();
}

// Changes each paragraph the selection touches, as a whole. With "ab" and "c", a selection from 0
// to 3 ends at the start of "c" and so includes it.
void TRichEdit::FormatParagraphs(const std::function<void(ParaFormat&)>& change)
{
    // An empty edit gets one blank paragraph here, as there must be something to hold the
    // alignment or indents until text is typed.
    if (doc_->paragraphs.empty()) doc_->paragraphs.emplace_back();
    const Place from = Locate(selStart_);
    const Place to = Locate(selStart_ + selLength_);
    for (std::size_t i = from.paragraph; i <= to.paragraph; ++i) change(doc_->paragraphs[i].format);
    ContentChanged();
}

// ---------------------------------------------------------------- keys

bool TRichEdit::WantsKey(WORD key, TShiftState shift) const
{
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END: return true;
        case VK_RETURN: return WantReturns;
        // Ctrl+Tab is passed up even with WantTabs set, leaving a key that can still move on from
        // the edit.
        case VK_TAB: return WantTabs && !shift.Contains(ssCtrl);
        default: return TCustomControl::WantsKey(key, shift);
    }
}

void TRichEdit::DefaultKeyDown(WORD key, TShiftState shift)
{
    const int caret = selStart_ + selLength_;
    switch (key) {
        // With a selection, Left and Right only collapse it to its start or end; without one they
        // move the caret by a character. Select clamps the result, so -1 at the start of the text
        // becomes 0.
        case VK_LEFT: Select(selLength_ ? selStart_ : selStart_ - 1, 0); break;
        case VK_RIGHT: Select(selLength_ ? caret : selStart_ + 1, 0); break;
        case VK_HOME: Select(PositionOf(Locate(selStart_).paragraph), 0); break;
        case VK_END: {
            const Place at = Locate(caret);
            const int end = doc_->paragraphs.empty()
                                ? 0
                                : PositionOf(at.paragraph) + int(doc_->paragraphs[at.paragraph].text.size());
            Select(end, 0);
            break;
        }
        case VK_DELETE:
            if (ReadOnly) break;
            // Takes in the character after the caret and lets SetSelText remove it. At a
            // paragraph's end that character is the break: with "ab" and "c" and the caret at 2,
            // the paragraphs join into "abc".
            if (selLength_ == 0 && selStart_ < TextLength()) selLength_ = 1;
            if (selLength_) SetSelText("");
            break;
        default: TCustomControl::DefaultKeyDown(key, shift);
    }
}

void TRichEdit::DefaultChar(TChar key)
{
    if (ReadOnly) return;
    if (key == 8) {
        if (selLength_ == 0) {
            if (selStart_ == 0) return;
            // Backspace selects the character before the caret and removes it; at a paragraph's
            // start this is the break, which joins the two paragraphs.
            selStart_ -= 1;
            selLength_ = 1;
        }
        SetSelText("");
        return;
    }
    if (key == '\r' && !WantReturns) return;
    if (key == '\t' && !WantTabs) return;
    // Other control characters end here, before SetSelText, which would otherwise replace the
    // selection with nothing.
    if (key < 32 && key != '\r' && key != '\t') return;
    std::string typed;
    AppendUtf8(typed, key == '\r' ? U'\n' : key);
    SetSelText(typed);
}

// ---------------------------------------------------------------- attributes

CharFormat TRichEdit::SelFormat() const
{
    // A selection with mixed formats answers with that of its first character.
    return selLength_ > 0 ? FormatAt(selStart_) : TypingFormat();
}

namespace {
// Rounds an odd half point up: 21 half points read as 11 points, 20 as 10.
int PointsOf(int halfPoints)
{
    return (halfPoints + 1) / 2;
}
}  // namespace

// Each setter has two targets: the selection, through FormatSelection, or the default format.
// Changing the default leaves existing text as it is and raises no OnChange. The lambda captures
// by reference, which holds because it runs before the setter returns.
#define ATTRIBUTE_SETTER(Setter, Type, Apply)                                                                          \
    void TTextAttributes::Setter(Type value)                                                                           \
    {                                                                                                                  \
        auto apply = [&](CharFormat& f) { Apply; };                                                                    \
        if (selection_)                                                                                                \
            edit_.FormatSelection(apply);                                                                              \
        else                                                                                                           \
            apply(*edit_.defaultFormat_);                                                                              \
    }

std::string TTextAttributes::Name() const
{
    return (selection_ ? edit_.SelFormat() : *edit_.defaultFormat_).fontName;
}
int TTextAttributes::Size() const
{
    return PointsOf((selection_ ? edit_.SelFormat() : *edit_.defaultFormat_).halfPoints);
}
unsigned TTextAttributes::Style() const
{
    return (selection_ ? edit_.SelFormat() : *edit_.defaultFormat_).style;
}
TColor TTextAttributes::Color() const
{
    return (selection_ ? edit_.SelFormat() : *edit_.defaultFormat_).color;
}
// Sizes are clamped before they are doubled into half points: 0 becomes 1 point and is stored as
// 2, 5000 becomes 1638 and is stored as 3276. Style bits outside the four listed are dropped.
ATTRIBUTE_SETTER(SetName, const std::string&, f.fontName = value)
ATTRIBUTE_SETTER(SetSize, int, f.halfPoints = std::clamp(value, 1, 1638) * 2)
ATTRIBUTE_SETTER(SetStyle, unsigned, f.style = value & (fsBold | fsItalic | fsUnderline | fsStrikeOut))
ATTRIBUTE_SETTER(SetColor, TColor, f.color = value)
#undef ATTRIBUTE_SETTER

void TTextAttributes::Assign(const TFont& font)
{
    // All four properties are set in one pass, so a selection is reported as changed once and not
    // four times.
    auto apply = [&](CharFormat& f) {
        f.fontName = font.Name;
        f.halfPoints = std::clamp(font.Size, 1, 1638) * 2;
        f.style = font.Style;
        f.color = font.Color;
    };
    if (selection_)
        edit_.FormatSelection(apply);
    else
        apply(*edit_.defaultFormat_);
}

// Paragraph attributes: the first paragraph of the selection answers.
namespace {
constexpr int kTwips = vcl::rtf::kTwipsPerPixel;
}

TAlignment TParaAttributes::Alignment() const
{
    if (edit_.doc_->paragraphs.empty()) return taLeftJustify;
    switch (edit_.doc_->paragraphs[edit_.Locate(edit_.selStart_).paragraph].format.align) {
        case vcl::rtf::Align::Right: return taRightJustify;
        case vcl::rtf::Align::Center: return taCenter;
        // A justified paragraph also reads as left-aligned here; Justified() tells the two apart.
        default: return taLeftJustify;
    }
}
bool TParaAttributes::Justified() const
{
    return !edit_.doc_->paragraphs.empty() &&
           edit_.doc_->paragraphs[edit_.Locate(edit_.selStart_).paragraph].format.align == vcl::rtf::Align::Justify;
}
void TParaAttributes::SetAlignment(TAlignment alignment)
{
    const auto align = alignment == taRightJustify ? vcl::rtf::Align::Right
                       : alignment == taCenter     ? vcl::rtf::Align::Center
                                                   : vcl::rtf::Align::Left;
    // The result is one of left, right or center, so setting any alignment ends justification.
    edit_.FormatParagraphs([&](ParaFormat& f) { f.align = align; });
}
int TParaAttributes::FirstIndent() const
{
    if (edit_.doc_->paragraphs.empty()) return 0;
    const ParaFormat& f = edit_.doc_->paragraphs[edit_.Locate(edit_.selStart_).paragraph].format;
    // The document stores the left indent of the whole paragraph and the first line's offset from
    // it, while these properties count from the first line. With 15 pixels left and -5 for the
    // first line, FirstIndent is 10 and LeftIndent is 5.
    return (f.leftTwips + f.firstTwips) / kTwips;
}
int TParaAttributes::LeftIndent() const
{
    if (edit_.doc_->paragraphs.empty()) return 0;
    return -edit_.doc_->paragraphs[edit_.Locate(edit_.selStart_).paragraph].format.firstTwips / kTwips;
}
int TParaAttributes::RightIndent() const
{
    if (edit_.doc_->paragraphs.empty()) return 0;
    return edit_.doc_->paragraphs[edit_.Locate(edit_.selStart_).paragraph].format.rightTwips / kTwips;
}
void TParaAttributes::SetFirstIndent(int pixels)
{
    // The other lines keep their place relative to the first.
    const int offset = LeftIndent();
    // The offset comes from the first selected paragraph and is given to all of them. Setting 20
    // where LeftIndent is 5 stores -5 and 25 pixels, which read back as 20 and 5.
    edit_.FormatParagraphs([&](ParaFormat& f) {
        f.firstTwips = -offset * kTwips;
        f.leftTwips = (pixels + offset) * kTwips;
    });
}
void TParaAttributes::SetLeftIndent(int pixels)
{
    // Read before the change, so that the first line stays in place while the others move: first
    // 10 and pixels 8 store left 18 and first line -8, whose sum is again 10.
    const int first = FirstIndent();
    edit_.FormatParagraphs([&](ParaFormat& f) {
        f.leftTwips = (first + pixels) * kTwips;
        f.firstTwips = -pixels * kTwips;
    });
}
void TParaAttributes::SetRightIndent(int pixels)
{
    edit_.FormatParagraphs([&](ParaFormat& f) { f.rightTwips = pixels * kTwips; });
}

// ---------------------------------------------------------------- lines

int TRichEditStrings::Count() const
{
    return int(edit_.doc_->paragraphs.size());
}

std::string TRichEditStrings::Strings(int index) const
{
    if (index < 0 || index >= Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return Utf32ToUtf8(edit_.doc_->paragraphs[std::size_t(index)].text);
}

void TRichEditStrings::SetString(int index, const std::string& text)
{
    if (index < 0 || index >= Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    const int start = edit_.PositionOf(std::size_t(index));
    const int length = int(edit_.doc_->paragraphs[std::size_t(index)].text.size());
    std::u32string chars = Normalised(text);
    // A break would split the line and shift the indexes after it, so each becomes a space and the
    // call replaces exactly one line.
    std::replace(chars.begin(), chars.end(), U'\n', U' ');
    edit_.Replace(start, length, chars, edit_.FormatAt(start));
    // Indexed changes put the caret at the start, as the old selection may no longer fit the new
    // text.
    edit_.Select(0, 0);
    edit_.ContentChanged();
}

int TRichEditStrings::Add(const std::string& text)
{
    Insert(Count(), text);
    return Count() - 1;
}

// An index equal to Count() appends, which is how Add uses it.
void TRichEditStrings::Insert(int index, const std::string& text)
{
    if (index < 0 || index > Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    auto& paras = edit_.doc_->paragraphs;
    vcl::rtf::Paragraph p;
    // The new line takes the character format at the end of the line before it. With "ab" and "c",
    // index 1 gives PositionOf 3, less 1 is 2, the end of "ab", so the format of 'b' is used. At
    // index 0 the format at the text's start serves.
    const CharFormat format = paras.empty() ? *edit_.defaultFormat_
                                            : edit_.FormatAt(index == 0 ? 0 : edit_.PositionOf(std::size_t(index)) - 1);
    // Alignment and indents come from the line now standing at the index, or from the last line
    // when appending.
    if (!paras.empty()) p.format = paras[std::size_t(std::min(index, Count() - 1))].format;
    for (char32_t c : Normalised(text))
        if (c != '\n') {
            p.text += c;
            p.chars.push_back(format);
        }
    paras.insert(paras.begin() + index, std::move(p));
    edit_.Select(0, 0);
    edit_.ContentChanged();
}

void TRichEditStrings::Delete(int index)
{
    if (index < 0 || index >= Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    edit_.doc_->paragraphs.erase(edit_.doc_->paragraphs.begin() + index);
    edit_.Select(0, 0);
    edit_.ContentChanged();
}

void TRichEditStrings::Clear()
{
    edit_.Clear();
}

// Ends each line with a break, including the last, whereas GetText puts breaks only between
// paragraphs.
std::string TRichEditStrings::Text() const
{
    std::string out;
    for (const auto& p : edit_.doc_->paragraphs) out += Utf32ToUtf8(p.text) + "\r\n";
    return out;
}

void TRichEditStrings::SetText(std::string_view text)
{
    edit_.SetText(std::string(text));
}

void TRichEditStrings::LoadFromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EInOutError("Cannot open file \"" + path + "\"");
    std::ostringstream bytes;
    // Copying an empty file sets the fail state on bytes, not on in, so it loads as empty text;
    // only a real read error makes in.bad() true. Both errors are raised before the document is
    // touched.
    bytes << in.rdbuf();
    if (in.bad()) throw EInOutError("Cannot read file \"" + path + "\"");
    if (edit_.PlainText)
        edit_.SetContent(vcl::rtf::ReadPlainText(bytes.str(), *edit_.defaultFormat_, edit_.RtfCodePage));
    else
        edit_.SetRtf(bytes.str());
    // Loading went through ContentChanged, which set Modified. An OnChange handler run during the
    // load therefore still sees it true.
    edit_.Modified = false;
}

void TRichEditStrings::SaveToFile(const std::string& path) const
{
    // The bytes are made before the file is opened, because opening truncates it; an error while
    // converting leaves the old file whole.
    const std::string bytes = edit_.PlainText ? vcl::rtf::WritePlainText(*edit_.doc_, edit_.RtfCodePage) : edit_.Rtf();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw EInOutError("Cannot create file \"" + path + "\"");
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now. The check has to come after
    // it.
    out.close();
    if (!out) throw EInOutError("Cannot write file \"" + path + "\"");
}
