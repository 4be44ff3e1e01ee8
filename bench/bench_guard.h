#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace crew {

// Ends the benchmark with an error unless `ok`: a benchmark whose data are not
// what it measures, or whose step failed, gives no figure. Returns `ok`.
inline bool bench_require(benchmark::State& state, bool ok, const std::string& what) {
  if (!ok) state.SkipWithError(what.c_str());
  return ok;
}

}  // namespace crew
