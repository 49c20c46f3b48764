// Tests of stream copy, export and import, spec lists and plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCSTREAM.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/Lib/SCGLOBAL.h"
#include "pagora/Lib/SCMEMARR.h"

using namespace ct_testing;

namespace {

// Copies the paragraph's content by offset, holding the lock for as long as records are read
// through it.
std::u16string Text(const scContUnit& para)
{
    std::u16string out;
    scCharLock lock(para.GetCharArray());
    for (int32_t i = 0; i < para.GetContentSize(); ++i) out += static_cast<char16_t>(lock[i].character);
    return out;
}

// Records what the engine hands over, and yields scripted paragraphs.
class RecordingText : public scAppText {
public:
    struct Para {
        TypeSpec spec;
        std::u16string text;
        std::vector<TypeSpec> specs;
    };
    std::vector<Para> out;
    std::vector<std::pair<std::u16string, TypeSpec>> in;
    size_t next = 0;
    int resets = 0;

    // Clearing the output lets one object record several exports, and the counter lets a test
    // check that the engine resets once for each. The input script and its position are left
    // alone.
    void Reset() override { ++resets, out.clear(); }
    void ParaSpec(const TypeSpec& spec) override { out.push_back({spec, {}, {}}); }
    // Adds to the paragraph opened last, so ParaSpec has to come before the first Char; with no
    // paragraph, out.back() would be undefined.
    void Char(uint16_t code, const TypeSpec& spec) override
    {
        out.back().text += static_cast<char16_t>(code);
        out.back().specs.push_back(spec);
    }
    // Yields the script once, from front to back. At the end it returns -1 and leaves the
    // arguments untouched; the single scripted spec serves for both the paragraph and its
    // characters.
    int32_t NextPara(std::u16string& text, TypeSpec& paraSpec, TypeSpec& charSpec) override
    {
        if (next == in.size()) return -1;
        text = in[next].first;
        paraSpec = charSpec = in[next].second;
        ++next;
        return 0;
    }
};

class StreamOps : public ::testing::Test {
protected:
    // Declared before the specs, so the engine session is started before they are made and ends
    // only after they are released.
    EngineSession session;
    TypeSpec plain = MakeSpec(200), bold = MakeSpec(240);
    // Builds two paragraphs, with offsets 2 and 3 of "second" in bold and the rest plain. The test
    // that calls it has to delete the story.
    scContUnit* Story()
    {
        scContUnit* story = MakeStory(plain, {u"first one", u"second"});
        for (scContUnit* p = story; p; p = p->GetNext()) p->SetDefinedSpec(plain);
        story->GetNext()->ApplyCharSpec(bold, 2, 4, true);
        return story;
    }
};

}  // namespace

TEST_F(StreamOps, CopyHoldsEveryParagraph)
{
    scContUnit* story = Story();
    scContUnit* copy = nullptr;
    ASSERT_EQ(SCStreamCopy(story->GetNext(), copy), eNoError);  // any paragraph names the stream
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, story);
    ASSERT_NE(copy->GetNext(), nullptr);
    EXPECT_EQ(copy->GetNext()->GetNext(), nullptr);
    EXPECT_EQ(Text(*copy), u"first one");
    EXPECT_EQ(Text(*copy->GetNext()), u"second");
    EXPECT_EQ(copy->GetNext()->GetParaIndex(), 1);
    // Offset 3 lies inside the bold range, so this shows that character specs were copied along
    // with the text.
    EXPECT_TRUE(copy->GetNext()->SpecAtOffset(3) == bold);
    EXPECT_TRUE(copy->GetDefinedSpec() == plain);
    SCObjectDelete(story);
    SCObjectDelete(copy);
    // The pointer still holds the address of the copy deleted above. The failing call must clear
    // it, or the caller would be left with a dangling pointer.
    EXPECT_EQ(SCStreamCopy(nullptr, copy), eBadArgument);
    EXPECT_EQ(copy, nullptr);
}

