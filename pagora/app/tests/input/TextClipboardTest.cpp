// Text through the clipboard, from files and from the Insert commands:
// Ctrl+C and Ctrl+V pressed in the started program between two boxes, the
// formats offered and how each is read back, Paste with RTF or plain text
// only, undo of a paste over a selection, Import Text of RTF and text files
// through its dialog, and the date, page number, symbol, rule and quotation
// insertions with their undo, and a found range shown in the box holding it.

#include "pagora/app/tests/AppFixture.h"
#include "pagora/app/tests/DocumentFixture.h"

#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCTEXTLI.h"
#include "pagora/Specmgr/SpecRecordRules.h"
#include "pagora/app/PubView.h"
#include "pagora/app/TextActions.h"
#include "pagora/app/TextDataSource.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/ImportTextDialog.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/SpecAttr.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "platform/base/Text.h"
#include "platform/mfc/CmdUI.h"
#include "platform/testing/DesktopClipboard.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/RealInput.h"

#include <cstring>
#include <ctime>
#include <functional>

namespace {

namespace ri = realinput;

// Each test runs in a freshly started program whose first page has been emptied, and lays out its
// own text boxes there. Box fills a box with a story, Edit makes it the one the text tool works
// on, and At, Select, Text and CharRecord then refer to that story, so Edit has to come first.
// Most tests call the tool directly and look at the result at once; the keyboard test queues its
// steps, lets the program's loop run them and checks the gathered values afterwards.
class TextClipboardTest : public app_testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The input session is there before the program starts, and TearDown drops it before the
        // base class takes the program down.
        session = std::make_unique<ri::Session>();
        Start();
        view = dynamic_cast<CPubView*>(Frame()->GetActiveView());
        ASSERT_NE(view, nullptr);
        // Only the boxes a test makes: the new document's column boxes go.
        CBPage* page = Layout().FindPageByNumberPtr(1);
        // The ids are gathered before the loop, so removing children does not disturb the walk
        // over them. RemoveChild hands back the removed child, and the caller deletes it.
        CBIdArray ids;
        page->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i) delete page->RemoveChild(ids[i]);
    }
    void TearDown() override
    {
        // A test that leaves through File > Exit may have no document by now, hence the check. A
        // document still open is marked unmodified, since closing a modified one would ask about
        // saving.
        if (Document()) Document()->SetModifiedFlag(FALSE);
        session.reset();
        AppTest::TearDown();
    }
    CBLayoutManager& Layout() { return Document()->m_layout; }
    CBTextTool& Tool() { return view->textTool; }
    // A box whose story holds the paragraphs in the body style.
    CBTextSlab* Box(const CRect& rect, const std::vector<std::u16string>& texts)
    {
        // The order matters: the paragraphs first go into the box's column, then the box is
        // entered in the story's frames, and only then does the story take over the stream the
        // column holds. The recompose at the end breaks the text into lines, which tests asking
        // for a paragraph's line or box rely on.
        auto* box = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(rect, 1, kindText));
        CBStory* story = Layout().CreateStory();
        box->SetStory(story->GetId());
        SCColumnAddStream(
            box->GetFrameColumn(), ct_testing::MakeStory(Layout().GetStyleSpec(kBodyTextStyle), texts), nullptr);
        story->InsertFrameAfter(0, box->GetId());
        story->AdoptColumnStream(*box);
        SCColumnRecompose(box->GetFrameColumn(), nullptr);
        return box;
    }
    void Edit(CBTextSlab* box)
    {
        // The text tool is made current before it opens the box. A failed ASSERT leaves only this
        // helper, not the test that called it, so tests that depend on the box check GetSlab
        // themselves.
        view->SetMouseTool(&Tool());
        ASSERT_TRUE(Tool().ActivateAt(box, 0, 0));
    }
    scTextLocation At(int32_t para, int32_t offset)
    {
        // Paragraphs and offsets count from 0, and an offset is a place between characters: in
        // "plain bold", 6 to 10 is the word "bold". The paragraph number counts from the start of
        // the story's stream, whichever of its boxes is being edited. Nothing here checks the
        // range.
        scTextLocation at;
        at.fStream = Tool().GetStory()->GetStream();
        at.fParaNumber = para;
        at.fOffset = offset;
        return at;
    }
    void Select(int32_t p0, int32_t o0, int32_t p1, int32_t o1)
    {
        // Two equal places make a caret instead of a selection, as in Select(0, 1, 0, 1), which
        // stands after the first character.
        Tool().GetSelection()->Hilite(At(p0, o0), At(p1, o1));
        Tool().GetSelection()->SetAnchor();
    }
    static std::string StoryText(const CBStory* story)
    {
        // Paragraphs are joined by a newline with none after the last, so "xy" and "Zulu" read as
        // "xy\nZulu". An empty paragraph still adds its newline, and no story at all gives an
        // empty string.
        std::u16string all;
        for (scContUnit* p = story ? story->GetStream() : nullptr; p; p = p->GetNext()) {
            std::u16string text;
            if (p->GetCharArray().ContentSize() > 0)
                p->GetCharArray().GetChars(text, 0, p->GetCharArray().ContentSize());
            if (p != story->GetStream()) all += u"\n";
            all += text;
        }
        return Utf16ToUtf8(all);
    }
    std::string Text() { return StoryText(Tool().GetStory()); }
    std::string UndoText() const
    {
        // The front of the list is the step the Undo command would act on next. After an undo the
        // same place holds the step that redoes it, so the text changes although the list need not
        // get shorter.
        return Document()->GetUndoList().empty() ? std::string() : Document()->GetUndoList().front()->GetMenuText();
    }
    // The clipboard's bytes in a format, as another reader gets them.
    static std::string Offered(UINT format)
    {
        std::string bytes;
        if (!OpenClipboard(nullptr)) return bytes;
        // The block still belongs to the clipboard, so its bytes are copied before the clipboard
        // is closed and the handle is not freed. GlobalSize may count more than the text, at least
        // its ending zero, which is why callers compare text through c_str(). A format that is not
        // there gives an empty string.
        if (HGLOBAL block = GetClipboardData(format))
            bytes.assign(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
        CloseClipboard();
        return bytes;
    }
    // Only this format and bytes on the clipboard, as another program puts them.
    static void Put(UINT format, const std::string& bytes)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        // Emptying drops every other format, so a test can be sure that Paste has only this one to
        // choose.
        EmptyClipboard();
        // One byte more than the string, for the ending zero that text formats need. Once
        // SetClipboardData has taken the block it belongs to the system and must not be freed
        // here.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
        std::memcpy(GlobalLock(block), bytes.c_str(), bytes.size() + 1);
        SetClipboardData(format, block);
        CloseClipboard();
    }
    bool PasteEnabled()
    {
        // Asks the view's own update handler, as a menu does before it opens. TRUE makes a command
        // without any handler count as disabled.
        CCmdUI ui(ID_EDIT_PASTE);
        ui.DoUpdate(view, TRUE);
        return ui.m_bEnabled;
    }
    // The character spec's record at a place of the edited story.
    scSpecRecord CharRecord(int32_t para, int32_t offset)
    {
        // The spec found is that of the character before the offset: in "xybold", offset 3 gives
        // the first "b" of "bold". The paragraph must exist, as the walk does not check for the
        // end of the stream.
        scContUnit* p = Tool().GetStory()->GetStream();
        for (int32_t i = 0; i < para; ++i) p = p->GetNext();
        scSpecRecord r;
        p->SpecAtOffset(offset).ptr()->GetSpecRecord(r, 0);
        return r;
    }

    // The step once the program's loop has made `ready` true (each loop
    // turn looks again), so that the keys pressed before have been handled.
    void Once(std::function<bool()> ready, std::function<void()> step)
    {
        // When the condition is not yet met, the same pair is queued again for a later turn
        // instead of waiting here, which would keep the loop from handling the very key being
        // waited for. Both functions are captured by value because they run after this call has
        // returned.
        ri::When("The Quirell Nesbrik", [this, ready, step] {
            if (ready())
                step();
            else
                Once(ready, step);
        });
    }

    std::unique_ptr<ri::Session> session;
    CPubView* view = nullptr;
};

