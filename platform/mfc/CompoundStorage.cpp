// The in-memory tree of a compound file: names, storages and their elements.

#include "platform/mfc/CompoundFile.h"

#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/mfc/CompoundFormat.h"

namespace {

// Upper case of one UTF-16 code unit for name ordering: ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic, the letters names use in practice.
char16_t UpperUnit(char16_t c)
{
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (c < 0x80) return c;
    // Lower case lies 32 above upper case here, so 0xE9 becomes 0xC9. 0xF7 is the division sign
    // and has no case.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 32);
    // The capital of this letter lies outside Latin-1, so the fixed distance does not work.
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Pairs in this block are neighbours, mostly with the capital on the even code: 0x101
        // becomes 0x100. In these two ranges the capital is odd, so 0x13A becomes 0x139.
        bool upperIsOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // These codes do not belong to such a pair and would be turned into an unrelated letter.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        bool odd = (c & 1) != 0;
        if (upperIsOdd) return odd ? c : static_cast<char16_t>(c - 1);
        return odd ? static_cast<char16_t>(c - 1) : c;
    }
    // 0x3C2, the final sigma, is left out because no capital lies 32 below it.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 32);
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 80);
    return c;
}

}  // namespace

// Shorter names come first whatever their letters, so "b" sorts before "aa"; equal lengths are
// compared unit by unit in upper case. Names that differ just in case, such as "Data" and "dATA",
// are equivalent.
bool CompoundNameLess::operator()(const std::u16string& a, const std::u16string& b) const
{
    if (a.size() != b.size()) return a.size() < b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;  // the common case in names that share a prefix
        char16_t x = UpperUnit(a[i]);
        char16_t y = UpperUnit(b[i]);
        if (x != y) return x < y;
    }
    return false;
}

// Turns a caller's UTF-8 name into the UTF-16 form used for lookup, and throws badPath for a name
// the format cannot hold. Case is kept; ignoring it is left to CompoundNameLess.
std::u16string CompoundNameKey(std::string_view utf8)
{
    std::u32string text;
    try {
        text = Utf8ToUtf32(utf8);
    } catch (const EConvertError&) {
        // Translated so that callers have a single exception type to catch for bad names.
        throw CFileException(CFileException::badPath, std::string(utf8), "the name is not valid text");
    }
    std::u16string key;
    for (char32_t c : text) {
        if (c == U'/' || c == U'\\' || c == U':' || c == U'!')
            throw CFileException(
                CFileException::badPath, std::string(utf8), "a name may not hold '/', '\\', ':' or '!'");
        if (c >= 0x10000) {
            // Splits a character above 0xFFFF into a surrogate pair: U+1F600 leaves 0xF600, giving
            // 0xD83D and 0xDE00.
            key.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            key.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            key.push_back(static_cast<char16_t>(c));
        }
    }
    // Counted in UTF-16 units after the split, so a character that needs a pair uses up two.
    if (key.empty() || key.size() > compound::maxNameUnits)
        throw CFileException(CFileException::badPath, std::string(utf8), "a name has 1 to 31 characters");
    return key;
}

