#pragma once
// CArchive: reads and stores values and objects in the class library's binary
// archive format, byte for byte, so that documents written by the original
// program load and documents we write load there.
//
// Format (all scalars little-endian, no padding):
//   BYTE/char 1 byte; WORD/short 2; LONG/DWORD/int/BOOL 4; float 4 and double 8 (IEEE);
//   (C++ long, 64 bits here, has no operator on purpose: it was 32 bits there);
//   string: length prefix (< 0xFF: one byte; < 0xFFFE: 0xFF + WORD;
//           else 0xFF 0xFFFF + DWORD) then the bytes in code page 1252; a prefix
//           0xFF 0xFFFE introduces a UTF-16 string (its length in characters
//           follows in the same three forms);
//   object reference: a WORD tag
//     0x0000           null pointer
//     0xFFFF           new class: WORD schema, WORD name length, name, then the object
//     0x8000 | n       new object of the class stored at index n, then the object
//     n (< 0x7FFF)     the object stored at index n again
//     0x7FFF + DWORD   the same two forms with a 32-bit index (class: 0x80000000 | n)
//   Classes and objects share one index sequence starting at 1, in the order
//   they first appear.
// Errors raise CArchiveException (end of data, bad index, bad class, bad
// schema); the file below raises CFileException.

#include "platform/gdi/WinDef.h"
#include "platform/mfc/File.h"
#include "platform/mfc/MfcExceptions.h"
#include "platform/mfc/MfcString.h"
#include "platform/mfc/Object.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

class CDocument;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    ~CArchive();  // a storing archive not yet closed is flushed (errors ignored)
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return loading_; }
    bool IsStoring() const { return !loading_; }
    bool IsByteSwapping() const { return false; }
    bool IsBufferEmpty() const { return cur_ == end_; }
    CFile* GetFile() const { return file_; }

    // The schema of the object being read through ReadObject; (UINT)-1 when the
    // object is serialized directly. It can be asked once per object.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { objectSchema_ = schema; }

    UINT Read(void* buffer, UINT count);  // fewer bytes only at the end of the data
    void Write(const void* buffer, UINT count);
    void Flush();
    void Close();
    void Abort();

    // Text lines: ReadString reads up to a line end ("\n" or "\r\n", not kept);
    // FALSE at the end of the data. WriteString writes the bytes as they are.
    BOOL ReadString(CString& line);
    void WriteString(const char* text);

    CObject* ReadObject(const CRuntimeClass* requiredClass);
    // An object the caller takes over and alone owns: null, or a reference to
    // an object read before (which has its owner already), raises badIndex.
    CObject* ReadNewObject(const CRuntimeClass* requiredClass);
    void WriteObject(const CObject* object);
    // A class record alone (no object after it). ReadClass answers null for an
    // object tag when objectTag is given, else raises badIndex.
    const CRuntimeClass* ReadClass(const CRuntimeClass* requiredClass = nullptr, UINT* schema = nullptr,
                                   DWORD* objectTag = nullptr);
    void WriteClass(const CRuntimeClass* runtimeClass);
    void SerializeClass(const CRuntimeClass* runtimeClass);
    // Enters an object in the index table without writing it (storing), or
    // reserves its index (loading), as the class library does for objects that
    // both sides know.
    void MapObject(const CObject* object);

    // Collection counts: WORD, or 0xFFFF + DWORD for 0xFFFF and more.
    DWORD ReadCount();
    void WriteCount(DWORD count);

    CDocument* m_pDocument = nullptr;
    CString m_strFileName;

    // Scalars.
    CArchive& operator<<(BYTE v) { return PutScalar(v); }
    CArchive& operator<<(WORD v) { return PutScalar(v); }
    CArchive& operator<<(LONG v) { return PutScalar(v); }
    CArchive& operator<<(DWORD v) { return PutScalar(v); }
    CArchive& operator<<(float v) { return PutScalar(v); }
    CArchive& operator<<(double v) { return PutScalar(v); }
    CArchive& operator<<(SHORT v) { return PutScalar(v); }
    CArchive& operator<<(char v) { return PutScalar(v); }
    CArchive& operator<<(signed char v) { return PutScalar(v); }
    CArchive& operator<<(const CObject* object)
    {
        WriteObject(object);
        return *this;
    }

    CArchive& operator>>(BYTE& v) { return GetScalar(v); }
    CArchive& operator>>(WORD& v) { return GetScalar(v); }
    CArchive& operator>>(LONG& v) { return GetScalar(v); }
    CArchive& operator>>(DWORD& v) { return GetScalar(v); }
    CArchive& operator>>(float& v) { return GetScalar(v); }
    CArchive& operator>>(double& v) { return GetScalar(v); }
    CArchive& operator>>(SHORT& v) { return GetScalar(v); }
    CArchive& operator>>(char& v) { return GetScalar(v); }
    CArchive& operator>>(signed char& v) { return GetScalar(v); }
    CArchive& operator>>(CObject*& object)
    {
        object = ReadObject(nullptr);
        return *this;
    }
    CArchive& operator>>(const CObject*& object)
    {
        object = ReadObject(nullptr);
        return *this;
    }

    // Indexes up to this are allowed, as in the class library.
    static constexpr DWORD maxMapCount = 0x3FFFFFFE;
    // Objects read inside the records of other objects, at most this deep: a
    // damaged document nesting objects without end raises badIndex instead of
    // running out of stack. Real documents nest a handful of levels.
    static constexpr int maxObjectDepth = 1000;

