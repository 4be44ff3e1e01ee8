/*
 * Wraps another file system, counting its operations and making chosen ones fail. A counted
 * operation first asks take(), which answers 0 or an errno; with an errno the wrapped file system
 * is not reached for that step. New files and record files are wrapped in turn, so that their
 * later writes, syncs, commits and reads pass through the same counters. Those wrappers refer back
 * to their FaultFiles, which must outlive them.
 */
#include "platform/fake/fault_files.h"

#include <utility>

#include "platform/dos_name.h"
#include "platform/fatal_stop.h"

namespace crew {

namespace {

FileFault fault_of(int errnum, std::string_view dos_name) {
  return FileFault{file_error_name(errnum), std::string(dos_name)};
}

// Owns the real new file and asks the owner before each step. After an injected commit fault the
// real commit has not run, so the file underneath is still uncommitted.
class FaultNewFile : public NewFile {
 public:
  FaultNewFile(FaultFiles& owner, std::unique_ptr<NewFile> base, std::string dos_name)
      : owner_(owner), base_(std::move(base)), dos_name_(std::move(dos_name)) {}
  std::optional<FileFault> write(std::string_view bytes) override {
    if (int e = owner_.take(FileOp::kWrite, dos_name_)) return fault_of(e, dos_name_);
    return base_->write(bytes);
  }
  std::optional<FileFault> sync() override {
    if (int e = owner_.take(FileOp::kSync, dos_name_)) return fault_of(e, dos_name_);
    return base_->sync();
  }
  std::optional<FileFault> commit() override {
    if (int e = owner_.take(FileOp::kCommit, dos_name_)) return fault_of(e, dos_name_);
    return base_->commit();
  }

 private:
  FaultFiles& owner_;
  std::unique_ptr<NewFile> base_;
  std::string dos_name_;
};

class FaultRecordFile : public RecordFile {
 public:
  FaultRecordFile(FaultFiles& owner, std::unique_ptr<RecordFile> base, std::string dos_name)
      : owner_(owner), base_(std::move(base)), dos_name_(std::move(dos_name)) {}
  std::int64_t size() override { return base_->size(); }
  std::string read_at(std::int64_t offset, std::size_t length) override {
    // A read returns plain bytes and has no way to report a fault, so an injected error ends in
    // the error stop here instead of a returned FileFault.
    if (int e = owner_.take(FileOp::kRead, dos_name_)) fatal_stop(file_error_name(e), dos_name_);
    return base_->read_at(offset, length);
  }