TEST_F(StreamOps, ExportAndImportThroughTheApplicationsText)
{
    scContUnit* story = Story();
    RecordingText text;
    ASSERT_EQ(SCStreamExport(story, &text), eNoError);
    EXPECT_EQ(text.resets, 1);
    ASSERT_EQ(text.out.size(), 2u);
    EXPECT_EQ(text.out[1].text, u"second");
    EXPECT_TRUE(text.out[1].spec == plain);
    EXPECT_TRUE(text.out[1].specs[2] == bold);  // the character at offset 2 is set in bold
    // Offset 4 is the first one after the bold range, whose end is exclusive.
    EXPECT_TRUE(text.out[1].specs[4] == plain);
    SCObjectDelete(story);

    // The length is given explicitly because a string built from the pointer alone would stop at
    // the embedded zero.
    text.in = {{u"one", plain}, {std::u16string(u"t\0o", 3), bold}};
    scContUnit* imported = SCImportStream(text);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(Text(*imported->GetNext()), u"t o");  // code 0 only ends a paragraph
    EXPECT_EQ(imported->GetNext()->GetParaIndex(), 1);
    EXPECT_TRUE(imported->GetNext()->GetDefinedSpec() == bold);
    EXPECT_TRUE(imported->Marked(scINVALID));
    SCObjectDelete(imported);
    // With an empty script the first NextPara returns -1, and the import gives no stream instead
    // of an empty paragraph.
    RecordingText empty;
    EXPECT_EQ(SCImportStream(empty), nullptr);
}

TEST_F(StreamOps, SpecListsOfTheStream)
{
    scContUnit* story = Story();
    scSpecList chars, paras;
    ASSERT_EQ(SCStreamGetCharSpecs(story, chars), eNoError);
    ASSERT_EQ(SCStreamGetParaSpecs(story->GetNext(), paras), eNoError);
    // (paragraph, offset, spec) items; each paragraph's list ends with an item without spec
    ASSERT_EQ(chars.NumItems(), 6u);
    // Here fStart is the paragraph and fEnd the offset. "first one" gives two items, its plain run
    // and its end; "second" gives four: plain at 0, bold at 2, plain at 4 and the end at 6.
    EXPECT_EQ(chars[2].fStart, 1);
    EXPECT_EQ(chars[3].fEnd, 2);
    EXPECT_TRUE(chars[3].fSpec == bold);
    EXPECT_EQ(chars[5].fEnd, 6);
    EXPECT_FALSE(chars[5].fSpec);
    ASSERT_EQ(paras.NumItems(), 2u);
    EXPECT_EQ(paras[1].fStart, 1);
    // Paragraph specs have no offset, so fEnd is -1. There is one item for each paragraph and no
    // closing item, hence two in all, although the call was given the second paragraph.
    EXPECT_EQ(paras[1].fEnd, -1);
    EXPECT_TRUE(paras[1].fSpec == plain);
    SCObjectDelete(story);
}

TEST_F(StreamOps, PlainTextThroughAMemoryBlock)
{
    scContUnit* story = MakeStory(plain, {u"caf\u00e9 \u20ac5", u"\u010dup"});
    scGlobalHandle block;
    // The second paragraph is passed, yet the block receives the whole stream from its first
    // paragraph on.
    ASSERT_EQ(SCObjectToHandle(story->GetNext(), &block), eNoError);
    // code page 1252: é as E9, the euro sign as 80, č has no byte
    const std::string expected("caf\xe9 \x80"
                               "5\n?up");
    // The extra byte is the ending zero, which is checked separately below.
    ASSERT_EQ(block.Size(), expected.size() + 1);
    EXPECT_EQ(std::string(static_cast<const char*>(block.Lock()), expected.size()), expected);
    EXPECT_EQ(static_cast<const char*>(block.Lock())[expected.size()], '\0');
    // Lock was called twice above, once for each check, so two calls of Unlock balance it.
    block.Unlock();
    block.Unlock();

    scContUnit* back = nullptr;
    // Plain text carries no specs, so the caller supplies the one that the new paragraphs get.
    ASSERT_EQ(SCObjectFromHandle(back, &block, bold), eNoError);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Text(*back), u"caf\u00e9 \u20ac5");
    ASSERT_NE(back->GetNext(), nullptr);
    // The newline splits the paragraphs again, but a character written as a question mark cannot
    // be recovered.
    EXPECT_EQ(Text(*back->GetNext()), u"?up");
    EXPECT_EQ(back->GetNext()->GetParaIndex(), 1);
    EXPECT_TRUE(back->GetDefinedSpec() == bold);

    scColumn* empty = nullptr;
    SCColumnNew(empty, nullptr, 100, 100);
    // A column without text is a valid source with nothing to write, whereas the array below is an
    // object of a kind that cannot be converted at all. The two cases have different error codes.
    EXPECT_EQ(SCObjectToHandle(empty, &block), eNothingToDo);
    scMemArray array(4, false);
    EXPECT_EQ(SCObjectToHandle(&array, &block), eWrongClass);
    SCObjectDelete(story);
    SCObjectDelete(back);
}
