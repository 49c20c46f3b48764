#pragma once
// Engine data carried inside an archive as a length and the bytes: the
// spec-manager stream and a story's text.

#include "pagora/Specmgr/ByteStream.h"
#include "platform/mfc/Archive.h"

// The u32 length, then the bytes.
void WriteStoredBytes(CArchive& ar, const scByteStream& bytes);
// Appends length bytes as they arrive: a length beyond the data is the
// archive's end-of-file error, never an allocation of that size first.
void ReadStoredBytes(CArchive& ar, DWORD length, scByteStream& bytes);
