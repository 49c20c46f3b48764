// From a kind to a fresh layout: the setup record laid out, the default style set loaded.
#include "pagora/app/DocumentSetupRoad.h"

#include "pagora/app/DocumentSetupDlg.h"
#include "pagora/app/PubApp.h"
#include "pagora/app/PubDoc.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/StyleSetFolder.h"

#include <filesystem>

namespace {

constexpr const char* kDefaultStyleSet = "Daily News";

// Null when the file does not load; the partly filled set is then freed with its pointer. The name
// comes without its extension: "Daily News" becomes "Daily News.ss" in the folder.
std::unique_ptr<CBStyleSet> LoadStyleSetNamed(const std::string& folder, const std::string& name)
{
    auto styles = std::make_unique<CBStyleSet>();
    const std::string path = (std::filesystem::path(folder) / (name + ".ss")).string();
    if (!styles->LoadFromFile(path, FALSE)) return nullptr;
    return styles;
}

}  // namespace

std::unique_ptr<CBStyleSet> LoadDefaultStyleSet(const std::string& preference)
{
    const std::string folder = GetStyleSetFolder();
    if (folder.empty()) return nullptr;
    const std::string name = preference.empty() ? kDefaultStyleSet : preference;
    if (auto styles = LoadStyleSetNamed(folder, name)) return styles;
    // The default has just failed under its own name, so a second try is pointless.
    if (name == kDefaultStyleSet) return nullptr;
    return LoadStyleSetNamed(folder, kDefaultStyleSet);
}

BOOL RunDocumentSetupRoad(CBPubDoc& document, int kind)
{
    RegisterDocumentSetupDialog();
    CBDocumentSetupDlg dialog(kind, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK) return FALSE;
    const CBSetupRecord setup = dialog.record;
    // FALSE is returned here too, although the user chose OK, when the record cannot be laid out.
    if (!document.m_layout.BuildInitialLayout(setup)) return FALSE;
    const CBPubApp* app = GetPubApp();
    // The layout takes over the released set and hands back its former one, which is deleted here.
    // With no set loaded the layout keeps the one it has.
    if (std::unique_ptr<CBStyleSet> styles = LoadDefaultStyleSet(app ? app->styleSet.str() : std::string()))
        delete document.m_layout.ReplaceStyleSet(styles.release(), FALSE);
    // Comes after the layout and the styles are in place, so that no modified mark from those
    // steps remains on the new document.
    document.SetModifiedFlag(FALSE);
    document.SetUntitledPath();
    return TRUE;
}
