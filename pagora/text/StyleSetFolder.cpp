// The folder of the style-set files: "StyleSet" under the program's folder, made when it is
// missing.
#include "pagora/text/StyleSetFolder.h"

#include <filesystem>
#include <system_error>

#include "pagora/layout/ArchiveErrorReport.h"
#include "platform/base/Paths.h"

std::string GetStyleSetFolder()
{
    const std::filesystem::path folder = MapPath(ProgramDirectory() + "StyleSet");
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder.string();
    if (std::filesystem::exists(folder, error)) {
        ShowLayoutMessage("Couldn't find StyleSet directory");
        return {};
    }
    if (!std::filesystem::create_directories(folder, error) && !std::filesystem::is_directory(folder, error)) {
        ShowLayoutMessage("Couldn't find or create StyleSet directory");
        return {};
    }
    return folder.string();
}
