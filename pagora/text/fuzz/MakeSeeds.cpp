// Writes the seed corpus of the text-box archive fuzz target into the folder
// given on the command line: archives of the four kinds of text box, whole
// and cut short. Run by the build.

#include "pagora/CT/SCAPI.h"
#include "pagora/layout/Line.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Save(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string Archive(const std::vector<const CObject*>& objects)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (const CObject* object : objects)
        ar << object;
    ar.Close();
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || SCToolkitInit(nullptr) != 0)
        return 2;
    const fs::path dir(argv[1]);
    fs::create_directories(dir);
    CBTextSlab text;
    text.SetRect(CRect(0, 0, 3000, 2000));
    text.SetStory(7);
    text.RotateLeft();
    CBTextHeaderSlab header;
    header.SetRect(CRect(0, 0, 9000, 700));
    CBTextFooterSlab footer;
    footer.m_wrapMode = 2;
    CBTextMastheadSlab masthead;
    masthead.m_frameOn = TRUE;
    masthead.SetRect(CRect(100, 100, 5000, 1500));
    const std::string all = Archive({&text, &header, &footer, &masthead, &text});
    Save(dir / "text.ar", Archive({&text}));
    Save(dir / "header.ar", Archive({&header}));
    Save(dir / "all.ar", all);
    Save(dir / "cut.ar", all.substr(0, all.size() / 2));
    // a page with a box, a line and a text box on it
    CBPage page;
    page.SetPageSize(12240, 15840);
    page.m_pageNumber = 2;
    auto* box = new CBBoxSlab;
    box->SetRect(CRect(720, 720, 3000, 2000));
    page.AddChild(box);
    auto* line = new CBLine;
    line->SetEndPoints({720, 3000}, {9000, 3000});
    page.AddChild(line);
    auto* slab = new CBTextSlab;
    slab->SetRect(CRect(720, 4000, 6000, 9000));
    page.AddChild(slab);
    const std::string pages = Archive({&page});
    Save(dir / "page.ar", pages);
    Save(dir / "page-cut.ar", pages.substr(0, pages.size() - 30));
    return 0;
}
