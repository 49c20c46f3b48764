#pragma once
// Where each port slot's jobs come out, read from the server's settings file
// (an INI file, one section per item):
//
//   [Item4]
//   Output=file          ; pdf (the default), file or printer
//   Path=/dev/ttyS0      ; pdf: the folder of the PDF files; file: the file or device
//   Printer=Kasa         ; printer: the print queue (empty: the default printer)
//
// A slot without a section prints PDFs into the folder "prints" beside the
// settings file. Relative paths are taken from the settings file's folder.

#include <string>

enum class SlotOutputKind { Pdf, File, Printer };

struct SlotOutput {
    SlotOutputKind kind = SlotOutputKind::Pdf;
    std::string path;     // Pdf: folder; File: file or device
    std::string printer;  // Printer: queue name
};

struct PrintServerSettings {
    SlotOutput outputs[9];  // 1..8

    // The settings of a file; a missing file gives the defaults. A value the
    // server cannot use (an unknown output) is reported in *error and that
    // slot keeps its default.
    static PrintServerSettings Read(const std::string& fileName, std::string* error = nullptr);
};
