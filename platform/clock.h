#pragma once

namespace crew {

// A local date and time of day, to the second.
struct DateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DateTime&) const = default;
};

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  // The local date and time of the host.
  virtual DateTime now() = 0;
  // Lets `milliseconds` pass (the fake advances its time instead of sleeping).
  virtual void sleep_ms(int milliseconds) = 0;
};

}  // namespace crew
