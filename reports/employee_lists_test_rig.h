#pragma once

// What the tests of the employee lists share: a CREWLIST rig with a field
// layout, a few jobs, and EMPLFILE.INF written from employees given field by
// field.

#include <string>
#include <vector>

#include "reports/employee_lists.h"
#include "reports/reports_test_rig.h"

namespace crew {

// One employee as the tests write him: the field values before they are
// justified and padded to their widths.
struct Employee {
  std::string emplname;
  std::string emplnumber;
  std::string seniority;
  std::string hiredate;
  std::string phone;
  std::string prefshifts;
  std::string prefjob;
  std::string jobchoices;  // see choices()
};

// The `jobchoices` text for these job numbers: one character of code 32 + j each.
inline std::string choices(const std::vector<int>& jobs) {
  std::string s;
  for (int j : jobs) s += static_cast<char>(32 + j);
  return s;
}

struct EmployeeListRig : CrewlistRig {
  // The layout: name 20, number 4, seniority 5, hire date 8, phone 8,
  // shifts 4, job 3, choices 20 (72 bytes of the 128).
  EmployeeListRig() {
    const std::pair<const char*, int> layout[] = {{"Name", 20}, {"Number", 4},  {"Seniority", 5},
                                                  {"Hired", 8}, {"Phone", 8},   {"Shifts", 4},
                                                  {"Job", 3},   {"Choices", 20}};
    int i = 0;
    for (const auto& [name, width] : layout) {
      st.data.fieldtable.set(++i, Field{name, static_cast<std::int16_t>(width)});
    }
    st.data.fieldtable.fieldcount = 8;
    job(2, "1", "Clerk", "4.50");
    job(5, "2", "Forklift driver", "7.25");
    job(7, "3", "Warehouse inventory controller", "9.80");
    job(100, "4", "Night watch", "5.00");
    st.data.jobtable.jobcount = 7;
    sh.hicolor = 14;
    sh.fgcolor = 7;
  }

  // The 128 bytes of an employee's record: fields 1, 6 and 8 left-justified,
  // the others right-justified, each cut or padded to its width.
  std::string record(const Employee& e) const {
    const std::string* values[] = {&e.emplname, &e.emplnumber, &e.seniority, &e.hiredate,
                                   &e.phone,    &e.prefshifts, &e.prefjob,   &e.jobchoices};
    std::string r;
    for (int k = 1; k <= 8; ++k) {
      const auto w = static_cast<std::size_t>(st.data.fieldtable.field(k).width);
      std::string v = values[k - 1]->substr(0, w);
      const std::string pad(w - v.size(), ' ');
      const bool left = k == 1 || k == 6 || k == 8;
      r += left ? v + pad : pad + v;
    }
    r.resize(128, ' ');
    return r;
  }

  // Writes EMPLFILE.INF with these employees as records 1, 2, ...: in the
  // current directory, or in that of drive B: when it is the drive for data.
  void employees(const std::vector<Employee>& list) {
    std::string bytes;
    for (const Employee& e : list) bytes += record(e);
    dir.write(sh.defaults.data_drive() == "B:" ? "bdrive/EMPLFILE.INF" : "EMPLFILE.INF", bytes);
  }

  // The printer bytes from the title line on (after the date heading).
  std::string after_heading() const {
    const std::string p = printed();
    const std::string heading = date_heading();
    EXPECT_TRUE(p.starts_with(heading)) << dump_bytes(p);
    return p.starts_with(heading) ? p.substr(heading.size()) : p;
  }
};

// The title line of both lists.
inline std::string title_line() { return "\x0e" + blanks(12) + "EMPLOYEE LIST\x14" + kCrLf; }

}  // namespace crew
