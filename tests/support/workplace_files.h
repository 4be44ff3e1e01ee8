#pragma once

// A workplace's six data files written by a test, field by field, into a
// temporary directory.

#include <string>
#include <vector>

#include "data/employee_file.h"
#include "platform/fake/fakes.h"

namespace crew {

// One employee as the test writes him; texts are justified into their fields.
struct TestEmployee {
  std::string name;
  std::string seniority;
  std::string prefshifts;
  std::string prefjob;
  std::vector<int> jobchoices;  // job numbers; 0 is a blank
  std::string number = "";      // the employee number field
  std::string hired = "010187";
  std::string telephone = "555-0100";
};

struct TestJob {
  std::string description;
  std::string basewage;
  std::string bracket = "B";
};

// The files of a workplace. EMPLOYEE.INF defines the eight fields with the
// widths below; FORCE.INF holds the tasks given.
struct WorkplaceFiles {
  std::vector<std::string> defaults = {"7", "0", "14", "n", "", "", "", "", "n"};
  std::vector<TestJob> jobs;
  std::vector<std::string> staffingcodes;  // task 1, 2, ...
  std::vector<int> workforce;              // task numbers
  std::vector<TestEmployee> employees;
  std::vector<std::string> tasknames;  // task 1, 2, ...; "Task N" where none is given
  // The names of EMPLOYEE.INF's eight fields.
  std::vector<std::string> fieldnames = {"Name",          "Employee number", "Seniority",
                                         "Hire date",     "Telephone",       "Preferred shifts",
                                         "Preferred job", "Job choices"};

  static constexpr int kWidths[8] = {20, 6, 5, 8, 14, 4, 3, 20};

  // Adds no escaping, so a double quote inside the text goes out as it is.
  static std::string quoted(const std::string& text) { return "\"" + text + "\""; }

  std::string default_file() const {
    std::string f = std::to_string(defaults.size()) + "\r\n";
    for (const std::string& d : defaults) f += quoted(d) + "\r\n";
    return f;
  }
  std::string joblist_file() const {
    std::string f = std::to_string(jobs.size()) + "\r\n";
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      f += std::to_string(i + 1) + "," + quoted(jobs[i].bracket) + "," +
           quoted(jobs[i].description) + "," + quoted(jobs[i].basewage) + "\r\n";
    }
    return f;
  }
  std::string task_file() const {
    std::string f = std::to_string(staffingcodes.size()) + "\r\n";
    for (std::size_t i = 0; i < staffingcodes.size(); ++i) {
      const std::string name =
          i < tasknames.size() ? tasknames[i] : "Task " + std::to_string(i + 1);
      f += quoted(name) + "," + quoted(staffingcodes[i]) + "\r\n";
    }
    return f;
  }
  std::string force_file() const {
    std::string w;
    for (int t : workforce) w += static_cast<char>(t + 100);
    return "\"" + w + "\"\r\n";
  }
  std::string employee_parameter_file() const {
    std::string f = "8\r\n";
    for (std::size_t k = 0; k < 8; ++k) {
      f += quoted(fieldnames.at(k)) + "," + std::to_string(kWidths[k]) + "\r\n";
    }
    return f;
  }
  static std::string left(std::string t, int width) {
    t.resize(static_cast<std::size_t>(width), ' ');
    return t;
  }
  static std::string right(const std::string& t, int width) {
    if (static_cast<int>(t.size()) >= width) return t.substr(0, static_cast<std::size_t>(width));
    return std::string(static_cast<std::size_t>(width) - t.size(), ' ') + t;
  }
  static std::string record(const TestEmployee& e) {
    std::string choices;
    for (int j : e.jobchoices) choices += job_choice_character(j);
    std::string r = left(e.name, kWidths[0]) + right(e.number, kWidths[1]) +
                    right(e.seniority, kWidths[2]) + right(e.hired, kWidths[3]) +
                    right(e.telephone, kWidths[4]) + left(e.prefshifts, kWidths[5]) +
                    right(e.prefjob, kWidths[6]) + left(choices, kWidths[7]);
    r.resize(128, ' ');
    return r;
  }
  std::string emplfile() const {
    std::string f;
    for (const TestEmployee& e : employees) f += record(e);
    return f;
  }

  void write_to(const TempDir& dir) const {
    dir.write("DEFAULT.INF", default_file());
    dir.write("JOBLIST.INF", joblist_file());
    dir.write("TASK.INF", task_file());
    dir.write("FORCE.INF", force_file());
    dir.write("EMPLOYEE.INF", employee_parameter_file());
    dir.write("EMPLFILE.INF", emplfile());
  }
};

// Jobs 1 to 3 are the reserved ones. By base wage: 1, 3, 2, 4, 6, 5.
inline std::vector<TestJob> six_jobs() {
  return {{"Supervisor", "38.50"},        {"Union steward", "24.75"}, {"Trainer", "27.40"},
          {"Forklift operator", "14.85"}, {"Order picker", "11.20"},  {"Shipping clerk", "13.60"}};
}

// One forklift operator, one shipping clerk and two order pickers on Days,
// and four employees. With no priorities ADAMS and BAKER take the forklift
// and the shipping clerk; CLARK, whose choices are forklift, shipping clerk,
// order picker, is left the third; DAVIS, who wants the forklift as his
// permanent job and asks for the shipping clerk, has no work; one order
// picker's position is vacant.
inline WorkplaceFiles four_employees_on_days() {
  WorkplaceFiles w;
  w.jobs = six_jobs();
  w.staffingcodes = {"01041", "01061", "02051"};
  w.workforce = {1, 2, 3};
  w.employees = {
      {"ADAMS", "1", "", "", {4}},
      {"BAKER", "2", "", "", {6}},
      {"CLARK", "3", "1", "", {4, 6, 5}},
      {"DAVIS", "4", "", "4", {6}},
  };
  return w;
}

}  // namespace crew
