// Steps of a person's hand given one after another from a timer, so that
// they reach the modal loops of the view's trackers as a hand would, with
// time between: HandSteps().Run({press, move, ..., release}).
#pragma once

#include "platform/testing/RealInput.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <deque>
#include <functional>
#include <vector>

namespace app_testing {

class HandSteps {
public:
    ~HandSteps()
    {
        Steps().clear();
        if (timer_) ::KillTimer(nullptr, timer_);
    }
    // Runs the steps, `everyMs` apart, until all have run; then serves the queue.
    void Run(std::vector<std::function<void()>> steps, int everyMs = 30)
    {
        for (auto& s : steps) Steps().push_back(std::move(s));
        timer_ = ::SetTimer(nullptr, 0, UINT(everyMs), &Next);
        EXPECT_TRUE(realinput::WaitUntil([] { return Steps().empty(); }, 20000));
        ::KillTimer(nullptr, timer_);
        timer_ = 0;
        realinput::Settle();
        wintest::PumpMessages();
    }

private:
    static std::deque<std::function<void()>>& Steps()
    {
        static std::deque<std::function<void()>> steps;
        return steps;
    }
    static void CALLBACK Next(HWND, UINT, UINT_PTR, DWORD)
    {
        if (Steps().empty()) return;
        auto step = std::move(Steps().front());
        Steps().pop_front();
        step();
    }
    UINT_PTR timer_ = 0;
};

}  // namespace app_testing
