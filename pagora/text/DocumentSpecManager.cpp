// CBSpecManager (kind 4, schema 2 versionable): a document's type specs.
#include "pagora/text/DocumentSpecManager.h"

#include <algorithm>
#include <utility>

#include "pagora/CT/SCAPI.h"
#include "pagora/Specmgr/ByteStream.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/RecordAttr.h"
#include "pagora/text/StoredBytes.h"

// A document's type specs live in an engine that this manager owns, together with the font names
// its records point to. Styles become named specs derived from the root; a later style change
// rewrites those specs and can carry local differences through the specs derived from them. Before
// the specs change or go away, a hook gets the chance to react. Storing writes the hyphenation
// setting, the font names and then the engine's own stream, and loading reads them in the same
// order.
IMPLEMENT_SERIAL(CBSpecManager, CBObject, VERSIONABLE_SCHEMA | 2)

CBSpecManager* s_loadingSpecManager = nullptr;
CBSpecManager* s_currentSpecManager = nullptr;

// The previous manager is kept and put back by the destructor, so scopes may nest as long as they
// end in reverse order. CBTextServices::ReadSpecRef resolves numbers through the manager set here.
CBCurrentSpecManagerScope::CBCurrentSpecManagerScope(CBSpecManager* manager)
    : m_previous(std::exchange(s_currentSpecManager, manager))
{}

CBCurrentSpecManagerScope::~CBCurrentSpecManagerScope()
{
    s_currentSpecManager = m_previous;
}

