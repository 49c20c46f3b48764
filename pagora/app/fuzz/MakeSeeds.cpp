// Writes the seed corpus of the document fuzz target into the folder given on
// the command line: document files as the program saves them (CONTENTS with
// the description and the layout record of a real document, PREVIEW, a
// DESCRIPTION with Croatian letters), whole and cut short. Run by the build.

#include "pagora/CT/SCAPI.h"
#include "pagora/text/fuzz/FuzzServices.h"
#include "pagora/text/testing/SampleLayouts.h"
#include "platform/base/CodePage.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/testing/SeedFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

void PutLE(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(char(value >> (8 * i)));
}

// A 4 x 3 picture as a 24-bit BMP file, the form PREVIEW holds.
std::string SmallBmp()
{
    const int width = 4, height = 3, row = width * 3;
    std::string bmp = "BM";
    PutLE(bmp, 54 + row * height, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 54, 4);
    PutLE(bmp, 40, 4);
    PutLE(bmp, width, 4);
    PutLE(bmp, height, 4);
    PutLE(bmp, 1, 2);
    PutLE(bmp, 24, 2);
    PutLE(bmp, 0, 4);
    PutLE(bmp, row * height, 4);
    PutLE(bmp, 2835, 4);
    PutLE(bmp, 2835, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    for (int i = 0; i < row * height; ++i) bmp.push_back(char(i * 37));
    return bmp;
}

// A document file: CONTENTS (the description archived, then the layout
// record), PREVIEW and DESCRIPTION.
std::string Document(const std::string& layout, const std::string& description)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        ar << CString(description);
        ar.Close();
    }
    CompoundFile file;
    file.Root().CreateStream("CONTENTS").Data() =
        std::string(reinterpret_cast<const char*>(memory.GetData()), memory.GetLength()) + layout;
    file.Root().CreateStream("PREVIEW").Data() = SmallBmp();
    file.Root().CreateStream("DESCRIPTION").Data() = ToCodePageReplacing(description, CodePage::Cp1250) + '\0';
    return file.ToBytes();
}

}  // namespace

int main(int argc, char** argv)
{
    CBFuzzServices services;
    SCSetAppServices(&services);
    if (argc != 2 || SCToolkitInit(nullptr) != 0) return 2;
    const fs::path dir(argv[1]);
    fs::create_directories(dir);
    const std::string three = Document(text_testing::ThreePageLayoutRecord(),
                                       "Proljetni list, \u010Cakovec: \u010D \u0107 \u0111 \u0161 \u017E");
    const std::string one = Document(text_testing::OnePageLayoutRecord(), "One page");
    SaveSeed(dir / "three-pages.nbk", three);
    SaveSeed(dir / "one-page.nbk", one);
    SaveSeed(dir / "three-pages-cut.nbk", three.substr(0, three.size() * 3 / 4));
    return 0;
}
