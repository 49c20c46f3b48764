// Modal questions (message boxes, dialogs, file and print choosers) ask the installed answerer
// before they are shown.
#include "platform/base/ModalHook.h"

namespace {
ModalAnswerer* installedAnswerer = nullptr;
bool personAtOffscreen = false;
}  // namespace

void SetPersonAtOffscreen(bool present)
{
    personAtOffscreen = present;
}
bool PersonAtOffscreen()
{
    return personAtOffscreen;
}

ModalAnswerer* CurrentModalAnswerer()
{
    return installedAnswerer;
}

void SetModalAnswerer(ModalAnswerer* answerer)
{
    installedAnswerer = answerer;
}

std::optional<ModalAnswer> AnswerModally(const ModalQuestion& question)
{
    if (!installedAnswerer) return std::nullopt;
    return installedAnswerer->Answer(question);
}
