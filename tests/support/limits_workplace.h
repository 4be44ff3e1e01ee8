#pragma once

// A workplace at the data model's limits, for the tests and the benchmark:
// 100 jobs, 100 tasks, a work force of 255 tasks with up to 20 positions of a
// job on a shift, and 500 employees with 20 job choices each (some of them
// after a blank), preferred shifts and permanent jobs (some reserved, some
// beyond the job choices), a few inactive.

#include <cstdint>
#include <string>

#include "tests/support/workplace_files.h"

namespace crew {

inline WorkplaceFiles workplace_at_limits() {
  auto two = [](int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
  };
  WorkplaceFiles w;
  for (int j = 1; j <= 100; ++j) {
    const int cents = 425 + (j * 37) % 2000;
    w.jobs.push_back(
        {"Job " + std::to_string(j), std::to_string(cents / 100) + "." + two(cents % 100)});
  }
  // Task t is on shift (t - 1) % 4 + 1 and asks for persons of up to four
  // jobs, one from each quarter of jobs 4 to 99, so that no two tasks share a
  // job on a shift: tasks 1 to 55 occur three times in the work force with 6
  // persons a job (18 positions), tasks 56 to 100 twice with 10 (20).
  for (int t = 1; t <= 100; ++t) {
    const std::string persons = t <= 55 ? "06" : "10";
    std::string code;
    for (int g = 0; g < 4; ++g) {
      const int j = 4 + (t - 1) / 4 + 25 * g;
      if (j <= 99) code += persons + two(j);
    }
    w.staffingcodes.push_back(code + std::to_string((t - 1) % 4 + 1));
  }
  for (int round = 0; round < 3; ++round) {
    for (int t = 1; t <= 100 && w.workforce.size() < 255; ++t) {
      if (round < 2 || t <= 55) w.workforce.push_back(t);
    }
  }
  std::uint32_t x = 1987;
  auto next = [&x](int n) {
    x = x * 1103515245u + 12345u;
    return static_cast<int>((x >> 16) % static_cast<std::uint32_t>(n));
  };
  const char* orders[] = {"1234", "4321", "2413", "3142", "1", "2", "3", "4", "", "31"};
  for (int e = 1; e <= 500; ++e) {
    TestEmployee m;
    m.name = "EMPLOYEE " + std::to_string(e);
    m.number = std::to_string(100000 + e);
    m.seniority = e % 97 == 0 ? "0" : std::to_string(next(900) + 1);
    m.prefjob = next(5) == 0 ? "" : std::to_string(next(98) + 3);  // 3 to 100: some reserved
    m.prefshifts = orders[next(10)];
    for (int c = 0; c < 20; ++c) m.jobchoices.push_back(c == 12 && e % 5 == 0 ? 0 : next(97) + 4);
    w.employees.push_back(m);
  }
  return w;
}

}  // namespace crew
