#pragma once

// What the reports tell of a run: the positions left vacant, the counts by
// shift, the costs, and what became of each employee.

#include <array>
#include <vector>

#include "explain/loaded_workplace.h"

namespace crew::explain {

// The positions of job `job` on shift `shift` that a run left open.
struct Vacancy {
  int job = 0;
  int shift = 0;
  int positions = 0;  // asked for by the work force
  int vacant = 0;     // left open
};

// Every job and shift with positions left open, in the order of CREWSET's
// result listing (jobs by base wage, high to low; Days, Swing, Grave,
// Relief), followed by those the listing does not show: positions on shift
// None, which runs never fill, and positions of jobs beyond the job list.
std::vector<Vacancy> vacancies(const DataTables& d, const ScheduleResult& r);

// Positions asked for, filled and left vacant on one shift.
struct ShiftCount {
  int asked = 0;
  int filled = 0;
  int vacant = 0;
};
// By shift code 0 (None) to 4 (Relief).
std::array<ShiftCount, 5> counts_by_shift(const ScheduleResult& r);

// The base wage of job j per hour: the numeric value of its `basewage`, 0 for
// a job beyond the job list.
double base_wage(const DataTables& d, int j);
// The hourly cost of the positions filled, at the base wages of the job list.
double filled_cost(const DataTables& d, const ScheduleResult& r);
// The hourly cost of every position the work force asks for.
double asked_cost(const DataTables& d, const ScheduleResult& r);

// What became of the employee in the run. REQUIRES: the run was traced.
const EmployeeTrace& trace_of(const RunOutcome& run, const Employee& e);
// The trace of the run with every try, which the explanations of tries walk.
// REQUIRES: the run was traced to TraceDepth::kEveryTry.
const Trace& every_try(const RunOutcome& run);
// The job (0 for none) and shift the employee was given.
int job_of(const RunOutcome& run, const Employee& e);
int shift_of(const RunOutcome& run, const Employee& e);

// True for a record that CREWSET's lists of employees (the job assignments,
// those without work) pass over: its name begins with "zzzzz". The run
// places it like any other, and the result listing shows the position it
// holds; crewrun's lists leave it out as CREWSET's do.
bool passed_over_by_lists(const Employee& e);

// Why an employee without work has none, in a few words: "not active
// (seniority below 1)", "permanent job 2 Union steward is reserved", "not
// reached: the run ended early", "no opening among the jobs tried"; empty for
// an employee with a position.
std::string without_work_words(const DataTables& d, const RunOutcome& run, const Employee& e);

}  // namespace crew::explain
