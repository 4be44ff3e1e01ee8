#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace crew {

// The operations of a file system that FaultFiles counts and can make fail.
enum class FileOp {
  kOpen,        // try_read, try_create, try_create_like and try_open_records, each one open
  kRead,        // try_read (the whole file), try_read_start and each read of a record file
  kWrite,       // each write to a new file
  kSync,        // each flush of a new file
  kCommit,      // each rename of a new file over the old one
  kLock,        // each try_lock_folder
  kFolderSync,  // each try_sync_folder
  kOther,       // each try_create_new, try_remove, try_touch, try_append, try_make_folder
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

  // The next operation of this kind on a file whose DOS name ends with
  // `name` (in any letter case: "FORCE.INF", "FORCE.BAK") fails with
  // `errnum`: for a test that means one file's write, whatever the writes of
  // other files around it.
  void fail_on(FileOp op, std::string_view name, int errnum);

  // Runs `action` once, when the nth operation of this kind from now is asked
  // for, before it is taken (and before a fault injected into it): what
  // another program does at that moment, such as a second writer started
  // while the first holds the workplace's lock. The action's own operations
  // are counted too when it goes through these files; another program has a
  // view of its own (a FaultFiles over the same base). n of 0 cancels it.
  void on_nth(FileOp op, int n, std::function<void()> action);

  // How many operations of the kind have been asked for (the failed one included).
  int count(FileOp op) const { return counts_[index(op)]; }
  // The host path of every open, in order (resolved when asked, so that
  // counting costs the file system under test nothing).
  std::vector<std::string> opened() const;

  Result<std::optional<std::string>, FileFault> try_read(std::string_view dos_name) override;
  Result<std::optional<StampedBytes>, FileFault> try_read_stamped(
      std::string_view dos_name) override;
  Result<std::optional<Tail>, FileFault> try_read_tail(std::string_view dos_name,
                                                       std::size_t max_bytes) override;
  Result<std::optional<std::string>, FileFault> try_read_start(std::string_view dos_name,
                                                               std::size_t limit) override;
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
  std::optional<FileFault> try_create_new(std::string_view dos_name,
                                          std::string_view bytes) override;
  std::optional<FileFault> try_remove(std::string_view dos_name) override;
  std::optional<FileFault> try_touch(std::string_view dos_name) override;
  std::optional<FileFault> try_append(std::string_view dos_name, std::string_view bytes) override;
  std::optional<FileFault> try_make_folder(std::string_view dos_name) override;
  std::vector<std::string> stale_temporaries(const std::vector<std::string>& dos_names) override {
    return base_.stale_temporaries(dos_names);
  }
  std::vector<std::string> remove_stale_temporaries(
      const std::vector<std::string>& dos_names) override {
    return base_.remove_stale_temporaries(dos_names);
  }

  // For the wrapped files of the wrapper: counts `op` on the named file and
  // returns the errno of an injected fault, or 0.
  int take(FileOp op, std::string_view dos_name);

 private:
  static std::size_t index(FileOp op) { return static_cast<std::size_t>(op); }
  void note_open(std::string_view dos_name);

  Files& base_;
  std::array<int, 8> counts_{};
  std::array<int, 8> countdown_{};
  std::array<int, 8> errno_{};
  std::array<int, 8> hook_countdown_{};
  std::array<std::function<void()>, 8> hooks_{};
  std::vector<std::string> opened_;  // DOS names
  struct Named {
    FileOp op;
    std::string name;
    int errnum;
  };
  std::optional<Named> named_;
};

}  // namespace crew
