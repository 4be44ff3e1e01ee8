// The complete employee list at the data model's limits: 500 employees with
// 20 job choices each, 100 jobs. Reports the time of one list and, per list,
// the opens and reads of EMPLFILE.INF and the bytes printed. The list reads
// each record once through one open file.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/bench_guard.h"
#include "platform/fake/fakes.h"
#include "reports/crewlist_state.h"
#include "reports/employee_lists.h"
#include "shell/data_routines.h"

namespace crew {
namespace {

std::string right(const std::string& s, std::size_t w) {
  return s.size() >= w ? s.substr(0, w) : std::string(w - s.size(), ' ') + s;
}
std::string left(const std::string& s, std::size_t w) {
  std::string r = s.substr(0, w);
  r.resize(w, ' ');
  return r;
}

// Fields 1 to 8: name 20, number 5, seniority 4, hire date 8, phone 12,
// shifts 4, job 3, choices 20 (76 bytes).
void set_layout(FieldTable& fields) {
  const std::pair<const char*, int> layout[] = {{"Name", 20}, {"Number", 5},  {"Seniority", 4},
                                                {"Hired", 8}, {"Phone", 12},  {"Shifts", 4},
                                                {"Job", 3},   {"Choices", 20}};
  int i = 0;
  for (const auto& [name, width] : layout) {
    fields.set(++i, Field{name, static_cast<std::int16_t>(width)});
  }
  fields.fieldcount = 8;
}

void set_jobs(JobTable& jobs) {
  for (int j = 1; j <= 100; ++j) {
    jobs.set(j, Job{"1", "Job description " + std::to_string((j * 61) % 100), "5.00"});
  }
  jobs.jobcount = 100;
}

std::string employee_records() {
  std::string records;
  for (int n = 1; n <= 500; ++n) {
    std::string choices;
    for (int c = 0; c < 20; ++c) choices += static_cast<char>(32 + (n + c * 7) % 100 + 1);
    std::string r = left("EMPLOYEE " + std::to_string((n * 7919) % 500), 20) +
                    right(std::to_string(n), 5) + right(std::to_string((n * 263) % 500 + 1), 4) +
                    right("01-02-85", 8) + right("555-0100", 12) + left("1234", 4) +
                    right(std::to_string(n % 100 + 1), 3) + choices;
    r.resize(128, ' ');
    records += r;
  }
  return records;
}

// One complete list per iteration in the order already made, so that only
// the list itself is measured (arg 0), or with a new sort before each list,
// alternating the order (arg 1).
void BM_CompleteEmployeeList500(benchmark::State& state) {
  const bool sort_each_time = state.range(0) != 0;
  TempDir dir;
  dir.write("EMPLFILE.INF", employee_records());
  FakeDevices fake(dir.path());
  Shell sh(fake.devices(), ProgramKind::kCrewlist);
  CrewlistState st(sh);
  bind_data_routines(sh, st.data);
  set_layout(st.data.fieldtable);
  set_jobs(st.data.jobtable);
  fake.keys.type("s");
  complete_employee_list(st);  // the first sort, outside the measurement
  if (!bench_require(state, st.data.emplcount == 500, "not at the limits")) return;

  const int opens = fake.files.count(FileOp::kOpen);
  const int reads = fake.files.count(FileOp::kRead);
  std::size_t bytes = 0;
  int runs = 0;
  bool by_name = false;
  for (auto _ : state) {
    if (sort_each_time) by_name = !by_name;
    fake.keys.type(by_name ? "a" : "s");
    fake.printer.bytes.clear();
    complete_employee_list(st);
    bytes += fake.printer.bytes.size();
    ++runs;
  }
  state.counters["opens_per_list"] =
      static_cast<double>(fake.files.count(FileOp::kOpen) - opens) / runs;
  state.counters["reads_per_list"] =
      static_cast<double>(fake.files.count(FileOp::kRead) - reads) / runs;
  state.counters["bytes_per_list"] = static_cast<double>(bytes) / runs;
  state.SetLabel(sort_each_time ? "with a sort before each list" : "order kept");
}
BENCHMARK(BM_CompleteEmployeeList500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crew
