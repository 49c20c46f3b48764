// Fuzz target: a whole document file from arbitrary bytes, as Open reads it:
// the compound file, the preview and description the Open dialog shows, and
// CONTENTS (the description, then the layout record) read into a document.
// Damaged input must end in the document's error, never a crash, a leak or a
// hang. The replay (CTest) also checks that the seed corpus reads a whole
// document, a preview picture and a description with Croatian letters.

#include "pagora/app/DocPreview.h"
#include "pagora/app/PubDoc.h"
#include "pagora/text/fuzz/FuzzServices.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/OleStreamFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

bool gReadDocument = false, gReadPreview = false, gReadCroatian = false;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartEngineForFuzzing();
    std::unique_ptr<CompoundFile> file;
    try {
        file = CompoundFile::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const CException&) {
        return 0;
    }
    // what the Open dialog shows
    CString description;
    if (HBITMAP picture = CBDocPreview::LoadFromStorage(file->Root(), description)) {
        gReadPreview = true;
        ::DeleteObject(picture);
    }
    gReadCroatian = gReadCroatian || description.str().find("\u010D") != std::string::npos;
    // what opening reads
    CompoundStream* contents = file->Root().OpenStream("CONTENTS");
    if (!contents) return 0;
    CBPubDoc document;
    document.m_quietErrors = 1;
    COleStreamFile stream(*contents, &file->Root());
    try {
        CArchive ar(&stream, CArchive::load);
        ar.m_pDocument = &document;
        document.Serialize(ar);
        gReadDocument = gReadDocument || document.m_layout.GetPageCount() > 0;
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {}
    document.DeleteContents();
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (!gReadDocument) std::fprintf(stderr, "no input of the corpus read a document with pages whole\n");
    if (!gReadPreview) std::fprintf(stderr, "no input of the corpus read a preview picture\n");
    if (!gReadCroatian) std::fprintf(stderr, "no input of the corpus read a description with Croatian letters\n");
    return gReadDocument && gReadPreview && gReadCroatian ? 0 : 1;
}
