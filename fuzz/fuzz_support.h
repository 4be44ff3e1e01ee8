#pragma once

// What every fuzz target shares: the files of one input held in memory, the
// fake devices around a Shell, and the rule that an input either loads or ends
// in the standard error stop. Any other way out (a crash, a sanitizer report,
// another exception) is a fault the fuzzer reports.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "data/data_routines.h"
#include "data/data_tables.h"
#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"
#include "shell/shell.h"

namespace crew::fuzz {

// Files held in memory, named regardless of case.
class MemoryFiles : public Files {
 public:
  void put(std::string_view name, std::string bytes) { files_[key(name)] = std::move(bytes); }
  const std::string* get(std::string_view name) const {
    auto it = files_.find(key(name));
    return it == files_.end() ? nullptr : &it->second;
  }

  std::optional<std::string> read_file(std::string_view dos_name) override {
    const std::string* f = get(dos_name);
    if (f == nullptr) return std::nullopt;
    return *f;
  }
  void replace_file(std::string_view dos_name, std::string_view bytes) override {
    put(dos_name, std::string(bytes));
  }
  std::unique_ptr<RecordFile> open_records(std::string_view dos_name) override {
    if (get(dos_name) == nullptr) put(dos_name, "");
    return std::make_unique<Records>(files_[key(dos_name)]);
  }
  bool exists(std::string_view dos_name) override { return get(dos_name) != nullptr; }
  std::string host_path(std::string_view dos_name) override { return key(dos_name); }

 private:
  class Records : public RecordFile {
   public:
    explicit Records(const std::string& bytes) : bytes_(bytes) {}
    std::int64_t size() override { return static_cast<std::int64_t>(bytes_.size()); }
    std::string read_at(std::int64_t offset, std::size_t length) override {
      if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_.size()) return {};
      return bytes_.substr(static_cast<std::size_t>(offset), length);
    }

   private:
    const std::string& bytes_;
  };

  static std::string key(std::string_view name) {
    std::string k(name);
    for (char& ch : k) {
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return k;
  }
  std::map<std::string, std::string> files_;
};

// A program's Shell and data tables on fake devices with memory files.
struct Program {
  explicit Program(ProgramKind program) : sh(devices, program) { bind_data_routines(sh, d); }

  FakeRenderer renderer;
  Console console{renderer};
  FakeKeys keys;
  Keyboard keyboard{keys, console};
  FakeSpeaker speaker;
  FakeClock clock;
  FakePrinter printer;
  MemoryFiles files;
  FakeProgramRunner programs;
  FakeMemory memory;
  Devices devices{console, keyboard, speaker, clock, printer, files, programs, memory};
  Shell sh;
  DataTables d;
};

// Runs `step`; the standard error stop is one of the two allowed outcomes.
// Returns true when the step ran to its end.
template <typename Step>
bool loads(Step&& step) {
  try {
    step();
    return true;
  } catch (const FatalStop& stop) {
    if (stop.error.empty()) std::abort();  // every stop names its error
    return false;
  }
}

// Ends the run as a fault the fuzzer reports when `ok` is false.
inline void require(bool ok) {
  if (!ok) std::abort();
}

inline constexpr ProgramKind kPrograms[] = {ProgramKind::kCrewset, ProgramKind::kCrewlist};

}  // namespace crew::fuzz
