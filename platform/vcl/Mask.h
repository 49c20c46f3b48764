#pragma once
// The mask edit: typing is held to a pattern of digits, letters and fixed
// characters ("!99.99.0000;1;_" = a date with its dots, saved with them,
// '_' for an empty place).
//   0 digit   9 digit or empty   # digit, sign or empty
//   L letter  l letter or empty  A letter/digit  a letter/digit or empty
//   C any     c any or empty     > upper case after  < lower case after  <> as typed
//   \x the character x itself; any other character stands for itself.
//   /  the date separator and  :  the time separator of FormatSettings
//      (so "00/00/0000" shows "__.__.____" with the Croatian settings).
// Leaving the field after typing into it with a place that must be filled
// still empty raises the error of ValidateEdit and keeps the focus in the
// field, the caret on that place; Esc takes back what was typed since the
// field was entered (or its text was set).

#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/vcl/StdCtrls.h"

// The error of an incomplete mask edit.
class EMaskError : public Exception {
public:
    using Exception::Exception;
};

class TMaskEdit : public TCustomEdit {
public:
    explicit TMaskEdit(TComponent* AOwner);
    const std::string& EditMask() const { return mask_; }
    void SetEditMask(const std::string& mask);
    // The text as the edit shows it: fixed characters and blanks in place.
    std::string EditText() const { return TCustomEdit::GetText(); }
    // With the fixed characters when the mask says to save them; empty places as spaces.
    std::string GetText() const override;
    void SetText(const std::string& text) override;
    // False while a place that must be filled is empty.
    bool IsComplete() const;
    // Raises EMaskError "Invalid input value" when IsComplete is false.
    void ValidateEdit() const;
    // True when a mask is set.
    bool IsMasked() const { return !places_.empty(); }

protected:
    void DefaultChar(TChar key) override;
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    bool WantsKey(WORD key, TShiftState shift) const override;
    void DoEnter() override;
    void DoExit() override;

private:
    struct Place {
        bool literal = false;
        char32_t ch = 0;  // the fixed character
        char kind = 0;    // mask letter of an input place
        vcl::LetterCase letterCase = vcl::LetterCase::Normal;
    };
    bool Accepts(const Place& place, char32_t c) const;
    int FirstEmptyPlace() const;
    std::u32string Shown() const;
    void Show(const std::u32string& text, int caret);
    std::string mask_;
    std::vector<Place> places_;
    bool saveLiterals_ = true;
    char32_t blank_ = '_';
    std::string entered_;  // the text when the field was entered, for Esc
};
