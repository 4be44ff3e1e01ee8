#include "data/force_file.h"

#include "data/item_reader.h"

namespace crew {

std::string force_read_name(ProgramKind program, const Defaults& defaults) {
  if (program == ProgramKind::kCrewset) {
    return defaults.data_drive() + defaults.data_subdirectory() + "FORCE.inf";
  }
  return defaults.data_drive() + "FORCE.INF";
}

std::string crewlist_force_name(Files& files, const Defaults& defaults) {
  if (!defaults.data_subdirectory().empty()) {
    std::string beside_crewset = defaults.data_drive() + defaults.data_subdirectory() + "FORCE.INF";
    if (files.exists(beside_crewset)) return beside_crewset;
  }
  return force_read_name(ProgramKind::kCrewlist, defaults);
}

std::string force_write_name(const Defaults& defaults) {
  return force_read_name(ProgramKind::kCrewset, defaults);
}

std::optional<FatalStop> workforce_text_fault(std::string_view workforce, std::string_view file) {
  if (workforce.size() > kMaxWorkForce) {
    return FatalStop{"String too long", std::string(file),
                     std::to_string(workforce.size()) + " tasks"};
  }
  for (std::size_t i = 0; i < workforce.size(); ++i) {
    const int t = task_number(workforce[i]);
    if (t < 0 || t > 100) {
      return FatalStop{"Subscript out of range", std::string(file),
                       "character " + std::to_string(i + 1) + ": task " + std::to_string(t)};
    }
  }
  return std::nullopt;
}

std::string read_force(Files& files, const std::string& dos_name) {
  ItemReader items = open_items(files, dos_name);
  std::string workforce = items.text();
  if (auto fault = workforce_text_fault(workforce, dos_name)) {
    fatal_stop(fault->error, fault->file, fault->where);
  }
  return workforce;
}

std::string force_file_bytes(std::string_view workforce) {
  std::string bytes;
  bytes.reserve(workforce.size() + 4);
  bytes += '"';
  bytes += workforce;
  bytes += "\"\r\n";
  return bytes;
}

void write_force(Files& files, const std::string& dos_name, std::string_view workforce) {
  if (auto fault = workforce_text_fault(workforce, dos_name)) {
    fatal_stop(fault->error, fault->file, fault->where);
  }
  files.replace_file(dos_name, force_file_bytes(workforce));
}

}  // namespace crew
