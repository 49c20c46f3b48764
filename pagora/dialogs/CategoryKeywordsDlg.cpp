// The category dialogs of the Graphics Browser and the Quotarium: their
// templates, their words and the keywords OK hands back.

#include "pagora/dialogs/CategoryKeywordsDlg.h"

#include "pagora/dialogs/SidePictures.h"
#include "platform/base/Text.h"
#include "platform/win/Resources.h"

#include <cctype>

namespace {

// The word with "&" before its first letter that no earlier box, nor OK,
// Cancel or Help, has taken (the first letter when all are taken).
std::string Caption(const std::string& word, std::string& taken)
{
    // With h, b and c taken, "Cartoons" becomes "C&artoons" and "Children", finding c and h gone,
    // becomes "Ch&ildren". The result depends on the order of the calls, so reordering a word
    // table changes the access keys.
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char letter = char(std::tolower(static_cast<unsigned char>(word[i])));
        // Letters are compared in lower case, as access keys ignore case; blanks, as in "Matching
        // Sets", are passed over.
        if (!std::isalpha(static_cast<unsigned char>(letter)) || taken.find(letter) != std::string::npos) continue;
        taken += letter;
        return word.substr(0, i) + "&" + word.substr(i);
    }
    // Nothing is added to taken here, as the letter is already in it. "Sports" ends up this way
    // and shares its key with "Hobbies", so the key moves between the two boxes.
    return "&" + word;
}

void RegisterCategoryDialog(UINT templateId, const std::vector<CategoryWord>& words)
{
    constexpr int kRows = 9, kColumnWidth = 72, kLeft = 60;
    // All positions and sizes in this function are dialog units, not pixels.
    std::vector<DialogControl> controls{Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 48, 112)};
    std::string taken = "h";  // &Help
    const int rows = int(words.size()) > kRows ? kRows : int(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Boxes run down a column before starting the next: index 9 is column 1, row 0, at x 132.
        const int column = int(i) / kRows, row = int(i) % kRows;
        controls.push_back(AutoCheckBox(Caption(words[i].word, taken),
                                        words[i].control,
                                        kLeft + column * kColumnWidth,
                                        8 + row * 12,
                                        kColumnWidth - 4,
                                        10,
                                        WS_TABSTOP | (i == 0 ? WS_GROUP : 0)));
    }
    // Rounded up, so that a part-filled column gets its full width: 10 words and 18 words both
    // make 2 columns.
    const int columns = (int(words.size()) + kRows - 1) / kRows;
    // The buttons follow the last column: two columns put them at 60 + 144 + 4 = 208, and the
    // dialog is 264 wide.
    const int buttons = kLeft + columns * kColumnWidth + 4;
    controls.push_back(DefPushButton("OK", IDOK, buttons, 8, 50, 14, WS_GROUP));
    controls.push_back(PushButton("Cancel", IDCANCEL, buttons, 26, 50, 14));
    controls.push_back(PushButton("&Help", ID_HELP_BUTTON, buttons, 44, 50, 14));
    // Nine rows ask for 118, so the floor of 124 decides; it leaves a margin below the side
    // picture, which ends at 118.
    const int height = rows * 12 + 10 > 124 ? rows * 12 + 10 : 124;
    RegisterDialog(templateId,
                   DialogTemplate{.caption = "Select Category Keywords",
                                  .cx = buttons + 56,
                                  .cy = height,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
                                  .controls = controls});
    // OnOK reads the words back by string number, so the dialog depends on this registration as
    // well as on the template.
    for (const CategoryWord& word : words) RegisterString(word.string, word.word);
}

}  // namespace

