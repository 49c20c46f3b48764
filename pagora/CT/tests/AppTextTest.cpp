// The application text: paragraphs with their runs, the converters' reads
// and the engine's export and import through the same paragraphs.
#include <gtest/gtest.h>

#include "pagora/CT/SCAPPTEX.h"
#include "pagora/Lib/tests/TestSupport.h"

namespace {

// Builds an application text out of bytes, single characters and wide codes, then reads it back in
// two ways: character by character with the spec of each, and paragraph by paragraph with the
// starts of its runs. Both readers work from a position in the text, so each pass begins with a
// rewind. A second test puts single paragraphs into states they must refuse. The specs carry no
// attributes, as they leave the record they are asked for untouched.
class Spec : public scAbstractSpec {
public:
    int32_t GetNumber() const override { return 0; }
    void GetSpecRecord(scSpecRecord&, int32_t) const override {}
};

TEST(AppText, ParagraphsRunsAndReads)
{
    Spec p, a, b;
    // The specs are locals, so the test keeps a reference of its own on each, and the count stays
    // above zero when the last TypeSpec handle goes.
    p.AddRef(), a.AddRef(), b.AddRef();  // held by the test
    stAppText text;
    TypeSpec spec;
    EXPECT_EQ(text.NextParagraph(spec), -1) << "empty";
    text.Rewind();
    text.NewParagraph(TypeSpec(&p));
    const uint8_t bytes[] = {'a', 0xe9};
    text.AppendBytes(bytes, 2, TypeSpec(&p));
    text.AppendChar('x', TypeSpec(&a));
    text.AppendChar('y', TypeSpec(&a));
    const uint16_t wide[] = {0x10d};
    text.AppendWide(wide, 1, TypeSpec(&b));
    text.NewParagraph(TypeSpec(&a));
    text.AppendChar('z', TypeSpec(&a));
    text.FinishLast();
    ASSERT_EQ(text.ParagraphCount(), 2);
    // Neighbouring characters with an equal spec share a run: the two bytes under p, "xy" under a,
    // and the wide code under b.
    EXPECT_EQ(text.Paragraph(0).Runs().size(), 3u);
    EXPECT_EQ(text.Paragraph(1).Runs().size(), 1u);
    EXPECT_EQ(text.Paragraph(1).Runs()[0].second, TypeSpec(&a)) << "one run: the paragraph's spec";

    text.Rewind();
    ASSERT_EQ(text.NextParagraph(spec), 0);
    EXPECT_EQ(spec, TypeSpec(&p));
    text.RewindChars();
    std::u16string read;
    std::vector<TypeSpec> specs;
    uint16_t ch;
    while (text.NextChar(ch, spec) > 0) read += char16_t(ch), specs.push_back(spec);
    EXPECT_EQ(read, u"a\u00e9xyč") << "bytes zero-extended";
    EXPECT_EQ(specs[1], TypeSpec(&p));
    EXPECT_EQ(specs[2], TypeSpec(&a));
    EXPECT_EQ(specs[4], TypeSpec(&b));
    // Moving on does not require reading a paragraph's characters: the second one is entered here
    // and left again unread.
    EXPECT_EQ(text.NextParagraph(spec), 1);
    EXPECT_EQ(text.NextParagraph(spec), -1);

    // The engine's import reads the same paragraphs with their runs.
    text.Rewind();
    std::u16string codes;
    TypeSpec paraSpec, first;
    ASSERT_EQ(text.NextPara(codes, paraSpec, first), 0);
    EXPECT_EQ(first, TypeSpec(&p));
    int32_t start;
    ASSERT_TRUE(text.NextRun(start, spec));
    // NextRun gives only the runs after the first, whose spec came back from NextPara. The starts
    // are character offsets: 2 for 'x', 4 for the wide code.
    EXPECT_EQ(start, 2);
    ASSERT_TRUE(text.NextRun(start, spec));
    EXPECT_EQ(start, 4);
    EXPECT_FALSE(text.NextRun(start, spec));
}

TEST(AppText, ParagraphRules)
{
    Spec p;
    p.AddRef();
    stPara para{TypeSpec(&p)};
    para.AppendChar('a');
    DebugCapture capture;
    // The paragraph's spec can be set only while it has no characters, and even setting the same
    // spec again fails. The captured text names the broken condition.
    EXPECT_EQ(StatusOf([&] { para.SetParaSpec(TypeSpec(&p)); }), eAssertFailed);
    EXPECT_NE(capture.text.find("ch_.NumItems() == 0"), std::string::npos);
    stPara empty;
    EXPECT_EQ(StatusOf([&] { empty.validate(); }), eAssertFailed) << "a paragraph without its spec";
}

}  // namespace
