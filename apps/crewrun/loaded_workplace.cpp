/*
 * Loads a workplace through CREWSET's start-up and makes scheduling runs on the result. File reads
 * pass through read_only_ to recording_, which is later asked whether a file was unreadable. load
 * has to succeed before run, because it fills the data and the employee list that a run works
 * from.
 */
#include "apps/crewrun/loaded_workplace.h"

#include <cerrno>

#include "data/data_routines.h"
#include "scheduler/crewset_startup.h"
#include "shell/startup.h"

namespace crew::crewrun {

namespace {

Devices with_programs(Devices& d, ProgramRunner& programs) {
  return Devices{d.console, d.keyboard, d.speaker, d.clock, d.printer, d.files, programs, d.memory};
}

}  // namespace

int LoadedWorkplace::NoHandOff::replace_process(const std::string&) { return ENOEXEC; }

// Each member is built from earlier ones, so their order of declaration in the class must be kept.
LoadedWorkplace::LoadedWorkplace(Files& files)
    : recording_(files),
      read_only_(recording_),
      loader_(read_only_),
      devices_(with_programs(loader_.devices(), programs_)),
      sh_(devices_, ProgramKind::kCrewset),
      st_(sh_) {}

std::optional<LoadFault> LoadedWorkplace::load() {
  try {
    bind_data_routines(sh_, st_.data);
    crewset_shell_startup(sh_);
    if (crewset_startup(st_)) return LoadFault{LoadFault::Kind::kNoWorkForce, FatalStop{}};
    employees_.clear();
    for (int p = 1; p <= st_.data.emplcount; ++p) {
      const std::int16_t r = st_.data.emplorder.at(p);
      employees_.push_back(Employee{p, r, read_emplrecord(st_.data, r)});
      // Positions start at 1, so 0 in index_ means no employee. Record 7 at position 3 gives
      // index_[7] = 3, which by_record turns into employees_[2].
      if (r >= 1 && r <= SchedulingTables::kMaxRecords) index_[static_cast<std::size_t>(r)] = p;
    }
  } catch (const FatalStop& stop) {
    const bool cannot_read = recording_.unreadable() || stop.error == "File not found";
    return LoadFault{cannot_read ? LoadFault::Kind::kCannotRead : LoadFault::Kind::kDataFault,
                     stop};
  }
  return std::nullopt;
}

RunOutcome LoadedWorkplace::run(Answers answers, bool traced) {
  RunOutcome out;
  out.answers = answers;
  std::optional<TraceRecorder> recorder;
  if (traced) recorder.emplace(employees_.size());
  // Every run gets fresh SchedulingTables, so no table contents carry over from an earlier run.
  out.result = schedule_work_force(st_.data, SchedulingTables{}, answers.permfirst,
                                   answers.shiftfirst, recorder ? &*recorder : nullptr);
  if (recorder) out.trace = recorder->take();
  return out;
}

const Employee* LoadedWorkplace::by_record(int record) const {
  if (record < 1 || record > SchedulingTables::kMaxRecords) return nullptr;
  const int p = index_[static_cast<std::size_t>(record)];
  return p == 0 ? nullptr : &employees_[static_cast<std::size_t>(p - 1)];
}

}  // namespace crew::crewrun
