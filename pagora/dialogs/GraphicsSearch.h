#pragma once
// The Graphics Browser's keyword search over one art library: through its
// keyword index file when that is sound, else through the library's usable
// graphics' names and its keyword records.
//
// Contract:
// - From an index file a graphic is found when its name matches, or else its
//   keyword text does.
// - Without one, each usable graphic's name is matched; then each keyword
//   record's text, and a matching record finds every directory entry with
//   its id. The directory is read into an index by keyword id once per
//   library, and a second matching record of an id adds nothing more.
// - Every graphic is added once per search: `GraphicsFound` keeps the names
//   added (without regard to case, like the list box) in a set.
// - `goOn` is called after each item (the dialog pumps its messages there);
//   false ends the search after that item.

#include "pagora/dialogs/GraphicsLibraries.h"
#include "platform/keyword/KeywordSearch.h"

#include <functional>
#include <set>
#include <string>

namespace graphicsbrowser {

// The list boxes' order (ListLess) without copying the names.
struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class GraphicsFound {
public:
    // True when the name was not found before in this search.
    bool Add(const std::string& name) { return names_.insert(name).second; }
    std::size_t size() const { return names_.size(); }

private:
    std::set<std::string, NoCaseLess> names_;
};

// Searches library `path`; `added` gets each graphic found for the first time.
void SearchLibrary(const std::string& path, SearchHandle network, GraphicsFound& found,
                   const std::function<void(const std::string& name)>& added, const std::function<bool()>& goOn,
                   const FileReader& reader = ReadLibraryFile);

}  // namespace graphicsbrowser
