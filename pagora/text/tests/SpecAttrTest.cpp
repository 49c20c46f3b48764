// Tests of spec attributes: the entries each member appends for the spec it is applied to.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "pagora/Specmgr/SpecManager.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/text/SpecAttr.h"
#include "pagora/text/Style.h"

namespace {

using Entries = std::vector<std::pair<uint32_t, int32_t>>;

// Builds small specs, lets an attribute append its entries for them, and checks the resulting
// pairs of tag and value. Spec derives a child of the manager's root, Appended runs AppendTo and
// flattens the outcome, and Value and Has search the flattened pairs. Order matters there, because
// a tag can be appended twice and the later entry counts. Tests that look at font names read the
// entries directly, since the pairs carry only 32-bit numbers. The last test needs no manager: it
// counts references held by entries.
class SpecAttrs : public ::testing::Test {
protected:
    // As a fixture member it outlives the specs that a test body holds in its locals.
    scSpecManager fManager;

    // Derives from the root, so Spec({}) is a real spec with the root's values, unlike TypeSpec(),
    // which the tests pass for having no spec.
    TypeSpec Spec(std::vector<scSpecEntry> entries)
    {
        scSpecEntryList list;
        for (const scSpecEntry& e : entries) list.Add(e);
        return AsSpec(fManager.GetRoot())->Derive(list);
    }
    // Keeps the order and the duplicates of the appended entries, so comparing the result with an
    // Entries literal also checks that nothing extra was appended.
    static Entries Appended(CBSpecAttr& attr, const TypeSpec& current)
    {
        CBSpecValueList list;
        attr.AppendTo(list, current);
        Entries out;
        for (const scSpecEntry& e : list.Entries()) out.emplace_back(e.fTag, e.Value32());
        return out;
    }
    // Searches from the back because the last entry of a tag wins: a bullet appends "llbi" as 0
    // and later as 360, and this answers 360. The array reference accepts only four-letter
    // literals plus their terminator.
    static int32_t Value(const Entries& entries, const char (&tag)[5])
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->first == SpecTag(tag)) return it->second;
        // A missing tag is recorded as a failure without stopping the test, so an expected value
        // of 0 cannot pass merely because the entry is absent.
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
    // The attributes differ in class, so each is held through a pointer to the base and AppendTo
    // picks the member's own version.
    struct Case {
        std::shared_ptr<CBSpecAttr> attr;
        Entries expected;
    };
    // The plain spec has size 200. Normal word spacing is a third of the size, 200 / 3 = 66; tight
    // takes 5/6 of that, 55, and loose 7/6, 77. Letter spacing is -200 / 20 = -10 when tight and
    // 200 / 6 = 33 when loose. Leading mode 1 adds half the base, 240 / 2 = 120, mode 2 the whole
    // base, and mode 3 the given extra. A negative indent appends nothing, whereas a colour of -1
    // is still written.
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
        {std::make_shared<CBTextRotationAttr>(900), {{SpecTag("grot"), 900}}},
        {std::make_shared<CBLeadingAttr>(240, 1, 0), {{SpecTag("lled"), 120}}},
        {std::make_shared<CBLeadingAttr>(240, 2, 0), {{SpecTag("lled"), 240}}},
        {std::make_shared<CBLeadingAttr>(240, 3, 55), {{SpecTag("lled"), 55}}},
        {std::make_shared<CBLeadingAttr>(240, 0, 55), {{SpecTag("lled"), 0}}},
        {std::make_shared<CBLeadingAttr>(0, 1, 0), {{SpecTag("lled"), 100}}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Appended(*cases[i].attr, plain), cases[i].expected) << "case " << i;
}

// The target starts with an indent of 5, which shows both outcomes: an attribute with nothing to
// add leaves it alone, and one with entries overrides it.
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