TEST_F(TextClipboardTest, CtrlCAndCtrlVCopyBoldTextIntoAnotherBoxInItsStyleWithTheCaretAfter)
{
    CBTextSlab* from = Box(CRect(1440, 1440, 7200, 2880), {u"plain bold"});
    CBTextSlab* to = Box(CRect(1440, 4320, 7200, 5760), {u"xy"});
    Edit(from);
    Select(0, 6, 0, 10);
    Tool().ToggleBold(TRUE);
    bool offered = false, pasteOn = false;
    std::string rtf, text, afterPaste, undoName, afterUndo;
    int32_t caretOffset = -1;
    ri::When("The Quirell Nesbrik", [&] {
        view->SetFocus();
        ri::Key("Ctrl+C");
        // The key press is only sent here and is handled in a later turn of the loop. Text turning
        // up on the clipboard is the sign that the copy has happened; reading straight after the
        // key would find nothing.
        Once([] { return IsClipboardFormatAvailable(CF_TEXT) != 0; },
             [&] {
                 offered = IsClipboardFormatAvailable(Tool().PrivateFormat()) &&
                           IsClipboardFormatAvailable(Tool().RtfFormat());
                 rtf = Offered(Tool().RtfFormat());
                 text = Offered(CF_TEXT);
                 Edit(to);
                 Select(0, 1, 0, 2);  // "y" is replaced
                 pasteOn = PasteEnabled();
                 view->SetFocus();
                 ri::Key("Ctrl+V");
                 Once([&] { return !UndoText().empty(); },
                      [&] {
                          afterPaste = Text();
                          caretOffset = Tool().GetSelection()->GetPointLocation().fOffset;
                          undoName = UndoText();
                          ri::Key("Ctrl+Z");
                          // Undoing puts another step at the front of the list, so a changed menu
                          // text shows that Ctrl+Z has been handled.
                          Once([&] { return UndoText() != undoName; },
                               [&] {
                                   afterUndo = Text();
                                   // The flag is cleared so that Exit is not held up by a question
                                   // about saving. Exit ends the loop, and with it the Run call
                                   // below.
                                   Document()->SetModifiedFlag(FALSE);
                                   ri::ChooseMenu({"File", "Exit"});
                               });
                      });
             });
    });
    // All the steps above run inside this call. They capture the locals by reference, which holds
    // because Run returns before those go out of scope, and the results are checked only
    // afterwards.
    app->Run();
    EXPECT_TRUE(offered) << "the private format, RTF and text";
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("bold"), std::string::npos);
    EXPECT_EQ(std::string(text.c_str()), "bold");
    EXPECT_TRUE(pasteOn);
    EXPECT_EQ(afterPaste, "xbold");
    // One character for the "x" that stayed and four for "bold" make 5.
    EXPECT_EQ(caretOffset, 5) << "the caret after the pasted text";
    EXPECT_EQ(undoName, "&Undo Paste");
    EXPECT_EQ(afterUndo, "xy") << "the replaced text back";
}

