// The console's control events as the game takes them: a Break at the next wait for a key;
// a close, logoff or shutdown as a hang-up whose handler holds the system's end of the
// process back until the game has kept its game, and no longer than Windows allows.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <future>

#include "console/terminal/windows/console_control.h"

namespace tv {
namespace {

bool woken(DWORD withinMs) {
  return WaitForSingleObject(console_control::wakeEvent(), withinMs) == WAIT_OBJECT_0;
}

TEST(ConsoleControl, CtrlCAndCtrlBreakAreBreaksThatWakeTheGame) {
  console_control::start();
  EXPECT_TRUE(console_control::handleControlEvent(CTRL_BREAK_EVENT));
  EXPECT_TRUE(console_control::handleControlEvent(CTRL_C_EVENT));
  EXPECT_TRUE(woken(1000));
  EXPECT_EQ(console_control::takeBreaks(), 2);
  EXPECT_EQ(console_control::takeBreaks(), 0) << "each break is taken once";
  EXPECT_FALSE(console_control::ending());
  console_control::stop();
}

TEST(ConsoleControl, ACloseWakesTheGameAndWaitsUntilTheGameIsKept) {
  console_control::start();
  auto handler = std::async(std::launch::async,
                            [] { return console_control::handleControlEvent(CTRL_CLOSE_EVENT); });
  ASSERT_TRUE(woken(2000));
  EXPECT_TRUE(console_control::ending());
  EXPECT_EQ(handler.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
      << "the handler let the system end the process before the game was kept";
  console_control::finished();
  ASSERT_EQ(handler.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  EXPECT_TRUE(handler.get());
  EXPECT_EQ(console_control::takeBreaks(), 0) << "a close is no break";
  console_control::stop();
}

TEST(ConsoleControl, AGameThatNeverFinishesIsGivenUpWithinWindowsOwnFiveSeconds) {
  console_control::start();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(console_control::handleControlEvent(CTRL_LOGOFF_EVENT));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::seconds(3));
  EXPECT_LT(waited, std::chrono::seconds(5));
  console_control::stop();
}

}  // namespace
}  // namespace tv
