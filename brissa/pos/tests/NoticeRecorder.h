/*
 * Installs itself as the current modal answerer for its own lifetime and puts the previous one
 * back when destroyed, so nested objects must end in reverse order of creation.
 */
#pragma once
// Answers every notice and question with its first button, keeping the texts.

#include "platform/base/ModalHook.h"

#include <string>
#include <vector>

namespace brissa {

class Notices : public ModalAnswerer {
public:
    Notices() : previous_(CurrentModalAnswerer()) { SetModalAnswerer(this); }
    ~Notices() override { SetModalAnswerer(previous_); }
    std::optional<ModalAnswer> Answer(const ModalQuestion& q) override
    {
        texts.push_back(q.text);
        return ModalAnswer{.result = 1};
    }
    // Looks for the part, case-sensitively, in the texts kept so far.
    bool Said(const std::string& part) const
    {
        for (const std::string& t : texts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> texts;

private:
    ModalAnswerer* previous_;
};

}  // namespace brissa
