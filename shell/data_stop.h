#pragma once

#include <optional>
#include <utility>

#include "data/data_fault.h"

namespace crew {

// The one place where a fault of a data file becomes what the user sees in
// the programs: the standard error stop with the fault's error, file and
// place.
[[noreturn]] void data_stop(const DataFault& fault);

// The value of a pure reader's result; its fault is the standard error stop.
template <typename T>
T take(DataResult<T> result) {
  if (!result) data_stop(result.fault());
  return std::move(result).value();
}

// Stops with the fault, if there is one.
inline void stop_on(const std::optional<DataFault>& fault) {
  if (fault) data_stop(*fault);
}

}  // namespace crew