TEST_F(TextClipboardTest, PastedPrivateTextKeepsItsBoldAndTakesTheDestinationsStyle)
{
    CBTextSlab* from = Box(CRect(1440, 1440, 7200, 2880), {u"plain bold"});
    CBTextSlab* to = Box(CRect(1440, 4320, 7200, 5760), {u"xy"});
    Edit(from);
    Select(0, 0, 0, 10);
    Tool().ToggleBold(TRUE);
    Select(0, 6, 0, 10);
    ASSERT_TRUE(Tool().CutCopy(FALSE));
    Edit(to);
    Select(0, 2, 0, 2);
    ASSERT_TRUE(Tool().Paste());
    EXPECT_EQ(Text(), "xybold");
    // The value 2 is the bold bit of fTextStyle. Offset 3 is the pasted "b", while offset 0
    // belongs to the text that was there before.
    EXPECT_TRUE(CharRecord(0, 3).fTextStyle & 2) << "bold kept";
    EXPECT_FALSE(CharRecord(0, 0).fTextStyle & 2);
    EXPECT_EQ(CBStory::GetSpecStyle(Tool().GetStory()->GetStream()->SpecAtOffset(3)),
              Layout().GetStyleSpec(kBodyTextStyle))
        << "bound to this document's body style";
}

