#pragma once

// The standard error stop as a value, for tests.

#include <functional>
#include <optional>

#include "platform/fatal_stop.h"

namespace crew {

// The standard error stop that `run` ends with, or nullopt when it returns.
inline std::optional<FatalStop> stop_of(const std::function<void()>& run) {
  try {
    run();
  } catch (const FatalStop& f) {
    return f;
  }
  return std::nullopt;
}

}  // namespace crew
