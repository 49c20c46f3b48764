// "Customize Style Set" (template 274): the styles of a copy of a style set on
// a Font and a Paragraph page, saved, saved under a new name or deleted.
#include "pagora/dialogs/CustomizeStyleSetDlg.h"

#include "pagora/dialogs/SaveStyleSetAsDlg.h"
#include "pagora/dialogs/SidePictures.h"
#include "pagora/layout/FileErrorReport.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/FontPreview.h"
#include "pagora/text/ParagraphPreview.h"
#include "pagora/text/StyleSetFolder.h"
#include "platform/base/CrtNumbers.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Resources.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// The tab control in the dialog (dialog units), its display area large enough for either page.
constexpr int kTabX = 62, kTabY = 40, kTabCx = 256, kTabCy = 194;

// Edits a private copy of a style set and writes it to a file in the style-set folder. ShowStyle
// loads one style into both page objects and ApplyPages puts their values back into that style; it
// runs before another style is loaded and before a save. The page objects live as long as the
// dialog, while ShowPage creates and destroys their windows. Save and Save As meet in
// SaveStyleSet, and the dialog ends with IDOK only after it succeeds. The templates and strings
// must be registered before the dialog is run.
std::string String(UINT id)
{
    char buffer[512];
    return LoadString(GetModuleHandle(nullptr), id, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}

// Fills only the first placeholder and returns a pattern without one unchanged. The text goes in
// as it is, so a percent sign in a style set's name is not read as a format.
std::string Replaced(std::string pattern, const char* placeholder, const std::string& text)
{
    const std::size_t at = pattern.find(placeholder);
    if (at != std::string::npos) pattern.replace(at, std::strlen(placeholder), text);
    return pattern;
}

// A style's character values as the text-format page takes them.
CBCharFormat CharacterValues(const CBStyle& style)
{
    CBCharFormat record;
    std::strncpy(record.fontName, style.m_fontName.c_str(), sizeof record.fontName - 1);
    // The record counts in twentieths of a point: 10.5 becomes 210. Rounding matters because 8.7
    // held as a float gives 173.999996, which truncation would turn into 173 instead of 174.
    record.size = int32_t(std::lround(double(style.m_pointSize) * 20));
    record.colour = int32_t(style.m_colour);
    record.spacing = int32_t(style.m_letterSpacing);
    record.bold = int32_t(style.m_bold);
    record.italic = int32_t(style.m_italic);
    record.underline = int32_t(style.m_underline);
    record.allCaps = int32_t(style.m_allCaps);
    record.smallCaps = int32_t(style.m_smallCaps);
    // Not taken from the style, and TakeCharacterValues does not read them back.
    record.subscript = record.superscript = -1;
    return record;
}

// The page's values into a style; false when the page refuses its size.
bool TakeCharacterValues(CBTextFormatPage& page, CBStyle& style)
{
    CBCharFormat record;
    // Returns before the first assignment, so a refusal leaves the style as it was.
    if (!page.GetFormat(record)) return false;
    // One byte longer than the record's field and zeroed, so a name that fills the whole field
    // still ends in a null.
    char face[sizeof record.fontName + 1] = {};
    std::memcpy(face, record.fontName, sizeof record.fontName);
    style.m_fontName = face;
    // Read from the typed text because the record holds whole twentieths: 10.33 would come back
    // from 207 twentieths as 10.35.
    style.m_pointSize = float(CrtAtof(page.sizeText.str().c_str()));
    style.m_colour = record.colour;
    style.m_letterSpacing = record.spacing;
    style.m_bold = record.bold;
    style.m_italic = record.italic;
    style.m_underline = record.underline;
    style.m_allCaps = record.allCaps;
    style.m_smallCaps = record.smallCaps;
    return true;
}

// The text-format page's template as a page: a child without a frame.
void RegisterTextFormatPageAsChild()
{
    // Registers the ordinary template first, then replaces it under the same number with only the
    // style changed. ShowPage needs a child to place inside the dialog; DS_CONTROL lets the Tab
    // key move through the page's controls as if they were the dialog's own.
    RegisterTextFormatPage();
    std::optional<DialogTemplate> page = RegisteredDialog(IDD_TEXT_FORMAT_PAGE);
    if (!page) return;
    page->style = WS_CHILD | DS_CONTROL;
    RegisterDialog(IDD_TEXT_FORMAT_PAGE, std::move(*page));
}

}  // namespace

