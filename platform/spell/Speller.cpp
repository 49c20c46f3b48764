// CBSpeller: the program's speller.
#include "platform/spell/Speller.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// One row per language code; two codes may share the same files, as 10 and 13 do.
struct LanguageFiles {
    int32_t code;
    const char* lexicon;  // below the dictionary folder, without ".aff"/".dic"
    const char* hyphenation;
};

// The dictionaries of each language the program offers, as Debian installs them.
constexpr LanguageFiles kLanguages[] = {
    {5, "hunspell/fr_FR", "hyphen/hyph_fr.dic"},
    {6, "hunspell/de_DE", "hyphen/hyph_de_DE.dic"},
    {7, "hunspell/sv_SE", "hyphen/hyph_sv_SE.dic"},
    {8, "hunspell/es_ES", "hyphen/hyph_es.dic"},
    {9, "hunspell/it_IT", "hyphen/hyph_it_IT.dic"},
    {10, "hunspell/nb_NO", "hyphen/hyph_nb_NO.dic"},
    {13, "hunspell/nb_NO", "hyphen/hyph_nb_NO.dic"},
    {11, "hunspell/nl_NL", "hyphen/hyph_nl_NL.dic"},
    {12, "hunspell/pt_PT", "hyphen/hyph_pt_PT.dic"},
    {17, "hunspell/af_ZA", "hyphen/hyph_af_ZA.dic"},
};
constexpr LanguageFiles kUsEnglish = {16, "hunspell/en_US", "hyphen/hyph_en_US.dic"};

// Never fails: a code not in the table, 16 among them, gets the US English files.
const LanguageFiles& FilesOf(int32_t code)
{
    for (const LanguageFiles& files : kLanguages)
        if (files.code == code) return files;
    return kUsEnglish;
}

