// The spelling library on Hunspell (lexicon, suggestions, words added at run
// time) and libhyphen (break points), each with its dictionary's encoding.
#include "platform/spell/SpellLibrary.h"

#include "platform/base/Croatian.h"
#include "platform/base/Text.h"
#include "platform/spell/DictionaryEncoding.h"

#include <hunspell.hxx>
#include <hyphen.h>

#include <cstdlib>
#include <fstream>

namespace {

bool Readable(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

// The first line of a pattern file names its encoding.
std::string PatternEncoding(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// Owns both dictionaries. fLexicon doubles as the loaded flag: Load sets it only after the
// patterns are in, so a non-null fLexicon means fPatterns is there too.
class HunspellLibrary : public SpellLibrary {
public:
    ~HunspellLibrary() override { Unload(); }

    bool Load(const std::string& lexicon, const std::string& hyphenation) override
    {
        // Frees an earlier pair first, so a second Load does not leak the patterns and a failed
        // one leaves nothing loaded.
        Unload();
        const std::string aff = lexicon + ".aff", dic = lexicon + ".dic";
        // Hunspell's constructor does not report a missing file, so the files are tried
        // beforehand.
        if (!Readable(aff) || !Readable(dic) || !Readable(hyphenation)) return false;
        // The patterns go first because their loader can fail with null; returning then leaves
        // fLexicon null and IsLoaded false.
        fPatterns = hnj_hyphen_load(hyphenation.c_str());
        if (!fPatterns) return false;
        fLexicon = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
        fLexiconEncoding = std::make_unique<DictionaryEncoding>(fLexicon->get_dic_encoding());
        fPatternEncoding =
            std::make_unique<DictionaryEncoding>(fPatterns->utf8 ? std::string("UTF-8") : PatternEncoding(hyphenation));
        return true;
    }

    void Unload() override
    {
        fLexicon.reset();
        fLexiconEncoding.reset();
        fPatternEncoding.reset();
        // The patterns come from a C library and have no smart pointer, so they are freed by hand
        // and the pointer cleared, which makes a repeated Unload harmless.
        if (fPatterns) hnj_hyphen_free(fPatterns);
        fPatterns = nullptr;
    }

    bool IsLoaded() const override { return fLexicon != nullptr; }

    bool Check(const std::string& word) override
    {
        if (!fLexicon) return false;
        // A word with a character outside the lexicon's encoding cannot be in the lexicon, so a
        // failed conversion counts as "not accepted".
        const auto bytes = fLexiconEncoding->FromUtf8(word);
        return bytes && fLexicon->spell(*bytes);
    }

    std::vector<std::string> Suggest(const std::string& word) override
    {
        std::vector<std::string> out;
        if (!fLexicon) return out;
        const auto bytes = fLexiconEncoding->FromUtf8(word);
        if (!bytes) return out;
        // Hunspell answers in the lexicon's encoding and in its own order of preference, which is
        // kept; a suggestion that does not convert is skipped.
        for (const std::string& suggestion : fLexicon->suggest(*bytes))
            if (auto text = fLexiconEncoding->ToUtf8(suggestion)) out.push_back(*text);
        return out;
    }

    std::vector<int> BreakPoints(const std::string& word) override
    {
        std::vector<int> points;
        if (!fPatterns || word.empty()) return points;
        // The patterns are in lower case, so capitals would match none of them. The indices
        // returned belong to the lowered word and fit the caller's word only if lowering keeps the
        // number of characters.
        const auto bytes = fPatternEncoding->FromUtf8(CroatianLower(word));
        if (!bytes || bytes->empty()) return points;
        const int size = static_cast<int>(bytes->size());
        // libhyphen asks for a buffer of at least the word's size in bytes plus 5.
        std::vector<char> hyphens(bytes->size() + 5, '0');
        // libhyphen allocates these three arrays only when a break changes the spelling; otherwise
        // they stay null. The caller has to free them.
        char** rep = nullptr;
        int* pos = nullptr;
        int* cut = nullptr;
        // The patterns' own minima at the word's ends and at compound joints.
        if (hnj_hyphen_hyphenate3(fPatterns,
                                  bytes->data(),
                                  size,
                                  hyphens.data(),
                                  nullptr,
                                  &rep,
                                  &pos,
                                  &cut,
                                  fPatterns->lhmin,
                                  fPatterns->rhmin,
                                  fPatterns->clhmin,
                                  fPatterns->crhmin) == 0) {
            // hyphens[] counts characters for patterns in UTF-8, bytes (one a
            // character) for the others; a point that changes the spelling
            // around it (rep) is no plain break and is left out.
            const int characters = fPatterns->utf8 ? static_cast<int>(CharCount(*bytes)) : size;
            // An odd digit permits a break and an even one forbids it; the lowest bit of the
            // digit's character code tells them apart ('1' is 0x31, '2' is 0x32). The loop stops
            // before the last character, since no hyphen may follow it: for a word of 4 characters
            // i runs from 0 to 2.
            for (int i = 0; i + 1 < characters; ++i)
                if ((hyphens[static_cast<size_t>(i)] & 1) && !(rep && rep[i])) points.push_back(i);
        }
        if (rep) {
            // The array has an entry for each byte of the word, so it is walked to size and not to
            // characters. Unused entries are null, which free accepts.
            for (int i = 0; i < size; ++i) std::free(rep[i]);
            std::free(rep);
        }
        std::free(pos);
        std::free(cut);
        return points;
    }

    bool Add(const std::string& word) override
    {
        if (!fLexicon) return false;
        const auto bytes = fLexiconEncoding->FromUtf8(word);
        // Hunspell's add returns 0 on success.
        return bytes && !bytes->empty() && fLexicon->add(*bytes) == 0;
    }

private:
    std::unique_ptr<Hunspell> fLexicon;
    std::unique_ptr<DictionaryEncoding> fLexiconEncoding;
    HyphenDict* fPatterns = nullptr;
    std::unique_ptr<DictionaryEncoding> fPatternEncoding;
};

}  // namespace

std::unique_ptr<SpellLibrary> MakeHunspellLibrary()
{
    return std::make_unique<HunspellLibrary>();
}