bool IsReadOnlyStyleSet(const CBStyleSet& set)
{
    return set.m_reserved != 0;
}

std::string StyleSetShownName(const CBStyleSet& set)
{
    // The substitute is for display only: m_name stays empty, and OnSave tests m_name.
    return set.m_name.empty() ? String(IDS_UNNAMED_STYLE_SET) : set.m_name;
}

void RegisterCustomizeStyleSetDialog()
{
    RegisterSidePictures();
    RegisterDialogStrings();
    // The %s and %1 here are filled by Replaced, not by a printf-style call.
    RegisterStrings({{IDS_UNNAMED_STYLE_SET, "Unnamed Style Set"},
                     {IDS_FONT_PAGE, "Font"},
                     {IDS_PARAGRAPH_PAGE, "Paragraph"},
                     {IDS_DELETE_STYLE_SET, "Are you sure you want to delete the Style Set %s ?"},
                     {IDS_INVALID_FILE_NAME, "Invalid file name."},
                     {IDS_REPLACE_FILE, "%1\nThis file already exists.\nReplace existing file?"}});
    RegisterTextFormatPageAsChild();
    RegisterStyleParagraphPage();
    // The button column starts at 62 + 256 + 8 = 326, which makes the dialog 384 units wide and
    // 240 high.
    const int buttons = kTabX + kTabCx + 8;
    // No control has the number IDOK. Without a default button the dialog manager sends Enter as
    // IDOK, and so it arrives in OnOK.
    RegisterDialog(
        IDD_CUSTOMIZE_STYLE_SET,
        DialogTemplate{
            .caption = "Customize Style Set",
            .cx = buttons + 58,
            .cy = kTabY + kTabCy + 6,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {
                Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 48, kTabY + kTabCy - 6),
                LText("Style Set:", -1, kTabX, 9, 40, 10),
                EditText(IDC_STYLE_SET_NAME, kTabX + 42, 7, 120, 13, ES_LEFT | ES_READONLY | WS_BORDER),
                LText("St&yle:", -1, kTabX, 25, 40, 10),
                ComboBox(IDC_STYLE_SET_STYLE, kTabX + 42, 23, 120, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                Control("",
                        IDC_STYLE_SET_TABS,
                        "SysTabControl32",
                        WS_TABSTOP | WS_CLIPSIBLINGS,
                        kTabX,
                        kTabY,
                        kTabCx,
                        kTabCy),
                PushButton("Sa&ve", IDC_STYLE_SET_SAVE, buttons, 8, 50, 14, WS_TABSTOP),
                PushButton("Save As...", IDC_STYLE_SET_SAVE_AS, buttons, 26, 50, 14, WS_TABSTOP),
                PushButton("Delete", IDC_STYLE_SET_DELETE, buttons, 44, 50, 14, WS_TABSTOP),
                PushButton("Cancel", IDCANCEL, buttons, 62, 50, 14, WS_TABSTOP),
                PushButton("&Help", ID_HELP_BUTTON, buttons, 80, 50, 14, WS_TABSTOP),
            }});
    RegisterDialog(IDD_SAVE_STYLE_SET_AS,
                   DialogTemplate{.caption = "Save Style Set As",
                                  .cx = 250,
                                  .cy = 70,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
                                  .controls = {
                                      Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 40, 58),
                                      LText("New Style Set &Name:", -1, 54, 10, 120, 10),
                                      EditText(IDC_NEW_STYLE_SET_NAME, 54, 22, 130, 13),
                                      DefPushButton("OK", IDOK, 192, 6, 50, 14, WS_GROUP),
                                      PushButton("Cancel", IDCANCEL, 192, 24, 50, 14),
                                      PushButton("&Help", ID_HELP_BUTTON, 192, 42, 50, 14),
                                  }});
}

