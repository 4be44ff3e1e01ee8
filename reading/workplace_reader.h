#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "load/startup_load.h"
#include "platform/files.h"

namespace crew::reading {

// How much of EMPLFILE.INF the tools read: its first kHeldRecords records,
// twice the 500 the programs take, so that the tools and SCHEDULE hold no
// more than a file the programs could nearly use, whatever the file's size.
inline constexpr std::int64_t kHeldRecords = 1000;

// One data file that a tool read from a workplace.
struct FileRead {
  std::string dos_name;              // as the loader named it ("FORCE.inf", "B:JOBLIST.INF")
  std::string host_path;             // where it was looked for; empty when the name names no place
  std::optional<std::string> bytes;  // nullopt: there was no such file; the start, when not whole
  // The file's length; more than the bytes held when the file was longer
  // than the tools read (a record file of more than kHeldRecords records).
  std::int64_t length = 0;
  bool whole() const { return !bytes || static_cast<std::int64_t>(bytes->size()) == length; }

  // The name as the file is on disk: the drive and folders of the DOS name,
  // then the entry's own name in its own letter case ("FORCE.INF" for a
  // FORCE.INF opened as "FORCE.inf"). The DOS name when there is no file.
  std::string on_disk_name() const;
};

// Every file a reader read, in the order read; a read stays where it is as
// more are added (a record file opened by the reader reads from it).
using FileReads = std::deque<FileRead>;

// The data files of a workplace as the tools read them: through Files, and
// never written or created (a missing EMPLFILE.INF, which the programs would
// create empty, only reads as missing). Each file is read from the disk once,
// however often the loads of both programs ask for it. A file can be shown
// with other bytes than it has (`substitute`), so that a change is checked
// before it is made. Every file read is noted, with its bytes.
class WorkplaceReader : public LoadSource {
 public:
  explicit WorkplaceReader(Files& files) : files_(files) {}
  // A reader that has read what `base` read, and shows the named file with
  // `bytes`: the workplace as it would be with the change, read without
  // going to the disk again for the files `base` read.
  WorkplaceReader(const WorkplaceReader& base, std::string_view dos_name, std::string bytes);

  // From now on the named file reads as `bytes`.
  void substitute(std::string_view dos_name, std::string bytes);

  // The named file's bytes, nullopt when there is no such file, or the fault
  // that kept it from being read.
  Result<std::optional<std::string>, FileFault> read(std::string_view dos_name);
  // True when the named file exists (or is substituted).
  bool exists(std::string_view dos_name);

  // The load's reads: a record file is read whole up to kHeldRecords records
  // (its length told all the same), and a missing one reads as empty,
  // without being created.
  Result<std::optional<std::string>, FileFault> read(const std::string& dos_name) override {
    return read(std::string_view(dos_name));
  }
  bool exists(const std::string& dos_name) override { return exists(std::string_view(dos_name)); }
  Result<std::unique_ptr<RecordFile>, FileFault> open_records(const std::string& dos_name) override;

  // Every file read, in the order read.
  const FileReads& reads() const { return reads_; }
  Files& files() { return files_; }

 private:
  // The host path a DOS name resolves to; empty when it names no place.
  const std::string& host_path_of(std::string_view dos_name);
  // Reads the named file as read() does; the read noted (the last of
  // `reads_`) holds its bytes.
  std::optional<FileFault> read_noted(std::string_view dos_name);

  // Where the bytes the disk gave for a file are kept: in a read of
  // `reads_`, or of `inherited_`, the reads of the reader this one was made
  // from.
  struct Kept {
    bool inherited = false;
    std::size_t at = 0;
  };
  const std::optional<std::string>& kept_bytes(const Kept& kept) const;

  Files& files_;
  std::map<std::string, std::string> substitutes_;         // by key_of their host path
  std::map<std::string, Kept> read_;                       // what the disk gave, by key_of
  std::map<std::string, std::string, std::less<>> paths_;  // host paths by DOS name
  std::vector<FileRead> inherited_;
  FileReads reads_;
};

}  // namespace crew::reading
