// The picture slabs' private files, payload stream names and the bounded
// read of an inline payload.

#include "pagora/layout/PictureFiles.h"

#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/FileErrorReport.h"
#include "platform/mfc/OleStreamFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

// Moves picture payloads between a slab's private temporary file and a document archive.
// PayloadToStore feeds StorePayloadBytes on saving, and LoadPayloadBytes feeds KeepPayloadCopy on
// loading. Both archive steps ask PictureStorageOf whether the archive lies in a compound file: if
// so the payload has a named stream of its own, otherwise it travels inline. The file helpers
// report failure by their result and an optional CFileException.
std::string MakePictureTempFile(CFileException* error)
{
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/nbpXXXXXX";
    // mkstemp writes the unique part over the X's in place, so pattern is the real path
    // afterwards, and the file already exists when the name is returned.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        if (error) *error = CFileException(CFileException::OsErrorToException(errno), errno, pattern);
        return {};
    }
    ::close(fd);
    return pattern;
}

BOOL ReadPictureFile(const std::string& path, std::string& bytes, CFileException* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = CFileException(CFileException::fileNotFound, errno, path);
        return FALSE;
    }
    // An empty file is no failure: bytes becomes empty and the result is TRUE.
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        if (error) *error = CFileException(CFileException::generic, errno, path);
        return FALSE;
    }
    return TRUE;
}

BOOL WritePictureFile(const std::string& path, const std::string& bytes, CFileException* error)
{
    // Opening empties the file, so a write that fails later has already lost the old contents.
    // KeepPayloadCopy therefore writes to a new file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, and a full disk may show only then, so the stream is tested
    // after it.
    if (out) out.close();
    if (!out) {
        if (error) *error = CFileException(CFileException::accessDenied, errno, path);
        return FALSE;
    }
    return TRUE;
}

std::string PictureStreamName(const char* prefix, DWORD id)
{
    char name[32];
    // Prefix "BMP" and id 42 give "BMP_00000042". Saving and loading must pass the same prefix and
    // id to meet at one stream.
    std::snprintf(name, sizeof name, "%s_%08d", prefix, int(id));
    return name;
}

std::string ReadPayload(CArchive& ar, DWORD size)
{
    constexpr DWORD kPiece = 1u << 16;
    std::string bytes;
    while (bytes.size() < size) {
        // A size of 150000 is read as 65536, 65536 and 18928 bytes. Memory grows only by one piece
        // beyond what the archive has delivered.
        const DWORD want = std::min<DWORD>(kPiece, size - DWORD(bytes.size()));
        const std::size_t at = bytes.size();
        bytes.resize(at + want);
        if (ar.Read(bytes.data() + at, want) != want) AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    return bytes;
}

CompoundStorage* PictureStorageOf(const CArchive& ar)
{
    auto* file = dynamic_cast<COleStreamFile*>(ar.GetFile());
    return file ? file->GetStorage() : nullptr;
}

BOOL PicturesLeftOut(const CArchive& ar)
{
    CBActiveDocument* document = GetArchiveDocument(ar);
    // All three must hold; a plain archive answers FALSE even if its document leaves graphics out.
    return PictureStorageOf(ar) && document && !document->GetIncludeGraphics();
}

std::string PayloadToStore(const std::string& tempCopy)
{
    std::string payload;
    CFileException error;
    if (!ReadPictureFile(tempCopy, payload, &error)) {
        ReportFileOpenError(tempCopy, error);
        throw CBReportedArchiveError(CArchiveException(CArchiveException::generic, tempCopy));
    }
    return payload;
}

// In a compound file the existing stream stays as it is unless needsWriting is set. A plain
// archive ignores the flag, since the payload has no other place to be.
void StorePayloadBytes(CArchive& ar, std::string payload, BOOL needsWriting, const std::string& streamName)
{
    CompoundStorage* storage = PictureStorageOf(ar);
    if (!storage)
        ar.Write(payload.data(), UINT(payload.size()));
    else if (needsWriting)
        storage->CreateStream(streamName).Data() = std::move(payload);
}

// The size matters only inline; a stream is taken whole, whatever its length.
BOOL LoadPayloadBytes(CArchive& ar, DWORD size, const std::string& streamName, std::string& payload)
{
    CompoundStorage* storage = PictureStorageOf(ar);
    if (!storage) {
        payload = ReadPayload(ar, size);
        return TRUE;
    }
    CompoundStream* stream = storage->OpenStream(streamName);
    if (!stream) return FALSE;
    payload = stream->Data();
    return TRUE;
}

BOOL KeepPayloadCopy(const std::string& payload, std::string& tempCopy)
{
    CFileException error;
    std::string copy = MakePictureTempFile(&error);
    if (copy.empty() || !WritePictureFile(copy, payload, &error)) {
        ReportFileOpenError(copy.empty() ? std::string("nbp") : copy, error);
        if (!copy.empty()) std::remove(copy.c_str());
        return FALSE;
    }
    // The old copy goes only once the new one is completely written, so a failure above leaves
    // tempCopy naming a usable file.
    if (!tempCopy.empty()) std::remove(tempCopy.c_str());
    tempCopy = copy;
    return TRUE;
}
