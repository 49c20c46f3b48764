// CArchive: reads and stores values and objects in the class library's binary archive format.
#include "platform/mfc/Archive.h"

#include "platform/base/CodePage.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <bit>

// Moves scalars, strings, classes and object graphs between memory and a CFile through one buffer,
// in one direction fixed at construction. Storing numbers classes and objects by address in
// storeMap_; loading rebuilds the same numbers as positions in loadArray_, so both sides must add
// entries in exactly the same order. WriteObject and ReadObjectEntry call the object's Serialize,
// which comes back into the archive for nested objects. A storing archive needs Flush, Close or
// its destructor to get the last buffered bytes into the file.
static_assert(std::endian::native == std::endian::little,
              "the archive copies scalars in host order, which must be little-endian");

namespace {

constexpr WORD nullTag = 0;
constexpr WORD newClassTag = 0xFFFF;
constexpr WORD classTag = 0x8000;
constexpr DWORD bigClassTag = 0x80000000u;
// A short tag holds indexes below this only. For a class, 0x8000 | 0x7FFF would be 0xFFFF, the tag
// of a new class.
constexpr WORD bigObjectTag = 0x7FFF;

// Strings longer than this arrive in pieces, so that a damaged length prefix
// never makes the reader allocate more than the data it actually finds.
constexpr std::size_t stringChunk = 64 * 1024;

}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* buffer)
    : file_(file),
      loading_((mode & load) != 0),
      noFlushOnDelete_((mode & bNoFlushOnDelete) != 0)
{
    std::size_t size = static_cast<std::size_t>(std::max(bufferSize, 128));
    if (buffer) {
        // The caller's memory is used in place and not freed here, so it must outlive the archive,
        // whose destructor may still flush from it.
        bufStart_ = static_cast<BYTE*>(buffer);
    } else {
        buffer_.resize(size);
        bufStart_ = buffer_.data();
    }
    bufEnd_ = bufStart_ + size;
    cur_ = bufStart_;
    // Loading starts with no valid bytes, which sends the first read to the file.
    end_ = loading_ ? bufStart_ : bufEnd_;
    if (file_) m_strFileName = file_->GetFilePath();
    // The entry is there from the start so that, while loading, loadArray_.size() equals
    // mapCount_, which begins at 1.
    loadArray_.push_back(LoadEntry{});  // index 0: null
}

CArchive::~CArchive()
{
    if (!closed_ && !loading_ && !noFlushOnDelete_) {
        // Flush can raise, and an exception must not leave a destructor. Callers who need to know
        // about a failed write call Close first.
        try {
            Flush();
        } catch (...) {}
    }
}

UINT CArchive::GetObjectSchema()
{
    UINT schema = objectSchema_;
    objectSchema_ = static_cast<UINT>(-1);
    return schema;
}

void CArchive::FlushBuffer()
{
    if (!file_)  // used after Close or Abort
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName.str());
    if (cur_ > bufStart_) {
        file_->Write(bufStart_, static_cast<UINT>(cur_ - bufStart_));
        // Reset only after the write returned: if it raises, the bytes still count as buffered.
        cur_ = bufStart_;
    }
}

void CArchive::Write(const void* data, UINT count)
{
    if (loading_) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName.str());
    const auto* in = static_cast<const BYTE*>(data);
    std::size_t room = static_cast<std::size_t>(bufEnd_ - cur_);
    if (count <= room) {
        std::memcpy(cur_, in, count);
        cur_ += count;
        return;
    }
    // What is buffered must reach the file before a direct write, or the blocks would change
    // places. With a 4096-byte buffer holding 4000 bytes, 200 more are buffered after the flush,
    // while 5000 more go straight to the file.
    FlushBuffer();
    if (count >= static_cast<std::size_t>(bufEnd_ - bufStart_)) {
        file_->Write(in, count);  // large blocks go straight to the file
        return;
    }
    std::memcpy(cur_, in, count);
    cur_ += count;
}

UINT CArchive::Read(void* data, UINT count)
{
    if (!loading_) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName.str());
    auto* out = static_cast<BYTE*>(data);
    std::size_t available = static_cast<std::size_t>(end_ - cur_);
    if (count <= available) {
        std::memcpy(out, cur_, count);
        cur_ += count;
        return count;
    }
    std::memcpy(out, cur_, available);
    cur_ = end_;
    // A request may span the buffer's end: with 10 bytes left, a read of 100 takes those 10 and
    // asks FillAndRead for 90.
    return static_cast<UINT>(available) + FillAndRead(out + available, count - static_cast<UINT>(available));
}

