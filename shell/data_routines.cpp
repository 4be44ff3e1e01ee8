/*
 * Loads the text data files, opens the employee record file, sorts employees and jobs, and writes
 * the work force back. Loaders follow one path: show a box, build the name from sh.defaults, read
 * the bytes, parse them, and store the table in DataTables, with faults ending the program. Order
 * matters: getdefault supplies the drives the other names are built from, getemplparam the field
 * table that opening EMPLFILE needs, and getforce the work force that gettasks checks in CREWSET.
 * The sorts write record or slot orders and leave the data where it is.
 */
#include "shell/data_routines.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/default_file.h"
#include "data/field_file.h"
#include "data/force_file.h"
#include "data/job_list_file.h"
#include "data/sorts.h"
#include "data/task_file.h"
#include "data/work_force.h"
#include "platform/fatal_stop.h"
#include "shell/data_stop.h"
#include "shell/formulas.h"

namespace crew {

namespace {

bool is_crewset(const Shell& sh) { return sh.program() == ProgramKind::kCrewset; }

// The bytes of a text data file; a missing file ends the program with "File
// not found".
std::string bytes_of(Shell& sh, const std::string& dos_name) {
  std::optional<std::string> bytes = sh.files().read_file(dos_name);
  // Relies on fatal_stop not returning, because the next line reads through the optional.
  if (!bytes) fatal_stop("File not found", dos_name);
  // Returning *bytes alone would copy the text, since it is not a plain local variable; the move
  // hands it over.
  return std::move(*bytes);
}

}  // namespace

LoaderForm loader_form(const Shell& sh) {
  return is_crewset(sh) ? LoaderForm::kCrewset : LoaderForm::kCrewlist;
}

void remove_stale_temporaries(Files& files, const Defaults& defaults) {
  for (const std::string& name : saved_file_names(defaults)) files.remove_stale_temporaries(name);
}

void getdefault(Shell& sh) {
  sh.box("Reading DEFAULT.inf from disk");
  if (is_crewset(sh)) sh.console().line_end();
  // The name uses the defaults in force before the read, so it must be built before sh.defaults is
  // replaced.
  const std::string name = sh.defaults.program_drive() + "DEFAULT.INF";
  sh.defaults = take(read_default_file(bytes_of(sh, name), name));
  // What a save cut short left in the data folders goes before anything
  // else is read from them.
  remove_stale_temporaries(sh.files(), sh.defaults);
  const Colours colours = take(colour_values(sh.defaults, name));
  sh.fgcolor = colours.fgcolor;
  sh.bgcolor = colours.bgcolor;
  sh.hicolor = colours.hicolor;
  sh.apply_colors();
}

void getjoblist(Shell& sh, DataTables& d) {
  sh.box("Reading JOBLIST.inf from disk");
  const std::string name = sh.defaults.data_drive() + "JOBLIST.INF";
  d.jobtable = take(read_job_list(bytes_of(sh, name), name, loader_form(sh)));
}

void gettasks(Shell& sh, DataTables& d) {
  sh.box("Reading TASK.inf from disk");
  const std::string name = sh.defaults.data_drive() + "TASK.INF";
  d.tasktable = take(read_task_file(bytes_of(sh, name), name));
  // The table is stored before the check. CREWLIST skips the check, so a task with shift 9 stops
  // CREWSET but still loads there.
  if (is_crewset(sh)) stop_on(workforce_fit_fault(d.workforce, d.tasktable));
}

void getemplparam(Shell& sh, DataTables& d) {
  sh.box("Reading Employee Parameter File");
  const std::string name = sh.defaults.data_drive() + "EMPLOYEE.INF";
  d.fieldtable = take(read_field_file(bytes_of(sh, name), name));
}

std::string read_force(Files& files, const std::string& dos_name) {
  std::optional<std::string> bytes = files.read_file(dos_name);
  if (!bytes) fatal_stop("File not found", dos_name);
  return take(read_force_file(*bytes, dos_name));
}

void getforce(Shell& sh, DataTables& d) {
  sh.box("Reading FORCE.inf from disk");
  Files& files = sh.files();
  // CREWSET's name depends on the defaults alone; CREWLIST's also depends on which files exist at
  // this moment.
  const std::string name =
      is_crewset(sh) ? force_read_name(LoaderForm::kCrewset, sh.defaults)
                     : crewlist_force_name(
                           sh.defaults, [&files](std::string_view n) { return files.exists(n); });
  d.workforce = read_force(files, name);
}

void open_emplfile(Shell& sh, DataTables& d) {
  sh.box("Opening EMPLFILE.inf disk file");
  // Closes the old file before the new one is opened. If opening then stops, d.emplfile stays null
  // instead of pointing at a file with an outdated field mapping.
  d.emplfile.reset();
  d.emplfile = std::make_unique<EmplFile>(sh.files(), sh.defaults.data_drive() + "EMPLFILE.inf",
                                          d.fieldtable);
  d.emplcount = d.emplfile->record_count();
}

// The result refers to d.emplrecord, so the next call overwrites it; copy what must outlast that.
const EmployeeRecord& read_emplrecord(DataTables& d, std::int64_t n) {
  if (!d.emplfile) throw std::logic_error("read_emplrecord: EMPLFILE.INF is not open");
  d.emplrecord = d.emplfile->read(n);
  return d.emplrecord;
}

void write_force(Files& files, const std::string& dos_name, std::string_view workforce) {
  // Must come before the replacement, so that a refused text never touches the file.
  stop_on(workforce_text_fault(workforce, dos_name));
  files.replace_file(dos_name, force_file_bytes(workforce));
}

void write_workforce(Shell& sh, const DataTables& d) {
  write_force(sh.files(), force_write_name(sh.defaults), d.workforce);
}

void emplsort(Shell& sh, DataTables& d) {
  sh.box("SORTING EMPLOYEE DATA ... please wait");
  std::vector<std::string> sortkeys;
  if (is_crewset(sh)) {
    if (!d.emplfile) throw std::logic_error("emplsort: EMPLFILE.INF is not open");
    // Checked before the count sizes the key list, so 501 records stop here with none read.
    stop_on(employee_count_fault(d.emplcount, d.emplfile->name()));
    const bool by_name = d.sortmode == "alpha";
    sortkeys.reserve(static_cast<std::size_t>(d.emplcount));
    for (std::int64_t n = 1; n <= d.emplcount; ++n) {
      const EmployeeRecord& r = read_emplrecord(d, n);
      // Copies the key out before the next read overwrites the record behind r.
      sortkeys.push_back(by_name ? r.emplname : r.seniority);
    }
  } else {
    // CREWLIST: opened afresh for each sort, and left open for the list that
    // asked for it, which reads the records from it and closes it.
    d.emplfile.reset();
    d.emplfile = std::make_unique<EmplFile>(sh.files(), sh.defaults.data_drive() + "EMPLFILE.inf",
                                            d.fieldtable);
    EmplFile& file = *d.emplfile;
    d.emplcount = file.record_count();
    stop_on(employee_count_fault(d.emplcount, file.name()));
    // Field 1 is the name and field 3 the seniority. Unlike CREWSET's exact "alpha", a capital "A"
    // works here too.
    const int key_field = lowchar(d.emplsortmode) == "a" ? 1 : 3;
    sortkeys.reserve(static_cast<std::size_t>(d.emplcount));
    for (std::int64_t n = 1; n <= d.emplcount; ++n) {
      // Takes the key from the raw record, so d.emplrecord is left unchanged on this path.
      sortkeys.push_back(file.layout().field_of(file.read_raw(n), key_field));
    }
  }
  // The key of record n sits at index n - 1.
  order_employees(std::move(sortkeys), d.emplorder);
}

void jobsort(Shell& sh, DataTables& d) {
  sh.box("Sorting JOBLIST.inf ... please wait");
  sh.console().line_end();
  // This comparison is exact, unlike the one in emplsort: "A" gives wage order.
  if (!is_crewset(sh) && d.jobsortmode == "a") {
    order_jobs_by_description(d.jobtable, d.joborder);
    return;
  }
  stop_on(order_jobs_by_wage(d.jobtable, d.joborder));
}

void bind_data_routines(Shell& sh, DataTables& d) {
  sh.bind("emplsort", [&sh, &d] { emplsort(sh, d); });
  sh.bind("jobsort", [&sh, &d] { jobsort(sh, d); });
  // CREWSET's table ends with the two sorts; there the loaders are reached by direct calls.
  if (is_crewset(sh)) return;
  sh.bind("getdefault", [&sh] { getdefault(sh); });
  sh.bind("getjoblist", [&sh, &d] { getjoblist(sh, d); });
  sh.bind("gettasks", [&sh, &d] { gettasks(sh, d); });
  sh.bind("getemplparam", [&sh, &d] { getemplparam(sh, d); });
  sh.bind("getforce", [&sh, &d] { getforce(sh, d); });
}

}  // namespace crew
