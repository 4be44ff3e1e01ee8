// The main() of every benchmark: runs the benchmarks asked for, reports them
// on the console, and ends with status 1 when any of them ended with an error
// (a guard that found the data not at their limits, a step that failed), so
// that a failed benchmark is never read as a figure.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

class FailureWatch : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) {
        failed = true;
        std::fprintf(stderr, "benchmark %s failed: %s\n", r.benchmark_name().c_str(),
                     r.error_message.c_str());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  FailureWatch reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