BEGIN_MESSAGE_MAP(CBCustomizeStyleSetDlg, CBPropertyDialog)
ON_BN_CLICKED(IDC_STYLE_SET_SAVE, OnSave)
ON_BN_CLICKED(IDC_STYLE_SET_SAVE_AS, OnSaveAs)
ON_BN_CLICKED(IDC_STYLE_SET_DELETE, OnDelete)
ON_CONTROL(CBN_SELCHANGE, IDC_STYLE_SET_STYLE, OnStyleChange)
ON_NOTIFY(TCN_SELCHANGING, IDC_STYLE_SET_TABS, OnTabSelChanging)
ON_NOTIFY(TCN_SELCHANGE, IDC_STYLE_SET_TABS, OnTabSelChange)
END_MESSAGE_MAP()

CBCustomizeStyleSetDlg::CBCustomizeStyleSetDlg(const CBStyleSet& set) : CBCustomizeStyleSetDlg(set, nullptr, nullptr)
{
    // The constructor delegated to initialises the members that own the samples, so they can be
    // filled only after it returns. The pages are built with null samples and get the real ones
    // here.
    m_fontSample = std::make_unique<CBFontPreview>();
    m_paragraphSample = std::make_unique<CBParagraphPreview>();
    characterPage.sample = m_fontSample.get();
    paragraphPage.preview = m_paragraphSample.get();
}

// Style 6 matches the starting values of styleIndex and shownStyleIndex; the set passed in must
// have that style, as the pointer is used unchecked.
CBCustomizeStyleSetDlg::CBCustomizeStyleSetDlg(const CBStyleSet& set, CBCharFormatSample* fontSample,
                                               CBParaFormatSample* paragraphSample)
    : CBPropertyDialog(IDD_CUSTOMIZE_STYLE_SET, IDB_CUSTOMIZE_STYLE_SET),
      workingSet(set),
      characterPage(CharacterValues(*set.GetStyle(6)), fontSample),
      paragraphPage(IDD_STYLE_PARAGRAPH_PAGE, paragraphSample)
{
    for (const auto& font : CBFontCache::PrinterFonts()) characterPage.fonts.push_back(font->faceName);
}

CBCustomizeStyleSetDlg::~CBCustomizeStyleSetDlg() = default;

void CBCustomizeStyleSetDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STYLE_SET_SAVE, saveButton);
    DDX_Control(dx, IDC_STYLE_SET_DELETE, deleteButton);
    DDX_Control(dx, IDC_STYLE_SET_TABS, tabs);
    // The member is still empty at the first exchange, so OnInitDialog writes the shown name into
    // the field afterwards. A later UpdateData(TRUE) reads that shown name back.
    DDX_Text(dx, IDC_STYLE_SET_NAME, name);
    DDX_CBIndex(dx, IDC_STYLE_SET_STYLE, styleIndex);
}

BOOL CBCustomizeStyleSetDlg::OnInitDialog()
{
    // The list is filled before the base call because that call runs the data exchange, which
    // selects styleIndex; an empty list has nothing to select. The names must stand in the order
    // of GetStyle's indices, and the list is unsorted so that they keep it.
    HWND styles = ::GetDlgItem(m_hWnd, IDC_STYLE_SET_STYLE);
    for (const char* style : kStyleNames) ::SendMessage(styles, CB_ADDSTRING, 0, LPARAM(style));
    CBPropertyDialog::OnInitDialog();
    const bool writable = !IsReadOnlyStyleSet(workingSet);
    // The buttons are attached by the exchange above, so this cannot come earlier. OnOK later
    // reads the Save button's state to choose between Save and Save As.
    saveButton.EnableWindow(writable);
    deleteButton.EnableWindow(writable);
    ::SetDlgItemText(m_hWnd, IDC_STYLE_SET_NAME, StyleSetShownName(workingSet).c_str());
    tabs.InsertItem(0, String(IDS_FONT_PAGE).c_str());
    tabs.InsertItem(1, String(IDS_PARAGRAPH_PAGE).c_str());
    // The page objects get their values before ShowPage creates a window for one of them.
    ShowStyle(styleIndex);
    ShowPage(0);
    return TRUE;
}

void CBCustomizeStyleSetDlg::ShowStyle(int index)
{
    const CBStyle& style = *workingSet.GetStyle(index);
    characterPage.SetFormat(CharacterValues(style));
    paragraphPage.SetStyle(style);
    // Records which style the pages hold. It differs from styleIndex while a new choice is being
    // handled, and ApplyPages relies on it to write to the right style.
    shownStyleIndex = index;
}

