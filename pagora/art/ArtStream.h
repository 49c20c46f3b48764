#pragma once
// The small input stream the art library reader reads through, and that
// stream over a class-library file. Positions are absolute byte offsets.

#include "platform/mfc/File.h"

#include <cstdint>

class CBArtStream {
public:
    virtual ~CBArtStream() = default;
    // Reads up to count bytes into buffer; answers how many were read (fewer
    // at the end of the data).
    virtual std::uint32_t Read(std::uint32_t count, void* buffer) = 0;
    virtual void Seek(std::uint32_t position) = 0;
    virtual std::uint32_t Tell() = 0;
};

// The stream over a file it does not own; the file's exceptions pass through.
class CBArtFileStream : public CBArtStream {
public:
    explicit CBArtFileStream(CFile* file) : file_(file) {}
    std::uint32_t Read(std::uint32_t count, void* buffer) override { return file_->Read(buffer, count); }
    void Seek(std::uint32_t position) override { file_->Seek(static_cast<LONG>(position), CFile::begin); }
    std::uint32_t Tell() override { return file_->GetPosition(); }

private:
    CFile* file_;
};
