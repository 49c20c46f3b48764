#pragma once
// CFile: a binary file on disk with the class library's open modes; errors
// raise CFileException with the cause and errno. Reading past the end is not an
// error: Read returns the bytes there were. The share modes are accepted and
// not enforced (the programs open each document from one process at a time).

#include "platform/gdi/WinDef.h"
#include "platform/mfc/MfcExceptions.h"
#include "platform/mfc/MfcString.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    // Opens the file; raises CFileException on failure.
    CFile(const char* fileName, UINT openFlags);
    virtual ~CFile();  // closes without raising
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the cause in *error when given.
    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual LONG Seek(LONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
    virtual DWORD GetPosition() const;
    virtual DWORD GetLength() const;
    virtual void SetLength(DWORD newLength);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();  // closes, ignoring errors

    CString GetFilePath() const { return path_; }
    CString GetFileName() const;
    bool IsOpen() const { return m_hFile != hFileNull; }

    static void Rename(const char* oldName, const char* newName);
    static void Remove(const char* fileName);

    int m_hFile = hFileNull;

protected:
    [[noreturn]] void ThrowOsError(int osError) const;

    CString path_;
};

// CMemFile: a file in memory, growing by growBytes as it is written. A file over
// a caller's buffer (Attach, or the constructor with a buffer) reads and writes
// in place; with growBytes 0 it cannot grow, and writing past its end raises
// CMemoryException.
class CMemFile : public CFile {
public:
    explicit CMemFile(UINT growBytes = 1024);
    CMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);
    // A read-only view of bytes the caller keeps alive.
    CMemFile(const void* data, UINT size);
    ~CMemFile() override;

    void Attach(BYTE* buffer, UINT size, UINT growBytes = 0);
    BYTE* Detach();  // hands back the buffer (malloc'd when the file made it)

    BOOL Open(const char*, UINT, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    LONG Seek(LONG offset, UINT from) override;
    DWORD GetPosition() const override { return position_; }
    DWORD GetLength() const override { return length_; }
    void SetLength(DWORD newLength) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    const BYTE* GetData() const { return data_; }

private:
    void GrowTo(DWORD needed);
    void Release();

    BYTE* data_ = nullptr;
    DWORD length_ = 0;
    DWORD capacity_ = 0;
    DWORD position_ = 0;
    UINT growBytes_ = 1024;
    bool owned_ = true;
    bool readOnly_ = false;
};
