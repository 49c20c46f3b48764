#pragma once
// Thesaurus: the meanings of a word and their synonyms from a thesaurus in
// the MyThes format (an index file ".idx" and a data file ".dat", as the
// mythes-* packages install them under /usr/share/mythes).
//
// Contract:
// - Words cross as UTF-8 in both directions; a thesaurus written in another
//   encoding (its data file's first line names it) is converted.
// - A MyThes meaning line is "(part of speech)|term|term|...": the part of
//   speech is the text between the brackets, the first term stands as the
//   meaning's definition, the terms after it are its synonyms (in order).
// - A word is looked up as given and, when the thesaurus does not hold it,
//   in lower case; an unknown word, an empty one, or any word while no
//   thesaurus is open has no meanings.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ThesaurusMeaning {
    std::string partOfSpeech;  // "noun", "verb", ... (may be empty)
    std::string definition;
    std::vector<std::string> synonyms;
};

class Thesaurus {
public:
    Thesaurus();
    ~Thesaurus();
    Thesaurus(const Thesaurus&) = delete;
    Thesaurus& operator=(const Thesaurus&) = delete;

    // FALSE when either file cannot be read.
    bool Open(const std::string& indexPath, const std::string& dataPath);
    bool IsOpen() const;
    std::vector<ThesaurusMeaning> LookUp(std::string_view word) const;

    // The installed US English thesaurus (mythes-en-us).
    static std::string InstalledIndex();
    static std::string InstalledData();

private:
    struct Library;
    std::unique_ptr<Library> fLibrary;
};
