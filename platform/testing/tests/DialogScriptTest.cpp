// Tests of the script of answers that a test gives to modal questions (message boxes, dialogs, file
// and print choosers).
#include "platform/testing/DialogScript.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Checks how a script of expected questions answers modal ones without a person. Creating a
// DialogScript installs it as the current answerer; AnswerModally then hands it a question, which
// the next step must match, and returns that step's answer. Unexpected questions are reported when
// asked and unused steps when the script is destroyed, so the failure tests keep the script's
// whole life inside the checking macro. The helper here builds the message question that most of
// the tests ask.
ModalQuestion Message(std::string title, std::string text)
{
    return ModalQuestion{.kind = "message",
                         .name = {},
                         .title = std::move(title),
                         .text = std::move(text),
                         .buttons = {"&Odustani", "&Briši"},
                         .window = nullptr};
}

TEST(DialogScript, AnswersExpectedQuestionsInOrder)
{
    DialogScript script;
    EXPECT_EQ(CurrentModalAnswerer(), &script);
    script.ExpectMessage("Brisanje").Answer(2);
    script.Expect({.kind = "open-file", .name = {}, .titleContains = "Open", .textContains = {}})
        .AnswerText("/tmp/a.nbk");
    // Empty fields match anything, so this step takes two messages whatever their title and text.
    script.Expect({.kind = "message", .name = {}, .titleContains = {}, .textContains = {}}).Answer(1).Times(2);

    EXPECT_EQ(AnswerModally(Message("Obavijest", "Brisanje tekuće narudžbe sa stavkama?!"))->result, 2);
    const auto file = AnswerModally(
        ModalQuestion{.kind = "open-file", .name = {}, .title = "Open", .text = {}, .buttons = {}, .window = nullptr});
    EXPECT_EQ(file->text, "/tmp/a.nbk");
    // AnswerText sets the result to 1 along with the text.
    EXPECT_EQ(file->result, 1);
    // Pending counts repeats, not steps: only the last step is left, but it still waits for two
    // questions.
    EXPECT_EQ(script.Pending(), 2u);
    EXPECT_EQ(AnswerModally(Message("a", "b"))->result, 1);
    EXPECT_EQ(AnswerModally(Message("c", "d"))->result, 1);
    EXPECT_EQ(script.Pending(), 0u);
    // Four questions were asked although the script has three steps, as the last step answered
    // two.
    EXPECT_EQ(script.Asked().size(), 4u);
}

TEST(DialogScript, ActionFillsTheWindowAndDecides)
{
    struct Form {
        std::string edit;
    } form;
    DialogScript script;
    script.Expect({.kind = "dialog", .name = "IDD_CONFIG", .titleContains = {}, .textContains = {}})
        .Do([](const ModalQuestion& q) {
            // The window travels as an untyped pointer, so the cast must name the very type whose
            // address the question below carries.
            static_cast<Form*>(q.window)->edit = "COM3";
            return ModalAnswer{.result = 1, .text = {}, .cancelled = false};
        });
    const auto answer = AnswerModally(
        ModalQuestion{.kind = "dialog", .name = "IDD_CONFIG", .title = {}, .text = {}, .buttons = {}, .window = &form});
    EXPECT_EQ(answer->result, 1);
    EXPECT_EQ(form.edit, "COM3");
}

TEST(DialogScript, QuestionCausedByAnActionMeetsTheNextStep)
{
    DialogScript script;
    script.Expect({.kind = "form", .name = "TConfigForm", .titleContains = {}, .textContains = {}})
        .Do([](const ModalQuestion&) {
            // The outer question is still being answered here. Its step is already taken, so this
            // inner question meets the message step, and the 7 it gets becomes the result of the
            // outer one.
            const auto inner = AnswerModally(Message("Greška", "Neispravan broj!"));
            return ModalAnswer{.result = inner->result, .text = {}, .cancelled = false};
        });
    script.ExpectMessage("Neispravan broj!").Answer(7);
    const auto answer = AnswerModally(ModalQuestion{
        .kind = "form", .name = "TConfigForm", .title = {}, .text = {}, .buttons = {}, .window = nullptr});
    EXPECT_EQ(answer->result, 7);
}

TEST(DialogScript, UnexpectedQuestionFailsClearlyAndIsCancelled)
{
    // Declared outside the macro's block so that the answer can be checked after the script is
    // gone.
    std::optional<ModalAnswer> answer;
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            answer = AnswerModally(Message("Greška", "Naziv već postoji"));
        },
        "Unexpected modal question: kind \"message\", title \"Greška\", text \"Naziv već postoji\"");
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->cancelled);
    EXPECT_EQ(answer->result, kModalCancel);

    // The macro wants exactly one failure. The wrong question is reported but does not use up the
    // step, so the second question still matches it and the script ends with nothing pending,
    // which would have been a second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            script.ExpectMessage("Spremiti?").Answer(1);
            answer = AnswerModally(Message("Greška", "Naziv već postoji"));
            AnswerModally(Message("Pitanje", "Spremiti?"));
        },
        "expected kind \"message\", text containing \"Spremiti?\"");
}

TEST(DialogScript, QuestionsThatNeverCameFailAtTheEnd)
{
    // The failure comes from the script's destructor, so the block must end inside the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            script.ExpectMessage("Je li to cijeli račun ?").Answer(1);
        },
        "Expected modal question never came: kind \"message\", text containing \"Je li to cijeli račun ?\"");
    // One of three expected questions is asked, which leaves 3 - 1 = 2 in the report.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            script.ExpectMessage("x").Times(3);
            AnswerModally(Message("", "x"));
        },
        "(2 more times)");
}

TEST(DialogScript, RestoresTheEarlierAnswerer)
{
    EXPECT_EQ(CurrentModalAnswerer(), nullptr);
    {
        DialogScript outer;
        {
            // The inner script takes over while it lives; its end must bring back the outer one,
            // not clear the answerer.
            DialogScript inner;
            EXPECT_EQ(CurrentModalAnswerer(), &inner);
        }
        EXPECT_EQ(CurrentModalAnswerer(), &outer);
    }
    EXPECT_EQ(CurrentModalAnswerer(), nullptr);
    EXPECT_FALSE(AnswerModally(Message("a", "b")).has_value());  // nobody installed: a person answers
}

}  // namespace
