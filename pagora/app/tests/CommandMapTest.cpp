// Every command of the view's map walked through the situations a user
// meets (nothing selected, a line, a text box, a picture, two objects,
// editing text, one, two and 100 pages, the spread and single-page modes):
// whether its entry is enabled, ticked, and what it reads, as the program's
// command table gives it; and the commands whose work is not built greyed.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/app/ViewCommandMap.h"
#include "pagora/layout/Kinds.h"
#include "pagora/layout/Line.h"
#include "pagora/text/LayoutManager.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using app_testing::ObjectViewTest;

// Checks the view's commands against a table of rules. A Situation is turned by Enter into a real
// document state and a Facts value, and each rule from Rules then predicts from those facts
// whether a command is enabled and ticked, which is compared with what the update handlers give.
// Enter clears page 1 first, so situations can follow one another in one test. Further tests
// compare the rules with the command table, and check the Modify entry's text, the style ranges
// and Select All.
enum class Picked { nothing, line, textBox, picture, lineAndBox };

// `mode` is the value passed to SetDisplayMode. `editing` goes with Picked::textBox only, because
// Enter activates the text tool in the box that this choice creates.
struct Situation {
    const char* name;
    int pages;
    int mode;
    Picked picked;
    bool editing;
};

// The page counts sit on the edges of the rules: one page greys the two spread modes and 32821,
// 100 pages grey 32817, and two pages in mode 2 grey 32892, which would be enabled with two pages
// in another mode.
const Situation kSituations[] = {
    {"nothing selected", 3, 3, Picked::nothing, false},
    {"one line", 3, 3, Picked::line, false},
    {"one text box", 3, 3, Picked::textBox, false},
    {"one picture", 3, 3, Picked::picture, false},
    {"two objects", 3, 3, Picked::lineAndBox, false},
    {"editing text", 3, 3, Picked::textBox, true},
    {"one page", 1, 3, Picked::nothing, false},
    {"two pages apart", 2, 2, Picked::nothing, false},
    {"100 pages", 100, 3, Picked::nothing, false},
    {"two adjacent pages", 3, 1, Picked::nothing, false},
};

// What the rules are stated in.
struct Facts {
    bool selecting = false;  // the selection tool is current
    bool editing = false;    // the text tool edits a story
    // Stays 0 while text is edited, although a text box was created for it.
    size_t count = 0;        // objects selected
    int pages = 0;
    int mode = 0;
    // Both are true for an object that is alone on its page, and then 32845 to 32848 are greyed
    // together.
    bool top = false, bottom = false;  // the one selected object is topmost, bottommost
    bool hyphenation = false;
    int tint = 0;                     // the selection's tint (a new picture's: 100), 0 when none may be tinted
    std::function<bool(DWORD)> flag;  // some selected object allows all of the bits
};

// A row of the expectations: the commands, when they are enabled, when
// ticked (none: never), and the text the entry shows (empty: the entry's own).
struct Expected {
    // Both ends are included; a single command has the same id twice.
    UINT first, last;
    std::function<bool(const Facts&)> enabled;
    // Takes the id as well, since one row may cover several commands of which just one is ticked.
    std::function<bool(const Facts&, UINT)> ticked = nullptr;
};

bool Always(const Facts&)
{
    return true;
}
bool Greyed(const Facts&)
{
    return false;
}
bool Editing(const Facts& f)
{
    return f.editing;
}
// The bits are copied into the returned function, which outlives this call. One object that allows
// them is enough, so a mixed selection enables the command.
std::function<bool(const Facts&)> SelectingWith(DWORD bits)
{
    return [bits](const Facts& f) { return f.selecting && f.flag(bits); };
}

// Command id and display mode. The ids do not run in the order of the modes, so the mode cannot be
// worked out from the id.
const int kModeOf[][2] = {
    {32864, 1}, {32862, 2}, {32784, 3}, {32785, 4}, {32786, 5}, {32787, 6}, {32863, 7}, {32985, 8}};
int ModeOf(UINT id)
{
    for (const auto& m : kModeOf)
        if (UINT(m[0]) == id) return m[1];
    // No situation uses mode 0, so an unlisted id never counts as ticked.
    return 0;
}

