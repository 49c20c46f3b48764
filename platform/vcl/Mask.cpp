// The mask edit: typing is held to a pattern of digits, letters and fixed characters
// ("!99.99.0000;1;_" = a date with its dots, saved with them, '_' for an empty place).
#include "platform/vcl/Mask.h"

#include "platform/base/FormatSettings.h"
#include "platform/base/Text.h"

namespace {
bool IsLetter(char32_t c)
{
    // Every code point from 0xC0 up counts as a letter, which lets accented letters and other
    // alphabets through without a table.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
}
bool IsDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}
// Tells the places that may stay empty from those that must be filled. In "!99.99.0000" the day
// and month digits may be missing, the four year digits may not.
bool Optional(char kind)
{
    return kind == '9' || kind == '#' || kind == 'l' || kind == 'a' || kind == 'c';
}
}  // namespace

TMaskEdit::TMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TMaskEdit::SetEditMask(const std::string& mask)
{
    mask_ = mask;
    places_.clear();
    saveLiterals_ = true;
    blank_ = '_';
    std::u32string m = Utf8ToUtf32(mask);
    // The last two ';' fields: save the fixed characters (0/1) and the blank.
    const std::size_t last = m.rfind(U';');
    if (last != std::u32string::npos) {
        const std::size_t first = m.rfind(U';', last - 1);
        // With two fields the text between the semicolons is the save flag and the character after
        // the last one is the blank. "!99.99.0000;1;_" has them at 11 and 13, so the pattern is
        // cut to its first 11 characters. A single semicolon introduces the save flag alone.
        if (first != std::u32string::npos && last > 0) {
            if (last + 1 < m.size()) blank_ = m[last + 1];
            saveLiterals_ = m.substr(first + 1, last - first - 1) != U"0";
            m.resize(first);
        } else {
            saveLiterals_ = m.substr(last + 1) != U"0";
            m.resize(last);
        }
    }
    vcl::LetterCase letterCase = vcl::LetterCase::Normal;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const char32_t c = m[i];
        // An exclamation mark makes no place; to show one as a fixed character the mask has to
        // write it after a backslash.
        if (c == '!') continue;
        if (c == '<' && i + 1 < m.size() && m[i + 1] == '>') {
            letterCase = vcl::LetterCase::Normal;
            ++i;
            continue;
        }
        if (c == '>' || c == '<') {
            letterCase = c == '>' ? vcl::LetterCase::Upper : vcl::LetterCase::Lower;
            continue;
        }
        Place place;
        place.letterCase = letterCase;
        if (c == '\\' && i + 1 < m.size()) {
            place.literal = true;
            place.ch = m[++i];
        } else if (std::u32string_view(U"09#LlAaCc").find(c) != std::u32string_view::npos) {
            place.kind = char(c);
        } else {
            place.literal = true;
            // The separators are copied into the places now, so a later change of FormatSettings
            // shows up only after the mask is set again.
            place.ch = c == '/'   ? char32_t(FormatSettings.DateSeparator)
                       : c == ':' ? char32_t(FormatSettings.TimeSeparator)
                                  : c;
        }
        places_.push_back(place);
    }
    // Setting a mask replaces whatever text was there with the empty pattern.
    std::u32string shown;
    for (const Place& p : places_) shown += p.literal ? p.ch : blank_;
    Show(shown, 0);
}

bool TMaskEdit::Accepts(const Place& place, char32_t c) const
{
    switch (place.kind) {
        case '0':
        case '9': return IsDigit(c);
        case '#': return IsDigit(c) || c == '+' || c == '-';
        case 'L':
        case 'l': return IsLetter(c);
        case 'A':
        case 'a': return IsLetter(c) || IsDigit(c);
        default: return c >= 32;
    }
}

std::u32string TMaskEdit::Shown() const
{
    return Utf8ToUtf32(TCustomEdit::GetText());
}

void TMaskEdit::Show(const std::u32string& text, int caret)
{
    // Writes to the buffer directly, since SetText would run the text through the mask again.
    // Change is called only when the text differs, so a mere caret move does not report an edit.
    const std::string utf8 = Utf32ToUtf8(text);
    if (utf8 != TCustomEdit::GetText()) {
        buffer_.SetText(utf8);
        Change();
    }
    buffer_.SetSelStart(caret);
}

std::string TMaskEdit::GetText() const
{
    if (places_.empty()) return TCustomEdit::GetText();
    const std::u32string shown = Shown();
    std::u32string out;
    for (std::size_t i = 0; i < places_.size() && i < shown.size(); ++i) {
        if (places_[i].literal && !saveLiterals_) continue;
        // Blanks go out as spaces, which SetText turns back into blanks. For "99.99" showing
        // "12.3_" the result is "12.3 " when fixed characters are saved and "123 " when they are
        // not.
        out += !places_[i].literal && shown[i] == blank_ ? U' ' : shown[i];
    }
    return Utf32ToUtf8(out);
}

