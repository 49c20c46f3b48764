// WinHelp mapped to the program's HTML pages, opened with the desktop's
// viewer (recorded only on the offscreen platform).

#include "platform/win/WinCore.h"

#include "platform/win/LayerTexts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

// Turns WinHelp calls into HTML pages opened outside the program. RegisterHelpFile stores a folder
// and its pages under the bare lower-case file name, and WinHelp looks the file up the same way,
// chooses a page by command and checks that it exists on disk. OpenPage then starts the opener and
// returns without waiting, so a failure comes back later as a posted message. WinHelp records its
// requests in a list that the wintest functions read and clear, and the viewer set there takes the
// place of the desktop's opener.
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
    // Both kinds of slash are searched, since programs pass Windows paths.
    const auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

// A page that starts with '/' is already a full path and is used alone. Otherwise exactly one
// slash is put between: "/opt/help" and "a.html" give "/opt/help/a.html".
std::string Join(const std::string& folder, const std::string& page)
{
    if (folder.empty() || (!page.empty() && page.front() == '/')) return page;
    return folder.back() == '/' ? folder + page : folder + "/" + page;
}

QString& ViewerForTests()
{
    static QString viewer;
    return viewer;
}

// Opens the page with the desktop's opener (xdg-open). An opener that cannot
// start, or that ends saying it found nothing to show the page with, posts
// kHelpViewerFailed to the window, whose default procedure tells the person.
// The opener is never stopped: a viewer it runs outlives the program.
void OpenPage(HWND window, const QString& path)
{
    const QString opener =
        !ViewerForTests().isEmpty() ? ViewerForTests() : QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open Qt is asked to open the page. It reports failure at once, so the message
    // box comes before WinHelp returns.
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) win::TellHelpViewerMissing(window);
        return;
    }
    // The process object has no parent and deletes itself in one of the two handlers below.
    auto* process = new QProcess;
    QObject::connect(process, &QProcess::finished, [process, window](int code, QProcess::ExitStatus status) {
        // Posted rather than shown here: the opener ends long after the call, and the window's own
        // procedure then tells the person.
        if (code != 0 || status != QProcess::NormalExit) PostMessage(window, win::kHelpViewerFailed, 0, 0);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, [process, window](QProcess::ProcessError error) {
        // A process that failed to start never reports finished, so it is cleaned up here. After a
        // crash finished does follow, and handling it here too would report the failure twice.
        if (error != QProcess::FailedToStart) return;
        PostMessage(window, win::kHelpViewerFailed, 0, 0);
        process->deleteLater();
    });
    process->start(opener, {QUrl::fromLocalFile(path).toString()});
}

// What was asked for, in words: "the topic Dovaraza20", "the contents".
std::string TopicAsked(UINT command, ULONG_PTR data)
{
    switch (command) {
        case HELP_CONTEXT:
        case HELP_CONTEXTPOPUP: return ProgramText("the topic ", "tema ") + std::to_string(data);
        case HELP_KEY:
        case HELP_PARTIALKEY:
        case HELP_MULTIKEY: {
            // For HELP_MULTIKEY the data points to a structure, not to a text, so it is not read
            // as a key.
            const char* key = command == HELP_MULTIKEY ? nullptr : reinterpret_cast<const char*>(data);
            if (key && *key) return ProgramText("the topic ", "tema ") + key;
            return ProgramText("the search", "pretraživanje pomoći");
        }
        default: return ProgramText("the contents", "sadržaj pomoći");
    }
}

void TellHelp(HWND window, const std::string& text)
{
    MessageBox(window, text.c_str(), ProgramText("Help", "Pomoć").c_str(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

namespace win {
void TellHelpViewerMissing(HWND window)
{
    TellHelp(
        window,
        ProgramText("The help cannot be shown: no web browser is installed to show its pages.",
                    "Pomoć se ne može prikazati: nije instaliran web-preglednik koji bi prikazao njezine stranice."));
}
}  // namespace win

using namespace win;

std::string HelpFolderOf(const char* variable)
{
    // A variable that is set but empty counts as not set.
    if (const char* folder = std::getenv(variable); folder && *folder) return folder;
    char program[4096] = {};
    GetModuleFileName(nullptr, program, sizeof program);
    return (std::filesystem::path(program).parent_path() / "help").string();
}

// Registering the same name again, in any case or folder, replaces the earlier entry.
void RegisterHelpFile(const std::string& fileName, HelpFile file)
{
    Files()[KeyOf(fileName)] = std::move(file);
}

// TRUE means that the page was found, not that it was shown; a viewer that fails is reported
// later. A request is recorded with its page only when the page exists, otherwise with the page
// left empty.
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
        // The help of this program is not installed here: said in its own
        // words, with what was asked for and without the file's Windows path.
        Requests().push_back(request);
        TellHelp(window,
                 ProgramText("The help is not installed on this computer, so ",
                             "Pomoć nije instalirana na ovom računalu, pa se ne može prikazati ") +
                     TopicAsked(command, data) + ProgramText(" cannot be shown.", "."));
        return FALSE;
    }
    const HelpFile& file = it->second;
    std::string page;
    switch (command) {
        case HELP_CONTEXT:
        case HELP_CONTEXTPOPUP: {
            // An unknown context number leaves the page empty, which leads to the "does not exist"
            // message below.
            auto c = file.contexts.find(DWORD(data));
            if (c != file.contexts.end()) page = c->second;
            break;
        }
        case HELP_CONTENTS:
        case HELP_FINDER:
        case HELP_HELPONHELP:
        case HELP_FORCEFILE: page = file.contentsPage; break;
        case HELP_KEY:
        case HELP_PARTIALKEY:
        // Help without a search page opens its contents instead.
        case HELP_MULTIKEY: page = file.searchPage.empty() ? file.contentsPage : file.searchPage; break;
        default: page = file.contentsPage; break;
    }
    const std::string path = page.empty() ? std::string() : Join(file.folder, page);
    if (path.empty() || !QFileInfo::exists(ToQt(path))) {
        Requests().push_back(request);
        std::string topic = TopicAsked(command, data);
        // The phrase now begins a sentence: "the topic 20" becomes "The topic 20 does not exist in
        // the help." It is never empty, so the first character can be changed.
        topic[0] = char(std::toupper(static_cast<unsigned char>(topic[0])));
        TellHelp(window, topic + ProgramText(" does not exist in the help.", " ne postoji u pomoći."));
        return FALSE;
    }
    request.page = path;
    Requests().push_back(request);
    EnsureApplication();
    // On the offscreen platform a page is opened only if a test has set a viewer.
    if (!IsOffscreenPlatform() || !ViewerForTests().isEmpty())
        OpenPage(Live(window) ? window : GetActiveWindow(), ToQt(path));
    return TRUE;
}

namespace wintest {
// Refers to the live list, so later WinHelp calls and ClearHelpRequests change what the caller
// sees; copy it to keep a state.
const std::vector<HelpRequest>& HelpRequests()
{
    return Requests();
}
void ClearHelpRequests()
{
    Requests().clear();
}
void SetHelpViewer(const std::string& program)
{
    ViewerForTests() = ToQt(program);
}
}  // namespace wintest
