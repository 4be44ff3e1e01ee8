// Writes the workplace at the data model's limits (tests/support/
// limits_workplace.h) into a folder, for the benchmark scripts that time the
// real programs on it:
//
//   write_limits_workplace DIR [full|scarce]
//
// full: the work force of 255 tasks, thousands of positions left vacant;
// scarce: a work force of eight tasks, so that most employees try every job
// of their route. Exit status 0 when written, 1 when not, 2 on wrong use.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/limits_workplace.h"

int main(int argc, char** argv) {
  const std::string variant = argc > 2 ? argv[2] : "full";
  if (argc < 2 || argc > 3 || (variant != "full" && variant != "scarce")) {
    std::fprintf(stderr, "usage: write_limits_workplace DIR [full|scarce]\n");
    return 2;
  }
  crew::WorkplaceFiles w = crew::workplace_at_limits();
  if (variant == "scarce") w.workforce = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::filesystem::path dir(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::pair<const char*, std::string> files[] = {
      {"DEFAULT.INF", w.default_file()},
      {"JOBLIST.INF", w.joblist_file()},
      {"TASK.INF", w.task_file()},
      {"FORCE.INF", w.force_file()},
      {"EMPLOYEE.INF", w.employee_parameter_file()},
      {"EMPLFILE.INF", w.emplfile()},
  };
  for (const auto& [name, bytes] : files) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) {
      std::fprintf(stderr, "write_limits_workplace: %s cannot be written\n", (dir / name).c_str());
      return 1;
    }
  }
  return 0;
}
