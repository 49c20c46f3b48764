// The folder of the style-set files: "StyleSet" under the program's folder, made when it is
// missing, and the sets it holds.
#include "pagora/text/StyleSetFolder.h"

#include <filesystem>
#include <system_error>

#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/ProgramFolder.h"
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

std::vector<std::string> StyleSetNames(const std::string& folder)
{
    std::vector<std::string> names;
    if (folder.empty()) return names;
    CStringArray files;
    FindFiles((folder + "/*.ss").c_str(), files);
    for (int i = 0; i < files.GetSize(); ++i) {
        const std::string file = files[i].str();
        // The wildcard ignores case; the set is opened by its name plus ".ss".
        if (file.size() <= 3 || file.compare(file.size() - 3, 3, ".ss") != 0) continue;
        std::error_code error;
        if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / file, error)) continue;
        names.push_back(file.substr(0, file.size() - 3));
    }
    return names;
}

std::string StyleSetFilePath(const std::string& fileName)
{
    if (fileName.find_first_of("/\\:") != std::string::npos) return fileName;
    const std::string folder = GetStyleSetFolder();
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / fileName).string();
}