bool Readable(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

// A word a user dictionary line can hold: not empty, no line breaks or other
// control characters.
bool FitsOnALine(const std::string& word)
{
    // The cast matters where char is signed: the bytes of "č" (0xC4 0x8D) would otherwise be
    // negative, count as below 0x20 and bar the word.
    return !word.empty() &&
           std::none_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

// Only stores the maker; the library itself is made by the first Open.
CBSpeller::CBSpeller(LibraryMaker maker) : fMaker(std::move(maker)) {}

CBSpeller::~CBSpeller() = default;

void CBSpeller::SetMainDictionary(const std::string& folder)
{
    // Loads nothing. The file names are kept relative to this folder, so the change takes effect
    // at the next SetLanguage check or Open.
    fDictionaryFolder = folder;
}

std::string CBSpeller::InFolder(const std::string& name) const
{
    return (std::filesystem::path(fDictionaryFolder) / name).string();
}

bool CBSpeller::SetLanguage(int32_t code)
{
    // The choice is stored even when the answer is false. A library already loaded keeps its old
    // language until Open is called again.
    fLanguage = code;
    const LanguageFiles& files = FilesOf(code);
    fLexiconFile = files.lexicon;
    fHyphenationFile = files.hyphenation;
    const std::string lexicon = InFolder(fLexiconFile);
    return Readable(lexicon + ".aff") && Readable(lexicon + ".dic") && Readable(InFolder(fHyphenationFile));
}

void CBSpeller::SetOption(int32_t value)
{
    fOption = value;
}

bool CBSpeller::Open()
{
    // The library object outlives Close and is used again here; a new one is made only at first or
    // after FreeBuffers.
    if (!fLibrary) fLibrary = fMaker();
    if (!fLibrary) return false;
    // Without an earlier SetLanguage, the files follow from the default language.
    if (fLexiconFile.empty()) {
        const LanguageFiles& files = FilesOf(fLanguage);
        fLexiconFile = files.lexicon;
        fHyphenationFile = files.hyphenation;
    }
    if (!fLibrary->Load(InFolder(fLexiconFile), InFolder(fHyphenationFile))) return false;
    // Loading drops words added at run time, so the user's words are put in again. One the library
    // cannot take stays in fUserWords and is still saved.
    for (const std::string& word : fUserWords) fLibrary->Add(word);
    return true;
}

bool CBSpeller::Refused(const std::string& word) const
{
    return CharCount(word) > static_cast<size_t>(kMaxWordCharacters);
}

int32_t CBSpeller::CheckWord(const std::string& word, std::vector<std::string>& out)
{
    out.clear();
    if (Refused(word)) return -1;
    // The order matters: without a loaded library the word passes as accepted before Check is
    // reached, so a missing dictionary does not mark every word as wrong.
    if (!fLibrary || !fLibrary->IsLoaded() || fLibrary->Check(word)) return 0;
    out = fLibrary->Suggest(word);
    if (out.size() > static_cast<size_t>(kMaxAlternatives)) out.resize(kMaxAlternatives);
    return out.empty() ? -1 : static_cast<int32_t>(out.size());
}

uint32_t CBSpeller::Hyphenate(const std::string& word)
{
    if (Refused(word) || !fLibrary || !fLibrary->IsLoaded()) return 0;
    uint32_t bits = 0;
    // Character 0 is the top bit: a break after character 1 sets bit 30, 0x40000000. The range
    // test also keeps the shift count within 0 to 31, outside which the shift is undefined.
    for (int point : fLibrary->BreakPoints(word))
        if (point >= 0 && point < 32) bits |= 1u << (31 - point);
    return bits;
}

bool CBSpeller::Close()
{
    if (!fLibrary || !fLibrary->IsLoaded()) return false;
    fLibrary->Unload();
    return true;
}

bool CBSpeller::FreeBuffers()
{
    if (!fLibrary) return false;
    fLibrary.reset();
    return true;
}

bool CBSpeller::OpenUserDictionary()
{
    // The flag lets AddWord, SaveUserDictionary and CloseUserDictionary work; SetUserDictionary
    // does not look at it.
    fUserOpen = true;
    return true;
}

void CBSpeller::SetUserDictionary(const std::string& folder, const std::string& name)
{
    fUserFolder = folder;
    fUserName = name;
    // Replaces the list, but words of the former list already given to a loaded library stay
    // accepted until it is unloaded.
    fUserWords.clear();
    // A file that cannot be opened leaves the list empty and raises no error, so a first run
    // starts without words; the name is kept for saving.
    std::ifstream file(std::filesystem::path(folder) / name, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!FitsOnALine(line) || Refused(line) ||
            std::find(fUserWords.begin(), fUserWords.end(), line) != fUserWords.end())
            continue;
        fUserWords.push_back(line);
        // When nothing is loaded yet, Open adds these words later.
        if (fLibrary && fLibrary->IsLoaded()) fLibrary->Add(line);
    }
}

bool CBSpeller::AddWord(const std::string& word)
{
    // The library is asked last, so a word that fails an earlier test never reaches it. Only a
    // word it took goes on the list.
    if (!fUserOpen || !FitsOnALine(word) || Refused(word) || !fLibrary || !fLibrary->Add(word)) return false;
    if (std::find(fUserWords.begin(), fUserWords.end(), word) == fUserWords.end()) fUserWords.push_back(word);
    return true;
}

bool CBSpeller::SaveUserDictionary()
{
    if (!fUserOpen || fUserName.empty()) return false;
    namespace fs = std::filesystem;
    const fs::path target = fs::path(fUserFolder) / fUserName;
    std::error_code error;
    // The error is not examined here; the answer comes from the write below.
    if (!fUserFolder.empty()) fs::create_directories(fUserFolder, error);
    std::string words;
    for (const std::string& word : fUserWords) words += word + '\n';
    return bool(ReplaceFileWhole(target.string(), words));
}

bool CBSpeller::CloseUserDictionary()
{
    if (!fUserOpen) return false;
    fUserOpen = false;
    // Words not yet saved are lost here, so SaveUserDictionary has to come first. The folder and
    // name stay, so after reopening, SetUserDictionary must read the file again before the next
    // save.
    fUserWords.clear();
    return true;
}