void TMaskEdit::SetText(const std::string& text)
{
    if (places_.empty()) {
        TCustomEdit::SetText(text);
        return;
    }
    const std::u32string in = Utf8ToUtf32(text);
    std::u32string shown;
    std::size_t next = 0;
    for (const Place& p : places_) {
        if (p.literal) {
            shown += p.ch;
            // One input character is skipped whatever it is, so the text must line up with the
            // mask. For "99.99" that means "12.34" when fixed characters are saved and "1234" when
            // they are not.
            if (saveLiterals_ && next < in.size()) ++next;  // the text carries the fixed character here
            continue;
        }
        char32_t c = next < in.size() ? in[next++] : blank_;
        // A character the place refuses is used up and leaves a blank, so the following ones keep
        // their places: "1x3" in "999" shows "1_3". Input beyond the last place is dropped.
        shown += (c != ' ' && Accepts(p, c)) ? vcl::ApplyCase(c, p.letterCase) : blank_;
    }
    Show(shown, 0);
    // Text set by the program becomes the state that Esc returns to.
    entered_ = Utf32ToUtf8(shown);
}

int TMaskEdit::FirstEmptyPlace() const
{
    // Uses the same test as IsComplete, so the 0 at the end is no real answer unless the caller
    // knows that a place is empty; DoExit checks that first.
    const std::u32string shown = Shown();
    for (std::size_t i = 0; i < places_.size() && i < shown.size(); ++i)
        if (!places_[i].literal && !Optional(places_[i].kind) && shown[i] == blank_) return int(i);
    return 0;
}

bool TMaskEdit::IsComplete() const
{
    const std::u32string shown = Shown();
    for (std::size_t i = 0; i < places_.size() && i < shown.size(); ++i)
        if (!places_[i].literal && !Optional(places_[i].kind) && shown[i] == blank_) return false;
    return true;
}

void TMaskEdit::ValidateEdit() const
{
    if (!IsComplete()) throw EMaskError("Invalid input value. Use escape key to abandon changes");
}

bool TMaskEdit::WantsKey(WORD key, TShiftState shift) const
{
    // This condition has to match the Esc branch of DefaultKeyDown, which does the restoring.
    if (key == VK_ESCAPE && IsMasked() && Modified)
        return true;  // Esc takes back the typing instead of pressing the Cancel button
    return TCustomEdit::WantsKey(key, shift);
}

void TMaskEdit::DoEnter()
{
    // Keeps the text as shown, blanks and fixed characters included, because Show needs one
    // character per place; this class's own GetText may leave some out.
    entered_ = TCustomEdit::GetText();
    TCustomEdit::DoEnter();
}

void TMaskEdit::DoExit()
{
    // The form calls this before the focus moves: the error keeps it here.
    if (IsMasked() && Modified && !IsComplete()) {
        // The caret is moved first because ValidateEdit throws here, which also skips the
        // inherited exit. A field nobody has typed into can be left incomplete.
        SetSelStart(FirstEmptyPlace());
        ValidateEdit();
    }
    TCustomEdit::DoExit();
}

void TMaskEdit::DefaultChar(TChar key)
{
    if (places_.empty() || ReadOnly) {
        TCustomEdit::DefaultChar(key);
        return;
    }
    std::u32string shown = Shown();
    int pos = SelStart();
    if (key == 8) {
        // Back over fixed characters to the place before, which empties.
        int p = pos - 1;
        while (p >= 0 && places_[std::size_t(p)].literal) --p;
        if (p < 0) return;
        shown[std::size_t(p)] = blank_;
        Modified = true;
        Show(shown, p);
        return;
    }
    if (key < 32) return;
    while (pos < int(places_.size()) && places_[std::size_t(pos)].literal) ++pos;
    if (pos >= int(places_.size()) || !Accepts(places_[std::size_t(pos)], key))
        return;  // the place takes no such character
    // Typing overwrites the place instead of inserting, so the text keeps one character per place.
    // The caret then jumps over fixed characters, ready for the next input place.
    shown[std::size_t(pos)] = vcl::ApplyCase(key, places_[std::size_t(pos)].letterCase);
    ++pos;
    while (pos < int(places_.size()) && places_[std::size_t(pos)].literal) ++pos;
    Modified = true;
    Show(shown, pos);
}

void TMaskEdit::DefaultKeyDown(WORD key, TShiftState shift)
{
    if (key == VK_ESCAPE && IsMasked() && Modified) {
        Show(Utf8ToUtf32(entered_), 0);
        Modified = false;
        return;
    }
    if (key == VK_DELETE && !places_.empty()) {
        std::u32string shown = Shown();
        const int pos = SelStart();
        if (pos < int(places_.size()) && !places_[std::size_t(pos)].literal) {
            shown[std::size_t(pos)] = blank_;
            Modified = true;
            Show(shown, pos);
        }
        // The key ends here even on a fixed character, since the plain edit would remove a
        // character and shift the rest against the mask.
        return;
    }
    TCustomEdit::DefaultKeyDown(key, shift);
}
