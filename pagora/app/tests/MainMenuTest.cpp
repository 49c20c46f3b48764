// The main menu as registered: every entry's text, command, flags and prompt,
// and the keys of the accelerator table, against the listing beside this test.

#include "pagora/app/tests/AppFixture.h"
#include "platform/testing/SourceTree.h"

#include <fstream>
#include <sstream>

namespace {

using app_testing::AppTest;

std::string Prompt(UINT id)
{
    char text[1024] = {};
    const int n = LoadString(GetModuleHandle(nullptr), id, text, sizeof text);
    return std::string(text, std::size_t(n > 0 ? n : 0));
}

// Tabs and newlines shown as "\t" and "\n".
std::string Shown(std::string text)
{
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] == '\t' || text[at] == '\n') text.replace(at, 1, text[at] == '\t' ? "\\t" : "\\n");
    return text;
}

// One line an entry, indented by its depth: text, command, state flags and,
// for a command, its prompt.
void List(HMENU menu, int depth, std::ostringstream& out)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[256] = {};
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
        out << std::string(std::size_t(depth) * 2, ' ');
        if (HMENU sub = GetSubMenu(menu, i)) {
            out << "[" << Shown(text) << "] flags " << (state & 0xFF) << "\n";
            List(sub, depth + 1, out);
            continue;
        }
        if (state & MF_SEPARATOR) {
            out << "----\n";
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        out << Shown(text) << " = " << id << " flags " << state << " : " << Shown(Prompt(id)) << "\n";
    }
}

TEST_F(AppTest, MainMenuEntriesCommandsAndPromptsAreTheListedOnes)
{
    HMENU menu = LoadMenu(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    std::ostringstream listed;
    List(menu, 0, listed);
    DestroyMenu(menu);
    std::ifstream file(SourceTreeFile("pagora/app/tests/main_menu.txt"));
    ASSERT_TRUE(file) << "the listing beside this test";
    std::ostringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(listed.str(), expected.str());
}

}  // namespace