// Builds the table afresh for each test. An id must fall into one row only, since the walk checks
// each row by itself and two rows that disagree could not both pass.
std::vector<Expected> Rules()
{
    auto modeTick = [](const Facts& f, UINT id) { return ModeOf(id) == f.mode; };
    // The modes that show two pages together need a second page.
    auto spreads = [](const Facts& f) { return f.pages >= 2; };
    // Shared by rows with and without a tick: while editing it ticks 33008 and 33017, and for the
    // other ids, such as 32882, it answers false.
    auto none = [](const Facts& f, UINT id) { return f.editing && (id == 33008 || id == 33017); };
    // Two rows work with numbers. The tint row ticks 32901 + (100 - tint) / 10, so tint 100 gives
    // 32901, 90 gives 32902 and 10 gives 32910; tint 0 ticks nothing. The row of 32892 needs more
    // pages than the mode shows at once: in mode 2 two pages are not enough and three are, in the
    // other modes two will do.
    return {
        // File and Edit.
        {57607, 57607, Always},
        {57609, 57609, Always},
        {32779, 32779, [](const Facts& f) { return f.editing || (f.selecting && f.flag(0x1)); }},
        {32780, 32780, SelectingWith(0x8)},
        {33014, 33016, Editing},
        {57642, 57642, [](const Facts& f) { return f.selecting || f.editing; }},
        // View.
        {32864, 32864, spreads, modeTick},
        {32862, 32862, spreads, modeTick},
        {32784, 32787, Always, modeTick},
        {32863, 32863, Always, modeTick},
        {32985, 32985, Always, modeTick},
        {32793, 32793, Always, [](const Facts&, UINT) { return true; }},
        {33013, 33013, Always, [](const Facts&, UINT) { return false; }},
        {32791, 32791, Always, [](const Facts&, UINT) { return true; }},
        {32892, 32892, [](const Facts& f) { return f.pages > (f.mode == 2 ? 2 : 1); }},
        // Text menu and format bar.
        {32771, 32771, Editing},
        {32867, 32867, Editing},
        {32800, 32800, Editing},
        {32992, 33001, Editing, [](const Facts& f, UINT id) { return f.editing && id == 32998; }},  // Body Copy #1
        {33007, 33007, Editing},
        {32882, 32884, Editing, none},
        {33008, 33008, Editing, none},
        {32886, 32888, Editing, none},
        {33017, 33017, Editing, none},
        {32894, 32895, Editing},
        {32805, 32805, Editing},
        {32889, 32891, Editing},
        {32917, 32917, Editing},
        {32893, 32893, Editing},
        {32896, 32896, Editing},
        {32925, 32927, Always},
        {32929, 32935, Always},
        // Objects menu and tools palette.
        {32842, 32844, Always},
        {32897, 32897, Always},
        {32808, 32808, Always},  // a tool is current
        {32810, 32811, Always},
        {32814, 32814, Always},
        {32859, 32859, Always},
        {32924, 32924, [](const Facts& f) { return f.editing || (f.selecting && f.flag(0x100)); }},
        {32923, 32923, SelectingWith(0x200)},
        {32901,
         32910,
         SelectingWith(0x800),
         [](const Facts& f, UINT id) { return f.tint && int(id) == 32901 + (100 - f.tint) / 10; }},
        {32846, 32846, [](const Facts& f) { return f.selecting && f.count == 1 && f.flag(0x10000) && !f.top; }},
        {32845, 32845, [](const Facts& f) { return f.selecting && f.count == 1 && f.flag(0x10000) && !f.top; }},
        {32847, 32848, [](const Facts& f) { return f.selecting && f.count == 1 && f.flag(0x10000) && !f.bottom; }},
        {32852, 32852, SelectingWith(0x40)},
        {32854, 32854, SelectingWith(0x40)},
        {32849, 32851, SelectingWith(0x80)},
        {32911, 32911, [](const Facts& f) { return f.selecting && f.count >= 2 && f.flag(0x4000); }},
        {32940, 32940, [](const Facts& f) { return f.selecting && f.count == 1 && f.flag(0x20); }},
        {32912, 32912, SelectingWith(0x10)},
        {32813, 32813, SelectingWith(0x8000)},
        {32815, 32815, [](const Facts& f) { return f.selecting && f.count == 1 && f.flag(0x4000); }},
        // Document and Tools.
        {32817, 32817, [](const Facts& f) { return f.selecting && f.pages < 100; }},
        {32821, 32821, [](const Facts& f) { return f.selecting && f.pages > 1; }},
        {32915, 32916, Always},
        {32836, 32836, Always},
        {33010, 33012, Greyed},  // Spell Check: never
        {32982, 32982, Greyed},  // Thesaurus: never
        {32991, 32991, Always, [](const Facts& f, UINT) { return f.hyphenation; }},
        // Without a menu entry.
        {1079, 1079, Always},
        {1082, 1083, Always},
        {1085, 1085, Always},
        {32818, 32818, [](const Facts& f) { return f.selecting; }},
        {32819, 32819, Greyed},  // nothing copied yet
        {32937, 32937, Always},
        {32989, 32989, Always},
        {57856, 57856, Greyed},  // OLE objects: no servers
        {32941, 32960, Always},
        {32961, 32980, Always},
    };
}

