// Dialog templates, menus, accelerators and the string table of the program.

#include "ritmex/Resources.h"

#include "platform/win/Windows.h"
#include "ritmex/ResourceIds.h"
#include "ritmex/Texts.h"

namespace ritmex {

namespace {

// Describes the dialogs, menus, keys and strings in code and hands them to the window layer by
// name. RegisterRitmexResources runs the register functions; addDateFields and okCancelHelp append
// shared controls to a template, which must be complete before it is registered. Empty texts with
// an id are places for a running dialog to fill. Control ids count inside one dialog only, and
// some are reused: 1031 is Print in the day list, Credits in the About box and a level field in
// the report.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// CBS_DROPDOWN keeps an edit field, so the day can be typed as well as picked, and code reading it
// must expect arbitrary text. The month list uses CBS_DROPDOWNLIST and can only be picked from.
constexpr DWORD kDropDown = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
// LBS_SORT orders the rows by their text, so a row's index does not tell when it was added and can
// shift with the next insertion.
constexpr DWORD kSortedList = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// Without LBS_SORT the rows stay in the order they are added. The day list depends on this: sorted
// as text, a day 10 would come before a day 9.
constexpr DWORD kPlainList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// A bare bordered window without a title bar, so it offers the user no close button.
constexpr DWORD kPicturePopup = WS_POPUP | WS_BORDER;

// Month, day and year fields at row y, as the date and person dialogs share them.
void addDateFields(std::vector<DialogControl>& controls, int y, bool withDay)
{
    // Each label stands directly before its field, because its mnemonic (Alt+M here) moves the
    // focus to the next control that can take it. Keep the pairs together when adding fields.
    controls.push_back(LText("&Month", IDC_STATIC, 8, y, 36, 8));
    // The height of 120 takes in the dropped list, not just the closed field.
    controls.push_back(ComboBox(kMonthCombo, 8, y + 10, 40, 120, kDropList));
    // x is where the next field goes. With a day, Day stands at 54 and Year at 90; without one,
    // Year moves up to 54.
    int x = 54;
    if (withDay) {
        controls.push_back(LText("&Day", IDC_STATIC, x, y, 30, 8));
        controls.push_back(ComboBox(kDayCombo, x, y + 10, 30, 120, kDropDown));
        x += 36;
    }
    controls.push_back(LText("&Year", IDC_STATIC, x, y, 30, 8));
    controls.push_back(EditText(kYearEdit, x, y + 10, 30, 12));
}

// Appends a column of three buttons, each 14 high at steps of 18, so it takes 50 units: from y 6
// it ends at 56. Call it after any assignment to controls, which would throw the buttons away.
// Enter and Esc also arrive in a dialog as IDOK and IDCANCEL.
void okCancelHelp(std::vector<DialogControl>& controls, int x, int y, const char* ok = "OK",
                  const char* cancel = "Cancel", const char* help = "&Help")
{
    controls.push_back(DefPushButton(ok, IDOK, x, y, 44, 14));
    controls.push_back(PushButton(cancel, IDCANCEL, x, y + 18, 44, 14));
    controls.push_back(PushButton(help, IDHELP, x, y + 36, 44, 14));
}

void registerDateDialogs()
{
    // The message line runs under the buttons too, two lines high: the
    // longest message wraps once.
    DialogTemplate date{.caption = "Enter date", .x = 40, .y = 40, .cx = 190, .cy = 82};
    addDateFields(date.controls, 8, true);
    date.controls.push_back(LText("", kMessageLine, 8, 58, 176, 20));
    okCancelHelp(date.controls, 138, 6);
    RegisterDialog("IDD_DATE", date);

    // Uses the same ids as the date dialog for month, year and message, but has no kDayCombo, so
    // code serving both dialogs cannot count on a day field.
    DialogTemplate month{.caption = "Enter the month for copmatibility plot", .x = 40, .y = 40, .cx = 190, .cy = 82};
    addDateFields(month.controls, 8, false);
    month.controls.push_back(LText("", kMessageLine, 8, 58, 176, 20));
    okCancelHelp(month.controls, 138, 6);
    RegisterDialog("IDD_AFFIMONTH", month);
}

void registerPersonDialogs()
{
    DialogTemplate base{.caption = "Ritmex database", .x = 30, .y = 30, .cx = 200, .cy = 150};
    // Close sends IDOK and Cancel sends IDCANCEL, so the two ways out can be told apart. The
    // message line has its own id here, kBaseMessageLine, not the kMessageLine of the entry
    // dialogs.
    base.controls = {
        LText("Persons:", IDC_STATIC, 8, 6, 100, 8),
        ListBox(kPersonList, 8, 16, 124, 112, kSortedList),
        PushButton("&Edit", kBaseEdit, 144, 16, 48, 14),
        PushButton("&Add", kBaseAdd, 144, 34, 48, 14),
        PushButton("&Remove", kBaseRemove, 144, 52, 48, 14),
        DefPushButton("&Close", IDOK, 144, 78, 48, 14),
        PushButton("Cancel", IDCANCEL, 144, 96, 48, 14),
        PushButton("&Help", IDHELP, 144, 114, 48, 14),
        LText("", kBaseMessageLine, 8, 134, 184, 10),
    };
    RegisterDialog("IDD_BASE", base);

    // Ten units taller than the date dialog to make room for the name. The date fields therefore
    // start at y 34, and the message line at 68, just under the buttons, which end at 64.
    DialogTemplate person{.caption = "Enter personal data", .x = 40, .y = 40, .cx = 190, .cy = 92};
    person.controls.push_back(LText("&Name", IDC_STATIC, 8, 6, 60, 8));
    person.controls.push_back(EditText(kNameEdit, 8, 16, 120, 12));
    addDateFields(person.controls, 34, true);
    person.controls.push_back(LText("", kMessageLine, 8, 68, 176, 20));
    okCancelHelp(person.controls, 138, 14);
    RegisterDialog("IDD_PERSDATA", person);

    DialogTemplate select{.caption = "Select person", .x = 40, .y = 30, .cx = 190, .cy = 140};
    // This assignment replaces the whole list, so it has to come before okCancelHelp appends the
    // buttons.
    select.controls = {
        LText("", kSelectLine, 8, 6, 174, 10),
        ListBox(kPersonList, 8, 20, 124, 112, kSortedList),
    };
    okCancelHelp(select.controls, 138, 20);
    RegisterDialog("IDD_SELECT", select);
}

void registerReportDialogs()
{
    DialogTemplate report{.caption = "Biorhythm report", .x = 20, .y = 10, .cx = 260, .cy = 236};
    report.controls = {
        LText("Date of birth:", IDC_STATIC, 8, 6, 56, 8),
        LText("", kReportBirth, 66, 6, 70, 8),
        LText("Report date:", IDC_STATIC, 8, 16, 56, 8),
        LText("", kReportDate, 66, 16, 70, 8),
        LText("Lived days:", IDC_STATIC, 8, 26, 56, 8),
        LText("", kReportLived, 66, 26, 70, 8),
    };
    // Title i belongs to kReportFields[i]; reorder the two only together, or values would appear
    // under the wrong cycle.
    const char* groups[4] = {"Physical (length : 23 days)",
                             "Emotional (length : 28 days)",
                             "Intellectual (length : 33 days)",
                             "Intuitional (length : 38 days)"};
    for (int i = 0; i < 4; ++i) {
        // Boxes 42 high at steps of 46 start at 40, 86, 132 and 178. The last ends at 220, inside
        // the dialog's height of 236.
        const int y = 40 + 46 * i;
        const ReportFields& f = kReportFields[i];
        report.controls.push_back(GroupBox(groups[i], IDC_STATIC, 6, y, 248, 42));
        report.controls.push_back(LText("Day of cycle:", IDC_STATIC, 14, y + 12, 50, 8));
        report.controls.push_back(LText("", f.cycleDay, 66, y + 12, 24, 8));
        report.controls.push_back(LText("Level:", IDC_STATIC, 96, y + 12, 26, 8));
        report.controls.push_back(LText("", f.level, 124, y + 12, 36, 8));
        report.controls.push_back(LText("", f.phase, 14, y + 26, 170, 8));
        // Each button has its own id from the table (1019, 1023, 1028, 1033), so the id alone
        // tells which cycle was asked for.
        report.controls.push_back(PushButton(i == 0 ? "More... " : "More...", f.more, 196, y + 20, 50, 14));
    }
    // These two fit beside the dates, whose fields end at x 136, and above the first box at y 40.
    report.controls.push_back(DefPushButton("OK", IDOK, 150, 4, 44, 14));
    report.controls.push_back(PushButton("&Help", IDHELP, 200, 4, 44, 14));
    RegisterDialog("IDD_BREPORT", report);

    // Registered without controls: the template gives only the bordered frame, and what appears in
    // it has to come from the window's own code.
    RegisterDialog("IDD_BIOPICTURE",
                   DialogTemplate{.caption = "", .x = 0, .y = 0, .cx = 80, .cy = 60, .style = kPicturePopup});

    DialogTemplate compat{.caption = "Compatibility report", .x = 30, .y = 30, .cx = 200, .cy = 132};
    const char* titles[4] = {" Physical ", " Emmotional ", " Intellectual ", " Intuitional "};
    // As in the report, i ties a title to its row, here in kCompatFields. The boxes start at 6,
    // 36, 66 and 96, and the last ends at 122 of 132.
    for (int i = 0; i < 4; ++i) {
        const int y = 6 + 30 * i;
        compat.controls.push_back(GroupBox(titles[i], IDC_STATIC, 6, y, 136, 26));
        compat.controls.push_back(LText("", kCompatFields[i].percent, 14, y + 12, 40, 8));
        compat.controls.push_back(LText("", kCompatFields[i].band, 60, y + 12, 76, 8));
    }
    compat.controls.push_back(DefPushButton("OK", IDOK, 150, 10, 44, 14));
    compat.controls.push_back(PushButton("&Help", IDHELP, 150, 28, 44, 14));
    RegisterDialog("IDD_AREPORT", compat);

    DialogTemplate days{.caption = "Important days", .x = 60, .y = 20, .cx = 160, .cy = 150};
    // The list carries the id kPersonList although its rows are days, so code handling that id
    // must know which dialog it serves. The default button sends IDCLOSE, not IDOK, while Esc
    // still arrives as IDCANCEL.
    days.controls = {
        ListBox(kPersonList, 8, 8, 90, 134, kPlainList),
        PushButton("&Show", kDayListShow, 106, 8, 46, 14),
        PushButton("Print", kDayListPrint, 106, 26, 46, 14),
        PushButton("Help", IDHELP, 106, 44, 46, 14),
        DefPushButton("&Close", IDCLOSE, 106, 128, 46, 14),
    };
    RegisterDialog("IDD_BOGDATES", days);
}

void registerSettingsAndPrintDialogs()
{
    // Each pair of choices one above the other, so that every caption has
    // the width of its group.
    DialogTemplate config{.caption = "Configuration", .x = 40, .y = 30, .cx = 200, .cy = 150};
    // WS_GROUP on the first button of each pair starts a new group. An auto radio button clears
    // the others in its group, so without the flag choosing Thick lines would clear the choice
    // between Color and Mono. The check box carries it too, which ends the last pair.
    config.controls = {
        GroupBox("Display", IDC_STATIC, 6, 4, 134, 38),
        AutoRadioButton("&Color", kConfigColor, 14, 16, 120, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("&Mono", kConfigMono, 14, 28, 120, 10),
        GroupBox("Lines", IDC_STATIC, 6, 46, 134, 38),
        AutoRadioButton("&Normal lines", kConfigNormal, 14, 58, 120, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("&Thick lines", kConfigThick, 14, 70, 120, 10),
        GroupBox("Background", IDC_STATIC, 6, 88, 134, 38),
        AutoRadioButton("&White background", kConfigWhite, 14, 100, 120, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Gra&y background", kConfigGray, 14, 112, 120, 10),
        AutoCheckBox("&Grid", kConfigGrid, 14, 134, 50, 10, WS_GROUP | WS_TABSTOP),
    };
    okCancelHelp(config.controls, 148, 8);
    RegisterDialog("IDD_CONFIG", config);

    DialogTemplate layout{.caption = "Printing Biorhythm cycles", .x = 40, .y = 30, .cx = 190, .cy = 76};
    // WS_GROUP stands on the first button only, so the four exclude one another. In IDD_CONFIG the
    // ids 1034 and 1035 are kConfigMono and kConfigColor; here they mean the first two print
    // choices.
    layout.controls = {
        GroupBox("Print", IDC_STATIC, 6, 4, 126, 66),
        AutoRadioButton("All cycles on one", 1034, 14, 16, 110, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Separate cycles", 1035, 14, 28, 110, 10),
        AutoRadioButton("Cycles for ", 1060, 14, 40, 110, 10),
        AutoRadioButton("Detailed report", 1062, 14, 52, 110, 10),
    };
    okCancelHelp(layout.controls, 140, 6, "&Go !", "&Cancel", "&Help");
    RegisterDialog("IDD_BIOPRINT", layout);

    // States its style in full instead of taking the template's default. WS_VISIBLE shows the box
    // as soon as it is created, with no separate call to show it. The text has an id, so it can be
    // changed while the box is up.
    RegisterDialog("IDD_PRINT",
                   DialogTemplate{.caption = "Printing...",
                                  .x = 60,
                                  .y = 60,
                                  .cx = 150,
                                  .cy = 50,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                  .controls = {CText("Press Cancel to abort printing", kAbortText, 6, 8, 138, 10),
                                               DefPushButton("Cancel", IDCANCEL, 53, 28, 44, 14)}});
}

void registerSmallBoxes()
{
    RegisterDialog("IDD_STARTABOUT",
                   DialogTemplate{.caption = "", .x = 0, .y = 0, .cx = 100, .cy = 60, .style = kPicturePopup});
    // The button row is centred: 46 units are free on the left, and on the right 216 - (120 + 50)
    // = 46 as well.
    RegisterDialog("IDD_ABOUTR",
                   // As wide as the logo, with room for the buttons under it.
                   DialogTemplate{.caption = "About",
                                  .x = 20,
                                  .y = 20,
                                  .cx = 216,
                                  .cy = 158,
                                  .controls = {DefPushButton("OK", IDOK, 46, 138, 50, 14),
                                               PushButton("Credits", kCredits, 120, 138, 50, 14)}});
    // Yes is IDOK and the default button, No is IDCANCEL, so Enter agrees to quit and Esc stays in
    // the program.
    RegisterDialog("IDD_ASKQUIT",
                   DialogTemplate{.caption = "Quit Ritmex",
                                  .x = 20,
                                  .y = 20,
                                  .cx = 160,
                                  .cy = 110,
                                  .controls = {DefPushButton("&Yes", IDOK, 24, 90, 50, 14),
                                               PushButton("&No !", IDCANCEL, 86, 90, 50, 14)}});
    RegisterDialog(
        "IDD_CREDITS",
        DialogTemplate{
            .caption = "Credits",
            .x = 30,
            .y = 30,
            .cx = 240,
            .cy = 84,
            .controls = {CText("Ritmex", IDC_STATIC, 6, 8, 228, 10),
                         CText("Biorhythms of body, feelings, mind and intuition", IDC_STATIC, 6, 22, 228, 10),
                         CText("Pictures and sounds drawn and made by the program itself", IDC_STATIC, 6, 36, 228, 10),
                         DefPushButton("OK", IDOK, 95, 62, 50, 14)}});
}

void registerMenus()
{
    // The "Ctrl+C" here is label text; the key itself works through BIO_ACCELERATOR, so change
    // both together. Letters marked with & should differ within one popup: Intuitional takes t
    // because Intellectual has I, and Bad Days takes d because Back has B.
    RegisterMenu("IDM_BIOMENU",
                 {Popup("&File",
                        {MenuItem("&Edit Base...", kCmdEditBase),
                         MenuItem("&Configuration...", kCmdConfiguration),
                         Separator(),
                         MenuItem("&Print...", kCmdPrint),
                         Separator(),
                         MenuItem("E&xit", kCmdExit)}),
                  Popup("&Edit", {MenuItem("&Copy   Ctrl+C", kCmdCopy)}),
                  Popup("Date Of &Birth",
                        {Popup("Bio&rhythm",
                               {MenuItem("&Direct...", kCmdBirthDirect), MenuItem("From &Base...", kCmdBirthFromBase)}),
                         Popup("&Compatibility",
                               {MenuItem("Person &1 - Direct...", kCmdPerson1Direct),
                                MenuItem("Person 1 - &Base...", kCmdPerson1Base),
                                Separator(),
                                MenuItem("Person &2 - Direct...", kCmdPerson2Direct),
                                MenuItem("&Person 2 - Base...", kCmdPerson2Base)})}),
                  Popup("Report &Dates",
                        {MenuItem("&Today", kCmdToday),
                         MenuItem("&Other Date...", kCmdOtherDate),
                         Separator(),
                         MenuItem("&Compatibility Month...", kCmdCompatMonth)}),
                  Popup("Bio&rhythm",
                        {MenuItem("&Report...", kCmdBioReport),
                         Separator(),
                         Popup("&Toggle...",
                               {MenuItem("&Physical Cycle", kCmdTogglePhysical),
                                MenuItem("&Emotional Cycle", kCmdToggleEmotional),
                                MenuItem("&Intellectual Cycle", kCmdToggleIntellectual),
                                MenuItem("In&tuitional Cycle", kCmdToggleIntuitional)}),
                         MenuItem("&All Cycles", kCmdAllCycles),
                         Separator(),
                         MenuItem("&Back", kCmdBack),
                         MenuItem("&Forward", kCmdForward),
                         Separator(),
                         MenuItem("&Good Days", kCmdGoodDays),
                         MenuItem("Ba&d Days", kCmdBadDays)}),
                  Popup("&Compatibility",
                        {MenuItem("&Report...", kCmdCompatReport),
                         Separator(),
                         MenuItem("&Bar Chart", kCmdBarChart),
                         Separator(),
                         MenuItem("&Physical Cycles", kCmdComparePhysical),
                         MenuItem("&Emotional Cycles", kCmdCompareEmotional),
                         MenuItem("&Intellectual Cycles", kCmdCompareIntellectual),
                         MenuItem("In&tuitional Cycles", kCmdCompareIntuitional)}),
                  Popup("&Help",
                        {MenuItem("&Keys", kCmdHelpKeys),
                         MenuItem("&Contents", kCmdHelpContents),
                         MenuItem("&Search", kCmdHelpSearch),
                         Separator(),
                         MenuItem("&About", kCmdAbout)})});

    // A context menu is shown from a popup, not from a menu bar, so the items sit inside a single
    // popup at position 0. The toggles and Copy send ids of their own, 40050 to 40054, not those
    // of the menu bar, so a new command handler has to cover both sets.
    RegisterMenu("IDM_POPUP",
                 {Popup("Chart",
                        {MenuItem("Toggle &Physial", kCmdPopupPhysical),
                         MenuItem("Toggle Emotional", kCmdPopupEmotional),
                         MenuItem("Toggle Intellectual", kCmdPopupIntellectual),
                         MenuItem("Toggle Intuitional", kCmdPopupIntuitional),
                         Separator(),
                         MenuItem("Copy", kCmdPopupCopy),
                         Separator(),
                         MenuItem("Properties", kCmdProperties)})});
}

void registerAccelerators()
{
    // The keys send the same ids as the menu items, so a key and its menu item are one command to
    // the receiver. F4, F5 and F6 stand for the From Base variants, not the Direct ones.
    const std::pair<WORD, int> keys[] = {
        {VK_F1, kCmdHelpContents},
        {VK_F2, kCmdEditBase},
        {VK_F3, kCmdPrint},
        {VK_F4, kCmdBirthFromBase},
        {VK_F5, kCmdPerson1Base},
        {VK_F6, kCmdPerson2Base},
        {VK_F7, kCmdAllCycles},
        {VK_F8, kCmdBarChart},
        {VK_F9, kCmdBack},
        {VK_F10, kCmdForward},
        {VK_F11, kCmdBioReport},
        {VK_F12, kCmdCompatReport},
    };
    // With FVIRTKEY the 'C' is the code of the key, not a character, so Caps Lock makes no
    // difference. The loop adds the twelve function keys, which makes thirteen entries.
    std::vector<ACCEL> table{{FVIRTKEY | FCONTROL, WORD('C'), WORD(kCmdCopy)}};
    // The cast is required, since braces refuse to narrow an int variable to WORD. The command
    // ids, 40054 at the highest, fit its 16 bits.
    for (const auto& [key, command] : keys) table.push_back(ACCEL{FVIRTKEY, key, WORD(command)});
    RegisterAccelerators("BIO_ACCELERATOR", table);
}

}  // namespace

void RegisterRitmexResources()
{
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call made from within it returns at once. If a step throws,
    // the flag stays set and a later call does not try again. No lock guards it, so keep the calls
    // on one thread.
    registered = true;
    registerDateDialogs();
    registerPersonDialogs();
    registerReportDialogs();
    registerSettingsAndPrintDialogs();
    registerSmallBoxes();
    registerMenus();
    registerAccelerators();
    // The ids come with the texts from StringTable(), so a new string needs an entry there and no
    // change here.
    for (const auto& [id, text] : StringTable()) RegisterString(UINT(id), text);
    RegisterRitmexPictures();
    RegisterRitmexSounds();
    RegisterRitmexHelp();
}

}  // namespace ritmex
