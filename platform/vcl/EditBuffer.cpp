// The text of an edit field with its selection, in characters, and the changes typing makes to it.
#include "platform/vcl/EditBuffer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/Croatian.h"
#include "platform/base/Text.h"

namespace vcl {

// Keeps the text as UTF-32, so that positions and lengths count code points, and converts from and
// to UTF-8 at its borders. The selection is a start, a length that is not negative, and a flag for
// the end the caret stands at; the setters clamp it into the text. Typing and deleting a selection
// both go through ReplaceSelection.
std::string EditBuffer::Text() const
{
    return Utf32ToUtf8(text_);
}

void EditBuffer::SetText(const std::string& utf8)
{
    text_ = Utf8ToUtf32(utf8);
    selStart_ = int(text_.size());
    selLength_ = 0;
    caretAtStart_ = false;
}

void EditBuffer::SetSelStart(int start)
{
    selStart_ = std::clamp(start, 0, Length());
    selLength_ = 0;
    caretAtStart_ = false;
}

// Setting the start clears the length, so a caller sets the start first and the length after it.
void EditBuffer::SetSelLength(int length)
{
    selLength_ = std::clamp(length, 0, Length() - selStart_);
    caretAtStart_ = false;
}

std::string EditBuffer::SelText() const
{
    return Utf32ToUtf8(text_.substr(std::size_t(selStart_), std::size_t(selLength_)));
}

bool EditBuffer::ReplaceSelection(const std::u32string& text, int maxLength)
{
    const int newLength = Length() - selLength_ + int(text.size());
    // The limit refuses insertions but lets a deletion through, even when SetText has put in a
    // text that is already too long. With 10 characters, 3 of them selected, and 2 typed, the new
    // length is 9.
    if (maxLength > 0 && newLength > maxLength && !text.empty()) return false;
    text_.replace(std::size_t(selStart_), std::size_t(selLength_), text);
    selStart_ += int(text.size());
    selLength_ = 0;
    caretAtStart_ = false;
    return true;
}

bool EditBuffer::Backspace()
{
    if (selLength_ > 0) return ReplaceSelection({}, 0);
    if (selStart_ == 0) return false;
    text_.erase(std::size_t(selStart_ - 1), 1);
    --selStart_;
    return true;
}

bool EditBuffer::DeleteForward()
{
    if (selLength_ > 0) return ReplaceSelection({}, 0);
    if (selStart_ >= Length()) return false;
    text_.erase(std::size_t(selStart_), 1);
    return true;
}

void EditBuffer::MoveCaret(int position)
{
    SetSelStart(position);
}

void EditBuffer::ExtendSelection(int position)
{
    // The anchor is the end opposite the caret and must be worked out before the start changes.
    // From a caret at 5, extending to 2 gives start 2, length 3 and the caret at the start;
    // extending then to 7 finds the anchor at 2 + 3 = 5 and gives start 5, length 2.
    const int anchor = caretAtStart_ ? selStart_ + selLength_ : selStart_;
    position = std::clamp(position, 0, Length());
    selStart_ = std::min(anchor, position);
    selLength_ = std::abs(position - anchor);
    caretAtStart_ = position < anchor;
}

char32_t ApplyCase(char32_t c, LetterCase letterCase)
{
    switch (letterCase) {
        case LetterCase::Upper: return CroatianUpperChar(c);
        case LetterCase::Lower: return CroatianLowerChar(c);
        default: return c;
    }
}

std::string ApplyCase(const std::string& text, LetterCase letterCase)
{
    switch (letterCase) {
        case LetterCase::Upper: return CroatianUpper(text);
        case LetterCase::Lower: return CroatianLower(text);
        default: return text;
    }
}

}  // namespace vcl
