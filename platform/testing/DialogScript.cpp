// The script of answers that a test gives to modal questions (message boxes, dialogs, file and
// print choosers).
#include "platform/testing/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Answers modal questions from a queue of expectations and reports departures from it as gtest
// failures. Expect appends a Step, whose chained calls set its answer, action and repeat count.
// Answer compares an incoming question with the front step only, so order matters. The constructor
// installs the script as answerer and remembers the former one; the destructor puts that back and
// fails the test for steps left over.
std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

}  // namespace

std::string DescribeQuestion(const ModalQuestion& q)
{
    std::string out = "kind " + Quoted(q.kind);
    if (!q.name.empty()) out += ", name " + Quoted(q.name);
    out += ", title " + Quoted(q.title) + ", text " + Quoted(q.text);
    return out;
}

bool QuestionMatch::Matches(const ModalQuestion& q) const
{
    return (kind.empty() || kind == q.kind) && (name.empty() || name == q.name) &&
           (titleContains.empty() || q.title.find(titleContains) != std::string::npos) &&
           (textContains.empty() || q.text.find(textContains) != std::string::npos);
}

std::string QuestionMatch::Describe() const
{
    std::string out;
    const auto add = [&](const char* what, const std::string& value) {
        if (value.empty()) return;
        if (!out.empty()) out += ", ";
        out += std::string(what) + " " + Quoted(value);
    };
    add("kind", kind);
    add("name", name);
    add("title containing", titleContains);
    add("text containing", textContains);
    return out.empty() ? "any question" : out;
}

DialogScript::Step& DialogScript::Step::Answer(int result)
{
    answer_ = ModalAnswer{.result = result, .text = {}, .cancelled = false};
    return *this;
}

DialogScript::Step& DialogScript::Step::AnswerText(std::string text, int result)
{
    answer_ = ModalAnswer{.result = result, .text = std::move(text), .cancelled = false};
    return *this;
}

DialogScript::Step& DialogScript::Step::Answer(ModalAnswer answer)
{
    answer_ = std::move(answer);
    return *this;
}

DialogScript::Step& DialogScript::Step::Cancel()
{
    answer_ = ModalAnswer{.result = kModalCancel, .text = {}, .cancelled = true};
    return *this;
}

DialogScript::Step& DialogScript::Step::Do(Action action)
{
    // An action wins over a stored answer whichever was set last, since the script runs it
    // whenever there is one.
    action_ = std::move(action);
    return *this;
}

DialogScript::Step& DialogScript::Step::Times(int count)
{
    // At least one, because Answer decrements before comparing with zero: a step starting at 0
    // would pass to -1 and stay in the queue.
    remaining_ = count < 1 ? 1 : count;
    return *this;
}

DialogScript::DialogScript() : previous_(CurrentModalAnswerer())
{
    SetModalAnswerer(this);
}

DialogScript::~DialogScript()
{
    // Restores only while this script is still the installed one, so an answerer set later is not
    // displaced.
    if (CurrentModalAnswerer() == this) SetModalAnswerer(previous_);
    for (const Step& step : steps_)
        ADD_FAILURE() << "Expected modal question never came: " << step.match_.Describe()
                      << (step.remaining_ > 1 ? " (" + std::to_string(step.remaining_) + " more times)" : "");
}

DialogScript::Step& DialogScript::Expect(QuestionMatch match)
{
    // Adding at the end of a deque leaves references to its elements valid, so an earlier Step can
    // still be configured after further Expect calls.
    Step& step = steps_.emplace_back();
    step.match_ = std::move(match);
    return step;
}

DialogScript::Step& DialogScript::ExpectMessage(std::string_view textContains)
{
    return Expect(
        QuestionMatch{.kind = "message", .name = {}, .titleContains = {}, .textContains = std::string(textContains)});
}

std::size_t DialogScript::Pending() const
{
    std::size_t count = 0;
    // Repeats count singly: a step with Times(3) that was met once adds 2.
    for (const Step& step : steps_) count += static_cast<std::size_t>(step.remaining_);
    return count;
}

std::optional<ModalAnswer> DialogScript::Answer(const ModalQuestion& question)
{
    asked_.push_back(question);
    if (steps_.empty() || !steps_.front().match_.Matches(question)) {
        ADD_FAILURE() << "Unexpected modal question: " << DescribeQuestion(question) << "; expected "
                      << (steps_.empty() ? std::string("no more questions") : steps_.front().match_.Describe());
        // The front step stays queued after a mismatch, so the expected question can still meet it
        // later.
        return ModalAnswer{.result = kModalCancel, .text = {}, .cancelled = true};
    }
    // Taken off the queue before the action runs, so that questions the action
    // itself causes (a button that opens a message box) meet the next step.
    Step& front = steps_.front();
    // Action and answer are copied because pop_front destroys the step that front refers to.
    const Action action = front.action_;
    ModalAnswer answer = front.answer_;
    if (--front.remaining_ == 0) steps_.pop_front();
    return action ? action(question) : answer;
}
