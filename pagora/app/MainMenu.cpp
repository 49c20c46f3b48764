// The main menu as the program shows it, each entry with its prompt string,
// and the keys of the main accelerator table.

#include "pagora/app/MainMenu.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/PubDoc.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/win/Windows.h"

#include <utility>
#include <vector>

namespace {

// An entry of the menu's table: a command with its prompt, a separator, or a
// popup with its entries.
struct Entry {
    // In the text, & marks the mnemonic letter, and what follows a tab is the shortcut shown at
    // the right. That shortcut is only a label; the key itself works through Accelerators.
    std::string text;
    // 0 for a separator and for a popup, so a real command needs another id: Build would turn a
    // command with id 0 into a separator.
    UINT id = 0;
    std::string prompt;
    // Read only when popup is set. The entries can hold popups of their own, as Insert Into Text
    // does with Separator Line.
    std::vector<Entry> items;
    bool popup = false;
};

// The helpers fill Entry by position, so a field added or moved in the struct must be matched here
// and in Sub. A command leaves items empty and popup false, which sends it to Build's last branch.
Entry Cmd(std::string text, UINT id, std::string prompt)
{
    return {std::move(text), id, std::move(prompt)};
}
// An Entry with every default: popup false and id 0, the pair of values Build reads as a
// separator.
Entry Line()
{
    return {};
}
// A popup has neither command id nor prompt, so no string is registered for the popup itself, only
// for the commands inside it. The entries are taken by value and moved in, which saves another
// copy of a whole subtree.
Entry Sub(std::string text, std::vector<Entry> items)
{
    return {std::move(text), 0, {}, std::move(items), true};
}

using PromptList = std::vector<std::pair<UINT, std::string>>;

// The menu template of the table; each command's prompt is added to `prompts`.
std::vector<MenuTemplateItem> Build(const std::vector<Entry>& entries, PromptList& prompts)
{
    // Works through the table in order and depth first. The prompts list is shared by all levels
    // of the recursion, so it ends up flat and in menu order while the items keep their nesting:
    // for Edit, the three Find/Replace prompts land between Duplicate's and Select All's.
    std::vector<MenuTemplateItem> items;
    for (const Entry& e : entries) {
        // Must come before the id test: a popup has id 0 as well and would otherwise become a
        // separator and lose its entries.
        if (e.popup) {
            items.push_back(Popup(e.text, Build(e.items, prompts)));
        } else if (e.id == 0) {
            items.push_back(Separator());
        } else {
            if (!e.prompt.empty()) prompts.emplace_back(e.id, e.prompt);
            items.push_back(MenuItem(e.text, e.id));
        }
    }
    return items;
}

// The ten paragraph styles (Alt+1 ... Alt+0) and Revert to Default.
std::vector<Entry> StyleEntries()
{
    // The index ties things together: text i here, name i below, command 32992 + i, and the Alt
    // key that the loop in Accelerators gives that command. Inserting or reordering a style shifts
    // all four. The mnemonics in this popup (B, M, E, A, S, U, O, D, Q, C, and R for Revert) are
    // all different, so one key picks one entry; a new style needs a letter not yet taken.
    const char* styles[] = {"&Billboard\tAlt+1",
                            "&Masthead\tAlt+2",
                            "H&eadline #1\tAlt+3",
                            "He&adline #2\tAlt+4",
                            "&Subhead #1\tAlt+5",
                            "S&ubhead #2\tAlt+6",
                            "B&ody Copy #1\tAlt+7",
                            "Bo&dy Copy #2\tAlt+8",
                            "&Quotes\tAlt+9",
                            "&Captions\tAlt+0"};
    // The same ten styles as they read in the prompts, without mnemonic, number sign or shortcut:
    // "Headline #1" becomes "Headline 1", and "Quotes" becomes "Quote". This array must stay as
    // long as the one above, because the loop indexes both with the same i.
    const char* styleNames[] = {"Billboard",
                                "Masthead",
                                "Headline 1",
                                "Headline 2",
                                "Subhead 1",
                                "Subhead 2",
                                "Body Copy 1",
                                "Body Copy 2",
                                "Quote",
                                "Caption"};
    std::vector<Entry> styleItems;
    // For i = 2 this gives "H&eadline #1", command 32994 and the prompt "Apply Headline 1 style to
    // the selected paragraph(s)". The prompt has no newline, so these commands have no tool tip
    // part. The ids run from 32992 to 33001 and must stay consecutive.
    for (int i = 0; i < 10; ++i)
        styleItems.push_back(Cmd(
            styles[i], UINT(32992 + i), std::string("Apply ") + styleNames[i] + " style to the selected paragraph(s)"));
    styleItems.push_back(Line());
    // Not part of the run above: its id is 33007, it has no Alt key, and its prompt does carry a
    // tool tip.
    styleItems.push_back(Cmd("&Revert to Default",
                             33007,
                             "Restores Style Set default settings to the selected paragraph\nRevert to Default"));
    return styleItems;
}

// The tints 100% down to 10%.
std::vector<Entry> TintEntries()
{
    std::vector<Entry> tints;
    // The mnemonics are the digits 0, 9, 8 and so on down to 1, all different: 100% answers to its
    // last 0, because 10% takes the 1.
    const char* tintTexts[] = {"10&0%", "&90%", "&80%", "&70%", "&60%", "&50%", "&40%", "&30%", "&20%", "&10%"};
    for (int i = 0; i < 10; ++i) {
        // The number is worked out from the index and must agree with the text in tintTexts: i = 3
        // gives 100 - 30 = 70%, which goes with "&70%" and command 32904.
        const std::string percent = std::to_string(100 - 10 * i) + "%";
        // The ids run from 32901 for 100% to 32910 for 10%, so the percentage falls as the id
        // rises.
        tints.push_back(Cmd(tintTexts[i], UINT(32901 + i), "Tint a graphic " + percent + "\nShade " + percent));
    }
    return tints;
}

// The main menu: every popup with its entries and each command's prompt, the
// status-bar text and, after a newline, the tool tip.
std::vector<Entry> MainMenuTable()
{
    // The order of the top-level popups matters outside this function: CMainFrame::OnInitMenuPopup
    // picks Edit, View, Text, Objects and Tools by position (1, 2, 3, 4 and 6). Draw a Line and
    // Draw a Box are plain commands here so that CMainFrame::OnCreate can find them by id and swap
    // in the style popups. The Order and Rotate entries write out the ids that LayoutActions.h
    // names, such as 32846 for ID_ORDER_BRING_FORWARD, so a changed id has to change in both
    // places, and in Accelerators where the command has a key.
    return {
        Sub("&File",
            {
                Cmd("&New...\tCtrl+N", ID_FILE_NEW, "Close the active document and start a new document\nNew Document"),
                Cmd("&Open...\tCtrl+O", ID_FILE_OPEN, "Open an existing document\nOpen"),
                Cmd("&Save\tCtrl+S", ID_FILE_SAVE, "Save your document\nSave"),
                Cmd("Save &As...", ID_FILE_SAVE_AS, "Save your document with a new name\nSave As"),
                Cmd("&Revert to Saved",
                    ID_FILE_REVERT,
                    "Revert to the previously saved version of your document\nRevert to Saved"),
                Line(),
                Cmd("Select TWAIN Sour&ce...",
                    ID_TWAIN_SELECT,
                    "Select a TWAIN compliant source device\nSelect TWAIN device"),
                Cmd("Ac&quire Image...",
                    ID_TWAIN_ACQUIRE,
                    "Get an image from a TWAIN compliant device\nGet TWAIN image"),
                Line(),
                Cmd("&Print...\tCtrl+P", ID_FILE_PRINT, "Print your document\nPrint"),
                Cmd("Print Pre&view", ID_FILE_PRINT_PREVIEW, "Preview document as it will be printed\nPrint Preview"),
                Cmd("P&rint Setup...", ID_FILE_PRINT_SETUP_CMD, "Change the printer and printing options\nPrint Setup"),
                Line(),
                Cmd("Sen&d...", ID_FILE_SEND_MAIL, "Send your document through Electronic Mail\nSend Mail"),
                Line(),
                Cmd("Pre&ferences...", ID_PREFERENCES, "Change preferences\nPreferences"),
                Line(),
                Cmd("Recent File", ID_FILE_MRU_FILE1, "Open this document"),
                Line(),
                Cmd("E&xit", ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"),
            }),
        Sub("&Edit",
            {
                Cmd("&Undo\tCtrl+Z", ID_EDIT_UNDO, "Undo the last action\nUndo"),
                Line(),
                Cmd("Cu&t\tCtrl+X", 57635, "Cuts the selection and puts it on the clipboard\nCut"),
                Cmd("&Copy\tCtrl+C", 57634, "Copies the selection and puts it on the clipboard\nCopy"),
                Cmd("&Paste\tCtrl+V", 57637, "Pastes item(s) from the clipboard\nPaste"),
                Cmd("&Delete\tDel", 32779, "Deletes the selected object(s)\nDelete"),
                Line(),
                Cmd("&Modify\tEnter", 32865, "Modifies the selected object\nModify"),
                Cmd("Dupl&icate\tCtrl+D", 32780, "Duplicates the selected object(s)\nDuplicate"),
                Line(),
                Sub("&Find/Replace",
                    {Cmd("&Current Story...\tCtrl+F", 33014, "Find and replace text in the current story\n"),
                     Cmd("&Entire Document...", 33015, "Find and replace text in the entire dicument\n"),
                     Cmd("&Selected Text...", 33016, "Find and replace text in the current text selection\n")}),
                Line(),
                Cmd("Select &All\tCtrl+A", 57642, "Selects all text in the active text box\nSelect All"),
            }),
        Sub("&View",
            {
                Sub("&Double Page",
                    {Cmd("Two Adjacent Page&s\tCtrl+7", 32864, "View a two-page spread\nDouble Page Joined"),
                     Cmd("Two Se&parate Pages\tCtrl+8", 32862, "View two independent pages\nDouble Page Separated")}),
                Cmd("&Single Page\tCtrl+5", 32784, "View one page\nSingle Page"),
                Cmd("Page &Width\tCtrl+6", 32785, "View the full screen width of your page\nPage Width"),
                Cmd("&100%\tCtrl+1", 32786, "View your page in its actual size\nActual Size"),
                Cmd("1&50%\tCtrl+3", 32787, "View 150% of actual size\n150%"),
                Cmd("&200%\tCtrl+2", 32863, "View 200% of actual size\nMagnified to 200%"),
                Cmd("&400%\tCtrl+4", 32985, "View 400% of actual size\n400%"),
                Line(),
                Cmd("G&uides", 32793, "Toggle on/off Guides\nGuides"),
                Cmd("Printable &Area", 33013, "Toggle on/off Printable Area\nPrintable Area"),
                Cmd("S&nap To Guides\tCtrl+L", 32791, "Toggle on/off the Snap-to Guides feature\nSnap To Guides"),
                Line(),
                Cmd("&Text Toolbar", ID_VIEW_TEXT_TOOLBAR, "Toggle on/off the text toolbar\nText Toolbar"),
                Cmd("&Object Toolbar", ID_VIEW_OBJECT_TOOLBAR, "Toggle on/off the Object Toolbar\nObject Toolbar"),
                Cmd("&Rulers", ID_VIEW_RULERS, "Toggle on/off the rulers\nRulers"),
                Line(),
                Cmd("&Go To Page...\tCtrl+G", 32892, "Jump to a specified page\nGo To Page"),
            }),
        Sub("&Text",
            {
                Cmd("&Font...\tCtrl+T", 32771, "Change the appearance of selected text\nText Settings"),
                Cmd("&Paragraph...",
                    32867,
                    "Change the appearance, indents and tabs of selected paragraph(s)\nParagraph Settings"),
                Cmd("&Tabs...", 32800, "Set tabs for your document\nTabs"),
                Line(),
                Sub("&Style", StyleEntries()),
                Sub("&Drop Cap",
                    {Cmd("Drop &2 lines",
                         32882,
                         "Formats the first letter of the paragraph as a 2-line Drop Cap\nSmall Dropcap"),
                     Cmd("Drop &3 lines",
                         32883,
                         "Formats the first letter of the paragraph as a 3-line Drop Cap\nMedium Dropcap"),
                     Cmd("Drop &4 lines",
                         32884,
                         "Formats the first letter of the paragraph as a 4-line Drop Cap\nLarge Dropcap"),
                     Cmd("&None", 33008, "Removes a Drop Cap and restores font settings\nNo Drop Cap")}),
                Sub("&Bulleted List",
                    {Cmd("&Circle", 32886, "Inserts a bullet in the shape of a circle\nCircle Bullet"),
                     Cmd("&Square", 32887, "Inserts a bullet in the shape of a square\nSquare Bullet"),
                     Cmd("&Diamond", 32888, "Inserts a bullet in the shape of a diamond\nDiamond Bullet"),
                     Cmd("&None", 33017, "Removes the bullet\n")}),
                Sub("&Insert Into Text",
                    {Cmd("&Page #", 32894, "Inserts a page number\nInsert Page #"),
                     Cmd("&Date", 32895, "Inserts the current date\nInsert Date"),
                     Cmd("&Symbol...", 32805, "Inserts a special character\nSymbols"),
                     Sub("Separator &Line",
                         {Cmd("&Thin",
                              32889,
                              "Inserts a thin horizontal line that 'floats' with the paragraph\nThin Rule"),
                          Cmd("&Medium",
                              32890,
                              "Inserts a medium horizontal line that 'floats' with the paragraph\nMedium Rule"),
                          Cmd("T&hick",
                              32891,
                              "Inserts a thick horizontal line that 'floats' with the paragraph\nThick Rule")})}),
                Line(),
                Cmd("I&mport Text...", 32917, "Insert text from another file\nImport Text"),
                Cmd("&Quotarium...", 32893, "Insert a quotation from the Quotarium\nQuotarium"),
                Line(),
                Cmd("&Exit Text Editing\tCtrl+E", 32896, "Exit text editing mode\nExit Text Editing"),
            }),
        Sub("&Objects",
            {
                Sub("Add &Graphic",
                    {Cmd("&Square Graphic...", 32842, "Add a square graphic\nAdd Square Graphic"),
                     Cmd("&Row Graphic...", 32844, "Add a row graphic\nAdd Row Graphic"),
                     Cmd("&Column Graphic...", 32843, "Add a column graphic\nAdd Column Graphic"),
                     Cmd("&Any Graphic Shape...",
                         32897,
                         "Add a graphic (any shape: square, row, column)\nAll Graphic Shapes")}),
                Cmd("Add &Text Box", 32808, "Use this tool to draw out a text box\nText Box Drawing Tool"),
                Cmd("Draw a &Line", ID_DRAW_LINE, "Use this tool to draw out a line\nDraw a Line tool"),
                Cmd("Draw a &Box", ID_DRAW_BOX, "Use this tool to draw out a box\nDraw a Box tool"),
                Cmd("&Import Image...", 32859, "Imports an image from another file\nImport Image"),
                Line(),
                Sub("&Color",
                    {Cmd("Color &Object", 32924, "Change the color of the selected object\nColor Object"),
                     Cmd("Color &Behind Object",
                         32923,
                         "Change the color behind the selected object\nColor Behind Object"),
                     Cmd("Color Object &Frame", 32922, "Change the color of a frame\nColor Object Frame")}),
                Sub("T&int", TintEntries()),
                Line(),
                Sub("&Order",
                    {Cmd("&Bring Forward\tCtrl+'+'",
                         32846,
                         "Bring the selected object one level forward\nBring Forward"),
                     Cmd("Bring To &Front", 32845, "Bring the selected object to the front\nBring to Front"),
                     Cmd("&Send Backward\tCtrl+'-'",
                         32847,
                         "Send the selected object one level backward\nSend Backward"),
                     Cmd("Send to Bac&k", 32848, "Send the selected object to the back\nSend To Back")}),
                Sub("&Rotate",
                    {Cmd("&Left 90\xC2\xB0", 32854, "Rotate the selected object to the left 90 degrees\nRotate Left"),
                     Cmd("&Right 90\xC2\xB0",
                         32852,
                         "Rotate the selected object to the right 90 degrees\nRotate Right")}),
                Sub("&Flip",
                    {Cmd("&Horizontal", 32849, "Flip the selected object horizontally\nFlip Horizontal"),
                     Cmd("&Vertical", 32850, "Flip the selected object vertically\nFlip Vertical"),
                     Cmd("&Both", 32851, "Flip the selected object horizontally && vertically\nFlip both")}),
                Line(),
                Cmd("&Align...", 32911, "Align multiple selected objects to a common edge\nAlign"),
                Cmd("Scal&e...", 32940, "Resize the selected object\nScale"),
                Cmd("Fra&me...", 32912, "Add or modify a frame for the selected object\nFrame"),
                Cmd("Text Aro&und Graphic...",
                    32813,
                    "Wrap text around graphic, or overlay text on graphic\nText Around Graphic"),
                Cmd("Object &Position...\tCtrl+R",
                    32815,
                    "Adjust the position && size of the selected object\nObject Position"),
            }),
        Sub("&Document",
            {
                Cmd("&Add Page...", 32817, "Insert a new page after the current page\nAdd New Page"),
                Cmd("&Delete Page...", 32821, "Delete the current page or specified range of pages\nDelete Page"),
                Line(),
                Cmd("Insert &Header...",
                    ID_INSERT_REMOVE_HEADER,
                    "Insert or remove headers in your document\nInsert/Remove Header"),
                Cmd("Insert &Footer...",
                    ID_INSERT_REMOVE_FOOTER,
                    "Insert or remove footers in your document\nInsert/Remove Footer"),
                Line(),
                Cmd("&Connect Text Boxes", 32915, "Use this tool to connect text boxes\nConnect Text Boxes Tool"),
                Cmd("Disconnect Te&xt Boxes",
                    32916,
                    "Use this tool to disconnect text boxes\nDisconnect Text Boxes Tool"),
                Line(),
                Cmd("Change &Style Set...",
                    ID_CHANGE_STYLE_SET,
                    "Change the Style Set of your document\nChange Style Set"),
                Cmd("D&escription...", ID_DESCRIPTION, "Add a description to the document\nDescription"),
                Cmd("&Word Count...\tCtrl+W",
                    32836,
                    "Displays the word count of your selected text or stories\nWord Count"),
            }),
        Sub("Too&ls",
            {
                Sub("&Spell Check",
                    {Cmd("&Current Story...\tCtrl+K", 33010, "Check the spelling of your current story\n"),
                     Cmd("&Entire Document...", 33011, "Check the spelling of your entire document\n"),
                     Cmd("&Selected Text...", 33012, "Check the spelling of the current text selection\n")}),
                Cmd("&Thesaurus...\tCtrl+J", 32982, "Find a synonym for the selected word\nThesaurus"),
                Cmd("&Hyphenation", 32991, "Option to hyphenate your story or document"),
            }),
        Sub("&Help",
            {
                Cmd("&Help Contents", ID_HELP_INDEX, "Displays the Contents of the Onscreen Help File\nHelp Contents"),
                Cmd("&Search for Help On...", ID_SEARCH_HELP, "Search for Help on a specific topic\nSearch for Help"),
                Cmd("&How to Use Help", ID_HELP_USING, "Help using Help\nHow to Use Help"),
                Line(),
                Cmd("&QuickStart Demos", ID_QUICKSTART_DEMOS, "View instructional demos\nQuickStart Demos"),
                Cmd("View &Easy Steps", ID_VIEW_EASY_STEPS, "View Easy Steps"),
                Line(),
                Cmd("Access the &Internet", ID_ACCESS_INTERNET, "Access the Internet"),
                Line(),
                Cmd("&About Nesbrik...", ID_APP_ABOUT, "About Nesbrik\nAbout Nesbrik"),
            }),
    };
}

ACCEL Key(BYTE flags, WORD key, WORD command)
{
    // FVIRTKEY is added for each key because the Ctrl and Shift flags are meant for virtual-key
    // entries; without it the key would be read as a character code. For letters and digits the
    // virtual-key code equals the character code of the capital letter or digit, so 'N' works
    // while 'n' would name a different key.
    return ACCEL{BYTE(flags | FVIRTKEY), key, command};
}

// These are the keys that work, as against the shortcut labels in the menu texts, so a changed
// shortcut has to be changed in both. Del and Enter are shown beside Delete and Modify but have no
// entry here; an entry would turn those keystrokes into commands before the focused window saw
// them, even while text is being typed.
std::vector<ACCEL> Accelerators()
{
    std::vector<ACCEL> keys = {
        Key(FCONTROL, 'N', ID_FILE_NEW),     Key(FCONTROL, 'O', ID_FILE_OPEN), Key(FCONTROL, 'S', ID_FILE_SAVE),
        Key(FCONTROL, 'P', ID_FILE_PRINT),   Key(FCONTROL, 'Z', ID_EDIT_UNDO), Key(FCONTROL, 'X', 57635),
        Key(FSHIFT, VK_DELETE, 57635),       Key(FCONTROL, 'C', 57634),        Key(FCONTROL, VK_INSERT, 57634),
        Key(FCONTROL, 'V', 57637),           Key(FSHIFT, VK_INSERT, 57637),    Key(FCONTROL, 'D', 32780),
        Key(FCONTROL, 'F', 33014),           Key(FCONTROL, 'A', 57642),        Key(FCONTROL, '7', 32864),
        Key(FCONTROL, '8', 32862),           Key(FCONTROL, '5', 32784),        Key(FCONTROL, '6', 32785),
        Key(FCONTROL, '1', 32786),           Key(FCONTROL, '3', 32787),        Key(FCONTROL, '2', 32863),
        Key(FCONTROL, '4', 32985),           Key(FCONTROL, 'L', 32791),        Key(FCONTROL, 'G', 32892),
        Key(FCONTROL, 'T', 32771),           Key(FCONTROL, 'E', 32896),        Key(FCONTROL, 'B', 32925),
        Key(FCONTROL, 'I', 32926),           Key(FCONTROL, 'U', 32927),        Key(FCONTROL, VK_ADD, 32846),
        Key(FCONTROL, VK_SUBTRACT, 32847),   Key(FCONTROL, 'R', 32815),        Key(FCONTROL, 'W', 32836),
        Key(FCONTROL, 'K', 33010),           Key(FCONTROL, 'J', 32982),        Key(0, VK_F1, ID_HELP),
        Key(FSHIFT, VK_F1, ID_CONTEXT_HELP),
    };
    // Alt+1 to Alt+9 and then Alt+0 for the ten styles: i = 0 gives '1' and 32992, i = 8 gives '9'
    // and 33000, and at i = 9 the remainder wraps 10 round to '0', with 33001. The ids match those
    // of StyleEntries, whose texts show the same keys.
    for (int i = 0; i < 10; ++i) keys.push_back(Key(FALT, WORD('0' + (i + 1) % 10), WORD(32992 + i)));
    return keys;
}

}  // namespace

// Registers the menu, the keys and the prompts by id: menu and keys both under IDR_MAINFRAME, the
// single id from which an MFC frame loads its resources, and each prompt under its own command id,
// where the frame looks for the text of a highlighted command. It has to run before the main frame
// loads its menu and keys.
void RegisterMainMenu()
{
    // Filled in two stages, by Build and then by the lines for commands outside the menu, and
    // registered only at the end, so that one loop covers both.
    PromptList prompts;
    RegisterMenu(IDR_MAINFRAME, Build(MainMenuTable(), prompts));
    RegisterAccelerators(IDR_MAINFRAME, Accelerators());
    // The prompts of the commands without a menu entry.
    prompts.emplace_back(32814, "Use this tool to select an object\nSelection Tool");
    // Four ids with one text: whichever of them is looked up, the same prompt comes back.
    for (UINT id : {1079u, 1082u, 1083u, 1085u})
        prompts.emplace_back(id, "Scroll pages by clicking arrows\nPage Turner");
    prompts.emplace_back(32818, "Copies the selected page to the clipboard\nCopy Page");
    prompts.emplace_back(32819, "Pastes the page from the clipboard\nPaste Page");
    prompts.emplace_back(32937, "Use this tool to add Special Effects Text\nAdd Special Effects Text");
    // No newline and so no tool tip part, unlike the prompts around it.
    prompts.emplace_back(32989, "Create Guides");
    prompts.emplace_back(57856, "Inserts a new object\nAdd OLE Object");
    // F1 sends this command and Shift+F1 the next one; neither is in the menu table, so Build has
    // not added their prompts.
    prompts.emplace_back(ID_HELP, "Display help for current task or command\nHelp");
    prompts.emplace_back(ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows\nHelp");
    // Has to come last, since a prompt added after this loop would not be registered. The text is
    // passed on whole, with its newline.
    for (const auto& [id, text] : prompts) RegisterString(id, text);
}
