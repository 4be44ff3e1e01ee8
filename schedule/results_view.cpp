/*
 * Makes a run of the data files and lays it out as lines for a viewer. results_screen asks for the
 * answers, loads the files, makes the run and passes it through result_lines and add_changes to
 * results_content, whose viewer it shows. Texts and employees travel as two lists under one index,
 * and Enter uses the index of its line to find whom to explain. The changes must be added before
 * the content is made, because the content takes its own copy of the lines.
 */
#include "schedule/results_view.h"

#include <cmath>
#include <utility>

#include "data/numeric.h"
#include "explain/explanation.h"
#include "explain/listing_order.h"
#include "explain/placements.h"
#include "explain/run_changes.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "explain/vacancy_report.h"
#include "results/list_heading.h"
#include "results/listing_lines.h"
#include "schedule/run_answers.h"
#include "shell/formulas.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

using explain::Employee;

std::string joined(const OutputLine& items) {
  std::string out;
  for (const std::string& item : items) out += item;
  return out;
}

// Collects the lines, each with the employee it names.
class Lines {
 public:
  // Appends to both lists on each call, with nullptr where the line names nobody, so that index i
  // means the same line in both.
  void add(std::string text, const Employee* e = nullptr, bool section = false) {
    ViewerLine l;
    l.text = std::move(text);
    l.section = section;
    if (e) {
      l.name = e->fields.emplname;
      const double s = whole_value(e->fields.seniority);
      // Converting a double that an int cannot hold is undefined, so a seniority of 1e9 or more in
      // size gets the number 0; "5" gives 5.
      l.number = std::fabs(s) < 1e9 ? static_cast<int>(s) : 0;
    }
    out_.lines.push_back(std::move(l));
    out_.employees.push_back(e);
  }
  // Moves the lines out, so this is the last call on a Lines.
  ResultLines take() { return std::move(out_); }

 private:
  ResultLines out_;
};

// The result listing, line for line as CREWSET prints it after its date
// heading: two empty lines before each job's heading, an empty line between
// the shifts, two before the counts.
void add_listing(Lines& out, const explain::LoadedWorkplace& w, const explain::RunOutcome& run) {
  const DataTables& d = w.data();
  int filled = 0;
  int vacant = 0;
  for (const explain::ListedJob& job : explain::listing_order(d, run.result)) {
    out.add("");
    out.add("");
    out.add(jobheading(d.jobtable.job_or_empty(job.job).jobdescription), nullptr, true);
    // Not reset between shifts: each shift takes up where the one before stopped. This needs the
    // positions in shift order; one out of order would hold up the walk, and it and those after it
    // would go unlisted.
    std::size_t at = 0;
    for (int s = 1; s <= 4; ++s) {
      if (s > 1) out.add("");
      // The shift's name is added even when the job has no position on it.
      out.add(shiftname(s));
      for (; at < job.positions.size() && job.positions[at].shift == s; ++at) {
        // No employee for the record means that the position is vacant, so each position listed
        // adds to exactly one of the two counts.
        const Employee* e = w.by_record(job.positions[at].record);
        if (e) {
          out.add(joined(employee_line(e->fields)), e);
          ++filled;
        } else {
          out.add(joined(vacancy_line()));
          ++vacant;
        }
      }
    }
  }
  out.add("");
  out.add("");
  out.add(number_text(filled) + "JOBS FILLED    " + number_text(vacant) + "JOBS LEFT VACANT");
}

std::string person_line(const Employee& e, const std::string& words) {
  return "   " + fit(explain::seniority_of(e), 5) + " " + explain::name_of(e) + ": " + words;
}

// Lists the employees whose job in the run is 0, in the order in which the workplace holds them,
// then how the run ended.
void add_without_work(Lines& out, const explain::LoadedWorkplace& w,
                      const explain::RunOutcome& run) {
  out.add("");
  out.add("");
  out.add(kWithoutWorkTitle, nullptr, true);
  std::size_t count = 0;
  for (const Employee& e : w.employees()) {
    // Names that are passed over are neither listed nor counted, so "Every employee has work." can
    // stand although such a record has no job.
    if (explain::job_of(run, e) != 0 || passed_over_name(e.fields.emplname)) continue;
    out.add(person_line(e, explain::without_work_words(w.data(), run, e)), &e);
    ++count;
  }
  if (count == 0) out.add("   Every employee has work.");
  out.add("");
  out.add("   " + explain::run_end_line(w, run));
}

