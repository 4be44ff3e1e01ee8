/*
 * Runs each start-up load step in the form of the program the shell is, and keeps CREWSET's
 * FORCE.INF so that it can be saved again. A routine goes to load_step or take_step, which sets up
 * a source over the shell's Files, a reporter over its console and a StartupLoad for that one
 * step. What passes from step to step therefore lives in DataTables and sh.defaults. The defaults
 * have to be read first, because folders and file names come from them. getforce leaves its file
 * in d.force_file, and save_workforce saves against it.
 */
#include "shell/data_routines.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/file_names.h"
#include "data/force_file.h"
#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "shell/data_stop.h"

namespace crew {

namespace {

bool is_crewset(const Shell& sh) { return sh.program() == ProgramKind::kCrewset; }

// The programs read through their Files: a missing EMPLFILE.INF is created
// empty. With `keep`, each file is read with its stamp and the last one kept,
// for a save over it later. Each file's bytes are noted in `noted`.
class ProgramFiles : public LoadSource {
 public:
  ProgramFiles(Files& files, bool keep, std::map<std::string, std::optional<std::string>>& noted)
      : files_(files), keep_(keep), noted_(noted) {}

  // A fault leaves noted_ as it was; a successful read is noted and replaces the entry of an
  // earlier read under the same name. With keep_, the whole kept file also goes into kept_, where
  // a later read replaces it.
  Result<std::optional<std::string>, FileFault> read(const std::string& dos_name) override {
    if (!keep_) {
      auto bytes = files_.try_read(dos_name);
      if (bytes) noted_[dos_name] = *bytes;
      return bytes;
    }
    auto kept = read_kept_file(files_, dos_name);
    if (!kept) return kept.fault();
    kept_ = *kept;
    noted_[dos_name] = kept->bytes;
    return kept->bytes;
  }
  bool exists(const std::string& dos_name) override { return files_.exists(dos_name); }
  Result<std::unique_ptr<RecordFile>, FileFault> open_records(
      const std::string& dos_name) override {
    return files_.try_open_records(dos_name);
  }

  const std::optional<KeptFile>& kept() const { return kept_; }

 private:
  Files& files_;
  bool keep_;
  std::map<std::string, std::optional<std::string>>& noted_;
  std::optional<KeptFile> kept_;
};

// The programs show each step's box, and stop at the first fault.
class ProgramReporter : public LoadReporter {
 public:
  ProgramReporter(Shell& sh, bool boxes) : sh_(sh), boxes_(boxes) {}

  void begin(LoadStep step) override {
    if (!boxes_) return;
    switch (step) {
      case LoadStep::kDefaults:
        sh_.box("Reading DEFAULT.inf from disk");
        if (is_crewset(sh_)) sh_.console().line_end();
        break;
      case LoadStep::kForce:
        sh_.box("Reading FORCE.inf from disk");
        break;
      case LoadStep::kJobList:
        sh_.box("Reading JOBLIST.inf from disk");
        break;
      case LoadStep::kTasks:
        sh_.box("Reading TASK.inf from disk");
        break;
      case LoadStep::kFields:
        sh_.box("Reading Employee Parameter File");
        break;
      case LoadStep::kEmplFile:
        // CREWLIST's employee lists open the file and lay it out under their
        // own box.
        if (is_crewset(sh_)) sh_.box("Opening EMPLFILE.inf disk file");
        break;
      case LoadStep::kEmployeeSort:
        sh_.box("SORTING EMPLOYEE DATA ... please wait");
        break;
      case LoadStep::kJobSort:
        sh_.box("Sorting JOBLIST.inf ... please wait");
        sh_.console().line_end();
        break;
    }
  }
  void fault(LoadStep, const DataFault& fault, bool) override { data_stop(fault); }
  // This refusal is what makes getforce return false on CREWSET's empty work force, so that
  // startup_load stops there.
  bool go_on_without_work_force() override { return false; }

