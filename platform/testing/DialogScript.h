#pragma once
// The script of answers that a test gives to modal questions (message boxes,
// dialogs, file and print choosers). While a DialogScript lives it is the
// installed ModalAnswerer (platform/base/ModalHook.h).
//
//   DialogScript script;
//   script.ExpectMessage("Naziv već postoji").Answer(1);
//   script.Expect({.kind = "open-file"}).AnswerText("/tmp/a.nbk");
//   script.Expect({.kind = "dialog", .name = "IDD_CONFIG"}).Do([](const ModalQuestion& q) {
//       auto* dlg = static_cast<MyDialog*>(q.window); ...; return ModalAnswer{.result = 1};
//   });
//
// Questions must come in the order they were expected. A question that does not
// match the next expectation (or comes when none is left) fails the test with
// its kind, name, title and text, and gets a cancel answer (cancelled, result
// kModalCancel) so nothing hangs. Expectations still waiting when the script
// is destroyed fail the test.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ModalHook.h"

struct QuestionMatch {
    std::string kind;           // empty: any kind
    std::string name;           // empty: any name
    std::string titleContains;  // empty: any title
    std::string textContains;   // empty: any text

    bool Matches(const ModalQuestion& question) const;
    std::string Describe() const;
};

class DialogScript : public ModalAnswerer {
public:
    using Action = std::function<ModalAnswer(const ModalQuestion&)>;

    class Step {
    public:
        Step& Answer(int result);                            // a button or modal result
        Step& AnswerText(std::string text, int result = 1);  // a file name or typed text (result IDOK)
        Step& Answer(ModalAnswer answer);
        Step& Cancel();           // cancelled, result kModalCancel
        Step& Do(Action action);  // computes the answer from the question
        Step& Times(int count);   // the same question count times in a row

    private:
        friend class DialogScript;
        QuestionMatch match_;
        ModalAnswer answer_{.result = 1, .text = {}, .cancelled = false};
        Action action_;
        int remaining_ = 1;
    };

    DialogScript();
    ~DialogScript() override;
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    Step& Expect(QuestionMatch match);
    Step& ExpectMessage(std::string_view textContains);  // kind "message"

    // Every question asked so far, expected or not.
    const std::vector<ModalQuestion>& Asked() const { return asked_; }
    // Expectations not yet met.
    std::size_t Pending() const;

    std::optional<ModalAnswer> Answer(const ModalQuestion& question) override;

private:
    std::deque<Step> steps_;  // in expected order; met ones are erased from the front
    std::vector<ModalQuestion> asked_;
    ModalAnswerer* previous_ = nullptr;
};

// One line describing a question, for failure messages.
std::string DescribeQuestion(const ModalQuestion& question);