TEST_F(TextClipboardTest, APasteFromTheTextKeptHereEqualsOneThroughThePrivateBytesAndYieldsToOtherData)
{
    CBTextSlab* from = Box(CRect(1440, 1440, 7200, 4320), {u"Alpha one", u"Beta two", u"Gamma three"});
    CBTextSlab* to = Box(CRect(1440, 5040, 7200, 7200), {u"xy", u"Zulu"});
    Edit(from);
    // The formatting is mixed on purpose: a drop capital in the second paragraph, bold running
    // over a paragraph break from "pha one" to "Beta", and italic on "Bet" inside that bold. A
    // paste that lost a paragraph's or a character's spec on either way would then show a
    // difference.
    Select(1, 1, 1, 1);
    Tool().SetDropCap(2);
    Select(0, 2, 1, 4);
    Tool().ToggleBold(TRUE);
    Select(1, 0, 1, 3);
    Tool().ToggleItalic(TRUE);
    Select(0, 3, 2, 5);
    ASSERT_TRUE(Tool().CutCopy(FALSE));
    ASSERT_NE(CBDataSource::OnClipboard(), nullptr) << "the copied text kept here";

    // The pasted story's text, every character's and paragraph's spec record
    // and the style it belongs to.
    auto pasteAndRead = [&] {
        // Pastes, reads everything and then undoes, so that both pastes start from the same "xy"
        // and "Zulu". The reading has to come before the undo, and the check after it proves the
        // starting point is back.
        Edit(to);
        Select(0, 1, 0, 1);
        EXPECT_TRUE(Tool().Paste());
        std::vector<std::pair<scSpecRecord, TypeSpec>> specs;
        auto add = [&](const TypeSpec& spec) {
            // The style is kept beside the record because two specs can have equal records and
            // still belong to different styles.
            specs.emplace_back(CurrentSpecRecord(spec), CBStory::GetSpecStyle(spec));
        };
        for (scContUnit* p = Tool().GetStory()->GetStream(); p; p = p->GetNext()) {
            add(p->GetDefinedSpec());
            for (int32_t i = 0; i < p->GetCharArray().ContentSize(); ++i) add(p->SpecAtOffset(i));
        }
        std::pair<std::string, std::vector<std::pair<scSpecRecord, TypeSpec>>> read{Text(), specs};
        Document()->OnEditUndo();
        EXPECT_EQ(Text(), "xy\nZulu");
        return read;
    };
    const auto kept = pasteAndRead();
    // The copy runs from "ha one" through "Beta two" to "Gamma". Put in after the "x", its first
    // piece joins that "x" and its last piece joins the "y", and "Zulu" moves down untouched.
    EXPECT_EQ(kept.first, "xha one\nBeta two\nGammay\nZulu");

    // The same bytes put back by "another program": the paste reads them.
    const std::string bytes = Offered(Tool().PrivateFormat());
    // The bytes are taken off the clipboard before it is emptied, as emptying discards them. It
    // also ends the program's hold on the clipboard, so the next paste has only the bytes to go
    // by.
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    SetClipboardData(Tool().PrivateFormat(), block);
    CloseClipboard();
    EXPECT_EQ(CBDataSource::OnClipboard(), nullptr);
    const auto read = pasteAndRead();
    EXPECT_EQ(read.first, kept.first);
    // The loop below indexes both lists by the same place, so unequal lengths must stop the test
    // first.
    ASSERT_EQ(read.second.size(), kept.second.size());
    for (size_t i = 0; i < read.second.size(); ++i) {
        EXPECT_TRUE(read.second[i].first == kept.second[i].first) << "the spec of place " << i;
        EXPECT_EQ(read.second[i].second, kept.second[i].second) << "the style of place " << i;
    }

    // Text another program set after a copy here is what pastes.
    Edit(from);
    Select(0, 0, 0, 5);
    ASSERT_TRUE(Tool().CutCopy(FALSE));
    ASSERT_NE(CBDataSource::OnClipboard(), nullptr);
    SetDesktopClipboardText("tuđe");
    EXPECT_EQ(CBDataSource::OnClipboard(), nullptr);
    Edit(to);
    Select(0, 1, 0, 1);
    ASSERT_TRUE(Tool().Paste());
    EXPECT_EQ(Text(), "xtuđey\nZulu");
}

