#pragma once
// CBSpecManager (kind 4, schema 2 versionable): a document's type specs. It
// wraps the engine's spec manager, builds the document's default record,
// turns the style set into the named style specs "0"-"9" (each with the
// style's entries, "hyph" and "uniq" = style number - 10), rebuilds them when
// another style set is applied, keeps one stored copy of every font name its
// specs use, and stores the engine's spec-manager stream inside the document.
//
// Record after the object header: hyphenation (u32, schema 2 on), font-name
// count (u32) and the names (archive strings), stream length m (u32), m bytes
// of stream. The stream passes through memory, never a scratch file. An
// archive error in the record is reported and ends it; a stream the engine
// cannot read or write raises an archive error to the document.

#include "pagora/Specmgr/SpecManager.h"
#include "pagora/layout/BObject.h"
#include "pagora/text/StyleSet.h"

#include <list>
#include <memory>
#include <string>

class CBSpecManager : public CBObject {
    DECLARE_SERIAL(CBSpecManager)
public:
    CBSpecManager();
    ~CBSpecManager() override;
    CBSpecManager(const CBSpecManager&) = delete;
    CBSpecManager& operator=(const CBSpecManager&) = delete;

    scSpecManager& Engine() { return *m_engine; }
    // The stored copy of a font name (case matters), added at the tail when new.
    // Names longer than 255 bytes are cut there, as the stream stores them.
    const char* InternFontName(const std::string& name);
    const std::list<std::string>& FontNames() const { return m_fontNames; }
    // The spec named for style n, or empty.
    TypeSpec GetStyleSpec(int style) const;

    // A new document's styles: each style's spec, named when its name is unused.
    void ApplyStyleSet(const CBStyleSet& styles);
    // Another style set: every style spec takes the new style's entries; with
    // keepLocal, specs below a style keep what they did not take from the old
    // style. Stories are then formatted again through the installed restyler.
    void RebuildSpecs(const CBStyleSet& styles, CBObList& stories, BOOL keepLocal);
    void PropagateStyleChange(const scSpecRecord& newRecord, const scSpecRecord& oldRecord, TypeSpec spec);
    void KeepLocalValues(const scSpecRecord& newRecord, const scSpecRecord& oldRecord, TypeSpec spec);

    void Serialize(CArchive& ar) override;

    int m_hyphenation = 1;

private:
    void SpecsChanging();

    std::unique_ptr<scSpecManager> m_engine;
    std::list<std::string> m_fontNames;
    std::list<std::string> m_retiredFontNames;  // names of an earlier load: specs may still point at them
};

// The document spec manager whose stream is being read; set for the read only.
extern CBSpecManager* s_loadingSpecManager;

// The spec manager whose specs the engine's stored records refer to by
// number: set around every archive of objects that holds text, and reset
// when the scope ends, also when an error ends it.
extern CBSpecManager* s_currentSpecManager;
class CBCurrentSpecManagerScope {
public:
    explicit CBCurrentSpecManagerScope(CBSpecManager* manager);
    ~CBCurrentSpecManagerScope();
    CBCurrentSpecManagerScope(const CBCurrentSpecManagerScope&) = delete;
    CBCurrentSpecManagerScope& operator=(const CBCurrentSpecManagerScope&) = delete;

private:
    CBSpecManager* m_previous;
};

// Formats a story again after its document's style specs changed (the story
// code installs it): with keepLocal its local settings stay, else it reverts
// to its styles. Returns the one replaced.
using StoryRestyler = void (*)(CBObject* story, BOOL keepLocal);
StoryRestyler SetStoryRestyler(StoryRestyler restyler);

// Called before a manager's specs change in place (a style set applied or
// rebuilt, a stored stream read into it) and when the manager goes, so that
// text kept elsewhere with pointers to its specs is written out or let go
// while they still stand. The previous hook is answered.
using SpecsChangingHook = void (*)(CBSpecManager& manager);
SpecsChangingHook SetSpecsChangingHook(SpecsChangingHook hook);
