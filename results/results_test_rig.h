#pragma once

// A CREWSET state on the fake devices, with a few jobs and employee records in
// a temporary EMPLFILE.INF, for the tests of the results.

#include <string>
#include <vector>

#include "results/run_results.h"
#include "shell/data_routines.h"
#include "shell/test_rig.h"

namespace crew {

// One employee record, field by field, before it is padded into place.
struct TestEmployee {
  std::string name;       // field 1, 20 wide, left-justified
  std::string number;     // field 2, 5 wide, right-justified
  std::string seniority;  // field 3, 4 wide, right-justified
  std::string prefjob;    // field 7, 3 wide, right-justified
};

inline std::string left(const std::string& s, std::size_t w) {
  std::string t = s.substr(0, w);
  t.resize(w, ' ');
  return t;
}

inline std::string right(const std::string& s, std::size_t w) {
  std::string t = s.substr(0, w);
  return std::string(w - t.size(), ' ') + t;
}

struct ResultsRig : ShellRig {
  ResultsRig() {
    sh.fgcolor = 7;
    sh.hicolor = 14;
    sh.apply_colors();
    bind_data_routines(sh, st.data);
    // Name 20, number 5, seniority 4, hire date 8, phone 12, shifts 4, job 3, choices 20.
    const int widths[] = {20, 5, 4, 8, 12, 4, 3, 20};
    for (int k = 1; k <= 8; ++k) {
      st.data.fieldtable.set(
          k, {"Field " + std::to_string(k), static_cast<std::int16_t>(widths[k - 1])});
    }
    st.data.fieldtable.fieldcount = 8;
    fake.clock.set(DateTime{1987, 3, 7, 14, 5, 9});
  }

  // Jobs 1 to n with these descriptions; `joborder` in the given order.
  void jobs(const std::vector<std::string>& descriptions, const std::vector<int>& order) {
    int j = 0;
    for (const std::string& d : descriptions) st.data.jobtable.set(++j, Job{"1", d, "5.00"});
    st.data.jobtable.jobcount = static_cast<std::int16_t>(j);
    int p = 0;
    for (int job : order) st.data.joborder.set(++p, static_cast<std::int16_t>(job));
  }

  // Writes EMPLFILE.INF with these records (1, 2, ...) and opens it.
  void employees(const std::vector<TestEmployee>& list) {
    std::string file;
    for (const TestEmployee& e : list) {
      std::string r = left(e.name, 20) + right(e.number, 5) + right(e.seniority, 4) + "03-15-85" +
                      left("555-1234", 12) + left("", 4) + right(e.prefjob, 3) + left("", 20);
      r.resize(128, ' ');
      file += r;
    }
    dir.write("EMPLFILE.INF", file);
    open_emplfile(sh, st.data);
  }

  // Employee e placed in job j on shift s, as the run places him: in the slot
  // numbered by the positions still open, which then go down by one.
  void place(int e, int j, int s) {
    std::int16_t& open = st.run.tables.opentable(s, j);
    st.run.tables.slottable(s, j, open) = static_cast<std::int16_t>(e);
    --open;
    st.run.tables.assignedjob(e) = static_cast<std::int16_t>(j);
    st.run.tables.assignedshift(e) = static_cast<std::int16_t>(s);
  }

  // CREWSET's data and the latest run's results, as the results read them.
  struct {
    DataTables data;
    RunResults run;
  } st;
};

}  // namespace crew
