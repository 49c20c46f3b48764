// The thesaurus on MyThes: look-ups and the meaning lines taken apart.

#include "platform/thesaurus/Thesaurus.h"

#include "platform/spell/DictionaryEncoding.h"

#include <mythes.hxx>

#include <cctype>
#include <fstream>

// Looks words up through MyThes and turns its C structures into UTF-8 meanings. Open builds the
// library and its encoding converter together and stores them only when both exist, so a set
// fLibrary means a usable pair. LookUp converts the word into the thesaurus's encoding, asks for
// it, converts the answers back and returns the entries to MyThes.
struct Thesaurus::Library {
    std::unique_ptr<MyThes> thesaurus;
    std::unique_ptr<DictionaryEncoding> encoding;
};

namespace {

std::string Lower(std::string_view word)
{
    std::string lower(word);
    // Works byte by byte: tolower needs an unsigned char value, as a negative char is outside its
    // range. In the "C" locale only A to Z change, so the bytes of a UTF-8 "Š" stay as they are.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

Thesaurus::Thesaurus() = default;
// Defined here, where Library is complete; unique_ptr cannot delete a type that is only declared,
// as it is in the header.
Thesaurus::~Thesaurus() = default;

std::string Thesaurus::InstalledIndex()
{
    return "/usr/share/mythes/th_en_US_v2.idx";
}

std::string Thesaurus::InstalledData()
{
    return "/usr/share/mythes/th_en_US_v2.dat";
}

bool Thesaurus::Open(const std::string& indexPath, const std::string& dataPath)
{
    // The old thesaurus goes first, so a failed Open leaves none open rather than the earlier one.
    fLibrary.reset();
    if (!std::ifstream(indexPath) || !std::ifstream(dataPath)) return false;
    auto library = std::make_unique<Library>();
    library->thesaurus = std::make_unique<MyThes>(indexPath.c_str(), dataPath.c_str());
    const char* encoding = library->thesaurus->get_th_encoding();
    library->encoding = std::make_unique<DictionaryEncoding>(encoding ? encoding : "UTF-8");
    fLibrary = std::move(library);
    return true;
}

bool Thesaurus::IsOpen() const
{
    return fLibrary != nullptr;
}

std::vector<ThesaurusMeaning> Thesaurus::LookUp(std::string_view word) const
{
    std::vector<ThesaurusMeaning> meanings;
    if (!fLibrary || word.empty()) return meanings;
    // The word as given comes first and the lower-case form only when that finds nothing: "Bright"
    // is asked as "Bright", then as "bright".
    for (const std::string& asked : {std::string(word), Lower(word)}) {
        const std::optional<std::string> coded = fLibrary->encoding->FromUtf8(asked);
        // A word that the thesaurus's encoding cannot express cannot be in it, so this form is
        // skipped.
        if (!coded || coded->empty()) continue;
        mentry* entries = nullptr;
        const int count = fLibrary->thesaurus->Lookup(coded->c_str(), int(coded->size()), &entries);
        auto text = [&](const char* bytes) {
            return fLibrary->encoding->ToUtf8(bytes ? bytes : "").value_or(std::string());
        };
        for (int i = 0; i < count; ++i) {
            const mentry& entry = entries[i];
            ThesaurusMeaning meaning;
            // defn is "(part of speech) first term"; the terms are psyns.
            const std::string defn = text(entry.defn);
            if (!defn.empty() && defn.front() == '(') {
                const std::size_t close = defn.find(')');
                // For "(adj) shining" the closing bracket is at 4, and substr(1, 3) gives "adj".
                // Without a closing bracket the part of speech stays empty.
                if (close != std::string::npos) meaning.partOfSpeech = defn.substr(1, close - 1);
            }
            for (int s = 0; s < entry.count; ++s) {
                const std::string term = text(entry.psyns[s]);
                if (s == 0)
                    meaning.definition = term;
                else
                    meaning.synonyms.push_back(term);
            }
            meanings.push_back(std::move(meaning));
        }
        // MyThes allocated the entries and needs their count to free them; the meanings hold their
        // own copies by now.
        if (entries) fLibrary->thesaurus->CleanUpAfterLookup(&entries, count);
        if (!meanings.empty()) break;
    }
    return meanings;
}