// A script takes 60% of the full size and shifts by 33% of it: 240 gives 144 and 79.2, cut to 79.
// A size argument of 0 means that the size comes from the spec.
TEST_F(SpecAttrs, ScriptsShrinkAndShiftAndStartFromTheFullSize)
{
    TypeSpec twelve = Spec({{SpecTag("gsiz"), 240}});
    CBSuperscriptAttr up(1, 0, 1);
    Entries e = Appended(up, twelve);
    EXPECT_EQ(Value(e, "gsiz"), 144);
    EXPECT_EQ(Value(e, "gbsh"), 79);
    // This spec is already raised, so its 144 is a shrunken size. The full size is recovered
    // first, 144 / 0.6 = 240; shrinking 144 again would give 86.
    TypeSpec shifted = Spec({{SpecTag("gsiz"), 144}, {SpecTag("gbsh"), 79}});
    e = Appended(up, shifted);
    EXPECT_EQ(Value(e, "gsiz"), 144) << "the base is 240 again";
    CBSubscriptAttr down(1, 240, 1);
    e = Appended(down, TypeSpec());
    EXPECT_EQ(Value(e, "gbsh"), -79);
    // Switching a script off writes the full size and a zero shift explicitly, which overrides
    // what the spec had.
    CBSubscriptAttr off(0, 240, 1);
    e = Appended(off, TypeSpec());
    EXPECT_EQ(Value(e, "gsiz"), 240);
    EXPECT_EQ(Value(e, "gbsh"), 0);
    // spacing mode -1 follows the current letter spacing
    CBSuperscriptAttr loose(1, 240, -1);
    // A positive letter spacing of 10 counts as loose, and the amount is worked out anew from the
    // size: 240 / 6 = 40.
    e = Appended(loose, Spec({{SpecTag("mlso"), 10}}));
    EXPECT_EQ(Value(e, "mlso"), 40);
}

// Applies the same kind of attribute to a left-aligned and to a centred spec, then changes its
// face switches after construction.
TEST_F(SpecAttrs, DropCapitalsOfThreeLines)
{
    TypeSpec twelve = Spec({{SpecTag("gsiz"), 240}, {SpecTag("lled"), 0}, {SpecTag("gfns"), 2}});
    CBDropCapAttr drop(3, twelve);
    const Entries e = Appended(drop, twelve);
    EXPECT_EQ(Value(e, "dcap"), 1);
    EXPECT_EQ(Value(e, "dsiz"), 880);
    EXPECT_EQ(Value(e, "dvof"), 480);
    EXPECT_EQ(Value(e, "dvbo"), 360);
    EXPECT_EQ(Value(e, "dlin"), 3);
    EXPECT_EQ(Value(e, "dfns"), 2);
    EXPECT_EQ(Value(e, "gfns"), 2);
    EXPECT_EQ(Value(e, "pnum"), 0) << "drop capitals switch bullets off";
    EXPECT_EQ(Value(e, "llbi"), 0);

    // The alignment is taken from the spec given to AppendTo, not from the one given to the
    // constructor: a "paln" of 0 is centred, and the drop capital is then switched off.
    CBDropCapAttr centred(3, twelve);
    const Entries c = Appended(centred, Spec({{SpecTag("paln"), 0}}));
    EXPECT_EQ(c, (Entries{{SpecTag("dcap"), 0}, {SpecTag("dlin"), 0}}));

    drop.m_bold = 0;
    drop.m_italic = -1;
    // The spec has bold and italic, 2 + 1 = 3. Bold is forced off and italic kept, which leaves 1
    // for the capital's face.
    EXPECT_EQ(Value(Appended(drop, Spec({{SpecTag("gfns"), 3}})), "dfns"), 1);
}

TEST_F(SpecAttrs, BulletsSwitchDropCapitalsOffAndTakeTheDocumentsFontName)
{
    layout_testing::TestDocument document;
    CBBulletAttr bullet(0x95, "Nesbrik Symbols");
    CBSpecValueList list;
    bullet.AppendTo(list, Spec({}));
    // Later entries overwrite earlier ones in the map, so it ends with the value that wins for
    // each tag.
    std::map<uint32_t, scSpecEntry> last;
    for (const scSpecEntry& e : list.Entries()) last[e.fTag] = e;
    EXPECT_EQ(last[SpecTag("pnum")].Value32(), 1);
    // 0x95 is 149, and read as a signed 8-bit value it becomes 149 - 256 = -107.
    EXPECT_EQ(last[SpecTag("pbul")].Value32(), -107) << "the 8-bit character sign-extended";
    EXPECT_EQ(last[SpecTag("pbui")].Value32(), 360);
    EXPECT_EQ(last[SpecTag("dcap")].Value32(), 0);
    EXPECT_EQ(last[SpecTag("pbfm")].FontName(), document.InternFontName("Nesbrik Symbols"));
    CBBulletAttr none(0, "");
    // Character 0 means no bullet: numbering goes off and the indent returns to 0, with no bullet
    // font or drop capital entries.
    EXPECT_EQ(Appended(none, Spec({})), (Entries{{SpecTag("pnum"), 0}, {SpecTag("llbi"), 0}}));
}