private:
    CObject* ReadObjectEntry(const CRuntimeClass* requiredClass, bool mustBeNew);
    template <typename T>
    CArchive& PutScalar(T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (loading_) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName.str());
        if (static_cast<std::size_t>(bufEnd_ - cur_) < sizeof(T)) FlushBuffer();
        std::memcpy(cur_, &v, sizeof(T));  // the host is little-endian (checked in Archive.cpp)
        cur_ += sizeof(T);
        return *this;
    }
    template <typename T>
    CArchive& GetScalar(T& v)
    {
        if (!loading_) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName.str());
        if (static_cast<std::size_t>(end_ - cur_) >= sizeof(T)) {
            std::memcpy(&v, cur_, sizeof(T));
            cur_ += sizeof(T);
        } else {
            T value;  // a value cut short leaves the target as it was
            if (Read(&value, sizeof(T)) != sizeof(T))
                AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName.str());
            v = value;
        }
        return *this;
    }

    void FlushBuffer();
    UINT FillAndRead(BYTE* out, UINT count);
    void CheckCount() const;
    void InitStoreMap();

    struct LoadEntry {
        const CRuntimeClass* runtimeClass = nullptr;  // set for a class entry
        UINT schema = 0;                              // a class entry's stored schema
        CObject* object = nullptr;                    // set for an object entry
        bool isClass = false;
        bool failed = false;  // the object's own record raised; it was deleted
    };

    CFile* file_;
    bool loading_;
    bool closed_ = false;
    bool noFlushOnDelete_;
    UINT objectSchema_ = static_cast<UINT>(-1);
    int objectDepth_ = 0;
    std::vector<BYTE> buffer_;
    BYTE* bufStart_ = nullptr;
    BYTE* bufEnd_ = nullptr;  // end of the buffer's capacity
    BYTE* cur_ = nullptr;
    BYTE* end_ = nullptr;  // loading: end of the valid bytes
    DWORD mapCount_ = 1;   // index 0 is the null reference
    std::vector<LoadEntry> loadArray_;
    std::unordered_map<const void*, DWORD> storeMap_;
};

CArchive& operator<<(CArchive& ar, const CString& text);
CArchive& operator>>(CArchive& ar, CString& text);
