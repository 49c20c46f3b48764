// CBTextInterchange: RTF in a file (on disk or in memory) to and from the
// application text. For an import it is the RTF reader's sink and builds the
// application text in a spec manager of its own; for an export it hands the
// application text, filled from a story, to the RTF writer with the document's
// spec manager.
#pragma once

#include "pagora/CT/SCAPPTEX.h"
#include "pagora/Rtf/RtfEntries.h"
#include "platform/gdi/WinDef.h"

class CFile;
class scAtomTable;
class scSpecManager;

class CBTextInterchange : public rtfSink {
public:
    CBTextInterchange();                                 // for an import
    explicit CBTextInterchange(scSpecManager* manager);  // for an export
    ~CBTextInterchange() override;
    CBTextInterchange(const CBTextInterchange&) = delete;
    CBTextInterchange& operator=(const CBTextInterchange&) = delete;

    // Reads the file's RTF into the application text. TRUE; what the reader
    // cannot read leaves as its exception (rtfErrorCodes, or -1 for a "}"
    // with no group open) with the importer freed and the text read so far kept.
    BOOL ImportRTF(CFile& file);
    // Writes the application text as RTF; FALSE when the file took fewer bytes than it was given.
    BOOL ExportRTF(CFile& file);
    stAppText* GetTextForReading();  // rewound first
    stAppText* GetText() { return m_text; }
    scSpecManager* GetSpecManager() const { return m_specManager; }

    // The reader's sink.
    void BeginDocument() override;
    void SetSpec(const TypeSpec* spec) override;
    void Text(const char* text) override;
    void SpecialChar(const int32_t* code) override;
    void WideChar(uint16_t ch) override { AddChar(ch); }

    void AddChar(uint16_t ch);
    void AddBytes(const char* bytes);  // code page 1252
    void FlushParagraphSpec();

private:
    void NewParagraph();

    scSpecManager* m_specManager;
    scAtomTable* m_atoms;
    BOOL m_ownsSpecManager;
    TypeSpec m_currentSpec;
    stAppText* m_text;
    BOOL m_paragraphSpecPending = TRUE;
};
