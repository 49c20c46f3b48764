#pragma once
// COleStreamFile: a CFile over one stream of a compound file, so that an
// archive can be read from or stored into a stream. The storage it was opened
// in tells a stored object that its archive belongs to a compound file (the
// picture objects then keep their payload in streams of their own).

#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/File.h"

class COleStreamFile : public CFile {
public:
    COleStreamFile() = default;
    // Over a stream the caller has opened; storage may be null.
    COleStreamFile(CompoundStream& stream, CompoundStorage* storage);

    // FALSE (with the cause in *error) when there is no such stream.
    BOOL OpenStream(CompoundStorage& storage, const char* name, UINT openFlags = modeReadWrite | shareExclusive,
                    CFileException* error = nullptr);
    // Makes a new empty stream, replacing an element of that name.
    BOOL CreateStream(CompoundStorage& storage, const char* name,
                      UINT openFlags = modeReadWrite | shareExclusive | modeCreate, CFileException* error = nullptr);

    CompoundStream* GetStream() const { return stream_; }
    CompoundStorage* GetStorage() const { return storage_; }

    BOOL Open(const char*, UINT, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    LONG Seek(LONG offset, UINT from) override;
    DWORD GetPosition() const override { return position_; }
    DWORD GetLength() const override;
    void SetLength(DWORD newLength) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

private:
    void CheckOpen() const;

    CompoundStream* stream_ = nullptr;
    CompoundStorage* storage_ = nullptr;
    DWORD position_ = 0;
    bool writable_ = true;
};
