#pragma once
// The seam under CBSpeller: one spelling and hyphenation library holding the
// lexicon and the hyphenation patterns of one language.
//
// Contract: words cross this seam as UTF-8; a library converts them into its
// dictionaries' own encodings and back, so no caller knows or cares what a
// dictionary file is written in. Break points count characters (code points)
// of the word, never bytes. A library answers only while loaded; before Load
// succeeds, and after Unload, every question answers "no" (not accepted, no
// alternatives, no break points, nothing added).

#include <memory>
#include <string>
#include <vector>

class SpellLibrary {
public:
    virtual ~SpellLibrary() = default;

    // Loads the lexicon (lexicon + ".aff" and lexicon + ".dic") and the
    // hyphenation patterns file; false, with nothing loaded, when either fails.
    virtual bool Load(const std::string& lexicon, const std::string& hyphenation) = 0;
    // Drops what Load loaded, words added at run time included.
    virtual void Unload() = 0;
    virtual bool IsLoaded() const = 0;

    // Whether the lexicon (with the words added) accepts the word.
    virtual bool Check(const std::string& word) = 0;
    // Alternatives for a word the lexicon does not accept, best first.
    virtual std::vector<std::string> Suggest(const std::string& word) = 0;
    // 0-based character indices after which a hyphen may stand, ascending.
    virtual std::vector<int> BreakPoints(const std::string& word) = 0;
    // Adds a word for the rest of the session; false when it cannot be held.
    virtual bool Add(const std::string& word) = 0;
};

// The library on Hunspell (lexicon) and libhyphen (patterns).
std::unique_ptr<SpellLibrary> MakeHunspellLibrary();