TEST_F(TextClipboardTest, ParagraphsPastedIntoAStorysSecondBoxBringEveryDropCapitalInLine)
{
    // Both copies span three paragraph breaks. Pasted at the start of paragraph 6, they leave the
    // first copied piece in 6, "Beta two" in 7, "Gamma three" in 8, and the last piece in front of
    // "Zulu at the end" in 9.
    struct Case {
        int32_t fromPara, fromOffset, toPara, toOffset;
        const char* pasted;  // the story's end after the paste
        uint32_t firstBold;  // the bold bit of the drop capitals of the paragraph pasted into
        uint32_t lastBold;   // and of the last pasted paragraph
    } cases[] = {
        // "pha one" .. "Del" before "Zulu": the first characters pasted, bold, begin the paragraph
        {0, 2, 3, 3, "\npha one\nBeta two\nGamma three\nDelZulu at the end", 2, 0},
        // from the end of "Alpha one" to the start of "Delta four": the paragraph
        // pasted into and the last pasted one keep "Zulu"'s bold first character
        {0, 9, 3, 0, "\n\nBeta two\nGamma three\nZulu at the end", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        // Four paragraphs with drop capitals but the third, the second's first word italic.
        CBTextSlab* from =
            Box(CRect(1440, 1440, 7200, 4320), {u"Alpha one", u"Beta two", u"Gamma three", u"Delta four"});
        Edit(from);
        // A caret inside a paragraph is enough to give it drop capitals. Paragraph 2 is left out
        // so that the paste can also be seen not to add any where the copy had none.
        for (int32_t p : {0, 1, 3}) {
            Select(p, 1, p, 1);
            Tool().SetDropCap(3);
        }
        Select(1, 0, 1, 4);
        Tool().ToggleItalic(TRUE);
        Select(0, 2, 0, 5);
        Tool().ToggleBold(TRUE);
        Select(c.fromPara, c.fromOffset, c.toPara, c.toOffset);
        ASSERT_TRUE(Tool().CutCopy(FALSE));

        // A story through two boxes, its last paragraph (drop capitals, "Zulu" bold in
        // the second case) in the second box.
        std::vector<std::u16string> texts;
        // Six paragraphs are more than the low first box can hold, so the seventh, number 6, flows
        // into the second box. The assertion on its first line's column below guards this; without
        // it the test could pass without touching a second box.
        for (int n = 1; n <= 6; ++n) texts.push_back(app_testing::Paragraph(n));
        texts.push_back(u"Zulu at the end");
        CBTextSlab* first = Box(CRect(1440, 6480, 7200, 7200), texts);
        auto* second = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(CRect(1440, 7920, 7200, 14400), 1, kindText));
        ASSERT_TRUE(Layout().LinkTextSlabs(first, second));
        Edit(second);
        ASSERT_EQ(Tool().GetSlab(), second);
        Select(6, 1, 6, 1);
        Tool().SetDropCap(3);
        // The expected bold bit also steers the setup: only in the case where the last paragraph
        // should come out bold is "Zulu" made bold beforehand.
        if (c.lastBold) {
            Select(6, 0, 6, 4);
            Tool().ToggleBold(TRUE);
        }
        scContUnit* zulu = Tool().GetStory()->GetStream();
        for (int i = 0; i < 6; ++i) zulu = zulu->GetNext();
        ASSERT_NE(zulu->GetFirstline(), nullptr);
        ASSERT_EQ(zulu->GetFirstline()->GetColumn(), second->GetFrameColumn()) << "the paragraph is in the second box";
        // Walks from the start of the stream at each call, as the paste shifts the paragraph
        // numbers and a pointer kept from before could stand for another paragraph.
        auto paraRecord = [&](int32_t para) {
            scContUnit* p = Tool().GetStory()->GetStream();
            for (int32_t i = 0; i < para; ++i) p = p->GetNext();
            return CurrentSpecRecord(p->GetDefinedSpec());
        };

        Select(6, 0, 6, 0);  // before "Zulu"
        ASSERT_TRUE(Tool().Paste());
        EXPECT_EQ(Tool().GetSlab(), second);
        // The expected text begins with a newline, so the first pasted piece must also begin a
        // paragraph. In the second case the two newlines in a row are the emptied paragraph pasted
        // into.
        EXPECT_TRUE(Text().ends_with(c.pasted)) << Text();
        scTextLocation start, end;
        Tool().GetSelection()->GetRange(start, end);
        EXPECT_EQ(start.fStream, Tool().GetStory()->GetStream()) << "the story's stream, from its second box";
        EXPECT_EQ(start.fParaNumber, 9) << "the caret after the pasted text";
        // The last pasted piece is as long as the offset where the copy ended: 3 for "Del", 0 when
        // it ended at the paragraph's start.
        EXPECT_EQ(start.fOffset, c.toOffset);
        EXPECT_TRUE(SameTextPlace(start, end));
        EXPECT_EQ(paraRecord(6).fInitialLines, 3);
        EXPECT_EQ(paraRecord(6).fInitialStyle & 2, c.firstBold) << "the paragraph pasted into";
        EXPECT_EQ(paraRecord(7).fInitialStyle & 1, 1u) << "a whole pasted paragraph's italic drop capital";
        EXPECT_EQ(paraRecord(8).fParaFlags & kParaInitialCap, 0u) << "none where the copy had none";
        EXPECT_EQ(paraRecord(9).fInitialLines, 3) << "the last pasted paragraph's own";
        EXPECT_EQ(paraRecord(9).fInitialStyle & 2, c.lastBold) << "the last pasted paragraph";

        // Every paragraph is as a refresh of the whole story makes it.
        std::vector<TypeSpec> specs;
        // The specs are noted before the refresh, which would otherwise overwrite what the paste
        // had left and make the comparison pass on its own.
        for (scContUnit* p = Tool().GetStory()->GetStream(); p; p = p->GetNext()) specs.push_back(p->GetDefinedSpec());
        Tool().GetStory()->UpdateDropCaps(-1, nullptr, nullptr, TRUE);
        size_t i = 0;
        for (scContUnit* p = Tool().GetStory()->GetStream(); p; p = p->GetNext(), ++i)
            EXPECT_EQ(p->GetDefinedSpec(), specs[i]) << "paragraph " << i;
        EXPECT_EQ(i, specs.size());
    }
}

