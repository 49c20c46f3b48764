// TIniFile: the settings files of platform/base under the name programs use, with the string-list
// forms of the section readers.
#include "platform/vcl/IniFiles.h"

void TIniFile::ReadSection(std::string_view section, TStrings& strings) const
{
    strings.Clear();
    for (const std::string& key : IniFile::ReadSection(section)) strings.Add(key);
}

void TIniFile::ReadSections(TStrings& strings) const
{
    strings.Clear();
    for (const std::string& name : IniFile::ReadSections()) strings.Add(name);
}

void TIniFile::ReadSectionValues(std::string_view section, TStrings& strings) const
{
    strings.Clear();
    for (const std::string& key : IniFile::ReadSection(section)) strings.Add(key + "=" + ReadString(section, key, ""));
}
