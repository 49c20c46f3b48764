// Tests of spec attributes: one formatting change in the user's terms (bold on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "pagora/Specmgr/SpecManager.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/text/SpecAttr.h"

namespace {

using Entries = std::vector<std::pair<uint32_t, int32_t>>;

class SpecAttrs : public ::testing::Test {
protected:
    scSpecManager fManager;

    TypeSpec Spec(std::vector<scSpecEntry> entries)
    {
        scSpecEntryList list;
        for (const scSpecEntry& e : entries) list.Add(e);
        return AsSpec(fManager.GetRoot())->Derive(list);
    }
    static Entries Collect(CBSpecAttr& attr, const TypeSpec& current)
    {
        CBSpecValueList list;
        attr.Collect(list, current);
        Entries out;
        for (const scSpecEntry& e : list.Entries()) out.emplace_back(e.fTag, e.Value32());
        return out;
    }
    static int32_t Value(const Entries& entries, const char (&tag)[5])
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->first == SpecTag(tag)) return it->second;
        ADD_FAILURE() << tag << " missing";
        return 0;
    }
    static bool Has(const Entries& entries, const char (&tag)[5])
    {
        for (const auto& e : entries)
            if (e.first == SpecTag(tag)) return true;
        return false;
    }
};

TEST_F(SpecAttrs, SingleValueMembers)
{
    TypeSpec plain = Spec({});
    struct Case {
        std::shared_ptr<CBSpecAttr> attr;
        Entries expected;
    };
    const std::vector<Case> cases = {
        {std::make_shared<CBIndentLeftAttr>(360), {{SpecTag("llbi"), 360}}},
        {std::make_shared<CBIndentLeftAttr>(-1), {}},
        {std::make_shared<CBIndentRightAttr>(0), {{SpecTag("lrbi"), 0}}},
        {std::make_shared<CBIndentFirstAttr>(-2), {}},
        {std::make_shared<CBColourAttr>(-1), {{SpecTag("gcol"), -1}}},
        {std::make_shared<CBSmallCapsAttr>(2), {{SpecTag("gsca"), 0}}},
        {std::make_shared<CBSmallCapsAttr>(1), {{SpecTag("gsca"), 1}}},
        {std::make_shared<CBAllCapsAttr>(1), {{SpecTag("gaca"), 1}}},
        {std::make_shared<CBAlignAttr>(0), {{SpecTag("paln"), 1}}},
        {std::make_shared<CBAlignAttr>(3), {{SpecTag("paln"), 3}}},
        {std::make_shared<CBAlignAttr>(1), {{SpecTag("paln"), 0}, {SpecTag("dcap"), 0}, {SpecTag("dlin"), 0}}},
        {std::make_shared<CBAlignAttr>(7), {{SpecTag("paln"), -1}, {SpecTag("dcap"), 0}, {SpecTag("dlin"), 0}}},
        {std::make_shared<CBSpacingAttr>(0, 200), {{SpecTag("mlso"), -10}, {SpecTag("mwso"), 55}}},
        {std::make_shared<CBSpacingAttr>(2, 200), {{SpecTag("mlso"), 33}, {SpecTag("mwso"), 77}}},
        {std::make_shared<CBSpacingAttr>(1, 0), {{SpecTag("mlso"), 0}, {SpecTag("mwso"), 66}}},
        {std::make_shared<AddRotationAttr>(900), {{SpecTag("grot"), 900}}},
        {std::make_shared<AddLeadingAttr>(240, 1, 0), {{SpecTag("lled"), 120}}},
        {std::make_shared<AddLeadingAttr>(240, 2, 0), {{SpecTag("lled"), 240}}},
        {std::make_shared<AddLeadingAttr>(240, 3, 55), {{SpecTag("lled"), 55}}},
        {std::make_shared<AddLeadingAttr>(240, 0, 55), {{SpecTag("lled"), 0}}},
        {std::make_shared<AddLeadingAttr>(0, 1, 0), {{SpecTag("lled"), 100}}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Collect(*cases[i].attr, plain), cases[i].expected) << "case " << i;
}

TEST_F(SpecAttrs, ApplyAddsInOrderAndAnswersFalseForNothing)
{
    scSpecEntryList target;
    target.Add({SpecTag("llbi"), 5});
    CBIndentLeftAttr none(-1);
    EXPECT_FALSE(none.Apply(target, TypeSpec()));
    EXPECT_EQ(target.Find(SpecTag("llbi"))->Value32(), 5);
    CBBulletAttr bullet(149, "Symbols");  // "llbi" twice: 0 is not last, 360 wins
    EXPECT_TRUE(bullet.Apply(target, Spec({})));
    EXPECT_EQ(target.Find(SpecTag("llbi"))->Value32(), 360);
    EXPECT_EQ(target.Find(SpecTag("dcap"))->Value32(), 0);
}

TEST_F(SpecAttrs, ScriptsShrinkAndShiftAndStartFromTheFullSize)
{
    TypeSpec twelve = Spec({{SpecTag("gsiz"), 240}});
    CBSuperscriptAttr up(1, 0, 1);
    Entries e = Collect(up, twelve);
    EXPECT_EQ(Value(e, "gsiz"), 144);
    EXPECT_EQ(Value(e, "gbsh"), 79);
    TypeSpec shifted = Spec({{SpecTag("gsiz"), 144}, {SpecTag("gbsh"), 79}});
    e = Collect(up, shifted);
    EXPECT_EQ(Value(e, "gsiz"), 144) << "the base is 240 again";
    CBSubscriptAttr down(1, 240, 1);
    e = Collect(down, TypeSpec());
    EXPECT_EQ(Value(e, "gbsh"), -79);
    CBSubscriptAttr off(0, 240, 1);
    e = Collect(off, TypeSpec());
    EXPECT_EQ(Value(e, "gsiz"), 240);
    EXPECT_EQ(Value(e, "gbsh"), 0);
    // spacing mode -1 follows the current letter spacing
    CBSuperscriptAttr loose(1, 240, -1);
    e = Collect(loose, Spec({{SpecTag("mlso"), 10}}));
    EXPECT_EQ(Value(e, "mlso"), 40);
}

TEST_F(SpecAttrs, DropCapitalsOfThreeLines)
{
    TypeSpec twelve = Spec({{SpecTag("gsiz"), 240}, {SpecTag("lled"), 0}, {SpecTag("gfns"), 2}});
    CBDropCapAttr drop(3, twelve);
    const Entries e = Collect(drop, twelve);
    EXPECT_EQ(Value(e, "dcap"), 1);
    EXPECT_EQ(Value(e, "dsiz"), 880);
    EXPECT_EQ(Value(e, "dvof"), 480);
    EXPECT_EQ(Value(e, "dvbo"), 360);
    EXPECT_EQ(Value(e, "dlin"), 3);
    EXPECT_EQ(Value(e, "dfns"), 2);
    EXPECT_EQ(Value(e, "gfns"), 2);
    EXPECT_EQ(Value(e, "pnum"), 0) << "drop capitals switch bullets off";
    EXPECT_EQ(Value(e, "llbi"), 0);

    CBDropCapAttr centred(3, twelve);
    const Entries c = Collect(centred, Spec({{SpecTag("paln"), 0}}));
    EXPECT_EQ(c, (Entries{{SpecTag("dcap"), 0}, {SpecTag("dlin"), 0}}));

    drop.m_bold = 0;
    drop.m_italic = -1;
    EXPECT_EQ(Value(Collect(drop, Spec({{SpecTag("gfns"), 3}})), "dfns"), 1);
}

TEST_F(SpecAttrs, BulletsSwitchDropCapitalsOffAndTakeTheDocumentsFontName)
{
    layout_testing::TestDocument document;
    CBBulletAttr bullet(0x95, "Nesbrik Symbols");
    CBSpecValueList list;
    bullet.Collect(list, Spec({}));
    std::map<uint32_t, scSpecEntry> last;
    for (const scSpecEntry& e : list.Entries()) last[e.fTag] = e;
    EXPECT_EQ(last[SpecTag("pnum")].Value32(), 1);
    EXPECT_EQ(last[SpecTag("pbul")].Value32(), -107) << "the 8-bit character sign-extended";
    EXPECT_EQ(last[SpecTag("pbui")].Value32(), 360);
    EXPECT_EQ(last[SpecTag("dcap")].Value32(), 0);
    EXPECT_EQ(last[SpecTag("pbfm")].FontName(), document.InternFontName("Nesbrik Symbols"));
    CBBulletAttr none(0, "");
    EXPECT_EQ(Collect(none, Spec({})), (Entries{{SpecTag("pnum"), 0}, {SpecTag("llbi"), 0}}));
}

TEST_F(SpecAttrs, FontNamesWithoutADocumentStayValid)
{
    const char* first;
    {
        std::string name = "Liberation Serif";
        AddFontAttr font(name);
        CBSpecValueList list;
        font.Collect(list, TypeSpec());
        first = list.Entries().front().FontName();
    }
    EXPECT_STREQ(first, "Liberation Serif");
    EXPECT_EQ(FindFontByName("Liberation Serif"), first);
}

TEST_F(SpecAttrs, FaceAndSizeMembersKeepWhatTheCurrentSpecHas)
{
    TypeSpec boldItalic = Spec({{SpecTag("gfns"), 3}});
    AddFontNameAttr keepBold(-1, 0, 1);
    EXPECT_EQ(Collect(keepBold, boldItalic), (Entries{{SpecTag("gfns"), 2 | 4}}));
    AddSizeAttr size(280, -1, -1, 1);
    Entries e = Collect(size, Spec({}));
    EXPECT_EQ(Value(e, "gsiz"), 280);
    EXPECT_FALSE(Has(e, "gbsh"));
    e = Collect(size, Spec({{SpecTag("gbsh"), 30}}));
    EXPECT_EQ(Value(e, "gsiz"), 168) << "raised text stays raised";
    EXPECT_EQ(Value(e, "gbsh"), 92);
    AddSizeAttr plainSize(280, 0, 0, -1);
    e = Collect(plainSize, Spec({{SpecTag("mlso"), -4}}));
    EXPECT_EQ(Value(e, "mlso"), -14) << "tight stays tight";
}

TEST_F(SpecAttrs, WordSpacingFollowsTheMode)
{
    const std::vector<std::tuple<int32_t, int32_t, std::vector<scSpecEntry>, int32_t>> cases = {
        {0, 360, {}, 100},
        {1, 360, {}, 120},
        {2, 360, {}, 140},
        {-1, 360, {{SpecTag("mlso"), -3}}, 100},
        {-1, 360, {{SpecTag("mlso"), 3}}, 140},
        {-1, 360, {}, 120},
        {1, 0, {{SpecTag("gsiz"), 300}}, 100},
    };
    for (const auto& [mode, size, entries, expected] : cases) {
        CBWordSpacingAttr words(mode, size);
        EXPECT_EQ(Collect(words, Spec(entries)), (Entries{{SpecTag("mwso"), expected}})) << mode << " " << size;
    }
}

}  // namespace
