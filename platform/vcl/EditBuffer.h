#pragma once
// The text of an edit field with its selection, in characters, and the
// changes typing makes to it. Used by the edit, the memo and the combo box.

#include <string>

namespace vcl {

enum class LetterCase { Normal, Upper, Lower };

class EditBuffer {
public:
    std::string Text() const;
    void SetText(const std::string& utf8);  // selection collapses to the end, as Windows puts the caret
    int Length() const { return int(text_.size()); }
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSelStart(int start);    // clears the selection
    void SetSelLength(int length);  // from SelStart, cut at the end
    std::string SelText() const;
    // Replaces the selection; false (nothing changed) when the result would pass maxLength (0: no limit).
    bool ReplaceSelection(const std::u32string& text, int maxLength);
    bool Backspace();
    bool DeleteForward();
    void MoveCaret(int position);
    // Where the caret stands: the end of the selection, or its start after a
    // selection was extended backwards.
    int Caret() const { return caretAtStart_ ? selStart_ : selStart_ + selLength_; }
    // Moves the caret and keeps the other end of the selection (Shift with
    // the caret keys).
    void ExtendSelection(int position);

private:
    std::u32string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool caretAtStart_ = false;
};

char32_t ApplyCase(char32_t c, LetterCase letterCase);
std::string ApplyCase(const std::string& text, LetterCase letterCase);

}  // namespace vcl
