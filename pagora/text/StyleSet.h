#pragma once
// CBStyleSet (kind 3): a document's ten styles under one name, also kept as
// ".ss" files in the style-set folder. Record after the object header: file
// name and name (archive strings), count (u8), a reserved u32, the count
// again (u8, the one kept), then count style records, style 0 first. A
// style-set file holds exactly this record.
//
// Loading a file reads into a copy of the set and takes it over only when the
// whole record read: a damaged or cut file, or a count above ten, leaves the
// set as it was, reported once.

#include "pagora/text/Style.h"

#include <memory>
#include <string>
#include <vector>

class CBStyleSet : public CBObject {
    DECLARE_SERIAL(CBStyleSet)
public:
    static constexpr int kStyles = 10;

    CBStyleSet();                         // ten Times New Roman 12 styles, count 10
    CBStyleSet(const CBStyleSet& other);  // a fresh id
    CBStyleSet& operator=(const CBStyleSet&) = delete;
    void CopyFrom(const CBStyleSet& other);

    CBStyle* GetStyle(int i) { return m_styles[static_cast<size_t>(i)].get(); }
    const CBStyle* GetStyle(int i) const { return m_styles[static_cast<size_t>(i)].get(); }
    // The ten built-in styles; the name empties; TRUE.
    BOOL SetDefaults();

    // A bare file name ("Daily News.ss") is read from the style-set folder.
    // FALSE without the folder, when the file cannot be opened (reported
    // when asked), or when its record is damaged (reported).
    BOOL LoadFromFile(const std::string& path, BOOL reportErrors);
    // Name and file name (name + ".ss"), then the record into that file of the
    // style-set folder; FALSE without the folder or when the file cannot be written.
    BOOL SaveAs(const std::string& name);

    // A damaged record is reported once and ends the read.
    void Serialize(CArchive& ar) override;
    void SerializeRecord(CArchive& ar);

    std::string m_name;
    std::string m_fileName;
    BYTE m_count = kStyles;
    DWORD m_reserved = 0;

private:
    void TakeOver(CBStyleSet& other);
    std::vector<std::unique_ptr<CBStyle>> m_styles;
};
