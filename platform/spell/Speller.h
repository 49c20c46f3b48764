#pragma once
// CBSpeller: the program's speller. It checks words and offers alternatives,
// keeps the user's own words in a user dictionary file, gives the break
// points of a word for hyphenation, and converts characters for the
// thesaurus (SpellMapChars). It stands on a SpellLibrary (Hunspell and
// libhyphen unless a test gives another).
//
// Contract:
// - Words are UTF-8. A word of more than kMaxWordCharacters characters is
//   refused: not accepted and without alternatives by CheckWord, no break
//   points, never added.
// - Break points count characters: bit 31 - i of Hyphenate's answer is set
//   when a hyphen may follow character i; characters from the 32nd on get none.
// - CheckWord offers at most kMaxAlternatives alternatives.
// - The user dictionary is a UTF-8 file of one word a line, named by
//   SetUserDictionary, read when it is named and written whole (replacing the
//   old file only once the new one is complete) by SaveUserDictionary.
// - Language codes: 16 (and any code without dictionaries of its own) is
//   US English; SetLanguage answers false when the language's lexicon or
//   patterns are not installed under the dictionary folder.
// Start-up, as the program runs it: SetMainDictionary, SetLanguage(16),
// SetOption(128), Open, OpenUserDictionary, SetUserDictionary(folder,
// "userdict"), SetReady(true). At exit: CloseUserDictionary, Close, FreeBuffers.

#include "platform/spell/SpellLibrary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBSpeller {
public:
    static constexpr int kMaxWordCharacters = 99;
    static constexpr int kMaxAlternatives = 20;
    static constexpr int32_t kDefaultLanguage = 16;
    // Where the Debian packages put their dictionaries: "hunspell/" and "hyphen/" below it.
    static constexpr const char* kSystemDictionaryFolder = "/usr/share";

    using LibraryMaker = std::function<std::unique_ptr<SpellLibrary>()>;
    explicit CBSpeller(LibraryMaker maker = MakeHunspellLibrary);
    ~CBSpeller();
    CBSpeller(const CBSpeller&) = delete;
    CBSpeller& operator=(const CBSpeller&) = delete;

    void SetMainDictionary(const std::string& folder);
    // Stores the code and its dictionaries; true when both can be read.
    bool SetLanguage(int32_t code);
    void SetOption(int32_t value);
    // Loads the language's dictionaries (and the user's words named so far).
    bool Open();
    // 0 when the word is accepted (also while nothing is open), -1 when it is
    // not and nothing is offered, else the number of alternatives put in out.
    int32_t CheckWord(const std::string& word, std::vector<std::string>& out);
    uint32_t Hyphenate(const std::string& word);
    bool Close();
    // Lets the library go; false when there is none.
    bool FreeBuffers();

    bool OpenUserDictionary();
    void SetUserDictionary(const std::string& folder, const std::string& name);
    // Adds the word for this session and to the user dictionary's words.
    bool AddWord(const std::string& word);
    bool SaveUserDictionary();
    bool CloseUserDictionary();

    bool IsReady() const { return fReady; }
    void SetReady(bool ready) { fReady = ready; }

    int32_t Language() const { return fLanguage; }
    int32_t Option() const { return fOption; }
    const std::string& LexiconFile() const { return fLexiconFile; }
    const std::string& HyphenationFile() const { return fHyphenationFile; }
    const std::vector<std::string>& UserWords() const { return fUserWords; }

private:
    std::string InFolder(const std::string& name) const;
    bool Refused(const std::string& word) const;

    LibraryMaker fMaker;
    std::unique_ptr<SpellLibrary> fLibrary;
    std::string fDictionaryFolder = kSystemDictionaryFolder;
    std::string fLexiconFile;
    std::string fHyphenationFile;
    int32_t fLanguage = kDefaultLanguage;
    int32_t fOption = 128;
    bool fUserOpen = false;
    std::string fUserFolder;
    std::string fUserName;
    std::vector<std::string> fUserWords;
    bool fReady = false;
};

// The thesaurus's character conversion: bytes below 0x80 are copied, the
// others go through the language's table; a terminator follows. Returns 8
// (and writes nothing) for a language without a table, else 0. A length
// below 1 gives an empty destination.
int SpellMapChars(const unsigned char* source, int16_t length, unsigned char* destination, int kind, uint8_t language);