TEST_F(TextClipboardTest, CutTakesTheTextOutUndoablyAndPutsItOnTheClipboard)
{
    CBTextSlab* box = Box(CRect(1440, 1440, 7200, 2880), {u"one two"});
    Edit(box);
    // The selection takes the space along, so "one" is left without a trailing blank and " two"
    // goes to the clipboard.
    Select(0, 3, 0, 7);
    ASSERT_TRUE(Tool().CutCopy(TRUE));
    EXPECT_EQ(Text(), "one");
    EXPECT_EQ(UndoText(), "&Undo Cut");
    EXPECT_EQ(std::string(Offered(CF_TEXT).c_str()), " two");
    Document()->OnEditUndo();
    EXPECT_EQ(Text(), "one two");
    Select(0, 1, 0, 1);
    EXPECT_FALSE(Tool().CutCopy(TRUE)) << "nothing selected: nothing cut";
    EXPECT_EQ(Text(), "one two");
}

TEST_F(TextClipboardTest, RtfAloneEnablesPasteAndPastesFormatted)
{
    CBTextSlab* box = Box(CRect(1440, 1440, 7200, 2880), {u"ab"});
    Edit(box);
    Select(0, 1, 0, 1);
    // The inner braces end the bold after "bold", so the "y" after them is plain again. Pasted
    // between "a" and "b" the whole reads "axboldyb".
    Put(Tool().RtfFormat(), "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 x{\\b bold}y}");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(PasteEnabled()) << "RTF alone can be pasted";
    ASSERT_TRUE(Tool().Paste());
    EXPECT_EQ(Text(), "axboldyb");
    EXPECT_TRUE(CharRecord(0, 3).fTextStyle & 2) << "the RTF's bold";
    EXPECT_FALSE(CharRecord(0, 1).fTextStyle & 2);
    EXPECT_EQ(UndoText(), "&Undo Paste");
    Document()->OnEditUndo();
    EXPECT_EQ(Text(), "ab");
}

TEST_F(TextClipboardTest, PlainTextPastesWithoutCarriageReturnsAndBrokenRtfFallsToNothing)
{
    CBTextSlab* box = Box(CRect(1440, 1440, 7200, 4320), {u"ab"});
    Edit(box);
    Select(0, 1, 0, 1);
    Put(CF_TEXT, "one\r\ntwo");
    ASSERT_TRUE(Tool().Paste());
    // The line feed makes the paragraph break and the carriage return before it leaves no
    // character. The caret stays after "two", which is where the next paste goes in.
    EXPECT_EQ(Text(), "aone\ntwob");
    // E8 opens a three-byte UTF-8 sequence that breaks off after 80, so the bytes are read as two
    // single characters, an e with grave accent and the euro sign.
    Put(CF_TEXT, "\xE8\x80");  // not UTF-8: code page 1252
    ASSERT_TRUE(Tool().Paste());
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // "b" is one.
    EXPECT_EQ(Text(),
              "aone\ntwo\xC3\xA8\xE2\x82\xAC"
              "b");
    // The font entry lacks the \fswiss that the accepted RTF has after \f0. The clipboard holds no
    // plain text either, so there is nothing to fall back on.
    Put(Tool().RtfFormat(), "{\\rtf1{\\fonttbl{\\f0 Arial;}}x}");
    EXPECT_FALSE(Tool().Paste()) << "RTF the reader refuses pastes nothing";
    EXPECT_EQ(Text(),
              "aone\ntwo\xC3\xA8\xE2\x82\xAC"
              "b");
}

TEST_F(TextClipboardTest, ImportTextReadsRtfByItsSignatureAndTextAsUtf8Or1252)
{
    CBTextSlab* box = Box(CRect(1440, 1440, 7200, 4320), {u"ab"});
    Edit(box);
    Select(0, 1, 0, 1);
    dir.Write("A.RTF", "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 {\\b B}}");
    ASSERT_TRUE(Tool().ImportFile(dir.File("A.RTF").c_str()));
    EXPECT_EQ(Text(), "aBb");
    EXPECT_TRUE(CharRecord(0, 2).fTextStyle & 2) << "the B (the character before offset 2)";
    EXPECT_EQ(UndoText(), "&Undo Paste");
    // One text-insert step, as plain text: Undo takes the imported text
    // away exactly, Redo brings it back.
    Document()->OnEditUndo();
    EXPECT_EQ(Text(), "ab");
    // The undone step now stands at the front as its own reverse, so a second undo command puts
    // the text back.
    Document()->OnEditUndo();
    EXPECT_EQ(Text(), "aBb");
    dir.Write("B.RTF", "{\\RTF1 B}");
    {
        DialogScript script;
        script.ExpectMessage("The file you selected is not a valid RTF file.").Answer(IDOK);
        EXPECT_FALSE(Tool().ImportFile(dir.File("B.RTF").c_str()));
    }
    EXPECT_EQ(Text(), "aBb");

    Select(0, 0, 0, 0);
    dir.Write("u.txt", "\xC4\x8D\r\n");
    ASSERT_TRUE(Tool().ImportText(dir.File("u.txt").c_str()));
    EXPECT_EQ(Text(), "\xC4\x8D\naBb");
    Select(0, 0, 0, 0);
    // A lone E9 is an unfinished UTF-8 sequence, so it is taken as code page 1252, an e with acute
    // accent, which the story text shows as C3 A9. In the file before, C4 8D was valid UTF-8 and
    // stayed one character.
    dir.Write("w.txt", "\xE9");
    ASSERT_TRUE(Tool().ImportText(dir.File("w.txt").c_str()));
    EXPECT_EQ(Text(), "\xC3\xA9\xC4\x8D\naBb");
    EXPECT_EQ(UndoText(), "&Undo Paste");
    Document()->OnEditUndo();
    EXPECT_EQ(Text(), "\xC4\x8D\naBb");
}

