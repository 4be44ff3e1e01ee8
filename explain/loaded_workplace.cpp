#include "explain/loaded_workplace.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "reading/program_load.h"

namespace crew::explain {

namespace {

// The tables before any run, as after CREWSET's start-up: zero from the
// program's start, never made afresh.
constinit const SchedulingTables kBeforeAnyRun{};

}  // namespace

LoadedWorkplace::LoadedWorkplace(Files& files, const std::map<std::string, std::string>& supposed)
    : reader_(files) {
  for (const auto& [name, bytes] : supposed) reader_.substitute(name, bytes);
}

std::optional<LoadFault> LoadedWorkplace::load() {
  // CREWSET stops at the first stop; with an empty work force it hands over
  // to SCHEDULE right after FORCE.INF, before any other file.
  reading::ProgramLoad load =
      reading::load_as(LoaderForm::kCrewset, reader_, true, {.records = false});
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
  // The records as the load read them: the file's bytes, the last record
  // padded with blanks where it is cut short (a missing file has none).
  std::string_view bytes;
  for (auto it = reader_.reads().rbegin(); it != reader_.reads().rend(); ++it) {
    if (it->dos_name != load.emplfile_name) continue;
    if (it->bytes) bytes = *it->bytes;
    break;
  }
  data_.emplcount = emplcount_for_length(static_cast<std::int64_t>(bytes.size()));
  data_.emplorder = load.emplorder;
  data_.joborder = load.joborder;

  // Each record is read into its fields once, at its place in the order.
  employees_.clear();
  employees_.reserve(static_cast<std::size_t>(data_.emplcount));
  index_.fill(0);
  for (int p = 1; p <= data_.emplcount; ++p) {
    const std::int16_t r = data_.emplorder.at(p);
    if (r < 1 || r > data_.emplcount) throw std::out_of_range("LoadedWorkplace: emplorder");
    const std::size_t start = static_cast<std::size_t>(r - 1) * kRecordLength;
    employees_.emplace_back(p, r, load.layout.fields_of(bytes.substr(start, kRecordLength)));
    if (r <= SchedulingTables::kMaxRecords) index_[static_cast<std::size_t>(r)] = p;
  }
  return std::nullopt;
}

RunOutcome LoadedWorkplace::run(Answers answers, bool traced, TraceDepth depth) const {
  std::optional<TraceRecorder> recorder;
  if (traced) recorder.emplace(employees_.size(), depth);
  const RecordReader read = [this](std::int16_t n) -> const EmployeeRecord& {
    const Employee* e = by_record(n);
    if (!e) throw std::out_of_range("LoadedWorkplace: no record " + std::to_string(n));
    return e->fields;
  };
  RunOutcome out{.answers = answers,
                 .result = schedule_work_force(data_, read, kBeforeAnyRun, answers.permfirst,
                                               answers.shiftfirst, recorder ? &*recorder : nullptr),
                 .trace = std::nullopt};
  if (recorder) out.trace = recorder->take();
  return out;
}

const Employee* LoadedWorkplace::by_record(int record) const {
  if (record < 1 || record > SchedulingTables::kMaxRecords) return nullptr;
  const int p = index_[static_cast<std::size_t>(record)];
  // Positions start at 1, so 0 marks a record that no employee holds.
  return p == 0 ? nullptr : &employees_[static_cast<std::size_t>(p - 1)];
}

}  // namespace crew::explain
