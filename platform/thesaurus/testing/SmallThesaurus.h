#pragma once
// A thesaurus made for the tests, in the MyThes format: "bright" with three
// meanings (adjective, adjective, adverb), "Hague" with one, in UTF-8.
// WriteSmallThesaurus writes its data file and the index that points into it.

#include <fstream>
#include <string>
#include <vector>

namespace thesaurus_testing {

struct Entry {
    std::string word;
    std::vector<std::string> meaningLines;  // "(pos)|term|term..."
};

inline std::vector<Entry> SmallEntries()
{
    return {
        {"bright",
         {"(adj)|shining|brilliant|vivid|lustrous", "(adj)|smart|clever|intelligent", "(adv)|brightly|brilliantly"}},
        {"hague", {"(noun)|The Hague|Den Haag|city"}},
        {"naïve", {"(adj)|unworldly|innocent"}}};
}

// The files at base + ".dat" and base + ".idx"; entries sorted by word.
inline void WriteSmallThesaurus(const std::string& base, const std::vector<Entry>& entries = SmallEntries())
{
    std::string data = "UTF-8\n";
    std::vector<std::pair<std::string, std::size_t>> index;
    for (const Entry& e : entries) {
        index.emplace_back(e.word, data.size());
        data += e.word + "|" + std::to_string(e.meaningLines.size()) + "\n";
        for (const std::string& line : e.meaningLines) data += line + "\n";
    }
    std::ofstream(base + ".dat", std::ios::binary) << data;
    std::ofstream idx(base + ".idx", std::ios::binary);
    idx << "UTF-8\n" << index.size() << "\n";
    for (const auto& [word, offset] : index) idx << word << "|" << offset << "\n";
}

}  // namespace thesaurus_testing
