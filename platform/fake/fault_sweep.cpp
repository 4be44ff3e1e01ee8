/*
 * Repeats a piece of code once for each file operation it makes, with a fault or a rival action
 * placed at that operation. Both sweeps first count the operations in an undisturbed run, then go
 * through kinds and counts in turn: prepare, arm, run, disarm, check. The FaultFiles is shared by
 * all the runs, so its counts keep growing and only differences between them are used.
 */
#include "platform/fake/fault_sweep.h"

#include <array>
#include <cerrno>

namespace crew {

namespace {

// The sweeps go through the kinds in this order, and counts are matched to kinds by index. kOther
// is not in the list, so such operations are neither counted nor swept.
constexpr std::array<FileOp, 7> kOps = {FileOp::kOpen,      FileOp::kRead,   FileOp::kWrite,
                                        FileOp::kSync,      FileOp::kCommit, FileOp::kLock,
                                        FileOp::kFolderSync};

const char* op_name(FileOp op) {
  switch (op) {
    case FileOp::kOpen:
      return "open";
    case FileOp::kRead:
      return "read";
    case FileOp::kWrite:
      return "write";
    case FileOp::kSync:
      return "flush";
    case FileOp::kCommit:
      return "rename";
    case FileOp::kLock:
      return "lock";
    case FileOp::kFolderSync:
      return "folder flush";
    case FileOp::kOther:
      return "other";
  }
  return "operation";
}

int errno_for(FileOp op) {
  switch (op) {
    case FileOp::kOpen:
    case FileOp::kLock:
      return EACCES;
    case FileOp::kWrite:
      return ENOSPC;
    default:
      return EIO;
  }
}

// How many operations of each kind `run` asks for, after `prepare`.
std::array<int, kOps.size()> count_operations(FaultFiles& files,
                                              const std::function<void()>& prepare,
                                              const std::function<void()>& run) {
  // Comes before the first count is taken, so that operations prepare makes through files are left
  // out. If it makes 2 writes and run makes 3, the counts are 2 and then 5, which gives 3.
  prepare();
  std::array<int, kOps.size()> counts{};
  for (std::size_t i = 0; i < kOps.size(); ++i) counts[i] = files.count(kOps[i]);
  run();
  for (std::size_t i = 0; i < kOps.size(); ++i) counts[i] = files.count(kOps[i]) - counts[i];
  return counts;
}

}  // namespace

std::string SweptMoment::text() const {
  return std::string("before operation ") + std::to_string(n) + " of kind " + op_name(op);
}

std::string SweptFault::text() const {
  return "operation " + std::to_string(n) + " of kind " + op_name(op) + " (errno " +
         std::to_string(errnum) + ")";
}

int sweep_faults(FaultFiles& files, const std::function<void()>& prepare,
                 const std::function<void()>& run,
                 const std::function<void(const SweptFault&)>& check) {
  const std::array<int, kOps.size()> counts = count_operations(files, prepare, run);
  int injected = 0;
  for (std::size_t i = 0; i < kOps.size(); ++i) {
    for (int n = 1; n <= counts[i]; ++n) {
      prepare();
      const SweptFault fault{kOps[i], n, errno_for(kOps[i])};
      // Armed only after prepare, whose own operations would otherwise use up the countdown.
      files.fail_nth(fault.op, fault.n, fault.errnum);
      run();
      // A run that made fewer operations than the counting run leaves its countdown unspent;
      // clearing it keeps the fault out of check and the next prepare.
      files.fail_nth(fault.op, 0, 0);
      check(fault);
      ++injected;
    }
  }
  // With 1 open and 2 writes this is 3, one for each repeated run; the counting run is not
  // included.
  return injected;
}

int sweep_moments(FaultFiles& files, const std::function<void()>& prepare,
                  const std::function<void()>& run, const std::function<void()>& other,
                  const std::function<void(const SweptMoment&)>& check) {
  const std::array<int, kOps.size()> counts = count_operations(files, prepare, run);
  int raced = 0;
  for (std::size_t i = 0; i < kOps.size(); ++i) {
    for (int n = 1; n <= counts[i]; ++n) {
      prepare();
      const SweptMoment moment{kOps[i], n};
      files.on_nth(moment.op, moment.n, other);
      run();
      // Cleared before check for the same reason as in sweep_faults: the action must not run while
      // the result is being looked at.
      files.on_nth(moment.op, 0, nullptr);
      check(moment);
      ++raced;
    }
  }
  return raced;
}

}  // namespace crew
