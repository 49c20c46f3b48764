#pragma once
// Numbers and names the windows, dialogs and resources share: command ids of
// the menus, accelerators, toolbar and popup menu; control ids of the dialogs;
// help contexts; private messages.

namespace ritmex {

// Commands.
enum Command : int {
    kCmdAbout = 40001,
    kCmdEditBase = 40002,
    kCmdPrint = 40003,
    kCmdExit = 40006,
    kCmdBirthDirect = 40007,
    kCmdBirthFromBase = 40008,
    kCmdPerson1Direct = 40011,
    kCmdPerson1Base = 40012,
    kCmdPerson2Direct = 40013,
    kCmdPerson2Base = 40014,
    kCmdToday = 40015,
    kCmdOtherDate = 40016,
    kCmdBioReport = 40017,
    kCmdTogglePhysical = 40019,
    kCmdToggleEmotional = 40020,
    kCmdToggleIntellectual = 40021,
    kCmdAllCycles = 40022,
    kCmdCompatReport = 40023,
    kCmdBarChart = 40024,
    kCmdComparePhysical = 40025,
    kCmdCompareEmotional = 40026,
    kCmdCompareIntellectual = 40027,
    kCmdHelpContents = 40028,
    kCmdHelpSearch = 40029,
    kCmdHelpKeys = 40031,
    kCmdToggleIntuitional = 40032,
    kCmdCompareIntuitional = 40035,
    kCmdBack = 40036,
    kCmdForward = 40037,
    kCmdConfiguration = 40038,
    kCmdCompatMonth = 40039,
    kCmdCopy = 40042,
    kCmdGoodDays = 40043,
    kCmdBadDays = 40044,
    kCmdProperties = 40049,
    kCmdPopupPhysical = 40050,
    kCmdPopupEmotional = 40051,
    kCmdPopupIntellectual = 40052,
    kCmdPopupIntuitional = 40053,
    kCmdPopupCopy = 40054,
    kCmdToolbarHelp = 8888,  // from the toolbar: lParam is the button index
};

// Child windows of the main window.
constexpr int kToolbarId = 8888;
constexpr int kPanelId = 8889;
// Private message: F1 in a dialog.
constexpr unsigned kHelpMessage = 8844;

// Panel commands (WM_COMMAND to the panel).
enum PanelCommand : int {
    kPanelReportDate = 1,
    kPanelBio = 2,
    kPanelPerson1 = 3,
    kPanelPerson2 = 4,
    kPanelAll = 5,
};

// Dialog controls.
enum Control : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdClose = 8,
    kIdHelp = 9,
    kYearEdit = 1002,
    kNameEdit = 1005,
    kPersonList = 1007,
    kMessageLine = 1009,
    kMonthCombo = 1057,
    kDayCombo = 1059,
    kBaseAdd = 1022,
    kBaseRemove = 1023,
    kBaseMessageLine = 1024,
    kSelectLine = 1026,
    kBaseEdit = 1032,
    kCredits = 1031,
    kDayListPrint = 1031,
    kDayListShow = 1066,
    // IDD_CONFIG
    kConfigGrid = 1033,
    kConfigMono = 1034,
    kConfigColor = 1035,
    kConfigNormal = 1040,
    kConfigThick = 1041,
    kConfigWhite = 1044,
    kConfigGray = 1045,
    // IDD_BREPORT
    kReportBirth = 1011,
    kReportDate = 1012,
    kReportLived = 1013,
    kAbortText = 1100,
};

// IDD_BREPORT fields per cycle: cycle day, level, phase text, More button.
struct ReportFields {
    int cycleDay;
    int level;
    int phase;
    int more;
};
constexpr ReportFields kReportFields[4] = {
    {1015, 1016, 1021, 1019},
    {1017, 1018, 1022, 1023},
    {1025, 1026, 1027, 1028},
    {1030, 1031, 1032, 1033},
};

// IDD_AREPORT fields per cycle: percentage, band.
struct CompatFields {
    int percent;
    int band;
};
constexpr CompatFields kCompatFields[4] = {{1047, 1048}, {1049, 1051}, {1050, 1052}, {1053, 1054}};

// Help contexts of ritmex.hlp.
enum HelpContext : int {
    kHelpKeys = 100,
    kHelpMonth = 101,
    kHelpCompatReport = 102,
    kHelpBase = 103,
    kHelpPrintLayout = 104,
    kHelpBioReport = 105,
    kHelpConfig = 106,
    kHelpDate = 107,
    kHelpPersonData = 108,
    kHelpSelect = 109,
    kHelpDayList = 112,
};

extern const char* const kHelpFileName;  // "ritmex.hlp"

}  // namespace ritmex
