// The program folder, wildcard file searches in it, and the owning object list.

#include "pagora/layout/ObjectList.h"
#include "pagora/layout/ProgramFolder.h"

#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ProgramFolder, IsAskedOnceAndEndsWithABackslash)
{
    int asked = 0;
    struct Case {
        const char* file;
        const char* folder;
    };
    for (Case k : {Case{"C:\\Programs\\Layout\\PROG.EXE", "C:\\Programs\\Layout\\"}, Case{"C:\\PAGORA.EXE", "C:\\"}}) {
        // Only questions asked by this case's source may count. Setting a new source must also
        // drop the folder found before, or the second case would still read C:\Programs\Layout\.
        asked = 0;
        SetProgramFileSource([&] {
            ++asked;
            return std::string(k.file);
        });
        const CString& first = GetAppDirectory();
        EXPECT_EQ(std::string(first), k.folder);
        // The same address shows that callers get a reference to one stored string, not a fresh
        // copy each time.
        EXPECT_EQ(&GetAppDirectory(), &first);
        EXPECT_EQ(std::string(GetAppDirectory()), k.folder);
        EXPECT_EQ(asked, 1);
    }
    // A failed question leaves it empty and asks again next time.
    asked = 0;
    SetProgramFileSource([&] { return ++asked == 1 ? std::string() : std::string("C:\\P\\X.EXE"); });
    EXPECT_EQ(std::string(GetAppDirectory()), "");
    EXPECT_EQ(std::string(GetAppDirectory()), "C:\\P\\");
    // The source above holds a reference to the local counter, so it must not stay installed once
    // this test returns.
    SetProgramFileSource(ProgramFolderDefault);
}

TEST(FindFiles, AppendsTheBareNamesThatMatchWithoutRegardToCase)
{
    ScratchDir dir;
    dir.UseAsRunFolder();
    for (const char* name : {"StyleSet/Basic.ss",
                             "StyleSet/Classic.SS",
                             "StyleSet/modern.ss",
                             "StyleSet/notes.txt",
                             "StyleSet/README",
                             "StyleSet/old.ss.bak"})
        dir.Write(name, "x");
    // A folder whose name fits *.ss: the search is expected to list it beside the files.
    dir.MakeDir("StyleSet/Extra.ss");
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    const std::string base = std::string(GetAppDirectory()) + "StyleSet\\";
    const Case cases[] = {
        {"*.ss", {"Basic.ss", "Classic.SS", "Extra.ss", "modern.ss"}},  // a matching folder too
        {"?asic.SS", {"Basic.ss"}},
        {"*.", {"README"}},  // no extension
        {"*", {"Basic.ss", "Classic.SS", "Extra.ss", "README", "modern.ss", "notes.txt", "old.ss.bak"}},
        {"*.doc", {}},
    };
    for (const Case& k : cases) {
        CStringArray list;
        // An entry present beforehand proves that results are appended and the list isn't cleared,
        // so the found names are read from index 1.
        list.Add("kept");
        const BOOL found = FindFiles((base + k.pattern).c_str(), list);
        EXPECT_EQ(found, k.names.empty() ? FALSE : TRUE) << k.pattern;
        std::vector<std::string> names;
        for (int i = 1; i < list.GetSize(); ++i) names.push_back(std::string(list[i]));
        // Both sides are sorted because the order in which names are found isn't checked.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = k.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << k.pattern;
        EXPECT_EQ(std::string(list[0]), "kept");
    }
    CStringArray none;
    EXPECT_FALSE(FindFiles((std::string(GetAppDirectory()) + "NoSuchFolder\\*.ss").c_str(), none));
    EXPECT_EQ(none.GetSize(), 0);
}

int g_alive = 0;
class Counted : public CObject {
public:
    Counted() { ++g_alive; }
    ~Counted() override { --g_alive; }
};

TEST(ObjectList, DeletesWhatItStillHolds)
{
    // Made outside the block so that the pointer outlives the list.
    Counted* kept = new Counted;
    {
        CBObjectList list;
        EXPECT_TRUE(list.Add(new Counted));
        EXPECT_TRUE(list.Add(new Counted));
        EXPECT_TRUE(list.Add(kept));
        EXPECT_EQ(g_alive, 3);
        // The object added last sits at the tail, so this removes the kept one and leaves two for
        // the list to delete.
        list.m_list.RemoveTail();  // taken out: the caller keeps it
    }
    EXPECT_EQ(g_alive, 1);
    delete kept;
    EXPECT_EQ(g_alive, 0);
}

}  // namespace
