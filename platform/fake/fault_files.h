#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

namespace crew {

// The operations of a file system that FaultFiles counts and can make fail.
enum class FileOp {
  kOpen,        // try_read, try_create, try_create_like and try_open_records, each one open
  kRead,        // try_read (the whole file) and each read of a record file
  kWrite,       // each write to a new file
  kSync,        // each flush of a new file
  kCommit,      // each rename of a new file over the old one
  kLock,        // each try_lock_folder
  kFolderSync,  // each try_sync_folder
};

// Any Files seen through a counter of its operations that can make the Nth
// operation of a kind fail with an errno, as the real file system would fail
// it. Faults are injected around the wrapped file system, never inside it, so
// the code under test meets them through the same paths as real ones.
class FaultFiles : public Files {
 public:
  explicit FaultFiles(Files& base) : base_(base) {}

  // The nth operation of this kind from now (1 = the next one) fails with
  // `errnum`; n of 0 cancels a countdown.
  void fail_nth(FileOp op, int n, int errnum);

  // How many operations of the kind have been asked for (the failed one included).
  int count(FileOp op) const { return counts_[index(op)]; }
  // The host path of every open, in order (resolved when asked, so that
  // counting costs the file system under test nothing).
  std::vector<std::string> opened() const;

  Result<std::optional<std::string>, FileFault> try_read(std::string_view dos_name) override;
  Result<std::optional<StampedBytes>, FileFault> try_read_stamped(
      std::string_view dos_name) override;
  Result<std::unique_ptr<NewFile>, FileFault> try_create(std::string_view dos_name) override;
  Result<std::unique_ptr<NewFile>, FileFault> try_create_like(std::string_view dos_name,
                                                              std::string_view model) override;
  Result<std::unique_ptr<RecordFile>, FileFault> try_open_records(
      std::string_view dos_name) override;
  bool exists(std::string_view dos_name) override { return base_.exists(dos_name); }
  Result<std::optional<FileStamp>, FileFault> try_stamp(std::string_view dos_name) override {
    return base_.try_stamp(dos_name);
  }
  Result<std::unique_ptr<FolderLock>, FileFault> try_lock_folder(
      std::string_view dos_name) override;
  Result<std::string, FileFault> try_host_path(std::string_view dos_name) override {
    return base_.try_host_path(dos_name);
  }
  std::vector<std::string> folder_entries(std::string_view dos_folder) override {
    return base_.folder_entries(dos_folder);
  }
  std::optional<FileFault> try_sync_folder(std::string_view dos_name) override;
  std::vector<std::string> stale_temporaries(std::string_view dos_name) override {
    return base_.stale_temporaries(dos_name);
  }
  std::vector<std::string> remove_stale_temporaries(std::string_view dos_name) override {
    return base_.remove_stale_temporaries(dos_name);
  }

  // For the wrapped files of the wrapper: counts `op` and returns the errno of
  // an injected fault, or 0.
  int take(FileOp op);

 private:
  static std::size_t index(FileOp op) { return static_cast<std::size_t>(op); }
  void note_open(std::string_view dos_name);

  Files& base_;
  std::array<int, 7> counts_{};
  std::array<int, 7> countdown_{};
  std::array<int, 7> errno_{};
  std::vector<std::string> opened_;  // DOS names
};

}  // namespace crew
