#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "load/data_tables.h"
#include "load/startup_load.h"
#include "save/save.h"
#include "shell/shell.h"

namespace crew {

// The data routines of the library, each one step of the start-up load
// (load/startup_load.h) in the form of the running program: CREWSET's form
// when sh.program() is ProgramKind::kCrewset, CREWLIST's otherwise. Each
// shows its boxed message first. Every fault of a data file ends the program
// through the standard error stop, naming the file as opened and the item or
// record.

// The form of the running program's loaders.
LoaderForm loader_form(const Shell& sh);

// The start-up load of the running program: every step of its start-up, in
// order, each through the dispatcher where the program carries the step's
// routine by name (CREWLIST's loads, CREWSET's sorts). False when CREWSET
// read an empty work force, where its start-up ends.
bool startup_load(Shell& sh, DataTables& d);

// One step of the load, with its box; false when CREWSET's empty work force
// ends the load there.
bool load_step(Shell& sh, DataTables& d, LoadStep step);

// Removes the temporaries that writers cut short left in the folders of the
// workplace (temporaries_folders: those of the data files and of the PDF
// printouts; Files::remove_stale_temporaries); returns the host paths
// removed.
std::vector<std::string> remove_stale_temporaries(Files& files, const Defaults& defaults);

// "getdefault": reads DEFAULT.INF into sh.defaults (then removes stale
// temporaries, above), takes fgcolor, bgcolor and hicolor from items 1 to 3
// and sets the screen to fgcolor on bgcolor. CREWSET prints an empty line
// after the box.
void getdefault(Shell& sh, DataTables& d);

// "getjoblist", "gettasks", "getemplparam": JOBLIST.INF into d.jobtable,
// TASK.INF into d.tasktable (in CREWSET, whose work force is read before,
// with the check that the scheduler can hold the work force), EMPLOYEE.INF
// into d.fieldtable.
void getjoblist(Shell& sh, DataTables& d);
void gettasks(Shell& sh, DataTables& d);
void getemplparam(Shell& sh, DataTables& d);

// "getforce": FORCE.INF into d.workforce. CREWSET keeps the file as it read
// it in d.force_file, for its work-force entry's save. False when CREWSET
// read an empty work force.
bool getforce(Shell& sh, DataTables& d);

// CREWLIST's work-force report: FORCE.INF read again into d.workforce, under
// the name getforce reads, without a box.
void reread_force(Shell& sh, DataTables& d);

// CREWSET's work-force entry: d.workforce saved as FORCE.INF under the name
// CREWSET reads it (the one save, save/save.h), over the file as the start-up
// read it (d.force_file, which then holds the new one). A work force that
// cannot be read back (workforce_text_fault), or a fault of the file system,
// ends the program through the standard error stop with the old file whole;
// a save refused (another program changed the file, or holds the lock) writes
// nothing and says why.
SaveResult save_workforce(Shell& sh, DataTables& d);

// Maps fields 1 to 8 onto the records of EMPLFILE.INF ("FIELD overflow"):
// CREWSET opens the file as d.emplfile (created empty when missing) and sets
// d.emplcount; CREWLIST's employee list maps them onto the file its sort left
// open, or else opens the file (d.emplcount stays as the last sort set it).
void open_emplfile(Shell& sh, DataTables& d);

// CREWSET: d.emplrecord = record n of the open EMPLFILE.INF ("Bad record
// number" for n below 1). REQUIRES: open_emplfile has run.
const EmployeeRecord& read_emplrecord(DataTables& d, std::int64_t n);

// "emplsort": d.emplorder in name order (CREWSET: d.sortmode exactly "alpha";
// CREWLIST: lowchar of d.emplsortmode is "a") or else in seniority order.
// CREWSET reads the records through d.emplfile and leaves d.emplrecord at the
// last one; CREWLIST opens EMPLFILE.INF afresh as d.emplfile, sets
// d.emplcount, takes each record as one text of 128 characters (so widths of
// the fields adding up to more than 128 are no fault here), and leaves the
// file open for the employee list that sorts, which lays the fields out on it
// (open_emplfile), reads its records from it and closes it. More than 500
// records: "Subscript out of range".
// REQUIRES (CREWSET): open_emplfile has run.
void emplsort(Shell& sh, DataTables& d);

// "jobsort": d.joborder by base wage, high to low (CREWLIST with jobsortmode
// exactly "a": by description, ascending). Never changes emplorder/emplcount.
void jobsort(Shell& sh, DataTables& d);

// Binds the data routines the running program carries to their names:
// CREWSET "emplsort" and "jobsort"; CREWLIST also "getdefault", "getjoblist",
// "gettasks", "getemplparam" and "getforce". `d` must outlive `sh`'s use.
void bind_data_routines(Shell& sh, DataTables& d);

}  // namespace crew