// The buffer is empty: reads large requests straight from the file, small ones
// through a refilled buffer.
UINT CArchive::FillAndRead(BYTE* out, UINT count)
{
    if (!file_)  // used after Close or Abort
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName.str());
    std::size_t capacity = static_cast<std::size_t>(bufEnd_ - bufStart_);
    // The direct read leaves cur_ equal to end_, so the buffer still counts as empty afterwards.
    if (count >= capacity) return file_->Read(out, count);
    UINT got = file_->Read(bufStart_, static_cast<UINT>(capacity));
    cur_ = bufStart_;
    end_ = bufStart_ + got;
    // A file that ends early gives fewer bytes than asked for. The short count goes back to the
    // caller, and GetScalar and ReadBytes turn it into endOfFile.
    UINT n = std::min(count, got);
    std::memcpy(out, cur_, n);
    cur_ += n;
    return n;
}

void CArchive::Flush()
{
    if (!file_) return;
    if (loading_) {
        // Give back what was read ahead, so that the file stands just after the
        // archive's data.
        if (end_ > cur_) {
            // With 4096 bytes read ahead and 100 used, the file moves back by 3996. Emptying the
            // buffer then makes the next read start from that position.
            file_->Seek(-static_cast<LONG>(end_ - cur_), CFile::current);
            end_ = cur_;
        }
    } else {
        FlushBuffer();
    }
}

void CArchive::Close()
{
    if (closed_) return;
    // Flush comes before the archive is marked closed: if it raises, the archive stays open and
    // still has its file. The CFile itself is only let go of here, not closed.
    Flush();
    closed_ = true;
    file_ = nullptr;
}

void CArchive::Abort()
{
    // Buffered bytes are dropped, and the destructor does not flush them because the archive
    // counts as closed.
    closed_ = true;
    file_ = nullptr;
}

BOOL CArchive::ReadString(CString& line)
{
    std::string text;
    // Tells an empty line from the end of the data: "\n" alone gives an empty text and TRUE. A
    // last line without a line end also gives TRUE.
    bool any = false;
    BYTE c = 0;
    while (Read(&c, 1) == 1) {
        any = true;
        if (c == '\n') break;
        text.push_back(static_cast<char>(c));
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    line = CString(std::move(text));
    return any ? TRUE : FALSE;
}

void CArchive::WriteString(const char* text)
{
    // Neither a length nor a terminating zero is written, so the text must bring its own line ends
    // for ReadString to find.
    if (text) Write(text, static_cast<UINT>(std::strlen(text)));
}

void CArchive::CheckCount() const
{
    // mapCount_ is the index the next entry will get, so this runs before the entry is added. The
    // limit also keeps indexes clear of the 0x80000000 bit that marks a class.
    if (mapCount_ >= maxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName.str());
}

void CArchive::MapObject(const CObject* object)
{
    if (!object) return;
    CheckCount();
    if (loading_) {
        LoadEntry entry;
        entry.object = const_cast<CObject*>(object);
        loadArray_.push_back(entry);
        ++mapCount_;
    } else if (storeMap_.emplace(object, mapCount_).second) {
        ++mapCount_;
    }
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass)
{
    if (loading_) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName.str());
    // Checked before any byte goes out, so a refused class leaves no partial record behind.
    if (runtimeClass->m_wSchema == NOT_STORED_SCHEMA)
        throw Exception(std::string("Class ") + runtimeClass->m_lpszClassName + " cannot be stored");
    auto it = storeMap_.find(runtimeClass);
    if (it != storeMap_.end()) {
        DWORD index = it->second;
        // Class 5 is written as 0x8005; class 0x7FFF needs the long form, 0x7FFF followed by
        // 0x80007FFF.
        if (index < bigObjectTag) {
            *this << static_cast<WORD>(classTag | index);
        } else {
            *this << bigObjectTag << static_cast<DWORD>(bigClassTag | index);
        }
        return;
    }
    *this << newClassTag;
    runtimeClass->Store(*this);
    CheckCount();
    storeMap_.emplace(runtimeClass, mapCount_++);
}

