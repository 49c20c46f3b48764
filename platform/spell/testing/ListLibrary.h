#pragma once
// A spelling library for tests: words, alternatives and break points from
// tables the test fills, shared with the test through ListLibrary::State so
// the test keeps its hand on them after the speller took the library.

#include "platform/spell/Speller.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace spell_testing {

class ListLibrary : public SpellLibrary {
public:
    struct State {
        bool loadSucceeds = true;
        bool loaded = false;
        std::string lexicon, hyphenation;  // as Load was given them
        std::set<std::string> words;
        std::map<std::string, std::vector<std::string>> alternatives;
        std::map<std::string, std::vector<int>> breakPoints;
        std::vector<std::string> asked;  // every word that reached the library
    };

    explicit ListLibrary(std::shared_ptr<State> state) : fState(std::move(state)) {}

    bool Load(const std::string& lexicon, const std::string& hyphenation) override
    {
        fState->lexicon = lexicon;
        fState->hyphenation = hyphenation;
        return fState->loaded = fState->loadSucceeds;
    }
    void Unload() override { fState->loaded = false; }
    bool IsLoaded() const override { return fState->loaded; }
    bool Check(const std::string& word) override
    {
        fState->asked.push_back(word);
        return fState->loaded && fState->words.count(word);
    }
    std::vector<std::string> Suggest(const std::string& word) override
    {
        auto it = fState->alternatives.find(word);
        return it == fState->alternatives.end() ? std::vector<std::string>{} : it->second;
    }
    std::vector<int> BreakPoints(const std::string& word) override
    {
        fState->asked.push_back(word);
        auto it = fState->breakPoints.find(word);
        return it == fState->breakPoints.end() ? std::vector<int>{} : it->second;
    }
    bool Add(const std::string& word) override
    {
        if (!fState->loaded) return false;
        fState->words.insert(word);
        return true;
    }

    static CBSpeller::LibraryMaker Maker(std::shared_ptr<State> state)
    {
        return [state] { return std::make_unique<ListLibrary>(state); };
    }

private:
    std::shared_ptr<State> fState;
};

}  // namespace spell_testing
