#pragma once
// TIniFile: the settings files of platform/base under the name programs use,
// with the string-list forms of the section readers.

#include <string_view>

#include "platform/base/IniFile.h"
#include "platform/vcl/Classes.h"

class TIniFile : public TObject, public IniFile {
public:
    using IniFile::IniFile;
    using IniFile::ReadSection;
    using IniFile::ReadSections;
    // Fills `strings` with the key names of the section, in file order.
    void ReadSection(std::string_view section, TStrings& strings) const;
    void ReadSections(TStrings& strings) const;
    // "Key=Value" for every key of the section.
    void ReadSectionValues(std::string_view section, TStrings& strings) const;
};