void CArchive::WriteObject(const CObject* object)
{
    if (loading_) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName.str());
    if (!object) {
        *this << nullTag;
        return;
    }
    // Objects are known by address, so one already stored must stay alive while the archive is in
    // use. Another object made at the same address would be written as a reference to the old one.
    auto it = storeMap_.find(object);
    if (it != storeMap_.end()) {
        DWORD index = it->second;
        if (index < bigObjectTag) {
            *this << static_cast<WORD>(index);
        } else {
            *this << bigObjectTag << index;
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    CheckCount();
    // The index is given after the class and before the contents. The first object of a new class
    // makes the class 1 and the object 2; a second one is written with tag 0x8001 and becomes 3.
    // Entering it before Serialize lets an object that refers back to itself be written as a
    // reference instead of recursing without end.
    storeMap_.emplace(object, mapCount_++);
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requiredClass, UINT* schema, DWORD* objectTag)
{
    if (!loading_) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName.str());
    WORD tag = 0;
    *this >> tag;
    DWORD fullTag = 0;
    if (tag == bigObjectTag)
        *this >> fullTag;
    else
        fullTag = (DWORD(tag & classTag) << 16) | DWORD(tag & ~classTag);

    if (!(fullTag & bigClassTag)) {
        // Only a caller that passes objectTag can be told of an object reference; for the others a
        // class is the only valid record.
        if (!objectTag) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName.str());
        *objectTag = fullTag;
        return nullptr;
    }

    const CRuntimeClass* runtimeClass = nullptr;
    UINT storedSchema = 0;
    if (tag == newClassTag) {
        runtimeClass = CRuntimeClass::Load(*this, &storedSchema);
        if (!runtimeClass) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName.str());
        // A versionable class accepts a differing schema, and its Serialize can ask for the stored
        // one through GetObjectSchema.
        if ((runtimeClass->m_wSchema & ~VERSIONABLE_SCHEMA) != storedSchema &&
            !(runtimeClass->m_wSchema & VERSIONABLE_SCHEMA))
            AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName.str());
        CheckCount();
        LoadEntry entry;
        entry.runtimeClass = runtimeClass;
        entry.schema = storedSchema;
        entry.isClass = true;
        loadArray_.push_back(entry);
        ++mapCount_;
    } else {
        DWORD index = fullTag & ~bigClassTag;
        // The index comes from the file, so it must lie inside the table and name a class; an
        // object's index is refused.
        if (index == 0 || index >= loadArray_.size() || !loadArray_[index].isClass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName.str());
        runtimeClass = loadArray_[index].runtimeClass;
        storedSchema = loadArray_[index].schema;
    }

    if (requiredClass && !runtimeClass->IsDerivedFrom(requiredClass))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName.str());
    if (schema) *schema = storedSchema;
    if (objectTag) *objectTag = fullTag;
    return runtimeClass;
}

void CArchive::SerializeClass(const CRuntimeClass* runtimeClass)
{
    // When loading, a class derived from the given one is accepted as well.
    if (IsStoring())
        WriteClass(runtimeClass);
    else
        ReadClass(runtimeClass);
}

CObject* CArchive::ReadObject(const CRuntimeClass* requiredClass)
{
    return ReadObjectEntry(requiredClass, false);
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* requiredClass)
{
    return ReadObjectEntry(requiredClass, true);
}

CObject* CArchive::ReadObjectEntry(const CRuntimeClass* requiredClass, bool mustBeNew)
{
    UINT schema = 0;
    DWORD tag = 0;
    const CRuntimeClass* runtimeClass = ReadClass(requiredClass, &schema, &tag);

    if (!runtimeClass) {
        if (mustBeNew) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName.str());
        // A reference to an object read before (or null).
        if (tag >= loadArray_.size()) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName.str());
        // Tag 0 lands on the entry made in the constructor and so gives null.
        const LoadEntry& entry = loadArray_[tag];
        if (entry.isClass || entry.failed) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName.str());
        if (entry.object && requiredClass && !entry.object->IsKindOf(requiredClass))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName.str());
        return entry.object;
    }

    // Tested before the object is created, so there is nothing to free when it raises.
    if (objectDepth_ >= maxObjectDepth) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName.str());
    CObject* object = runtimeClass->CreateObject();
    if (!object) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName.str());
    CheckCount();
    std::size_t index = loadArray_.size();
    LoadEntry entry;
    entry.object = object;
    // Entered before Serialize, as in WriteObject: nested objects then get the same following
    // indexes as when stored, and a reference back to this object finds it.
    loadArray_.push_back(entry);
    ++mapCount_;

    // Nested objects set their own schema, so the outer object's value is put back once they are
    // done, whether they succeed or raise.
    UINT savedSchema = objectSchema_;
    objectSchema_ = schema;
    ++objectDepth_;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The object is half read: it is dropped with the objects read inside
        // its record (which it owns, or which are lost with it), and a later
        // reference to any of them is refused rather than handing out a
        // dangling pointer.
        --objectDepth_;
        objectSchema_ = savedSchema;
        // Everything from this object's index onward was added while its record was read. Class
        // entries stay valid, since they point to runtime classes and not to the deleted object.
        for (std::size_t i = index; i < loadArray_.size(); ++i)
            if (!loadArray_[i].isClass) {
                loadArray_[i].object = nullptr;
                loadArray_[i].failed = true;
            }
        delete object;
        throw;
    }
    --objectDepth_;
    objectSchema_ = savedSchema;
    return object;
}