namespace {

StoryRestyler gRestyler = nullptr;
SpecsChangingHook gSpecsChanging = nullptr;
constexpr size_t kMaxFontName = 255;

class CBHyphenationAttr : public CBValueAttr {
public:
    explicit CBHyphenationAttr(int32_t on) : CBValueAttr(SpecTag("hyph"), always, on) {}
};
class CBStyleIdAttr : public CBValueAttr {
public:
    // Ids are the style's index less ten: style 0 gives -10 and style 3 gives -7.
    explicit CBStyleIdAttr(int32_t style) : CBValueAttr(SpecTag("uniq"), always, style - 10) {}
};

// The spec must not be empty, since its pointer is used unchecked.
scSpecRecord Resolve(const TypeSpec& spec)
{
    scSpecRecord record;
    spec.ptr()->GetSpecRecord(record, 0);
    return record;
}

// Sets the loading manager for one read and resets it afterwards.
class LoadingScope {
public:
    // While the scope lives, font names met by the reader are interned in this manager, so the
    // records read point to strings the manager keeps.
    explicit LoadingScope(CBSpecManager* manager)
        : fInterner([manager](std::string_view name) { return manager->InternFontName(std::string(name)); })
    {
        s_loadingSpecManager = manager;
    }
    ~LoadingScope() { s_loadingSpecManager = nullptr; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    scFontInternScope fInterner;
};

}  // namespace

StoryRestyler SetStoryRestyler(StoryRestyler restyler)
{
    return std::exchange(gRestyler, restyler);
}

SpecsChangingHook SetSpecsChangingHook(SpecsChangingHook hook)
{
    return std::exchange(gSpecsChanging, hook);
}

void CBSpecManager::SpecsChanging()
{
    if (gSpecsChanging) gSpecsChanging(*this);
}

CBSpecManager::CBSpecManager() : m_engine(std::make_unique<scSpecManager>())
{
    m_kind = kindSpecManager;
    const char* times = InternFontName("Times New Roman");
    scSpecRecord record(times, DefaultPointSize * UnitsPerPoint);
    record.fInitialFont = times;
    record.fBulletFont = "Times New Roman";
    record.fColor = -1;
    record.fKern = 1;
    record.fLeading = 0;
    record.fHyphenate = 1;
    record.fFirstIndentLines = 1;
    record.fBulletOffset = 360;
    record.fBulletColor = -1;
    record.fSpaceBefore = 0;
    m_engine->SetDefaultRecord(record);
}

CBSpecManager::~CBSpecManager()
{
    // The hook runs while the specs still exist. The engine is then destroyed in the body, before
    // the members, so the font name strings outlive the records that point to them.
    SpecsChanging();
    m_engine->ClearNames();
    m_engine.reset();
}

// Returns the same pointer for the same name. The names sit in a list, whose elements don't move
// as it grows, so pointers given out earlier stay valid. A name of 300 bytes is stored, and
// compared, as its first 255.
const char* CBSpecManager::InternFontName(const std::string& name)
{
    const std::string stored = name.size() > kMaxFontName ? name.substr(0, kMaxFontName) : name;
    for (const std::string& known : m_fontNames)
        if (known == stored) return known.c_str();
    return m_fontNames.emplace_back(stored).c_str();
}

TypeSpec CBSpecManager::GetStyleSpec(int style) const
{
    return m_engine->GetSpecByName(StyleSpecName(style));
}

void CBSpecManager::ApplyStyleSet(const CBStyleSet& styles)
{
    SpecsChanging();
    const TypeSpec root = m_engine->GetRoot();
    for (int i = 0; i < styles.m_count && i < CBStyleSet::kStyles; ++i) {
        const CBStyle& style = *styles.GetStyle(i);
        // Each style starts from the root's entries again, so nothing set for one style leaks into
        // the next.
        std::unique_ptr<scSpecEntryList> entries = AsSpec(root)->GetEntries();
        const char* font = InternFontName(style.m_fontName);
        CBStyleEntriesAttr(style, font).Apply(*entries, root);
        CBHyphenationAttr(m_hyphenation).Apply(*entries, root);
        CBStyleIdAttr(i).Apply(*entries, root);
        entries->Reset();
        TypeSpec spec = AsSpec(root)->Derive(*entries);
        // Only a name still free is given, so a spec that already holds it remains the one
        // GetStyleSpec finds.
        if (m_engine->IsNameUnused(StyleSpecName(i))) AsSpec(spec)->SetName(StyleSpecName(i));
    }
}

void CBSpecManager::RebuildSpecs(const CBStyleSet& styles, CBObList& stories, BOOL keepLocal)
{
    SpecsChanging();
    m_engine->Compact();
    const TypeSpec root = m_engine->GetRoot();
    for (int i = 0; i < CBStyleSet::kStyles; ++i) {
        std::unique_ptr<scSpecEntryList> entries = AsSpec(root)->GetEntries();
        CBStyleEntriesAttr(*styles.GetStyle(i), InternFontName(styles.GetStyle(i)->m_fontName)).Apply(*entries, root);
        const TypeSpec spec = GetStyleSpec(i);
        if (!spec) continue;  // a style without its spec has nothing to rebuild
        scSpec* node = AsSpec(spec);
        if (keepLocal) {
            // The new entries go in just long enough to resolve the record they produce. The old
            // ones are put back before the walk over the derived specs, and the lasting change
            // follows below.
            const scSpecRecord before = Resolve(spec);
            std::unique_ptr<scSpecEntryList> kept = node->GetEntries();
            node->SetEntries(*entries);
            const scSpecRecord after = Resolve(spec);
            node->SetEntries(*kept);
            PropagateStyleChange(after, before, spec);
        }
        node->SetEntries(*entries);
    }
    SCSpecChanged(TypeSpec(), 7, nullptr);
    if (CBFontCache::Exists()) {  // every font is measured again
        CBFontCache::Destroy();
        CBFontCache::Create();
    }
    if (gRestyler)
        for (POSITION p = stories.GetHeadPosition(); p;)
            gRestyler(static_cast<CBObject*>(stories.GetNext(p)), keepLocal);
    m_engine->Compact();
}

// Walks the spec and everything derived from it, parents first. A named spec keeps its entries but
// its children are still visited, so the style's own spec is passed over and the unnamed ones
// below it are adjusted.
void CBSpecManager::PropagateStyleChange(const scSpecRecord& newRecord, const scSpecRecord& oldRecord, TypeSpec spec)
{
    scSpec* node = AsSpec(spec);
    if (node->GetName().Empty()) KeepLocalValues(newRecord, oldRecord, spec);
    const std::unique_ptr<scSpecHandleList> children = node->NewChildList();
    for (int32_t i = 0; i < children->Count(); ++i) PropagateStyleChange(newRecord, oldRecord, (*children)[i]);
}

void CBSpecManager::KeepLocalValues(const scSpecRecord& newRecord, const scSpecRecord& oldRecord, TypeSpec spec)
{
    scSpec* node = AsSpec(spec);
    std::unique_ptr<scSpecEntryList> entries = node->GetEntries();
    CBStyleChangeAttr(oldRecord, newRecord).Apply(*entries, spec);
    node->SetEntries(*entries);
}

void CBSpecManager::Serialize(CArchive& ar)
{
    CBObject::Serialize(ar);
    // Schema 1 holds no hyphenation setting, so loading it takes the default of 1 and goes
    // straight to the font count.
    const UINT schema = ar.IsLoading() ? ar.GetObjectSchema() : 2;
    scByteStream stream;
    try {
        if (ar.IsStoring()) {
            ar << static_cast<DWORD>(m_hyphenation) << static_cast<DWORD>(m_fontNames.size());
            for (const std::string& name : m_fontNames) ar << CString(name);
            m_engine->Compact();
            m_engine->BeginStream(op_write, 0);
            int32_t counter = 0;
            // Specs are numbered from a fresh counter after compacting and before writing, because
            // references are stored as these numbers.
            m_engine->Number(counter);
            if (SCSpecManagerWrite(*m_engine, &stream, scByteStream::Write) != 0)
                AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName.str());
            WriteStoredBytes(ar, stream);
            return;
        }
        SpecsChanging();
        DWORD value = 1;
        if (schema != 1) ar >> value;
        m_hyphenation = static_cast<int>(value);
        DWORD count = 0;
        ar >> count;
        // Records may still point into the old names, so they are moved aside, not freed. Splicing
        // relinks the list nodes and leaves the strings where they are.
        m_retiredFontNames.splice(m_retiredFontNames.end(), m_fontNames);
        for (DWORD i = 0; i < count; ++i) {
            CString name;
            ar >> name;
            m_fontNames.push_back(name.str().c_str());  // a font name ends at a zero byte
        }
        DWORD length = 0;
        ar >> length;
        ReadStoredBytes(ar, length, stream);
    } catch (const CArchiveException& e) {
        // An archive error caught here is reported and goes no further, and when loading the
        // engine's stream is then not read. The failure thrown below lies outside the try and
        // reaches the caller.
        ReportArchiveError(e);
        return;
    }
    LoadingScope loading(this);
    m_engine->BeginStream(op_read, 0);
    if (SCSpecManagerRead(*m_engine, &stream, scByteStream::Read) != 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName.str());
}