class CommandMapTest : public ObjectViewTest {
protected:
    // Grows or shrinks the document at its end, so page 1, where the objects are put, stays.
    void Pages(int count)
    {
        while (int(Layout().GetPageCount()) < count) Layout().AddPage(int(Layout().GetPageCount()) + 1);
        // RemovePage hands the page over to the caller, which deletes it.
        while (int(Layout().GetPageCount()) > count)
            delete Layout().RemovePage(Layout().GetPageIdByNumber(int(Layout().GetPageCount())));
    }

    // Sets the situation up and says what the rules see in it.
    Facts Enter(const Situation& s)
    {
        Pages(s.pages);
        fView->SetMouseTool(&fView->selectionTool);
        // The selection holds ids, so it is emptied before the objects behind them are deleted.
        fView->selectionTool.Clear();
        // DetachObject passes the ownership on, hence the delete. Objects left from the previous
        // situation would change what counts as topmost or bottommost and what Select All finds.
        for (DWORD id : Stack()) delete Layout().DetachObject(id, Page1().GetId());
        fView->GoToPage(1, 0);
        // Set after the page count, because two of the modes make sense with at least two pages
        // only.
        fView->SetDisplayMode(s.mode);
        std::vector<DWORD> picked;
        // Stays null except for Picked::textBox; the editing branch relies on it being set.
        CBTextSlab* box = nullptr;
        switch (s.picked) {
            case Picked::nothing: break;
            case Picked::line: picked = {Layout().CreateLine(POINT{1440, 2000}, POINT{5000, 2000}, 1)->GetId()}; break;
            case Picked::textBox:
                box = TextBox(1, CRect(1440, 5000, 6000, 9000), true);
                picked = {box->GetId()};
                break;
            case Picked::picture: picked = {Picture(4000)->GetId()}; break;
            case Picked::lineAndBox:
                picked = {Layout().CreateLine(POINT{1440, 2000}, POINT{5000, 2000}, 1)->GetId(),
                          Layout().CreateSlab(CRect(1440, 3000, 4000, 5000), 1, kindBox)->GetId()};
                break;
        }
        Facts f;
        f.pages = s.pages;
        f.mode = s.mode;
        f.hyphenation = fDoc->GetHyphenation() != FALSE;
        // Editing returns early with `selecting` false, no objects counted and no bits allowed, so
        // rules about objects fail and those that ask for `editing` hold.
        if (s.editing) {
            fView->SetMouseTool(&fView->textTool);
            fView->textTool.ActivateAt(box, 0, 0);
            f.editing = true;
            f.flag = [](DWORD) { return false; };
            return f;
        }
        // Selected through the tool itself, since the update handlers look at its selection.
        for (DWORD id : picked) fView->selectionTool.AddObject(id);
        f.selecting = true;
        f.count = picked.size();
        // The ids are copied, because the function is called after Enter has returned. The objects
        // are looked up anew at each call, so no pointer to them is kept.
        f.flag = [this, picked](DWORD bits) {
            for (DWORD id : picked)
                if (dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(id))->Can(bits)) return true;
            return false;
        };
        // A new object that may be tinted starts at 100, so the first entry of the tint row,
        // 32901, is the ticked one.
        if (f.selecting && f.flag(0x800)) f.tint = 100;
        // With two objects both facts stay false; the rules that use them ask for a count of 1
        // anyway.
        if (picked.size() == 1) {
            f.top = Page1().GetTopObjectId() == picked.front();
            f.bottom = Page1().GetBottomObjectId() == picked.front();
        }
        return f;
    }
};

TEST_F(CommandMapTest, EveryCommandIsEnabledAndTickedByItsRuleInEverySituation)
{
    const std::vector<Expected> rules = Rules();
    for (const Situation& s : kSituations) {
        SCOPED_TRACE(s.name);
        const Facts facts = Enter(s);
        for (const Expected& rule : rules)
            for (UINT id = rule.first; id <= rule.last; ++id) {
                SCOPED_TRACE(id);
                // The update handler runs against a menu item of its own for each id, so a tick or
                // text from one command cannot reach the next.
                const mfc_testing::MenuItem item = mfc_testing::UpdateMenuItem(*fView, id);
                EXPECT_EQ(item.enabled, rule.enabled(facts));
                // A row without a tick function still checks something: the entry must not be
                // ticked.
                EXPECT_EQ(item.checked, rule.ticked ? rule.ticked(facts, id) : false);
            }
    }
}