const std::vector<CategoryWord>& GraphicCategoryWords()
{
    // Order matters three times: for the place of the box, its access key and its place in the
    // keywords. The control numbers are not consecutive, so they can't be computed from the index.
    // The list is static because the dialog keeps a reference to it.
    static const std::vector<CategoryWord> words{{1032, 300, "Business"},
                                                 {1202, 301, "Celebrations"},
                                                 {1203, 302, "Cartoons"},
                                                 {1204, 303, "Children"},
                                                 {1205, 304, "Community"},
                                                 {1206, 305, "Education"},
                                                 {1207, 306, "Food"},
                                                 {1041, 307, "Health"},
                                                 {1042, 308, "Hobbies"},
                                                 {1208, 309, "Holidays"},
                                                 {1209, 310, "Home"},
                                                 {1210, 311, "Matching Sets"},
                                                 {1031, 312, "Nature"},
                                                 {1045, 313, "People"},
                                                 {1147, 314, "Religion"},
                                                 {1148, 315, "Sports"},
                                                 {1043, 316, "Technology"},
                                                 {1044, 317, "Travel"}};
    return words;
}

const std::vector<CategoryWord>& QuoteCategoryWords()
{
    // The control numbers repeat those of the graphics dialog, which is harmless as each dialog
    // looks only in its own window. The string numbers must differ, since both lists share one
    // string table.
    static const std::vector<CategoryWord> words{{1032, 318, "Business"},
                                                 {1202, 319, "Classic"},
                                                 {1203, 320, "Education"},
                                                 {1204, 321, "Family"},
                                                 {1205, 322, "Humor"},
                                                 {1206, 323, "Inspiration"},
                                                 {1207, 324, "Leisure"},
                                                 {1041, 325, "Life"},
                                                 {1042, 326, "Potpourri"},
                                                 {1208, 327, "Seasonal"}};
    return words;
}

void RegisterCategoryDialogs()
{
    // The Help button needs the help file's name from these strings.
    RegisterDialogStrings();
    RegisterSidePictures();
    RegisterCategoryDialog(IDD_GRAPHIC_CATEGORIES, GraphicCategoryWords());
    RegisterCategoryDialog(IDD_QUOTE_CATEGORIES, QuoteCategoryWords());
}

CBCategoryKeywordsDlg::CBCategoryKeywordsDlg(UINT templateId, UINT pictureId, const std::vector<CategoryWord>& words,
                                             bool trimStart, CWnd* parent)
    : CBPropertyDialog(templateId, pictureId, parent),
      words_(words),
      trimStart_(trimStart)
{
    // Replaces the template id as the help topic, so that template 216 opens the same topic as
    // 198.
    m_nIDHelp = IDH_CATEGORY_KEYWORDS;
}

void CBCategoryKeywordsDlg::OnOK()
{
    // Cleared first, so that a second run of the same object doesn't add to the words of the
    // first.
    categoryKeywords.clear();
    for (const CategoryWord& word : words_) {
        // The boxes are read straight from the window; they have no member variables in the data
        // exchange.
        if (::IsDlgButtonChecked(m_hWnd, word.control) != BST_CHECKED) continue;
        // A fresh zeroed buffer each round means a string that fails to load adds only its blank,
        // not the previous word again.
        char text[64] = {};
        ::LoadString(::GetModuleHandle(nullptr), word.string, text, sizeof text);
        // "Food" and "Travel" give " Food Travel", and the trim below makes it "Food Travel". With
        // nothing checked the text stays empty and the dialog still ends with IDOK.
        categoryKeywords += ' ';
        categoryKeywords += text;
    }
    if (trimStart_) categoryKeywords = TrimLeft(categoryKeywords);
    // Ends the dialog directly instead of calling the base OnOK, so no saving data exchange runs.
    EndDialog(IDOK);
}

CBGraphicCategoriesDlg::CBGraphicCategoriesDlg(CWnd* parent)
    : CBCategoryKeywordsDlg(IDD_GRAPHIC_CATEGORIES, IDB_GRAPHIC_CATEGORIES, GraphicCategoryWords(), true, parent)
{}

CBQuoteCategoriesDlg::CBQuoteCategoriesDlg(CWnd* parent)
    : CBCategoryKeywordsDlg(IDD_QUOTE_CATEGORIES, IDB_QUOTE_CATEGORIES, QuoteCategoryWords(), false, parent)
{}
