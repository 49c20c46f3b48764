#pragma once
// What the text code asks of the spelling and hyphenation engine (the
// application's speller); the speller wrapper implements it and the
// application installs it.

#include <cstdint>
#include <string>

class CBSpeller {
public:
    virtual ~CBSpeller() = default;
    virtual bool IsReady() const = 0;
    // Break points of a word (code page 1252): bit 31 - i set when a hyphen
    // may follow letter i; 0 for none.
    virtual uint32_t Hyphenate(const std::string& word) = 0;
};

// The application's speller, or none; SetApplicationSpeller returns the previous one.
CBSpeller* GetApplicationSpeller();
CBSpeller* SetApplicationSpeller(CBSpeller* speller);
