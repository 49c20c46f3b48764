// The picture slabs' private files, payload stream names and the bounded
// read of an inline payload.

#include "pagora/layout/PictureFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

std::string MakePictureTempFile(CFileException* error)
{
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/nbpXXXXXX";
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
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        if (error) *error = CFileException(CFileException::generic, errno, path);
        return FALSE;
    }
    return TRUE;
}

BOOL WritePictureFile(const std::string& path, const std::string& bytes, CFileException* error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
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
    std::snprintf(name, sizeof name, "%s_%08d", prefix, int(id));
    return name;
}

std::string ReadPayload(CArchive& ar, DWORD size)
{
    constexpr DWORD kPiece = 1u << 16;
    std::string bytes;
    while (bytes.size() < size) {
        const DWORD want = std::min<DWORD>(kPiece, size - DWORD(bytes.size()));
        const std::size_t at = bytes.size();
        bytes.resize(at + want);
        if (ar.Read(bytes.data() + at, want) != want) AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    return bytes;
}