void CBCustomizeStyleSetDlg::ShowPage(int page)
{
    // At most one page has a window at a time. Any page number but 0 or 1, such as -1 for no
    // selected tab, leaves none.
    if (characterPage.m_hWnd) characterPage.DestroyWindow();
    if (paragraphPage.m_hWnd) paragraphPage.DestroyWindow();
    CDialog* shown = page == 0   ? static_cast<CDialog*>(&characterPage)
                     : page == 1 ? static_cast<CDialog*>(&paragraphPage)
                                 : nullptr;
    if (!shown) return;
    // The top-left corner of the tab's display area, in the dialog's client coordinates.
    RECT margins{0, 0, 0, 0};
    // Growing an empty rectangle from display area to window size yields the borders as negative
    // offsets. With left -4 and top -24, the subtraction below puts the corner 4 right of and 24
    // below the tab control's own.
    tabs.AdjustRect(TRUE, &margins);
    RECT frame{};
    ::GetWindowRect(tabs.m_hWnd, &frame);
    POINT corner{frame.left - margins.left, frame.top - margins.top};
    ::ScreenToClient(m_hWnd, &corner);
    // The page is a child of the dialog and so a sibling of the tab control. It is raised to the
    // top to lie above the control, whose WS_CLIPSIBLINGS keeps it from painting over the page.
    if (!shown->Create(page == 0 ? IDD_TEXT_FORMAT_PAGE : IDD_STYLE_PARAGRAPH_PAGE, this)) return;
    ::SetWindowPos(shown->m_hWnd, HWND_TOP, corner.x, corner.y, 0, 0, SWP_NOSIZE);
    shown->ShowWindow(SW_SHOW);
    shown->SetFocus();
}

bool CBCustomizeStyleSetDlg::ApplyPages()
{
    // Started from the style itself, so what no page shows (its tabs, a custom
    // spacing not chosen now) stays.
    CBStyle edited(*workingSet.GetStyle(shownStyleIndex));
    // Both pages are asked, whether or not they have a window. The edits gather in a local copy
    // that replaces the style only when both accept, so a refusal never leaves a style half
    // changed.
    if (!TakeCharacterValues(characterPage, edited)) return false;
    if (!paragraphPage.GetStyle(edited)) return false;
    *workingSet.GetStyle(shownStyleIndex) = edited;
    return true;
}

void CBCustomizeStyleSetDlg::OnStyleChange()
{
    // The list already shows the new choice, but styleIndex still holds the old one. Setting the
    // selection back by message sends no CBN_SELCHANGE, so this handler does not run again.
    if (!ApplyPages()) {
        // The list goes back to the style the pages still show.
        ::SendDlgItemMessage(m_hWnd, IDC_STYLE_SET_STYLE, CB_SETCURSEL, WPARAM(shownStyleIndex), 0);
        return;
    }
    // Only now does styleIndex take the new choice from the list.
    UpdateData(TRUE);
    ShowStyle(styleIndex);
}

void CBCustomizeStyleSetDlg::OnTabSelChanging(NMHDR*, LRESULT* result)
{
    // The values land in throwaway records, since this only tests whether the page accepts them;
    // ApplyPages stores them later. A result of 1 makes the tab control stay on its page.
    CBCharFormat record;
    CBStyle style;
    bool keep = characterPage.m_hWnd && !characterPage.GetFormat(record);
    keep = keep || (paragraphPage.m_hWnd && !paragraphPage.GetStyle(style));
    *result = keep ? 1 : 0;
}

void CBCustomizeStyleSetDlg::OnTabSelChange(NMHDR*, LRESULT* result)
{
    // By the time of this notification the control already reports the new tab.
    ShowPage(tabs.GetCurSel());
    *result = 0;
}

bool CBCustomizeStyleSetDlg::SaveStyleSet(const std::string& newName)
{
    // Name and file are put back together after a failure, because OnDelete finds its file through
    // m_fileName and must not aim at one that was never written.
    const std::string oldName = workingSet.m_name, oldFile = workingSet.m_fileName;
    if (!workingSet.SaveAs(newName)) {
        workingSet.m_name = oldName;
        workingSet.m_fileName = oldFile;
        return false;
    }
    name = newName.c_str();
    return true;
}

