#include "explain/loaded_workplace.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "reading/program_load.h"

namespace crew::explain {

LoadedWorkplace::LoadedWorkplace(Files& files, const std::map<std::string, std::string>& supposed)
    : reader_(files) {
  for (const auto& [name, bytes] : supposed) reader_.substitute(name, bytes);
}

std::optional<LoadFault> LoadedWorkplace::load() {
  // CREWSET stops at the first stop; with an empty work force it hands over
  // to SCHEDULE right after FORCE.INF, before any other file.
  reading::ProgramLoad load = reading::load_as(LoaderForm::kCrewset, reader_, true);
  if (!load.stops.empty()) {
    const reading::LoadStop& s = load.stops.front();
    const bool cannot_read = s.unreadable || s.fault.error == "File not found";
    return LoadFault{cannot_read ? LoadFault::Kind::kCannotRead : LoadFault::Kind::kDataFault,
                     s.fault};
  }
  if (load.ended_at_empty_work_force) return LoadFault{LoadFault::Kind::kNoWorkForce, {}};

  data_.workforce = std::move(*load.workforce);
  data_.jobtable = std::move(*load.jobtable);
  data_.tasktable = std::move(*load.tasktable);
  data_.fieldtable = std::move(*load.fieldtable);
  const std::vector<std::string>& records = *load.records;
  data_.emplcount = static_cast<std::int64_t>(records.size());
  data_.emplorder = load.emplorder;
  data_.joborder = load.joborder;

  // Each record is read into its fields once, at its place in the order.
  employees_.clear();
  employees_.reserve(records.size());
  index_.fill(0);
  for (int p = 1; p <= data_.emplcount; ++p) {
    const std::int16_t r = data_.emplorder.at(p);
    employees_.emplace_back(p, r,
                            load.layout.fields_of(records.at(static_cast<std::size_t>(r - 1))));
    if (r >= 1 && r <= SchedulingTables::kMaxRecords) index_[static_cast<std::size_t>(r)] = p;
  }
  return std::nullopt;
}

RunOutcome LoadedWorkplace::run(Answers answers, bool traced, TraceDepth depth) const {
  RunOutcome out;
  out.answers = answers;
  std::optional<TraceRecorder> recorder;
  if (traced) recorder.emplace(employees_.size(), depth);
  const RecordReader read = [this](std::int16_t n) -> const EmployeeRecord& {
    const Employee* e = by_record(n);
    if (!e) throw std::out_of_range("LoadedWorkplace: no record " + std::to_string(n));
    return e->fields;
  };
  out.result = schedule_work_force(data_, read, SchedulingTables{}, answers.permfirst,
                                   answers.shiftfirst, recorder ? &*recorder : nullptr);
  if (recorder) out.trace = recorder->take();
  return out;
}

const Employee* LoadedWorkplace::by_record(int record) const {
  if (record < 1 || record > SchedulingTables::kMaxRecords) return nullptr;
  const int p = index_[static_cast<std::size_t>(record)];
  return p == 0 ? nullptr : &employees_[static_cast<std::size_t>(p - 1)];
}

}  // namespace crew::explain
