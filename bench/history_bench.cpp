// The workplace's history at its sizes:
// - `crewdata history` of a history of 10,000 entries (saves of EMPLFILE.INF
//   at 500 employees, each changing a field or two, and runs posted), the
//   whole command from reading the log to the text printed, and its CSV and
//   JSON forms, then the text as the real program prints it into a pipe: it
//   must print in under a second (counter "seconds");
// - a save of EMPLFILE.INF at 500 employees through save_kept_file with its
//   history record beside a save without one (the same bytes under a name
//   that is no data file, which has no history), each save a new state, in
//   the steady state (the history's first save, which writes the first
//   state, is made before): the record may cost at most as much as the
//   save (counter "ratio", at most 2). Both are timed in one loop, side by
//   side, on the same disk.

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "bench/bench_guard.h"
#include "crewdata/commands.h"
#include "data/employee_file.h"
#include "history/author.h"
#include "history/entry.h"
#include "history/sha256.h"
#include "platform/fake/fakes.h"
#include "save/save.h"
#include "tests/support/limits_workplace.h"
#include "tests/support/run_command.h"

namespace crew {
namespace {

constexpr int kEntries = 10000;

// The workplace at its limits with a history of kEntries entries, written as
// the history writes them.
struct LongHistory {
  LongHistory() {
    set_author({"jdoe", "Jane Doe", "OFFICE-2", "SCHEDULE", "1.0"});
    workplace_at_limits().write_to(dir);
    std::string log;
    HistoryEntry last;
    for (int i = 1; i <= kEntries; ++i) {
      HistoryEntry e;
      e.seq = i;
      e.time = "2027-01-03T14:05:02+01:00";
      e.author = this_author();
      e.prev = last.hash;
      const std::string who = std::to_string(i % 500 + 1) + " EMPLOYEE " + std::to_string(i % 500);
      if (i % 10 == 0) {
        e.cause = "run posted";
        for (const char* f : {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF",
                              "EMPLFILE.INF", "FORCE.INF"}) {
          e.facts[f] = sha256_hex(std::to_string(i) + f);
        }
        e.facts["filled"] = "812";
        e.facts["vacant"] = "4";
      } else {
        e.cause = "employees edited in SCHEDULE";
        e.file = "EMPLFILE.INF";
        e.old_hash = sha256_hex(std::to_string(i - 1));
        e.new_hash = sha256_hex(std::to_string(i));
        e.changes.push_back({who, "Field 8", "5 19 8 44 12 7", "5 8 44 12 7"});
        if (i % 3 == 0) e.changes.push_back({who, "Field 5", "555-0100", "555-0199"});
      }
      log += entry_line(e);
      last = e;
    }
    dir.make_subdir("HISTORY");
    dir.write("HISTORY/LOG.JSONL", log);
    log_bytes = log.size();
  }
  TempDir dir;
  std::size_t log_bytes = 0;
};

LongHistory& long_history() {
  static LongHistory h;
  return h;
}

void BM_HistoryOf10000Entries(benchmark::State& state) {
  static const char* const kFormats[] = {"text", "csv", "json"};
  LongHistory& h = long_history();
  const std::vector<std::string> args = {"history", h.dir.path(), "--format",
                                         kFormats[state.range(0)]};
  std::size_t printed = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out, err;
    if (!bench_require(state, crewdata::run_crewdata(args, in, out, err) == crewdata::kExitOk,
                       "crewdata history failed: " + err.str())) {
      break;
    }
    printed = out.str().size();
    benchmark::DoNotOptimize(printed);
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  state.counters["seconds"] = spent.count() / static_cast<double>(state.iterations());
  state.counters["entries"] = kEntries;
  state.counters["log_bytes"] = static_cast<double>(h.log_bytes);
  state.counters["printed_bytes"] = static_cast<double>(printed);
}
BENCHMARK(BM_HistoryOf10000Entries)
    ->ArgName("text_csv_json")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

void BM_CrewdataHistoryProgram(benchmark::State& state) {
  LongHistory& h = long_history();
  std::size_t printed = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const CommandResult r = run_command({CREW_CREWDATA_PROGRAM, "history", h.dir.path()});
    if (!bench_require(state, r.status == 0, "crewdata history failed: " + r.output)) break;
    printed = r.output.size();
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  state.counters["seconds"] = spent.count() / static_cast<double>(state.iterations());
  state.counters["printed_bytes"] = static_cast<double>(printed);
}
BENCHMARK(BM_CrewdataHistoryProgram)->UseRealTime()->Unit(benchmark::kMillisecond);

// EMPLFILE.INF at 500 employees in a folder of its own, saved again and
// again under `name`, each time with another telephone number.
struct Saver {
  explicit Saver(const std::string& file_name) : name(file_name) {
    const WorkplaceFiles w = workplace_at_limits();
    w.write_to(dir);
    dir.write(name, w.emplfile());
    records = records_of(w.emplfile());
    kept = *read_kept_file(files, name);
  }
  bool save() {
    // Field 5 (the telephone) of one record, 14 wide from byte 39.
    std::string& r = records[static_cast<std::size_t>(n % 500)];
    const std::string phone = std::to_string(5550000 + ++n);
    r.replace(39, 14, std::string(14 - phone.size(), ' ') + phone);
    return save_kept_file(files, kept, employee_file_bytes(records), "bench").saved();
  }
  std::string name;
  TempDir dir;
  FakeFiles files{dir.path()};
  std::vector<std::string> records;
  KeptFile kept;
  int n = 0;
};

void BM_SaveOfEmployeesWithAndWithoutItsRecord(benchmark::State& state) {
  Saver with("EMPLFILE.INF");
  Saver without("EMPLFILE.DAT");
  // The history's first state is written by its first save.
  if (!bench_require(state, with.save() && without.save(), "a save failed")) return;
  if (!bench_require(state,
                     with.dir.read("HISTORY/LOG.JSONL").has_value() &&
                         !without.dir.read("HISTORY/LOG.JSONL").has_value(),
                     "the history is not where it is expected")) {
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration with_time{};
  Clock::duration without_time{};
  for (auto _ : state) {
    const auto a = Clock::now();
    const bool saved_with = with.save();
    const auto b = Clock::now();
    const bool saved_without = without.save();
    const auto c = Clock::now();
    if (!bench_require(state, saved_with && saved_without, "a save failed")) break;
    with_time += b - a;
    without_time += c - b;
  }
  const double iterations = static_cast<double>(state.iterations());
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / iterations;
  };
  state.counters["with_ms"] = ms(with_time);
  state.counters["without_ms"] = ms(without_time);
  state.counters["ratio"] = ms(with_time) / ms(without_time);
}
BENCHMARK(BM_SaveOfEmployeesWithAndWithoutItsRecord)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crew
