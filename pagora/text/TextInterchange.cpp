// The text interchange: the import's spec manager and its default record,
// the reader's sink building paragraphs, and the file functions of import
// and export.
#include "pagora/text/TextInterchange.h"

#include <cstring>
#include <memory>
#include <vector>

#include "pagora/Lib/SCATOMTB.h"
#include "pagora/Rtf/RtfKeywords.h"
#include "pagora/Rtf/RtfReader.h"
#include "pagora/Rtf/RtfWriter.h"
#include "pagora/Specmgr/SpecManager.h"
#include "platform/base/CodePage.h"
#include "platform/mfc/File.h"

namespace {

// The import pulls bytes through this callback and the export pushes them through the one below,
// both with the CFile as context. While the reader runs, it calls the interchange object back with
// specs, text and special codes, which become paragraphs in the application text; the export has
// the writer turn that text into RTF. A count of zero or less is answered here, since as an
// unsigned size a negative one would become huge.
int32_t ReadFromFile(void* context, void* buffer, int32_t count)
{
    return count <= 0 ? 0 : static_cast<int32_t>(static_cast<CFile*>(context)->Read(buffer, static_cast<UINT>(count)));
}

// The bytes written, as the change of the file's position; a file that
// refuses them has written none.
int32_t WriteToFile(void* context, const char* bytes, int32_t count)
{
    auto* file = static_cast<CFile*>(context);
    try {
        const DWORD before = file->GetPosition();
        file->Write(bytes, static_cast<UINT>(count));
        return static_cast<int32_t>(file->GetPosition() - before);
    } catch (...) {
        return 0;
    }
}

uint16_t Unicode1252(unsigned char byte)
{
    return static_cast<uint16_t>(CodePageCharacter(byte, CodePage::Cp1252));
}

}  // namespace

CBTextInterchange::CBTextInterchange()
    : m_specManager(scSpecManager::Create()),
      m_atoms(CreateAtomTable()),
      m_ownsSpecManager(TRUE),
      m_text(CreateAppText())
{
    scSpecRecord record("Times New Roman", DefaultPointSize * UnitsPerPoint);
    record.fColor = -1;
    record.fLeading = 0;
    record.fSpaceBefore = 0;
    record.fSpaceAfter = 0;
    record.fFirstIndentLines = 1;
    record.fTabs[0].fPosition = 720;
    record.fTabs[0].fAlignment = 1;
    record.fTabs[0].fLeader = 0;
    record.fTabs[0].fFillMode = 0;
    m_specManager->SetDefaultRecord(record);
}

// The manager is borrowed and must outlive this object; the atom table and the text are still its
// own.
CBTextInterchange::CBTextInterchange(scSpecManager* manager)
    : m_specManager(manager),
      m_atoms(CreateAtomTable()),
      m_ownsSpecManager(FALSE),
      m_text(CreateAppText())
{}

CBTextInterchange::~CBTextInterchange()
{
    delete m_text;
    // Cleared by hand because the member itself is destroyed only after this body, when an owned
    // manager is already gone.
    m_currentSpec.clear();
    if (m_ownsSpecManager) {
        m_specManager->ClearNames();
        delete m_specManager;
    }
    delete m_atoms;  // the specs' names pointed into it
}

BOOL CBTextInterchange::ImportRTF(CFile& file)
{
    // The importer gets this local's address, so it must stay alive until Run has finished.
    const TypeSpec base = m_specManager->GetRoot();
    std::unique_ptr<rtfImporter> importer(CreateRTFImporter(m_specManager, &base, m_atoms, this, &file, ReadFromFile));
    importer->Run();
    return TRUE;
}

BOOL CBTextInterchange::ExportRTF(CFile& file)
{
    std::unique_ptr<rtfEmitter> emitter(CreateRTFEmitter(&file, WriteToFile));
    {
        // The inner scope destroys the writer before the emitter is asked for its result, so
        // output from the writer's destruction would count too.
        std::unique_ptr<rtfWriter> writer(CreateRTFWriter(m_specManager, m_atoms, emitter.get(), m_text));
        writer->Run();
    }
    return emitter->Succeeded() ? TRUE : FALSE;
}

stAppText* CBTextInterchange::GetTextForReading()
{
    m_text->Rewind();
    return m_text;
}

void CBTextInterchange::BeginDocument()
{
    m_text->NewParagraph(m_currentSpec);
}

// Copies the spec and touches no text; it applies to what is added afterwards.
void CBTextInterchange::SetSpec(const TypeSpec* spec)
{
    if (spec && spec != &m_currentSpec) m_currentSpec = *spec;
}

void CBTextInterchange::Text(const char* text)
{
    // Empty text is dropped here so that it does not settle a paragraph spec that is still
    // pending.
    if (text && *text) AddBytes(text);
}

// Fixes the paragraph's spec as late as possible, at its first character or its end. If specs A
// and then B arrive before the first character, the paragraph takes B; a later C affects only the
// characters after it.
void CBTextInterchange::FlushParagraphSpec()
{
    if (!m_paragraphSpecPending) return;
    m_text->SetParagraphSpec(m_currentSpec);
    m_paragraphSpecPending = FALSE;
}

void CBTextInterchange::AddChar(uint16_t ch)
{
    FlushParagraphSpec();
    m_text->AppendChar(ch, m_currentSpec);
}

void CBTextInterchange::AddBytes(const char* bytes)
{
    FlushParagraphSpec();
    std::vector<uint16_t> chars;
    chars.reserve(std::strlen(bytes));
    // One byte gives one 16-bit character, for example 0x95 becomes 0x2022.
    for (const char* p = bytes; *p; ++p) chars.push_back(Unicode1252(static_cast<unsigned char>(*p)));
    m_text->AppendWide(chars.data(), static_cast<int32_t>(chars.size()), m_currentSpec);
}

void CBTextInterchange::NewParagraph()
{
    // A paragraph that received no characters still has to take its spec before the next one
    // opens.
    if (m_paragraphSpecPending) FlushParagraphSpec();
    m_text->NewParagraph(m_currentSpec);
    m_paragraphSpecPending = TRUE;
}

void CBTextInterchange::SpecialChar(const int32_t* code)
{
    if (!code) return;
    switch (*code) {
        case 5: AddChar(0x7C); break;
        case 6: AddChar(0xA0); break;
        case 7: AddChar(0x1B); break;
        case 8: AddChar(0x1A); break;
        case rtfPage:
        case rtfPar:
        // Page and section breaks come in as plain paragraph breaks.
        case rtfSect: NewParagraph(); break;
        case rtfLine:
        // Table structure is flattened to text: cells A and B followed by a row end become A, tab,
        // B, tab, line feed.
        case rtfRow: AddChar(0x0A); break;
        case rtfTab:
        case rtfCell: AddChar(0x09); break;
        // The typographic characters as the 1252 bytes of their names mean them.
        case rtfBullet: AddChar(Unicode1252(0x95)); break;
        case rtfEmDash:
        // Both dashes become a hyphen, as both wide spaces below become an ordinary space.
        case rtfEnDash: AddChar(0x2D); break;
        case 38: AddChar(Unicode1252(0x91)); break;
        case 39: AddChar(Unicode1252(0x92)); break;
        case 40: AddChar(Unicode1252(0x93)); break;
        case 41: AddChar(Unicode1252(0x94)); break;
        case rtfEmSpace:
        case rtfEnSpace: AddChar(0x20); break;
        default: break;
    }
}
