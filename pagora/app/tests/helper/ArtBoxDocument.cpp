// Writes a document of one Letter page holding an empty square art box in the
// page's middle, saved as the program saves it, for the Graphics Browser's
// walk (a box to double-click before the program itself makes art boxes).
//
//   pagora_art_box_document FILE.nbk

#include "pagora/app/PubDoc.h"
#include "pagora/app/tests/helper/DocumentWriter.h"
#include "pagora/layout/Kinds.h"
#include "pagora/layout/VYMSlab.h"

#include <cstdio>

namespace {

bool Write(const char* path)
{
    CBPubDoc doc;
    if (!doc.OnNewDocument()) return false;
    CBSetupRecord setup;
    setup.margins = CRect(1080, 1080, 11160, 14760);
    setup.columns = 1;
    setup.pages = 1;
    if (!doc.m_layout.BuildInitialLayout(setup)) return false;
    // The box of three inches square in the middle of the Letter page (twips).
    auto* slab = new CBVYMSlab;
    slab->SetGraphic(nullptr, kindArtSquare);
    const CRect box(6120 - 2160, 7920 - 2160, 6120 + 2160, 7920 + 2160);
    if (!doc.m_layout.PlaceSlab(slab, box, 1)) {
        delete slab;
        return false;
    }
    doc.m_description = "Art box for the Graphics Browser";
    doc.SetModifiedFlag(TRUE);
    return doc.OnSaveDocument(path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pagora_art_box_document FILE.nbk\n");
        return 2;
    }
    return WriteDocument("pagora_art_box_document", argv[1], [&] { return Write(argv[1]); });
}
