#pragma once
// The run machinery the story's formatting, style and transfer operations
// share: a spec's local values over its style, deriving with attributes, and
// a memo that derives each distinct spec of one change only once.

#include <memory>
#include <unordered_map>
#include <vector>

#include "pagora/Specmgr/Spec.h"
#include "pagora/text/SpecAttr.h"
#include "pagora/text/TextSelection.h"

namespace story_runs {

// An editor with an engine selection to work on.
inline bool HasSelection(CBTextSelection* editor)
{
    return editor && editor->GetHandle();
}

// The spec's own values from below its style down to it, later ones winning;
// base is the style (the spec itself when it has none, with no values).
struct LocalValues {
    TypeSpec base;
    scSpecEntryList values;
};
LocalValues ValuesOverStyle(const TypeSpec& spec);

// The spec derived from base with the values; base itself when they add nothing.
TypeSpec Derived(const TypeSpec& base, scSpecEntryList& values);

// Each attribute applied to the values with current as the current spec.
void ApplyAll(const std::vector<CBSpecAttr*>& attrs, scSpecEntryList& values, const TypeSpec& current);

// One derivation per distinct source spec within one change.
class Memo {
public:
    template <class Make>
    TypeSpec Get(const TypeSpec& source, Make&& make)
    {
        auto found = fMade.find(source.ptr());
        if (found != fMade.end()) return found->second;
        TypeSpec made = make(source);
        fKeep.push_back(source);  // the key stays alive while it is a key
        fMade.emplace(source.ptr(), made);
        return made;
    }

private:
    std::unordered_map<const scAbstractSpec*, TypeSpec> fMade;
    std::vector<TypeSpec> fKeep;
};

// A copy of a run list made in one allocation (the array's own assignment
// gives up its room and grows again a block at a time).
inline void CopyRuns(scSpecList& to, const scSpecList& from)
{
    to.SetKeepMemory(true);
    to = from;
}

// The font face of a face string: the text after the first "}", else all of it.
std::string FaceOf(const std::string& face);

}  // namespace story_runs
