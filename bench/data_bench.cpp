// Loading the six data files at the data model's limits and running both
// sorts: 10 default items, 100 jobs, 100 tasks, 20 field definitions, 500
// employee records and a work force of 255 tasks. Reports the time and, per
// run, the file opens and reads: the 500 records go through one open file.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/bench_guard.h"
#include "data/force_file.h"
#include "platform/fake/fakes.h"
#include "shell/data_routines.h"

namespace crew {
namespace {

std::string two_digits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string right(const std::string& s, std::size_t w) {
  return s.size() >= w ? s.substr(0, w) : std::string(w - s.size(), ' ') + s;
}
std::string left(const std::string& s, std::size_t w) {
  std::string r = s.substr(0, w);
  r.resize(w, ' ');
  return r;
}

// The six files at their limits, each handed to `put` with its name.
template <typename Put>
void write_files_at_limits(Put put) {
  put("DEFAULT.INF", "10\r\n\"7\",\"1\",\"14\",\"n\",\"\",\"\",\"\",\"\",\"n\",\"spare\"\r\n");

  std::string jobs = "100\r\n";
  for (int j = 1; j <= 100; ++j) {
    const int cents = 425 + (j * 37) % 2000;
    jobs += std::to_string(j) + ",\"" + std::to_string(j % 9 + 1) + "\",\"Job description " +
            std::to_string((j * 61) % 100) + "\",\"" + std::to_string(cents / 100) + "." +
            two_digits(cents % 100) + "\"\r\n";
  }
  put("JOBLIST.INF", jobs);

  // Task t: one person of job t % 99 + 1 and two of job (t * 7) % 99 + 1, on
  // shift t % 4 + 1. A work force naming each task at most three times stays
  // within 20 positions of a job on a shift.
  std::string tasks = "100\r\n";
  for (int t = 1; t <= 100; ++t) {
    tasks += "\"Task " + std::to_string(t) + "\",\"01" + two_digits(t % 99 + 1) + "02" +
             two_digits((t * 7) % 99 + 1) + std::to_string(t % 4 + 1) + "\"\r\n";
  }
  put("TASK.INF", tasks);

  // Fields 1 to 8 take 76 bytes; twelve more definitions are never mapped.
  const int widths[] = {20, 5, 4, 8, 12, 4, 3, 20};
  std::string fields = "20\r\n";
  for (int i = 1; i <= 20; ++i) {
    fields += "\"Field " + std::to_string(i) + "\"," + std::to_string(i <= 8 ? widths[i - 1] : 10) +
              "\r\n";
  }
  put("EMPLOYEE.INF", fields);

  std::string records;
  for (int n = 1; n <= 500; ++n) {
    std::string r = left("EMPLOYEE " + std::to_string((n * 7919) % 500), 20) +
                    right(std::to_string(n), 5) + right(std::to_string((n * 263) % 500 + 1), 4) +
                    right("01-02-85", 8) + right("555-0100", 12) + left("12", 4) +
                    right(std::to_string(n % 100 + 1), 3) + left("%\"#", 20);
    r.resize(128, ' ');
    records += r;
  }
  put("EMPLFILE.INF", records);

  std::string workforce;
  for (int k = 0; k < 255; ++k) workforce += task_character(k % 100 + 1);
  put("FORCE.INF", force_file_bytes(workforce));
}

struct Counts {
  int opens = 0, reads = 0;
};

// The start-up loads of one program and its two sorts (CREWSET's order, with
// its record file kept open; CREWLIST's sort opening the file itself).
// True when the data were at their limits.
bool load_and_sort(FakeDevices& fake, ProgramKind program, bool by_name) {
  Shell sh(fake.devices(), program);
  DataTables d;
  bind_data_routines(sh, d);
  getdefault(sh, d);
  getforce(sh, d);
  getjoblist(sh, d);
  gettasks(sh, d);
  getemplparam(sh, d);
  if (program == ProgramKind::kCrewset) {
    open_emplfile(sh, d);
    d.sortmode = by_name ? "alpha" : "";
  } else {
    d.emplsortmode = by_name ? "a" : "s";
    d.jobsortmode = by_name ? "a" : "w";
  }
  emplsort(sh, d);
  jobsort(sh, d);
  benchmark::DoNotOptimize(d.emplorder.at(1));
  return d.emplcount == 500 && d.workforce.size() == 255;
}

// The files in a directory on disk (as the user has them), or in memory.
struct FilesAtLimits {
  explicit FilesAtLimits(bool in_memory) {
    if (in_memory) {
      fake.emplace();
      write_files_at_limits([this](const char* name, const std::string& bytes) {
        fake->files.memory()->put(name, bytes);
      });
    } else {
      write_files_at_limits(
          [this](const char* name, const std::string& bytes) { dir.write(name, bytes); });
      fake.emplace(dir.path());
    }
  }
  TempDir dir;
  std::optional<FakeDevices> fake;
};

void BM_LoadAllAndSort(benchmark::State& state) {
  const auto program = state.range(0) == 0 ? ProgramKind::kCrewset : ProgramKind::kCrewlist;
  const bool by_name = state.range(1) != 0;
  const bool in_memory = state.range(2) != 0;
  FilesAtLimits files(in_memory);
  FakeDevices& fake = *files.fake;
  int runs = 0;
  for (auto _ : state) {
    if (!bench_require(state, load_and_sort(fake, program, by_name), "not at the limits")) break;
    ++runs;
  }
  state.counters["opens_per_run"] = static_cast<double>(fake.files.count(FileOp::kOpen)) / runs;
  state.counters["reads_per_run"] = static_cast<double>(fake.files.count(FileOp::kRead)) / runs;
  state.SetLabel(std::string(program == ProgramKind::kCrewset ? "CREWSET" : "CREWLIST") +
                 (by_name ? " by name" : " by seniority") + (in_memory ? ", files in memory" : ""));
}
BENCHMARK(BM_LoadAllAndSort)
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Unit(benchmark::kMillisecond);

// The employee sort alone over 500 records through the open record file.
void BM_Emplsort500(benchmark::State& state) {
  FilesAtLimits files(false);
  FakeDevices& fake = *files.fake;
  Shell sh(fake.devices(), ProgramKind::kCrewset);
  DataTables d;
  getdefault(sh, d);
  getemplparam(sh, d);
  open_emplfile(sh, d);
  const int opens = fake.files.count(FileOp::kOpen);
  const int reads = fake.files.count(FileOp::kRead);
  int runs = 0;
  for (auto _ : state) {
    emplsort(sh, d);
    ++runs;
  }
  state.counters["opens_per_run"] =
      static_cast<double>(fake.files.count(FileOp::kOpen) - opens) / runs;
  state.counters["reads_per_run"] =
      static_cast<double>(fake.files.count(FileOp::kRead) - reads) / runs;
}
BENCHMARK(BM_Emplsort500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crew
