// "Save Style Set As" (template 229): the new name of a style set.
#include "pagora/dialogs/SaveStyleSetAsDlg.h"

#include "pagora/text/StyleSetFolder.h"
#include "platform/win/Resources.h"

#include <algorithm>

namespace {
// Asks for the name of a style set and limits its length so that folder and name together stay
// within one path limit. The dialog does not run the name check itself.
constexpr int kLongestPath = 254;
}

bool IsValidStyleSetName(const std::string& name)
{
    return !name.empty() && name.find_first_of("\\/,.?*:") == std::string::npos;
}

CBSaveStyleSetAsDlg::CBSaveStyleSetAsDlg(CWnd* parent)
    : CBPropertyDialog(IDD_SAVE_STYLE_SET_AS, IDB_SAVE_STYLE_SET_AS, parent)
{}

void CBSaveStyleSetAsDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NEW_STYLE_SET_NAME, name);
    if (!dx->m_bSaveAndValidate) {
        // A folder path of 40 characters leaves 214 for the name. The floor of 1 matters because
        // EM_LIMITTEXT takes 0 as its large default limit, not as no room.
        const int room = kLongestPath - int(GetStyleSetFolder().size());
        SendDlgItemMessage(m_hWnd, IDC_NEW_STYLE_SET_NAME, EM_LIMITTEXT, WPARAM(std::max(room, 1)), 0);
    }
}
