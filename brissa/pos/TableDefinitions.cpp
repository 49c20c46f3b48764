// Builds a table definition from its written form.
#include "brissa/pos/TableDefinitions.h"

#include "platform/base/Errors.h"
#include "platform/base/Text.h"

#include <sstream>

namespace brissa {

namespace {

// Turns the written form of a table definition into a DefinicijaTablice. Definicija cuts the field
// and index texts apart with Split, which trims the pieces and drops empty ones, so an empty
// secondary text gives no indexes. TypeOf maps each field's type letter and throws on a letter it
// doesn't know.
std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) {
        part = Trim(part);
        if (!part.empty()) out.push_back(part);
    }
    return out;
}

TFieldType TypeOf(char code)
{
    switch (code) {
        case 'A': return ftString;
        case 'S': return ftSmallint;
        case 'I': return ftInteger;
        case 'N': return ftFloat;
        case 'L': return ftBoolean;
        case 'D': return ftDate;
        case 'T': return ftTime;
        case '+': return ftAutoInc;
        default: throw Exception(std::string("Unknown field type ") + code);
    }
}

}  // namespace

DefinicijaTablice Definicija(const std::string& file, const std::string& fields, const std::string& key,
                             const std::string& secondary)
{
    DefinicijaTablice d;
    d.Ime = file;
    for (const std::string& f : Split(fields, ',')) {
        std::size_t blank = f.rfind(' ');
        std::string name = f.substr(0, blank), type = f.substr(blank + 1);
        // The digits after the letter are the size: "Sifra A20" gives the name Sifra, ftString and
        // 20; a bare "I" gives 0.
        int size = type.size() > 1 ? std::stoi(type.substr(1)) : 0;
        d.Polja.Add(name, TypeOf(type[0]), size);
    }
    if (!key.empty()) {
        d.Indeksi.Add("", key, ixPrimary | ixUnique);
        d.BrojIndeksnih = 1;
    }
    for (const std::string& ix : Split(secondary, '|')) {
        std::vector<std::string> words = Split(ix, ' ');
        TIndexOptions options = 0;
        // Words 0 to 2 are the name, "on" and the field list, so options start at 3.
        for (std::size_t i = 3; i < words.size(); ++i) {
            if (words[i] == "ci") options |= ixCaseInsensitive;
            if (words[i] == "unique") options |= ixUnique;
        }
        d.Indeksi.Add(words.at(0), words.at(2), options);
        // A primary key counts 1 and each secondary index 2: a key with two secondaries gives 5.
        d.BrojIndeksnih += 2;
    }
    return d;
}

}  // namespace brissa