void CBCustomizeStyleSetDlg::OnSave()
{
    if (!ApplyPages()) return;
    // A set without a name fit for a file (the built-in set has none) gets one first.
    if (!IsValidStyleSetName(workingSet.m_name)) {
        // OnSaveAs applies the pages once more, which just repeats the same values.
        OnSaveAs();
        return;
    }
    if (SaveStyleSet(workingSet.m_name)) EndDialog(IDOK);
}

void CBCustomizeStyleSetDlg::OnSaveAs()
{
    if (!ApplyPages()) return;
    // Kept outside the loop, so the same object asks again after an unfit name or a failed write.
    CBSaveStyleSetAsDlg ask(this);
    if (ask.DoModal() != IDOK) return;
    for (;;) {
        const std::string typed = ask.name.str();
        if (!IsValidStyleSetName(typed)) {
            AfxMessageBox(IDS_INVALID_FILE_NAME, MB_OK);
        } else {
            const std::string folder = GetStyleSetFolder();
            const std::string file = typed + ".ss";
            const std::string path = folder.empty() ? file : (std::filesystem::path(folder) / file).string();
            std::error_code error;
            // With an error code, exists does not throw; a failed query counts as no file, and the
            // save then shows whether the place can be written.
            if (!folder.empty() && std::filesystem::exists(path, error)) {
                CBStyleSet there;
                // The read-only mark lies inside the file's record, so the file has to be loaded
                // to see it. One that cannot be loaded is refused too, and control returns to the
                // style dialog, not to the name prompt.
                if (!there.LoadFromFile(path, FALSE) || IsReadOnlyStyleSet(there)) {
                    ReportFileError(path, CFileException(CFileException::accessDenied, -1, path));
                    return;
                }
                const std::string question = Replaced(String(IDS_REPLACE_FILE), "%1", file);
                // No is the default button, and any answer but Yes drops the whole Save As.
                if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
            }
            // The new file must not inherit the read-only mark of the set it was copied from. A
            // failed save puts the mark back.
            const DWORD readOnly = workingSet.m_reserved;
            workingSet.m_reserved = 0;
            if (SaveStyleSet(typed)) {
                EndDialog(IDOK);
                return;
            }
            workingSet.m_reserved = readOnly;
        }
        if (ask.DoModal() != IDOK) return;
    }
}

void CBCustomizeStyleSetDlg::OnDelete()
{
    UpdateData(TRUE);
    const std::string question = Replaced(String(IDS_DELETE_STYLE_SET), "%s", name.str());
    if (AfxMessageBox(question.c_str(), MB_YESNO) != IDYES) return;
    const std::string folder = GetStyleSetFolder();
    if (folder.empty()) return;
    // Only a file of the folder: the name the set records came with its file.
    const std::filesystem::path recorded(workingSet.m_fileName);
    // Built before the check so that the error report has a path to show. A recorded "sub/a.ss" is
    // refused below rather than shortened to "a.ss", which could be another set's file.
    const std::string path = (std::filesystem::path(folder) / recorded.filename()).string();
    if (recorded.empty() || recorded.has_parent_path() || recorded.filename() == "." || recorded.filename() == "..") {
        ReportFileError(path, CFileException(CFileException::badPath, -1, path));
        return;
    }
    if (std::remove(path.c_str()) != 0) {
        // Taken at once, before another call can overwrite errno.
        const int osError = errno;
        ReportFileError(path, CFileException(CFileException::OsErrorToException(osError), osError, path));
        return;
    }
    EndDialog(int(kStyleSetDeleted));
}

// The base version is not called: CDialog's own would close with IDOK even when nothing was
// written.
void CBCustomizeStyleSetDlg::OnOK()
{
    // Saving ends the dialog; a save that did not happen keeps it open.
    if (!saveButton.IsWindowEnabled())
        OnSaveAs();
    else
        OnSave();
}

void CBCustomizeStyleSetDlg::OnCancel()
{
    // Both switches go off before the base call closes the dialog, so a value the pages would
    // refuse cannot hold it open.
    characterPage.SetCheckSize(FALSE);
    paragraphPage.exchange = FALSE;
    CBPropertyDialog::OnCancel();
}
