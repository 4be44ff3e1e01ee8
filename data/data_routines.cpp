/*
 * Loads the data files into the shared tables, sorts the employee and job orders, and saves the
 * work force, for both the scheduler and the print module. Each loader shows a box, reads a count,
 * checks it against its table's size and then reads that many records; bad data ends the program.
 * The defaults come first, since they supply the drive of the data files, and the field
 * definitions must be loaded before the employee file is opened. The sorts build one key per
 * record and arrange an order table, leaving the records where they are.
 */
#include "data/data_routines.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/force_file.h"
#include "data/index_sort.h"
#include "data/item_reader.h"
#include "data/numeric.h"
#include "data/work_force.h"
#include "shell/formulas.h"

namespace crew {

namespace {

bool is_crewset(const Shell& sh) { return sh.program() == ProgramKind::kCrewset; }

// Reads the count that opens a file; outside 0..`most` it ends the program
// with "Subscript out of range".
int read_count(ItemReader& items, int most, const char* what) {
  // Checked before any record is read, so the callers' loops from 1 to the count stay inside their
  // tables.
  const int count = items.whole();
  if (count < 0 || count > most) {
    fatal_stop("Subscript out of range", items.file_name(),
               items.where() + ": " + std::to_string(count) + " " + what);
  }
  return count;
}

std::int16_t colour_value(const std::string& item, const std::string& file, const char* which) {
  return whole16(numeric_value(item), file, std::string(which) + " colour " + item);
}

void refuse_too_many_records(std::int64_t count, const std::string& file) {
  if (count > kMaxEmployees) {
    fatal_stop("Subscript out of range", file,
               std::to_string(count) + " records, more than " + std::to_string(kMaxEmployees));
  }
}

}  // namespace

void getdefault(Shell& sh) {
  sh.box("Reading DEFAULT.inf from disk");
  if (is_crewset(sh)) sh.console().line_end();
  const std::string name = sh.defaults.program_drive() + "DEFAULT.INF";
  ItemReader items = open_items(sh.files(), name);
  const int n = read_count(items, Defaults::kItems, "items");
  for (int i = 1; i <= n; ++i) sh.defaults.set(i, items.text());
  sh.fgcolor = colour_value(sh.defaults.item(1), name, "foreground");
  sh.bgcolor = colour_value(sh.defaults.item(2), name, "background");
  sh.hicolor = colour_value(sh.defaults.item(3), name, "highlight");
  sh.apply_colors();
}

void getjoblist(Shell& sh, DataTables& d) {
  sh.box("Reading JOBLIST.inf from disk");
  const std::string name = sh.defaults.data_drive() + "JOBLIST.INF";
  ItemReader items = open_items(sh.files(), name);
  const int count = read_count(items, JobTable::kMaxJob, "jobs");
  for (int n = 1; n <= count; ++n) {
    // Both programs must read the number to stay in step with the file, though only the print
    // module uses it.
    const std::string number_text = items.text();
    // Noted now because the reader moves on with the next three items, and a fault should point at
    // the number, not the wage.
    const std::string number_item = items.where();
    Job job;
    job.jobbracket = items.text();
    job.jobdescription = items.text();
    job.basewage = items.text();
    // The scheduler files jobs by their position in the file, the print module by their own
    // number: a first record numbered 7 goes to slot 1 in one and slot 7 in the other.
    int slot = n;
    if (!is_crewset(sh)) {
      const double number = whole_value(number_text);
      // The range test comes before the cast to int and, being negated, also stops a value that is
      // not a number. Slot 0 is accepted.
      if (!(number >= 0 && number <= JobTable::kMaxJob)) {
        fatal_stop("Subscript out of range", name, number_item + ": job number " + number_text);
      }
      slot = static_cast<int>(number);
    }
    d.jobtable.set(slot, std::move(job));
  }
  // This is how many records were read, not the highest slot filled.
  d.jobtable.jobcount = static_cast<std::int16_t>(count);
}

void gettasks(Shell& sh, DataTables& d) {
  sh.box("Reading TASK.inf from disk");
  const std::string name = sh.defaults.data_drive() + "TASK.INF";
  ItemReader items = open_items(sh.files(), name);
  const int count = read_count(items, TaskTable::kMaxTask, "tasks");
  for (int t = 1; t <= count; ++t) {
    Task task;
    task.taskname = items.text();
    task.staffingcode = items.text();
    d.tasktable.set(t, std::move(task));
  }
  d.tasktable.taskcount = static_cast<std::int16_t>(count);
  // Needs the tasks just loaded, and looks at the work force as it stands now, so a work force
  // that is to be checked here must already be in memory.
  if (is_crewset(sh)) check_workforce_fits(d.workforce, d.tasktable);
}

void getemplparam(Shell& sh, DataTables& d) {
  sh.box("Reading Employee Parameter File");
  const std::string name = sh.defaults.data_drive() + "EMPLOYEE.INF";
  ItemReader items = open_items(sh.files(), name);
  const int count = read_count(items, FieldTable::kMaxFields, "fields");
  for (int i = 1; i <= count; ++i) {
    Field field;
    field.name = items.text();
    field.width = items.whole();
    d.fieldtable.set(i, std::move(field));
  }
  d.fieldtable.fieldcount = static_cast<std::int16_t>(count);
}

void getforce(Shell& sh, DataTables& d) {
  sh.box("Reading FORCE.inf from disk");
  const std::string name = sh.program() == ProgramKind::kCrewset
                               ? force_read_name(ProgramKind::kCrewset, sh.defaults)
                               : crewlist_force_name(sh.files(), sh.defaults);
  d.workforce = read_force(sh.files(), name);
}

void open_emplfile(Shell& sh, DataTables& d) {
  sh.box("Opening EMPLFILE.inf disk file");
  // Closes the old file first; the assignment alone would build the new object while the old one
  // still existed.
  d.emplfile.reset();
  // The record layout comes from `fieldtable`, so getemplparam has to run before this.
  d.emplfile = std::make_unique<EmployeeFile>(sh.files(), sh.defaults.data_drive() + "EMPLFILE.inf",
                                              d.fieldtable);
  d.emplcount = d.emplfile->record_count();
}

const EmployeeRecord& read_emplrecord(DataTables& d, std::int64_t n) {
  if (!d.emplfile) throw std::logic_error("read_emplrecord: EMPLFILE.INF is not open");
  // The record is kept in `d`, so the reference returned shows the next record after another call.
  // A caller that needs two records at once must copy the first.
  d.emplrecord = d.emplfile->read(n);
  return d.emplrecord;
}

void write_workforce(Shell& sh, const DataTables& d) {
  write_force(sh.files(), force_write_name(sh.defaults), d.workforce);
}

void emplsort(Shell& sh, DataTables& d) {
  sh.box("SORTING EMPLOYEE DATA ... please wait");
  std::vector<std::string> sortkeys;
  int count = 0;
  if (is_crewset(sh)) {
    if (!d.emplfile) throw std::logic_error("emplsort: EMPLFILE.INF is not open");
    // Refused before the count is narrowed to int and before any entry of the order table is set.
    refuse_too_many_records(d.emplcount, d.emplfile->name());
    count = static_cast<int>(d.emplcount);
    const bool by_name = d.sortmode == "alpha";
    sortkeys.resize(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
      // The order starts as the file's own order, 1 to count, and the sort at the end works on it
      // together with the keys.
      d.emplorder.set(n, static_cast<std::int16_t>(n));
      const EmployeeRecord& r = read_emplrecord(d, n);
      // The key is copied out here, since `r` refers to the shared `emplrecord`, which the next
      // read overwrites.
      sortkeys[static_cast<std::size_t>(n - 1)] = by_name ? r.emplname : r.seniority;
    }
  } else {
    // The print module uses a file object of its own that ends with this block, and `d.emplfile`
    // is left alone.
    EmployeeFile file(sh.files(), sh.defaults.data_drive() + "EMPLFILE.inf", d.fieldtable);
    d.emplcount = file.record_count();
    refuse_too_many_records(d.emplcount, file.name());
    count = static_cast<int>(d.emplcount);
    // Field 1 is the name and field 3 the seniority, the same two keys the scheduler chooses
    // between; only that field is cut from the raw record.
    const int key_field = lowchar(d.emplsortmode) == "a" ? 1 : 3;
    sortkeys.resize(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
      d.emplorder.set(n, static_cast<std::int16_t>(n));
      sortkeys[static_cast<std::size_t>(n - 1)] =
          file.layout().field_of(file.read_raw(n), key_field);
    }
  }
  indexsort(kTextShorter, count, std::span<std::string>(sortkeys), d.emplorder.first(count), 0);
}

std::int16_t wage_cents(std::string_view basewage, int job) {
  // Rounds to the nearest cent with halves up: 4.25 gives 425.5 before the floor, then 425. The
  // largest wage that fits 16 bits is 327.67; 327.68 gives 32768 and stops with "Overflow" before
  // the cast.
  const double cents = std::floor(numeric_value(basewage) * 100.0 + 0.5);
  if (!(cents >= -32768.0 && cents <= 32767.0)) {
    fatal_stop("Overflow", "JOBLIST.INF",
               "job " + std::to_string(job) + ": base wage " + std::string(basewage));
  }
  return static_cast<std::int16_t>(cents);
}

void jobsort(Shell& sh, DataTables& d) {
  sh.box("Sorting JOBLIST.inf ... please wait");
  sh.console().line_end();
  const int count = d.jobtable.jobcount;
  // A view into `joborder`, so the numbers stored by the loop below are seen through it.
  std::span<std::int16_t> order = d.joborder.first(count);
  for (int j = 1; j <= count; ++j) d.joborder.set(j, static_cast<std::int16_t>(j));
  // Only the print module can sort by description, and only in mode "a"; every other case falls
  // through to the wage sort.
  if (!is_crewset(sh) && d.jobsortmode == "a") {
    std::vector<std::string> sortkeys(static_cast<std::size_t>(count));
    for (int j = 1; j <= count; ++j) {
      sortkeys[static_cast<std::size_t>(j - 1)] = d.jobtable.job(j).jobdescription;
    }
    indexsort(kTextFull, count, std::span<std::string>(sortkeys), order, 0);
    return;
  }
  std::vector<std::int16_t> wagekeys(static_cast<std::size_t>(count));
  for (int j = 1; j <= count; ++j) {
    wagekeys[static_cast<std::size_t>(j - 1)] = wage_cents(d.jobtable.job(j).basewage, j);
  }
  indexsort(kInt16Keys, count, std::span<std::int16_t>(wagekeys), order, 1);
}

// The bound routines hold references to `sh` and `d`, so both must live as long as the bindings
// can be called. The scheduler gets only the two sorts by name; the print module gets five loaders
// as well.
void bind_data_routines(Shell& sh, DataTables& d) {
  sh.bind("emplsort", [&sh, &d] { emplsort(sh, d); });
  sh.bind("jobsort", [&sh, &d] { jobsort(sh, d); });
  if (is_crewset(sh)) return;
  sh.bind("getdefault", [&sh] { getdefault(sh); });
  sh.bind("getjoblist", [&sh, &d] { getjoblist(sh, d); });
  sh.bind("gettasks", [&sh, &d] { gettasks(sh, d); });
  sh.bind("getemplparam", [&sh, &d] { getemplparam(sh, d); });
  sh.bind("getforce", [&sh, &d] { getforce(sh, d); });
}

}  // namespace crew
