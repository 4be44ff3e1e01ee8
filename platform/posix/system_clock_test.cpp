/*
 * Checks the clock against the C library's local time and measures a real sleep.
 */
#include "platform/posix/system_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace crew {
namespace {

DateTime local_now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

TEST(SystemClock, TellsTheLocalDateAndTime) {
  SystemClock clock;
  // Read between two readings of the C library, it equals one of them.
  for (int attempt = 0; attempt < 3; ++attempt) {
    DateTime before = local_now();
    DateTime now = clock.now();
    DateTime after = local_now();
    // Equal outer readings mean that no second ticked over in between, so now has one right value;
    // otherwise the next attempt tries again.
    if (before == after) {
      EXPECT_EQ(now, before);
      return;
    }
  }
  ADD_FAILURE() << "the time kept changing between readings";
}

TEST(SystemClock, SleepsAtLeastAsLongAsAsked) {
  SystemClock clock;
  // steady_clock does not jump when the wall clock is set.
  auto start = std::chrono::steady_clock::now();
  clock.sleep_ms(30);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
  // Neither zero nor a negative length enters the sleep loop.
  clock.sleep_ms(0);
  clock.sleep_ms(-5);
}

}  // namespace
}  // namespace crew
