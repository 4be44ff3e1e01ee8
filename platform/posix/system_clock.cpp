/*
 * Reads the host's local time, and sleeps in slices of at most 20 ms so that sleep_ms() can look
 * at end_request() before each one and give up a long sleep early.
 */
#include "platform/posix/system_clock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/end_request.h"

namespace crew {

DateTime SystemClock::now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  if (::localtime_r(&t, &tm) == nullptr) return DateTime{};
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

namespace {

// How long one slice of a sleep lasts at most between looks at end_request().
constexpr int kSliceMs = 20;

void sleep_slice(int milliseconds) {
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  // nanosleep() puts the unslept rest back into left, so a signal does not shorten the slice.
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    if (end_request() != 0) return;
  }
}

}  // namespace

void SystemClock::sleep_ms(int milliseconds) {
  while (milliseconds > 0 && end_request() == 0) {
    // 50 ms runs as slices of 20, 20 and 10.
    const int slice = std::min(milliseconds, kSliceMs);
    sleep_slice(slice);
    milliseconds -= slice;
  }
}

}  // namespace crew