DWORD CArchive::ReadCount()
{
    WORD count = 0;
    *this >> count;
    // 0xFFFF announces the long form, so a count of exactly 65535 is also stored as 0xFFFF
    // followed by a DWORD.
    if (count != 0xFFFF) return count;
    DWORD big = 0;
    *this >> big;
    return big;
}

void CArchive::WriteCount(DWORD count)
{
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << static_cast<WORD>(0xFFFF) << count;
    }
}

// --- strings ----------------------------------------------------------------

namespace {

void WriteLength(CArchive& ar, std::size_t length)
{
    // Length 254 takes the single byte 0xFE, and 255 takes 0xFF and a WORD. 0xFFFE already needs
    // the DWORD form, because as a WORD it would read as the UTF-16 marker.
    if (length < 0xFF) {
        ar << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(length);
    }
}

// Reads a length prefix; sets unicode when the UTF-16 marker comes first.
DWORD ReadLength(CArchive& ar, bool& unicode)
{
    unicode = false;
    BYTE b = 0;
    ar >> b;
    if (b < 0xFF) return b;
    WORD w = 0;
    ar >> w;
    // After the marker the length starts afresh with its one-byte form: 0xFF, 0xFFFE, 3 means
    // three UTF-16 units, or six bytes.
    if (w == 0xFFFE) {
        unicode = true;
        ar >> b;
        if (b < 0xFF) return b;
        ar >> w;
    }
    if (w < 0xFFFF) return w;
    DWORD d = 0;
    ar >> d;
    return d;
}

std::string ReadBytes(CArchive& ar, std::uint64_t count)
{
    std::string bytes;
    while (count > 0) {
        std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, stringChunk));
        std::size_t old = bytes.size();
        bytes.resize(old + piece);
        // A short read means the data ended inside the string, and the partial text is discarded.
        if (ar.Read(bytes.data() + old, static_cast<UINT>(piece)) != piece)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName.str());
        count -= piece;
    }
    return bytes;
}

std::string Utf16LeToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    const std::size_t n = bytes.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The second unit
            // is skipped because it is already used.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;  // a lone surrogate
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToUtf16Le(std::string_view utf8)
{
    std::u32string text = Utf8ToUtf32(utf8);
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&](char32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>((u >> 8) & 0xFF));
    };
    for (char32_t c : text) {
        if (c >= 0x10000) {
            // The reverse of the joining above: 0x1F600 less 0x10000 is 0xF600, whose upper bits
            // 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

}  // namespace

// Text is kept as UTF-8 and stored in code page 1252, which the program's 8-bit
// texts use. A text with a character that 1252 lacks is stored in the UTF-16
// form instead (which the class library also reads), so that nothing is lost.
CArchive& operator<<(CArchive& ar, const CString& text)
{
    std::string bytes;
    try {
        bytes = ToCodePage(text.str(), CodePage::Cp1252);
    } catch (const EConvertError&) {
        try {
            // Converted in full before the marker is written, so a conversion that raises leaves
            // nothing in the archive and the fallback can start clean.
            std::string utf16 = Utf8ToUtf16Le(text.str());
            ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
            // The length counts 16-bit units, so a character beyond 0xFFFF counts as two.
            WriteLength(ar, utf16.size() / 2);
            ar.Write(utf16.data(), static_cast<UINT>(utf16.size()));
            return ar;
        } catch (const EConvertError&) {
            bytes = text.str();  // not valid UTF-8: the bytes as they are
        }
    }
    WriteLength(ar, bytes.size());
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& text)
{
    bool unicode = false;
    DWORD length = ReadLength(ar, unicode);
    if (unicode)
        text = CString(Utf16LeToUtf8(ReadBytes(ar, std::uint64_t(length) * 2)));
    else
        text = CString(FromCodePage(ReadBytes(ar, length), CodePage::Cp1252));
    return ar;
}
