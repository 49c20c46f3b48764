#pragma once
// Counts the repaint requests (TControl::Invalidate) the controls make, per
// control, for as long as it lives. The window layer's own hook is not in
// use in these tests (no windows are made offscreen).

#include <map>

#include "platform/vcl/Controls.h"

namespace brissa {

class ControlRepaintCounter {
public:
    ControlRepaintCounter()
    {
        Counts().clear();
        TControl::SetInvalidateHook([](TControl& control) { ++Counts()[&control]; });
    }
    ~ControlRepaintCounter() { TControl::SetInvalidateHook(nullptr); }
    ControlRepaintCounter(const ControlRepaintCounter&) = delete;
    ControlRepaintCounter& operator=(const ControlRepaintCounter&) = delete;

    int Of(const TControl* control) const
    {
        auto it = Counts().find(control);
        return it == Counts().end() ? 0 : it->second;
    }
    int Total() const
    {
        int total = 0;
        for (const auto& [control, count] : Counts()) total += count;
        return total;
    }
    void Reset() { Counts().clear(); }

private:
    static std::map<const TControl*, int>& Counts()
    {
        static std::map<const TControl*, int> counts;
        return counts;
    }
};

}  // namespace brissa