// Each insertion is one action with its own texts, undone to the text before.
TEST_F(TextClipboardTest, EachInsertionIsOneUndoableActionAndTheDateTakesThePreferencesFormat)
{
    // Fixes the time zone so that the day does not depend on the machine; tzset makes the C
    // library take the change up. Both are put back at the end for the tests that follow.
    setenv("TZ", "UTC", 1);
    tzset();
    now = 1772712000;  // 5 March 2026, noon
    app->dateTimeFormat = 3;
    CBTextSlab* box = Box(CRect(1440, 1440, 7200, 4320), {u"ab"});
    Edit(box);
    struct Case {
        const char* name;
        std::function<BOOL()> insert;
        std::string text;  // empty: only checked for growing the text
        std::string undo;
    } cases[] = {
        {"date", [&] { return Tool().InsertDate(); }, "a March 5, 2026 b", "&Undo Date"},
        {"page number", [&] { return Tool().InsertPageNumber(); }, "", "&Undo Page Number"},
        {"symbol", [&] { return Tool().InsertSymbol(0x61); }, "aab", "&Undo Symbol"},
        {"rule", [&] { return Tool().InsertRule(2); }, "", "&Undo Separator Line"},
        {"quotation", [&] { return Tool().InsertQuote("To be."); }, "aTo be.b", "&Undo Paste"},
    };
    for (const Case& c : cases) {
        // Each case starts with the caret between "a" and "b" and is undone to "ab", so the cases
        // do not build on each other. The date brings its own blanks on both sides, and symbol
        // 0x61 is read back as an "a".
        Select(0, 1, 0, 1);
        ASSERT_TRUE(c.insert()) << c.name;
        if (!c.text.empty()) {
            EXPECT_EQ(Text(), c.text) << c.name;
        }
        EXPECT_GT(Text().size(), 2u) << c.name;
        EXPECT_EQ(UndoText(), c.undo) << c.name;
        if (std::string(c.name) == "page number") {
            // One character for the "a" and one for the field: a page number takes a single place
            // in the text, however many digits it shows.
            EXPECT_EQ(Tool().GetSelection()->GetPointLocation().fOffset, 2) << "the caret past the field";
        }
        Document()->OnEditUndo();
        EXPECT_EQ(Text(), "ab") << c.name;
    }
    Select(0, 0, 0, 1);
    ASSERT_TRUE(Tool().InsertQuote("Q"));
    EXPECT_EQ(Text(), "Qb") << "a selection is replaced";
    Document()->OnEditUndo();
    EXPECT_EQ(Text(), "ab");
    unsetenv("TZ");
    tzset();
}

TEST_F(TextClipboardTest, DatesInEveryPreferenceFormat)
{
    setenv("TZ", "UTC", 1);
    tzset();
    const std::time_t when = 1772712000;  // Thursday 5 March 2026
    // Formats 1 and 2 differ only in whether month or day comes first. The numbers 0 and 9,
    // outside the 1 to 7 that have their own form, both give the date without leading zeros and
    // with the full year.
    const std::pair<int, const char*> cases[] = {{1, " 03/05/26 "},
                                                 {2, " 05/03/26 "},
                                                 {3, " March 5, 2026 "},
                                                 {4, " 5 March 2026 "},
                                                 {5, " 2026 "},
                                                 {6, " March "},
                                                 {7, " Thursday "},
                                                 {0, " 3/5/2026 "},
                                                 {9, " 3/5/2026 "}};
    for (const auto& [format, text] : cases) EXPECT_EQ(FormatInsertedDate(when, format), text) << format;
    unsetenv("TZ");
    tzset();
}

