#pragma once
// One Qt application for the whole test process, on the offscreen platform
// (nothing appears on a screen, nothing waits for a person). Qt stays behind
// the .cpp: tests of program code include this header without seeing Qt.
//
//   TEST_F(OffscreenTest, ...) { ... }     // or call EnsureOffscreenApp() first
//   ::testing::AddGlobalTestEnvironment(new OffscreenAppEnvironment);

#include <gtest/gtest.h>

// Creates the application on first call (QT_QPA_PLATFORM=offscreen unless set
// otherwise); later calls do nothing. It lives until the process ends.
void EnsureOffscreenApp();
// Runs the events that are waiting (posted events, deferred deletes, timers due).
void ProcessPendingEvents();
// Runs the event loop for the given time, e.g. to let a timer fire.
void ProcessEventsFor(int milliseconds);

class OffscreenAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureOffscreenApp(); }
};

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureOffscreenApp(); }
    void TearDown() override { ProcessPendingEvents(); }
};
