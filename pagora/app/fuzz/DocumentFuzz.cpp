// Fuzz target: a whole document file from arbitrary bytes, as Open reads it:
// the compound file, the preview and description the Open dialog shows, and
// CONTENTS (the description, then the layout record) read into a document.
// Damaged input must end in the document's error, never a crash, a leak or a
// hang. The replay (CTest) also checks that the seed corpus reads a whole
// document, a preview picture and a description with Croatian letters.

#include "pagora/CT/SCAPI.h"
#include "pagora/app/DocPreview.h"
#include "pagora/app/PubDoc.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Line.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/Tab.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/fuzz/FuzzServices.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/OleStreamFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Every class a document's layout can hold, linked in so that its record is read.
const CRuntimeClass* const kClasses[] = {
    RUNTIME_CLASS(CBSpecManager),
    RUNTIME_CLASS(CBStyleSet),
    RUNTIME_CLASS(CBStyle),
    RUNTIME_CLASS(CBTab),
    RUNTIME_CLASS(CBStory),
    RUNTIME_CLASS(CBPage),
    RUNTIME_CLASS(CBTextSlab),
    RUNTIME_CLASS(CBTextHeaderSlab),
    RUNTIME_CLASS(CBTextFooterSlab),
    RUNTIME_CLASS(CBTextMastheadSlab),
    RUNTIME_CLASS(CBBoxSlab),
    RUNTIME_CLASS(CBRectSlab),
    RUNTIME_CLASS(CBLine),
};

bool gReadDocument = false, gReadPreview = false, gReadCroatian = false;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CBFuzzServices services;
    static const bool started = (SCSetAppServices(&services), SCToolkitInit(nullptr) == 0);
    (void)started;
    (void)kClasses;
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
