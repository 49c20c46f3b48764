#pragma once
// The compound file's reader and writer entry points, used by CompoundFile.

#include "platform/mfc/CompoundFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Where the writer puts the file's bytes, front to back.
class CompoundSink {
public:
    virtual ~CompoundSink() = default;
    virtual void Write(const void* data, std::size_t size) = 0;
};

// Where the reader takes the file's bytes from: memory, or a file read at the
// places the chains lead to (so the file is never held twice).
class CompoundSource {
public:
    virtual ~CompoundSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads bytes inside [0, Size()); raises CFileException when it cannot.
    virtual void Read(std::uint64_t offset, std::size_t size, char* out) const = 0;
};

void WriteCompoundImage(const CompoundStorage& root, CompoundSink& sink);
std::unique_ptr<CompoundStorage> ReadCompound(const CompoundSource& source, const std::string& name);