// An employee who asked for several vacant positions gets a line under each of them, and Enter
// works on every one.
void add_vacancies(Lines& out, const explain::LoadedWorkplace& w, const explain::RunOutcome& run) {
  const DataTables& d = w.data();
  out.add("");
  out.add("");
  out.add(kVacanciesTitle, nullptr, true);
  const std::vector<explain::Vacancy> vs = explain::vacancies(d, run.result);
  if (vs.empty()) out.add("   No position was left vacant.");
  for (const explain::Vacancy& v : vs) {
    out.add("");
    out.add(" " + explain::vacancy_heading(d, v));
    const std::vector<explain::Bidder> bs = explain::bidders(w, run, v);
    // A vacancy without bidders still gets a line, which says why nobody is under it.
    if (bs.empty()) out.add("   " + explain::nobody_asked(run, v));
    for (const explain::Bidder& b : bs) {
      out.add(person_line(*b.e, explain::bidder_words(d, run, b)), b.e);
    }
  }
}

}  // namespace

// The words start in lower case and have no full stop, because callers set them inside a sentence
// of their own, as after "No results: ".
std::string load_fault_words(const explain::LoadFault& f) {
  if (f.kind == explain::LoadFault::Kind::kNoWorkForce) {
    return "the work force is empty, and CREWSET runs only with one";
  }
  return "CREWSET would stop on " + f.stop.message();
}

std::vector<std::string> changes_lines_since(Files& files, const explain::LoadedWorkplace& w,
                                             const explain::Answers& answers) {
  Result<explain::RunChanges, std::string> changes =
      explain::changes_since_posting(files, w, answers, std::nullopt);
  // A failure to find a posting becomes ordinary text, so the part on changes is there in either
  // case.
  if (!changes) return wrap_text(screen_form("None to tell: " + changes.fault() + "."), 79, 8);
  return explain::changes_lines(*changes);
}

// The part is built in a Lines of its own to get the same empty lines and section title as the
// others, then moved over line by line.
void add_changes(ResultLines& lines, const std::vector<std::string>& changes) {
  Lines out;
  out.add("");
  out.add("");
  out.add(kChangesTitle, nullptr, true);
  for (const std::string& l : changes) out.add(l);
  ResultLines more = out.take();
  for (std::size_t i = 0; i < more.lines.size(); ++i) {
    lines.lines.push_back(std::move(more.lines[i]));
    // The changes belong to no single employee, but the list must still grow by one for each line,
    // or it would fall out of step with the texts.
    lines.employees.push_back(nullptr);
  }
}

ResultLines result_lines(const explain::LoadedWorkplace& w, const explain::RunOutcome& run) {
  Lines out;
  add_listing(out, w, run);
  add_without_work(out, w, run);
  add_vacancies(out, w, run);
  return out.take();
}

ViewerContent results_content(Shell& sh, const explain::LoadedWorkplace& w,
                              const explain::RunOutcome& run, const ResultLines& lines) {
  ViewerContent c;
  c.title = "RESULTS OF A RUN OF THE DATA AS THEY ARE";
  c.heading = {"Priority to the permanent job: " + answer_words(run.answers.permfirst) +
               "    to shift preference: " + answer_words(run.answers.shiftfirst)};
  c.lines = lines.lines;
  // The command keeps references to the workplace, the run and the lines, so all three must
  // outlive the viewer. In results_screen they are locals that last until show() returns.
  c.commands.push_back({{Key::enter()}, "why", [&sh, &w, &run, &lines](std::size_t line) {
                          const Employee* e =
                              line < lines.employees.size() ? lines.employees[line] : nullptr;
                          // Headings, empty lines and vacancies name nobody; for them, and for an
                          // index past the end, there is nothing to open.
                          if (!e) return false;
                          ViewerContent why;
                          why.title = "WHY: " + explain::name_of(*e);
                          for (std::string& l : explain::explanation(w, run, *e)) {
                            why.lines.push_back({std::move(l), 0, "", false});
                          }
                          Viewer(sh, std::move(why), ListScreen::Leaving::kKeepsChanges).show();
                          return true;
                        }});
  return c;
}

void results_screen(ScheduleState& st) {
  Shell& sh = st.sh;
  // The questions come before the files are loaded, so a workplace that cannot be scheduled is
  // told of only after both answers.
  const explain::Answers answers = answers_for(st, "RESULTS OF A RUN OF THE DATA AS THEY ARE");
  sh.box("Running the schedule . . . please wait");
  explain::LoadedWorkplace w(sh.files());
  if (const std::optional<explain::LoadFault> fault = w.load()) {
    st.tell(screen_form("No results: " + load_fault_words(*fault)), true);
    return;
  }
  // Set only once the load has succeeded, so a failed "r" leaves the earlier answers to be offered
  // next time.
  st.last_answers = answers;
  // Completes the next offer: "The answers of the last results shown: ...".
  st.last_answers_from = "the last results shown";
  // result_lines requires a traced run, which the true asks for.
  const explain::RunOutcome run = w.run(answers, true);
  ResultLines lines = result_lines(w, run);
  add_changes(lines, changes_lines_since(sh.files(), w, answers));
  Viewer(sh, results_content(sh, w, run, lines), ListScreen::Leaving::kKeepsChanges).show();
}

}  // namespace crew
