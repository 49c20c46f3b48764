#pragma once
// A report read back as a person reads its PDF: written to a file and turned
// into text by poppler's pdftotext (-layout keeps each printed line a line).

#include "platform/report/QuickRep.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string PdfTekst(report::TQuickRep& izvjestaj, const ScratchDir& mapa)
{
    const std::string pdf = mapa.File("izvjestaj.pdf");
    std::string greska;
    EXPECT_TRUE(izvjestaj.ExportToPdf(pdf, &greska)) << greska;
    const std::string txt = mapa.File("izvjestaj.txt");
    EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
    std::ifstream ulaz(txt);
    std::stringstream s;
    s << ulaz.rdbuf();
    return s.str();
}
