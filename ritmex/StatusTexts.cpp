// The one-line help texts of menu items and toolbar buttons.

#include "ritmex/Chart.h"
#include "ritmex/Dialogs.h"
#include "ritmex/MainWindow.h"
#include "ritmex/ResourceIds.h"

#include <utility>

namespace ritmex {

namespace {

// Finds the message number for a menu command or a toolbar button, loads that text and draws it as
// the status text. Menu commands are searched for by id, so the order of their table is free,
// while buttons are looked up directly by position.
constexpr std::pair<int, int> kMenuTexts[] = {
    {kCmdAbout, 50},
    {kCmdEditBase, 20},
    {kCmdPrint, 23},
    {kCmdExit, 24},
    {kCmdBirthDirect, 25},
    {kCmdBirthFromBase, 26},
    {kCmdPerson1Direct, 27},
    {kCmdPerson1Base, 28},
    {kCmdPerson2Direct, 29},
    {kCmdPerson2Base, 30},
    {kCmdToday, 31},
    {kCmdOtherDate, 32},
    {kCmdBioReport, 33},
    {kCmdTogglePhysical, 34},
    {kCmdToggleEmotional, 35},
    {kCmdToggleIntellectual, 36},
    {kCmdToggleIntuitional, 37},
    {kCmdAllCycles, 38},
    {kCmdBack, 39},
    {kCmdForward, 40},
    {kCmdCompatReport, 41},
    {kCmdBarChart, 42},
    {kCmdComparePhysical, 43},
    {kCmdCompareEmotional, 44},
    {kCmdCompareIntellectual, 46},
    {kCmdCompareIntuitional, 45},
    {kCmdHelpContents, 47},
    {kCmdHelpSearch, 49},
    {kCmdHelpKeys, 48},
    {kCmdConfiguration, 21},
    {kCmdCompatMonth, 59},
    {kCmdCopy, 64},
    {kCmdGoodDays, 66},
    {kCmdBadDays, 65},
};

// Indexed from 0 in the same order as the toolbar's button table, so both must change together:
// index 5 is the all-cycles button and gives text 38.
constexpr int kButtonTexts[12] = {20, 23, 26, 28, 30, 38, 42, 39, 40, 33, 47, 24};

}  // namespace

// A command without an entry draws nothing and leaves the status text alone.
void ShowMenuHelp(int command)
{
    for (const auto& [id, text] : kMenuTexts) {
        if (id == command) {
            DrawStatusText(LoadTextResource(text));
            return;
        }
    }
}

void ShowButtonHelp(int index)
{
    if (index >= 0 && index < 12) DrawStatusText(LoadTextResource(kButtonTexts[index]));
}

}  // namespace ritmex
