// The text clipboard's data source: the copied stream it keeps with the
// document's specs, written out as private data, RTF and text whether the
// specs still stand, have changed or are gone.

#include "pagora/app/tests/AppFixture.h"

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/TextDataSource.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Story.h"
#include "platform/win/WinClipboard.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// Takes over the block: it is freed here, so a caller must not use the handle again. Reading stops
// at the first zero byte or at the end of the block, and a block that cannot be locked gives an
// empty string.
std::string BlockText(HGLOBAL block)
{
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text = bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : std::string();
    GlobalFree(block);
    return text;
}

// The started program: the text engine and its services as a document has them.
using TextDataSource = app_testing::AppTest;

TEST_F(TextDataSource, TheCopiedTextIsWrittenBeforeItsSpecsChangeOrGo)
{
    Start();
    const UINT privateFormat = RegisterClipboardFormat("Test Private Text");
    const UINT rtfFormat = RegisterClipboardFormat("Rich Text Format");
    CBObList noStories;
    // The changes take the owning pointer by reference so that one of them can destroy the
    // manager. The last one also holds a reference to noStories, which therefore has to outlive
    // this table.
    const std::pair<const char*, std::function<void(std::unique_ptr<CBSpecManager>&, CBStyleSet&)>> changes[] = {
        {"nothing changes", [](auto&, auto&) {}},
        {"the manager goes", [](auto& specs, auto&) { specs.reset(); }},
        {"a style set applied", [](auto& specs, auto& styles) { specs->ApplyStyleSet(styles); }},
        {"the styles rebuilt",
         [&noStories](auto& specs, auto& styles) { specs->RebuildSpecs(styles, noStories, TRUE); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Styles, manager and source are made anew for each case, so no change carries over into
        // the next.
        CBStyleSet styles;
        styles.SetDefaults();
        auto specs = std::make_unique<CBSpecManager>();
        specs->ApplyStyleSet(styles);
        auto* source = new CBDataSource(
            privateFormat, rtfFormat, *specs, ct_testing::MakeStory(specs->GetStyleSpec(6), {u"Čaša šljivovice"}));
        // The formats are only promised here; their bytes are asked for further down through
        // Render, after the change has been made.
        for (UINT format : {privateFormat, rtfFormat, UINT(CF_TEXT)}) source->DelayRenderData(CLIPFORMAT(format));
        scContUnit* copy = source->CopyOfStreamFor(*specs);
        ASSERT_NE(copy, nullptr) << "kept for a paste here";
        // The copy belongs to the caller, who frees the whole stream.
        SCStreamDelete(copy, nullptr);
        CBSpecManager other;
        EXPECT_EQ(source->CopyOfStreamFor(other), nullptr) << "not for another document's specs";

        change(specs, styles);
        // The manager is null once it has been reset, so this question is put in two of the four
        // cases: the style set applied and the styles rebuilt.
        if (specs && std::string(name) != "nothing changes") {
            EXPECT_EQ(source->CopyOfStreamFor(*specs), nullptr) << "let go before the specs changed";
        }
        EXPECT_EQ(BlockText(source->Render(CF_TEXT)), "Čaša šljivovice");
        HGLOBAL data = source->Render(CLIPFORMAT(privateFormat));
        ASSERT_NE(data, nullptr);
        // An empty manager and story receive the private data, so the text found in them can only
        // have come from the block.
        CBSpecManager readSpecs;
        CBStory read;
        ASSERT_TRUE(ReadPrivateText(GlobalLock(data), GlobalSize(data), readSpecs, read));
        GlobalFree(data);
        std::u16string text;
        // The block is already freed at this point, so the story read from it has to hold
        // characters of its own.
        read.GetStream()->GetCharArray().GetChars(text, 0, read.GetStream()->GetCharArray().ContentSize());
        EXPECT_EQ(text, u"Čaša šljivovice");
        // A search backwards from position 0 can match only at the very start, so this asks
        // whether the text begins with the RTF header.
        EXPECT_EQ(BlockText(source->Render(CLIPFORMAT(rtfFormat))).rfind("{\\rtf1", 0), 0u);
        delete source;
    }
}

}  // namespace
