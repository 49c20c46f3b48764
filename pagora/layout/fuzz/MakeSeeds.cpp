// Writes the seed corpus of the layout archive fuzz target into the folder
// given on the command line: archives of boxes, rectangles and lines, whole
// and cut short. Run by the build.

#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Line.h"
#include "platform/testing/SeedFile.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Archive(const std::vector<const CObject*>& objects)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (const CObject* object : objects) ar << object;
    ar.Close();
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const fs::path dir(argv[1]);
    fs::create_directories(dir);
    CBBoxSlab box;
    box.SetRect(CRect(0, 0, 2000, 1000));
    box.m_shadowOn = TRUE;
    box.m_frameWidths = g_LineStyles[10];
    box.SetFillColor(RGB(200, 220, 240));
    CBRectSlab rect;
    rect.SetRect(CRect(10, 10, 500, 500));
    rect.SetColor(RGB(255, 0, 0));
    CBLine line;
    line.SetEndPoints({100, 700}, {1900, 700});
    line.m_widths = g_LineStyles[15];
    const std::string all = Archive({&box, &rect, &line, &box});
    SaveSeed(dir / "box.ar", Archive({&box}));
    SaveSeed(dir / "rect.ar", Archive({&rect}));
    SaveSeed(dir / "line.ar", Archive({&line}));
    SaveSeed(dir / "all.ar", all);
    SaveSeed(dir / "cut.ar", all.substr(0, all.size() / 2));
    return 0;
}