// The string, the attribute and the list all end with the inner block, so the pointer read
// afterwards must belong to storage that outlives them.
TEST_F(SpecAttrs, FontNamesWithoutADocumentStayValid)
{
    const char* first;
    {
        std::string name = "Liberation Serif";
        CBFontFaceAttr font(name);
        CBSpecValueList list;
        font.AppendTo(list, TypeSpec());
        first = list.Entries().front().FontName();
    }
    EXPECT_STREQ(first, "Liberation Serif");
    EXPECT_EQ(FindFontByName("Liberation Serif"), first);
}

// The document must exist before AppendTo runs, because the name is looked up in whichever
// document is active at that moment.
TEST_F(SpecAttrs, AFontFaceTakesTheActiveDocumentsCopyOfItsName)
{
    layout_testing::TestDocument document;
    CBFontFaceAttr face(std::string("Liberation Sans"));
    CBSpecValueList list;
    face.AppendTo(list, Spec({}));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.Entries().front().fTag, SpecTag("gfon"));
    EXPECT_EQ(list.Entries().front().FontName(), document.InternFontName("Liberation Sans"));
}

// A switch of -1 means keep what the spec has, and the decision is made afresh for each spec the
// attribute is applied to.
TEST_F(SpecAttrs, FaceAndSizeMembersKeepWhatTheCurrentSpecHas)
{
    TypeSpec boldItalic = Spec({{SpecTag("gfns"), 3}});
    CBFontStyleAttr keepBold(-1, 0, 1);
    // From bold and italic (3), bold is kept, italic cleared and underline added: 2 | 4 = 6.
    EXPECT_EQ(Appended(keepBold, boldItalic), (Entries{{SpecTag("gfns"), 2 | 4}}));
    CBSizeAttr size(280, -1, -1, 1);
    Entries e = Appended(size, Spec({}));
    EXPECT_EQ(Value(e, "gsiz"), 280);
    EXPECT_FALSE(Has(e, "gbsh"));
    // Only the direction of the old shift is kept. The new values come from the new size: 280 *
    // 60% = 168 and 280 * 33% = 92.
    e = Appended(size, Spec({{SpecTag("gbsh"), 30}}));
    EXPECT_EQ(Value(e, "gsiz"), 168) << "raised text stays raised";
    EXPECT_EQ(Value(e, "gbsh"), 92);
    CBSizeAttr plainSize(280, 0, 0, -1);
    e = Appended(plainSize, Spec({{SpecTag("mlso"), -4}}));
    // Any negative letter spacing counts as tight, so -4 becomes -280 / 20 = -14.
    EXPECT_EQ(Value(e, "mlso"), -14) << "tight stays tight";
}

// For 360 the normal space is 360 / 3 = 120, tight 100 and loose 140. Mode -1 picks among them by
// the sign of the spec's letter spacing, and a size of 0 falls back to the spec's 300, giving 100.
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
        EXPECT_EQ(Appended(words, Spec(entries)), (Entries{{SpecTag("mwso"), expected}})) << mode << " " << size;
    }
}

// Switches of -1 keep the spec's bold (2), italic (1) and underline (4) and
// nothing else; 1 and 0 set and clear whatever the spec has.
TEST_F(SpecAttrs, FontStyleTakesOnlyTheThreeFaceBitsOfTheSpec)
{
    struct Case {
        int32_t specBits, bold, italic, underline, expected;
    };
    // Bits above the lowest three are dropped: 0x72 & 7 = 2. In the last row 5 is underline plus
    // italic; adding bold, keeping italic and clearing underline gives 2 + 1 = 3.
    const Case cases[] = {
        {0, -1, -1, -1, 0},
        {1, -1, -1, -1, 1},
        {2, -1, -1, -1, 2},
        {4, -1, -1, -1, 4},
        {7, -1, -1, -1, 7},
        {8, -1, -1, -1, 0},
        {0x1F, -1, -1, -1, 7},
        {0x72, -1, -1, -1, 2},
        {0, 1, 1, 1, 7},
        {7, 0, 0, 0, 0},
        {5, 1, -1, 0, 3},
    };
    for (const Case& c : cases) {
        CBFontStyleAttr face(c.bold, c.italic, c.underline);
        EXPECT_EQ(Appended(face, Spec({{SpecTag("gfns"), c.specBits}})), (Entries{{SpecTag("gfns"), c.expected}}))
            << "spec bits " << c.specBits << ", switches " << c.bold << c.italic << c.underline;
    }
}

