// WinHelp mapped to the program's HTML pages, opened with the desktop's
// viewer (recorded only on the offscreen platform).

#include "platform/win/WinCore.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cctype>

namespace {

std::map<std::string, HelpFile>& Files()
{
    static std::map<std::string, HelpFile> files;
    return files;
}

std::vector<wintest::HelpRequest>& Requests()
{
    static std::vector<wintest::HelpRequest> requests;
    return requests;
}

// The file name without folder, lower case: "C:\\X\\RITMEX.HLP" -> "ritmex.hlp".
std::string KeyOf(const std::string& fileName)
{
    std::string name = fileName;
    const auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

std::string Join(const std::string& folder, const std::string& page)
{
    if (folder.empty() || (!page.empty() && page.front() == '/'))
        return page;
    return folder.back() == '/' ? folder + page : folder + "/" + page;
}

}  // namespace

using namespace win;

void RegisterHelpFile(const std::string& fileName, HelpFile file) { Files()[KeyOf(fileName)] = std::move(file); }

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data)
{
    wintest::HelpRequest request;
    request.helpFile = helpFile ? helpFile : "";
    request.command = command;
    request.data = data;
    if (command == HELP_QUIT) {
        Requests().push_back(request);
        return TRUE;
    }
    auto it = Files().find(KeyOf(request.helpFile));
    if (it == Files().end()) {
        Requests().push_back(request);
        MessageBox(window, ("Cannot find the help file " + request.helpFile + ".").c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const HelpFile& file = it->second;
    std::string page;
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP: {
        auto c = file.contexts.find(DWORD(data));
        if (c != file.contexts.end())
            page = c->second;
        break;
    }
    case HELP_CONTENTS:
    case HELP_FINDER:
    case HELP_HELPONHELP:
    case HELP_FORCEFILE: page = file.contentsPage; break;
    case HELP_KEY:
    case HELP_PARTIALKEY:
    case HELP_MULTIKEY: page = file.searchPage.empty() ? file.contentsPage : file.searchPage; break;
    default: page = file.contentsPage; break;
    }
    const std::string path = page.empty() ? std::string() : Join(file.folder, page);
    if (path.empty() || !QFileInfo::exists(ToQt(path))) {
        Requests().push_back(request);
        MessageBox(window, "The topic does not exist in the help file.", "Help", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    request.page = path;
    Requests().push_back(request);
    EnsureApplication();
    if (!IsOffscreenPlatform())
        QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(path)));
    return TRUE;
}

namespace wintest {
const std::vector<HelpRequest>& HelpRequests() { return Requests(); }
void ClearHelpRequests() { Requests().clear(); }
}  // namespace wintest
