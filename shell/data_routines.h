#pragma once

#include <cstdint>
#include <string_view>

#include "shell/data_tables.h"
#include "shell/shell.h"

namespace crew {

// The data routines of the library. Each works in the form of the running
// program: CREWSET's form when sh.program() is ProgramKind::kCrewset,
// CREWLIST's otherwise. Each shows its boxed message first. Every fault of a
// data file ends the program through the standard error stop, naming the
// file as opened and the item or record.

// The form of the running program's loaders.
LoaderForm loader_form(const Shell& sh);

// Removes the temporaries that saves cut short left in the folders of the
// data files: the current directory, the drive for data, and the drive and
// subdirectory for data (Files::remove_stale_temporaries).
void remove_stale_temporaries(Files& files, const Defaults& defaults);

// "getdefault": reads DEFAULT.INF (drive for program + "DEFAULT.INF") into
// sh.defaults (then removes stale temporaries, above), takes fgcolor, bgcolor and hicolor from
// items 1 to 3 (whole values; "Overflow" beyond 16 bits) and sets the screen to fgcolor on bgcolor
// ("Illegal function call" for colours it does not accept). CREWSET prints an
// empty line after the box. N above 10 or below 0: "Subscript out of range".
void getdefault(Shell& sh);

// "getjoblist": reads drive for data + "JOBLIST.INF" into d.jobtable. CREWSET
// stores the n-th job in slot n; CREWLIST in the slot the job number names
// (outside 0..100: "Subscript out of range"). jobcount above 100 or below 0:
// "Subscript out of range".
void getjoblist(Shell& sh, DataTables& d);

// "gettasks": reads drive for data + "TASK.INF" into d.tasktable (taskcount
// above 100 or below 0: "Subscript out of range"). In CREWSET, whose work
// force is read before, the work force is then checked against the tasks
// (check_workforce_fits): a work force the scheduler cannot hold stops here.
void gettasks(Shell& sh, DataTables& d);

// "getemplparam": reads drive for data + "EMPLOYEE.INF" into d.fieldtable
// (fieldcount above 20 or below 0: "Subscript out of range").
void getemplparam(Shell& sh, DataTables& d);

// "getforce": reads FORCE.INF (force_read_name) into d.workforce. The caller
// (CREWSET's start-up) tests for an empty work force.
void getforce(Shell& sh, DataTables& d);

// CREWSET: opens drive for data + "EMPLFILE.inf" as d.emplfile (created empty
// when missing), sets d.emplcount and maps fields 1 to 8 ("FIELD overflow").
void open_emplfile(Shell& sh, DataTables& d);

// CREWSET: d.emplrecord = record n of the open EMPLFILE.INF ("Bad record
// number" for n below 1). REQUIRES: open_emplfile has run.
const EmployeeRecord& read_emplrecord(DataTables& d, std::int64_t n);

// CREWSET's work-force entry: writes d.workforce to FORCE.INF under
// force_write_name (safe replacement; a work force that cannot be read back is
// refused with its fault before anything is written).
void write_workforce(Shell& sh, const DataTables& d);

// Replaces the named FORCE.INF with the work force, safely: a failing write
// ends the program through the standard error stop and leaves the old file
// whole. A work force with a `workforce_text_fault` is not written: the
// program ends with that fault and the old file stays.
void write_force(Files& files, const std::string& dos_name, std::string_view workforce);

// Reads the named FORCE.INF as the programs read it ("File not found" when
// it is missing, and the faults of read_force_file).
std::string read_force(Files& files, const std::string& dos_name);

// "emplsort": d.emplorder in name order (CREWSET: d.sortmode exactly "alpha";
// CREWLIST: lowchar of d.emplsortmode is "a") or else in seniority order.
// CREWSET reads the records through d.emplfile and leaves d.emplrecord at the
// last one; CREWLIST opens drive for data + "EMPLFILE.inf" afresh as
// d.emplfile, sets d.emplcount and leaves the file open for the employee list
// that sorts, which reads its records from it and closes it. More than 500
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