// A leading attribute without a base of its own measures from the spec's
// style; a spec that descends from no style measures from its own size.
TEST_F(SpecAttrs, LeadingWithoutABaseTakesTheStylesSizeOrTheSpecsOwn)
{
    TypeSpec style = Spec({{SpecTag("gsiz"), 240}});
    // The name is what marks this spec as a style, so specs derived from it can find it as their
    // base.
    AsSpec(style)->SetName(StyleSpecName(2));
    scSpecEntryList larger;
    larger.Add({SpecTag("gsiz"), 360});
    TypeSpec inStyle = AsSpec(style)->Derive(larger);
    TypeSpec loose = Spec({{SpecTag("gsiz"), 360}, {SpecTag("uniq"), 1}});
    struct Case {
        const char* what;
        TypeSpec spec;
        int32_t base, mode, expected;
    };
    // inStyle has its own size of 360, so 120 in the third row proves that the style's 240 was
    // halved; its own size would give 180. A negative base such as -5 counts as no base, just like
    // 0.
    const Case cases[] = {
        {"own base, one and a half", inStyle, 240, 1, 120},
        {"own base, single", inStyle, 240, 0, 0},
        {"the style's 240", inStyle, 0, 1, 120},
        {"the style's 240, double", inStyle, -5, 2, 240},
        {"no style: the spec's 360", loose, 0, 1, 180},
        {"no spec: the default 200", TypeSpec(), 0, 2, 200},
    };
    for (const Case& c : cases) {
        CBLeadingAttr leading(c.base, c.mode, 0);
        EXPECT_EQ(Appended(leading, c.spec), (Entries{{SpecTag("lled"), c.expected}})) << c.what;
    }
    fManager.ClearNames();
}

TEST_F(SpecAttrs, SizeWithEverySwitchFromTheSpecIsPlainAndKeepsNormalSpacing)
{
    CBSizeAttr size(280, -1, -1, -1);
    // No "gbsh" entry appears because the spec has no shift to keep, and the word space is 280 / 3
    // = 93.
    EXPECT_EQ(Appended(size, Spec({})), (Entries{{SpecTag("gsiz"), 280}, {SpecTag("mlso"), 0}, {SpecTag("mwso"), 93}}));
}

// The list's entries hold counted handles: a copy adds a reference, a copy
// onto itself changes nothing, and the object goes with its last entry.
TEST(SpecValueList, EntriesCountTheirHandlesAndACopyOntoItselfKeepsTheCount)
{
    // Reports its own destruction through a flag that lives outside it, so the test can look at
    // the flag after the object has gone.
    struct Counted : scRefCounted {
        explicit Counted(bool& gone) : gone(gone) {}
        ~Counted() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    Counted* object = new Counted(gone);
    {
        scSpecEntry entry(SpecTag("gfon"), 0);
        entry.fHandle = RefHandle(object);
        ASSERT_EQ(object->RefCount(), 1);
        const scSpecEntry& same = entry;
        // A copy that released the old handle before taking the new one would bring the count to
        // zero here and destroy the object.
        entry = same;
        EXPECT_EQ(object->RefCount(), 1) << "copied onto itself";
        CBSpecValueList list;
        scSpecEntry& added = list.AddTail(entry);
        EXPECT_EQ(&added, &list.Entries().front()) << "the first entry is the head";
        EXPECT_EQ(&added, &list.Entries().back()) << "and the tail";
        // One reference belongs to the local entry and one to the list's own copy.
        EXPECT_EQ(object->RefCount(), 2);
        const scSpecEntry& alsoSame = added;
        added = alsoSame;
        EXPECT_EQ(object->RefCount(), 2);
        scSpecEntry& second = list.AddTail(SpecTag("gsiz"), 240);
        EXPECT_EQ(&second, &list.Entries().back());
        EXPECT_EQ(second.fHandle.get(), nullptr);
        EXPECT_EQ(list.GetCount(), 2u);
        EXPECT_FALSE(gone);
    }
    // The list is destroyed before the entry, being declared later, so the entry's handle is the
    // last one released.
    EXPECT_TRUE(gone) << "released with its last entry";
}

}  // namespace
