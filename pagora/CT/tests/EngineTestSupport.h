// Small helpers of the engine's tests.
#pragma once

#include <string>

#include "pagora/Lib/SCSTATUS.h"

// Appends the engine's debug text to a string during the object's lifetime, then puts the previous
// sink back.
class DebugCapture {
public:
    DebugCapture()
    {
        previous_ = SCSetDebugSink([this](std::string_view t) { text += t; });
    }
    ~DebugCapture() { SCSetDebugSink(std::move(previous_)); }
    std::string text;

private:
    scDebugSink previous_;
};
