// A dialog that is not built yet stands in as a question to the modal answerer (a test's
// DialogScript).
#include "pagora/app/StandInDialog.h"

#include "platform/base/ModalHook.h"
#include "platform/win/WinStyles.h"

std::optional<std::string> AskStandInDialog(unsigned templateId, std::string text)
{
    ModalQuestion question;
    question.kind = "dialog";
    question.name = std::to_string(templateId);
    question.text = std::move(text);
    question.buttons = {"OK", "Cancel"};
    const std::optional<ModalAnswer> answer = AnswerModally(question);
    if (!answer || answer->cancelled || answer->result.value_or(IDCANCEL) != IDOK) return std::nullopt;
    return answer->text;
}