std::string CompoundNameToUtf8(std::u16string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char32_t c = name[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] < 0xE000) {
            // Undoes the split: 0xD83D and 0xDE00 give 0x1F600. The extra step of i skips the
            // second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            // A surrogate without its partner becomes the replacement character, which keeps the
            // output valid UTF-8 but cannot be turned back.
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

CompoundStorage::~CompoundStorage()
{
    // A file may nest storages as deep as it has directory entries; freeing
    // them one level at a time keeps the stack flat.
    std::vector<std::unique_ptr<CompoundElement>> pending;
    auto take = [&pending](Children& children) {
        for (auto& entry : children) pending.push_back(std::move(entry.second));
        children.clear();
    };
    take(children_);
    while (!pending.empty()) {
        std::unique_ptr<CompoundElement> element = std::move(pending.back());
        pending.pop_back();
        // The children are moved out before element is destroyed at the end of this pass, so its
        // own destructor finds an empty map and does not recurse.
        if (element->Type() == CompoundType::Storage) take(static_cast<CompoundStorage&>(*element).children_);
    }
}

// The result is borrowed from the tree and dangles once the element is destroyed or replaced. Null
// means not found.
CompoundElement* CompoundStorage::Find(std::string_view name)
{
    std::u16string key;
    try {
        key = CompoundNameKey(name);
    } catch (const CFileException&) {
        return nullptr;  // no element can have a name the format does not allow
    }
    auto it = children_.find(key);
    return it == children_.end() ? nullptr : it->second.get();
}

CompoundStream* CompoundStorage::OpenStream(std::string_view name)
{
    CompoundElement* element = Find(name);
    // A name that exists but belongs to a storage gives null, just like a missing one.
    return element && element->Type() == CompoundType::Stream ? static_cast<CompoundStream*>(element) : nullptr;
}

CompoundStorage* CompoundStorage::OpenStorage(std::string_view name)
{
    CompoundElement* element = Find(name);
    return element && element->Type() == CompoundType::Storage ? static_cast<CompoundStorage*>(element) : nullptr;
}

void CompoundStorage::Insert(std::unique_ptr<CompoundElement> element, bool replace)
{
    // Throws for a bad name before the children are touched.
    std::u16string key = CompoundNameKey(element->Name());
    auto it = children_.find(key);
    if (it != children_.end()) {
        if (!replace)
            throw CFileException(CFileException::accessDenied, element->Name(), "an element of that name exists");
        // Destroys the old element whatever its type, including everything below a storage, so
        // pointers into it become invalid.
        children_.erase(it);
    }
    children_.emplace(std::move(key), std::move(element));
}

CompoundStream& CompoundStorage::CreateStream(std::string_view name, bool replace)
{
    auto stream = std::make_unique<CompoundStream>(std::string(name));
    // Taken before ownership moves away. The object keeps its address, so the reference stays good
    // for as long as the element is in the tree.
    CompoundStream& result = *stream;
    Insert(std::move(stream), replace);
    return result;
}

CompoundStorage& CompoundStorage::CreateStorage(std::string_view name, bool replace)
{
    auto storage = std::make_unique<CompoundStorage>(std::string(name));
    CompoundStorage& result = *storage;
    Insert(std::move(storage), replace);
    return result;
}

bool CompoundStorage::DestroyElement(std::string_view name)
{
    std::u16string key;
    try {
        key = CompoundNameKey(name);
    } catch (const CFileException&) {
        return false;
    }
    return children_.erase(key) > 0;
}

// A missing or malformed old name returns false, while a malformed or taken new name throws.
bool CompoundStorage::RenameElement(std::string_view oldName, std::string_view newName)
{
    std::u16string oldKey;
    try {
        oldKey = CompoundNameKey(oldName);
    } catch (const CFileException&) {
        return false;
    }
    auto it = children_.find(oldKey);
    if (it == children_.end()) return false;
    // Computed before anything is removed, so a bad new name leaves the storage as it was.
    std::u16string newKey = CompoundNameKey(newName);
    auto other = children_.find(newKey);
    // Finding the element itself is allowed, which makes a change of case such as "data" to "Data"
    // possible.
    if (other != children_.end() && other != it)
        throw CFileException(CFileException::accessDenied, std::string(newName), "an element of that name exists");
    // Keys in the map cannot be changed in place, so the element is taken out, renamed and put
    // back under its new key.
    std::unique_ptr<CompoundElement> element = std::move(it->second);
    children_.erase(it);
    element->name_ = std::string(newName);
    children_.emplace(std::move(newKey), std::move(element));
    return true;
}

std::vector<CompoundElementInfo> CompoundStorage::EnumElements() const
{
    std::vector<CompoundElementInfo> list;
    list.reserve(children_.size());
    for (const auto& [key, element] : children_) {
        // Storages report a size of 0, not the sum of their contents.
        std::uint64_t size =
            element->Type() == CompoundType::Stream ? static_cast<const CompoundStream&>(*element).Size() : 0;
        list.push_back({element->Name(), element->Type(), size});
    }
    return list;
}

// Takes the key as it is, without the checks of CompoundNameKey(). On a duplicate it returns false
// and the element is not added; ownership does not come back to the caller.
bool CompoundStorage::AdoptChild(std::u16string key, std::unique_ptr<CompoundElement> element)
{
    return children_.emplace(std::move(key), std::move(element)).second;
}
