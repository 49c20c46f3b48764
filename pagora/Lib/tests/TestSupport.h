// Catches what the engine writes to the debugger output during a test.
#pragma once

#include <string>

#include "pagora/Lib/SCSTATUS.h"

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

// Runs f and answers the engine status it raised (0 when none).
template <class F>
int32_t StatusOf(F&& f)
{
    try {
        f();
        return 0;
    } catch (eStatusTypes status) {
        return status;
    }
}