// The Import Text command's dialog: a capital-letter RTF signature is
// refused with the name selected and the dialog open; a file with control
// bytes asks; an accented UTF-8 file is text.
TEST_F(TextClipboardTest, TheImportDialogRefusesABadRtfSignatureAndAsksOnlyAboutControlBytes)
{
    CBTextSlab* box = Box(CRect(1440, 1440, 7200, 4320), {u"ab"});
    Edit(box);
    Select(0, 1, 0, 1);
    dir.Write("User Documents/A.RTF", "{\\RTF1 x}");
    dir.Write("User Documents/ok.rtf", "{\\rtf1 R}");
    dir.Write("User Documents/bin.txt", std::string("b\x01", 2));
    dir.Write("User Documents/u.txt", "\xC5\xA1");
    DWORD selection = 0;
    bool stillOpen = false;
    {
        DialogScript script;
        // This runs while the dialog is open. The first OK brings up the message, which the script
        // answers, and the state is read before the second OK, with a good name, closes the
        // dialog.
        script.Expect({.kind = "dialog", .name = "file-dialog"}).Do([&](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            SetDlgItemText(dialog, IDC_FILE_NAME, "A.RTF");
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
            selection = DWORD(SendDlgItemMessage(dialog, IDC_FILE_NAME, EM_GETSEL, 0, 0));
            SetDlgItemText(dialog, IDC_FILE_NAME, "ok.rtf");
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            return ModalAnswer{.result = IDOK};
        });
        script.ExpectMessage("The file you selected is not a valid RTF file.").Answer(IDOK);
        // The command does not return until the dialog has closed, so the whole script has to be
        // set up before it is sent.
        view->SendMessage(WM_COMMAND, ID_IMPORT_TEXT, 0);
    }
    EXPECT_TRUE(stillOpen);
    // EM_GETSEL packs the start into the low word and the end into the high word; 0 and 5 cover
    // the five characters of "A.RTF".
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 5) << "the whole name selected";
    EXPECT_EQ(Text(), "aRb");
    for (const char* name : {"bin.txt", "u.txt"}) {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "file-dialog"}).Do([&](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            SetDlgItemText(dialog, IDC_FILE_NAME, name);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            return ModalAnswer{.result = IDOK};
        });
        // Only the file with the control byte has a question scripted; the accented one is
        // expected to open without any.
        if (std::string(name) == "bin.txt") script.ExpectMessage("Not a text file. Open anyway?").Answer(IDYES);
        view->SendMessage(WM_COMMAND, ID_IMPORT_TEXT, 0);
    }
    // After "aR" come the "b" of bin.txt, then the two UTF-8 bytes of the one accented letter in
    // u.txt, then the "b" the box began with.
    EXPECT_EQ(Text(),
              "aRb\xC5\xA1"
              "b")
        << "the control byte has no character in the text";
}

TEST_F(TextClipboardTest, AFoundRangeInTheStorysSecondBoxIsEditedThereAndShown)
{
    std::vector<std::u16string> texts;
    for (int n = 1; n <= 6; ++n) texts.push_back(app_testing::Paragraph(n));
    CBTextSlab* first = Box(CRect(1440, 1440, 7200, 2160), texts);
    auto* second = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(CRect(1440, 4320, 7200, 12960), 1, kindText));
    ASSERT_TRUE(Layout().LinkTextSlabs(first, second));
    // Editing starts in the first box on purpose, while paragraph 5 lies in the second, so showing
    // the range has to change boxes.
    Edit(first);
    ASSERT_EQ(Tool().GetSlab(), first);
    CBFoundRange range;
    range.storyId = first->GetStoryId();
    range.startPara = range.endPara = 5;
    range.startOffset = 2;
    range.endOffset = 6;
    ASSERT_TRUE(Tool().ShowFoundRange(range));
    EXPECT_EQ(Tool().GetSlab(), second) << "the box that holds the range is edited";
    scTextLocation s, e;
    Tool().GetSelection()->GetRange(s, e);
    EXPECT_EQ(s.fParaNumber, 5);
    EXPECT_EQ(s.fOffset, 2);
    EXPECT_EQ(e.fOffset, 6);
    EXPECT_FALSE(Tool().GetSelection()->IsCaret()) << "the range selected";

    // No story has this id. The call must fail before it changes anything, so the second box is
    // still the edited one.
    range.storyId = 99999;
    EXPECT_FALSE(Tool().ShowFoundRange(range)) << "a story that is gone";
    EXPECT_EQ(Tool().GetSlab(), second) << "the tool as it was";
}

}  // namespace
