#pragma once
// A report read back as a person reads its PDF: written to a file and turned
// into text by poppler's pdftotext (-layout keeps each printed line a line;
// without it the text comes in reading order, a column's texts together).
// With KONTARO_PDF_KEEP=dir each PDF is also kept there for a look.

#include "platform/report/QuickRep.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kontaro {

inline std::string PdfTekst(report::TQuickRep& izvjestaj, const ScratchDir& mapa, bool raspored = true)
{
    const std::string pdf = mapa.File("izvjestaj.pdf");
    std::string greska;
    EXPECT_TRUE(izvjestaj.ExportToPdf(pdf, &greska)) << greska;
    if (const char* kopija = std::getenv("KONTARO_PDF_KEEP")) {
        static int broj = 0;
        std::filesystem::copy_file(pdf,
                                   std::string(kopija) + "/izvjestaj" + std::to_string(++broj) + ".pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const std::string txt = mapa.File("izvjestaj.txt");
    const std::string naredba = std::string("pdftotext ") + (raspored ? "-layout '" : "'") + pdf + "' '" + txt + "'";
    EXPECT_EQ(std::system(naredba.c_str()), 0);
    std::ifstream ulaz(txt);
    std::stringstream s;
    s << ulaz.rdbuf();
    return s.str();
}

}  // namespace kontaro