 private:
  Shell& sh_;
  bool boxes_;
};

// The routine of the name table that takes a step, or nullptr.
const char* routine_of(LoadStep step) {
  // kEmplFile has no routine name, so startup_load takes that step straight through load_step.
  switch (step) {
    case LoadStep::kDefaults:
      return "getdefault";
    case LoadStep::kForce:
      return "getforce";
    case LoadStep::kJobList:
      return "getjoblist";
    case LoadStep::kTasks:
      return "gettasks";
    case LoadStep::kFields:
      return "getemplparam";
    case LoadStep::kEmplFile:
      return nullptr;
    case LoadStep::kEmployeeSort:
      return "emplsort";
    case LoadStep::kJobSort:
      return "jobsort";
  }
  return nullptr;
}

bool take_step(Shell& sh, DataTables& d, LoadStep step, LoadSource& source, bool boxes) {
  ProgramReporter reporter(sh, boxes);
  // Built afresh for one step: nothing held in the loader itself reaches the next one.
  StartupLoad load(loader_form(sh), source, reporter, sh.defaults, d);
  return load.take(step);
}

}  // namespace

LoaderForm loader_form(const Shell& sh) {
  return is_crewset(sh) ? LoaderForm::kCrewset : LoaderForm::kCrewlist;
}

bool load_step(Shell& sh, DataTables& d, LoadStep step) {
  ProgramFiles source(sh.files(), false, d.files_read);
  return take_step(sh, d, step, source, true);
}

bool startup_load(Shell& sh, DataTables& d) {
  for (LoadStep step : startup_steps(loader_form(sh))) {
    const char* routine = routine_of(step);
    // A call by name drops getforce's answer, so only the direct branch below can end the load.
    // CREWSET carries neither getdefault nor getforce by name, and load_step alone would leave the
    // colours unset and d.force_file empty, hence the two branches of their own.
    if (routine != nullptr && sh.carries(routine)) {
      sh.call(routine);
    } else if (step == LoadStep::kDefaults) {
      getdefault(sh, d);
    } else if (step == LoadStep::kForce) {
      if (!getforce(sh, d)) return false;
    } else {
      load_step(sh, d, step);
    }
  }
  return true;
}

std::vector<std::string> remove_stale_temporaries(Files& files, const Defaults& defaults) {
  return files.remove_stale_temporaries(temporaries_folders(defaults));
}

void getdefault(Shell& sh, DataTables& d) {
  load_step(sh, d, LoadStep::kDefaults);
  // What a save cut short left in the data folders goes before anything
  // else is read from them.
  remove_stale_temporaries(sh.files(), sh.defaults);
  sh.fgcolor = d.load.colours.fgcolor;
  sh.bgcolor = d.load.colours.bgcolor;
  sh.hicolor = d.load.colours.hicolor;
  sh.apply_colors();
}

void getjoblist(Shell& sh, DataTables& d) { load_step(sh, d, LoadStep::kJobList); }

void gettasks(Shell& sh, DataTables& d) { load_step(sh, d, LoadStep::kTasks); }

void getemplparam(Shell& sh, DataTables& d) { load_step(sh, d, LoadStep::kFields); }

bool getforce(Shell& sh, DataTables& d) {
  // Only CREWSET keeps the file, as its save needs it.
  ProgramFiles source(sh.files(), is_crewset(sh), d.files_read);
  const bool go_on = take_step(sh, d, LoadStep::kForce, source, true);
  // In CREWLIST kept() is empty, and d.force_file stays as it was.
  if (source.kept()) d.force_file = source.kept();
  return go_on;
}

void reread_force(Shell& sh, DataTables& d) {
  ProgramFiles source(sh.files(), false, d.files_read);
  take_step(sh, d, LoadStep::kForce, source, false);
}

SaveResult save_workforce(Shell& sh, DataTables& d) {
  const std::string name = data_file_name(DataFile::kForce, sh.defaults, LoaderForm::kCrewset);
  // Checked before the disk is touched, so a text that could not be read back stops the program
  // with the old file unchanged.
  stop_on(workforce_text_fault(d.workforce, name));
  // Case is ignored because the name built here and the one kept may differ in it, as FORCE.inf
  // and FORCE.INF do. Defaults changed since the read give another name and so a fresh read.
  if (!d.force_file || !same_name_ignoring_case(d.force_file->dos_name, name)) {
    // The work force was not read under this name: the save checks that
    // there is no such file, or the one there now.
    auto kept = read_kept_file(sh.files(), name);
    if (!kept) fatal_stop(kept.fault().error, kept.fault().file, kept.fault().detail);
    d.force_file = *kept;
  }
  SaveResult r = save_kept_file(sh.files(), *d.force_file, force_file_bytes(d.workforce),
                                "work force entered in CREWSET");
  // Only a failure stops the program; a refusal goes back to the caller in r. With r.written set
  // the new text is already in the file, so the message has to say so.
  if (r.outcome == SaveOutcome::kFailed) {
    const FileFault& f = *r.fault;
    fatal_stop(f.error, f.file,
               r.written ? "written, but it may not survive a power loss: its folder could not be "
                           "flushed"
                         : f.detail);
  }
  return r;
}

void open_emplfile(Shell& sh, DataTables& d) { load_step(sh, d, LoadStep::kEmplFile); }

const EmployeeRecord& read_emplrecord(DataTables& d, std::int64_t n) {
  if (!d.emplfile) throw std::logic_error("read_emplrecord: EMPLFILE.INF is not open");
  // The reference returned is d.emplrecord itself, so the next read overwrites what an earlier
  // caller still holds.
  d.emplrecord = d.emplfile->read(n);
  return d.emplrecord;
}

void emplsort(Shell& sh, DataTables& d) {
  if (is_crewset(sh) && !d.emplfile) throw std::logic_error("emplsort: EMPLFILE.INF is not open");
  load_step(sh, d, LoadStep::kEmployeeSort);
}

void jobsort(Shell& sh, DataTables& d) { load_step(sh, d, LoadStep::kJobSort); }

void bind_data_routines(Shell& sh, DataTables& d) {
  sh.bind("emplsort", [&sh, &d] { emplsort(sh, d); });
  sh.bind("jobsort", [&sh, &d] { jobsort(sh, d); });
  // CREWSET stops here: calling getdefault by name fails there, although getdefault itself works.
  if (is_crewset(sh)) return;
  sh.bind("getdefault", [&sh, &d] { getdefault(sh, d); });
  sh.bind("getjoblist", [&sh, &d] { getjoblist(sh, d); });
  sh.bind("gettasks", [&sh, &d] { gettasks(sh, d); });
  sh.bind("getemplparam", [&sh, &d] { getemplparam(sh, d); });
  sh.bind("getforce", [&sh, &d] { getforce(sh, d); });
}

}  // namespace crew