 private:
  FaultFiles& owner_;
  std::unique_ptr<RecordFile> base_;
  std::string dos_name_;
};

}  // namespace

// Each kind has one countdown, and a new call replaces it. With n = 2 the next operation lowers it
// to 1 and passes, the second reaches 0 and fails, and later ones pass because a countdown at 0 is
// left alone.
void FaultFiles::fail_nth(FileOp op, int n, int errnum) {
  countdown_[index(op)] = n;
  errno_[index(op)] = errnum;
}

void FaultFiles::fail_on(FileOp op, std::string_view name, int errnum) {
  // There is a single named fault for all kinds together, so a second call replaces one that has
  // not struck yet.
  named_ = Named{op, std::string(name), errnum};
}

void FaultFiles::on_nth(FileOp op, int n, std::function<void()> action) {
  hook_countdown_[index(op)] = n;
  hooks_[index(op)] = std::move(action);
}

// The order matters: count, then hook, then named fault, then countdown. A hook therefore runs
// even if the operation is about to fail, and a fault it sets up can strike this very operation.
int FaultFiles::take(FileOp op, std::string_view dos_name) {
  const std::size_t i = index(op);
  ++counts_[i];
  // The countdown is already 0 when the action runs, so operations of the same kind inside the
  // action do not start it again.
  if (hook_countdown_[i] > 0 && --hook_countdown_[i] == 0) {
    // Taken out first: the action may ask for operations of the same kind.
    std::function<void()> action = std::move(hooks_[i]);
    hooks_[i] = nullptr;
    if (action) action();
  }
  // The length is checked first because the unsigned subtraction below would wrap for a shorter
  // name. For "DATA\FORCE.INF" and "FORCE.INF" it compares the text from 14 - 9 = 5 on. This is a
  // plain text ending, so "XFORCE.INF" matches too.
  if (named_ && named_->op == op && dos_name.size() >= named_->name.size() &&
      same_name_ignoring_case(dos_name.substr(dos_name.size() - named_->name.size()),
                              named_->name)) {
    // Copied out before reset() destroys it. Returning here leaves the countdown of this kind
    // untouched, so an operation hit by a named fault does not use up a step of fail_nth().
    const int e = named_->errnum;
    named_.reset();
    return e;
  }
  if (countdown_[i] > 0 && --countdown_[i] == 0) return errno_[i];
  return 0;
}

void FaultFiles::note_open(std::string_view dos_name) { opened_.emplace_back(dos_name); }

std::vector<std::string> FaultFiles::opened() const {
  std::vector<std::string> paths;
  for (const std::string& name : opened_) {
    auto path = base_.try_host_path(name);
    // A name that cannot be resolved is listed as the DOS name it was opened by.
    paths.push_back(path ? *path : name);
  }
  return paths;
}

Result<std::optional<std::string>, FileFault> FaultFiles::try_read(std::string_view dos_name) {
  // Noted before the fault check, so that opened() also lists opens that failed.
  note_open(dos_name);
  if (int e = take(FileOp::kOpen, dos_name)) return fault_of(e, dos_name);
  // Reading a whole file takes two steps, one open and one read. A fault in the open returns
  // before this line, so the read is then not counted.
  if (int e = take(FileOp::kRead, dos_name)) return fault_of(e, dos_name);
  return base_.try_read(dos_name);
}

Result<std::optional<StampedBytes>, FileFault> FaultFiles::try_read_stamped(
    std::string_view dos_name) {
  note_open(dos_name);
  if (int e = take(FileOp::kOpen, dos_name)) return fault_of(e, dos_name);
  if (int e = take(FileOp::kRead, dos_name)) return fault_of(e, dos_name);
  return base_.try_read_stamped(dos_name);
}

Result<std::optional<Files::Tail>, FileFault> FaultFiles::try_read_tail(std::string_view dos_name,
                                                                        std::size_t max_bytes) {
  note_open(dos_name);
  if (int e = take(FileOp::kOpen, dos_name)) return fault_of(e, dos_name);
  if (int e = take(FileOp::kRead, dos_name)) return fault_of(e, dos_name);
  return base_.try_read_tail(dos_name, max_bytes);
}

Result<std::optional<std::string>, FileFault> FaultFiles::try_read_start(std::string_view dos_name,
                                                                         std::size_t limit) {
  note_open(dos_name);
  if (int e = take(FileOp::kOpen, dos_name)) return fault_of(e, dos_name);
  if (int e = take(FileOp::kRead, dos_name)) return fault_of(e, dos_name);
  return base_.try_read_start(dos_name, limit);
}

Result<std::unique_ptr<NewFile>, FileFault> FaultFiles::try_create(std::string_view dos_name) {
  note_open(dos_name);
  if (int e = take(FileOp::kOpen, dos_name)) return fault_of(e, dos_name);
  auto created = base_.try_create(dos_name);
  // A genuine failure of the wrapped file system is passed on unchanged; the open has been counted
  // all the same.
  if (!created) return created.fault();
  // The name is copied into a string because the wrapper lives on after this call, when the
  // caller's view may no longer be valid.
  return std::unique_ptr<NewFile>(
      std::make_unique<FaultNewFile>(*this, std::move(created).value(), std::string(dos_name)));
}

Result<std::unique_ptr<FolderLock>, FileFault> FaultFiles::try_lock_folder(
    std::string_view dos_name) {
  // A lock is counted but not noted as an open, and it is handed back unwrapped.
  if (int e = take(FileOp::kLock, dos_name)) return fault_of(e, dos_name);
  return base_.try_lock_folder(dos_name);
}

Result<std::unique_ptr<NewFile>, FileFault> FaultFiles::try_create_like(std::string_view dos_name,
                                                                        std::string_view model) {
  // Only the new file is noted and matched against faults; `model` goes straight to the wrapped
  // file system.
  note_open(dos_name);
  if (int e = take(FileOp::kOpen, dos_name)) return fault_of(e, dos_name);
  auto created = base_.try_create_like(dos_name, model);
  if (!created) return created.fault();
  return std::unique_ptr<NewFile>(
      std::make_unique<FaultNewFile>(*this, std::move(created).value(), std::string(dos_name)));
}

Result<std::unique_ptr<RecordFile>, FileFault> FaultFiles::try_open_records(
    std::string_view dos_name) {
  // Opening counts no read; each read_at() on the returned file does.
  note_open(dos_name);
  if (int e = take(FileOp::kOpen, dos_name)) return fault_of(e, dos_name);
  auto opened = base_.try_open_records(dos_name);
  if (!opened) return opened.fault();
  return std::unique_ptr<RecordFile>(
      std::make_unique<FaultRecordFile>(*this, std::move(opened).value(), std::string(dos_name)));
}

std::optional<FileFault> FaultFiles::try_sync_folder(std::string_view dos_name) {
  if (int e = take(FileOp::kFolderSync, dos_name)) return fault_of(e, dos_name);
  return base_.try_sync_folder(dos_name);
}

std::optional<FileFault> FaultFiles::try_create_new(std::string_view dos_name,
                                                    std::string_view bytes) {
  // This and the four other kOther operations share one countdown: with fail_nth(FileOp::kOther,
  // 2, e), a try_create_new followed by a try_remove fails at the remove. The bytes written here
  // do not count as a kWrite.
  if (int e = take(FileOp::kOther, dos_name)) return fault_of(e, dos_name);
  return base_.try_create_new(dos_name, bytes);
}

std::optional<FileFault> FaultFiles::try_remove(std::string_view dos_name) {
  if (int e = take(FileOp::kOther, dos_name)) return fault_of(e, dos_name);
  return base_.try_remove(dos_name);
}

std::optional<FileFault> FaultFiles::try_touch(std::string_view dos_name) {
  if (int e = take(FileOp::kOther, dos_name)) return fault_of(e, dos_name);
  return base_.try_touch(dos_name);
}

std::optional<FileFault> FaultFiles::try_append(std::string_view dos_name, std::string_view bytes) {
  if (int e = take(FileOp::kOther, dos_name)) return fault_of(e, dos_name);
  return base_.try_append(dos_name, bytes);
}

std::optional<FileFault> FaultFiles::try_make_folder(std::string_view dos_name) {
  if (int e = take(FileOp::kOther, dos_name)) return fault_of(e, dos_name);
  return base_.try_make_folder(dos_name);
}

}  // namespace crew
