// A cursor walking over rows it read ahead while it edits the row it stands on
// and another cursor of the program writes the same table: every step lands
// where a fresh read would, whether a write lies behind the walk, among the
// rows read ahead or beyond them.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "platform/base/Croatian.h"
#include "platform/db/tests/DbTestUtil.h"

namespace {

// The rows as the test keeps them beside the store: by number, and by name in
// the name index's order (Croatian, letter case ignored; names are unique).
struct Model {
    std::map<int, std::string> byNumber;
    struct ByName {
        bool operator()(const std::string& a, const std::string& b) const { return CroatianCompareText(a, b) < 0; }
    };
    std::map<std::string, int, ByName> byName;

    void Put(int number, const std::string& name)
    {
        byNumber[number] = name;
        byName[name] = number;
    }
    void Remove(int number)
    {
        byName.erase(byNumber.at(number));
        byNumber.erase(number);
    }
};

class ReadAhead : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        MakeTable(dir.Path(),
                  "artikli",
                  {{"Broj", ftInteger, 0}, {"Naziv", ftString, 20}},
                  {{"", "Broj", ixPrimary}, {"naziv", "Naziv", ixCaseInsensitive}});
        OpenTable(writer, dir.Path(), "artikli");
        for (int i = 0; i < 300; ++i) Append(i * 10, NameFor(i * 10));
    }
    static std::string NameFor(int number)
    {
        // mixed letter case, so the name order is not the numbers' and case is ignored
        static const char* const starts[] = {"čavao", "Šaraf", "matica", "Žica", "Brtva", "ćuskija", "Đak", "ANKER"};
        return std::string(starts[static_cast<unsigned>(number) % 8]) + " " + std::to_string(number);
    }
    void Append(int number, const std::string& name)
    {
        writer.Append();
        writer.FieldByName("Broj")->SetAsInteger(number);
        writer.FieldByName("Naziv")->SetAsString(name);
        writer.Post();
        model.Put(number, name);
    }
    ScratchDir dir;
    TTable writer;
    Model model;
};

TEST_P(ReadAhead, EveryStepFindsWhatAFreshReadFindsWhileTheTableChanges)
{
    const std::string index = GetParam();
    TTable walker;
    OpenTable(walker, dir.Path(), "artikli", index);
    std::mt19937 random(20261228);  // the same writes every run
    int steps = 0, checkedWrites = 0;
    // where the walk's next step must land, as the rows stand after this step's writes
    int expectedNumber = -1;
    std::string expectedName;
    for (walker.First(); !walker.Eof(); walker.Next(), ++steps) {
        const int number = static_cast<int>(walker.FieldByName("Broj")->AsInteger());
        std::string name = walker.FieldByName("Naziv")->AsString();
        if (steps > 0) {
            ASSERT_EQ(number, expectedNumber) << "step " << steps;
            ASSERT_EQ(name, expectedName) << "step " << steps;
        }
        if (random() % 4 == 0) {
            // the walker edits the row it stands on: a new name keeps its place by number and moves it
            // back by name
            name = "a" + NameFor(number);
            walker.Edit();
            walker.FieldByName("Naziv")->SetAsString(name);
            walker.Post();
            model.Remove(number);
            model.Put(number, name);
        }
        // one to three writes: behind the walk, just ahead of it, or far ahead
        for (unsigned w = random() % 3 + 1; w > 0; --w) {
            const unsigned kind = random() % 4;
            const int distance = static_cast<int>(random() % 40) - 8;  // mostly ahead, sometimes behind
            const int target = number + distance * 5 + 3;
            if (kind == 0) {
                if (target < 0 || model.byNumber.count(target)) continue;
                Append(target, NameFor(target));
            } else {
                auto row = model.byNumber.lower_bound(target);
                if (row == model.byNumber.end()) --row;
                const int found = row->first;
                if (found == number) continue;  // the walker stands on it
                ASSERT_TRUE(writer.FindKey({Variant(found)}));
                if (kind == 1) {
                    writer.Delete();
                    model.Remove(found);
                } else {
                    // a new name moves the row in the name order, a new number in the other
                    const int renumbered = kind == 2 ? found : found + 1;
                    if (kind == 3 && model.byNumber.count(renumbered)) continue;
                    const std::string renamed = (kind == 2 ? "a" : "Z") + NameFor(found);
                    writer.Edit();
                    writer.FieldByName("Broj")->SetAsInteger(renumbered);
                    writer.FieldByName("Naziv")->SetAsString(renamed);
                    writer.Post();
                    model.Remove(found);
                    model.Put(renumbered, renamed);
                }
            }
            ++checkedWrites;
        }
        expectedNumber = -1;
        if (index.empty()) {
            auto next = model.byNumber.upper_bound(number);
            if (next != model.byNumber.end()) std::tie(expectedNumber, expectedName) = *next;
        } else {
            auto next = model.byName.upper_bound(name);
            if (next != model.byName.end()) std::tie(expectedName, expectedNumber) = *next;
        }
        if (expectedNumber < 0) break;
        if (steps == 600) {
            // the writes could go on ahead of the walk for long: the rest is read without them
            walker.Next();
            ASSERT_EQ(walker.FieldByName("Broj")->AsInteger(), expectedNumber);
            expectedNumber = -1;
            break;
        }
    }
    EXPECT_EQ(expectedNumber, -1) << "the walk ended early";
    EXPECT_GT(steps, 200);
    EXPECT_GT(checkedWrites, 200);
}

INSTANTIATE_TEST_SUITE_P(ByNumberAndByName, ReadAhead, ::testing::Values("", "naziv"));

}  // namespace
