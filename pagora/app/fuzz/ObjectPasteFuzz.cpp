// Fuzz target: another program's clipboard or drag data as Paste and the
// view's drop read it. The first byte chooses the reader: 'G' group data of
// layout objects; 'S', 'R' or 'C' a single graphic as a square, row or
// column library's, 'M' a metafile picture, 'E' an EMF, 'D' a DIB, each through the
// offered-picture reader both Paste and the drop use; the rest is the
// data. Damaged data must be refused whole, never crash, leak or hang. The
// replay (CTest) also checks that the seeds read every layout-object class,
// the text of a story of one box and of a story of two, and each kind of
// offered picture.

#include "pagora/app/ObjectDataSource.h"
#include "pagora/app/OfferedPicture.h"
#include "pagora/art/ArtGraphic.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Line.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/fuzz/FuzzServices.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

const CRuntimeClass* const kClasses[] = {RUNTIME_CLASS(CBLine),
                                         RUNTIME_CLASS(CBBoxSlab),
                                         RUNTIME_CLASS(CBRectSlab),
                                         RUNTIME_CLASS(CBTextSlab),
                                         RUNTIME_CLASS(CBTextHeaderSlab),
                                         RUNTIME_CLASS(CBTextFooterSlab),
                                         RUNTIME_CLASS(CBTextMastheadSlab),
                                         RUNTIME_CLASS(CBVYMSlab),
                                         RUNTIME_CLASS(CBBMPSlab),
                                         RUNTIME_CLASS(CBWMFSlab)};

std::set<const CRuntimeClass*>& ClassesRead()
{
    static std::set<const CRuntimeClass*> classes;
    return classes;
}

// The box counts of the stories read with their text.
std::set<std::size_t>& StoriesRead()
{
    static std::set<std::size_t> boxes;
    return boxes;
}

std::set<char>& GraphicsLoaded()
{
    static std::set<char> kinds;
    return kinds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const char reader = char(data[0]);
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;
    if (reader == 'G') {
        StartEngineForFuzzing();
        CBObList read;
        std::vector<CBReadStory> stories;
        if (ReadGroupData(rest, restSize, read, &stories))
            while (!read.IsEmpty()) {
                CObject* object = read.RemoveHead();
                ClassesRead().insert(object->GetRuntimeClass());
                delete object;
            }
        for (const CBReadStory& story : stories)
            if (story.story->GetStream()) StoriesRead().insert(story.boxes.size());
        return 0;
    }
    const CBOfferKind kind = reader == 'S'   ? CBOfferKind::artSquare
                             : reader == 'R' ? CBOfferKind::artRow
                             : reader == 'C' ? CBOfferKind::artColumn
                             : reader == 'M' ? CBOfferKind::metafilePicture
                             : reader == 'E' ? CBOfferKind::enhancedMetafile
                             : reader == 'D' ? CBOfferKind::dib
                                             : CBOfferKind::none;
    if (kind == CBOfferKind::none) return 0;
    CBOfferedPicture picture;
    if (ReadOfferedPicture(kind, rest, restSize, picture)) GraphicsLoaded().insert(reader);
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    int missing = 0;
    for (const CRuntimeClass* expected : kClasses)
        if (!ClassesRead().count(expected)) {
            std::fprintf(stderr, "no input of the corpus read a %s whole\n", expected->m_lpszClassName);
            ++missing;
        }
    for (std::size_t boxes : {1, 2})
        if (!StoriesRead().count(boxes)) {
            std::fprintf(stderr, "no input of the corpus read the text of a story of %zu boxes\n", boxes);
            ++missing;
        }
    for (char kind : std::string("SRCMED"))
        if (!GraphicsLoaded().count(kind)) {
            std::fprintf(stderr, "no input of the corpus read an offered picture as '%c'\n", kind);
            ++missing;
        }
    return missing;
}
