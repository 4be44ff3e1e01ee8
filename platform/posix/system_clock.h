#pragma once

#include "platform/clock.h"

namespace crew {

// The host's clock: local time (with the host's time zone) and real sleeping.
class SystemClock : public Clock {
 public:
  DateTime now() override;
  // Sleeps at least `milliseconds`, also when signals interrupt the sleep,
  // but returns within a few hundredths of a second once an end of the
  // program is requested (end_request()).
  void sleep_ms(int milliseconds) override;
};

}  // namespace crew
