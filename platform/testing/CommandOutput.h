#pragma once
// What a command of an independent checker prints (poppler's pdfinfo and
// pdftotext, ...), and the page size pdfinfo reports for a PDF. Header only:
// no Qt, nothing to link.

#include <cstdio>
#include <string>

// The command's standard output, whole; empty when it could not run.
inline std::string CommandOutput(const std::string& command)
{
    std::string text;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
        pclose(p);
    }
    return text;
}

// Whether pdfinfo reads the PDF's page size as wider than high.
inline bool PdfPageIsLandscape(const std::string& pdf)
{
    const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
    double w = 0, h = 0;
    const auto i = info.find("Page size:");
    return i != std::string::npos && std::sscanf(info.c_str() + i, "Page size: %lf x %lf", &w, &h) == 2 && w > h;
}
