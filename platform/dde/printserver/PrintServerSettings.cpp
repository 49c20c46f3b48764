// Where each port slot's jobs come out, read from the server's settings file (an INI file, one
// section per item).
#include "platform/dde/printserver/PrintServerSettings.h"

#include "platform/base/IniFile.h"
#include "platform/dde/ReceiptProtocol.h"

#include <filesystem>

namespace {

// Fills one SlotOutput for each of the slots 1 to 8 from the INI section named after its item.
// Resolved anchors relative paths at the settings file's folder, so the working directory does not
// decide where output goes.
std::string Resolved(const std::filesystem::path& base, const std::string& path)
{
    // An empty path stays empty; joined to the base it would turn into the folder itself.
    if (path.empty()) return path;
    const std::filesystem::path p(path);
    // With the base /srv/kasa, ../out becomes /srv/out. An absolute path is returned as written.
    return p.is_absolute() ? path : (base / p).lexically_normal().string();
}

}  // namespace

PrintServerSettings PrintServerSettings::Read(const std::string& fileName, std::string* error)
{
    // Made absolute first, because a bare file name has an empty parent path.
    const auto file = std::filesystem::absolute(fileName);
    const auto base = file.parent_path();
    const IniFile ini(file.string());
    PrintServerSettings settings;
    for (int slot = 1; slot <= 8; ++slot) {
        const std::string section = ItemOfSlot(slot);
        SlotOutput& out = settings.outputs[slot];
        const std::string kind = ini.ReadString(section, "Output", "pdf");
        if (kind == "file") {
            out.kind = SlotOutputKind::File;
            out.path = Resolved(base, ini.ReadString(section, "Path", section + ".prn"));
        } else if (kind == "printer") {
            out.kind = SlotOutputKind::Printer;
            out.printer = ini.ReadString(section, "Printer", "");
        } else {
            // Messages are appended, one line per slot, so *error may collect several. The
            // section's Path is still read, as the PDF folder.
            if (kind != "pdf" && error)
                *error += section + ": unknown output \"" + kind + "\", PDF files are written instead\n";
            out.kind = SlotOutputKind::Pdf;
            out.path = Resolved(base, ini.ReadString(section, "Path", "prints"));
        }
    }
    return settings;
}