// Every command the table takes is one the expectations name, and each
// command appears in one row only.
TEST_F(CommandMapTest, TheTableHoldsEachCommandOnceAndNoneBeyondTheMap)
{
    const std::vector<Expected> rules = Rules();
    auto expected = [&](UINT id) {
        for (const Expected& r : rules)
            if (id >= r.first && id <= r.last) return true;
        return false;
    };
    std::vector<UINT> seen;
    for (const CBViewCommand& row : ViewCommandTable())
        for (UINT id = row.first; id <= row.last; ++id) {
            // The five ids named here are in the table but have no row in Rules. 32865 has its own
            // test below, because its text matters as well, and 32922 is covered by the colour
            // command tests.
            EXPECT_TRUE(expected(id) || id == 57634 || id == 57635 || id == 57637 || id == 32865 || id == 32922)
                << id << " has no rule";
            // Looked up before the id is added, so a count above 0 means that an earlier row, or
            // an overlapping range, already took it.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << id << " twice";
            seen.push_back(id);
        }
}

TEST_F(CommandMapTest, ModifyNamesWhatItModifiesAndKeepsItsTextWhenNothingIsSelected)
{
    struct Case {
        Picked picked;
        bool editing;
        bool enabled;
        std::string text;
    };
    // "placeholder" is the text the entry has before the update, so it shows that the handler left
    // the text alone. In the last row the handler names the entry after the box but greys it, as
    // the text is already being edited.
    const Case cases[] = {
        {Picked::line, false, true, "&Modify Line\tEnter"},
        {Picked::textBox, false, true, "&Edit Text\tEnter"},
        {Picked::picture, false, true, "R&eplace Graphic\tEnter"},
        {Picked::nothing, false, false, "placeholder"},
        {Picked::lineAndBox, false, false, "placeholder"},
        {Picked::textBox, true, false, "&Edit Text\tEnter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Enter({"", 3, 3, c.picked, c.editing});
        const mfc_testing::MenuItem item = mfc_testing::UpdateMenuItem(*fView, 32865);
        EXPECT_EQ(item.enabled, c.enabled);
        EXPECT_EQ(item.text, c.text);
    }
    // A box's and a rectangle's entry.
    for (DWORD kind : {DWORD(kindBox), DWORD(kindRect)}) {
        // Enter clears the page and leaves the selection tool current; the slab is then made and
        // selected by hand, since Picked has no value for a lone box or rectangle.
        Enter({"", 3, 3, Picked::nothing, false});
        Select({Layout().CreateSlab(CRect(1440, 3000, 4000, 5000), 1, kind)->GetId()});
        EXPECT_EQ(mfc_testing::UpdateMenuItem(*fView, 32865).text, "&Modify Box\tEnter");
    }
}

TEST_F(CommandMapTest, ModifyOfATextBoxStartsEditingItsText)
{
    Enter({"", 3, 3, Picked::textBox, false});
    Command(32865);
    EXPECT_EQ(fView->GetMouseTool(), &fView->textTool);
    // The tool being current is not enough: a story shows that it was also activated in the box.
    EXPECT_NE(fView->textTool.GetStory(), nullptr);
}

TEST_F(CommandMapTest, TheStyleRangesMakeTheirToolCurrentWithTheStyle)
{
    // The first, the last and two styles between. Each range has 20 ids, so 32941 + 19 is 32960
    // and the box styles start right after it at 32961.
    for (UINT n : {0u, 4u, 11u, 19u}) {
        SCOPED_TRACE(n);
        Command(32941 + n);
        EXPECT_EQ(fView->GetMouseTool(), &fView->lineTool);
        EXPECT_EQ(fView->lineTool.styleIndex, int(n));
        Command(32961 + n);
        EXPECT_EQ(fView->GetMouseTool(), &fView->boxTool);
        EXPECT_EQ(fView->boxTool.styleIndex, int(n));
        // The box tool serves several commands and tells them apart by the kind it will create, so
        // each command has to set it. Add Text Box below changes it to 0x390.
        EXPECT_EQ(fView->boxTool.objectKind, DWORD(0x381));
    }
    Command(32808);
    EXPECT_EQ(fView->boxTool.objectKind, DWORD(0x390)) << "Add Text Box";
    Command(32814);
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool) << "the pointer";
}

TEST_F(CommandMapTest, SelectAllTakesEveryObjectOfThePageWhileSelecting)
{
    Enter({"", 3, 3, Picked::lineAndBox, false});
    // Enter has already selected both objects; without this the count of 2 would prove nothing
    // about the command.
    fView->selectionTool.Clear();
    Command(57642);
    EXPECT_EQ(fView->selectionTool.Selected().size(), 2u);
}

}  // namespace
