#pragma once
// What the picture slabs keep their payloads with: private files in the
// system's temporary folder, whole-file reads and writes, the payload
// stream's name, and reading a payload from an archive without trusting the
// size stored before it.

#include "platform/mfc/Archive.h"
#include "platform/mfc/MfcExceptions.h"

#include <string>

// A new empty file of the program's own ("nbp" and a unique part) in the
// temporary folder ($TMPDIR, else /tmp); empty on failure (error says why).
std::string MakePictureTempFile(CFileException* error = nullptr);
// The whole file; FALSE (error filled) when it cannot be opened or read.
BOOL ReadPictureFile(const std::string& path, std::string& bytes, CFileException* error = nullptr);
// Replaces the file's contents; FALSE when it cannot be written.
BOOL WritePictureFile(const std::string& path, const std::string& bytes, CFileException* error = nullptr);
// "BMP_%08d" and the like: the prefix, then the id in eight zero-filled digits.
std::string PictureStreamName(const char* prefix, DWORD id);
// `size` bytes from the archive, read in pieces so that a size the data do not
// hold ends in the archive's end-of-file error, never in a block of that size.
std::string ReadPayload(CArchive& ar, DWORD size);

class CompoundStorage;

// The steps both picture slabs' records share.
// The compound file's storage the archive writes into or reads from; none
// for a plain archive (the payload then travels inline).
CompoundStorage* PictureStorageOf(const CArchive& ar);
// A compound-file document opened without its pictures.
BOOL PicturesLeftOut(const CArchive& ar);
// The private copy's bytes, read before anything of the slab is stored: a copy
// that cannot be read is reported and fails the save (a reported archive error).
std::string PayloadToStore(const std::string& tempCopy);
// Inline into a plain archive; into the stream when it must be (re)written.
void StorePayloadBytes(CArchive& ar, std::string payload, BOOL needsWriting, const std::string& streamName);
// Inline from a plain archive, else from the stream; FALSE without the stream.
BOOL LoadPayloadBytes(CArchive& ar, DWORD size, const std::string& streamName, std::string& payload);
// A new private copy holding the payload, replacing the old one; FALSE
// (reported, the old copy kept) when it cannot be made.
BOOL KeepPayloadCopy(const std::string& payload, std::string& tempCopy);
