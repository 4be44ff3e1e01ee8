/*
 * Applies "what if" changes to a workplace's data and hands back the changed files as bytes,
 * together with a sentence for each change. The data is loaded and checked once as it stands; then
 * each supposition is turned into new contents for one data file. Those contents are read in place
 * of the file and the whole workplace is checked again, and the change is kept only if no problem
 * appears that was not there before. Each supposition starts from the data the earlier ones left,
 * so their order matters. The first one refused ends the work, and its reason is returned instead
 * of the data.
 */
#include "explain/supposition.h"

#include <algorithm>

#include "checks/check.h"
#include "data/employee_file.h"
#include "data/force_file.h"
#include "data/item_writer.h"
#include "data/job_list_file.h"
#include "explain/explanation.h"
#include "explain/run_words.h"
#include "platform/utf8_text.h"
#include "reading/workplace.h"
#include "transfer/csv_forms.h"

namespace crew::explain {

namespace {

using reading::Problem;
using reading::Problems;
using reading::Workplace;

// A name given on the command line as it is compared: ASCII letters in lower
// case, without blanks, "-" and "_".
std::string name_key(std::string_view text) {
  // "Preferred Shifts", "preferred-shifts" and "PREFERRED_SHIFTS" all become "preferredshifts".
  std::string key;
  for (char ch : text) {
    if (ch == ' ' || ch == '-' || ch == '_') continue;
    key += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  return key;
}

// A code-page-437 text as names are matched: without the blanks around it,
// letters in upper case.
std::string folded(std::string_view text) {
  // Only a to z are changed; other code-page-437 letters must match byte for byte. Both sides of a
  // comparison have to go through here.
  std::string out = trimmed(text);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

// A whole number of at most four digits, or nullopt.
std::optional<int> small_number(std::string_view text) {
  const std::string t = trimmed(text);
  // The limit of four digits keeps std::stoi in range, and signs are not accepted. "0012" is 12,
  // while "12345" is no number here, so the callers go on to look for it as a name.
  if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(t);
}

// The field of an employee record that `name` names (3, 6, 7 or 8), or 0.
int field_named(std::string_view name, const FieldTable& fields) {
  // The keys are written as name_key leaves a name; a key with a capital or a hyphen would never
  // match.
  static const struct {
    const char* key;
    int field;
  } kNames[] = {{"seniority", 3}, {"preferredshifts", 6}, {"prefshifts", 6}, {"preferredjob", 7},
                {"prefjob", 7},   {"permanentjob", 7},    {"jobchoices", 8}};
  const std::string key = name_key(name);
  // A name of only blanks, "-" and "_" has an empty key, which would otherwise match a field whose
  // own name is blank.
  if (key.empty()) return 0;
  for (const auto& n : kNames) {
    if (key == n.key) return n.field;
  }
  // After the fixed names come the names the workplace's own field table gives these four fields,
  // turned into UTF-8 because the name typed is UTF-8.
  for (int k : {3, 6, 7, 8}) {
    if (key == name_key(cp437_to_utf8(fields.field(k).name))) return k;
  }
  return 0;
}

// The default stands for field 8: field_named lets only 3, 6, 7 and 8 through.
const char* field_words(int k) {
  switch (k) {
    case 3:
      return "seniority";
    case 6:
      return "preferred shifts";
    case 7:
      return "preferred job";
    default:
      return "job choices";
  }
}

// A field's value as the user gives it: job choices as job numbers ("6 0 4"),
// other fields without their padding; "none" for an empty one.
std::string value_words(int k, std::string_view value) {
  std::string out;
  if (k == 8) {
    // Only the blanks at the end are dropped. A blank before or between choices has a meaning for
    // the procedures and is shown as 0.
    std::string_view v = value;
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    for (char ch : v) {
      if (!out.empty()) out += ' ';
      out += std::to_string(job_choice_number(ch));
    }
  } else {
    out = trimmed(value);
  }
  return out.empty() ? "none" : out;
}

// The workplace as the data tool loads it, the files of `supposed` read as
// their bytes there.
Workplace load(Files& files, const std::map<std::string, std::string>& supposed) {
  reading::WorkplaceReader reader(files);
  // The substitutes must be in place before the workplace is loaded, or the files would be read as
  // they are.
  for (const auto& [name, bytes] : supposed) reader.substitute(name, bytes);
  return reading::load_workplace(reader);
}

// The problems of `after` that `before` does not have (each as often as it
// stands more often).
Problems new_problems(Problems before, const Problems& after) {
  // `before` is a copy that is used up: each problem of `after` strikes out one equal entry. If a
  // problem stood once before and stands twice now, the second one counts as new.
  Problems out;
  for (const Problem& p : after) {
    auto it = std::find(before.begin(), before.end(), p);
    if (it == before.end()) {
      out.push_back(p);
    } else {
      before.erase(it);
    }
  }
  return out;
}

// The supposition as it was typed.
std::string typed(const Supposition& s) {
  switch (s.kind) {
    case Supposition::Kind::kEmployee:
      return "--suppose " + s.subject + " " + s.change;
    case Supposition::Kind::kWorkForce:
      return "--suppose-work-force " + s.change;
    case Supposition::Kind::kJob:
      return "--suppose-job " + s.subject + " " + s.change;
  }
  return {};
}

// The suppositions made one after the other on the data as the data tool
// loads them.
class Supposer {
 public:
  // now_ has to be loaded before problems_ is found from it, and the order in which the members
  // are declared sees to that. The problems found here are the ones the data already has, so they
  // do not stand in the way of a supposition.
  Supposer(Files& files, const LoadedWorkplace& as_is)
      : files_(files),
        as_is_(as_is),
        now_(load(files, {})),
        problems_(checks::check_workplace(now_, files)) {}

  // Makes the supposition, or says what keeps it from being made.
  std::optional<std::string> make(const Supposition& s) {
    std::optional<std::string> why;
    switch (s.kind) {
      case Supposition::Kind::kEmployee:
        why = employee(s);
        break;
      case Supposition::Kind::kWorkForce:
        why = work_force(s);
        break;
      case Supposition::Kind::kJob:
        why = job(s);
        break;
    }
    // The refusal opens with the option as typed, so that the user can tell which of several
    // suppositions it belongs to.
    if (why) return typed(s) + ": " + *why;
    return std::nullopt;
  }

  // Moves the result out, so it is called once, after the last supposition.
  SupposedData take() { return std::move(data_); }

 private:
  std::optional<std::string> employee(const Supposition& s);
  std::optional<std::string> work_force(const Supposition& s);
  std::optional<std::string> job(const Supposition& s);
  // From now on the data file `file` reads as `bytes`, unless the data tool
  // then finds a problem it did not find before.
  std::optional<std::string> change(const std::string& file, std::string bytes, std::string words);

  Files& files_;
  // The workplace without any supposition; employees are looked up and named by it throughout.
  const LoadedWorkplace& as_is_;
  // The workplace with every supposition accepted so far; new file contents are built from it.
  Workplace now_;
  // The problems of now_, against which the next change is measured.
  Problems problems_;
  // The bytes of each changed file by its name, and a sentence for each accepted change.
  SupposedData data_;
};

std::optional<std::string> Supposer::change(const std::string& file, std::string bytes,
                                            std::string words) {
  // Worked on as a copy, so a refusal leaves the accepted data as it was.
  std::map<std::string, std::string> files = data_.files;
  // This replaces what an earlier supposition put here for the same file. Nothing is lost, because
  // the callers build `bytes` from now_, which already holds the earlier change.
  files[file] = std::move(bytes);
  Workplace next = load(files_, files);
  Problems problems = checks::check_workplace(next, files_);
  const Problems fresh = new_problems(problems_, problems);
  if (!fresh.empty()) {
    std::string why = "the data tool would refuse it: ";
    for (std::size_t i = 0; i < fresh.size(); ++i) why += (i ? "; " : "") + fresh[i].text();
    return why;
  }
  // The files, the sentences, the workplace and its problems move on together; if one lagged
  // behind, the next supposition would be built on or compared with the wrong data.
  data_.files = std::move(files);
  data_.changes.push_back(std::move(words));
  now_ = std::move(next);
  problems_ = std::move(problems);
  return std::nullopt;
}

// The value typed goes through the CSV form into a record of its own, and the bytes of that one
// field are then copied into the employee's record. The value is thus taken or refused by the same
// conversion as an imported one.
std::optional<std::string> Supposer::employee(const Supposition& s) {
  const Cp437Text who = utf8_to_cp437(s.subject);
  std::vector<const Employee*> found;
  // The search is in the data without suppositions, so an employee whose seniority an earlier
  // supposition changed is still found by the old one. A subject that has no code-page-437 form
  // finds nobody.
  if (!who.fault) found = find_employees(as_is_, who.bytes);
  if (found.empty()) return "no employee has the seniority or the name \"" + s.subject + "\"";
  if (found.size() > 1) {
    std::string why =
        "\"" + s.subject + "\" names " + std::to_string(found.size()) + " employees (";
    // At most five of the employees are named; "..." stands for the others.
    for (std::size_t i = 0; i < found.size() && i < 5; ++i) {
      why += (i ? "; " : "") + cp437_to_utf8(person(*found[i]));
    }
    return why + (found.size() > 5 ? "; ...)" : ")") + ": name one of them";
  }
  const Employee& e = *found.front();
  // The first "=" divides the change, so the value may hold further ones.
  const std::size_t eq = s.change.find('=');
  if (eq == std::string::npos) {
    return std::string("give the change as FIELD=VALUE, the field one of ") + kSupposableFields;
  }
  const std::string name = s.change.substr(0, eq);
  const std::string value = s.change.substr(eq + 1);
  if (!now_.records || !now_.fields) return "EMPLFILE.INF cannot be read as the data tool reads it";
  const int k = field_named(name, now_.fieldtable);
  if (k == 0) {
    return "there is no field \"" + name + "\" to suppose: the fields are " + kSupposableFields;
  }
  const auto n = static_cast<std::size_t>(e.record);
  // Record numbers start at 1. The employee comes from as_is_ but the records from now_, so the
  // number is checked against the records it is about to index.
  if (n < 1 || n > now_.records->size()) return "the employee's record cannot be read";

  // The value as the CSV form of EMPLFILE.INF takes it, the other fields left
  // blank: only field k is taken from the record made.
  std::vector<transfer::CsvRow> rows(2);
  // The first row carries the field names as now_ has them, the second the values, with field k in
  // column k - 1.
  for (int f = 1; f <= 8; ++f) rows[0].push_back(cp437_to_utf8(now_.fieldtable.field(f).name));
  rows[1].assign(8, "");
  rows[1][static_cast<std::size_t>(k - 1)] = value;
  Problems refused;
  const transfer::MadeFile made = transfer::employees_file(rows, now_, "", refused);
  // A refusal counts even if bytes were made, so no partly accepted value goes on.
  if (!made.bytes || !refused.empty()) {
    std::string why;
    for (const Problem& p : refused) why += (why.empty() ? "" : "; ") + p.what;
    return why.empty() ? std::string("the value cannot be stored") : why;
  }
  const DataResult<RecordLayout> layout = RecordLayout::of(now_.fieldtable, now_.names.employees);
  if (!layout) return "EMPLFILE.INF cannot be laid out: " + layout.fault().message();
  std::vector<std::string> records = *now_.records;
  std::string& record = records[n - 1];
  // Taken from now_, so a second supposition on the same field says "instead of" the value the
  // first one gave it.
  const std::string before = layout->field_of(record, k);
  const std::string after = layout->field_of(*made.bytes, k);
  // Only the stretch of field k is overwritten, at the offset and width the layout gives it.
  record.replace(static_cast<std::size_t>(layout->offset(k)),
                 static_cast<std::size_t>(layout->width(k)), after);
  return change(now_.names.employees, employee_file_bytes(records),
                person(e) + ": " + field_words(k) + " " + value_words(k, after) + " instead of " +
                    value_words(k, before));
}

// The work force is a string with one character for each task, in which a task may stand several
// times. A change adds or removes one character.
std::optional<std::string> Supposer::work_force(const Supposition& s) {
  const std::string& c = s.change;
  if (c.empty() || (c[0] != '+' && c[0] != '-')) {
    return "give the task as +TASK to add one to the work force or -TASK to remove one";
  }
  if (!now_.tasks || !now_.workforce) {
    return "TASK.INF or FORCE.INF cannot be read as the data tool reads them";
  }
  const bool add = c[0] == '+';
  const std::string given = c.substr(1);
  const std::vector<Task>& tasks = *now_.tasks;
  const int taskcount = static_cast<int>(tasks.size());
  int t = 0;
  // A number is tried first, so a task whose name is itself a short number can only be given by
  // its number.
  if (const std::optional<int> number = small_number(given)) {
    t = *number;
    if (t < 1 || t > taskcount) {
      return "there is no task " + std::to_string(t) + " in " + now_.names.tasks + " (tasks 1 to " +
             std::to_string(taskcount) + ")";
    }
  } else {
    const Cp437Text name = utf8_to_cp437(given);
    std::vector<int> named;
    // A name that cannot be turned into code page 437 skips the search and ends as "no task".
    for (int i = 1; i <= taskcount && !name.fault; ++i) {
      const std::string& task_name = tasks[static_cast<std::size_t>(i - 1)].taskname;
      // The test for an empty name keeps a bare "+" or "-" from matching tasks whose names are
      // blank.
      if (!folded(name.bytes).empty() && folded(task_name) == folded(name.bytes)) {
        named.push_back(i);
      }
    }
    if (named.empty()) return "no task of " + now_.names.tasks + " is named \"" + given + "\"";
    // Tasks of the same name are not chosen between. For tasks 3, 5 and 9 the text runs "tasks 3,
    // 5 and 9 are all named".
    if (named.size() > 1) {
      std::string numbers;
      for (std::size_t i = 0; i < named.size(); ++i) {
        numbers += (i == 0                  ? ""
                    : i + 1 == named.size() ? " and "
                                            : ", ") +
                   std::to_string(named[i]);
      }
      return "tasks " + numbers + (named.size() == 2 ? " are both" : " are all") + " named \"" +
             given + "\": give the task's number";
    }
    t = named.front();
  }
  // Kept in code page 437 for the sentence of the change; the refusals below turn it into UTF-8.
  const std::string task = "task " + std::to_string(t) + " (" +
                           trimmed(tasks[static_cast<std::size_t>(t - 1)].taskname) + ")";
  std::string workforce = *now_.workforce;
  if (add) {
    // Tested before the task is added, so a work force of kMaxWorkForce tasks is refused and one
    // with a single place left is filled.
    if (workforce.size() >= kMaxWorkForce) {
      return "the work force holds " + std::to_string(kMaxWorkForce) +
             " tasks already, the most it can hold";
    }
    workforce += task_character(t);
  } else {
    // The last occurrence goes, and only that one: removing task 1 from 1, 2, 1, 3 leaves 1, 2, 3.
    const std::size_t at = workforce.rfind(task_character(t));
    if (at == std::string::npos) return cp437_to_utf8(task) + " is not in the work force";
    workforce.erase(at, 1);
    if (workforce.empty()) {
      return "without " + cp437_to_utf8(task) +
             " the work force would be empty, and CREWSET has nothing to schedule";
    }
  }
  return change(
      now_.names.force_crewset, force_file_bytes(workforce),
      add ? "one more " + task + " in the work force" : "one " + task + " fewer in the work force");
}

std::optional<std::string> Supposer::job(const Supposition& s) {
  if (!now_.jobs) return "JOBLIST.INF cannot be read as the data tool reads it";
  // A copy, so now_ stays as it is until change accepts the new list.
  std::vector<JobEntry> jobs = *now_.jobs;
  const int jobcount = static_cast<int>(jobs.size());
  int j = 0;
  // As with tasks, a short number is always a job number; any other subject is compared with the
  // whole description, without regard to the case of a to z.
  if (const std::optional<int> number = small_number(s.subject)) {
    j = *number;
    if (j < 1 || j > jobcount) {
      return "there is no job " + std::to_string(j) + " in " + now_.names.joblist + " (jobs 1 to " +
             std::to_string(jobcount) + ")";
    }
  } else {
    const Cp437Text name = utf8_to_cp437(s.subject);
    std::vector<int> named;
    for (int i = 1; i <= jobcount && !name.fault; ++i) {
      const std::string& d = jobs[static_cast<std::size_t>(i - 1)].job.jobdescription;
      if (!folded(name.bytes).empty() && folded(d) == folded(name.bytes)) named.push_back(i);
    }
    if (named.empty()) return "no job of " + now_.names.joblist + " is \"" + s.subject + "\"";
    if (named.size() > 1) return "several jobs are \"" + s.subject + "\": give the job's number";
    j = named.front();
  }
  const std::size_t eq = s.change.find('=');
  // Without an "=" the key is made from the whole text, so the test for a missing "=" must come
  // before the value is cut out below.
  const std::string key = name_key(s.change.substr(0, eq));
  if (eq == std::string::npos || (key != "wage" && key != "basewage")) {
    return "only the base wage of a job can be supposed: wage=VALUE";
  }
  const Cp437Text value = utf8_to_cp437(s.change.substr(eq + 1));
  // The fault is looked at before the bytes are used, and the text is then tested for whether it
  // can stand as an item of the file.
  if (value.fault) return "the wage: " + *value.fault;
  if (std::optional<std::string> why = item_text_fault(value.bytes)) return "the wage: " + *why;
  // The whole job list is written anew, not just one wage, so the bracket, description and wage of
  // every job must be writable too.
  for (const JobEntry& e : jobs) {
    for (const std::string* text : {&e.job.jobbracket, &e.job.jobdescription, &e.job.basewage}) {
      if (item_text_fault(*text)) {
        return now_.names.joblist +
               " holds a text that cannot be written back in the data "
               "tool's layout";
      }
    }
  }
  std::string& wage = jobs[static_cast<std::size_t>(j - 1)].job.basewage;
  // Copied before the next line overwrites the entry that `wage` refers to.
  const std::string before = trimmed(wage);
  wage = value.bytes;
  const std::string after = trimmed(wage);
  // The job is named from the data without suppositions, which still fits because a supposition
  // changes nothing of a job but its wage.
  return change(now_.names.joblist, job_list_bytes(jobs),
                "job " + job_words(as_is_.data(), j) + " at a base wage of " +
                    (after.empty() ? "none" : after) + " instead of " +
                    (before.empty() ? "none" : before));
}

}  // namespace

// Two suppositions on the same wage both count: the second replaces the first's value, and each
// leaves its sentence. An empty list gives data without changes.
Result<SupposedData, std::string> suppose(Files& files, const LoadedWorkplace& as_is,
                                          const std::vector<Supposition>& suppositions) {
  Supposer supposer(files, as_is);
  for (const Supposition& s : suppositions) {
    // Leaving here drops the suppositions already accepted as well, so the caller gets all of them
    // or none.
    if (std::optional<std::string> why = supposer.make(s)) return *why;
  }
  return supposer.take();
}

}  // namespace crew::explain
